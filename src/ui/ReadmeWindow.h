// The two readme windows, frmEnglish and frmFrancais: Readme.txt or Lisezmoi.txt from the working
// folder, read anew at every opening into a locked text box.
#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace kelvar::ui {

enum class ReadmeLanguage { English, French };

// Every line of a Windows-1252 text file, decoded to UTF-8 and followed by CR LF; a line ends at
// CR LF, LF or a lone CR. A missing, unreadable or empty file gives the empty text, so such a
// window opens with an empty box.
std::string ReadmeBoxText(const std::filesystem::path& file);

class ReadmeWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadmeWindow)

public:
    // Builds the window in its designed state, centred on the screen, with the file loaded.
    // The English window is a dialog owned by `owner` (no task-bar entry); the French one is a
    // window of its own, which gives it one.
    ReadmeWindow(ReadmeLanguage language, QWidget* owner);
    ~ReadmeWindow() override;

    // The text as given to the box, CR LF line ends included (the box itself keeps bare LFs).
    const QString& boxText() const { return m_boxText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* m_box;
    QPushButton* m_ok;
    QString m_boxText;
};

// The Readme and Lisezmoi commands: each shows its window modally and returns once the user has
// closed it; the window is destroyed then.
void ShowEnglishReadme(QWidget* owner);
void ShowFrenchReadme(QWidget* owner);

} // namespace kelvar::ui
