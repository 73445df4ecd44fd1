#include "core/UnitySlot.h"

#include "core/EngineJson.h"
#include "core/GamePaths.h"
#include "core/GuildRanks.h"
#include "core/LegalRecord.h"
#include "core/SlotSave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

namespace kelvar {

namespace fs = std::filesystem;
namespace ej = enginejson;

namespace {

// Compared with an entry's Key in factionDict, not with the id field inside its Value.
constexpr std::int64_t kUnityDaggerfallFactionKey = 201;

// Follows where the reader is: one frame per open object (the key being read) or array (the
// element's index). The engine's parser rejects an object that names a key twice, and so does
// this: which of the two the game would use is then unknowable.
class PathVisitor : public ej::Visitor {
public:
    // Empty unless a visitor refused something; ReadProblem uses it when the reader reports that
    // it was stopped rather than that the JSON is malformed.
    const std::string& Problem() const { return m_problem; }

protected:
    static constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

    // An open object's keys so far are the spans from KeysFrom on in m_keySpans (the one being
    // read at Current), their text in m_keyText: one buffer, not a string each.
    struct Frame {
        bool Array = false;
        std::size_t KeysFrom = 0;
        std::size_t Current = kNoKey;
        long Index = -1;
        std::uint64_t Seen[4] = {};              // a bit for each key's hash: most keys are new at one look
        std::set<std::string, std::less<>> Many; // the keys, once an object has many
    };

    // The path below the top object matches `keys`, "[]" standing for any array element.
    bool PathIs(std::initializer_list<std::string_view> keys) const
    {
        if (m_path.size() != keys.size())
            return false;
        std::size_t k = 0;
        for (const std::string_view key : keys) {
            const Frame& f = m_path[k++];
            if (key == "[]" ? !f.Array : (f.Array || KeyOf(f) != key))
                return false;
        }
        return true;
    }
    std::size_t Depth() const { return m_path.size(); }
    // The key being read in the innermost object (empty in an array or at the top).
    std::string_view LastKey() const { return m_path.empty() ? std::string_view() : KeyOf(m_path.back()); }
    long IndexAt(std::size_t depth) const { return m_path[depth].Index; }

    bool Fail(std::string why)
    {
        // The first reason is kept. The false it returns is passed on through the callbacks to
        // stop the reader.
        if (m_problem.empty())
            m_problem = std::move(why);
        return false;
    }

    // A value (object, array or scalar) begins at the current path.
    virtual bool OnObject() { return true; }
    virtual bool OnObjectEnd() { return true; }
    virtual bool OnArray() { return true; }
    virtual bool OnScalar(const ej::Scalar&) { return true; }

private:
    void Step()
    {
        // Runs before the callback of every value, so that IndexAt already gives the value's own
        // index there. Inside an object nothing is counted, as the key marks the place.
        if (!m_path.empty() && m_path.back().Array)
            ++m_path.back().Index;
    }

    std::string_view KeyOf(const Frame& f) const
    {
        if (f.Array || f.Current == kNoKey)
            return {};
        const auto [from, size] = m_keySpans[f.Current];
        return std::string_view(m_keyText).substr(from, size);
    }

    bool BeginObject() final
    {
        Step();
        if (!OnObject())
            return false;
        m_path.push_back({ false, m_keySpans.size(), kNoKey, -1, {}, {} });
        return true;
    }
    bool Key(std::string_view key) final
    {
        Frame& f = m_path.back();
        // A few keys are looked through, and only when a key before had the same hash; an object
        // with many keeps them in a set.
        constexpr std::size_t kFew = 64; // a faction record has 38
        const std::size_t count = m_keySpans.size() - f.KeysFrom;
        std::uint32_t hash = 2166136261u;
        for (const char c : key)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        std::uint64_t& word = f.Seen[(hash >> 6) & 3];
        const std::uint64_t bit = std::uint64_t(1) << (hash & 63);
        const bool maybeSeen = (word & bit) != 0;
        word |= bit;
        bool twice = false;
        if (count < kFew) {
            // A key whose hash no key before it had is new.
            for (std::size_t k = f.KeysFrom; maybeSeen && k < m_keySpans.size() && !twice; ++k) {
                const auto [from, size] = m_keySpans[k];
                twice = size == key.size() && (size == 0 || m_keyText[from] == key[0])
                    && std::string_view(m_keyText).substr(from, size) == key;
            }
        } else {
            if (f.Many.empty())
                for (std::size_t k = f.KeysFrom; k < m_keySpans.size(); ++k)
                    f.Many.emplace(std::string_view(m_keyText).substr(m_keySpans[k].first, m_keySpans[k].second));
            twice = !f.Many.emplace(key).second;
        }
        if (twice)
            return Fail("the key \"" + std::string(key) + "\" appears twice in one object");
        f.Current = m_keySpans.size();
        m_keySpans.emplace_back(m_keyText.size(), key.size());
        m_keyText.append(key);
        return true;
    }
    bool EndObject() final
    {
        Pop();
        return OnObjectEnd();
    }
    bool BeginArray() final
    {
        Step();
        if (!OnArray())
            return false;
        m_path.push_back({ true, m_keySpans.size(), kNoKey, -1, {}, {} });
        return true;
    }
    bool EndArray() final
    {
        Pop();
        return true;
    }
    bool Value(const ej::Scalar& s) final
    {
        Step();
        return OnScalar(s);
    }

    void Pop()
    {
        const std::size_t from = m_path.back().KeysFrom;
        if (from < m_keySpans.size()) {
            m_keyText.resize(m_keySpans[from].first);
            m_keySpans.resize(from);
        }
        m_path.pop_back();
    }

    std::vector<std::pair<std::size_t, std::size_t>> m_keySpans;
    std::string m_keyText;
    std::vector<Frame> m_path;
    std::string m_problem;
};

const char* KindName(ej::ScalarKind kind)
{
    // The wording completes messages such as "region 5's LegalRep is a text, not a whole number".
    switch (kind) {
    case ej::ScalarKind::Null:
        return "null";
    case ej::ScalarKind::Boolean:
        return "true or false";
    case ej::ScalarKind::Integer:
    case ej::ScalarKind::BigInteger:
        return "a whole number";
    case ej::ScalarKind::Float:
    case ej::ScalarKind::NonFinite:
        return "a number with a fraction";
    case ej::ScalarKind::String:
        return "a text";
    }
    return "a value";
}

// A whole-number field as the engine reads it: its deserializer turns a number written with a
// fraction or an exponent into the field's integer type too (36.0, 1E+01). Kelvar takes such a
// number when it is whole; one with a fraction the engine would round, Kelvar refuses.
std::optional<std::int64_t> WholeNumber(const ej::Scalar& s)
{
    if (s.Kind == ej::ScalarKind::Integer)
        return s.Integer;
    if (s.Kind == ej::ScalarKind::Float && std::isfinite(s.Float) && s.Float == std::trunc(s.Float)
        && std::fabs(s.Float) < 9.0e15)
        return static_cast<std::int64_t>(s.Float);
    return std::nullopt;
}

// A region's LegalRep as the document holds it: a whole number of 16 bits, the engine's short.
std::optional<std::int16_t> Reputation(const ej::Scalar& s)
{
    const auto whole = WholeNumber(s);
    if (!whole || *whole < std::numeric_limits<std::int16_t>::min()
        || *whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*whole);
}

// The descriptive columns keep the classic record's field widths. A code outside a byte (the
// engine's -1 for "none") becomes 255, which names nothing in any table; a wider number is held
// at the nearest end of 16 bits. Neither is ever written back.
std::uint8_t ByteCode(std::int64_t v) { return v >= 0 && v <= 255 ? static_cast<std::uint8_t>(v) : 255; }
std::int16_t Word(std::int64_t v)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A name as the lists hold it, cut (at a character's start) where the field ends.
FactionName NameOf(std::string_view text)
{
    std::size_t size = std::min(text.size(), FactionName::kCapacity);
    // text[size] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut lies inside a character, so it moves back to that character's first byte. A text that
    // fits skips the loop.
    while (size > 0 && size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return FactionName(text.substr(0, size));
}

// A text the reader stopped in: where, and whether its JSON or the layout of its data is at fault.
Problem ReadProblem(const char* file, const ej::Error& error, const std::string& problem)
{
    if (error.TooLarge)
        return Problem(ProblemKind::TooLarge, file);
    // The reader's word "stopped" means that a visitor returned false: the JSON was readable up to
    // there, and the reason is the visitor's own.
    const bool syntax = error.What != "stopped";
    Problem damaged(ProblemKind::Damaged, file);
    damaged.Damaged = syntax ? Damage::Syntax : Damage::Layout;
    damaged.Line = static_cast<int>(error.Line);
    damaged.Column = static_cast<int>(error.Column);
    damaged.Detail = syntax ? error.What : problem;
    return damaged;
}

Problem DamagedFile(const char* file, Damage damage, int count = 0, int expected = 0)
{
    Problem damaged(ProblemKind::Damaged, file);
    damaged.Damaged = damage;
    return damaged.Counts(count, expected);
}

// ---- SaveData.txt: playerData.playerEntity.regionData[k].LegalRep --------------------------

constexpr std::string_view kLayout = "the player's data is not laid out as the game writes it";

class RegionVisitor final : public PathVisitor {
public:
    RegionVisitor(int file, UnityRegionsRead& out) : m_file(file), m_out(out) {}

    bool SawList() const { return m_sawList; }
    bool FirstHasValues() const { return m_firstHasValues; }

private:
    bool AtList() const { return PathIs({ "playerData", "playerEntity", "regionData" }); }
    bool AtRecord() const { return PathIs({ "playerData", "playerEntity", "regionData", "[]" }); }
    bool AtParent() const { return PathIs({ "playerData" }) || PathIs({ "playerData", "playerEntity" }); }

    bool Container(bool object)
    {
        if (PathIs({}))
            return object || Fail("it is not a save's data");
        if (AtParent())
            return object || Fail(std::string(kLayout));
        if (AtList()) {
            m_sawList = true;
            return !object || Fail("its regionData is not a list");
        }
        if (AtRecord()) {
            if (IndexAt(3) >= kRegionCount)
                return true; // the game uses the first 62 only
            if (!object)
                return Fail("region " + std::to_string(IndexAt(3)) + " is not a record");
            m_inRecord = true;
            m_legalRep.reset();
            m_punishment = {};
            return true;
        }
        // The game throws a list away whose first record has no Values (older saves) and
        // starts every region afresh.
        if (m_inRecord && IndexAt(3) == 0 && PathIs({ "playerData", "playerEntity", "regionData", "[]", "Values" }))
            m_firstHasValues = !object;
        return true;
    }

    bool OnObject() override { return Container(true); }
    bool OnArray() override { return Container(false); }

    bool OnObjectEnd() override
    {
        if (!m_inRecord || !AtRecord())
            return true;
        m_inRecord = false;
        const int k = static_cast<int>(IndexAt(3));
        // The engine takes a record without LegalRep (or with the key spelt otherwise, such as
        // legalRep) for 0: the row shows 0, and with no digits to replace it takes no edit.
        if (!m_legalRep) {
            m_out.Rows.push_back({ k, ValueSite { m_file, 0, 0 }, 0, 0, m_punishment });
            return true;
        }
        m_out.Rows.push_back({ k, m_legalRep->first, m_legalRep->second, m_legalRep->second, m_punishment });
        return true;
    }

    bool OnScalar(const ej::Scalar& s) override
    {
        const bool null = s.Kind == ej::ScalarKind::Null;
        if (PathIs({}))
            return Fail("it is not a save's data");
        if (AtParent() || AtList()) {
            if (AtList())
                m_sawList = m_sawList || !null;
            return null || Fail(AtList() ? std::string("its regionData is not a list") : std::string(kLayout));
        }
        if (AtRecord())
            return IndexAt(3) >= kRegionCount || Fail("region " + std::to_string(IndexAt(3)) + " is not a record");
        if (PathIs({ "playerData", "playerEntity", "crimeCommitted" })) {
            // The serializer writes an enumeration by its member's name; it reads a number too.
            // Anything else the game would not load as a crime, and it is left alone.
            const ValueSite site { m_file, s.Where.Offset, s.Where.Length };
            if (s.Kind == ej::ScalarKind::String) {
                if (const auto crime = CrimeOfEnumName(s.Text))
                    m_out.Crime = { true, site, *crime, *crime, true };
            } else if (s.Kind == ej::ScalarKind::Integer && s.Integer >= 0 && s.Integer < kCrimeCount) {
                const int crime = static_cast<int>(s.Integer);
                m_out.Crime = { true, site, crime, crime, false };
            }
            return true;
        }
        if (m_inRecord && PathIs({ "playerData", "playerEntity", "regionData", "[]", "SeverePunishmentFlags" })) {
            // A byte in the game: a value it could not hold is left alone.
            if (s.Kind == ej::ScalarKind::Integer && s.Integer >= 0 && s.Integer <= kMaximumPunishment) {
                const int flags = static_cast<int>(s.Integer);
                m_punishment = { true, { m_file, s.Where.Offset, s.Where.Length }, flags, flags, false };
            }
            return true;
        }
        if (!m_inRecord || !PathIs({ "playerData", "playerEntity", "regionData", "[]", "LegalRep" }))
            return true;
        const auto value = Reputation(s);
        if (!value)
            return Fail("region " + std::to_string(IndexAt(3)) + "'s LegalRep is "
                + (s.Kind == ej::ScalarKind::Integer || s.Kind == ej::ScalarKind::BigInteger
                        ? std::string("outside -32768..32767")
                        : std::string(KindName(s.Kind)) + ", not a whole number"));
        m_legalRep.emplace(ValueSite { m_file, s.Where.Offset, s.Where.Length }, *value);
        return true;
    }

    int m_file;
    UnityRegionsRead& m_out;
    bool m_sawList = false;
    bool m_firstHasValues = false;
    bool m_inRecord = false;
    std::optional<std::pair<ValueSite, std::int16_t>> m_legalRep;
    RecordField m_punishment;
};

// ---- FactionData.txt: factionDict[k] = { "Key": id, "Value": { fields } } --------------------

class FactionVisitor final : public PathVisitor {
public:
    FactionVisitor(int file, UnityFactionsRead& out) : m_file(file), m_out(out) {}

    bool SawList() const { return m_sawList; }
    // Each row's region as the file has it (-1 for none), before it is cut to a byte.
    const std::vector<std::int64_t>& Regions() const { return m_regions; }

private:
    bool AtList() const { return PathIs({ "factionDict" }); }
    bool AtEntry() const { return PathIs({ "factionDict", "[]" }); }
    bool AtValue() const { return PathIs({ "factionDict", "[]", "Value" }); }

    std::string Which() const
    {
        // Numbered as show's Record column and set --record number it, from 0.
        std::string text = "record " + std::to_string(m_out.Rows.size());
        if (m_key)
            text += " (Key " + std::to_string(*m_key) + ")";
        return text;
    }

    bool Container(bool object)
    {
        if (PathIs({}))
            return object || Fail("it is not the game's faction data");
        if (AtList()) {
            m_sawList = true;
            return !object || Fail("its factionDict is not a list");
        }
        if (AtEntry()) {
            if (!object)
                return Fail(Which() + " is not a Key and a Value");
            m_inEntry = true;
            m_key.reset();
            m_rep.reset();
            m_wideRep.reset();
            m_widePower.reset();
            m_region = -1;
            m_sawValue = false;
            m_fields = FactionRecord {};
            return true;
        }
        if (m_inEntry && PathIs({ "factionDict", "[]", "Key" }))
            return Fail(Which() + "'s Key is not a whole number");
        if (m_inEntry && AtValue()) {
            m_sawValue = true;
            m_inValue = object;
            return object || Fail(Which() + "'s Value is not a record");
        }
        if (m_inEntry && AtFieldOfValue() && IsReadField(LastKey()))
            return Fail(Which() + "'s " + std::string(LastKey()) + " is not a single value");
        return true;
    }

    bool OnObject() override { return Container(true); }
    bool OnArray() override { return Container(false); }

    bool OnObjectEnd() override
    {
        if (m_inValue && AtValue())
            m_inValue = false;
        if (!m_inEntry || !AtEntry())
            return true;
        m_inEntry = false;
        if (!m_key)
            return Fail(Which() + " has no Key");
        if (!m_sawValue)
            return Fail(Which() + " has no Value");
        if (!m_rep)
            return Fail(Which() + " has no rep");
        if (!m_keys.insert(*m_key).second)
            return Fail("the Key " + std::to_string(*m_key) + " appears twice in factionDict");
        FactionEntry entry;
        entry.Record = static_cast<int>(m_out.Rows.size());
        entry.Fields = m_fields;
        entry.Fields.Reputation = m_rep->second;
        entry.Site = m_rep->first;
        entry.Current = m_rep->second;
        entry.WideReputation = m_wideRep;
        entry.WidePower = m_widePower;
        entry.Key = *m_key;
        m_out.Rows.push_back(entry);
        m_out.Keys.push_back(*m_key);
        m_regions.push_back(m_region);
        return true;
    }

    // Directly inside an entry's Value record: told by the record's start and end rather than
    // by comparing the path's keys at each of its values.
    bool AtFieldOfValue() const { return m_inValue && Depth() == 4; }

    // The fields read, in the order of kReadFields.
    enum Field {
        kType,
        kRegion,
        kRuler,
        kName,
        kRep,
        kPower,
        kId,
        kVam,
        kFace,
        kRace,
        kSocialGroup,
        kGuildGroup,
        kAlly1,
        kAlly2,
        kAlly3,
        kEnemy1,
        kEnemy2,
        kEnemy3,
        kNotRead
    };
    static constexpr std::string_view kReadFields[] = { "type", "region", "ruler", "name", "rep", "power", "id", "vam",
        "face", "race", "sgroup", "ggroup", "ally1", "ally2", "ally3", "enemy1", "enemy2", "enemy3" };

    // Asked of every value in every record: the first letter and the length tell most keys
    // apart before their text is compared.
    static Field FieldOf(std::string_view key)
    {
        if (key.empty())
            return kNotRead;
        for (std::size_t k = 0; k < std::size(kReadFields); ++k) {
            const std::string_view name = kReadFields[k];
            if (name.size() == key.size() && name[0] == key[0] && name == key)
                return static_cast<Field>(k);
        }
        return kNotRead;
    }
    static bool IsReadField(std::string_view key) { return FieldOf(key) != kNotRead; }

    bool OnScalar(const ej::Scalar& s) override
    {
        const bool null = s.Kind == ej::ScalarKind::Null;
        if (PathIs({}))
            return Fail("it is not the game's faction data");
        if (AtList())
            return Fail(null ? "it holds no faction list" : "its factionDict is not a list");
        if (AtEntry())
            return Fail(Which() + " is not a Key and a Value");
        if (!m_inEntry)
            return true;
        if (PathIs({ "factionDict", "[]", "Key" })) {
            const auto key = WholeNumber(s);
            if (!key || *key < std::numeric_limits<std::int32_t>::min()
                || *key > std::numeric_limits<std::int32_t>::max())
                return Fail(Which() + "'s Key is not a faction id");
            m_key = *key;
            return true;
        }
        if (AtValue()) {
            m_sawValue = true;
            return Fail(Which() + "'s Value is not a record");
        }
        if (!AtFieldOfValue())
            return true;
        const std::string_view key = LastKey();
        const Field field = FieldOf(key);
        if (field == kNotRead)
            return true;
        if (field == kName) {
            if (s.Kind != ej::ScalarKind::String && !null)
                return Fail(Which() + "'s name is " + KindName(s.Kind) + ", not a text");
            m_fields.Name = NameOf(s.Text);
            return true;
        }
        if (field == kRep) {
            // An int in the engine: a rep beyond 16 bits is held at the nearest end of them and
            // shown whole; an edit writes its own digits in its place.
            const auto value = WholeNumber(s);
            if (!value || *value < std::numeric_limits<std::int32_t>::min()
                || *value > std::numeric_limits<std::int32_t>::max())
                return Fail(Which() + "'s rep is "
                    + (s.Kind == ej::ScalarKind::Integer || s.Kind == ej::ScalarKind::BigInteger
                            ? std::string("beyond the game's whole numbers")
                            : std::string(KindName(s.Kind)) + ", not a whole number"));
            m_rep.emplace(ValueSite { m_file, s.Where.Offset, s.Where.Length }, Word(*value));
            m_wideRep = *value != Word(*value) ? std::optional<std::int64_t>(*value) : std::nullopt;
            return true;
        }
        const auto whole = WholeNumber(s);
        if (!whole)
            return Fail(Which() + "'s " + std::string(key) + " is " + KindName(s.Kind) + ", not a whole number");
        const std::int64_t v = *whole;
        FactionRecord& f = m_fields;
        if (field == kType)
            f.Type = ByteCode(v);
        else if (field == kRegion) {
            f.Region = ByteCode(v);
            m_region = v;
        } else if (field == kRuler)
            f.Ruler = ByteCode(v);
        else if (field == kPower) {
            f.Power = Word(v);
            m_widePower = v != f.Power ? std::optional<std::int64_t>(v) : std::nullopt;
        } else if (field == kId)
            f.Id = Word(v);
        else if (field == kVam)
            f.VampireClan = Word(v);
        else if (field == kFace)
            f.Face = ByteCode(v);
        else if (field == kRace)
            f.Race = ByteCode(v);
        else if (field == kSocialGroup)
            f.SocialGroup = ByteCode(v);
        else if (field == kGuildGroup)
            f.GuildGroup = ByteCode(v);
        else if (field >= kAlly1 && field <= kAlly3)
            f.Allies[static_cast<std::size_t>(2 * (key.back() - '1'))] = Word(v);
        else if (field >= kEnemy1 && field <= kEnemy3)
            f.Enemies[static_cast<std::size_t>(2 * (key.back() - '1'))] = Word(v);
        return true;
    }

    int m_file;
    UnityFactionsRead& m_out;
    bool m_sawList = false;
    bool m_inEntry = false;
    bool m_sawValue = false;
    bool m_inValue = false;
    std::optional<std::int64_t> m_key;
    std::optional<std::pair<ValueSite, std::int16_t>> m_rep;
    std::optional<std::int64_t> m_wideRep;
    std::optional<std::int64_t> m_widePower;
    FactionRecord m_fields;
    std::int64_t m_region = -1;
    std::vector<std::int64_t> m_regions;
    std::set<std::int64_t> m_keys;
};

// ---- SaveData.txt: playerData.guildMemberships[k] = { "Key": group, "Value": { rank, ... } } --
// (and vampireMemberships, the guilds kept aside while the player is a vampire)

class GuildVisitor final : public PathVisitor {
public:
    GuildVisitor(int file, std::vector<GuildEntry>& out) : m_file(file), m_out(out) {}

private:
    std::string_view ListKey() const { return m_vampire ? "vampireMemberships" : "guildMemberships"; }
    // The path is one of the two lists themselves.
    bool AtList() const
    {
        return Depth() == 2 && PathIs({ "playerData", LastKey() })
            && (LastKey() == "guildMemberships" || LastKey() == "vampireMemberships");
    }
    bool AtEntry() const { return PathIs({ "playerData", ListKey(), "[]" }); }
    bool AtKey() const { return PathIs({ "playerData", ListKey(), "[]", "Key" }); }
    bool AtValue() const { return PathIs({ "playerData", ListKey(), "[]", "Value" }); }
    bool AtField() const { return Depth() == 5 && PathIs({ "playerData", ListKey(), "[]", "Value", LastKey() }); }

    std::string Which() const { return std::string(ListKey()) + " entry " + std::to_string(m_count + 1); }

    bool Container(bool object)
    {
        if (AtList()) {
            m_vampire = LastKey() == "vampireMemberships";
            m_count = 0;
            return !object || Fail("its " + std::string(ListKey()) + " is not a list");
        }
        if (AtEntry()) {
            if (!object)
                return Fail(Which() + " is not a Key and a Value");
            m_inEntry = true;
            m_key.reset();
            m_rank.reset();
            m_sawValue = false;
            m_entry = GuildEntry {};
            return true;
        }
        if (m_inEntry && AtKey())
            return Fail(Which() + "'s Key is not a whole number");
        if (m_inEntry && AtValue()) {
            m_sawValue = true;
            return object || Fail(Which() + "'s Value is not a record");
        }
        if (m_inEntry && AtField() && IsReadField(LastKey()))
            return Fail(Which() + "'s " + std::string(LastKey()) + " is not a single value");
        return true;
    }

    static bool IsReadField(std::string_view key)
    {
        return key == "rank" || key == "lastRankChange" || key == "variant" || key == "flags";
    }

    bool OnObject() override { return Container(true); }
    bool OnArray() override { return Container(false); }

    bool OnObjectEnd() override
    {
        if (!m_inEntry || !AtEntry())
            return true;
        m_inEntry = false;
        if (!m_key)
            return Fail(Which() + " has no Key");
        if (!m_sawValue)
            return Fail(Which() + " has no Value");
        if (!m_rank)
            return Fail(Which() + " has no rank");
        for (const GuildEntry& other : m_out)
            if (other.Vampire == m_vampire && other.GuildGroup == *m_key)
                return Fail("the Key " + std::to_string(*m_key) + " appears twice in " + std::string(ListKey()));
        m_entry.Vampire = m_vampire;
        m_entry.GuildGroup = static_cast<int>(*m_key);
        m_entry.Site = m_rank->first;
        m_entry.Loaded = m_entry.Current = m_rank->second;
        // The guilds of one faction name it themselves; a temple or a knightly order is the
        // faction its variant names.
        const auto fixed = GuildFactionId(m_entry.GuildGroup);
        m_entry.FactionId = fixed ? *fixed : (m_entry.Variant > 0 ? m_entry.Variant : -1);
        m_out.push_back(m_entry);
        ++m_count;
        return true;
    }

    bool OnScalar(const ej::Scalar& s) override
    {
        if (AtList())
            return s.Kind == ej::ScalarKind::Null || Fail("its " + std::string(LastKey()) + " is not a list");
        if (AtEntry())
            return Fail(Which() + " is not a Key and a Value");
        if (!m_inEntry)
            return true;
        const auto whole = [&](std::int64_t& into) {
            if (s.Kind != ej::ScalarKind::Integer || s.Integer < std::numeric_limits<std::int32_t>::min()
                || s.Integer > std::numeric_limits<std::int32_t>::max())
                return Fail(Which() + "'s " + std::string(LastKey()) + " is not a whole number of 32 bits");
            into = s.Integer;
            return true;
        };
        std::int64_t v = 0;
        if (AtKey()) {
            if (!whole(v))
                return false;
            m_key = v;
            return true;
        }
        if (AtValue()) {
            m_sawValue = true;
            return Fail(Which() + "'s Value is not a record");
        }
        if (!AtField() || !IsReadField(LastKey()))
            return true;
        if (!whole(v))
            return false;
        const std::string_view key = LastKey();
        if (key == "rank")
            m_rank.emplace(ValueSite { m_file, s.Where.Offset, s.Where.Length }, static_cast<int>(v));
        else if (key == "lastRankChange")
            m_entry.LastRankChange = v;
        else if (key == "variant")
            m_entry.Variant = static_cast<int>(v);
        else
            m_entry.Flags = static_cast<int>(v);
        return true;
    }

    int m_file;
    std::vector<GuildEntry>& m_out;
    bool m_vampire = false;
    int m_count = 0;
    bool m_inEntry = false;
    bool m_sawValue = false;
    std::optional<std::int64_t> m_key;
    std::optional<std::pair<ValueSite, int>> m_rank;
    GuildEntry m_entry;
};

// Hands one read to two visitors: the first decides whether the read goes on; the second is
// left out from where it stops, its reason kept. Lets the memberships come from the same pass
// over SaveData.txt as the regions.
class Tee final : public ej::Visitor {
public:
    Tee(ej::Visitor& first, ej::Visitor& second) : m_first(first), m_second(&second) {}
    bool SecondStopped() const { return m_second == nullptr; }

private:
    template <class Call>
    bool Both(const Call& call)
    {
        if (!call(m_first))
            return false;
        if (m_second && !call(*m_second))
            m_second = nullptr;
        return true;
    }
    bool BeginObject() override
    {
        return Both([](ej::Visitor& v) { return v.BeginObject(); });
    }
    bool Key(std::string_view key) override
    {
        return Both([key](ej::Visitor& v) { return v.Key(key); });
    }
    bool EndObject() override
    {
        return Both([](ej::Visitor& v) { return v.EndObject(); });
    }
    bool BeginArray() override
    {
        return Both([](ej::Visitor& v) { return v.BeginArray(); });
    }
    bool EndArray() override
    {
        return Both([](ej::Visitor& v) { return v.EndArray(); });
    }
    bool Value(const ej::Scalar& s) override
    {
        return Both([&s](ej::Visitor& v) { return v.Value(s); });
    }

    ej::Visitor& m_first;
    ej::Visitor* m_second;
};

// ---- SaveInfo.txt: saveName, characterName ----------------------------------------------------

class InfoVisitor final : public PathVisitor {
public:
    explicit InfoVisitor(UnitySaveInfo& out) : m_out(out) {}

private:
    // Only a list at the very top is refused; lists and objects further down are passed over.
    bool OnArray() override { return !PathIs({}) || Fail("it is not a save's description"); }
    bool OnScalar(const ej::Scalar& s) override
    {
        if (PathIs({}))
            return Fail("it is not a save's description");
        // A name of another kind is ignored and its text stays empty, without failing the read.
        if (s.Kind == ej::ScalarKind::String && PathIs({ "saveName" }))
            m_out.SaveName = s.Text;
        if (s.Kind == ej::ScalarKind::String && PathIs({ "characterName" }))
            m_out.CharacterName = s.Text;
        return true;
    }
    UnitySaveInfo& m_out;
};

} // namespace

UnityRegionsRead ReadUnityRegions(std::span<const unsigned char> saveData, int file, UnityGuildsRead* guilds)
{
    UnityRegionsRead out;
    RegionVisitor visitor(file, out);
    std::optional<ej::Error> error;
    if (guilds) {
        GuildVisitor guildVisitor(file, guilds->Rows);
        Tee both(visitor, guildVisitor);
        error = ej::Read(saveData, both);
        if (both.SecondStopped()) {
            guilds->Rows.clear();
            guilds->Why = DamagedFile(kUnitySaveDataFile, Damage::GuildLayout);
            guilds->Why.Detail = guildVisitor.Problem();
        }
    } else {
        error = ej::Read(saveData, visitor);
    }
    auto stop = [&](Problem why) {
        out.Stop = LoadStop::Damaged;
        out.Why = std::move(why);
    };
    if (error)
        stop(ReadProblem(kUnitySaveDataFile, *error, visitor.Problem()));
    else if (!visitor.SawList())
        stop(DamagedFile(kUnitySaveDataFile, Damage::NoRegionData));
    else if (out.Rows.size() < static_cast<std::size_t>(kRegionCount))
        stop(DamagedFile(kUnitySaveDataFile, Damage::TooFewRegions, static_cast<int>(out.Rows.size()), kRegionCount));
    else if (!visitor.FirstHasValues()) {
        out.Rows.clear();
        stop(DamagedFile(kUnitySaveDataFile, Damage::OldRegionData));
    }
    return out;
}

UnityGuildsRead ReadUnityGuilds(std::span<const unsigned char> saveData, int file)
{
    UnityGuildsRead out;
    GuildVisitor visitor(file, out.Rows);
    if (const auto error = ej::Read(saveData, visitor)) {
        out.Rows.clear();
        out.Why = ReadProblem(kUnitySaveDataFile, *error, visitor.Problem());
        if (out.Why.Damaged == Damage::Layout)
            out.Why.Damaged = Damage::GuildLayout;
    }
    return out;
}

UnityFactionsRead ReadUnityFactions(std::span<const unsigned char> factionData, int file)
{
    UnityFactionsRead out;
    FactionVisitor visitor(file, out);
    const auto error = ej::Read(factionData, visitor);
    // Does not return on an error: the rows read up to there still get their regions and clan
    // names below.
    if (error) {
        out.Stop = LoadStop::Damaged;
        out.Why = ReadProblem(kUnityFactionDataFile, *error, visitor.Problem());
    } else if (!visitor.SawList() || out.Rows.empty()) {
        out.Stop = LoadStop::Damaged;
        out.Why = DamagedFile(kUnityFactionDataFile, Damage::NoFactions);
    }
    // Early saves counted regions from 1, as FACTION.TXT does; the game tells them by the
    // Daggerfall faction (201) having region 18, not 17, and counts every region down by one.
    const auto daggerfall = std::find(out.Keys.begin(), out.Keys.end(), kUnityDaggerfallFactionKey);
    // When the test holds, a region of 18 becomes 17, while -1 is left alone because it means no
    // region and not a number to count down.
    if (daggerfall != out.Keys.end()
        && visitor.Regions()[static_cast<std::size_t>(daggerfall - out.Keys.begin())] == 18) {
        for (std::size_t row = 0; row < out.Rows.size(); ++row)
            if (visitor.Regions()[row] != -1)
                out.Rows[row].Fields.Region = ByteCode(visitor.Regions()[row] - 1);
    }
    // The vampire clan is the first record in file order, listed or not, with that id.
    for (FactionEntry& entry : out.Rows) {
        // A ruler code of 0 leaves Clan untouched, and so does a clan id that matches no row.
        if (entry.Fields.Ruler == 0)
            continue;
        const auto clan = std::find_if(out.Rows.begin(), out.Rows.end(),
            [&](const FactionEntry& other) { return other.Fields.Id == entry.Fields.VampireClan; });
        if (clan != out.Rows.end())
            entry.Clan = clan->Fields.Name;
    }
    return out;
}

Result<UnitySaveInfo> ReadUnitySaveInfo(std::span<const unsigned char> saveInfo)
{
    UnitySaveInfo info;
    InfoVisitor visitor(info);
    // A description without one or both names is not an error; the missing text is simply empty.
    if (const auto error = ej::Read(saveInfo, visitor, { 1u << 20, 32 }))
        return ReadProblem(kUnitySaveInfoFile, *error, visitor.Problem());
    return info;
}

Result<UnitySaveInfo> ReadUnitySaveInfoFile(const fs::path& saveFolder)
{
    auto source = ReadSource(FindFileNoCase(saveFolder, kUnitySaveInfoFile));
    if (!source)
        return source.Why();
    return ReadUnitySaveInfo(source->Snapshot);
}

void LoadUnitySlot(SlotDocument& out, const fs::path& saveFolder, const NameTables& names, std::string savesFolder,
    int slot, const ProgressFn& progress)
{
    const auto info = ReadUnitySaveInfoFile(saveFolder);
    LoadUnitySlotNamed(
        out, saveFolder, info ? info->SaveName : std::string(), names, std::move(savesFolder), slot, progress);
}

void LoadUnitySlotNamed(SlotDocument& out, const fs::path& saveFolder, std::string slotName, const NameTables& names,
    std::string savesFolder, int slot, const ProgressFn& progress)
{
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Unity, names, std::move(savesFolder), slot);
    b.SetLimits(kUnityMinimumReputation, kUnityMaximumReputation);
    out.SetSlotName(std::move(slotName));

    // `gapWhenUnreadable`: the engine reads a file it cannot read as an empty text (ReadSaveFile in
    // SaveLoadManager.cs), which for faction data means the default factions.
    auto readFile = [&](const char* name, bool gapWhenUnreadable = false) -> bool {
        const fs::path file = FindFileNoCase(saveFolder, name);
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            b.SetStop(Problem(ProblemKind::NoFile, file));
            return false;
        }
        auto source = ReadSource(file);
        if (!source && gapWhenUnreadable && source.Why().Kind == ProblemKind::Unreadable) {
            b.SetGap(LoadGap::UnreadableFactionFile, file);
            return false;
        }
        if (!source) {
            b.SetStop(source.Why());
            return false;
        }
        if (LeadsOutsideGameFolder(file, out.GameFolder()))
            b.SetWriteRefusal(Problem(ProblemKind::LinkOutside, file));
        b.Files().push_back(std::move(*source));
        return true;
    };

    if (!readFile(kUnitySaveDataFile))
        return;
    UnityRegionsRead regions = ReadUnityRegions(b.Files().back().Snapshot, kUnitySaveDataIndex);
    b.Regions() = std::move(regions.Rows);
    b.Crime() = regions.Crime;
    if (progress)
        progress(Area::Regions, out.RegionCount());
    if (regions.Stop != LoadStop::Complete) {
        regions.Why.Path = b.Files().back().Path;
        b.SetStop(std::move(regions.Why));
        return;
    }

    // The engine loads a save without faction data, missing or empty, and gives it the default
    // factions: the regions are the save's own and stay editable.
    if (const fs::path file = FindFileNoCase(saveFolder, kUnityFactionDataFile); !PathExists(file)) {
        b.SetGap(LoadGap::NoFactionFile, file);
        return;
    }
    if (!readFile(kUnityFactionDataFile, true))
        return;
    if (b.Files().back().Snapshot.empty()) {
        b.SetGap(LoadGap::EmptyFactionFile, b.Files().back().Path);
        return;
    }
    UnityFactionsRead factions = ReadUnityFactions(b.Files().back().Snapshot, kUnityFactionDataIndex);
    b.Factions() = std::move(factions.Rows);
    if (progress)
        progress(Area::Factions, out.FactionCount());
    if (factions.Stop != LoadStop::Complete) {
        factions.Why.Path = b.Files().back().Path;
        b.SetStop(std::move(factions.Why));
    }
}

Area LoadUnityFile(SlotDocument& out, SourceFile source, const NameTables& names)
{
    SlotDocument::Builder b { out };
    b.Start(SlotFormat::Unity, names, source.Path.parent_path().string(), -1);
    b.SetLimits(kUnityMinimumReputation, kUnityMaximumReputation);
    const std::string_view text(reinterpret_cast<const char*>(source.Snapshot.data()), source.Snapshot.size());
    // FactionData.txt is an object whose first member is factionDict; SaveData.txt never names it.
    const bool factionData = text.find("\"factionDict\"") != std::string_view::npos;
    const fs::path path = source.Path;
    b.Files().push_back(std::move(source));
    const auto& bytes = b.Files().back().Snapshot;
    if (factionData) {
        UnityFactionsRead factions = ReadUnityFactions(bytes, 0);
        b.Factions() = std::move(factions.Rows);
        if (factions.Stop != LoadStop::Complete) {
            factions.Why.Path = path;
            b.SetStop(std::move(factions.Why));
        }
        return Area::Factions;
    }
    UnityRegionsRead regions = ReadUnityRegions(bytes, 0);
    b.Regions() = std::move(regions.Rows);
    if (regions.Stop != LoadStop::Complete) {
        regions.Why.Path = path;
        b.SetStop(std::move(regions.Why));
    }
    return Area::Regions;
}

} // namespace kelvar
