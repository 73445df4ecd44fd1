// The message box window in its designed state, and the reactions of its buttons to the mouse
// and the keyboard. MBox builds one for every question and destroys it when it closes.
#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class QLabel;

namespace kelvar::mbox {

class MessageLabel;
class PictureButton;

class FrmMBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMBox)

public:
    static constexpr int kButtonCount = 3;

    explicit FrmMBox(QWidget* parent = nullptr);
    ~FrmMBox() override;

    QLabel& label1() { return *m_label1; }
    MessageLabel& label2() { return *m_label2; }
    PictureButton& but1(int index) { return *m_but1.at(static_cast<std::size_t>(index)); }
    QLabel& label3(int index) { return *m_label3.at(static_cast<std::size_t>(index)); }
    QLabel& image1() { return *m_image1; }

    // The persistent drawing surface: what is drawn here survives repaints and lies beneath
    // every control. It follows the window's size, keeping what was drawn.
    QImage& surface();

    void setSizeTwips(double width, double height);
    double widthTwips() const;
    double heightTwips() const;
    void moveTwips(double left, double top);
    // The button Enter answers with until the keyboard moves the focus; the first unless set.
    void setDefaultButton(int index);
    // The button a close request from outside (the window system's close, Alt+F4) answers with:
    // a box with a Cancel button is cancelled that way; without one (-1) the request is ignored.
    void setCloseButton(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int buttonIndexOf(const QObject* object) const;
    int shownButtons() const;
    void butMouseDown(int index);
    void butMouseUp(int index);
    void choose(int index);
    void moveFocus(int step);
    void followFocus(int index);

    QLabel* m_label1;
    MessageLabel* m_label2;
    std::array<PictureButton*, kButtonCount> m_but1 {};
    std::array<QLabel*, kButtonCount> m_label3 {};
    QLabel* m_image1;
    QLabel* m_image2;
    QLabel* m_image3;
    QImage m_surface;
    int m_focus = 0;
    // The focus mark shows only once the keyboard has moved the focus, so a box that is
    // answered with the mouse looks as it always has.
    bool m_focusShown = false;
    int m_spaceDown = -1;
    int m_closeButton = -1;
};

} // namespace kelvar::mbox
