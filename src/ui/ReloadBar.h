// The bar across the top of the page that says the game saved the slot on screen while edits
// were pending: nothing is reloaded under the user; they choose to take the game's values with
// their edits put back on top, or to go on as they are. Not a modal box: the game and the
// editor stay usable side by side.
#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;

namespace kelvar {

class ReloadBar final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReloadBar)

public:
    explicit ReloadBar(QWidget* parent = nullptr);

    // Shows the bar with its sentence (texts from files shown as they are).
    void Tell(const QString& text);
    QString Text() const;
    QPushButton* ReloadButton() const { return m_reload; }
    QPushButton* DismissButton() const { return m_dismiss; }
    // Whoever hides or shows the bar (its buttons, a reload, another slot), the window hears of it
    // and gives the page's room back or takes it.
    void setVisible(bool visible) override;
    // The sentence as the bar shows it in the room its buttons leave: whole, or its two ends.
    QString ShownText() const;
    // Whether the sentence shows whole on one line beside the buttons at this width, and the
    // bar's height at this width with the sentence wrapped onto as many lines as it needs.
    bool FitsOnOneLine(int width) const;
    int WrappedHeight(int width) const;
    // Wrapped: the sentence whole on several lines; else one line, its ends kept.
    void SetWrapped(bool wrapped);
    QLabel* TextLabel() const { return m_text; }

signals:
    void ReloadChosen();
    void Dismissed();
    void ShownOrHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSentence();
    // The width the sentence has beside the buttons in a bar this wide.
    int TextRoom(int width) const;

    QLabel* m_text;
    QPushButton* m_reload;
    QPushButton* m_dismiss;
    QString m_sentence;
    bool m_wrapped = false;
    QPointer<QWidget> m_focusBefore; // the focus the bar's buttons took, outside the bar
};

} // namespace kelvar
