// Builds the synthetic modern saves: a small tree of JSON values printed the way the engine's
// serializer prints them (or spaced otherwise), the marked numbers' places noted as they go out.
#include "UnitySaveMaker.h"
#include "SplitMix.h"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace kelvar::unitysave {
namespace {

// PlayerEntity.Crimes as the engine's serializer writes it: by member name.
constexpr std::array<const char*, 16> kCrimeNames { "None", "Attempted_Breaking_And_Entering", "Trespassing",
    "Breaking_And_Entering", "Assault", "Murder", "Tax_Evasion", "Criminal_Conspiracy", "Vagrancy", "Smuggling",
    "Piracy", "High_Treason", "Pickpocketing", "Theft", "Treason", "LoanDefault" };

using synthetic::SplitMix;

// Makes synthetic saves in three stages: a plan of plain data, a tree of JSON nodes built from it,
// and the bytes printed from the tree. PlanOf fills a plan from a save number and a seed, and
// WithGameSizedFactions can pad it with more factions. The text functions build the trees and hand
// out the mark indices; Printer writes a tree in the plan's style and notes the byte offset of
// each marked number. The count of marks given to Printer has to cover the indices used. WriteSave
// puts the texts into a save's folder beside a few fixed files.
struct Member;

// A JSON value: a scalar written exactly as its token says, or an object or array.
struct Node {
    // Decides which fields Printer reads: token and mark for a Scalar, members for an Object,
    // items for an Array. A mark on an object or array has no effect.
    enum class Kind { Scalar, Object, Array } kind = Kind::Scalar;
    std::string token;
    std::vector<Member> members; // keys written raw, as the engine does
    std::vector<Node> items;
    int mark = -1; // the index under which the token's offset is noted
};

// A Member holds a Node by value and a Node holds a vector of Members, so Node relies on the
// forward declaration and this type must be complete before any function makes a Node.
struct Member {
    std::string key;
    Node value;
};

// The token is printed untouched, so a caller can fix the exact spelling of a number, such as
// "-3.25E-05" or "7.0", or write "NaN", which strict JSON does not have.
Node Raw(std::string token, int mark = -1)
{
    Node n;
    n.token = std::move(token);
    n.mark = mark;
    return n;
}
// Takes a long long because some values do not fit in 32 bits, such as 4000000000 and the realTime
// figures.
Node Int(long long v, int mark = -1) { return Raw(std::to_string(v), mark); }
Node Bool(bool v) { return Raw(v ? "true" : "false"); }
// The token already holds its quotes and escapes when it reaches Printer. Keys do not come this
// way.
Node Str(const std::string& utf8) { return Raw(EngineString(utf8)); }
Node Null() { return Raw("null"); }
Node Obj(std::vector<Member> members)
{
    Node n;
    n.kind = Node::Kind::Object;
    n.members = std::move(members);
    return n;
}
Node Arr(std::vector<Node> items)
{
    Node n;
    n.kind = Node::Kind::Array;
    n.items = std::move(items);
    return n;
}
// An object of a class the engine marks with a version.
Node Versioned(std::vector<Member> members)
{
    // Inserted in front, so "$version" is printed before the members the caller lists.
    members.insert(members.begin(), { "$version", Str("v1") });
    return Obj(std::move(members));
}

// Serves one document: Print moves the text out, and the line counter runs on through the whole
// tree, so each tree needs a Printer of its own.
class Printer final {
public:
    // One slot for each mark, 0 until its token is printed. A mark at or past the count makes at()
    // throw in Value.
    Printer(Style style, std::size_t marks) : m_style(style) { m_text.offsets.assign(marks, 0); }

    Text Print(const Node& root)
    {
        // These three bytes go out before the tree, so the offsets include them and count from the
        // start of the file.
        if (m_style == Style::EngineCrLf)
            Put("\xEF\xBB\xBF");
        Value(root, 0);
        if (m_style == Style::Unusual)
            Put("\r\n\t \n");
        return std::move(m_text);
    }

private:
    void Put(std::string_view s) { m_text.bytes.insert(m_text.bytes.end(), s.begin(), s.end()); }

    // Ends the line and indents the next one. Compact returns before the indent, so it writes
    // nothing here.
    void Line(int depth)
    {
        switch (m_style) {
        case Style::Engine:
            Put("\n");
            break;
        case Style::EngineCrLf:
            Put("\r\n");
            break;
        case Style::Compact:
            return;
        // m_lines counts through the document: each third break is CR LF, each seventh is followed
        // by the blank line, and the 21st has both.
        case Style::Unusual:
            // Line ends of each kind in turn, and now and then an empty line with blanks on it.
            Put(++m_lines % 3 == 0 ? "\r\n" : "\n");
            if (m_lines % 7 == 0)
                Put("  \t\n");
            break;
        }
        // At depth 3 the unusual style indents with a tab, two spaces and a tab, the engine styles
        // with twelve spaces.
        for (int k = 0; k < depth; ++k)
            Put(m_style == Style::Unusual ? (k % 2 ? "  " : "\t") : "    ");
    }

    void Colon() { Put(m_style == Style::Compact ? ":" : m_style == Style::Unusual ? " :\t" : ": "); }
    void Comma() { Put(m_style == Style::Unusual ? " ," : ","); }

    // Writes one node at the current position; the caller has already broken the line and
    // indented. An object or array calls this again for its children one level deeper and puts the
    // commas and line breaks between them itself.
    void Value(const Node& n, int depth)
    {
        switch (n.kind) {
        case Node::Kind::Scalar:
            // Noted before the token is written, so the offset is that of its first byte, which is
            // the minus sign for a negative number.
            if (n.mark >= 0)
                m_text.offsets.at(static_cast<std::size_t>(n.mark)) = m_text.bytes.size();
            Put(n.token);
            return;
        case Node::Kind::Object: {
            // The engine's printer breaks the line after '{' even when nothing follows.
            Put("{");
            Line(depth + 1);
            bool first = true;
            // Members are printed in list order, and a key that occurs twice is printed twice.
            for (const auto& [key, value] : n.members) {
                if (!first) {
                    Comma();
                    Line(depth + 1);
                }
                first = false;
                Put("\"");
                // Put takes the key with its length, so a NUL inside a faction name used as a key
                // does not cut it short.
                Put(key);
                Put("\"");
                Colon();
                Value(value, depth + 1);
            }
            Line(depth);
            Put("}");
            return;
        }
        case Node::Kind::Array:
            // Unlike an empty object, an empty array stays on one line in every style.
            if (n.items.empty()) {
                Put("[]");
                return;
            }
            Put("[");
            Line(depth + 1);
            for (std::size_t k = 0; k < n.items.size(); ++k) {
                if (k > 0) {
                    Comma();
                    Line(depth + 1);
                }
                Value(n.items[k], depth + 1);
            }
            Line(depth);
            Put("]");
            return;
        }
    }

    Style m_style;
    Text m_text;
    int m_lines = 0;
};

// The UTF-16 units of a UTF-8 text (well-formed input assumed: these are our own texts).
std::vector<char16_t> Utf16(const std::string& utf8)
{
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c = b;
        std::size_t n = 1;
        // The lead byte tells the length and gives the top bits; each later byte adds six. E2 80
        // 94 is a sequence of three and yields 0x2014.
        if (b >= 0xF0) {
            c = b & 0x07;
            n = 4;
        } else if (b >= 0xE0) {
            c = b & 0x0F;
            n = 3;
        } else if (b >= 0xC0) {
            c = b & 0x1F;
            n = 2;
        }
        // The size test stops a sequence cut off by the end of the text from being read past it.
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        // Values above 0xFFFF need two units. For 0x1F40D the rest after the subtraction is
        // 0xF40D: its upper bits, 0x3D, give D83D and its low ten bits, 0x0D, give DC0D.
        if (c > 0xFFFF) {
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return units;
}

std::string Hex4(unsigned v)
{
    static const char digits[] = "0123456789abcdef";
    std::string s = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        s += digits[(v >> shift) & 0xF];
    return s;
}

// Fills the list by a regular pattern, then writes the special cases over it. Each faction draws
// three numbers from the shared generator, so adding or moving a draw changes the values that come
// after it.
std::vector<Faction> PlanFactions(int number, SplitMix& rng)
{
    // Indexed by k without a check, so it needs at least Landmarks::kFactionCount names. The
    // second name is split in two literals because its b is a hex digit and would be read as part
    // of the escape before it.
    static const char* const names[] = {
        "The Silver Eel Order",
        "Cult of the \xC3\x89"
        "bon Star",
        "Bell\aRingers of Hollowmere",
        "Null Walkers",
        "Tab\tSeparated Guild",
        "Keepers of the \xF0\x9F\x90\x8D Coil",
        "Lady Verisande",
        "Clan of the Pale Moth",
        "The Wandering Tinkers",
        "Order of Ashen Dawn",
        "Brotherhood of Quiet Oaks",
        "Far Realm Envoys",
        "Ninefold Lantern",
        "The Glass Choir",
    };
    std::vector<Faction> factions;
    for (int k = 0; k < Landmarks::kFactionCount; ++k) {
        Faction f;
        // Ids run 10, 17, 24 and on, so a faction's id differs from its position in the list.
        f.id = 10 + 7 * k;
        f.name = names[k];
        f.type = k % 16;
        f.region = k % 62;
        f.power = rng.Between(1, 100);
        f.rep = rng.Between(-99, 99);
        f.face = rng.Between(0, 50);
        f.race = k % 8;
        f.sgroup = k % 11;
        f.ggroup = k % 25;
        f.parent = k > 2 ? 10 : 0;
        // Allies and enemies are the next factions in the list; % leads back to the start at the
        // end of it.
        f.allies = { 10 + 7 * ((k + 1) % Landmarks::kFactionCount), 0, 0 };
        f.enemies = { 10 + 7 * ((k + 2) % Landmarks::kFactionCount), 10 + 7 * ((k + 3) % Landmarks::kFactionCount), 0 };
        if (k % 3 == 0)
            f.children = { 10 + 7 * ((k + 4) % Landmarks::kFactionCount) };
        f.childrenNull = k % 5 == 4;
        factions.push_back(std::move(f));
    }
    // The length is passed because a plain C string would end at the NUL: 4 letters, the NUL and 7
    // letters make 12.
    factions[Landmarks::kNul].name = std::string("Null\0Walkers", 12);
    factions[Landmarks::kRuler].type = 4;
    factions[Landmarks::kRuler].ruler = 2;
    factions[Landmarks::kRuler].vam = factions[Landmarks::kClan].id;
    factions[Landmarks::kClan].type = 6;
    factions[Landmarks::kNoRegion].region = -1;
    factions[Landmarks::kNoRegion].race = -1;
    factions[Landmarks::kNoRegion].ggroup = -1;
    factions[Landmarks::kRepMin].rep = -100;
    factions[Landmarks::kRepMax].rep = 100;
    factions[Landmarks::kWideId].id = 40000;
    // Keys are copied only after the wide id is set, so key and id agree in each entry.
    for (Faction& f : factions)
        f.key = f.id;
    // The first and the last faction carry the save number with opposite signs, shifted by one so
    // that neither is 0: save 4 gives -5 and 5.
    factions[0].rep = -(number % 90) - 1;
    factions.back().rep = (number % 90) + 1;
    return factions;
}

// A dictionary of memberships as the serializer writes one with whole-number keys; the ranks'
// digits are marked from `mark` on.
Node Memberships(const std::vector<Membership>& guilds, int mark)
{
    std::vector<Node> entries;
    // Each entry uses up one mark in list order, so the caller must keep guilds.size() indices
    // free from mark on.
    for (const Membership& m : guilds)
        entries.push_back(Obj({ { "Key", Int(m.key) },
            { "Value",
                Versioned({ { "rank", Int(m.rank, mark++) }, { "lastRankChange", Int(m.lastRankChange) },
                    { "variant", Int(m.variant) }, { "flags", Int(m.flags) } }) } }));
    return Arr(std::move(entries));
}

// k is the region's index and also the mark of its LegalRep, so offset k in the printed text
// belongs to region k.
Node RegionRecord(int k, int legalRep, int punishment)
{
    std::vector<Node> values(29, Int(0));
    std::vector<Node> flags(29, Bool(false));
    std::vector<Node> flags2(14, Bool(false));
    // Regions 0, 9, 18 and on have a few values that are not 0 or false; in the rest these three
    // arrays are uniform.
    if (k % 9 == 0) {
        values[4] = Int(3);
        flags[4] = Bool(true);
        flags2[2] = Bool(true);
    }
    return Obj({ { "Values", Arr(std::move(values)) }, { "Flags", Arr(std::move(flags)) },
        { "Flags2", Arr(std::move(flags2)) }, { "LegalRep", Int(legalRep, k) }, { "PrecipitationOverride", Int(0) },
        { "SeverePunishmentFlags", Int(punishment) }, { "IDOfPersecutedTemple", Int(0) },
        { "PriceAdjustment", Int(1000 + k) } });
}

// Only uid and name vary between items. Str escapes the name, so it may hold quotes and text
// beyond ASCII.
Node Item(int uid, const std::string& name)
{
    return Versioned({ { "uid", Int(uid) }, { "shortName", Str(name) }, { "nativeMaterialValue", Int(0) },
        { "dyeColor", Str("Unchanged") }, { "weightInKg", Raw("0.25") }, { "drawOrder", Int(0) }, { "value1", Int(0) },
        { "value2", Int(0) }, { "hits1", Int(1500) }, { "hits2", Int(1500) }, { "hits3", Int(0) },
        { "stackCount", Int(1) }, { "enchantmentPoints", Int(0) }, { "message", Int(0) }, { "legacyMagic", Null() },
        { "customMagic", Null() }, { "playerTextureArchive", Int(0) }, { "playerTextureRecord", Int(0) },
        { "worldTextureArchive", Int(207) }, { "worldTextureRecord", Int(3) }, { "isQuestItem", Bool(false) },
        { "questUID", Int(0) }, { "questItemSymbol", Null() }, { "trapped", Bool(false) }, { "className", Null() },
        { "enchantments", Arr({ Obj({ { "type", Str("CastWhenUsed") }, { "param", Int(-1) } }) }) },
        { "poisonType", Int(-1) }, { "timeHealthLeechLastUsed", Int(0) } });
}

} // namespace

std::string EngineString(const std::string& utf8)
{
    std::string out = "\"";
    for (const char16_t u : Utf16(utf8)) {
        switch (u) {
        case u'"':
            out += "\\\"";
            continue;
        case u'\\':
            out += "\\\\";
            continue;
        case u'\a':
            out += "\\a";
            continue;
        case u'\b':
            out += "\\b";
            continue;
        case u'\f':
            out += "\\f";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        case u'\0':
            out += "\\0";
            continue;
        default:
            break;
        }
        // Control characters without a case above are below 128, so they go out as single bytes
        // with no escape.
        if (u > 127)
            out += Hex4(u);
        else
            out += static_cast<char>(u);
    }
    return out + "\"";
}

// The region values are drawn first and the landmarks written over them, so changing a landmark
// leaves the random sequence as it was. The style is not set here but in PlanOf.
SavePlan PlanSave(int number, std::uint32_t seed)
{
    // The seed fills the upper half and the number goes into the lower, so saves made from one
    // seed start their sequences from different values.
    SplitMix rng((static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(number) ^ 0x5EEDu);
    SavePlan plan;
    plan.number = number;
    plan.saveName = "Journey " + std::to_string(number) + " \xE2\x80\x94 \"Wayrest\"";
    plan.characterName = "Ysolde of Glenpoint";
    // The range asked for stops short of 100, which leaves -100, 100 and -150 to the landmarks
    // below.
    for (int k = 0; k < kRegionCount; ++k)
        plan.legalRep[static_cast<std::size_t>(k)] = rng.Between(-99, 99);
    // Region 0 carries the save number, so save 4 has 4 there.
    plan.legalRep[0] = number % 100;
    plan.legalRep[RegionLandmarks::kMin] = -100;
    plan.legalRep[RegionLandmarks::kMax] = 100;
    plan.legalRep[RegionLandmarks::kZero] = 0;
    plan.legalRep[RegionLandmarks::kOutside] = -150;
    plan.punishment[RegionLandmarks::kBanished] = 1;
    // Only saves 0 and 4 get a region with this value.
    if (number == 0 || number == 4)
        plan.punishment[RegionLandmarks::kSentenced] = 2;
    plan.crime = PlannedCrime(number);
    plan.factions = PlanFactions(number, rng);
    // The empty save keeps both membership lists empty, so its text has marks for the regions
    // alone.
    if (number != GuildLandmarks::kEmptySave) {
        // Has to follow PlanFactions, whose result replaces the whole list.
        plan.factions[GuildLandmarks::kTempleFaction].rep = GuildLandmarks::kTempleReputation;
        // Two of these entries hold the id of a planned faction, so the ids must be final by now.
        plan.guilds = { { 11, 4, 145815 + number, 0, 0 },
            { 17, 3, 145900, plan.factions[GuildLandmarks::kTempleFaction].id, 0 },
            { 9, 6, 145950, plan.factions.back().id, 4 + 8 } };
        plan.vampireGuilds = { { 10, 1, 145804, 0, 0 } };
    }
    return plan;
}

// Marks are laid out in one row: regions from 0 to kRegionCount - 1, then the guild ranks, then
// the vampire guild ranks. Whoever reads the offsets has to use the same order.
Text SaveDataText(const SavePlan& plan)
{
    std::vector<Node> regions;
    for (int k = 0; k < kRegionCount; ++k)
        regions.push_back(
            RegionRecord(k, plan.legalRep[static_cast<std::size_t>(k)], plan.punishment[static_cast<std::size_t>(k)]));

    // Decoys: the same keys in other places, which no reader may take for the player's.
    Node enemy = Versioned({ { "loadID", Int(987654321) }, { "gameObjectName", Str("DaggerfallEnemy [Guard]") },
        { "regionData", Arr({ Obj({ { "LegalRep", Int(77) } }) }) }, { "LegalRep", Int(55) },
        { "currentHealth", Int(40) }, { "isHostile", Bool(true) } });

    // The regionData of this object is the one whose numbers are marked. An item name, a letter's
    // name and the key LegalRepNote contain the same words, so searching the text for them also
    // hits places that are not marked. A crime outside kCrimeNames makes at() throw.
    Node entity = Versioned({ { "gender", Str("Female") }, { "faceIndex", Int(3) },
        { "raceTemplate", Obj({ { "$version", Str("v1") }, { "ID", Int(3) }, { "Name", Str("Breton") } }) },
        { "name", Str(plan.characterName) }, { "level", Int(7) },
        { "stats",
            Obj({ { "LiveStrength", Int(50) }, { "LiveIntelligence", Int(61) }, { "PermanentLuck", Int(45) } }) },
        { "skillUses", Arr({ Int(0), Int(12), Int(3) }) }, { "timeOfLastSkillIncreaseCheck", Int(4000000000) },
        // ulong[] in the engine (SerializableGameObject.cs), written as the 64-bit whole numbers its
        // serializer holds: the largest is the largest long, never beyond.
        { "equipTable", Arr({ Int(0), Int(0), Raw("9223372036854775807") }) },
        { "items",
            Arr({ Item(1001, "Dagger of the \"LegalRep\" Oath"), Item(1002, "Letter: regionData \xE2\x80\x94 none") }) },
        { "wagonItems", Arr({}) }, { "goldPieces", Int(421) },
        { "globalVars", Arr({ Obj({ { "index", Int(0) }, { "value", Bool(false) } }) }) },
        { "LegalRepNote", Str("LegalRep: 99") }, { "regionData", Arr(std::move(regions)) }, { "rentedRooms", Arr({}) },
        { "spellbook", Arr({}) }, { "crimeCommitted", Str(kCrimeNames.at(static_cast<std::size_t>(plan.crime))) },
        { "haveShownSurrenderToGuardsDialogue", Bool(false) }, { "reputationCommoners", Int(5) },
        { "reputationMerchants", Int(-3) }, { "anchorPosition", Null() } });

    // The position and angles use spellings a reader must cope with: an exponent, a trailing .0,
    // NaN and -Infinity. The vampire ranks start where the guild ranks end: with three guilds, at
    // kRegionCount + 3.
    Node player = Versioned(
        { { "playerPosition",
              Versioned(
                  { { "position", Obj({ { "x", Raw("1024.5") }, { "y", Raw("-3.25E-05") }, { "z", Raw("7.0") } }) },
                      { "yaw", Raw("NaN") }, { "pitch", Raw("-Infinity") }, { "worldPosX", Int(2123456) },
                      { "insideDungeon", Bool(false) }, { "exteriorDoors", Null() } }) },
            { "playerEntity", std::move(entity) }, { "weaponDrawn", Bool(false) }, { "usingLeftHand", Bool(false) },
            { "transportMode", Str("Foot") }, { "guildMemberships", Memberships(plan.guilds, kRegionCount) },
            { "vampireMemberships",
                Memberships(plan.vampireGuilds, kRegionCount + static_cast<int>(plan.guilds.size())) },
            { "oneTimeQuestsAccepted", Arr({ Str("S0000977") }) } });

    // enemyData comes after playerData, and a mod title near the end repeats the key names once
    // more, so decoys stand on both sides of the marked numbers.
    Node root = Versioned({ { "header", Versioned({ { "description", Str("Daggerfall Unity Save Game v1") } }) },
        { "currentUID", Int(4711) },
        { "dateAndTime", Versioned({ { "gameTime", Int(2306516) }, { "realTime", Int(638412345678901234LL) } }) },
        { "playerData", std::move(player) }, { "dungeonData", Null() }, { "enemyData", Arr({ std::move(enemy) }) },
        { "lootContainers", Arr({}) }, { "bankAccounts", Arr({}) }, { "escortingFaces", Arr({}) },
        { "sceneCache",
            Versioned({ { "sceneCache", Arr({}) }, { "permanentScenes", Arr({ Str("DaggerfallCity") }) } }) },
        { "travelMapData",
            Obj({ { "filterDungeons", Bool(false) }, { "sleepInn", Bool(true) }, { "maxSpeed", Raw("Infinity") } }) },
        { "advancedClimbingState", Obj({ { "isClimbing", Bool(false) } }) },
        { "modInfoData",
            Arr({ Versioned({ { "fileName", Str("decoy.dfmod") }, { "title", Str("regionData LegalRep") },
                { "loadPriority", Int(3) } }) }) } });
    // The count must match the marks handed out above: too few makes Value throw, too many leaves
    // slots at 0. A save with three guilds and one vampire guild needs kRegionCount + 4.
    return Printer(plan.style, kRegionCount + plan.guilds.size() + plan.vampireGuilds.size()).Print(root);
}

// Writes each faction twice: as a Key and Value record, and as a name leading to its id. k serves
// as the mark of rep, so offset k belongs to plan.factions[k].
Text FactionDataText(const SavePlan& plan)
{
    std::vector<Node> entries;
    std::vector<Member> byName;
    int k = 0;
    for (const Faction& f : plan.factions) {
        Node children;
        // The flag wins over the list: null is written even if children holds ids.
        if (f.childrenNull)
            children = Null();
        else {
            std::vector<Node> items;
            for (const int c : f.children)
                items.push_back(Int(c));
            children = Arr(std::move(items));
        }
        Node value = Obj({ { "id", Int(f.id) }, { "parent", Int(f.parent) }, { "type", Int(f.type) },
            { "name", Str(f.name) }, { "rep", Int(f.rep, k) }, { "summon", Int(-1) }, { "region", Int(f.region) },
            { "power", Int(f.power) }, { "flags", Int(0) }, { "ruler", Int(f.ruler) }, { "ally1", Int(f.allies[0]) },
            { "ally2", Int(f.allies[1]) }, { "ally3", Int(f.allies[2]) }, { "enemy1", Int(f.enemies[0]) },
            { "enemy2", Int(f.enemies[1]) }, { "enemy3", Int(f.enemies[2]) }, { "face", Int(f.face) },
            { "race", Int(f.race) }, { "flat1", Int(0) }, { "flat2", Int(0) }, { "sgroup", Int(f.sgroup) },
            { "ggroup", Int(f.ggroup) }, { "minf", Int(0) }, { "maxf", Int(0) }, { "vam", Int(f.vam) },
            { "rank", Int(0) }, { "rulerNameSeed", Int(3141592653LL) }, { "rulerPowerBonus", Int(40) },
            { "ptrToNextFactionAtSameHierarchyLevel", Int(0) }, { "ptrToFirstChildFaction", Int(0) },
            { "ptrToParentFaction", Int(0) }, { "children", std::move(children) } });
        entries.push_back(Obj({ { "Key", Int(f.key) }, { "Value", std::move(value) } }));
        // The name is a key here and so goes out raw, with its tab, bell or NUL as it is, while
        // the record's "name" value is escaped.
        byName.push_back({ f.name, Int(f.id) });
        ++k;
    }
    // Built with Obj because Versioned would write "v1" here.
    Node root = Obj({ { "$version", Str("v2") }, { "factionDict", Arr(std::move(entries)) },
        { "factionNameToIDDict", Obj(std::move(byName)) } });
    return Printer(plan.style, plan.factions.size()).Print(root);
}

// Nothing in this text is marked, so only the bytes are returned.
std::vector<unsigned char> SaveInfoText(const SavePlan& plan)
{
    Node root = Versioned(
        { { "saveVersion", Int(1) }, { "saveName", Str(plan.saveName) }, { "characterName", Str(plan.characterName) },
            { "dateAndTime", Versioned({ { "gameTime", Int(2306516) }, { "realTime", Int(638412345678901234LL) } }) },
            { "dfuVersion", Str("1.1.1") } });
    return Printer(plan.style, 0).Print(root).bytes;
}

// The number is not padded: save 4 goes to SAVE4.
std::filesystem::path SaveFolder(const std::filesystem::path& savesFolder, int number)
{
    return savesFolder / ("SAVE" + std::to_string(number));
}

namespace {

// Replaces a file that is already there. A file that cannot be opened is caught by the test after
// the write, as the stream has then failed already.
void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// A literal passed here ends at its first NUL, so it can't be used for content that has one
// inside.
std::vector<unsigned char> Bytes(std::string_view s) { return { s.begin(), s.end() }; }

} // namespace

// Creates the folder and its parents if needed and replaces the files it names; other files in the
// folder stay.
void WriteSave(const std::filesystem::path& savesFolder, const SavePlan& plan)
{
    const auto folder = SaveFolder(savesFolder, plan.number);
    std::filesystem::create_directories(folder);
    WriteFile(folder / "SaveInfo.txt", SaveInfoText(plan));
    WriteFile(folder / "SaveData.txt", SaveDataText(plan).bytes);
    WriteFile(folder / "FactionData.txt", FactionDataText(plan).bytes);
    // From here on the contents are fixed: they depend on neither the plan nor its style.
    WriteFile(folder / "QuestData.txt", Bytes("{\n    \"$version\": \"v1\",\n    \"quests\": []\n}"));
    WriteFile(folder / "DiscoveryData.txt", Bytes("[]"));
    WriteFile(folder / "ConversationData.txt", Bytes("{\n    \"$version\": \"v1\"\n}"));
    WriteFile(folder / "bio.txt", Bytes("Born in Glenpoint.\n"));
    WriteFile(folder / "Screenshot.jpg", Bytes("\xFF\xD8\xFF\xE0 not a real picture \xFF\xD9"));
}

// Adds the style to PlanSave's result, picked by the number's place in kSaveNumbers. A number not
// in that list keeps the style a new SavePlan has.
SavePlan PlanOf(int number, std::uint32_t seed)
{
    SavePlan plan = PlanSave(number, seed);
    // Indexed by place in kSaveNumbers, so a fifth save number would need a fifth style here.
    static constexpr Style styles[] = { Style::Engine, Style::EngineCrLf, Style::Compact, Style::Unusual };
    for (std::size_t k = 0; k < kSaveNumbers.size(); ++k)
        if (kSaveNumbers[k] == number)
            plan.style = styles[k];
    return plan;
}

// Takes the plan by value and returns it with factions appended until there are count of them. A
// plan that already has that many comes back unchanged.
SavePlan WithGameSizedFactions(SavePlan plan, int count)
{
    // A separate generator, started from the save number alone: padding does not alter the planned
    // values, and the added factions are the same whatever seed the plan had.
    SplitMix rng((static_cast<std::uint64_t>(plan.number) << 32) ^ 0xFAC7u);
    // k goes on from the current size, which continues the id pattern. Ids stay below 40000 as
    // long as count is at most 5713, since 10 + 7 * 5712 = 39994.
    for (int k = static_cast<int>(plan.factions.size()); k < count; ++k) {
        Faction f;
        f.id = f.key = 10 + 7 * k; // past the plan's own ids, and short of its wide one
        f.name = "Faction " + std::to_string(k) + " of the Iliac Bay";
        f.type = k % 16;
        f.region = k % 62;
        f.power = rng.Between(1, 100);
        f.rep = rng.Between(-99, 99);
        f.face = rng.Between(0, 50);
        f.race = k % 8;
        f.sgroup = k % 11;
        f.ggroup = k % 25;
        f.parent = 10;
        f.allies = { 10 + 7 * (k - 1), 0, 0 };
        f.enemies = { 10 + 7 * (k - 2), 0, 0 };
        plan.factions.push_back(std::move(f));
    }
    // Planned factions keep their positions and marks, but the one that carries the positive save
    // number is no longer last once others follow it.
    return plan;
}

// Writes one save for each entry of kSaveNumbers, all from the same seed. factions is a least
// count: a lower figure does not shorten the planned list.
void MakeUnitySaves(const std::filesystem::path& savesFolder, std::uint32_t seed, int factions)
{
    for (const int number : kSaveNumbers)
        WriteSave(savesFolder, WithGameSizedFactions(PlanOf(number, seed), factions));
}

void MakeUnityDataFolder(const std::filesystem::path& dataFolder, std::uint32_t seed, int factions)
{
    // Has to come first, since opening a file for writing does not create its folder.
    std::filesystem::create_directories(dataFolder);
    WriteFile(dataFolder / "settings.ini",
        Bytes("[Daggerfall]\nMyDaggerfallPath=\nMyDaggerfallUnitySavePath=\nMyDaggerfallUnityScreenshotsPath=\n\n"
              "[Video]\nResolutionWidth=1920\n"));
    MakeUnitySaves(dataFolder / "Saves", seed, factions);
}

} // namespace kelvar::unitysave
