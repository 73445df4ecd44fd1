// The message box window in its designed state, and the press and release reactions of its
// buttons. MBox builds one for every question and destroys it when it closes.
#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class QLabel;

namespace kelvar::mbox {

class MessageLabel;

class FrmMBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmMBox)

public:
    static constexpr int kButtonCount = 3;

    explicit FrmMBox(QWidget* parent = nullptr);
    ~FrmMBox() override;

    QLabel& label1() { return *m_label1; }
    MessageLabel& label2() { return *m_label2; }
    QLabel& but1(int index) { return *m_but1.at(static_cast<std::size_t>(index)); }
    QLabel& label3(int index) { return *m_label3.at(static_cast<std::size_t>(index)); }
    QLabel& image1() { return *m_image1; }

    // The persistent drawing surface: what is drawn here survives repaints and lies beneath
    // every control. It follows the window's size, keeping what was drawn.
    QImage& surface();

    void setSizeTwips(double width, double height);
    double widthTwips() const;
    double heightTwips() const;
    void moveTwips(double left, double top);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int buttonIndexOf(const QObject* object) const;
    void butMouseDown(int index);
    void butMouseUp(int index);

    QLabel* m_label1;
    MessageLabel* m_label2;
    std::array<QLabel*, kButtonCount> m_but1 {};
    std::array<QLabel*, kButtonCount> m_label3 {};
    QLabel* m_image1;
    QLabel* m_image2;
    QLabel* m_image3;
    QImage m_surface;
};

} // namespace kelvar::mbox
