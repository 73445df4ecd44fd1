// The message box window in its designed state, and the reactions of its buttons to the mouse
// and the keyboard. MBox builds one for every question and destroys it when it closes.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>

#include <array>
#include <chrono>

class QLabel;

namespace kelvar::mbox {

class MessageLabel;
class PictureButton;

class FrmMBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMBox)

public:
    static constexpr int kButtonCount = 3;
    // A letter answers only this long after the box appeared: a box that comes up by itself (the
    // game deleted the slot on screen) does not take the next letter typed into the find field
    // for an answer.
    static constexpr std::chrono::milliseconds kLetterGuard { 400 };

    explicit FrmMBox(QWidget* parent = nullptr);
    ~FrmMBox() override;

    QLabel& TitleLabel() { return *m_title; }
    MessageLabel& Message() { return *m_message; }
    PictureButton& Button(int index) { return *m_buttons.at(static_cast<std::size_t>(index)); }
    QLabel& Caption(int index) { return *m_captions.at(static_cast<std::size_t>(index)); }
    QLabel& Icon() { return *m_icon; }

    // The persistent drawing surface: what is drawn here survives repaints and lies beneath
    // every control. It follows the window's size, keeping what was drawn.
    QImage& Surface();

    void SetSizeTwips(double width, double height);
    double WidthTwips() const;
    double HeightTwips() const;
    void MoveTwips(double left, double top);
    // The button Enter answers with until the keyboard moves the focus; the first unless set.
    void SetDefaultButton(int index);
    // The button a close request from outside (the window system's close, Alt+F4) answers with:
    // a box with a Cancel button is cancelled that way; without one (-1) the request is ignored.
    void SetCloseButton(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int ButtonIndexOf(const QObject* object) const;
    int ShownButtonCount() const;
    // The shown button whose caption begins with the letter typed (case and accents aside), or -1.
    int ButtonOfLetter(const QString& typed) const;
    void ButtonPressed(int index);
    void ButtonReleased(int index);
    void Choose(int index);
    void MoveFocus(int step);
    void FollowFocus(int index);

    QLabel* m_title;
    MessageLabel* m_message;
    std::array<PictureButton*, kButtonCount> m_buttons {};
    std::array<QLabel*, kButtonCount> m_captions {};
    QLabel* m_icon;
    QLabel* m_raised;
    QLabel* m_pressed;
    QImage m_surface;
    int m_focus = 0;
    // The focus mark shows only once the keyboard has moved the focus, so a box that is
    // answered with the mouse looks as it always has.
    // The focused button is marked from the start: the keyboard user sees what Enter does.
    bool m_focusShown = true;
    QElapsedTimer m_shown; // since the box appeared
    int m_spaceDown = -1;
    int m_closeButton = -1;
};

} // namespace kelvar::mbox
