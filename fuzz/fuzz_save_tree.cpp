// Reading any bytes as a classic SAVETREE.DAT, and as a modern SaveData.txt's guild
// memberships: a tree is read or refused as damaged, never read past its end; each membership it
// gives lies whole inside the file, in order, with its fields the bytes at its place; setting a
// rank's byte and reading again gives the same memberships but for that rank. A modern rank's
// site holds that rank's digits.
#include "FuzzSupport.h"
#include "core/SaveTree.h"
#include "core/UnitySlot.h"

#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace kelvar;

std::uint32_t U32At(const std::uint8_t* data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8
        | static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

void CheckTree(const std::uint8_t* data, std::size_t size)
{
    const auto guilds = ReadSaveTreeGuilds(std::span<const unsigned char>(data, size));
    if (!guilds) {
        FUZZ_CHECK(guilds.Why().Kind == ProblemKind::Damaged);
        return;
    }
    FUZZ_CHECK(size >= kSaveTreeHeaderSize + 4);
    FUZZ_CHECK(static_cast<std::int32_t>(U32At(data, 0)) == kSaveTreeVersion);
    std::size_t end = 0;
    for (const SaveTreeGuild& g : *guilds) {
        FUZZ_CHECK(g.RecordOffset >= end);
        FUZZ_CHECK(g.RankOffset == g.RecordOffset + kSaveTreeRecordRootSize);
        FUZZ_CHECK(g.RankOffset + kGuildDataSize <= size);
        const std::uint8_t type = data[g.RecordOffset];
        FUZZ_CHECK(type == (g.Vampire ? kSaveTreeOldGuildType : kSaveTreeGuildType));
        FUZZ_CHECK(g.Rank == data[g.RankOffset]);
        FUZZ_CHECK(g.GuildType == data[g.RankOffset + kGuildTypeField]);
        FUZZ_CHECK(g.FactionId
            == (data[g.RankOffset + kGuildFactionField] | data[g.RankOffset + kGuildFactionField + 1] << 8));
        FUZZ_CHECK(g.LastRankChange == U32At(data, g.RankOffset + kGuildTimeField));
        end = g.RankOffset + kGuildDataSize;
    }
    if (guilds->empty())
        return;
    // A rank written in place changes that rank and nothing else the reader sees.
    std::vector<unsigned char> edited(data, data + size);
    const SaveTreeGuild& first = guilds->front();
    edited[first.RankOffset] = static_cast<unsigned char>(first.Rank ^ 0x5A);
    const auto again = ReadSaveTreeGuilds(edited);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->size() == guilds->size());
    for (std::size_t i = 0; i < guilds->size(); ++i) {
        FUZZ_CHECK((*again)[i].RankOffset == (*guilds)[i].RankOffset);
        FUZZ_CHECK((*again)[i].FactionId == (*guilds)[i].FactionId);
        FUZZ_CHECK((*again)[i].Rank == (i == 0 ? static_cast<std::uint8_t>(first.Rank ^ 0x5A) : (*guilds)[i].Rank));
    }
}

void CheckModern(const std::uint8_t* data, std::size_t size)
{
    const auto read = ReadUnityGuilds(std::span<const unsigned char>(data, size));
    if (read.Why)
        FUZZ_CHECK(read.Rows.empty());
    std::size_t end = 0;
    for (const GuildEntry& g : read.Rows) {
        FUZZ_CHECK(g.Site.Offset >= end);
        FUZZ_CHECK(g.Site.Offset + g.Site.Length <= size);
        end = g.Site.Offset + g.Site.Length;
        const std::string_view digits(reinterpret_cast<const char*>(data + g.Site.Offset), g.Site.Length);
        long long value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        FUZZ_CHECK(ec == std::errc());
        FUZZ_CHECK(ptr == digits.data() + digits.size());
        FUZZ_CHECK(value == g.Loaded);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckTree(data, size);
    CheckModern(data, size);
    return 0;
}
