#include "core/SlotBackups.h"

#include "core/ClassicSlot.h"
#include "core/FileDescriptor.h"
#include "core/GamePaths.h"
#include "core/SaveFileOps.h"
#include "core/SlotDocument.h"
#include "core/SlotSave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveMark = "save-underway";

// A name for a folder that tells the game folders apart and still reads as the folder.
std::string FolderKey(const std::string& gameFolder)
{
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : gameFolder) {
        hash ^= c;
        hash *= 16777619u;
    }
    std::string readable;
    for (const unsigned char c : gameFolder) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-';
        readable += plain ? static_cast<char>(c) : '_';
    }
    while (!readable.empty() && (readable.front() == '_' || readable.front() == '.'))
        readable.erase(readable.begin());
    if (readable.size() > 60)
        readable.erase(0, readable.size() - 60);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return (readable.empty() ? std::string("folder") : readable) + "-" + hex;
}

std::string NowStamp()
{
    struct timeval tv {};
    ::gettimeofday(&tv, nullptr);
    struct tm local {};
    const time_t seconds = tv.tv_sec;
    ::localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(tv.tv_usec / 1000));
    return text;
}

constexpr std::size_t kStampSize = 23;

bool IsBackupName(const std::string& name)
{
    // yyyy-mm-dd_hh-mm-ss.mmm[-n].dat
    if (name.size() < kStampSize + 4 || name.substr(name.size() - 4) != ".dat")
        return false;
    static const char* const shape = "dddd-dd-dd_dd-dd-dd.ddd";
    for (std::size_t i = 0; i < kStampSize; ++i) {
        const char want = shape[i];
        const char c = name[i];
        if (want == 'd' ? !(c >= '0' && c <= '9') : c != want)
            return false;
    }
    const std::string number = name.substr(kStampSize, name.size() - kStampSize - 4);
    if (number.empty())
        return true;
    return number.size() >= 2 && number.size() <= 4 && number[0] == '-'
        && std::all_of(number.begin() + 1, number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Newest first: by the time in the name, then, for backups of one millisecond, by the number
// the later ones get (the first has none). Compared as text, "-10" and "-2" would come before
// the first, and "-10" before "-2".
bool NewerBackupName(const std::string& a, const std::string& b)
{
    const auto number = [](const std::string& name) {
        const std::size_t digits = name.size() - kStampSize - 4;
        return digits == 0 ? 1 : std::atoi(name.substr(kStampSize + 1, digits - 1).c_str());
    };
    const int byStamp = a.compare(0, kStampSize, b, 0, kStampSize);
    return byStamp != 0 ? byStamp > 0 : number(a) > number(b);
}

bool WriteWholeFile(const fs::path& file, const std::vector<unsigned char>& bytes, bool flush = true)
{
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return false;
    SaveFileOps& system = SystemFileOps();
    if (!bytes.empty() && !WriteAllAt(system, fd.get(), bytes.data(), bytes.size(), 0))
        return false;
    if (flush && ::fsync(fd.get()) != 0)
        return false;
    return fd.close();
}

constexpr const char* kOriginalMark = "original";

// The backups in a folder, newest first by their names.
std::vector<std::string> BackupNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (IsBackupName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end(), NewerBackupName);
    return names;
}

// The name of the backup that holds the file as Kelvar first found it, as the folder's note
// says: a clock set back or a change of time zone reorders the names, never the note.
std::string OriginalName(const fs::path& folder)
{
    const auto note = ReadSource(folder / kOriginalMark);
    if (!note)
        return {};
    std::string name(note->Snapshot.begin(), note->Snapshot.end());
    return IsBackupName(name) ? name : std::string();
}

bool NoteOriginal(const fs::path& folder, const std::string& name)
{
    const fs::path note = folder / kOriginalMark;
    const fs::path partial = folder / (std::string(kOriginalMark) + ".part");
    std::error_code ec;
    fs::remove(partial, ec);
    const bool ok = WriteWholeFile(partial, std::vector<unsigned char>(name.begin(), name.end()))
        && ::rename(partial.c_str(), note.c_str()) == 0;
    if (!ok)
        fs::remove(partial, ec);
    return ok;
}

// The ten newest stay, the one just taken, and the original: the file as Kelvar first found it
// is the one copy no later save can stand in for.
void Prune(const fs::path& folder, const std::string& taken, const std::string& original)
{
    const std::vector<std::string> names = BackupNames(folder);
    std::error_code ec;
    for (std::size_t i = kBackupsKept; i < names.size(); ++i)
        if (names[i] != taken && names[i] != original)
            fs::remove(folder / names[i], ec);
}

// A backup a killed run left under its temporary name never became one: it goes.
void RemoveUnfinishedBackups(const fs::path& folder)
{
    std::error_code ec;
    std::vector<fs::path> partial;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 5 && name.ends_with(".part") && IsBackupName(name.substr(0, name.size() - 5)))
            partial.push_back(entry.path());
    }
    for (const fs::path& file : partial)
        fs::remove(file, ec);
}

} // namespace

fs::path BackupRoot()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return fs::path(data) / "kelvar" / "backups";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "kelvar" / "backups";
}

// The folder that keeps one game folder's backups: named after where the folder really is on
// disk, so that two spellings of it (its Windows name and its path here, or a link to it) share
// their backups and the mark, and two folders spelt alike (C:\DAGGER of two Wine prefixes) do
// not. Backups filed under a spelling by an earlier version move there the first time.
fs::path GameBackupFolder(const fs::path& root, const std::string& gameFolder)
{
    std::error_code ec;
    const fs::path real = fs::canonical(ResolveGamePath(gameFolder), ec);
    if (ec || real.empty())
        return root / FolderKey(gameFolder);
    const fs::path keyed = root / FolderKey(real.string());
    const fs::path spelt = root / FolderKey(gameFolder);
    if (spelt != keyed && !fs::exists(keyed, ec) && fs::is_directory(spelt, ec))
        fs::rename(spelt, keyed, ec);
    return keyed;
}

fs::path SlotBackupFolder(const fs::path& root, const std::string& gameFolder, int slot)
{
    return GameBackupFolder(root, gameFolder) / ("SAVE" + std::to_string(slot));
}

fs::path UnityBackupFolder(const fs::path& root, const std::string& savesFolder, int slot, const std::string& fileName)
{
    return SlotBackupFolder(root, savesFolder, slot) / fileName;
}

fs::path FileBackupFolder(const fs::path& root, const SlotDocument& doc, int file)
{
    // A classic slot's SAVEVARS.DAT keeps the slot's own folder, as it always has; its
    // SAVETREE.DAT, like each file of a modern save, gets a folder of its own inside it.
    if ((doc.Format() == SlotFormat::Unity || file > 0) && file >= 0 && file < static_cast<int>(doc.Files().size()))
        return UnityBackupFolder(
            root, doc.GameFolder(), doc.Slot(), doc.Files()[static_cast<std::size_t>(file)].Path.filename().string());
    return SlotBackupFolder(root, doc.GameFolder(), doc.Slot());
}

std::vector<BackupEntry> ListBackups(const fs::path& root, const std::string& gameFolder, int slot)
{
    return ListBackupsIn(SlotBackupFolder(root, gameFolder, slot));
}

std::vector<BackupEntry> ListBackupsIn(const fs::path& folder)
{
    std::vector<BackupEntry> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsBackupName(name) || !entry.is_regular_file(ec))
            continue;
        BackupEntry b;
        b.File = entry.path();
        b.When = name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(14, 2) + ":" + name.substr(17, 2);
        b.Size = entry.file_size(ec);
        entries.push_back(std::move(b));
    }
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        return NewerBackupName(a.File.filename().string(), b.File.filename().string());
    });
    return entries;
}

std::optional<fs::path> OriginalBackupIn(const fs::path& folder)
{
    const std::string name = OriginalName(folder);
    std::error_code ec;
    if (name.empty() || !fs::is_regular_file(folder / name, ec))
        return std::nullopt;
    return folder / name;
}

Result<fs::path> WriteBackup(const fs::path& folder, const std::vector<unsigned char>& bytes, bool flushFolder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Problem(ProblemKind::NotWritten, folder).WithSystemError(ec.value());
    RemoveUnfinishedBackups(folder);
    // Backups an earlier version took have no note: their oldest name was the one it kept.
    std::string original = OriginalName(folder);
    if (original.empty() || !fs::exists(folder / original, ec)) {
        const std::vector<std::string> earlier = BackupNames(folder);
        original = earlier.empty() ? std::string() : earlier.back();
        if (!original.empty() && !NoteOriginal(folder, original))
            return Problem(ProblemKind::NotWritten, folder / kOriginalMark).WithSystemError(errno);
    }
    const std::string stamp = NowStamp();
    fs::path file = folder / (stamp + ".dat");
    for (int n = 2; fs::exists(file, ec) && n < 100; ++n)
        file = folder / (stamp + "-" + std::to_string(n) + ".dat");
    // Written under a temporary name and renamed, so a half-written backup never looks whole.
    const fs::path partial = folder / (file.filename().string() + ".part");
    fs::remove(partial, ec);
    if (!WriteWholeFile(partial, bytes) || ::rename(partial.c_str(), file.c_str()) != 0) {
        const int failed = errno;
        fs::remove(partial, ec);
        return Problem(ProblemKind::NotWritten, file).WithSystemError(failed);
    }
    if (original.empty()) {
        original = file.filename().string();
        if (!NoteOriginal(folder, original))
            return Problem(ProblemKind::NotWritten, folder / kOriginalMark).WithSystemError(errno);
    }
    // The backup's name is on the disk before the game's file is written.
    if (flushFolder && !SyncFolderAt(SystemFileOps(), folder))
        return Problem(ProblemKind::NotWritten, folder).WithSystemError(errno);
    Prune(folder, file.filename().string(), original);
    return file;
}

Result<fs::path> MakeBackup(const fs::path& root, const std::string& gameFolder, int slot, const fs::path& file)
{
    const auto source = ReadSource(file);
    if (!source)
        return source.Why();
    return WriteBackup(SlotBackupFolder(root, gameFolder, slot), source->Snapshot);
}

RestoreReport RestoreBackup(
    const fs::path& root, const std::string& gameFolder, int slot, const fs::path& backup, const fs::path& target)
{
    return RestoreBackupInto(SlotBackupFolder(root, gameFolder, slot), gameFolder, backup, target);
}

RestoreReport RestoreBackupInto(
    const fs::path& backupFolder, const std::string& gameFolder, const fs::path& backup, const fs::path& target)
{
    RestoreReport report;
    report.Backup = backup;
    report.Target = target;
    const auto copy = ReadSource(backup);
    if (!copy) {
        report.Why = Problem(ProblemKind::Unreadable, backup).WithSystemError(copy.Why().SystemError);
        return report;
    }
    if (LeadsOutsideGameFolder(target, gameFolder)) {
        report.Why = Problem(ProblemKind::LinkOutside, target);
        return report;
    }
    // A slot whose file is gone gets it back; any other file is backed up before it is replaced.
    std::error_code ec;
    const bool missing = fs::symlink_status(target, ec).type() == fs::file_type::not_found;
    if (!missing) {
        const auto current = ReadSource(target);
        const auto saved = current ? WriteBackup(backupFolder, current->Snapshot) : Result<fs::path>(current.Why());
        if (!saved) {
            report.Why = Problem(ProblemKind::BackupFailed, target)
                             .WithFolder(backupFolder)
                             .WithSystemError(saved.Why().SystemError);
            return report;
        }
        report.Replaced = *saved;
    }
    Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | (missing ? O_CREAT | O_EXCL : 0), 0666));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = fd.get() < 0 ? errno : 0;
        report.Why = Problem(ProblemKind::CannotOpen, target).WithSystemError(error);
        return report;
    }
    SaveFileOps& system = SystemFileOps();
    const bool ok = (copy->Snapshot.empty()
                        || WriteAllAt(system, fd.get(), copy->Snapshot.data(), copy->Snapshot.size(), 0))
        && ::ftruncate(fd.get(), static_cast<off_t>(copy->Snapshot.size())) == 0 && ::fsync(fd.get()) == 0 && fd.close()
        && (!missing || SyncFolderAt(system, target.parent_path()));
    if (!ok) {
        const int error = errno;
        report.Why = Problem(ProblemKind::NotWritten, target).WithSystemError(error);
    }
    // The file is the backup's now: the mark of a save that stopped part way no longer holds.
    // It lies in the slot's folder, which is the backup folder or, for a modern save's file, the
    // one above it.
    if (ok) {
        (void)ClearSaveMark(backupFolder);
        (void)ClearSaveMark(backupFolder.parent_path());
    }
    return report;
}

// The mark is one file per slot, kept: a byte that says whether a save is under way, then the
// files and their backups, NUL-separated (a path may hold any other byte). A save only rewrites
// its bytes in place, with no flush of its own: a file made and removed, or a flush, at every save
// would cost as much as the save itself. The flush of the game's file at the end of the save
// carries the mark's bytes to the disk with it on the journalling file systems Linux keeps its
// homes on.
constexpr unsigned char kUnderway = '1';
constexpr unsigned char kFinished = '0';

Status MarkSaveUnderway(const fs::path& slotBackupFolder, const UnfinishedSave& save)
{
    std::error_code ec;
    fs::create_directories(slotBackupFolder, ec);
    if (ec)
        return Problem(ProblemKind::NotWritten, slotBackupFolder).WithSystemError(ec.value());
    std::vector<unsigned char> bytes { kFinished };
    for (const UnfinishedSave::File& file : save.Files)
        for (const std::string& text : { file.Path.string(), file.Backup.string() }) {
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
    const fs::path mark = slotBackupFolder / kSaveMark;
    // Taken before the descriptor is closed, which must not change it.
    const auto failed = [&mark] {
        const int error = errno;
        return Problem(ProblemKind::NotWritten, mark).WithSystemError(error);
    };
    Fd fd(::open(mark.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0)
        return failed();
    struct stat st {};
    SaveFileOps& system = SystemFileOps();
    // The names first, still marked finished; then the byte that makes them count. A kill in
    // between leaves no mark, and nothing of the slot written yet.
    if (::fstat(fd.get(), &st) != 0 || !WriteAllAt(system, fd.get(), bytes.data(), bytes.size(), 0))
        return failed();
    if (static_cast<std::uintmax_t>(st.st_size) != bytes.size()
        && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
        return failed();
    if (!WriteAllAt(system, fd.get(), &kUnderway, 1, 0) || !fd.close())
        return failed();
    return {};
}

bool ResumeSaveMark(const fs::path& slotBackupFolder)
{
    Fd fd(::open((slotBackupFolder / kSaveMark).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    struct stat st {};
    return fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 1
        && WriteAllAt(SystemFileOps(), fd.get(), &kUnderway, 1, 0) && fd.close();
}

Status ClearSaveMark(const fs::path& slotBackupFolder)
{
    const fs::path mark = slotBackupFolder / kSaveMark;
    Fd fd(::open(mark.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0 && errno == ENOENT)
        return {};
    if (fd.get() >= 0 && WriteAllAt(SystemFileOps(), fd.get(), &kFinished, 1, 0) && fd.close())
        return {};
    // A mark left saying "under way" would have the next load offer to undo this save.
    const int error = errno;
    if (::unlink(mark.c_str()) == 0 || errno == ENOENT)
        return {};
    return Problem(ProblemKind::NotWritten, mark).WithSystemError(error);
}

std::optional<UnfinishedSave> FindUnfinishedSave(const fs::path& slotBackupFolder)
{
    const fs::path file = slotBackupFolder / kSaveMark;
    const auto mark = ReadSource(file);
    if (!mark) {
        std::error_code ec;
        if (mark.Why().SystemError == ENOENT || fs::symlink_status(file, ec).type() == fs::file_type::not_found)
            return std::nullopt;
        UnfinishedSave unknown;
        unknown.Unreadable = mark.Why();
        return unknown;
    }
    if (mark->Snapshot.empty() || mark->Snapshot.front() != kUnderway)
        return std::nullopt;
    UnfinishedSave save;
    std::vector<std::string> texts;
    std::string text;
    for (std::size_t i = 1; i < mark->Snapshot.size(); ++i) {
        const unsigned char c = mark->Snapshot[i];
        if (c == 0) {
            texts.push_back(std::move(text));
            text.clear();
        } else {
            text += static_cast<char>(c);
        }
    }
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        save.Files.push_back({ texts[i], texts[i + 1] });
    return save;
}

} // namespace kelvar
