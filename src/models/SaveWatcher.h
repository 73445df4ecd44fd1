// Follows the game while it plays: tells when the files of the slot on screen were written, or
// when the save folders gained, lost or renamed something, once each burst of writes has settled.
// The game writes a save as several files, some of them by a new file renamed over the old one;
// acting on the first write would read a save half made.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

namespace kelvar {

class SaveWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaveWatcher)

public:
    // How long the files must stay quiet before a burst counts as over.
    static constexpr std::chrono::milliseconds kSettle { 200 };
    // How many files of slots no longer watched keep their system watch while the folders stay.
    static constexpr int kKeptFiles = 8;

    explicit SaveWatcher(QObject* parent = nullptr);

    // The slot's files (some may not exist yet) and the folders whose entries make the slots
    // (the game folder and its SAVEn folders, or the modern engine's Saves folder and its saves).
    // Replaces what was watched before; nothing is told about the change of watch itself.
    void Watch(const QStringList& slotFiles, const QStringList& folders);
    void Stop();

    const QStringList& SlotFiles() const { return m_files; }
    const QStringList& Folders() const { return m_folders; }

signals:
    // A burst is over: slotFiles when one of the slot's files was written, replaced, made or
    // removed; folders when an entry of a watched folder was.
    void Settled(bool slotFiles, bool folders);

private:
    // Puts the wanted paths that exist back under watch: a file renamed over, or removed and
    // made again, is a new file the system no longer reports on.
    void Resync();
    void OnFile(const QString& path);
    void OnFolder(const QString& path);
    void Flush();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_files;
    QStringList m_folders;
    bool m_filesChanged = false;
    bool m_foldersChanged = false;
};

} // namespace kelvar
