/*
 * Moves the window's kept state between one INI file and memory, opening the file anew in each
 * function that needs it. The constructor loads the recent folders, UseFolder reorders that list
 * in memory, and Store writes it out with the geometry and column widths that Restore applies. The
 * last slot and the music switch are read without an instance. With an empty path, reads give
 * defaults and writes do nothing.
 */
#include "ui/WindowSettings.h"

#include "ui/ListView.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace kelvar {

namespace {

const QString kGeometry = QStringLiteral("MainWindow/geometry");
const QString kLastSlot = QStringLiteral("MainWindow/lastSlot");
const QString kMusic = QStringLiteral("Music/on");
const QString kRecent = QStringLiteral("RecentFolders");
const QString kRecentFolder = QStringLiteral("folder");
const QString kRecentKind = QStringLiteral("kind");
const QString kModernEngine = QStringLiteral("modern");
const QString kClassic = QStringLiteral("classic");

// The key hangs on the list's object name: renaming a list loses its kept widths, and two lists of
// one name would share them.
QString WidthsKey(const ListView* list) { return list->objectName() + QStringLiteral("/columnWidths"); }

} // namespace

WindowSettings::WindowSettings(QMainWindow& window, QList<ListView*> lists)
    : m_window(window), m_lists(std::move(lists))
{
    // Read at once: the start names its game folder before the rest is restored.
    const QString file = FilePath();
    if (file.isEmpty())
        return;
    QSettings settings(file, QSettings::IniFormat);
    const int count = settings.beginReadArray(kRecent);
    // Skipped entries don't count towards the limit: of seven entries with one empty and one
    // repeated, five are still kept.
    for (int i = 0; i < count && m_recent.size() < kRecentFolderCount; ++i) {
        settings.setArrayIndex(i);
        // A missing or unknown kind reads as classic.
        const RecentFolder folder { settings.value(kRecentFolder).toString(),
            settings.value(kRecentKind).toString() == kModernEngine };
        // An entry edited by hand into nothing, or twice, is shown once or not at all.
        if (!folder.Folder.isEmpty()
            && std::none_of(m_recent.cbegin(), m_recent.cend(),
                [&](const RecentFolder& shown) { return shown.Folder == folder.Folder; }))
            m_recent << folder;
    }
    settings.endArray();
}

QString WindowSettings::FilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/kelvar/kelvar.conf");
}

void WindowSettings::Restore()
{
    const QString file = FilePath();
    if (file.isEmpty())
        return;
    const QSettings settings(file, QSettings::IniFormat);
    const QByteArray geometry = settings.value(kGeometry).toByteArray();
    if (!geometry.isEmpty())
        m_window.restoreGeometry(geometry);
    for (ListView* list : m_lists) {
        const QVariantList widths = settings.value(WidthsKey(list)).toList();
        // Kept by a run whose list had other columns: the designed widths stay.
        if (widths.size() != list->header()->count())
            continue;
        for (int c = 0; c < widths.size(); ++c) {
            // Each width is judged alone: of "120, x, 0" the first is set and the other two
            // columns stay as they were.
            bool ok = false;
            const int width = widths.at(c).toInt(&ok);
            if (ok && width > 0)
                list->setColumnWidth(c, width);
        }
    }
}

void WindowSettings::Store(std::optional<int> lastSlot) const
{
    const QString file = FilePath();
    if (file.isEmpty())
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kGeometry, m_window.saveGeometry());
    // Without a slot the key is left alone, so an earlier run's choice survives.
    if (lastSlot)
        settings.setValue(kLastSlot, *lastSlot);
    // Writing an array replaces only the entries it reaches: going from five folders to three
    // would leave the old fourth and fifth in the file.
    settings.remove(kRecent);
    settings.beginWriteArray(kRecent, static_cast<int>(m_recent.size()));
    for (int i = 0; i < m_recent.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kRecentFolder, m_recent.at(i).Folder);
        settings.setValue(kRecentKind, m_recent.at(i).ModernEngine ? kModernEngine : kClassic);
    }
    settings.endArray();
    for (const ListView* list : m_lists) {
        // Widths the list chose itself (fitted to this run's font and language, shared out in a
        // wider window) are chosen afresh next time; only the user's are kept.
        const QList<int> chosen = list->ChosenWidths();
        // Removed rather than skipped, or the widths of an earlier run would come back at the next
        // Restore.
        if (chosen.isEmpty()) {
            settings.remove(WidthsKey(list));
            continue;
        }
        QVariantList widths;
        for (const int width : chosen)
            widths << width;
        settings.setValue(WidthsKey(list), widths);
    }
}

std::optional<int> WindowSettings::LastSlot()
{
    const QString file = FilePath();
    if (file.isEmpty())
        return std::nullopt;
    // A missing value, one that is no number and a negative one all end as no slot; 0 is a valid
    // slot.
    bool ok = false;
    const int slot = QSettings(file, QSettings::IniFormat).value(kLastSlot).toInt(&ok);
    return ok && slot >= 0 ? std::optional(slot) : std::nullopt;
}

bool WindowSettings::MusicOn()
{
    const QString file = FilePath();
    return file.isEmpty() || QSettings(file, QSettings::IniFormat).value(kMusic, true).toBool();
}

void WindowSettings::KeepMusicOn(bool on)
{
    // The temporary settings object writes the file as it is destroyed at the end of the
    // statement.
    if (const QString file = FilePath(); !file.isEmpty())
        QSettings(file, QSettings::IniFormat).setValue(kMusic, on);
}

void WindowSettings::UseFolder(const RecentFolder& folder)
{
    if (folder.Folder.isEmpty())
        return;
    // Matched by folder alone, so a folder whose kind changed replaces its old entry. With A B C D
    // E kept, using C gives C A B D E, and using F gives F A B C D.
    m_recent.removeIf([&](const RecentFolder& kept) { return kept.Folder == folder.Folder; });
    m_recent.prepend(folder);
    while (m_recent.size() > kRecentFolderCount)
        m_recent.removeLast();
}

} // namespace kelvar
