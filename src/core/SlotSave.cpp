#include "core/SlotSave.h"

#include "core/ClassicSlot.h"
#include "core/FileDescriptor.h"
#include "core/GamePaths.h"
#include "core/SaveFileOps.h"
#include "core/SaveSteps.h"
#include "core/SlotHistory.h"
#include "core/SaveTree.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;
using namespace savesteps;

namespace {

// The game folder as the file system has it, looked up once for the whole of a save: each file's
// checks ask about it several times, and finding it walks every component of its path.
struct GameFolderOfThisSave {
    std::string Text;
    fs::path Real;
};
thread_local const GameFolderOfThisSave* t_gameFolder = nullptr;

class GameFolderForThisSave final {
public:
    explicit GameFolderForThisSave(const std::string& gameFolder) : m_previous(t_gameFolder)
    {
        std::error_code ec;
        m_folder.Text = gameFolder;
        m_folder.Real = fs::canonical(ResolveGamePath(gameFolder), ec);
        t_gameFolder = &m_folder;
    }
    ~GameFolderForThisSave() { t_gameFolder = m_previous; }
    GameFolderForThisSave(const GameFolderForThisSave&) = delete;
    GameFolderForThisSave& operator=(const GameFolderForThisSave&) = delete;

private:
    GameFolderOfThisSave m_folder;
    const GameFolderOfThisSave* m_previous;
};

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
        if (out.size() > (64u << 20)) {
            errno = EFBIG;
            return false;
        }
    }
}

// The report of a save that stops here; Target becomes the file the problem names, if it names one.
SaveReport Stop(SaveReport report, SaveStatus status, Problem why)
{
    report.Status = status;
    if (!why.Path.empty())
        report.Target = why.Path;
    report.Why = std::move(why);
    return report;
}

// The worst of the files, and the backup of the file the report is about.
SaveReport Finish(SaveReport report)
{
    const auto rank = [](FileState s) {
        switch (s) {
        case FileState::Untouched:
            return 0;
        case FileState::Written:
            return 1;
        case FileState::Restored:
            return 2;
        case FileState::GameSaved:
            return 3;
        case FileState::NotFlushed:
            return 4;
        case FileState::PartlyWritten:
            return 5;
        }
        return 0;
    };
    report.File = FileState::Untouched;
    for (const FileReport& f : report.Files)
        if (rank(f.State) > rank(report.File))
            report.File = f.State;
    report.Backup.clear();
    for (const FileReport& f : report.Files)
        if (f.File == report.Target)
            report.Backup = f.Backup;
    if (report.Backup.empty() && report.Target.empty())
        for (const FileReport& f : report.Files)
            if (!f.Backup.empty()) {
                report.Backup = f.Backup;
                break;
            }
    return report;
}

// Whether a file of a classic slot is its SAVETREE.DAT: the one after SAVEVARS.DAT, there once the
// memberships have been read.
bool IsTree(const SlotDocument& doc, int file) { return doc.GuildsRead() && file == 1; }

std::vector<FactionEntry> FactionsOf(const SlotDocument& doc)
{
    std::vector<FactionEntry> factions;
    for (int row = 0; row < doc.FactionCount(); ++row)
        factions.push_back(doc.Faction(row));
    return factions;
}

// What a file of the slot holds after this save wrote it, read again by its name.
struct Holding {
    FileState State = FileState::Untouched; // Untouched: as before the save (or unreadable)
    int Ours = 0;                           // the edited values it holds
    std::vector<unsigned char> Bytes;
    FileIdentity Identity;
};

// Every byte other than the edited values' is as the check read it.
bool OnlyOursDiffer(const PlannedFile& plan, const std::vector<unsigned char>& bytes)
{
    if (bytes.size() != plan.Before.size())
        return false;
    std::vector<unsigned char> masked = bytes;
    for (const Edit& e : plan.Edits)
        for (std::size_t i = e.Offset; i < e.Offset + e.Width && i < masked.size(); ++i)
            masked[i] = plan.Before[i];
    return masked == plan.Before;
}

Holding ReadBack(const fs::path& path, const PlannedFile& plan)
{
    Holding h;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const auto identity = fd.get() >= 0 ? IdentityOfOpenFile(fd.get())
                                        : Result<FileIdentity>(Problem(ProblemKind::Unreadable, path));
    if (!identity || !ReadAll(fd.get(), h.Bytes)) {
        h.State = FileState::PartlyWritten; // nothing is known of it
        return h;
    }
    h.Identity = *identity;
    for (const Edit& e : plan.Edits)
        if (e.Offset + e.Width <= h.Bytes.size()
            && std::equal(h.Bytes.begin() + static_cast<std::ptrdiff_t>(e.Offset),
                h.Bytes.begin() + static_cast<std::ptrdiff_t>(e.Offset + e.Width),
                plan.After.begin() + static_cast<std::ptrdiff_t>(e.Offset)))
            ++h.Ours;
    const bool same = identity->SameFileAs(plan.Checked);
    if (same && h.Bytes == plan.After)
        h.State = FileState::Written;
    else if (same && h.Bytes == plan.Before)
        h.State = FileState::Untouched;
    else if (!same || !OnlyOursDiffer(plan, h.Bytes))
        h.State = FileState::GameSaved;
    else
        h.State = FileState::PartlyWritten;
    return h;
}

// ---- the classic SAVEVARS.DAT: two bytes per value, patched in place -------------------------
// (and SAVETREE.DAT: one byte for each guild rank)

class Classic final : public FormatStep {
public:
    bool InPlace() const override { return true; }

    Status Refusal(const SlotDocument& doc) const override
    {
        if (doc.RegionCount() < kRegionCount)
            return Problem(ProblemKind::RegionsIncomplete, {}).Counts(doc.RegionCount(), kRegionCount);
        if (doc.FactionCount() < kFactionCount)
            return Problem(ProblemKind::FactionsIncomplete, {}).Counts(doc.FactionCount(), kFactionCount);
        return {};
    }

    Status Plan(const SlotDocument& doc, std::vector<PlannedFile>& plans) const override
    {
        PlannedFile& plan = plans.front();
        for (int row = 0; row < doc.RegionCount(); ++row)
            if (doc.Region(row).Current != doc.Region(row).Loaded)
                plan.Edits.push_back({ Area::Regions, row, doc.Region(row).Current, doc.Region(row).Site.Offset });
        for (int row = 0; row < doc.FactionCount(); ++row)
            if (doc.Faction(row).Current != doc.Faction(row).Loaded())
                plan.Edits.push_back({ Area::Factions, row, doc.Faction(row).Current, doc.Faction(row).Site.Offset });
        for (int row = 0; row < doc.RegionCount(); ++row)
            if (const RecordField& p = doc.Region(row).Punishment; p.Differs())
                plan.Edits.push_back({ Area::Regions, row, static_cast<std::int16_t>(p.Current), p.Site.Offset,
                    EditField::Punishment, 1 });
        if (const RecordField& crime = doc.CrimeField(); crime.Differs())
            plan.Edits.push_back({ Area::Regions, -1, static_cast<std::int16_t>(crime.Current), crime.Site.Offset,
                EditField::Crime, 1 });
        for (int row = 0; row < doc.GuildCount(); ++row) {
            const GuildEntry& g = doc.Guild(row);
            if (g.Current == g.Loaded)
                continue;
            if (g.Site.File <= 0 || g.Site.File >= static_cast<int>(plans.size()))
                return Problem(ProblemKind::NoFileForValue, {});
            plans[static_cast<std::size_t>(g.Site.File)].Edits.push_back({ Area::Regions, row,
                static_cast<std::int16_t>(g.Current), g.Site.Offset, EditField::Reputation, 1, true });
        }
        return {};
    }

    Status Prepare(const SlotDocument& doc, PlannedFile& plan) const override
    {
        // The game rewrites its tree at every save, and its records move: the ranks are looked
        // for again in what it wrote, and the memberships must be the ones loaded.
        if (plan.ChangedOutside && IsTree(doc, plan.File)) {
            const auto fresh = ReadSaveTreeGuilds(plan.Before);
            const fs::path& path = doc.Files()[static_cast<std::size_t>(plan.File)].Path;
            const bool edits = !plan.Edits.empty();
            bool same = fresh && static_cast<int>(fresh->size()) == doc.GuildCount();
            for (int row = 0; same && row < doc.GuildCount(); ++row) {
                const SaveTreeGuild& g = (*fresh)[static_cast<std::size_t>(row)];
                same = g.Vampire == doc.Guild(row).Vampire && g.FactionId == doc.Guild(row).FactionId;
            }
            // A rank goes only to the membership it was edited for; with no rank to write, the
            // document takes what the game's tree lists now (none, when it cannot be read).
            if (!same && edits)
                return Problem(ProblemKind::RowsChanged, path);
            if (!same) {
                std::vector<GuildEntry> guilds;
                if (fresh)
                    for (const SaveTreeGuild& g : *fresh)
                        guilds.push_back(ClassicGuildEntry(g, plan.File, FactionsOf(doc)));
                else {
                    plan.ReplacedGuildsWhy = fresh.Why();
                    plan.ReplacedGuildsWhy.Path = path;
                }
                plan.ReplacedGuilds = std::move(guilds);
                return {};
            }
            std::vector<ValueSite> sites;
            for (int row = 0; row < doc.GuildCount(); ++row) {
                const SaveTreeGuild& g = (*fresh)[static_cast<std::size_t>(row)];
                sites.push_back({ plan.File, g.RankOffset, 1 });
                plan.FreshGuildRanks.push_back(g.Rank);
            }
            for (Edit& e : plan.Edits)
                if (e.Guild)
                    e.Offset = sites[static_cast<std::size_t>(e.Row)].Offset;
            plan.FreshGuildSites = std::move(sites);
        }
        std::size_t needed = 0;
        for (const Edit& e : plan.Edits)
            needed = std::max(needed, e.Offset + e.Width);
        if (needed > plan.Before.size())
            return Problem(ProblemKind::TooShort, doc.Files()[static_cast<std::size_t>(plan.File)].Path)
                .Counts(CountOf(plan.Before.size()), CountOf(needed));
        plan.After = plan.Before;
        for (const Edit& e : plan.Edits) {
            if (e.Width == 2)
                EncodeInt16(e.Value, &plan.After[e.Offset]);
            else
                plan.After[e.Offset] = static_cast<unsigned char>(e.Value);
        }
        return {};
    }

    WriteOutcome Write(SlotDocument& doc, PlannedFile& plan, Context& context) const override
    {
        WriteOutcome out;
        const fs::path& path = doc.Files()[static_cast<std::size_t>(plan.File)].Path;
        context.Ops.BeforeWrite(path);
        // No O_CREAT and no O_TRUNC: a save patches the file the user has, or nothing.
        Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0)
            return { WithErrno(ProblemKind::CannotOpen, path), 0, FileState::Untouched };
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return { Problem(ProblemKind::ChangedDuringSave, path), 0, FileState::Untouched };
        // The checks that count are made on what was opened: a link swapped in after the check
        // on the path still leads nowhere but here.
        if (DescriptorLeadsOutside(fd.get(), doc.GameFolder()))
            return { Problem(ProblemKind::LinkOutside, path), 0, FileState::Untouched };
        if (Status look = LastLook(fd.get(), plan, path); !look)
            return { look.Why(), 0, FileState::Untouched };

        const int total = static_cast<int>(plan.Edits.size());
        int reached = 0; // values touched, the one that failed included
        for (const Edit& e : plan.Edits) {
            ++reached;
            // The value that fails may have been written in part: it is put back with the others.
            if (!WriteAllAt(context.Ops, fd.get(), &plan.After[e.Offset], e.Width, e.Offset)) {
                out = { WithErrno(ProblemKind::NotWritten, path), reached - 1, FileState::Untouched };
                break;
            }
            ++context.Done;
            if (context.Options.Progress)
                context.Options.Progress(context.Done, context.Total);
        }
        if (!out.Why) {
            out.Written = total;
            if (context.Ops.SyncFile(fd.get()) != 0)
                out = { WithErrno(ProblemKind::SyncFailed, path), total, FileState::Untouched };
        }
        if (!out.Why) {
            plan.Written = IdentityOfOpenFile(fd.get()).ValueOr(plan.Checked);
            if (fd.close()) {
                // Read again by its name: the game may have saved between the last look and the
                // writes (its save under the values written) or during them (a new file renamed
                // in, which none of them reached). The report says what the file holds.
                const Holding now = ReadBack(path, plan);
                if (now.State == FileState::Written) {
                    out.State = FileState::Written;
                    return out;
                }
                return { Problem(ProblemKind::ChangedDuringSave, path), now.Ours, now.State };
            }
            out = { WithErrno(ProblemKind::SyncFailed, path), total, FileState::Untouched };
            fd.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
        }
        // Only bytes this save wrote are put back: a file the game saved meanwhile keeps its save.
        std::vector<unsigned char> before;
        const auto openNow = fd.get() >= 0 ? IdentityOfOpenFile(fd.get())
                                           : Result<FileIdentity>(Problem(ProblemKind::Unreadable, path));
        if (fd.get() >= 0 && openNow && openNow->SameFileAs(plan.Checked) && ReadAll(fd.get(), before)
            && OnlyOursDiffer(plan, before)) {
            (void)RollBack(fd.get(), plan, reached, context.Ops);
        }
        const Holding now = ReadBack(path, plan);
        out.State = now.State == FileState::Untouched ? FileState::Restored : now.State;
        if (now.State == FileState::GameSaved) {
            out.Written = now.Ours;
            out.Why = Problem(ProblemKind::ChangedDuringSave, path);
        }
        // A mix is Kelvar's own doing: the next try compares the file with what it holds now,
        // so it does not take these bytes for the game's and ask about them. The edits stay
        // pending.
        if (now.State == FileState::PartlyWritten || now.State == FileState::Written) {
            // The document takes the file as it is; the ranks' places with it, when the game
            // had moved them, or the next save would look for them where they were.
            TakeGuildPlaces(doc, plan);
            doc.RecordFileBytes(plan.File, now.Bytes, now.Identity);
        }
        // Put back, it is the file loaded, rewritten by Kelvar: whoever follows the file's
        // identity must not take the put-back for a save of the game's.
        const SourceFile& source = doc.Files()[static_cast<std::size_t>(plan.File)];
        if (now.State == FileState::Untouched && now.Bytes == source.Snapshot)
            doc.RecordFileBytes(plan.File, now.Bytes, now.Identity);
        return out;
    }

    FileState PutBack(SlotDocument&, PlannedFile&, Context&) const override { return FileState::Written; }

    void Record(SlotDocument& doc, const PlannedFile& plan, bool written) const override
    {
        const std::vector<unsigned char>& bytes = written ? plan.After : plan.Before;
        // Written over the game's changes: the values the user did not edit are the game's now,
        // and the document shows them as the file holds them.
        if (plan.ChangedOutside)
            for (const Area area : { Area::Regions, Area::Factions })
                for (int row = 0; row < doc.RowCount(area); ++row) {
                    const ValueSite& site = area == Area::Regions ? doc.Region(row).Site : doc.Faction(row).Site;
                    if (site.File == plan.File && doc.Value(area, row) == doc.LoadedValue(area, row)
                        && site.Offset + 2 <= bytes.size())
                        doc.SetValue(area, row, DecodeInt16(&bytes[site.Offset]));
                }
        if (plan.ChangedOutside) {
            for (int row = 0; row < doc.RegionCount(); ++row) {
                const RecordField& p = doc.Region(row).Punishment;
                if (p.Present && !p.Differs() && p.Site.File == plan.File && p.Site.Offset < bytes.size())
                    doc.SetPunishment(row, bytes[p.Site.Offset]);
            }
            const RecordField& crime = doc.CrimeField();
            if (crime.Present && !crime.Differs() && crime.Site.File == plan.File && crime.Site.Offset < bytes.size())
                doc.SetCrime(bytes[crime.Site.Offset]);
        }
        if (plan.ReplacedGuilds)
            doc.ReplaceGuilds(*plan.ReplacedGuilds, plan.ReplacedGuildsWhy);
        if (plan.FreshGuildSites)
            for (int row = 0; row < doc.GuildCount(); ++row)
                if (!doc.GuildDiffers(row))
                    TakeRank(doc, row, plan.FreshGuildRanks[static_cast<std::size_t>(row)]);
        TakeGuildPlaces(doc, plan);
        doc.RecordFileBytes(plan.File, bytes, written ? plan.Written : plan.Checked);
    }

private:
    // The ranks' places in a tree the game rewrote, as the check found them.
    static void TakeGuildPlaces(SlotDocument& doc, const PlannedFile& plan)
    {
        if (!plan.FreshGuildSites)
            return;
        SlotDocument::Builder b { doc };
        for (int row = 0; row < doc.GuildCount(); ++row)
            b.Guilds()[static_cast<std::size_t>(row)].Site = (*plan.FreshGuildSites)[static_cast<std::size_t>(row)];
    }

    // Puts the file's bytes as they were before this save back at the places written so far.
    static bool RollBack(int fd, const PlannedFile& plan, int reached, SaveFileOps& ops)
    {
        bool ok = true;
        for (int i = 0; i < reached && i < static_cast<int>(plan.Edits.size()); ++i) {
            const Edit& e = plan.Edits[static_cast<std::size_t>(i)];
            ok = WriteAllAt(ops, fd, &plan.Before[e.Offset], e.Width, e.Offset) && ok;
        }
        return ops.SyncFile(fd) == 0 && ok;
    }
};

// The mark of the save under way is cleared; what stopped that, if anything.
Problem MarkNotCleared(const fs::path& slotFolder)
{
    const Status cleared = ClearSaveMark(slotFolder);
    if (cleared)
        return {};
    return Problem(ProblemKind::MarkFailed, cleared.Why().Path)
        .WithFolder(slotFolder)
        .WithSystemError(cleared.Why().SystemError);
}

// Marks the rows of one file saved, when other files still hold edits this save did not write.
void MarkFileSaved(SlotDocument& doc, int file)
{
    SlotDocument::Builder b { doc };
    for (GuildEntry& g : b.Guilds())
        if (g.Site.File == file)
            g.Loaded = g.Current;
    for (RegionEntry& r : b.Regions()) {
        if (r.Site.File == file)
            r.Loaded = r.Current;
        if (r.Punishment.Site.File == file)
            r.Punishment.Loaded = r.Punishment.Current;
    }
    if (b.Crime().Site.File == file)
        b.Crime().Loaded = b.Crime().Current;
    for (FactionEntry& f : b.Factions())
        if (f.Site.File == file)
            f.Fields.Reputation = f.Current;
}

} // namespace

namespace savesteps {

void TakeRank(SlotDocument& doc, int row, int rank)
{
    // The game's rank, whatever it is, stands for the one loaded until the save marks it so.
    if (!doc.SetGuildRank(row, rank)) {
        SlotDocument::Builder b { doc };
        b.Guilds()[static_cast<std::size_t>(row)].Current = rank;
    }
}

Status StillOurs(int fd, const PlannedFile& plan, const fs::path& file)
{
    const auto now = IdentityOfOpenFile(fd);
    if (!now || !now->SameFileAs(plan.Written))
        return Problem(ProblemKind::ChangedDuringSave, file);
    std::vector<unsigned char> bytes;
    if (!ReadAll(fd, bytes))
        return WithErrno(ProblemKind::Unreadable, file);
    if (bytes != plan.After)
        return Problem(ProblemKind::ChangedDuringSave, file);
    return {};
}

Status LastLook(int fd, const PlannedFile& plan, const fs::path& file)
{
    const auto now = IdentityOfOpenFile(fd);
    if (!now || !now->SameFileAs(plan.Checked))
        return Problem(ProblemKind::ChangedDuringSave, file);
    std::vector<unsigned char> bytes;
    if (!ReadAll(fd, bytes))
        return WithErrno(ProblemKind::Unreadable, file);
    if (bytes != plan.Before)
        return Problem(ProblemKind::ChangedDuringSave, file);
    return {};
}

const FormatStep& ClassicStep()
{
    static const Classic step;
    return step;
}

} // namespace savesteps

SaveReport SaveSlot(SlotDocument& doc, const SaveOptions& options)
{
    SaveReport report;
    if (!doc.Loaded() || doc.Files().empty())
        return Stop(report, SaveStatus::Refused, Problem(ProblemKind::NoSlot, {}));
    const FormatStep& step = doc.Format() == SlotFormat::Unity ? UnityStep() : ClassicStep();
    const GameFolderForThisSave gameFolder(doc.GameFolder());
    SaveFileOps& ops = options.Ops ? *options.Ops : SystemFileOps();
    report.Target = doc.Files().front().Path;

    // Refuse what cannot be saved.
    if (doc.WriteRefusal())
        return Stop(report, SaveStatus::Refused, Problem(ProblemKind::RefusedAtLoad, {}).Because(doc.WriteRefusal()));
    if (Status refusal = step.Refusal(doc); !refusal)
        return Stop(report, SaveStatus::Refused, refusal.Why());

    const int fileCount = static_cast<int>(doc.Files().size());
    std::vector<PlannedFile> plans(static_cast<std::size_t>(fileCount));
    for (int f = 0; f < fileCount; ++f)
        plans[static_cast<std::size_t>(f)].File = f;
    if (Status planned = step.Plan(doc, plans); !planned)
        return Stop(report, SaveStatus::Refused, planned.Why());
    for (const PlannedFile& plan : plans) {
        report.Total += static_cast<int>(plan.Edits.size());
        if (!plan.Edits.empty())
            report.Files.push_back({ doc.Files()[static_cast<std::size_t>(plan.File)].Path, FileState::Untouched,
                static_cast<int>(plan.Edits.size()), 0, {} });
    }
    if (report.Total == 0) {
        report.Status = SaveStatus::NothingToSave;
        return report;
    }
    auto fileReport = [&](const PlannedFile& plan) -> FileReport& {
        const fs::path& path = doc.Files()[static_cast<std::size_t>(plan.File)].Path;
        return *std::find_if(
            report.Files.begin(), report.Files.end(), [&](const FileReport& f) { return f.File == path; });
    };

    // Check links and identity, and read every file again: the game rewrites all of a save's
    // files whenever it saves, so each one is compared with what the load read.
    for (PlannedFile& plan : plans) {
        const SourceFile& source = doc.Files()[static_cast<std::size_t>(plan.File)];
        const bool writes = !plan.Edits.empty();
        if (writes && LeadsOutsideGameFolder(source.Path, doc.GameFolder()))
            return Finish(Stop(report, SaveStatus::Refused, Problem(ProblemKind::LinkOutside, source.Path)));
        // A file to be written is opened for writing here whichever way its format writes it,
        // so that a save the user made read-only is refused alike by both: a new file renamed
        // over it would otherwise take its place. Nobody may write a file without a write bit,
        // the superuser included.
        Fd fd(::open(source.Path.c_str(), (writes ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0)
            return Finish(Stop(report, SaveStatus::Failed, WithErrno(ProblemKind::CannotOpen, source.Path)));
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return Finish(Stop(report, SaveStatus::Failed, Problem(ProblemKind::NotRegularFile, source.Path)));
        if (writes && (st.st_mode & 0222) == 0)
            return Finish(Stop(
                report, SaveStatus::Failed, Problem(ProblemKind::CannotOpen, source.Path).WithSystemError(EACCES)));
        if (writes && DescriptorLeadsOutside(fd.get(), doc.GameFolder()))
            return Finish(Stop(report, SaveStatus::Refused, Problem(ProblemKind::LinkOutside, source.Path)));
        const auto identity = IdentityOfOpenFile(fd.get());
        if (!identity || !identity->SameFileAs(source.Identity))
            return Finish(Stop(report, SaveStatus::Refused, Problem(ProblemKind::Replaced, source.Path)));
        if (!ReadAll(fd.get(), plan.Before))
            return Finish(Stop(report, SaveStatus::Failed, WithErrno(ProblemKind::Unreadable, source.Path)));
        plan.Checked = *identity;
        plan.Written = *identity;
        if (plan.Before != source.Snapshot) {
            if (!options.OverwriteOutsideChanges)
                return Finish(
                    Stop(report, SaveStatus::ChangedOnDisk, Problem(ProblemKind::ChangedSinceLoad, source.Path)));
            plan.ChangedOutside = true;
        }
        if (Status prepared = step.Prepare(doc, plan); !prepared)
            return Finish(
                Stop(report, prepared.Why().Kind == ProblemKind::TooShort ? SaveStatus::Failed : SaveStatus::Refused,
                    prepared.Why()));
    }

    // Back every file of the slot up once per load, so that the copies always go together, and
    // again before writing over a save the game made since: every content a save writes over is
    // in a backup first.
    const fs::path root = options.BackupFolder.empty() ? BackupRoot() : options.BackupFolder;
    std::vector<fs::path> backups(plans.size());
    const bool tookBackups = !doc.BackedUp()
        || std::any_of(plans.begin(), plans.end(), [](const PlannedFile& plan) { return plan.ChangedOutside; });
    if (tookBackups) {
        for (const PlannedFile& plan : plans) {
            const fs::path folder = FileBackupFolder(root, doc, plan.File);
            const auto backup = WriteBackup(folder, plan.Before, false);
            if (!backup)
                return Finish(Stop(report, SaveStatus::Failed,
                    Problem(ProblemKind::BackupFailed, doc.Files()[static_cast<std::size_t>(plan.File)].Path)
                        .WithFolder(folder)
                        .WithSystemError(backup.Why().SystemError)));
            backups[static_cast<std::size_t>(plan.File)] = *backup;
            if (!plan.Edits.empty())
                fileReport(plan).Backup = *backup;
        }
        // Their names reach the disk before any file of the slot is written.
        for (const PlannedFile& plan : plans) {
            const fs::path folder = backups[static_cast<std::size_t>(plan.File)].parent_path();
            if (!SyncFolderAt(SystemFileOps(), folder))
                return Finish(Stop(report, SaveStatus::Failed,
                    Problem(ProblemKind::BackupFailed, doc.Files()[static_cast<std::size_t>(plan.File)].Path)
                        .WithFolder(folder)
                        .WithSystemError(errno)));
        }
        doc.SetBackedUp(true);
    }

    // The mark says, until this save has finished, which backup holds each file as it was. The
    // first save of a load names every file of the slot with the backup just taken; a later one
    // only marks those names under way again.
    const fs::path slotFolder = SlotBackupFolder(root, doc.GameFolder(), doc.Slot());
    Status marked;
    if (tookBackups || !ResumeSaveMark(slotFolder)) {
        UnfinishedSave underway;
        for (const PlannedFile& plan : plans) {
            fs::path backup = backups[static_cast<std::size_t>(plan.File)];
            if (backup.empty())
                if (const auto kept = ListBackupsIn(FileBackupFolder(root, doc, plan.File)); !kept.empty())
                    backup = kept.front().File;
            underway.Files.push_back({ doc.Files()[static_cast<std::size_t>(plan.File)].Path, backup });
        }
        marked = MarkSaveUnderway(slotFolder, underway);
    }
    if (!marked)
        return Finish(Stop(report, SaveStatus::Failed,
            Problem(ProblemKind::MarkFailed, report.Files.front().File)
                .WithFolder(slotFolder)
                .WithSystemError(marked.Why().SystemError)));

    // What this save changes, for the slot's history, with the backup that holds each file as
    // it was: the one this load's first save took (the document keeps it, so a later save of the
    // same load does not look through the backup folders), else the newest kept. Recorded once
    // the save has finished.
    if (tookBackups || doc.LoadBackups().size() != plans.size()) {
        std::vector<fs::path> taken = backups;
        for (const PlannedFile& plan : plans)
            if (auto& backup = taken[static_cast<std::size_t>(plan.File)]; backup.empty())
                if (const auto kept = ListBackupsIn(FileBackupFolder(root, doc, plan.File)); !kept.empty())
                    backup = kept.front().File;
        doc.SetLoadBackups(std::move(taken));
    }
    const HistorySave history = HistoryOfPendingEdits(doc, doc.LoadBackups());

    // Write, file by file, each with a last look right before.
    Context context { ops, options, report.Total, 0 };
    std::vector<PlannedFile*> written;
    WriteOutcome failure;
    PlannedFile* failed = nullptr;
    for (PlannedFile& plan : plans) {
        if (plan.Edits.empty())
            continue;
        const WriteOutcome out = step.Write(doc, plan, context);
        FileReport& file = fileReport(plan);
        file.State = out.State;
        file.Written = out.Written;
        report.Written += out.Written;
        if (out.Why) {
            failure = out;
            failed = &plan;
            break;
        }
        written.push_back(&plan);
    }

    if (!failed) {
        for (PlannedFile& plan : plans)
            if (!plan.Edits.empty())
                step.Record(doc, plan, true);
            else if (plan.ChangedOutside)
                step.Record(doc, plan, false);
        doc.MarkSaved();
        report.MarkNotCleared = MarkNotCleared(slotFolder);
        // The save stands whether or not its record could be kept.
        AppendHistory(slotFolder, history);
        report.Status = SaveStatus::Saved;
        report.Target = report.Files.front().File;
        return Finish(report);
    }

    report.Status = SaveStatus::Failed;
    report.Why = failure.Why;
    report.Target = doc.Files()[static_cast<std::size_t>(failed->File)].Path;
    if (failure.Why.Kind == ProblemKind::FolderSyncFailed) {
        // The new files are in place: putting the old ones back would need the very folder
        // flush that failed. The document takes what each file holds; the user is told which
        // file is new and where its backup is.
        written.push_back(failed);
        bool every = true;
        for (const PlannedFile& plan : plans)
            every = every && (plan.Edits.empty() || std::find(written.begin(), written.end(), &plan) != written.end());
        for (PlannedFile* plan : written) {
            step.Record(doc, *plan, true);
            if (!every)
                MarkFileSaved(doc, plan->File);
        }
        if (every)
            doc.MarkSaved();
    } else {
        // What this save wrote before the failure goes back, unless the game has saved over it
        // since. A file that could not be put back holds this save's values, and the document
        // knows it so.
        for (PlannedFile* plan : written) {
            const FileState state = step.PutBack(doc, *plan, context);
            fileReport(*plan).State = state;
            if (state == FileState::Written) {
                step.Record(doc, *plan, true);
                MarkFileSaved(doc, plan->File);
            } else if (state == FileState::GameSaved) {
                fileReport(*plan).Written = 0;
            }
        }
    }
    report.MarkNotCleared = MarkNotCleared(slotFolder);
    return Finish(report);
}

namespace {

// Whether a real (link-free) path lies outside the game folder. Compared by whole components:
// DAGGER-old beside DAGGER is outside.
bool RealPathOutside(const fs::path& real, const std::string& gameFolder)
{
    std::error_code ec;
    const fs::path folder = t_gameFolder && t_gameFolder->Text == gameFolder
        ? t_gameFolder->Real
        : fs::canonical(ResolveGamePath(gameFolder), ec);
    if (ec || folder.empty())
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

} // namespace kelvar
