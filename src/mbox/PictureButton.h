// One of the box's buttons: a picture area showing the raised or pressed bar, with its caption
// lying on top. It carries the keyboard's focus mark and presents itself to assistive
// technology as a push button named by its caption.
#pragma once

#include <QLabel>

namespace kelvar::mbox {

class PictureButton final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureButton)

public:
    explicit PictureButton(QWidget* parent = nullptr);
    ~PictureButton() override;

    // The label on the picture that names the button; the focus mark is drawn around it.
    void SetCaption(QLabel* caption);
    QString CaptionText() const;

    void SetDown(bool down);
    bool isDown() const { return m_down; }

    void SetFocusMarked(bool marked);
    bool isFocusMarked() const { return m_focusMarked; }

signals:
    // Assistive technology pressed the button.
    void PressRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_caption = nullptr;
    bool m_down = false;
    bool m_focusMarked = false;
};

} // namespace kelvar::mbox
