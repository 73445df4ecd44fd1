#include "core/UnitySave.h"

#include "core/FileDescriptor.h"
#include "core/ClassicSlot.h"
#include "core/NumberText.h"
#include "core/UnitySlot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteAll(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

// One value the user changed, and where it goes.
struct Edit {
    Area Where;
    int Row;
    std::int16_t Value;
};

// A file this save writes: its edits, its bytes now, and what it will hold.
struct FilePlan {
    int File = 0;
    std::vector<Edit> Edits;
    std::vector<unsigned char> Before;
    bool ChangedOutside = false;
    std::optional<UnityRegionsRead> FreshRegions; // the file as the game left it, when it changed
    std::optional<UnityFactionsRead> FreshFactions;
    std::vector<TextEdit> TextEdits;
    std::vector<unsigned char> After;
    FileIdentity Written;
};

SaveReport Stop(SaveReport report, SaveStatus status, std::string why)
{
    report.Status = status;
    report.File = FileState::Untouched;
    report.Message = std::move(why);
    return report;
}

std::string FileName(const SourceFile& file) { return file.Path.filename().string(); }

// The digits a value's site holds: the value's own text, or "-0", which JSON allows for a zero
// and which the engine reads as 0.
std::string HeldText(const std::vector<unsigned char>& text, const ValueSite& site, std::int16_t value)
{
    if (value == 0 && site.Length == 2 && site.Offset + 2 <= text.size() && text[site.Offset] == '-'
        && text[site.Offset + 1] == '0')
        return "-0";
    return ReputationText(value);
}

// The rows of a changed file must still be the rows loaded, in the same order: the edits then
// go to the same regions and factions, at the places the game's new text has them.
bool SameRows(const SlotDocument& doc, const FilePlan& plan)
{
    if (plan.FreshRegions) {
        const auto& rows = plan.FreshRegions->Rows;
        if (plan.FreshRegions->Stop != LoadStop::Complete || static_cast<int>(rows.size()) != doc.RegionCount())
            return false;
        for (int r = 0; r < doc.RegionCount(); ++r)
            if (rows[static_cast<std::size_t>(r)].Index != doc.Region(r).Index)
                return false;
    }
    if (plan.FreshFactions) {
        const auto& rows = plan.FreshFactions->Rows;
        if (plan.FreshFactions->Stop != LoadStop::Complete || static_cast<int>(rows.size()) != doc.FactionCount())
            return false;
        for (int r = 0; r < doc.FactionCount(); ++r) {
            const FactionRecord& a = rows[static_cast<std::size_t>(r)].Fields;
            const FactionRecord& b = doc.Faction(r).Fields;
            if (a.Id != b.Id || !(a.Name == b.Name))
                return false;
        }
    }
    return true;
}

// Where row `row` of `area` lies in the plan's base text, and the value the text holds there.
std::pair<ValueSite, std::int16_t> BaseSite(const SlotDocument& doc, const FilePlan& plan, Area area, int row)
{
    const auto r = static_cast<std::size_t>(row);
    if (area == Area::Regions)
        return plan.FreshRegions ? std::pair { plan.FreshRegions->Rows[r].Site, plan.FreshRegions->Rows[r].Loaded }
                                 : std::pair { doc.Region(row).Site, doc.Region(row).Loaded };
    return plan.FreshFactions ? std::pair { plan.FreshFactions->Rows[r].Site, plan.FreshFactions->Rows[r].Loaded() }
                              : std::pair { doc.Faction(row).Site, doc.Faction(row).Loaded() };
}

// After the save: every site in the file moves past the edits before it, the edited values'
// digits take their new length, and the rows of a file the game had changed take its values.
void RecordWritten(SlotDocument& doc, const FilePlan& plan)
{
    SlotDocument::Builder b { doc };
    auto resite = [&](ValueSite& site, const ValueSite& base) {
        site.Offset = ShiftedOffset(base.Offset, plan.TextEdits);
        site.Length = base.Length;
        for (const TextEdit& e : plan.TextEdits)
            if (e.Offset == base.Offset)
                site.Length = e.Text.size();
    };
    for (int row = 0; row < doc.RegionCount(); ++row) {
        if (doc.Region(row).Site.File != plan.File)
            continue;
        const auto [base, value] = BaseSite(doc, plan, Area::Regions, row);
        RegionEntry& entry = b.Regions()[static_cast<std::size_t>(row)];
        resite(entry.Site, base);
        const bool edited = std::any_of(plan.Edits.begin(), plan.Edits.end(),
            [&](const Edit& e) { return e.Where == Area::Regions && e.Row == row; });
        if (!edited)
            doc.SetValue(Area::Regions, row, value);
    }
    for (int row = 0; row < doc.FactionCount(); ++row) {
        if (doc.Faction(row).Site.File != plan.File)
            continue;
        const auto [base, value] = BaseSite(doc, plan, Area::Factions, row);
        FactionEntry& entry = b.Factions()[static_cast<std::size_t>(row)];
        resite(entry.Site, base);
        const bool edited = std::any_of(plan.Edits.begin(), plan.Edits.end(),
            [&](const Edit& e) { return e.Where == Area::Factions && e.Row == row; });
        if (!edited)
            doc.SetValue(Area::Factions, row, value);
    }
}

} // namespace

std::optional<std::vector<unsigned char>> ApplyTextEdits(
    const std::vector<unsigned char>& text, std::vector<TextEdit> edits, std::string* why)
{
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.Offset < b.Offset; });
    auto fail = [&](std::string reason) -> std::optional<std::vector<unsigned char>> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    std::vector<unsigned char> out;
    out.reserve(text.size() + 8 * edits.size());
    std::size_t at = 0;
    for (const TextEdit& e : edits) {
        if (e.Offset < at || e.Offset > text.size() || text.size() - e.Offset < e.Length)
            return fail("the values' places in the file overlap or lie past its end");
        if (std::string_view(reinterpret_cast<const char*>(text.data() + e.Offset), e.Length) != e.Expected)
            return fail("the file does not hold the value " + e.Expected + " where it was read");
        out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
            text.begin() + static_cast<std::ptrdiff_t>(e.Offset));
        out.insert(out.end(), e.Text.begin(), e.Text.end());
        at = e.Offset + e.Length;
    }
    out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    return out;
}

std::size_t ShiftedOffset(std::size_t offset, const std::vector<TextEdit>& edits)
{
    std::ptrdiff_t shift = 0;
    for (const TextEdit& e : edits)
        if (e.Offset < offset)
            shift += static_cast<std::ptrdiff_t>(e.Text.size()) - static_cast<std::ptrdiff_t>(e.Length);
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + shift);
}

bool ReplaceFileContent(const fs::path& file, const std::vector<unsigned char>& bytes, const std::string& withinFolder,
    FileIdentity* replaced, std::string* why)
{
    auto fail = [&](std::string reason, int error) {
        if (why)
            *why = std::move(reason) + (error ? ": " + ErrnoText(error) : std::string());
        return false;
    };
    std::error_code ec;
    // A link inside the game folder stays a link: its target is what gets replaced.
    const fs::path target = fs::canonical(file, ec);
    if (ec)
        return fail("cannot find " + file.string(), ec.value());
    // Asked again here, on the very path written: a link may have been swapped in since the save's
    // checks.
    if (!withinFolder.empty() && LeadsOutsideGameFolder(target, withinFolder))
        return fail(file.string() + " leads out of " + withinFolder, 0);
    struct stat original {};
    if (::stat(target.c_str(), &original) != 0)
        return fail("cannot look at " + target.string(), errno);
    if (!S_ISREG(original.st_mode))
        return fail(target.string() + " is not a regular file", 0);

    const fs::path folder = target.parent_path();
    const fs::path temporary = folder / ("." + target.filename().string() + ".kelvar-" + std::to_string(::getpid()));
    ::unlink(temporary.c_str()); // left by a run that was cut off
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return fail("cannot make a new file beside " + target.string(), errno);
    auto abandon = [&](std::string reason) {
        const int error = errno;
        fd.close();
        ::unlink(temporary.c_str());
        return fail(std::move(reason), error);
    };
    if (!WriteAll(fd.get(), bytes))
        return abandon("cannot write " + temporary.string());
    // The save keeps the game's owner and permissions; an owner we may not give it is left.
    [[maybe_unused]] const int owned = ::fchown(fd.get(), original.st_uid, original.st_gid);
    if (::fchmod(fd.get(), original.st_mode & 07777) != 0)
        return abandon("cannot give " + temporary.string() + " the file's permissions");
    if (::fsync(fd.get()) != 0)
        return abandon("cannot flush " + temporary.string());
    const auto written = IdentityOfOpenFile(fd.get());
    if (!fd.close())
        return abandon("cannot write " + temporary.string());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon("cannot put the new file in place of " + target.string());
    if (!SyncFolder(folder))
        return fail("cannot flush the folder " + folder.string(), errno);
    if (replaced && written)
        *replaced = *written;
    return true;
}

fs::path UnityBackupFolder(const fs::path& root, const std::string& savesFolder, int slot, const std::string& fileName)
{
    return SlotBackupFolder(root, savesFolder, slot) / fileName;
}

SaveReport WriteUnityEdits(SlotDocument& doc, const SaveOptions& options)
{
    SaveReport report;
    if (!doc.Loaded() || doc.Files().empty())
        return Stop(report, SaveStatus::Refused, "No slot is loaded.");
    report.Target = doc.Files().front().Path;
    if (!doc.WriteRefusal().empty())
        return Stop(report, SaveStatus::Refused, doc.WriteRefusal());
    if (!doc.Complete())
        return Stop(report, SaveStatus::Refused, "The save did not load completely: " + doc.StopReason());

    // One plan for each file of the save: those with edits are written; every one is checked,
    // since the game writes them all whenever it saves.
    const int fileCount = static_cast<int>(doc.Files().size());
    std::vector<FilePlan> plans(static_cast<std::size_t>(fileCount));
    for (int f = 0; f < fileCount; ++f)
        plans[static_cast<std::size_t>(f)].File = f;
    int total = 0;
    auto add = [&](int file, Edit edit) {
        if (file < 0 || file >= fileCount)
            return false;
        plans[static_cast<std::size_t>(file)].Edits.push_back(edit);
        ++total;
        return true;
    };
    for (int row = 0; row < doc.RegionCount(); ++row)
        if (doc.Region(row).Current != doc.Region(row).Loaded
            && !add(doc.Region(row).Site.File, { Area::Regions, row, doc.Region(row).Current }))
            return Stop(report, SaveStatus::Refused, "A value has no file to go to.");
    for (int row = 0; row < doc.FactionCount(); ++row)
        if (doc.Faction(row).Current != doc.Faction(row).Loaded()
            && !add(doc.Faction(row).Site.File, { Area::Factions, row, doc.Faction(row).Current }))
            return Stop(report, SaveStatus::Refused, "A value has no file to go to.");
    if (total == 0) {
        report.Status = SaveStatus::NothingToSave;
        return report;
    }

    // Every file is checked before any is written.
    for (FilePlan& plan : plans) {
        const SourceFile& source = doc.Files()[static_cast<std::size_t>(plan.File)];
        const bool writes = !plan.Edits.empty();
        report.Target = source.Path; // the file a refusal is about
        if (writes && LeadsOutsideGameFolder(source.Path, doc.GameFolder()))
            return Stop(report, SaveStatus::Refused,
                FileName(source) + " is a link to a place outside the save's folder; Kelvar writes only files inside it.");
        struct stat st {};
        if (::stat(source.Path.c_str(), &st) != 0)
            return Stop(report, SaveStatus::Failed, FileName(source) + " cannot be found: " + ErrnoText(errno) + ".");
        if (!S_ISREG(st.st_mode))
            return Stop(report, SaveStatus::Failed, FileName(source) + " is not a regular file.");
        auto now = ReadSourceFile(source.Path);
        if (!now)
            return Stop(report, SaveStatus::Failed, FileName(source) + " cannot be read back.");
        if (!now->Identity.SameFileAs(source.Identity))
            return Stop(report, SaveStatus::Refused,
                FileName(source) + " is no longer the file that was loaded (it was replaced since). Load the slot again.");
        plan.Before = std::move(now->Snapshot);
        plan.Written = now->Identity;
        if (plan.Before != source.Snapshot) {
            if (!options.OverwriteOutsideChanges)
                return Stop(report, SaveStatus::ChangedOnDisk,
                    FileName(source) + " has changed since the slot was loaded (the game has saved since).");
            plan.ChangedOutside = true;
            if (plan.File == kUnitySaveDataIndex)
                plan.FreshRegions = ReadUnityRegions(plan.Before, plan.File);
            else
                plan.FreshFactions = ReadUnityFactions(plan.Before, plan.File);
            if (!SameRows(doc, plan))
                return Stop(report, SaveStatus::Refused,
                    "The game has changed " + FileName(source)
                        + " so that it no longer lists the same regions and factions. Load the slot again.");
        }
        if (!writes)
            continue;
        for (const Edit& e : plan.Edits) {
            const auto [site, value] = BaseSite(doc, plan, e.Where, e.Row);
            plan.TextEdits.push_back({ site.Offset, site.Length, HeldText(plan.Before, site, value), ReputationText(e.Value) });
        }
        std::string why;
        auto after = ApplyTextEdits(plan.Before, plan.TextEdits, &why);
        if (!after)
            return Stop(report, SaveStatus::Refused, FileName(source) + ": " + why + ". Load the slot again.");
        plan.After = std::move(*after);
        std::sort(plan.TextEdits.begin(), plan.TextEdits.end(),
            [](const TextEdit& a, const TextEdit& b) { return a.Offset < b.Offset; });
    }

    // The first save after a load keeps every file of the save as it is now, not only those
    // this save writes, so that the copies always go together.
    if (!doc.BackedUp()) {
        const fs::path root = options.BackupFolder.empty() ? BackupRoot() : options.BackupFolder;
        fs::path first;
        for (const FilePlan& plan : plans) {
            const std::string name = FileName(doc.Files()[static_cast<std::size_t>(plan.File)]);
            std::string why;
            const auto backup
                = WriteBackup(UnityBackupFolder(root, doc.GameFolder(), doc.Slot(), name), plan.Before, &why);
            if (!backup)
                return Stop(report, SaveStatus::Failed, "Kelvar could not back " + name + " up first: " + why + ".");
            if (first.empty() && !plan.Edits.empty())
                first = *backup;
        }
        report.Backup = first;
        doc.SetBackedUp(true);
    }

    // The files the game changed and this save does not write: the document takes what they
    // hold now, as for the files written.
    std::vector<FilePlan> refreshed;
    for (FilePlan& plan : plans)
        if (plan.Edits.empty() && plan.ChangedOutside)
            refreshed.push_back(std::move(plan));
    std::erase_if(plans, [](const FilePlan& plan) { return plan.Edits.empty(); });

    const auto fault = CurrentWriteFaultForTests();
    const int files = static_cast<int>(plans.size());
    int replaced = 0;
    std::string failure;
    for (; replaced < files; ++replaced) {
        FilePlan& plan = plans[static_cast<std::size_t>(replaced)];
        const SourceFile& source = doc.Files()[static_cast<std::size_t>(plan.File)];
        report.Target = source.Path;
        std::string why;
        if (fault && fault->FailAt == replaced)
            why = "cannot write " + source.Path.string() + ": Input/output error";
        else if (ReplaceFileContent(source.Path, plan.After, doc.GameFolder(), &plan.Written, &why)) {
            report.Written += static_cast<int>(plan.Edits.size());
            if (options.Progress)
                options.Progress(report.Written, total);
            continue;
        }
        failure = std::move(why);
        break;
    }
    if (failure.empty() && fault && fault->FailAt == files)
        failure = "cannot flush the save's folder: Input/output error";

    if (failure.empty()) {
        for (const FilePlan& plan : plans) {
            RecordWritten(doc, plan);
            doc.RecordSaved(plan.File, plan.After, plan.Written);
        }
        for (const FilePlan& plan : refreshed) {
            RecordWritten(doc, plan);
            doc.RecordSaved(plan.File, plan.Before, plan.Written);
        }
        report.Status = SaveStatus::Saved;
        return report;
    }

    report.Status = SaveStatus::Failed;
    report.Message = "Writing failed after " + std::to_string(report.Written) + " of " + std::to_string(total)
        + " values: " + failure + ".";
    if (replaced == 0) {
        report.File = FileState::Untouched;
        return report;
    }
    // The files already replaced get the bytes they had before this save. Each is a new file
    // again, which the document then knows as the one loaded.
    SlotDocument::Builder b { doc };
    bool restored = true;
    for (int k = 0; k < replaced; ++k) {
        const FilePlan& plan = plans[static_cast<std::size_t>(k)];
        SourceFile& source = b.Files()[static_cast<std::size_t>(plan.File)];
        FileIdentity identity;
        if (!(fault && fault->FailRollback) && ReplaceFileContent(source.Path, plan.Before, doc.GameFolder(), &identity))
            source.Identity = identity;
        else
            restored = false;
    }
    report.File = restored ? FileState::Restored : FileState::PartlyWritten;
    return report;
}

} // namespace kelvar
