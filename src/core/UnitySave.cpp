#include "core/UnitySave.h"

#include "core/FileDescriptor.h"
#include "core/LegalRecord.h"
#include "core/ClassicSlot.h"
#include "core/NumberText.h"
#include "core/SaveFileOps.h"
#include "core/SaveSteps.h"
#include "core/UnitySlot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

using savesteps::Edit;
using savesteps::PlannedFile;

// The digits a value's site holds: the value's own text, or another text of the same whole
// number that the engine reads as it ("-0", "36.0", "1E+01"), or a number beyond 16 bits that
// the load held at the nearest end of them (the engine's rep is an int).
std::string HeldText(const std::vector<unsigned char>& text, const ValueSite& site, std::int16_t value)
{
    if (site.Offset <= text.size() && text.size() - site.Offset >= site.Length && site.Length > 0 && site.Length < 40) {
        const std::string held(reinterpret_cast<const char*>(text.data() + site.Offset), site.Length);
        double number = 0;
        const auto [end, error] = std::from_chars(held.data(), held.data() + held.size(), number);
        if (error == std::errc() && end == held.data() + held.size() && std::isfinite(number)
            && number == std::trunc(number) && std::clamp(number, -32768.0, 32767.0) == value)
            return held;
    }
    return ReputationText(value);
}

// The rows of a changed file must still be the rows loaded, in the same order: the edits then
// go to the same regions and factions, at the places the game's new text has them.
bool SameRows(const SlotDocument& doc, const PlannedFile& plan)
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

// The memberships of a SaveData.txt the game changed must be those loaded, in the same order: a
// rank then goes to the same guild. Their places are kept for the edits and the record.
bool SameGuilds(const SlotDocument& doc, PlannedFile& plan, const UnityGuildsRead& fresh)
{
    if (!doc.GuildsRead())
        return true; // the document has no ranks to write or to place
    if (fresh.Why || static_cast<int>(fresh.Rows.size()) != doc.GuildCount())
        return false;
    for (int r = 0; r < doc.GuildCount(); ++r) {
        const GuildEntry& a = fresh.Rows[static_cast<std::size_t>(r)];
        if (a.Vampire != doc.Guild(r).Vampire || a.GuildGroup != doc.Guild(r).GuildGroup)
            return false;
    }
    std::vector<ValueSite> sites;
    for (const GuildEntry& a : fresh.Rows) {
        sites.push_back(a.Site);
        plan.FreshGuildRanks.push_back(a.Loaded);
    }
    plan.FreshGuildSites = std::move(sites);
    return true;
}

// The digits a rank's site holds, as HeldText for a reputation.
std::string HeldRank(const std::vector<unsigned char>& text, const ValueSite& site, int rank)
{
    if (rank == 0 && site.Length == 2 && site.Offset + 2 <= text.size() && text[site.Offset] == '-'
        && text[site.Offset + 1] == '0')
        return "-0";
    return std::to_string(rank);
}

// Where membership `row`'s rank lies in the plan's base text, and the rank the text holds there.
std::pair<ValueSite, int> GuildBaseSite(const SlotDocument& doc, const PlannedFile& plan, int row)
{
    const auto r = static_cast<std::size_t>(row);
    if (plan.FreshGuildSites)
        return { (*plan.FreshGuildSites)[r], plan.FreshGuildRanks[r] };
    return { doc.Guild(row).Site, doc.Guild(row).Loaded };
}

// A field of the legal record in the plan's base text: the game's new text when it changed.
const RecordField& BaseRecord(const SlotDocument& doc, const PlannedFile& plan, EditField field, int row)
{
    const auto r = static_cast<std::size_t>(row);
    if (field == EditField::Crime)
        return plan.FreshRegions ? plan.FreshRegions->Crime : doc.CrimeField();
    return plan.FreshRegions ? plan.FreshRegions->Rows[r].Punishment : doc.Region(row).Punishment;
}

// The text of a legal record's value as the file writes it: the crime by name where the file
// names it.
std::string RecordText(const RecordField& field, int value)
{
    if (field.Named && value >= 0 && value < kCrimeCount)
        return "\"" + std::string(kCrimeEnumNames[static_cast<std::size_t>(value)]) + "\"";
    return std::to_string(value);
}

// Where row `row` of `area` lies in the plan's base text, and the value the text holds there.
std::pair<ValueSite, std::int16_t> BaseSite(const SlotDocument& doc, const PlannedFile& plan, Area area, int row)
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
void RecordWritten(SlotDocument& doc, const PlannedFile& plan)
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
        const bool edited = std::any_of(plan.Edits.begin(), plan.Edits.end(), [&](const Edit& e) {
            return !e.Guild && e.Field == EditField::Reputation && e.Where == Area::Regions && e.Row == row;
        });
        if (!edited)
            doc.SetValue(Area::Regions, row, value);
        if (entry.Punishment.Present && !BaseRecord(doc, plan, EditField::Punishment, row).Present) {
            // The game's new text no longer holds it (an edit of it was refused): never written now.
            entry.Punishment = {};
        } else if (entry.Punishment.Present) {
            const RecordField& basePunishment = BaseRecord(doc, plan, EditField::Punishment, row);
            resite(entry.Punishment.Site, basePunishment.Site);
            const bool punished = std::any_of(plan.Edits.begin(), plan.Edits.end(),
                [&](const Edit& e) { return e.Field == EditField::Punishment && e.Row == row; });
            if (!punished && basePunishment.Present)
                doc.SetPunishment(row, basePunishment.Loaded);
        }
    }
    if (b.Crime().Present && b.Crime().Site.File == plan.File && !BaseRecord(doc, plan, EditField::Crime, -1).Present) {
        b.Crime() = {};
    } else if (b.Crime().Present && b.Crime().Site.File == plan.File) {
        const RecordField& baseCrime = BaseRecord(doc, plan, EditField::Crime, -1);
        resite(b.Crime().Site, baseCrime.Site);
        b.Crime().Named = baseCrime.Named;
        const bool charged = std::any_of(
            plan.Edits.begin(), plan.Edits.end(), [](const Edit& e) { return e.Field == EditField::Crime; });
        if (!charged && baseCrime.Present && doc.CrimeAllowed(baseCrime.Loaded))
            doc.SetCrime(baseCrime.Loaded);
    }
    for (int row = 0; row < doc.FactionCount(); ++row) {
        if (doc.Faction(row).Site.File != plan.File)
            continue;
        const auto [base, value] = BaseSite(doc, plan, Area::Factions, row);
        FactionEntry& entry = b.Factions()[static_cast<std::size_t>(row)];
        resite(entry.Site, base);
        const bool edited = std::any_of(plan.Edits.begin(), plan.Edits.end(),
            [&](const Edit& e) { return !e.Guild && e.Where == Area::Factions && e.Row == row; });
        if (!edited)
            doc.SetValue(Area::Factions, row, value);
    }
    if (plan.ReplacedGuilds) {
        std::vector<GuildEntry> guilds = *plan.ReplacedGuilds;
        for (GuildEntry& g : guilds)
            resite(g.Site, ValueSite(g.Site));
        doc.ReplaceGuilds(std::move(guilds), plan.ReplacedGuildsWhy);
        return;
    }
    for (int row = 0; row < doc.GuildCount(); ++row) {
        if (doc.Guild(row).Site.File != plan.File)
            continue;
        const auto [base, rank] = GuildBaseSite(doc, plan, row);
        resite(b.Guilds()[static_cast<std::size_t>(row)].Site, base);
        const bool edited = std::any_of(
            plan.Edits.begin(), plan.Edits.end(), [&](const Edit& e) { return e.Guild && e.Row == row; });
        if (!edited)
            savesteps::TakeRank(doc, row, rank);
    }
}

} // namespace

Result<std::vector<unsigned char>> ApplyTextEdits(const std::vector<unsigned char>& text, std::vector<TextEdit> edits)
{
    std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.Offset < b.Offset; });
    std::vector<unsigned char> out;
    out.reserve(text.size() + 8 * edits.size());
    std::size_t at = 0;
    for (const TextEdit& e : edits) {
        if (e.Offset < at || e.Offset > text.size() || text.size() - e.Offset < e.Length)
            return Problem(ProblemKind::EditsOverlap, {}).Counts(CountOf(e.Offset));
        if (std::string_view(reinterpret_cast<const char*>(text.data() + e.Offset), e.Length) != e.Expected) {
            Problem moved(ProblemKind::ValueMoved, {});
            moved.Detail = e.Expected;
            return moved.Counts(CountOf(e.Offset));
        }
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

namespace {

// The bytes of an open file, whole.
bool ReadWhole(int fd, std::vector<unsigned char>& out)
{
    out.clear();
    unsigned char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), buffer, buffer + n);
        at += n;
    }
}

// The process a leftover new file's name ends with is gone: nobody will rename it into place.
bool LeftByADeadRun(const std::string& name, const std::string& stem)
{
    if (!name.starts_with(stem) || name.size() == stem.size() || name.size() > stem.size() + 10)
        return false;
    const std::string digits = name.substr(stem.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long pid = std::strtol(digits.c_str(), nullptr, 10);
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A new file of a run that was killed before it put it in place: it holds nothing the save
// folder needs (the file it was to replace is still there, or was already in a backup).
void RemoveLeftoverNewFiles(const fs::path& folder, const std::string& fileName)
{
    const std::string stem = "." + fileName + ".kelvar-";
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (LeftByADeadRun(entry.path().filename().string(), stem))
            leftovers.push_back(entry.path());
    for (const fs::path& file : leftovers)
        fs::remove(file, ec);
}

} // namespace

Status ReplaceFileContent(const fs::path& file, const std::vector<unsigned char>& bytes,
    const std::string& withinFolder, SaveFileOps& ops, const std::function<Status(int liveFd)>& lastLook,
    FileIdentity* replaced)
{
    using savesteps::WithErrno;
    std::error_code ec;
    // A link inside the game folder stays a link: its target is what gets replaced.
    const fs::path target = fs::canonical(file, ec);
    if (ec)
        return Problem(ProblemKind::CannotOpen, file).WithSystemError(ec.value());
    // Asked again here, on the very path written: a link may have been swapped in since the save's
    // checks.
    if (!withinFolder.empty() && LeadsOutsideGameFolder(target, withinFolder))
        return Problem(ProblemKind::LinkOutside, file);
    struct stat original {};
    if (::stat(target.c_str(), &original) != 0)
        return WithErrno(ProblemKind::CannotOpen, file);
    if (!S_ISREG(original.st_mode))
        return Problem(ProblemKind::NotRegularFile, file);

    const fs::path folder = target.parent_path();
    RemoveLeftoverNewFiles(folder, target.filename().string());
    const fs::path temporary = folder / ("." + target.filename().string() + ".kelvar-" + std::to_string(::getpid()));
    ::unlink(temporary.c_str()); // left by a run that was cut off
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0)
        return WithErrno(ProblemKind::NotWritten, file);
    // The problem is taken first: closing and removing the new file must not change its errno.
    auto abandon = [&](Problem problem) {
        fd.close();
        ::unlink(temporary.c_str());
        return problem;
    };
    if (!WriteAll(ops, fd.get(), bytes.data(), bytes.size()))
        return abandon(WithErrno(ProblemKind::NotWritten, file));
    // The save keeps the game's owner and permissions; an owner we may not give it is left.
    [[maybe_unused]] const int owned = ::fchown(fd.get(), original.st_uid, original.st_gid);
    if (::fchmod(fd.get(), original.st_mode & 07777) != 0)
        return abandon(WithErrno(ProblemKind::NotWritten, file));
    if (ops.SyncFile(fd.get()) != 0)
        return abandon(WithErrno(ProblemKind::SyncFailed, file));
    const auto written = IdentityOfOpenFile(fd.get());
    if (!fd.close())
        return abandon(WithErrno(ProblemKind::NotWritten, file));

    // The new file is whole and on the disk: the live one gets its last look now, as late as
    // can be before the rename, so that a save of the game's since the check is not lost.
    Fd live;
    if (lastLook) {
        ops.BeforeWrite(file);
        live.reset(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        struct stat st {};
        if (live.get() < 0 || ::fstat(live.get(), &st) != 0 || !S_ISREG(st.st_mode))
            return abandon(Problem(ProblemKind::ChangedDuringSave, file));
        if (Status look = lastLook(live.get()); !look)
            return abandon(look.Why());
    }
    // The game may still write between the last look and the rename (the engine rewrites each
    // file of a save in place, File.WriteAllText in its SaveLoadManager.cs). The two names trade files,
    // so the one taken out of place can be looked at once more before it goes; where the file
    // system cannot trade, the file the last look kept open is looked at instead (a write into
    // it is seen; a new file the game renamed in meanwhile is not).
    bool exchanged = ops.Exchange(temporary, target) == 0;
    if (!exchanged && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return abandon(WithErrno(ProblemKind::RenameFailed, file));
    if (!exchanged && ops.Rename(temporary, target) != 0)
        return abandon(WithErrno(ProblemKind::RenameFailed, file));
    if (lastLook) {
        Fd aside(exchanged ? ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW) : -1);
        const int looked = exchanged ? aside.get() : live.get();
        Status again = looked >= 0 ? lastLook(looked) : Status(Problem(ProblemKind::ChangedDuringSave, file));
        if (!again && exchanged) {
            // The game's file (or one that could not be looked at) goes back in its place, ours
            // out, in one step again.
            if (ops.Exchange(temporary, target) != 0)
                return WithErrno(ProblemKind::RenameFailed, file); // both are kept: ours in place, the game's beside it
            ::unlink(temporary.c_str());
            SyncFolderAt(ops, folder);
            return again.Why();
        }
        if (!again && !exchanged) {
            // What the game wrote is in the file the rename took out of place: it comes back.
            std::vector<unsigned char> games;
            if (looked < 0 || !ReadWhole(looked, games))
                return again.Why();
            const Status back = ReplaceFileContent(file, games, withinFolder, ops, {});
            return back ? again.Why() : back.Why();
        }
    }
    if (exchanged)
        ::unlink(temporary.c_str());
    if (replaced && written)
        *replaced = *written;
    if (!SyncFolderAt(ops, folder))
        return WithErrno(ProblemKind::FolderSyncFailed, file);
    return {};
}

namespace {

// The modern engine's JSON texts: the digits of each edited value, in a new file renamed over
// the old one.
class Unity final : public savesteps::FormatStep {
public:
    bool InPlace() const override { return false; }

    Status Refusal(const SlotDocument& doc) const override
    {
        if (doc.Complete())
            return {};
        Problem incomplete(ProblemKind::NotLoadedWhole, {});
        if (doc.StopProblem())
            incomplete.Because(doc.StopProblem());
        return incomplete;
    }

    Status Plan(const SlotDocument& doc, std::vector<PlannedFile>& plans) const override
    {
        const int fileCount = static_cast<int>(plans.size());
        auto add = [&](int file, Edit edit) {
            if (file < 0 || file >= fileCount)
                return false;
            plans[static_cast<std::size_t>(file)].Edits.push_back(edit);
            return true;
        };
        for (int row = 0; row < doc.RegionCount(); ++row)
            if (doc.Region(row).Current != doc.Region(row).Loaded
                && !add(doc.Region(row).Site.File, { Area::Regions, row, doc.Region(row).Current }))
                return Problem(ProblemKind::NoFileForValue, {});
        for (int row = 0; row < doc.FactionCount(); ++row)
            if (doc.Faction(row).Current != doc.Faction(row).Loaded()
                && !add(doc.Faction(row).Site.File, { Area::Factions, row, doc.Faction(row).Current }))
                return Problem(ProblemKind::NoFileForValue, {});
        for (int row = 0; row < doc.RegionCount(); ++row)
            if (const RecordField& p = doc.Region(row).Punishment; p.Differs()
                && !add(p.Site.File,
                    { Area::Regions, row, static_cast<std::int16_t>(p.Current), 0, EditField::Punishment }))
                return Problem(ProblemKind::NoFileForValue, {});
        if (const RecordField& crime = doc.CrimeField(); crime.Differs()
            && !add(
                crime.Site.File, { Area::Regions, -1, static_cast<std::int16_t>(crime.Current), 0, EditField::Crime }))
            return Problem(ProblemKind::NoFileForValue, {});
        for (int row = 0; row < doc.GuildCount(); ++row)
            if (doc.GuildDiffers(row)
                && !add(doc.Guild(row).Site.File,
                    { Area::Regions, row, static_cast<std::int16_t>(doc.Guild(row).Current), 0, EditField::Reputation,
                        1, true }))
                return Problem(ProblemKind::NoFileForValue, {});
        return {};
    }

    Status Prepare(const SlotDocument& doc, PlannedFile& plan) const override
    {
        const fs::path& path = doc.Files()[static_cast<std::size_t>(plan.File)].Path;
        if (plan.ChangedOutside) {
            if (plan.File == kUnitySaveDataIndex) {
                UnityGuildsRead guilds;
                plan.FreshRegions = ReadUnityRegions(plan.Before, plan.File, &guilds);
                // A rank goes only to the membership it was edited for; with no rank to write,
                // the document takes the memberships the game's text lists now.
                if (!SameGuilds(doc, plan, guilds)) {
                    if (std::any_of(plan.Edits.begin(), plan.Edits.end(), [](const Edit& e) { return e.Guild; }))
                        return Problem(ProblemKind::RowsChanged, path);
                    plan.ReplacedGuilds = std::move(guilds.Rows);
                    plan.ReplacedGuildsWhy = std::move(guilds.Why);
                    if (plan.ReplacedGuildsWhy)
                        plan.ReplacedGuildsWhy.Path = path;
                }
            } else {
                plan.FreshFactions = ReadUnityFactions(plan.Before, plan.File);
            }
            if (!SameRows(doc, plan))
                return Problem(ProblemKind::RowsChanged, path);
        }
        if (plan.Edits.empty())
            return {};
        for (const Edit& e : plan.Edits) {
            if (e.Guild) {
                const auto [site, rank] = GuildBaseSite(doc, plan, e.Row);
                plan.TextEdits.push_back(
                    { site.Offset, site.Length, HeldRank(plan.Before, site, rank), std::to_string(e.Value) });
                continue;
            }
            if (e.Field != EditField::Reputation) {
                // The game's new text must still hold the field, in a form that can take the value.
                const RecordField& base = BaseRecord(doc, plan, e.Field, e.Row);
                if (!base.Present || (base.Named && e.Value >= kCrimeCount))
                    return Problem(ProblemKind::RowsChanged, path);
                plan.TextEdits.push_back(
                    { base.Site.Offset, base.Site.Length, RecordText(base, base.Loaded), RecordText(base, e.Value) });
                continue;
            }
            const auto [site, value] = BaseSite(doc, plan, e.Where, e.Row);
            plan.TextEdits.push_back(
                { site.Offset, site.Length, HeldText(plan.Before, site, value), ReputationText(e.Value) });
        }
        auto after = ApplyTextEdits(plan.Before, plan.TextEdits);
        if (!after) {
            // ValueMoved or EditsOverlap, with the byte: about this file.
            Problem moved = after.Why();
            moved.Path = path;
            return moved;
        }
        plan.After = std::move(*after);
        std::sort(plan.TextEdits.begin(), plan.TextEdits.end(),
            [](const TextEdit& a, const TextEdit& b) { return a.Offset < b.Offset; });
        return {};
    }

    savesteps::WriteOutcome Write(SlotDocument& doc, PlannedFile& plan, savesteps::Context& context) const override
    {
        const fs::path& path = doc.Files()[static_cast<std::size_t>(plan.File)].Path;
        const Status replaced = ReplaceFileContent(
            path, plan.After, doc.GameFolder(), context.Ops,
            [&](int live) { return savesteps::LastLook(live, plan, path); }, &plan.Written);
        const Problem& why = replaced.Why();
        const int values = static_cast<int>(plan.Edits.size());
        const bool inPlace = replaced || why.Kind == ProblemKind::FolderSyncFailed;
        if (inPlace) {
            context.Done += values;
            if (context.Options.Progress)
                context.Options.Progress(context.Done, context.Total);
        }
        if (replaced)
            return { {}, values, FileState::Written };
        if (inPlace)
            return { why, values, FileState::NotFlushed };
        return { why, 0, FileState::Untouched };
    }

    // The file gets the bytes it had before this save, if it still holds this save's: a save
    // the game made since is never written over. It is a new file again, which the document
    // then knows as the one loaded.
    FileState PutBack(SlotDocument& doc, PlannedFile& plan, savesteps::Context& context) const override
    {
        SlotDocument::Builder b { doc };
        SourceFile& source = b.Files()[static_cast<std::size_t>(plan.File)];
        FileIdentity identity;
        const Status back = ReplaceFileContent(
            source.Path, plan.Before, doc.GameFolder(), context.Ops,
            [&](int live) { return savesteps::StillOurs(live, plan, source.Path); }, &identity);
        if (back) {
            source.Identity = identity;
            return FileState::Restored;
        }
        if (back.Why().Kind == ProblemKind::ChangedDuringSave)
            return FileState::GameSaved;
        if (back.Why().Kind == ProblemKind::FolderSyncFailed) {
            source.Identity = identity;
            return FileState::Restored;
        }
        return FileState::Written;
    }

    void Record(SlotDocument& doc, const PlannedFile& plan, bool written) const override
    {
        RecordWritten(doc, plan);
        doc.RecordFileBytes(plan.File, written ? plan.After : plan.Before, written ? plan.Written : plan.Checked);
    }
};

} // namespace

namespace savesteps {

const FormatStep& UnityStep()
{
    static const Unity step;
    return step;
}

} // namespace savesteps

} // namespace kelvar
