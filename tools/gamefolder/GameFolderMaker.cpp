// Builds the synthetic savegames: an invented faction list with the landmark cases laid over
// it, and seeded filler in every byte the editor must leave alone.
#include "GameFolderMaker.h"
#include "SplitMix.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kelvar::gamemaker {
namespace {

using synthetic::SplitMix;

// Separate streams for values and filler, so editing a plan never shifts the filler.
SplitMix ValueStream(int slot, std::uint32_t seed)
{
    // The seed fills the upper 32 bits and the slot changes only the lower ones, so each pair of
    // seed and slot starts from its own value.
    return SplitMix((std::uint64_t { seed } << 32) ^ (0x5EEDULL + static_cast<std::uint64_t>(slot) * 0x1000193ULL));
}

SplitMix FillerStream(int slot, std::uint32_t seed)
{
    return SplitMix(
        (std::uint64_t { seed } << 32) ^ (0xF111E7ULL + static_cast<std::uint64_t>(slot) * 0x100000001B3ULL));
}

constexpr std::array<std::string_view, 20> kKinds = { "Order", "Circle", "House", "Guild", "Court", "Coven", "Temple",
    "Lodge", "Band", "Knights", "Keepers", "Clan", "Council", "Wardens", "Brethren", "Company", "Hall", "Shrine",
    "Watch", "Fellowship" };
constexpr std::array<std::string_view, 20> kPlaces = { "Varnholt", "Quellmoor", "Tessaly", "Orvane", "Brightfen",
    "Kaldrum", "Siloreth", "Mirrowdale", "Thessing", "Ulvenbrook", "Carrowind", "Drevaine", "Ashgrove", "Penhollow",
    "Yarrith", "Zelmont", "Haverlock", "Norrowgate", "Elsimar", "Wyncrest" };

// Every (kind, place) pair once for k < 400: the place index is a shift of k / 20 by the kind.
std::string OrdinaryName(int k)
{
    // Record 45 has kind 5 and place (2 + 15) % 20 = 17, which makes "Coven of Norrowgate". Within
    // one kind, k / 20 runs through the places without meeting one twice.
    const int kind = k % 20;
    const int place = (k / 20 + 3 * kind) % 20;
    return std::string(kKinds[static_cast<std::size_t>(kind)]) + " of "
        + std::string(kPlaces[static_cast<std::size_t>(place)]);
}

// Ids rise in steps of three from 100, so they are positive and distinct; record 365 gets 1195.
std::int16_t OrdinaryId(int k) { return static_cast<std::int16_t>(100 + 3 * k); }

// Bytes in Windows-1252, not UTF-8. Slot 4 has a byte above 0x7F, and slot 5 begins and ends with
// a blank that trimming would lose.
constexpr std::array<std::string_view, kSlotCount> kSlotNames = { "Before the Direnni tower", "Sentinel docks at dusk",
    "Wayrest, after the ball", "Lost in the Orvane crypts", "Caf\xE9 of the Bluffs", " Blanks around me " };

using L = Landmarks;

// These are the records whose ids PlanLandmarks replaces with a shared, negative or zero one. A
// further landmark that changes an id must be added here, or ordinary references to that record
// would keep its old id.
bool HasOddId(int k) { return k == L::kClanFirst || k == L::kClanSecond || k == L::kNegativeId || k == L::kZeroId; }

// Records an ordinary ally, enemy or clan word may name: a unique positive id, a unique name.
int Target(int k, int salt)
{
    // Picks a spread-out start from k and salt, then steps forward past unsuitable records,
    // wrapping at the end. Record 10 with salt 1 starts at 150 + 36 = 186. Skipping k itself means
    // that no ordinary record names itself.
    int j = (k * (13 + 2 * salt) + 5 + 31 * salt) % kFactionCount;
    while (HasOddId(j) || j == L::kDuplicateFirst || j == L::kDuplicateSecond || j == k)
        j = (j + 1) % kFactionCount;
    return j;
}

void PlanOrdinary(SavevarsPlan& plan, SplitMix& values)
{
    for (int k = 0; k < kFactionCount; ++k) {
        FactionFields& f = plan.factions[static_cast<std::size_t>(k)];
        f.type = static_cast<std::uint8_t>(k % 16);
        f.region = static_cast<std::uint8_t>(k % kRegionCount);
        f.name = OrdinaryName(k);
        // The only field drawn from the stream, once per record; the others follow from k. Another
        // draw here would change the reputations of later records.
        f.reputation = static_cast<std::int16_t>(values.Between(-100, 100));
        // Runs from -100 to 299; record 10 gets 530 % 400 - 100 = 30.
        f.power = static_cast<std::int16_t>((k * 53) % 400 - 100);
        f.id = OrdinaryId(k);
        f.face = static_cast<std::uint8_t>((k * 37) % 256);
        f.race = static_cast<std::uint8_t>(k % 20);
        f.socialGroup = static_cast<std::uint8_t>(k % 11);
        f.guildGroup = static_cast<std::uint8_t>(k % 25);
    }
    // References need the final ids, hence a second pass.
    for (int k = 0; k < kFactionCount; ++k) {
        FactionFields& f = plan.factions[static_cast<std::size_t>(k)];
        // Copies the id as it stands before PlanLandmarks runs. That stays correct because Target
        // avoids the records whose ids change there.
        auto idOf = [&](int salt) { return plan.factions[static_cast<std::size_t>(Target(k, salt))].id; };
        // One record in ten has both a ruler and a clan word. Among the rest, every third has a
        // clan word while its ruler is left as it was.
        if (k % 10 == 7) {
            f.ruler = static_cast<std::uint8_t>(1 + k % 5);
            f.vampireClan = idOf(0);
        } else {
            f.vampireClan = k % 3 == 0 ? idOf(0) : 0;
        }
        // Empty places also occur before filled ones, so a reader cannot stop at the first 0.
        // Record 10 has allies in the first and third places only, and record 14 ends with -3,
        // which is no record's id.
        f.allies = { idOf(1), static_cast<std::int16_t>(k % 2 ? idOf(2) : 0),
            static_cast<std::int16_t>(k % 5 == 0 ? idOf(3) : (k % 7 == 0 ? -3 : 0)) };
        f.enemies = { static_cast<std::int16_t>(k % 4 ? idOf(4) : 0), idOf(5),
            static_cast<std::int16_t>(k % 3 == 1 ? idOf(6) : 0) };
    }
}

void PlanLandmarks(SavevarsPlan& plan, int slot)
{
    // Returns a reference into the plan, so assignments through it change the plan itself.
    // PlanOrdinary must have run before, since the ids read below come from it and its second pass
    // would overwrite many of these values.
    auto at = [&](int k) -> FactionFields& { return plan.factions[static_cast<std::size_t>(k)]; };

    at(GuildLandmarks::kFighters).reputation = GuildLandmarks::kFightersReputation;
    at(GuildLandmarks::kMages).reputation = GuildLandmarks::kMagesReputation;

    // Two records with the same name and type but opposite reputations, other faces and other
    // allies, so a lookup by name alone cannot tell which one it found.
    FactionFields& dup1 = at(L::kDuplicateFirst);
    FactionFields& dup2 = at(L::kDuplicateSecond);
    dup1.name = dup2.name = std::string(L::kDuplicateName);
    dup1.type = dup2.type = 4;
    dup1.reputation = 55;
    dup2.reputation = -55;
    dup1.face = 12;
    dup2.face = 250;
    dup1.allies = { at(L::kLongName).id, 0, 0 };
    dup2.allies = { at(L::kAccentName).id, at(L::kCp1252Name).id, 0 };
    dup1.enemies = { at(L::kTrailingBlanks).id, 0, 0 };
    dup2.enemies = { 0, 0, at(L::kTrailingBlanksTwin).id };

    at(L::kLongName).name = "Sisterhood of Quiet Waters";
    at(L::kAccentName).name = "Cercle de L\xE9mure";
    // The literal is split because a hex escape takes every hex digit that follows it, and the "a"
    // of "arvok" would become part of the number.
    at(L::kCp1252Name).name = "Brotherhood of \x8A"
                              "arvok";
    // These two names differ only in two blanks at the end, so trimming would make them equal.
    at(L::kTrailingBlanks).name = "Ashen Hand  ";
    at(L::kTrailingBlanksTwin).name = "Ashen Hand";

    // Both records get one id, so a clan word or enemy entry holding kSharedId matches two
    // records.
    for (int k : { L::kClanFirst, L::kClanSecond }) {
        at(k).id = L::kSharedId;
        at(k).type = 6;
        at(k).ruler = 0;
    }
    at(L::kClanFirst).name = "Clan of the Pale Thorn";
    at(L::kClanSecond).name = "Clan of the Grey Mist";
    // The clan words from here on cover the shared id, an id meant to match nothing, the record's
    // own id and another record's id, then a clan word with ruler 0 and one with ruler 255.
    at(L::kClanRuler).ruler = 3;
    at(L::kClanRuler).vampireClan = L::kSharedId;
    at(L::kClanNoMatch).ruler = 5;
    at(L::kClanNoMatch).vampireClan = L::kNoMatchClan;
    at(L::kClanSelf).ruler = 1;
    at(L::kClanSelf).vampireClan = at(L::kClanSelf).id;
    at(L::kClanForward).ruler = 2;
    at(L::kClanForward).vampireClan = at(L::kClanForwardTarget).id;
    at(L::kRulerZeroClan).ruler = 0;
    at(L::kRulerZeroClan).vampireClan = L::kSharedId;
    at(L::kRulerMax).ruler = 255;
    at(L::kRulerMax).vampireClan = at(L::kClanSelf).id;

    at(L::kFace0).type = 4;
    at(L::kFace0).face = 0;
    at(L::kFace255).type = 4;
    at(L::kFace255).face = 255;
    at(L::kType10).type = 10;
    at(L::kType11).type = 11;
    at(L::kType15).type = 15;

    // The ordinary codes end at 10 for social group, 24 for guild group and 19 for race, so 11, 25
    // and 20 are the first values beyond them. kLastCodes below holds the last ones inside.
    at(L::kSocialGroup11).socialGroup = 11;
    at(L::kSocialGroup255).socialGroup = 255;
    at(L::kGuildGroup25).guildGroup = 25;
    at(L::kRegion62).region = 62;
    at(L::kRegion200).region = 200;
    at(L::kRace20).race = 20;
    FactionFields& last = at(L::kLastCodes);
    last.socialGroup = 10;
    last.guildGroup = 24;
    last.region = 61;
    last.race = 19;

    // Both ends of the signed 16-bit range, for reputation and power alike.
    at(L::kReputationMin).reputation = -32768;
    at(L::kReputationMin).power = -32768;
    at(L::kReputationMax).reputation = 32767;
    at(L::kReputationMax).power = 32767;
    at(L::kReputationZero).reputation = 0;
    at(L::kNegativeId).id = -42;
    at(L::kNegativeId).power = -300;
    at(L::kNegativeId).reputation = -1;
    at(L::kZeroId).id = 0;

    // The same id stands twice among the allies, side by side, and twice among the enemies with an
    // empty place between.
    const std::int16_t twiceId = at(L::kClanForwardTarget).id;
    at(L::kAllyTwice).allies = { twiceId, twiceId, at(L::kLongName).id };
    at(L::kAllyTwice).enemies = { at(L::kAccentName).id, 0, at(L::kAccentName).id };
    FactionFields& none = at(L::kNoAllies);
    // No entry is positive, so the record has no ally or enemy to show, though its unused words
    // hold ids of other records. A reader that takes those words by mistake shows names where none
    // belong.
    none.allies = { 0, -1, -32768 };
    none.enemies = { 0, 0, -5 };
    none.unusedAllyWords = std::array<std::int16_t, 3> { at(1).id, at(2).id, at(3).id };
    none.unusedEnemyWords = std::array<std::int16_t, 3> { at(4).id, at(5).id, at(6).id };
    at(L::kUnknownAlly).allies = { L::kUnknownId, at(L::kTrailingBlanks).id, 0 };
    // The second duplicate is listed before the first, so their order here is the reverse of the
    // order in which they are set up above.
    at(L::kAlliesOfDuplicates).allies = { dup2.id, dup1.id, 0 };
    at(L::kAlliesOfDuplicates).enemies = { L::kSharedId, 0, 0 };

    // The slot can be read back from these: slot 3 gives -1003 and 1003, well outside the ordinary
    // -100..100. They are set last, so no other landmark replaces them.
    at(L::kFirstRecord).reputation = static_cast<std::int16_t>(-(1000 + slot));
    at(L::kLastRecord).reputation = static_cast<std::int16_t>(1000 + slot);
}

void PlanRegions(SavevarsPlan& plan, int slot, SplitMix& values)
{
    // Every region draws a value, even those overwritten below. Moving a landmark therefore leaves
    // the other regions and the faction reputations drawn later unchanged.
    for (auto& v : plan.regions)
        v = static_cast<std::int16_t>(values.Between(-100, 100));
    using R = RegionLandmarks;
    plan.regions[R::kSlotMarker] = static_cast<std::int16_t>(1000 + slot);
    plan.regions[R::kMin] = -32768;
    plan.regions[R::kMax] = 32767;
    plan.regions[R::kZero] = 0;
    plan.regions[R::kMinusOne] = -1;
    plan.regions[R::kOne] = 1;
    for (std::size_t i = 0; i < R::kThresholdValues.size(); ++i)
        plan.regions[R::kThresholdFirst + i] = R::kThresholdValues[i];
    plan.regions[R::kLast] = static_cast<std::int16_t>(-(1000 + slot));
}

void CheckSlot(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        throw std::out_of_range("slot must be 0..5");
}

void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close so that an error met while flushing is reported too.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Handles code points up to 0xFFFF, which is enough for Cp1252ToUtf8. 0xE9 becomes C3 A9 and
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void PutInt16(std::vector<unsigned char>& bytes, std::size_t offset, std::int16_t v)
{
    // Going through the unsigned type gives the two's complement bytes, low byte first: -42 is
    // 0xFFD6 and is stored as D6 FF. An offset past the end throws std::out_of_range.
    const auto u = static_cast<std::uint16_t>(v);
    bytes.at(offset) = static_cast<unsigned char>(u & 0xFF);
    bytes.at(offset + 1) = static_cast<unsigned char>(u >> 8);
}

std::int16_t GetInt16(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8)));
}

SavevarsPlan PlanSavevars(int slot, std::uint32_t seed)
{
    CheckSlot(slot);
    SavevarsPlan plan;
    // One stream serves regions first and ordinary factions second, so swapping the two calls
    // would change the values of both. Landmarks come last because they overwrite ordinary
    // records.
    SplitMix values = ValueStream(slot, seed);
    PlanRegions(plan, slot, values);
    PlanOrdinary(plan, values);
    PlanLandmarks(plan, slot);
    for (int k = 0; k < kRegionCount; ++k)
        plan.punishments[static_cast<std::size_t>(k)] = PlannedPunishment(slot, k);
    plan.crime = PlannedCrime(slot);
    return plan;
}

// Writes only the known fields and leaves the record's other bytes as they are, which keeps the
// filler from EncodeSavevars in place.
void WriteFaction(std::vector<unsigned char>& bytes, int k, const FactionFields& f)
{
    if (k < 0 || k >= kFactionCount)
        throw std::out_of_range("faction record must be 0..365");
    if (f.name.size() > kNameSize)
        throw std::invalid_argument("faction name longer than 26 bytes");
    const std::size_t base = FactionOffset(k);
    bytes.at(base + kFactionSize - 1); // bounds check once for the plain writes below
    bytes[base + FieldOffset::kType] = f.type;
    bytes[base + FieldOffset::kRegion] = f.region;
    bytes[base + FieldOffset::kRuler] = f.ruler;
    std::copy(f.name.begin(), f.name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(base + FieldOffset::kName));
    // A shorter name gets a single zero and the bytes after it keep their filler, so a reader must
    // stop at the zero. A name of exactly 26 bytes has no terminator.
    if (f.name.size() < kNameSize)
        bytes[base + FieldOffset::kName + f.name.size()] = 0;
    PutInt16(bytes, base + FieldOffset::kReputation, f.reputation);
    PutInt16(bytes, base + FieldOffset::kPower, f.power);
    PutInt16(bytes, base + FieldOffset::kId, f.id);
    PutInt16(bytes, base + FieldOffset::kVampireClan, f.vampireClan);
    bytes[base + FieldOffset::kFace] = f.face;
    bytes[base + FieldOffset::kRace] = f.race;
    bytes[base + FieldOffset::kSocialGroup] = f.socialGroup;
    bytes[base + FieldOffset::kGuildGroup] = f.guildGroup;
    // Used and unused words alternate: entries sit at 0, 4 and 8 from the start of the area,
    // unused words at 2, 6 and 10. The latter are written only if the plan gives them.
    for (std::size_t w = 0; w < 3; ++w) {
        PutInt16(bytes, base + FieldOffset::kAllies + 4 * w, f.allies[w]);
        PutInt16(bytes, base + FieldOffset::kEnemies + 4 * w, f.enemies[w]);
        if (f.unusedAllyWords)
            PutInt16(bytes, base + FieldOffset::kAllies + 4 * w + 2, (*f.unusedAllyWords)[w]);
        if (f.unusedEnemyWords)
            PutInt16(bytes, base + FieldOffset::kEnemies + 4 * w + 2, (*f.unusedEnemyWords)[w]);
    }
}

// The plan supplies the meaningful fields, while slot and seed choose only the filler. Two plans
// encoded with the same slot and seed therefore differ only where their fields do.
std::vector<unsigned char> EncodeSavevars(const SavevarsPlan& plan, int slot, std::uint32_t seed)
{
    CheckSlot(slot);
    std::vector<unsigned char> bytes(kSavevarsSize);
    SplitMix filler = FillerStream(slot, seed);
    // Filler goes in first, since the steps after it correct or overwrite parts of it. Each byte
    // takes the top eight bits of one draw.
    for (auto& b : bytes)
        b = static_cast<unsigned char>(filler.Next() >> 56);
    // Unused ally and enemy words must not be 0, or a test could not tell ignoring them from
    // skipping them as empty places.
    for (int k = 0; k < kFactionCount; ++k) {
        for (std::size_t w = 0; w < 3; ++w) {
            for (std::size_t area : { FieldOffset::kAllies, FieldOffset::kEnemies }) {
                const std::size_t at = FactionOffset(k) + area + 4 * w + 2;
                if (GetInt16(bytes, at) == 0)
                    PutInt16(bytes, at, 0x5A5A);
            }
        }
    }
    // The engine's classic reader takes this byte for an index into its six names of the
    // emperor's son and throws beyond them (SaveVars.cs: emperorSonNameOffset, emperorSonNames).
    bytes[kEmperorSonOffset] = static_cast<unsigned char>(bytes[kEmperorSonOffset] % kEmperorSonCount);
    for (int k = 0; k < kRegionCount; ++k) {
        PutInt16(bytes, RegionOffset(k), plan.regions[static_cast<std::size_t>(k)]);
        bytes[PunishmentOffset(k)] = plan.punishments[static_cast<std::size_t>(k)];
    }
    bytes[kCrimeOffset] = plan.crime;
    for (int k = 0; k < kFactionCount; ++k)
        WriteFaction(bytes, k, plan.factions[static_cast<std::size_t>(k)]);
    return bytes;
}

std::vector<unsigned char> MakeSavevars(int slot, std::uint32_t seed)
{
    return EncodeSavevars(PlanSavevars(slot, seed), slot, seed);
}

// Regions come first, so faction k is at index kRegionCount + k.
std::vector<std::size_t> ReputationOffsets()
{
    std::vector<std::size_t> offsets;
    offsets.reserve(kRegionCount + kFactionCount);
    for (int k = 0; k < kRegionCount; ++k)
        offsets.push_back(RegionOffset(k));
    for (int k = 0; k < kFactionCount; ++k)
        offsets.push_back(FactionReputationOffset(k));
    return offsets;
}

std::string SlotName(int slot)
{
    CheckSlot(slot);
    return std::string(kSlotNames[static_cast<std::size_t>(slot)]);
}

std::string SavenameBytes(int slot)
{
    std::string text = SlotName(slot);
    // Pads with zeros to the fixed size of the file; a longer name would be cut.
    text.resize(kSavenameSize, '\0');
    return text;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    // Indexed by byte - 0x80 and covers 0x80..0x9F, where Windows-1252 differs from Latin-1. 0x8A
    // maps to 0x0160, written as C5 A0. The five unassigned bytes, such as 0x81, map to
    // themselves.
    static constexpr std::array<char16_t, 32> kHigh = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };
    std::string out;
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and miss the range test,
        // hence the conversion.
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t { b });
    }
    return out;
}

std::filesystem::path SlotFolder(const std::filesystem::path& root, int slot, bool lowerCase)
{
    // The path helpers for the three files go through here, so a bad slot throws for them too.
    CheckSlot(slot);
    return root / ((lowerCase ? "save" : "SAVE") + std::to_string(slot));
}

std::filesystem::path SavevarsPath(const std::filesystem::path& root, int slot, bool lowerCase)
{
    return SlotFolder(root, slot, lowerCase) / (lowerCase ? "savevars.dat" : "SAVEVARS.DAT");
}

std::filesystem::path SavetreePath(const std::filesystem::path& root, int slot, bool lowerCase)
{
    return SlotFolder(root, slot, lowerCase) / (lowerCase ? "savetree.dat" : "SAVETREE.DAT");
}

std::vector<GuildPlan> PlanGuilds(int slot)
{
    CheckSlot(slot);
    // The last slot has no memberships, yet EncodeSavetree still writes its other records.
    if (slot == 5)
        return {};
    const auto id = [](int k) { return static_cast<std::uint16_t>(OrdinaryId(k)); };
    // 523530 minutes: the game's start, 4 Morning Star 3E405; a rank change some days later.
    return {
        { false, 4, 1, id(GuildLandmarks::kFighters), 523530u + 1440u * static_cast<std::uint32_t>(10 + slot) },
        { false, static_cast<std::uint8_t>(5 + slot % 2), 2, id(GuildLandmarks::kMages), 523530u + 1440u * 40u },
        { true, 2, 6, id(GuildLandmarks::kTemple), 523530u },
    };
}

SavetreeImage EncodeSavetree(const std::vector<GuildPlan>& guilds, int slot, std::uint32_t seed)
{
    CheckSlot(slot);
    // The changed seed gives this file other filler than SAVEVARS.DAT has for the same slot.
    SplitMix filler = FillerStream(slot, seed ^ 0x7EEu);
    SavetreeImage image;
    std::vector<unsigned char>& b = image.bytes;
    const auto putU32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto fill = [&](std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            b.push_back(static_cast<unsigned char>(filler.Next() >> 56));
    };
    std::uint32_t recordId = 1000;
    // A record: its length, then its type and the rest of its 71 bytes, then `data`.
    const auto record = [&](std::uint8_t type, std::size_t length, const std::vector<unsigned char>& data) {
        // The length leaves out its own four bytes. It must be at least the root plus the data, or
        // the unsigned subtraction in the last fill would wrap to a huge count.
        putU32(static_cast<std::uint32_t>(length));
        const std::size_t start = b.size();
        b.push_back(type);
        fill(kSavetreeRecordRoot - 1);
        // Numbers rise from 1000 in file order and replace four filler bytes at offset 31 of the
        // record.
        const std::uint32_t id = recordId++;
        for (int i = 0; i < 4; ++i)
            b[start + 31 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(id >> (8 * i));
        b.insert(b.end(), data.begin(), data.end());
        fill(length - kSavetreeRecordRoot - data.size());
    };

    putU32(0x126);
    fill(kSavetreeHeaderSize - 4);
    putU32(2 * 26);
    fill(2 * 26);
    record(0x01, kSavetreeRecordRoot + 20, {});
    // A reader that takes a zero length for the end of the file would miss the memberships further
    // on.
    putU32(0); // an empty record: its length alone
    // A light takes 39 times its length: 78 bytes for a length of 2.
    putU32(2);
    b.push_back(0x07);
    // The type byte counts among the 78, so 77 remain. Advancing by the stored 2 alone would
    // misplace everything that follows.
    fill(2 * 39 - 1);
    record(0x02, kSavetreeRecordRoot + 40, {});
    std::size_t n = 0;
    for (const GuildPlan& g : guilds) {
        // Twelve bytes: rank at 0, guild type at 2, faction id at 3 and 4, time at 5 to 8, both
        // low byte first, and zeros elsewhere.
        const std::vector<unsigned char> data = { g.rank, 0, g.guildType,
            static_cast<unsigned char>(g.factionId & 0xFF), static_cast<unsigned char>(g.factionId >> 8),
            static_cast<unsigned char>(g.lastRankChange), static_cast<unsigned char>(g.lastRankChange >> 8),
            static_cast<unsigned char>(g.lastRankChange >> 16), static_cast<unsigned char>(g.lastRankChange >> 24), 0,
            0, 0 };
        // Taken before the record is appended, so it must step over the coming length and root to
        // reach the rank byte. Offsets keep the order of the guilds.
        image.rankOffsets.push_back(b.size() + 4 + kSavetreeRecordRoot);
        record(g.vampire ? kOldGuildRecord : kGuildRecord, kSavetreeRecordRoot + data.size(), data);
        if (++n == 1)
            record(0x02, kSavetreeRecordRoot + 33, {}); // an item between two memberships
    }
    record(0x34, kSavetreeRecordRoot + 9, {});
    return image;
}

SavetreeImage MakeSavetree(int slot, std::uint32_t seed) { return EncodeSavetree(PlanGuilds(slot), slot, seed); }

std::filesystem::path SavenamePath(const std::filesystem::path& root, int slot, bool lowerCase)
{
    return SlotFolder(root, slot, lowerCase) / (lowerCase ? "savename.txt" : "SAVENAME.TXT");
}

void MakeGameFolder(const std::filesystem::path& root, const GameFolderOptions& options)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotFiles& files = options.slotFiles[static_cast<std::size_t>(slot)];
        const bool lower = options.lowerCaseNames;
        // Made even if the slot gets no files. A file switched off is skipped, not deleted, so an
        // older one in the same folder stays.
        std::filesystem::create_directories(SlotFolder(root, slot, lower));
        if (files.writeSavevars) {
            // Content given in the options is written as it is, whatever its size; otherwise it is
            // generated from slot and seed.
            const auto bytes = files.savevars ? *files.savevars : MakeSavevars(slot, options.seed);
            WriteFile(SavevarsPath(root, slot, lower), bytes.data(), bytes.size());
        }
        if (files.writeSavename) {
            const std::string text = files.savename ? *files.savename : SavenameBytes(slot);
            WriteFile(SavenamePath(root, slot, lower), text.data(), text.size());
        }
        if (files.writeSavetree) {
            const auto bytes = files.savetree ? *files.savetree : MakeSavetree(slot, options.seed).bytes;
            WriteFile(SavetreePath(root, slot, lower), bytes.data(), bytes.size());
        }
    }
}

void MakeGameFolder(const std::filesystem::path& root, std::uint32_t seed)
{
    GameFolderOptions options;
    options.seed = seed;
    MakeGameFolder(root, options);
}

} // namespace kelvar::gamemaker
