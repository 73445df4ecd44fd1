// frmAbout: the fixed page of labels behind Help > About.
#pragma once

#include <QDialog>

class QLabel;

namespace kelvar::ui {

class AboutWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    // Builds the page in its designed state, centred on the screen. It has no buttons of its own:
    // the close box closes it.
    explicit AboutWindow(QWidget* owner);
    ~AboutWindow() override;
};

// The About command: shows frmAbout modally and returns once the user has closed it; the window is
// destroyed then.
void ShowAbout(QWidget* owner);

} // namespace kelvar::ui
