/*
 * Builds a slot document from the DOS game's save files. A file is read whole into a snapshot
 * along with its identity, and rows are decoded from that snapshot, each keeping the file index,
 * offset and width of its value. LoadClassicSlot and LoadClassicBytes meet in DecodeClassicSlot,
 * which makes SAVEVARS.DAT file 0, the index its rows name. LoadClassicGuilds adds the tree file
 * afterwards, because it looks its guilds up among the factions already decoded.
 */
#include "core/ClassicSlot.h"

#include "core/FileDescriptor.h"
#include "core/GamePaths.h"
#include "core/SaveTree.h"
#include "core/SavevarsLayout.h"
#include "core/SlotSave.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <system_error>

namespace kelvar {

namespace {

// 67,108,864 bytes. ReadSource tests it against the reported size and again while its buffer
// grows, so a file that keeps growing cannot take memory without end.
constexpr std::size_t kLargestSave = 64u << 20;

} // namespace

// The slot's SAVETREE.DAT joins its files, so that a save checks, backs up and marks it with
// SAVEVARS.DAT; its guild memberships become the document's, each guild told by its faction's
// record. A tree that cannot be read leaves the slot without memberships and says why.
void LoadClassicGuilds(SlotDocument::Builder& b, const std::filesystem::path& savevars)
{
    const std::filesystem::path tree = FindFileNoCase(savevars.parent_path(), kSaveTreeFile);
    if (!PathExists(tree)) {
        b.SetGuildProblem(Problem(ProblemKind::NoFile, tree));
        return;
    }
    auto source = ReadSource(tree);
    if (!source) {
        b.SetGuildProblem(source.Why());
        return;
    }
    // A link out of the game folder refuses writing only; the memberships are still read and
    // listed.
    if (LeadsOutsideGameFolder(tree, b.Doc.GameFolder()))
        b.SetWriteRefusal(Problem(ProblemKind::LinkOutside, tree));
    // Taken before the push below, so it is the index the tree is about to get: 1 when
    // SAVEVARS.DAT is the only file so far.
    const int file = static_cast<int>(b.Files().size());
    // Decoded before the source is moved away. The tree joins the document's files even when this
    // fails.
    auto guilds = ReadSaveTreeGuilds(source->Snapshot);
    b.Files().push_back(std::move(*source));
    if (!guilds) {
        // The decoder was given bytes and no path, so the path is filled in here.
        Problem why = guilds.Why();
        why.Path = tree;
        b.SetGuildProblem(std::move(why));
        return;
    }
    for (const SaveTreeGuild& g : *guilds)
        b.Guilds().push_back(ClassicGuildEntry(g, file, b.Factions()));
}

GuildEntry ClassicGuildEntry(const SaveTreeGuild& g, int file, const std::vector<FactionEntry>& factions)
{
    GuildEntry entry;
    entry.Vampire = g.Vampire;
    entry.FactionId = g.FactionId;
    entry.GuildType = g.GuildType;
    entry.LastRankChange = g.LastRankChange;
    entry.ClassicTime = true;
    // The rank is a single byte, unlike the two-byte region and reputation values.
    entry.Site = { file, g.RankOffset, 1 };
    entry.Loaded = entry.Current = g.Rank;
    // Only the low 16 bits of the tree's id are compared, as a signed number: 40000 becomes
    // -25536. The first match wins, and with no match GuildGroup keeps its default.
    for (const FactionEntry& f : factions)
        if (f.Fields.Id == static_cast<std::int16_t>(g.FactionId)) {
            entry.GuildGroup = f.Fields.GuildGroup;
            break;
        }
    return entry;
}

namespace {

} // namespace

Result<SourceFile> ReadSource(const std::filesystem::path& file)
{
    const auto fail = [&file](ProblemKind kind, int error) { return Problem(kind, file).WithSystemError(error); };
    // Opening a pipe that has no writer would hang without O_NONBLOCK; with it the open returns
    // and the regular file test below turns the pipe away.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    // fstat is skipped when the open failed, so errno still belongs to the call that went wrong.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return fail(ProblemKind::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return fail(ProblemKind::Unreadable, 0);
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestSave)
        return fail(ProblemKind::TooLarge, 0);
    SourceFile source;
    source.Path = file;
    // Read to the end, whatever the size said: the file may be growing under us.
    source.Snapshot.resize(static_cast<std::size_t>(st.st_size) + 1);
    // The buffer has one byte more than the reported size, so an unchanged file needs no growth:
    // 1000 bytes fill 1000 of 1001, and the next read returns 0. It also means doubling never
    // starts from zero.
    std::size_t got = 0;
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes returns 0 and
        // would pass for the end of the file.
        if (got == source.Snapshot.size()) {
            if (source.Snapshot.size() >= kLargestSave)
                return fail(ProblemKind::TooLarge, 0);
            source.Snapshot.resize(std::min(kLargestSave, source.Snapshot.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), source.Snapshot.data() + got, source.Snapshot.size() - got);
        if (n < 0) {
            // A signal interrupted the call before it read anything; the same position is tried
            // again.
            if (errno == EINTR)
                continue;
            return fail(ProblemKind::Unreadable, errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the unused tail, so that the snapshot's size is the number of bytes read.
    source.Snapshot.resize(got);
    const auto identity = IdentityOfOpenFile(fd.get());
    if (!identity)
        return fail(ProblemKind::Unreadable, identity.Why().SystemError);
    source.Identity = *identity;
    return source;
}

Result<FileIdentity> IdentityOfOpenFile(int fd)
{
    struct statx st {};
    // The empty path with AT_EMPTY_PATH asks about the descriptor itself, so a path renamed
    // meanwhile makes no difference.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return Problem(ProblemKind::Unreadable, {}).WithSystemError(errno);
    const auto ns = [](const struct statx_timestamp& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    FileIdentity id;
    id.Size = static_cast<std::uintmax_t>(st.stx_size);
    id.ModifiedNs = ns(st.stx_mtime);
    // Major number in the high 32 bits, minor in the low: 8 and 1 give 34,359,738,369.
    id.Device = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
    id.Inode = static_cast<std::uint64_t>(st.stx_ino);
    // Not every file system records a birth time. The mask tells whether the field was filled, and
    // 0 stands for unknown.
    id.BornNs = (st.stx_mask & STATX_BTIME) ? ns(st.stx_btime) : 0;
    return id;
}

Result<FileIdentity> CurrentIdentity(const std::filesystem::path& file)
{
    // O_PATH only locates the file, so its identity can be had without permission to read its
    // contents.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_PATH));
    if (fd.get() < 0) {
        // Saved at once, because building the problem could change errno.
        const int error = errno;
        return Problem(error == ENOENT ? ProblemKind::NoFile : ProblemKind::Unreadable, file).WithSystemError(error);
    }
    auto identity = IdentityOfOpenFile(fd.get());
    if (!identity) {
        Problem problem = identity.Why();
        problem.Path = file;
        return problem;
    }
    return identity;
}

namespace {
void DecodeClassicSlot(SlotDocument::Builder& b, SourceFile source, const ProgressFn& progress);
} // namespace

void LoadClassicSlot(SlotDocument& out, const std::filesystem::path& savevars, const NameTables& names,
    std::string gameFolder, int slot, const ProgressFn& progress)
{
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Classic, names, std::move(gameFolder), slot);
    std::error_code ec;
    // Tested ahead of ReadSource, which would report a missing file as Unreadable instead of
    // NoFile.
    if (!std::filesystem::exists(savevars, ec)) {
        b.SetStop(Problem(ProblemKind::NoFile, savevars));
        return;
    }
    auto source = ReadSource(savevars);
    if (!source) {
        b.SetStop(source.Why());
        return;
    }
    // The folder is asked of the document because gameFolder has been moved into it.
    if (LeadsOutsideGameFolder(savevars, b.Doc.GameFolder()))
        b.SetWriteRefusal(Problem(ProblemKind::LinkOutside, savevars));
    DecodeClassicSlot(b, std::move(*source), progress);
}

void LoadClassicBytes(SlotDocument& out, SourceFile source, const NameTables& names, std::string gameFolder, int slot)
{
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Classic, names, std::move(gameFolder), slot);
    // The empty progress function is tested before each call, so nothing is reported here.
    DecodeClassicSlot(b, std::move(source), {});
}

namespace {

void DecodeClassicSlot(SlotDocument::Builder& b, SourceFile source, const ProgressFn& progress)
{
    // Copied because source is moved into the document before the stops below need its path.
    const std::filesystem::path savevars = source.Path;
    const SavevarsImage image = SavevarsImage::FromBytes(source.Snapshot);
    // A file too short to hold this byte leaves the crime entry as it was and does not stop the
    // load.
    if (kCrimeOffset < source.Snapshot.size()) {
        const int crime = source.Snapshot[kCrimeOffset];
        b.Crime() = { true, { 0, kCrimeOffset, 1 }, crime, crime, false };
    }
    b.Files().push_back(std::move(source));
    // Refers to the stored copy, as source is empty by now. Adding another file while it is in use
    // could leave it dangling.
    const std::vector<unsigned char>& snapshot = b.Files().back().Snapshot;

    auto& regions = b.Regions();
    regions.reserve(kRegionCount);
    for (int k = 0; k < kRegionCount; ++k) {
        const auto value = image.RegionValue(k);
        // Rows before k are complete and stay: a file ending within region 10 keeps regions 0 to
        // 9.
        if (!value) {
            b.SetStop(Problem(ProblemKind::ShortRegions, savevars).Counts(k, kRegionCount));
            return;
        }
        // The punishment byte lies right before the value, so a region read has it too.
        const int flags = snapshot[RegionPunishmentOffset(k)];
        regions.push_back({ k, { 0, RegionValueOffset(k), 2 }, *value, *value,
            { true, { 0, RegionPunishmentOffset(k), 1 }, flags, flags, false } });
        if (progress)
            progress(Area::Regions, k + 1);
    }

    // The vampire clan is the first record in file order, listed yet or not, with that id.
    std::vector<std::optional<FactionRecord>> records(kFactionCount);
    // All records are decoded before any row is made, because a clan's record may lie after the
    // one that names it. Records that are absent stay empty here and are reported by the loop
    // below.
    for (int k = 0; k < kFactionCount; ++k)
        records[static_cast<std::size_t>(k)] = image.Faction(k);
    auto clanOf = [&](std::int16_t id) -> FactionName {
        for (const auto& r : records)
            if (r && r->Id == id)
                return r->Name;
        return {};
    };

    auto& factions = b.Factions();
    factions.reserve(kFactionCount);
    for (int k = 0; k < kFactionCount; ++k) {
        const auto& record = records[static_cast<std::size_t>(k)];
        if (!record) {
            b.SetStop(Problem(ProblemKind::ShortFactions, savevars).Counts(k, kFactionCount));
            return;
        }
        // Tested before the row is added, so each listed faction has a type below
        // kFactionTypeNameCount.
        if (record->Type >= kFactionTypeNameCount) {
            b.SetStop(Problem(ProblemKind::BadFactionType, savevars).Counts(k, kFactionCount));
            return;
        }
        FactionEntry entry;
        entry.Record = k;
        entry.Fields = *record;
        entry.Site = { 0, FactionReputationOffset(k), 2 };
        entry.Current = record->Reputation;
        // The clan is looked up only for a record with a ruler; otherwise, or when no record has
        // the id, the name stays empty.
        if (record->Ruler != 0)
            entry.Clan = clanOf(record->VampireClan);
        factions.push_back(entry);
        if (progress)
            progress(Area::Factions, k + 1);
    }
}

} // namespace

} // namespace kelvar
