// Synthetic Daggerfall Unity saves for tests and the demo: SAVEn folders of JSON texts laid out
// as the engine's serializer writes them (SaveData.txt, FactionData.txt, SaveInfo.txt and the
// files beside them), with invented regions' values and factions and the awkward cases built in:
// names with escapes and raw keys, nested objects and decoy keys, non-finite floats, and the
// printer's spacing or other spacings. The maker writes its own text and notes where it put each
// value's digits, so a test can check a reader against it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvar::unitysave {

inline constexpr int kRegionCount = 62;

// How the texts are spaced.
enum class Style {
    Engine,     // the engine's pretty printer: four blanks an indent, LF line ends
    EngineCrLf, // the same with CR LF (the Windows build), after a byte order mark an editor left
    Compact,    // the engine's compressed form: no blanks at all
    Unusual,    // tabs, blanks around ':' and ',', blank lines, mixed line ends
};

struct Faction {
    int key = 0; // the dictionary key, equal to id as the engine has it
    int id = 0;
    int parent = 0;
    int type = 0;
    std::string name; // UTF-8
    int rep = 0;
    int region = -1;
    int power = 0;
    int ruler = 0;
    std::array<int, 3> allies {};
    std::array<int, 3> enemies {};
    int face = 0;
    int race = -1;
    int sgroup = 0;
    int ggroup = 0;
    int vam = 0;
    bool childrenNull = false;
    std::vector<int> children;
};

// A guild membership as GuildMembership_v1 of the engine's SerializableGameObject.cs holds it,
// under its guild group's number (FactionFile.GuildGroups) in playerData.guildMemberships or
// vampireMemberships.
struct Membership {
    int key = 0;
    int rank = 0;
    int lastRankChange = 0; // days since the year 0
    int variant = 0;        // a temple's or a knightly order's faction
    int flags = 0;
};

struct SavePlan {
    int number = 0;
    std::string saveName;      // UTF-8
    std::string characterName; // UTF-8
    std::array<int, kRegionCount> legalRep {};
    // Each region's SeverePunishmentFlags (1 banished, 2 sentenced to death), and the crime the
    // player is pursued for, by its number in the engine's enumeration (written by name).
    std::array<int, kRegionCount> punishment {};
    int crime = 0;
    std::vector<Faction> factions;
    std::vector<Membership> guilds;
    std::vector<Membership> vampireGuilds;
    Style style = Style::Engine;
};

// The memberships every plan but save 4's (which has none) holds: the fighters' guild (whose
// faction, 41, the made saves do not list), a temple under kTempleFaction, a knightly order
// under the last faction, and the mages' guild kept aside in vampireMemberships.
struct GuildLandmarks {
    static constexpr int kTempleFaction = 12; // its reputation 35: the temple's rank 3 holds
    static constexpr int kTempleReputation = 35;
    static constexpr int kEmptySave = 4;
};

// A text and where each value's digits begin in it: region k's LegalRep, or faction k's rep; in
// SaveData.txt the guilds' ranks follow the regions (guildMemberships, then vampireMemberships).
struct Text {
    std::vector<unsigned char> bytes;
    std::vector<std::size_t> offsets;
};

// Record positions in every plan's faction list where a case is built in.
struct Landmarks {
    static constexpr int kAccented = 1; // "Cult of the Ébon Star": \u00c9 in the value, raw in the key
    static constexpr int kBell = 2;     // a BEL in the name: \a in the value, raw in the key
    static constexpr int kNul = 3;      // a NUL in the name: \0 in the value, raw in the key
    static constexpr int kTab = 4;      // a tab in the name: \t in the value, raw in the key
    static constexpr int kSnake = 5;    // a character beyond 16 bits: a surrogate pair
    static constexpr int kRuler = 6;    // an Individual with a ruler, whose vam names kClan's id
    static constexpr int kClan = 7;
    static constexpr int kNoRegion = 8; // region, race and ggroup -1: "none"
    static constexpr int kRepMin = 9;   // rep -100
    static constexpr int kRepMax = 10;  // rep 100
    static constexpr int kWideId = 11;  // id and key 40000, beyond 16 bits
    static constexpr int kFactionCount = 14;
};

// Regions whose LegalRep is the same in every plan.
struct RegionLandmarks {
    static constexpr int kMin = 1; // -100
    static constexpr int kMax = 2; // 100
    static constexpr int kZero = 3;
    static constexpr int kOutside = 4;    // -150: the game keeps this within -100..100 at its next load
    static constexpr int kBanished = 20;  // banished the player, in every save
    static constexpr int kSentenced = 21; // sentenced the player to death, in saves 0 and 4
};

// The crime of save 0 (Criminal_Conspiracy) and save 4 (Murder); None in the others.
constexpr int PlannedCrime(int number) { return number == 0 ? 7 : number == 4 ? 5 : 0; }

SavePlan PlanSave(int number, std::uint32_t seed = 1);

Text SaveDataText(const SavePlan& plan);
Text FactionDataText(const SavePlan& plan);
std::vector<unsigned char> SaveInfoText(const SavePlan& plan);

// A string as the engine's printer escapes it, quotes included.
std::string EngineString(const std::string& utf8);

std::filesystem::path SaveFolder(const std::filesystem::path& savesFolder, int number);

// Writes SAVEn into the saves folder (made when missing): the three texts and the engine's other
// files of a save, which the editor must leave alone. Throws std::runtime_error when a file
// cannot be written.
void WriteSave(const std::filesystem::path& savesFolder, const SavePlan& plan);

// A game's FactionData.txt lists every faction of the game, several hundred (the DOS game's file
// holds 366 records, and the engine adds its own): the size for measuring loads and commands.
inline constexpr int kGameFactionCount = 500;

// The plan with ordinary factions added after its own up to `count`, as a game's save holds them.
SavePlan WithGameSizedFactions(SavePlan plan, int count = kGameFactionCount);

// The numbers and styles of the saves MakeUnitySaves writes: gaps between numbers, every style.
inline constexpr std::array<int, 4> kSaveNumbers = { 0, 1, 4, 12 };
SavePlan PlanOf(int number, std::uint32_t seed = 1);

// A Saves folder with the four saves of kSaveNumbers, each with `factions` factions (the plan's
// own when fewer).
void MakeUnitySaves(const std::filesystem::path& savesFolder, std::uint32_t seed = 1, int factions = 0);

// The engine's data folder: settings.ini (no save path set) and Saves/ with the four saves.
void MakeUnityDataFolder(const std::filesystem::path& dataFolder, std::uint32_t seed = 1, int factions = 0);

} // namespace kelvar::unitysave
