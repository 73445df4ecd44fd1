// What the main window keeps between runs: its size, place and maximized state, the widths of
// the lists' columns, the slot chosen last, whether the tune plays, and the game folders used
// last. They live in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), in
// kelvar/kelvar.conf: Kelvar.ini stays the one line that names the game folder.
#pragma once

#include <QList>
#include <QString>

#include <optional>

class QMainWindow;

namespace kelvar {

class ListView;

class WindowSettings final {
public:
    WindowSettings(QMainWindow& window, QList<ListView*> lists);

    // The file, looked up anew each time, so that a changed XDG_CONFIG_HOME is followed. Empty
    // when the system has no configuration folder.
    static QString FilePath();

    // Before the window is first shown: what the last run kept, where it kept anything.
    void Restore();
    // When the window closes, with the slot (its folder's number) chosen last, if any.
    void Store(std::optional<int> lastSlot) const;

    // The slot chosen last in an earlier run.
    static std::optional<int> LastSlot();

    // Whether the tune plays; on unless it was turned off.
    static bool MusicOn();
    static void KeepMusicOn(bool on);

    // A game folder and what it holds.
    struct RecentFolder {
        QString Folder;
        bool ModernEngine = false; // Daggerfall Unity's saves, else the DOS game's slots
        bool operator==(const RecentFolder&) const = default;
    };
    static constexpr int kRecentFolderCount = 5;
    // The game folders used last, newest first: those the last run kept, then this run's.
    const QList<RecentFolder>& RecentFolders() const { return m_recent; }
    // Puts the folder first, once; the oldest beyond five go. Kept with the rest when the window
    // closes, so that a start or a folder change writes nothing here.
    void UseFolder(const RecentFolder& folder);

private:
    QMainWindow& m_window;
    QList<ListView*> m_lists;
    QList<RecentFolder> m_recent;
};

} // namespace kelvar
