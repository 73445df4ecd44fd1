#include "core/SlotSave.h"

#include "core/FileDescriptor.h"
#include "core/ClassicSlot.h"
#include "core/GamePaths.h"
#include "core/SavevarsLayout.h"
#include "core/UnitySave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

std::optional<WriteFaultForTests>& Fault()
{
    static std::optional<WriteFaultForTests> fault;
    return fault;
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAllAt(int fd, const unsigned char* bytes, std::size_t count, std::size_t offset)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::vector<unsigned char>& out)
{
    out.clear();
    unsigned char buffer[65536];
    std::size_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), buffer, buffer + n);
        offset += static_cast<std::size_t>(n);
        if (out.size() > (64u << 20))
            return false;
    }
}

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
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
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

bool WriteWholeFile(const fs::path& file, const std::vector<unsigned char>& bytes)
{
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return false;
    if (!bytes.empty() && !WriteAllAt(fd.get(), bytes.data(), bytes.size(), 0))
        return false;
    if (::fsync(fd.get()) != 0)
        return false;
    return fd.close();
}

void Prune(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (IsBackupName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end(), NewerBackupName);
    for (std::size_t i = kBackupsKept; i < names.size(); ++i)
        fs::remove(folder / names[i], ec);
}

std::optional<fs::path> BackupBytes(const fs::path& root, const std::string& gameFolder, int slot,
    const std::vector<unsigned char>& bytes, std::string* why)
{
    return WriteBackup(SlotBackupFolder(root, gameFolder, slot), bytes, why);
}

struct PendingWrite {
    std::size_t Offset;
    std::int16_t Value;
};

SaveReport FailedBeforeWriting(SaveReport report, SaveStatus status, std::string why)
{
    report.Status = status;
    report.File = FileState::Untouched;
    report.Message = std::move(why);
    return report;
}

// Puts the file's bytes as they were before this save back at the places written so far.
bool RollBack(int fd, const std::vector<unsigned char>& before, const std::vector<PendingWrite>& writes, int reached)
{
    if (Fault() && Fault()->FailRollback)
        return false;
    bool ok = true;
    for (int i = 0; i < reached && i < static_cast<int>(writes.size()); ++i) {
        const std::size_t at = writes[static_cast<std::size_t>(i)].Offset;
        ok = WriteAllAt(fd, &before[at], 2, at) && ok;
    }
    return ::fsync(fd) == 0 && ok;
}

void TakeUneditedValues(SlotDocument& doc, const std::vector<unsigned char>& bytes)
{
    for (const Area area : { Area::Regions, Area::Factions }) {
        for (int row = 0; row < doc.RowCount(area); ++row) {
            const std::size_t at = area == Area::Regions ? doc.Region(row).Site.Offset : doc.Faction(row).Site.Offset;
            if (doc.Value(area, row) == doc.LoadedValue(area, row) && at + 2 <= bytes.size())
                doc.SetValue(area, row, DecodeInt16(&bytes[at]));
        }
    }
}

SaveReport SaveClassic(SlotDocument& doc, const SaveOptions& options)
{
    SaveReport report;
    const SourceFile& source = doc.Files().front();
    report.Target = source.Path;
    if (doc.WriteRefusal())
        return FailedBeforeWriting(report, SaveStatus::Refused, kLinkOutsideRefusal);
    if (doc.RegionCount() < kRegionCount)
        return FailedBeforeWriting(report, SaveStatus::Refused, "The region list is incomplete.");
    if (doc.FactionCount() < kFactionCount)
        return FailedBeforeWriting(report, SaveStatus::Refused, "The faction list is incomplete.");

    std::vector<PendingWrite> writes;
    for (int row = 0; row < doc.RegionCount(); ++row)
        if (doc.Region(row).Current != doc.Region(row).Loaded)
            writes.push_back({ doc.Region(row).Site.Offset, doc.Region(row).Current });
    for (int row = 0; row < doc.FactionCount(); ++row)
        if (doc.Faction(row).Current != doc.Faction(row).Loaded())
            writes.push_back({ doc.Faction(row).Site.Offset, doc.Faction(row).Current });
    if (writes.empty()) {
        report.Status = SaveStatus::NothingToSave;
        return report;
    }

    if (LeadsOutsideGameFolder(source.Path, doc.GameFolder()))
        return FailedBeforeWriting(report, SaveStatus::Refused,
            "The file is a link to a place outside the game folder; Kelvar writes only files inside it.");

    // No O_CREAT and no O_TRUNC: a save patches the file the user has, or nothing.
    Fd fd(::open(source.Path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        return FailedBeforeWriting(report, SaveStatus::Failed, "The file is missing or cannot be opened for writing: " + ErrnoText(errno) + ".");
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return FailedBeforeWriting(report, SaveStatus::Failed, "It is not a regular file.");
    // The checks that count are made on what was opened: a link swapped in after the check on
    // the path above still leads nowhere but here.
    if (DescriptorLeadsOutside(fd.get(), doc.GameFolder()))
        return FailedBeforeWriting(report, SaveStatus::Refused,
            "The file is a link to a place outside the game folder; Kelvar writes only files inside it.");
    const auto now = IdentityOfOpenFile(fd.get());
    if (!now || !now->SameFileAs(source.Identity))
        return FailedBeforeWriting(report, SaveStatus::Refused,
            "It is no longer the file that was loaded (it was replaced since). Load the slot again.");
    std::vector<unsigned char> before;
    if (!ReadAll(fd.get(), before))
        return FailedBeforeWriting(report, SaveStatus::Failed, "The file cannot be read back: " + ErrnoText(errno) + ".");
    const bool changedOutside = before != source.Snapshot;
    if (changedOutside && !options.OverwriteOutsideChanges)
        return FailedBeforeWriting(report, SaveStatus::ChangedOnDisk, "The file has changed since the slot was loaded.");
    for (const PendingWrite& w : writes)
        if (w.Offset + 2 > before.size())
            return FailedBeforeWriting(report, SaveStatus::Failed, "The file is too short to hold every value.");

    if (!doc.BackedUp()) {
        std::string why;
        const auto backup = BackupBytes(options.BackupFolder.empty() ? BackupRoot() : options.BackupFolder,
            doc.GameFolder(), doc.Slot(), before, &why);
        if (!backup)
            return FailedBeforeWriting(report, SaveStatus::Failed, "Kelvar could not back the file up first: " + why + ".");
        report.Backup = *backup;
        doc.SetBackedUp(true);
    }

    const int total = static_cast<int>(writes.size());
    std::vector<unsigned char> after = before;
    std::string failure;
    int done = 0;    // values written whole
    int reached = 0; // values touched, the one that failed included
    for (; done < total; ++done) {
        const PendingWrite& w = writes[static_cast<std::size_t>(done)];
        reached = done + 1;
        unsigned char bytes[2];
        EncodeInt16(w.Value, bytes);
        const bool faulted = Fault() && Fault()->FailAt == done;
        // The value that fails may have been written in part: it is put back with the others.
        if (faulted || !WriteAllAt(fd.get(), bytes, 2, w.Offset)) {
            failure = faulted ? std::string("Input/output error") : ErrnoText(errno);
            break;
        }
        after[w.Offset] = bytes[0];
        after[w.Offset + 1] = bytes[1];
        if (options.Progress)
            options.Progress(done + 1, total);
    }
    if (failure.empty()) {
        const bool faulted = Fault() && Fault()->FailAt == total;
        if (faulted || ::fsync(fd.get()) != 0)
            failure = faulted ? std::string("Input/output error") : ErrnoText(errno);
    }
    std::optional<FileIdentity> written;
    if (failure.empty())
        written = IdentityOfOpenFile(fd.get());
    if (failure.empty() && !fd.close()) {
        failure = ErrnoText(errno);
        fd.reset(::open(source.Path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    }

    report.Written = done;
    if (failure.empty()) {
        report.Status = SaveStatus::Saved;
        // Written over the game's changes: the values the user did not edit are the game's now,
        // and the document shows them as the file holds them.
        if (changedOutside)
            TakeUneditedValues(doc, after);
        doc.RecordSaved(0, std::move(after), written.value_or(source.Identity));
        return report;
    }
    report.Status = SaveStatus::Failed;
    report.Message = "Writing failed after " + std::to_string(done) + " of " + std::to_string(total) + " values: " + failure + ".";
    const bool restored = fd.get() >= 0 && RollBack(fd.get(), before, writes, reached);
    report.File = restored ? FileState::Restored : FileState::PartlyWritten;
    // The mix is Kelvar's own doing: the next try compares the file with what it holds now, so it
    // does not take these bytes for the game's and ask about them. The edits stay pending.
    std::vector<unsigned char> holds;
    if (!restored && fd.get() >= 0 && ReadAll(fd.get(), holds))
        if (const auto identity = IdentityOfOpenFile(fd.get()))
            doc.RecordFileBytes(0, std::move(holds), *identity);
    return report;
}

} // namespace

SaveReport SaveSlot(SlotDocument& doc, const SaveOptions& options)
{
    if (!doc.Loaded() || doc.Files().empty()) {
        SaveReport report;
        report.Status = SaveStatus::Refused;
        report.Message = "No slot is loaded.";
        return report;
    }
    switch (doc.Format()) {
    case SlotFormat::Classic:
        return SaveClassic(doc, options);
    case SlotFormat::Unity:
        return WriteUnityEdits(doc, options);
    }
    SaveReport report;
    report.Status = SaveStatus::Refused;
    report.Message = "Kelvar cannot write saves of this kind.";
    return report;
}

fs::path BackupRoot()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return fs::path(data) / "kelvar" / "backups";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "kelvar" / "backups";
}

fs::path SlotBackupFolder(const fs::path& root, const std::string& gameFolder, int slot)
{
    return root / FolderKey(gameFolder) / ("SAVE" + std::to_string(slot));
}

std::vector<BackupEntry> ListBackups(const fs::path& root, const std::string& gameFolder, int slot)
{
    return ListBackupsIn(SlotBackupFolder(root, gameFolder, slot));
}

fs::path FileBackupFolder(const fs::path& root, const SlotDocument& doc, int file)
{
    if (doc.Format() == SlotFormat::Unity && file >= 0 && file < static_cast<int>(doc.Files().size()))
        return UnityBackupFolder(
            root, doc.GameFolder(), doc.Slot(), doc.Files()[static_cast<std::size_t>(file)].Path.filename().string());
    return SlotBackupFolder(root, doc.GameFolder(), doc.Slot());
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

std::optional<fs::path> WriteBackup(const fs::path& folder, const std::vector<unsigned char>& bytes, std::string* why)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (why)
            *why = "cannot make the backup folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::string stamp = NowStamp();
    fs::path file = folder / (stamp + ".dat");
    for (int n = 2; fs::exists(file, ec) && n < 100; ++n)
        file = folder / (stamp + "-" + std::to_string(n) + ".dat");
    // Written under a temporary name and renamed, so a half-written backup never looks whole.
    const fs::path partial = folder / (file.filename().string() + ".part");
    fs::remove(partial, ec);
    if (!WriteWholeFile(partial, bytes) || ::rename(partial.c_str(), file.c_str()) != 0) {
        const int error = errno;
        fs::remove(partial, ec);
        if (why)
            *why = "cannot write the backup " + file.string() + ": " + ErrnoText(error);
        return std::nullopt;
    }
    Prune(folder);
    return file;
}

std::optional<fs::path> MakeBackup(const fs::path& root, const std::string& gameFolder, int slot, const fs::path& file,
    std::string* why)
{
    const auto source = ReadSourceFile(file);
    if (!source) {
        if (why)
            *why = "cannot read " + file.string();
        return std::nullopt;
    }
    return BackupBytes(root, gameFolder, slot, source->Snapshot, why);
}

bool RestoreBackup(const fs::path& root, const std::string& gameFolder, int slot, const fs::path& backup,
    const fs::path& target, std::string* message)
{
    return RestoreBackupInto(SlotBackupFolder(root, gameFolder, slot), gameFolder, backup, target, message);
}

bool RestoreBackupInto(const fs::path& backupFolder, const std::string& gameFolder, const fs::path& backup,
    const fs::path& target, std::string* message)
{
    const auto copy = ReadSourceFile(backup);
    if (!copy) {
        if (message)
            *message = "The backup " + backup.string() + " cannot be read. Nothing was changed.";
        return false;
    }
    if (LeadsOutsideGameFolder(target, gameFolder)) {
        if (message)
            *message = "The file is a link to a place outside the game folder; Kelvar writes only files inside it. Nothing was changed.";
        return false;
    }
    // A slot whose file is gone gets it back; any other file is backed up before it is replaced.
    // A name that is not there is reported with ENOENT in `ec` besides its not_found type.
    std::error_code ec;
    const bool missing = fs::symlink_status(target, ec).type() == fs::file_type::not_found;
    std::optional<fs::path> saved;
    if (!missing) {
        std::string why;
        const auto current = ReadSourceFile(target);
        saved = current ? WriteBackup(backupFolder, current->Snapshot, &why) : std::nullopt;
        if (!current)
            why = "cannot read " + target.string();
        if (!saved) {
            if (message)
                *message = "Kelvar could not back the current file up first (" + why + "). Nothing was changed.";
            return false;
        }
    }
    Fd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | (missing ? O_CREAT | O_EXCL : 0), 0666));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (message)
            *message = "The file " + target.string() + " cannot be opened for writing. Nothing was changed.";
        return false;
    }
    const bool ok = (copy->Snapshot.empty() || WriteAllAt(fd.get(), copy->Snapshot.data(), copy->Snapshot.size(), 0))
        && ::ftruncate(fd.get(), static_cast<off_t>(copy->Snapshot.size())) == 0 && ::fsync(fd.get()) == 0 && fd.close();
    const std::string before = saved ? " The file it replaced is in " + saved->string() + "." : std::string();
    if (message)
        *message = ok ? "The backup of " + backup.filename().string() + " was put back." + before
                      : "Putting the backup back failed: " + ErrnoText(errno) + "." + before;
    return ok;
}

namespace {

    // Whether a real (link-free) path lies outside the game folder.
    bool RealPathOutside(const fs::path& real, const std::string& gameFolder)
    {
        std::error_code ec;
        const fs::path folder = fs::canonical(ResolveGamePath(gameFolder), ec);
        if (ec)
            return true;
        const auto [f, r] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
        return f != folder.end();
    }

} // namespace

bool DescriptorLeadsOutside(int fd, const std::string& gameFolder)
{
    std::error_code ec;
    const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    if (ec)
        return false; // no /proc here: the check on the path stands alone
    return RealPathOutside(real, gameFolder);
}

bool LeadsOutsideGameFolder(const fs::path& file, const std::string& gameFolder)
{
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec)
        return false; // nothing there to follow: the open will tell
    return RealPathOutside(real, gameFolder);
}

void SetWriteFaultForTests(std::optional<WriteFaultForTests> fault) { Fault() = fault; }

std::optional<WriteFaultForTests> CurrentWriteFaultForTests() { return Fault(); }

} // namespace kelvar
