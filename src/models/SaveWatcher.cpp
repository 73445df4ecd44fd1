#include "models/SaveWatcher.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kelvar {

namespace {

QString Clean(const QString& path) { return QDir::cleanPath(path); }

} // namespace

SaveWatcher::SaveWatcher(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettle);
    connect(&m_settle, &QTimer::timeout, this, &SaveWatcher::Flush);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SaveWatcher::OnFile);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SaveWatcher::OnFolder);
}

void SaveWatcher::Watch(const QStringList& slotFiles, const QStringList& folders)
{
    QStringList files;
    QStringList wanted;
    for (const QString& file : slotFiles)
        files << Clean(file);
    for (const QString& folder : folders)
        wanted << Clean(folder);
    // A slot file's own folder is watched too, so that a file made or renamed into place is seen.
    for (const QString& file : std::as_const(files)) {
        const QString folder = QFileInfo(file).path();
        if (!wanted.contains(folder))
            wanted << folder;
    }
    // What was heard before is forgotten, as with any new watch. The system's watches of the
    // paths still wanted stay (each dropped and each made is a call into the kernel, and a load
    // of another slot of the same game keeps its folders); Resync makes the missing ones.
    m_settle.stop();
    m_filesChanged = false;
    m_foldersChanged = false;
    // The files of slots loaded before in the same folders keep their watch too, up to a few:
    // dropping a watch makes the system send a notice of its own, which the next pass of the
    // event loop has to read, and a user going between two slots would pay that at every load.
    // Their news is not the slot's; OnFile passes it over.
    QStringList drop;
    const QStringList watchedFiles = m_watcher.files();
    const bool sameFolders = std::all_of(m_folders.cbegin(), m_folders.cend(), [&wanted](const QString& folder) {
        return wanted.contains(folder);
    }) && m_folders.size() == wanted.size();
    const bool keepOthers = sameFolders && watchedFiles.size() <= files.size() + kKeptFiles;
    for (const QString& file : watchedFiles)
        if (!files.contains(file) && !keepOthers)
            drop << file;
    for (const QString& folder : m_watcher.directories())
        if (!wanted.contains(folder))
            drop << folder;
    if (!drop.isEmpty())
        m_watcher.removePaths(drop);
    m_files = std::move(files);
    m_folders = std::move(wanted);
    Resync();
}

void SaveWatcher::Stop()
{
    m_settle.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_files.clear();
    m_folders.clear();
    m_filesChanged = false;
    m_foldersChanged = false;
}

void SaveWatcher::Resync()
{
    const QStringList watchedFiles = m_watcher.files();
    const QStringList watchedFolders = m_watcher.directories();
    QStringList add;
    for (const QString& file : std::as_const(m_files))
        if (!watchedFiles.contains(file) && QFileInfo(file).isFile())
            add << file;
    for (const QString& folder : std::as_const(m_folders))
        if (!watchedFolders.contains(folder) && QFileInfo(folder).isDir())
            add << folder;
    if (!add.isEmpty())
        m_watcher.addPaths(add);
}

void SaveWatcher::OnFile(const QString& path)
{
    if (!m_files.contains(path))
        return; // a file of a slot loaded before, still watched
    m_filesChanged = true;
    Resync();
    m_settle.start();
}

void SaveWatcher::OnFolder(const QString& path)
{
    // A slot file's folder also changes when the file is renamed over or made: that is the
    // slot's news, not only the folder's.
    for (const QString& file : std::as_const(m_files))
        if (QFileInfo(file).path() == path)
            m_filesChanged = true;
    if (m_folders.contains(path))
        m_foldersChanged = true;
    Resync();
    m_settle.start();
}

void SaveWatcher::Flush()
{
    Resync();
    const bool files = std::exchange(m_filesChanged, false);
    const bool folders = std::exchange(m_foldersChanged, false);
    if (files || folders)
        emit Settled(files, folders);
}

} // namespace kelvar
