// Synthetic Daggerfall game folders for tests and the demo: six save slots whose SAVEVARS.DAT
// holds invented region values and faction records with every awkward case built in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar::gamemaker {

inline constexpr int kSlotCount = 6;
inline constexpr int kRegionCount = 62;
inline constexpr int kFactionCount = 366;

inline constexpr std::size_t kRegionBase = 1060;
inline constexpr std::size_t kRegionStride = 80;
inline constexpr std::size_t kFactionBase = 6096;
inline constexpr std::size_t kFactionSize = 92;
// The legal record: each region's severe-punishment byte right before its value, and the crime
// the player is being pursued for.
inline constexpr std::size_t kCrimeOffset = 0x3A3;
// The end of the faction area: the files we make stop there.
inline constexpr std::size_t kSavevarsSize = 39768;
// The byte the engine's classic reader takes for one of six names (SaveVars.cs); the maker keeps
// it below six, and a fixture of its own sets it beyond.
inline constexpr std::size_t kEmperorSonOffset = 0x7C;
inline constexpr int kEmperorSonCount = 6;
// SAVENAME.TXT as the game writes it: the name, then NULs up to this length, no line end.
inline constexpr std::size_t kSavenameSize = 32;
inline constexpr std::size_t kNameSize = 26;

// Offsets of the fields inside one 92-byte faction record.
struct FieldOffset {
    static constexpr std::size_t kType = 0;
    static constexpr std::size_t kRegion = 1;
    static constexpr std::size_t kRuler = 2;
    static constexpr std::size_t kName = 3;
    static constexpr std::size_t kReputation = 29;
    static constexpr std::size_t kPower = 31;
    static constexpr std::size_t kId = 33;
    static constexpr std::size_t kVampireClan = 35;
    static constexpr std::size_t kReserved1 = 37; // 14 bytes
    static constexpr std::size_t kFace = 51;
    static constexpr std::size_t kReserved2 = 52; // 1 byte
    static constexpr std::size_t kRace = 53;
    static constexpr std::size_t kSocialGroup = 54;
    static constexpr std::size_t kGuildGroup = 55;
    static constexpr std::size_t kAllies = 56;    // 6 words, 0, 2 and 4 used
    static constexpr std::size_t kEnemies = 68;   // 6 words, 0, 2 and 4 used
    static constexpr std::size_t kReserved3 = 80; // 12 bytes
};

constexpr std::size_t RegionOffset(int k) { return kRegionBase + kRegionStride * static_cast<std::size_t>(k); }
constexpr std::size_t PunishmentOffset(int k) { return RegionOffset(k) - 1; }
constexpr std::size_t FactionOffset(int k) { return kFactionBase + kFactionSize * static_cast<std::size_t>(k); }
constexpr std::size_t FactionReputationOffset(int k) { return FactionOffset(k) + FieldOffset::kReputation; }

// Record and region indices where the made files carry a particular case. The same in every
// slot and for every seed; only the ordinary records' reputations and region values and the
// uninterpreted bytes change with slot and seed.
struct Landmarks {
    // Two records named kDuplicateName, both Individuals with different reputation, id, allies
    // and face.
    static constexpr int kDuplicateFirst = 12;
    static constexpr int kDuplicateSecond = 250;
    // Name fields: 26 characters without NUL; Windows-1252 é (0xE9); Windows-1252 Š (0x8A, a
    // byte where Latin-1 and Windows-1252 differ); a name with two trailing blanks and a record
    // whose name is the same without them.
    static constexpr int kLongName = 30;
    static constexpr int kAccentName = 31;
    static constexpr int kCp1252Name = 32;
    static constexpr int kTrailingBlanks = 33;
    static constexpr int kTrailingBlanksTwin = 34;
    // Vampire clans. kClanFirst and kClanSecond share the Id kSharedId; kClanRuler (Ruler 3)
    // names it, so its clan is kClanFirst's name. kClanNoMatch (Ruler 5) names an id nobody
    // has. kClanSelf (Ruler 1) names its own unique Id. kClanForward (Ruler 2) names a record
    // later in the file (kClanForwardTarget). kRulerZeroClan has Ruler 0 and VampireClan
    // kSharedId. kRulerMax has Ruler 255 and names kClanSelf's Id.
    static constexpr int kClanFirst = 40;
    static constexpr int kClanSecond = 200;
    static constexpr int kClanRuler = 100;
    static constexpr int kClanNoMatch = 101;
    static constexpr int kClanSelf = 102;
    static constexpr int kClanForward = 103;
    static constexpr int kClanForwardTarget = 300;
    static constexpr int kRulerZeroClan = 41;
    static constexpr int kRulerMax = 104;
    // Individuals (Type 4) with Face 0 and Face 255; records of Type 10 and 11 (empty type
    // names) and 15 ("People").
    static constexpr int kFace0 = 20;
    static constexpr int kFace255 = 21;
    static constexpr int kType10 = 22;
    static constexpr int kType11 = 23;
    static constexpr int kType15 = 24;
    // Codes just past the tables (empty cells) and the last codes inside them.
    static constexpr int kSocialGroup11 = 110;
    static constexpr int kSocialGroup255 = 111;
    static constexpr int kGuildGroup25 = 112;
    static constexpr int kRegion62 = 113;
    static constexpr int kRegion200 = 114;
    static constexpr int kRace20 = 115;
    static constexpr int kLastCodes = 116; // SocialGroup 10, GuildGroup 24, Region 61, Race 19
    // Reputation, power and id extremes.
    static constexpr int kReputationMin = 140; // Reputation -32768, Power -32768
    static constexpr int kReputationMax = 141; // Reputation 32767, Power 32767
    static constexpr int kReputationZero = 142;
    static constexpr int kNegativeId = 143; // Id -42, Power -300, Reputation -1
    static constexpr int kZeroId = 144;     // Id 0: no ally word can name it
    // Allies and enemies. kAllyTwice: ally words 0 and 2 both hold kClanForwardTarget's id, word
    // 4 kLongName's; enemy words 0 and 4 both hold kAccentName's. kNoAllies: ally words 0, 2, 4
    // are 0, -1, -32768 and enemy words 0, 0, -5, while words 1, 3, 5 hold valid ids.
    // kUnknownAlly: ally word 0 is kUnknownId, word 2 kTrailingBlanks's id. kAlliesOfDuplicates:
    // allies are the two duplicate-name records (second, then first), enemy word 0 kSharedId.
    static constexpr int kAllyTwice = 60;
    static constexpr int kNoAllies = 70;
    static constexpr int kUnknownAlly = 80;
    static constexpr int kAlliesOfDuplicates = 90;
    // The first and last record: reputation -(1000 + slot) and 1000 + slot.
    static constexpr int kFirstRecord = 0;
    static constexpr int kLastRecord = 365;

    static constexpr std::int16_t kSharedId = 777;
    static constexpr std::int16_t kUnknownId = 30000;
    static constexpr std::int16_t kNoMatchClan = 31999;
    static constexpr std::string_view kDuplicateName = "Order of the Silver Eel";
};

// Region indices with fixed values; the others vary with slot and seed within -100..100.
struct RegionLandmarks {
    static constexpr int kSlotMarker = 0; // 1000 + slot
    static constexpr int kMin = 1;        // -32768
    static constexpr int kMax = 2;        // 32767
    static constexpr int kZero = 3;
    static constexpr int kMinusOne = 4;
    static constexpr int kOne = 5;
    // Standing thresholds: regions kThresholdFirst.. hold kThresholdValues in order.
    static constexpr int kThresholdFirst = 6;
    static constexpr std::array<std::int16_t, 24> kThresholdValues = { 80, 81, -80, -81, 10, 11, -10, -11, 20, 21, -20,
        -21, 60, 61, -60, -61, 40, 41, -40, -41, 0, 1, -1, 100 };
    static constexpr int kLast = 61; // -(1000 + slot)
    // The legal record, in the slots named by the functions below: kBanished banished the
    // player, kSentenced sentenced them to death, kBoth did both; the crime is 0 elsewhere.
    static constexpr int kBanished = 30;
    static constexpr int kSentenced = 31;
    static constexpr int kBoth = 32;
};

// The slots with punishments: 0, 2 and 4 are banished from kBanished; 0 and 2 also sentenced
// in kSentenced; 0 alone has kBoth. Slot 0 is pursued for Criminal Conspiracy (7), slot 2 for a
// loan default (15).
constexpr std::uint8_t PlannedPunishment(int slot, int region)
{
    if (region == RegionLandmarks::kBanished && slot % 2 == 0)
        return 1;
    if (region == RegionLandmarks::kSentenced && (slot == 0 || slot == 2))
        return 2;
    if (region == RegionLandmarks::kBoth && slot == 0)
        return 3;
    return 0;
}
constexpr std::uint8_t PlannedCrime(int slot) { return slot == 0 ? 7 : slot == 2 ? 15 : 0; }

struct FactionFields {
    std::uint8_t type = 0;
    std::uint8_t region = 0;
    std::uint8_t ruler = 0;
    std::string name; // Windows-1252 bytes, at most 26; shorter names get a NUL after them
    std::int16_t reputation = 0;
    std::int16_t power = 0;
    std::int16_t id = 0;
    std::int16_t vampireClan = 0;
    std::uint8_t face = 0;
    std::uint8_t race = 0;
    std::uint8_t socialGroup = 0;
    std::uint8_t guildGroup = 0;
    std::array<std::int16_t, 3> allies {};  // words 0, 2, 4
    std::array<std::int16_t, 3> enemies {}; // words 0, 2, 4
    // Words 1, 3, 5, which the editor ignores; unset means the seeded pattern (never 0).
    std::optional<std::array<std::int16_t, 3>> unusedAllyWords;
    std::optional<std::array<std::int16_t, 3>> unusedEnemyWords;
};

// What a slot's SAVEVARS.DAT holds in the fields the editor interprets.
struct SavevarsPlan {
    std::array<std::int16_t, kRegionCount> regions {};
    std::array<std::uint8_t, kRegionCount> punishments {};
    std::uint8_t crime = 0;
    std::array<FactionFields, kFactionCount> factions {};
};

SavevarsPlan PlanSavevars(int slot, std::uint32_t seed = 1);
// The file for a plan: the uninterpreted bytes (everything outside the fields above, the
// name bytes after its NUL and the words 1, 3, 5 of allies and enemies, always nonzero) come
// from a pattern seeded by slot and seed.
std::vector<unsigned char> EncodeSavevars(const SavevarsPlan& plan, int slot, std::uint32_t seed = 1);
std::vector<unsigned char> MakeSavevars(int slot, std::uint32_t seed = 1);
// Writes only the interpreted fields of one record into an existing file image.
void WriteFaction(std::vector<unsigned char>& bytes, int k, const FactionFields& fields);

// The 428 offsets of the values the editor writes: 62 region values, then 366 reputations.
std::vector<std::size_t> ReputationOffsets();

// The slot's saved name (Windows-1252 bytes, the text before the NULs) and the whole file.
std::string SlotName(int slot);
std::string SavenameBytes(int slot);

// Windows-1252 bytes to UTF-8, as an independent reference for decoded names.
std::string Cp1252ToUtf8(std::string_view bytes);

// SAVETREE.DAT, laid out as the modern engine's reader of the classic saves reads it
// (Daggerfall Unity's Assets/Scripts/API/Save/SaveTree.cs, SaveTreeHeader.cs,
// SaveTreeBuildingRecords.cs, SaveTreeBaseRecord.cs, GuildMembershipRecord.cs): a 19-byte header
// (version 0x126), a list of 26-byte buildings led by its length, then records each led by its
// length, whose first 71 bytes start with the record's type; a membership's 12 bytes follow them.
inline constexpr std::size_t kSavetreeHeaderSize = 19;
inline constexpr std::size_t kSavetreeRecordRoot = 71;
inline constexpr std::uint8_t kGuildRecord = 0x0A;
inline constexpr std::uint8_t kOldGuildRecord = 0x1D;

struct GuildPlan {
    bool vampire = false; // an OldGuild record
    std::uint8_t rank = 0;
    std::uint8_t guildType = 0;
    std::uint16_t factionId = 0;
    std::uint32_t lastRankChange = 0; // minutes of the game's clock
};

// Records whose faction the slots' memberships name, with their guild group (k % 25) and the
// reputation the plan gives them in every slot.
struct GuildLandmarks {
    static constexpr int kFighters = 11; // guild group 11, reputation 45: rank 4 holds
    static constexpr int kMages = 10;    // guild group 10, reputation 12: rank 5 is at risk
    static constexpr int kTemple = 17;   // guild group 17, an OldGuild record
    static constexpr std::int16_t kFightersReputation = 45;
    static constexpr std::int16_t kMagesReputation = 12;
};

// The memberships of a slot: slot 5 has none; the others the fighters' and mages' guilds and,
// kept aside, a temple, their ranks varying with the slot.
std::vector<GuildPlan> PlanGuilds(int slot);

struct SavetreeImage {
    std::vector<unsigned char> bytes;
    std::vector<std::size_t> rankOffsets; // each membership's rank byte, in file order
};
// The file: other records (a world, an empty one, a light of 39 times its length, items) around
// the memberships, with seeded filler bytes in them.
SavetreeImage EncodeSavetree(const std::vector<GuildPlan>& guilds, int slot, std::uint32_t seed = 1);
SavetreeImage MakeSavetree(int slot, std::uint32_t seed = 1);

struct SlotFiles {
    bool writeSavevars = true;
    bool writeSavename = true;
    bool writeSavetree = true;
    std::optional<std::vector<unsigned char>> savevars; // replaces the made file
    std::optional<std::string> savename;                // replaces the made file
    std::optional<std::vector<unsigned char>> savetree; // replaces the made file
};

struct GameFolderOptions {
    std::uint32_t seed = 1;
    std::array<SlotFiles, kSlotCount> slotFiles {};
    bool lowerCaseNames = false; // save0/savevars.dat instead of SAVE0/SAVEVARS.DAT
};

std::filesystem::path SlotFolder(const std::filesystem::path& root, int slot, bool lowerCase = false);
std::filesystem::path SavevarsPath(const std::filesystem::path& root, int slot, bool lowerCase = false);
std::filesystem::path SavenamePath(const std::filesystem::path& root, int slot, bool lowerCase = false);
std::filesystem::path SavetreePath(const std::filesystem::path& root, int slot, bool lowerCase = false);

// Creates root (if needed) and the slot folders; throws std::runtime_error when a file cannot
// be written.
void MakeGameFolder(const std::filesystem::path& root, const GameFolderOptions& options);
void MakeGameFolder(const std::filesystem::path& root, std::uint32_t seed = 1);

void PutInt16(std::vector<unsigned char>& bytes, std::size_t offset, std::int16_t v);
std::int16_t GetInt16(const std::vector<unsigned char>& bytes, std::size_t offset);

} // namespace kelvar::gamemaker
