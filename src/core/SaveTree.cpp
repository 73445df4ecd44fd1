/*
 * Walks a SAVETREE.DAT from front to back and collects the guild memberships in it. After the size
 * and version checks it steps over the buildings' list, then goes from record to record by their
 * lengths, reading further fields only where the type is a guild's. The position never passes the
 * end of the bytes, because a length is compared with what is left before it is added. Damage ends
 * the walk with a Problem, and the memberships found so far are dropped.
 */
#include "core/SaveTree.h"

namespace kelvar {

namespace {

// Low byte first: 26 01 00 00 gives 0x126. Nothing here checks the range, so the caller must know
// that four bytes remain.
std::uint32_t U32(std::span<const unsigned char> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8
        | static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

Problem TreeDamage(Damage damage, std::size_t at, std::size_t expected = 0)
{
    Problem problem(ProblemKind::Damaged, {});
    problem.Damaged = damage;
    return problem.Counts(CountOf(at), CountOf(expected));
}

} // namespace

Result<std::vector<SaveTreeGuild>> ReadSaveTreeGuilds(std::span<const unsigned char> bytes)
{
    const std::size_t size = bytes.size();
    if (size < kSaveTreeHeaderSize + 4)
        return TreeDamage(Damage::TreeTooShort, size, kSaveTreeHeaderSize + 4);
    const auto version = static_cast<std::int32_t>(U32(bytes, 0));
    if (version != kSaveTreeVersion)
        return TreeDamage(Damage::TreeVersion, 0, static_cast<std::size_t>(static_cast<std::uint32_t>(version)));

    std::size_t at = kSaveTreeHeaderSize;
    const auto buildings = static_cast<std::int32_t>(U32(bytes, at));
    at += 4;
    // The number is a length in bytes: 60 holds two buildings of 26, so 52 are skipped and the
    // records start right after them.
    if (buildings > 0) {
        // The game reads whole buildings only: a remainder of the length is not skipped.
        const std::size_t skip = static_cast<std::size_t>(buildings) / kSaveTreeBuildingSize * kSaveTreeBuildingSize;
        if (skip > size - at)
            return TreeDamage(Damage::TreeRecordPastEnd, kSaveTreeHeaderSize, at + skip);
        at += skip;
    }

    std::vector<SaveTreeGuild> guilds;
    while (at < size) {
        if (size - at < 4)
            return TreeDamage(Damage::TreeRecordPastEnd, at, at + 4);
        const auto length = static_cast<std::int32_t>(U32(bytes, at));
        const std::size_t lengthAt = at;
        at += 4;
        if (length <= 0)
            continue; // an empty record: the length alone
        std::size_t span = static_cast<std::size_t>(length);
        if (span > size - at)
            return TreeDamage(Damage::TreeRecordPastEnd, lengthAt, at + span);
        const std::uint8_t type = bytes[at];
        if (type == kSaveTreeLightType) {
            // A stored length of 71 stands for 71 * 39 = 2769 bytes, hence the second check.
            span *= kSaveTreeLightFactor;
            if (span > size - at)
                return TreeDamage(Damage::TreeRecordPastEnd, lengthAt, at + span);
        }
        if (type == kSaveTreeGuildType || type == kSaveTreeOldGuildType) {
            // At least 71 + 12 = 83 bytes, so the field reads below stay inside the record.
            if (span < kSaveTreeRecordRootSize + kGuildDataSize)
                return TreeDamage(Damage::TreeGuildTooShort, lengthAt, kSaveTreeRecordRootSize + kGuildDataSize);
            const std::size_t data = at + kSaveTreeRecordRootSize;
            SaveTreeGuild guild;
            guild.Vampire = type == kSaveTreeOldGuildType;
            guild.Rank = bytes[data + kGuildRankField];
            guild.GuildType = bytes[data + kGuildTypeField];
            guild.FactionId = static_cast<std::uint16_t>(
                bytes[data + kGuildFactionField] | bytes[data + kGuildFactionField + 1] << 8);
            guild.LastRankChange = U32(bytes, data + kGuildTimeField);
            guild.RankOffset = data + kGuildRankField;
            guild.RecordOffset = at;
            guilds.push_back(guild);
        }
        at += span;
    }
    return guilds;
}

} // namespace kelvar
