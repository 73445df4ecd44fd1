// frmAbout: the page of labels behind Help > About, sized to its texts, with a Close button.
#pragma once

#include <QDialog>

class QLabel;

namespace kelvar::ui {

class AboutWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    // Builds the page sized to its texts in the current font, centred on the screen. Close, Enter,
    // Escape and the close box close it.
    explicit AboutWindow(QWidget* owner);
    ~AboutWindow() override;
};

// The About command: shows frmAbout modally and returns once the user has closed it; the window is
// destroyed then.
void ShowAbout(QWidget* owner);

} // namespace kelvar::ui
