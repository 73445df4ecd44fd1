/*
 * Leads from a folder dialog to a checked game folder, or to no answer when the user cancels.
 * BrowseGameFolder gets one pick, from the installed interceptor or the dialog, and
 * AcceptGameChoice checks it and shows the message on refusal. PickGameChoice repeats the two
 * until a pick is accepted or cancelled. The functions returning plain text pass on only the
 * folder of the checked result.
 */
#include "ui/FolderPicker.h"

#include "core/GameFolderCheck.h"
#include "core/GameFolderConfig.h"
#include "core/GamePaths.h"
#include "core/UnitySaves.h"
#include "mbox/MBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace kelvar {

namespace {

FolderPickerInterceptor* g_interceptor = nullptr;

QString StartFolder(const std::string& startAt)
{
    // The candidates are tried in order and the first that exists wins; a start folder deleted
    // meanwhile falls through to the next.
    if (!startAt.empty()) {
        const QString current = QString::fromStdString(ResolveGamePath(startAt).string());
        if (QDir(current).exists())
            return current;
    }
    // Else where Daggerfall Unity keeps its saves, when it is installed.
    if (const auto usual = FindUsualUnityDataFolder())
        return QString::fromStdString(usual->string());
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

} // namespace

void SetFolderPickerInterceptor(FolderPickerInterceptor* interceptor) { g_interceptor = interceptor; }

std::string BrowseGameFolder(QWidget* owner, const std::string& startAt)
{
    const QString startFolder = StartFolder(startAt);
    // An empty text from the interceptor is still an answer, a cancel, and skips the dialog; only
    // nullopt lets it open.
    std::optional<QString> picked = g_interceptor ? g_interceptor->Intercept(startFolder) : std::nullopt;
    if (!picked)
        picked = QFileDialog::getExistingDirectory(owner,
            QCoreApplication::translate("FolderPicker", "Please select your Daggerfall folder below:"), startFolder,
            QFileDialog::ShowDirsOnly);
    return CleanPickedFolder(picked->toStdString());
}

std::optional<std::string> AcceptGameFolder(const std::string& chosen)
{
    if (const auto accepted = AcceptGameChoice(chosen))
        return accepted->Folder;
    return std::nullopt;
}

std::optional<CheckedGameFolder> AcceptGameChoice(const std::string& chosen)
{
    const CheckedGameFolder checked = CheckGameFolder(chosen);
    if (checked.HasSlots)
        return checked;
    MBox(QCoreApplication::translate("FolderPicker",
             "%1 holds no savegame folder (SAVE0 to SAVE5).\r\nPlease choose the folder Daggerfall is installed in.")
             .arg(QString::fromStdString(chosen)),
        QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::NoEntry);
    return std::nullopt;
}

std::optional<std::string> PickGameFolder(QWidget* owner, const std::string& current)
{
    if (const auto picked = PickGameChoice(owner, current))
        return picked->Folder;
    return std::nullopt;
}

std::optional<CheckedGameFolder> PickGameChoice(QWidget* owner, const std::string& current)
{
    std::string startAt = current;
    for (;;) {
        const std::string picked = BrowseGameFolder(owner, startAt);
        // A cancel must leave here: passed on to the check, the empty text would count as a chosen
        // folder.
        if (picked.empty())
            return std::nullopt;
        if (auto accepted = AcceptGameChoice(picked))
            return accepted;
        // The next dialog opens at the refused folder, so the user goes on from there.
        startAt = picked;
    }
}

} // namespace kelvar
