#include "ui/FolderPicker.h"

#include "core/GameFolderConfig.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

#include <deque>

namespace kelvar {

namespace {

struct Seam {
    std::deque<std::optional<QString>> answers;
    int asked = 0;
};

Seam& TheSeam()
{
    static Seam seam;
    return seam;
}

QString StartFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

} // namespace

std::string BrowseGameFolder(QWidget* owner)
{
    Seam& seam = TheSeam();
    ++seam.asked;
    QString picked;
    if (!seam.answers.empty()) {
        picked = seam.answers.front().value_or(QString());
        seam.answers.pop_front();
    } else {
        picked = QFileDialog::getExistingDirectory(owner, QStringLiteral("Please select your Daggerfall folder below:"),
            StartFolder(), QFileDialog::ShowDirsOnly);
    }
    return CleanPickedFolder(picked.toStdString());
}

namespace FolderPickerTestSeam {

void PresetAnswers(std::vector<std::optional<QString>> answers)
{
    TheSeam().answers.assign(answers.begin(), answers.end());
}

int TimesAsked() { return TheSeam().asked; }

void Reset() { TheSeam() = Seam {}; }

} // namespace FolderPickerTestSeam

} // namespace kelvar
