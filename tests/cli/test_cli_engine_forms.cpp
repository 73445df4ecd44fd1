// The modern saves the engine's own readers load that are not laid out as its printer writes them:
// kelvar-cli shows them and writes an edit into them as into any other, the digits of the value
// and no other byte; a region whose file holds no LegalRep (the engine takes 0) shows 0 and takes
// no edit, saying why; an unreadable FactionData.txt is the default factions, as in the engine.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

#include <nlohmann/json.hpp>

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;
using nlohmann::json;

class CliEngineForms : public CliTest {
protected:
    CliEngineForms() { std::filesystem::create_directories(Saves()); }
    std::filesystem::path Saves() const { return Temp("Saves"); }
    std::filesystem::path File(const char* name) const { return us::SaveFolder(Saves(), 1) / name; }
    static std::string Text(const us::Text& t) { return { t.bytes.begin(), t.bytes.end() }; }

    // Writes save 1 of `plan` with its two texts as given.
    void WriteTexts(const us::SavePlan& plan, const std::string& saveData, const std::string& factionData) const
    {
        us::WriteSave(Saves(), plan);
        WriteText(File("SaveData.txt"), saveData);
        WriteText(File("FactionData.txt"), factionData);
    }

    json Shown(const char* list) const
    {
        const CliResult r = Run({ "show", Saves().string(), "1", list, "--format", "json" });
        EXPECT_EQ(r.Status, 0) << r;
        return r.Status == 0 ? json::parse(r.Out) : json();
    }

    const us::SavePlan m_plan = us::PlanOf(1);
    const us::Text m_saveData = us::SaveDataText(m_plan);
    const us::Text m_factionData = us::FactionDataText(m_plan);
};

std::string Replaced(std::string text, std::size_t at, std::size_t length, const std::string& with)
{
    return text.replace(at, length, with);
}

// The length of the number at `at`, however it is written.
std::size_t DigitsLength(const std::string& text, std::size_t at)
{
    return text.find_first_not_of("-+.0123456789eE", at) - at;
}

struct RegionForm {
    const char* name;
    // The text of SaveData.txt with region 5's LegalRep (at `at`) written otherwise, and where
    // the value's text lies in it then.
    std::pair<std::string, std::size_t> (*make)(const std::string& text, std::size_t at);
    int shown;
};

void PrintTo(const RegionForm& c, std::ostream* out) { *out << c.name; }

class CliRegionForm : public CliEngineForms, public ::testing::WithParamInterface<RegionForm> {};

TEST_P(CliRegionForm, isShown_andAnEditWritesItsDigitsInItsPlace)
{
    const std::string text = Text(m_saveData);
    const std::size_t at = m_saveData.offsets[5];
    const auto [odd, valueAt] = GetParam().make(text, at);
    WriteTexts(m_plan, odd, Text(m_factionData));

    const json shown = Shown("--regions");
    EXPECT_EQ(shown["regions"][5]["Reputation"], GetParam().shown) << shown["regions"][5];
    EXPECT_EQ(shown["regions"][6]["Reputation"], m_plan.legalRep[6]);

    const CliResult set = Run({ "set", Saves().string(), "1", "--index", "5", "-9", "--index", "6", "7" });
    ASSERT_EQ(set.Status, 0) << set;
    std::string expected = Replaced(odd, valueAt, DigitsLength(odd, valueAt), "-9");
    const std::size_t six = expected.find(std::to_string(m_plan.legalRep[6]), m_saveData.offsets[6] - 4);
    expected = Replaced(expected, six, std::to_string(m_plan.legalRep[6]).size(), "7");
    EXPECT_TRUE(ReadText(File("SaveData.txt")) == expected) << "the digits of regions 5 and 6 and no other byte";
    EXPECT_EQ(Shown("--regions")["regions"][5]["Reputation"], -9);
}

INSTANTIATE_TEST_SUITE_P(Modern, CliRegionForm,
    ::testing::Values(RegionForm { "legalRepWrittenAsAFloat",
                          [](const std::string& t, std::size_t at) {
                              return std::pair { Replaced(t, at, DigitsLength(t, at), "1E+01"), at };
                          },
                          10 },
        RegionForm { "noBreakSpaceBeforeTheValue",
            [](const std::string& t, std::size_t at) {
                const std::string withValue = Replaced(t, at, DigitsLength(t, at), "12");
                return std::pair { Replaced(withValue, at - 1, 1, "\xC2\xA0"), at + 1 };
            },
            12 },
        RegionForm { "verticalTabAndFormFeed",
            [](const std::string& t, std::size_t at) {
                const std::string withValue = Replaced(t, at, DigitsLength(t, at), "12");
                const std::size_t lineStart = withValue.rfind('\n', at);
                return std::pair { Replaced(Replaced(withValue, at - 1, 1, "\v"), lineStart, 1, "\f"), at };
            },
            12 },
        RegionForm { "noCommaAfterTheValue",
            [](const std::string& t, std::size_t at) {
                const std::string withValue = Replaced(t, at, DigitsLength(t, at), "12");
                const std::size_t comma = withValue.find(',', at);
                return std::pair { Replaced(withValue, comma, 1, ""), at };
            },
            12 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliEngineForms, aRepWrittenAsAFloat_andNoCommaBetweenFactions_areShownAndEdited)
{
    std::string factions = Text(m_factionData);
    const std::size_t at = m_factionData.offsets[3];
    factions = Replaced(factions, at, DigitsLength(factions, at), "36.0");
    // The comma between records 4 and 5 of factionDict.
    const std::size_t next = factions.rfind("\"Key\"", m_factionData.offsets[5]);
    const std::size_t comma = factions.rfind(',', factions.rfind('{', next));
    factions = Replaced(factions, comma, 1, "");
    WriteTexts(m_plan, Text(m_saveData), factions);

    const json shown = Shown("--factions");
    EXPECT_EQ(shown["factions"][3]["Reputation"], 36);
    EXPECT_EQ(shown["factions"][5]["Reputation"], m_plan.factions[5].rep);
    const CliResult set = Run({ "set", Saves().string(), "1", "--record", "3", "42" });
    ASSERT_EQ(set.Status, 0) << set;
    EXPECT_TRUE(ReadText(File("FactionData.txt")) == Replaced(factions, at, 4, "42"));
}

// The engine's rep and power are ints: shown whole, and an edit of the rep writes its digits.
TEST_F(CliEngineForms, aRepAndAPowerBeyond16Bits_areShownWhole_andTheRepEdited)
{
    us::SavePlan plan = m_plan;
    plan.factions[3].rep = 40000;
    plan.factions[3].power = 70000;
    us::WriteSave(Saves(), plan);

    const json shown = Shown("--factions");
    EXPECT_EQ(shown["factions"][3]["Reputation"], 40000);
    EXPECT_EQ(shown["factions"][3]["Power"], 70000);
    EXPECT_EQ(shown["factions"][3]["fields"]["power"], 70000);
    const CliResult table = Run({ "show", Saves().string(), "1", "--factions", "--format", "csv" });
    EXPECT_NE(table.Out.find(",40000,"), std::string::npos) << table;

    // show's own output applied back is no change, the whole number included.
    for (const char* format : { "csv", "json" }) {
        const CliResult out = Run({ "show", Saves().string(), "1", "--factions", "--format", format });
        WriteText(Temp(std::string("factions.") + format), out.Out);
        const CliResult back = Run(
            { "apply", Saves().string(), "1", Temp(std::string("factions.") + format).string() });
        EXPECT_EQ(back.Status, 0) << back;
        EXPECT_NE(back.Err.find("nothing to write"), std::string::npos) << back;
    }

    // 32767 is what the document holds for 40000, not what the file holds: a change, held to the limits.
    const CliResult end = Run({ "set", Saves().string(), "1", "--record", "3", "32767" });
    EXPECT_EQ(end.Status, 1) << end;
    EXPECT_NE(end.Err.find("is not a number between -100 and 100"), std::string::npos) << end;

    const CliResult set = Run({ "set", Saves().string(), "1", "--record", "3", "-42" });
    ASSERT_EQ(set.Status, 0) << set;
    plan.factions[3].rep = -42;
    EXPECT_EQ(ReadBytes(File("FactionData.txt")), us::FactionDataText(plan).bytes);
}

// A region record without LegalRep, or with the key spelt legalRep: the engine takes 0.
TEST_F(CliEngineForms, aRegionWithoutLegalRep_showsZero_andTakesNoEdit_sayingWhy)
{
    std::string text = Text(m_saveData);
    const std::size_t key = text.rfind("\"LegalRep\"", m_saveData.offsets[5]);
    text = Replaced(text, key, 10, "\"legalRep\"");
    WriteTexts(m_plan, text, Text(m_factionData));
    const auto before = Snapshot();

    const CliResult show = Run({ "show", Saves().string(), "1", "--regions", "--format", "json" });
    ASSERT_EQ(show.Status, 0) << show;
    EXPECT_EQ(json::parse(show.Out)["regions"][5]["Reputation"], 0);
    EXPECT_NE(
        show.Err.find("region 5 (Dwynnen) takes no edit: SaveData.txt holds no LegalRep for it"), std::string::npos)
        << show;

    const CliResult refused = Run({ "set", Saves().string(), "1", "--index", "5", "3", "--format", "json" });
    EXPECT_EQ(refused.Status, 1) << refused;
    EXPECT_EQ(json::parse(refused.Out)["reason"], "read-only-row") << refused;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());

    const CliResult same = Run({ "set", Saves().string(), "1", "--index", "5", "0" });
    EXPECT_EQ(same.Status, 0) << same;
    const CliResult other = Run({ "set", Saves().string(), "1", "--index", "6", "3" });
    ASSERT_EQ(other.Status, 0) << other;
    const std::size_t six = m_saveData.offsets[6];
    EXPECT_TRUE(ReadText(File("SaveData.txt")) == Replaced(text, six, DigitsLength(text, six), "3"));
}

// The engine reads a file it cannot read as an empty text: the default factions.
TEST_F(CliEngineForms, anUnreadableFactionData_isTheDefaultFactions_andTheRegionsAreEdited)
{
    us::WriteSave(Saves(), m_plan);
    std::filesystem::remove(File("FactionData.txt"));
    std::filesystem::create_directory(File("FactionData.txt"));

    const CliResult slots = Run({ "slots", Saves().string(), "--format", "json" });
    ASSERT_EQ(slots.Status, 0) << slots;
    EXPECT_EQ(json::parse(slots.Out)[0]["Loads"], true) << slots;
    EXPECT_NE(json::parse(slots.Out)[0]["Why"].get<std::string>().find("cannot be read"), std::string::npos) << slots;

    const json shown = Shown("--factions");
    EXPECT_EQ(shown["factions"], json::array());
    const CliResult set = Run({ "set", Saves().string(), "1", "--index", "5", "-9" });
    ASSERT_EQ(set.Status, 0) << set;
    us::SavePlan edited = m_plan;
    edited.legalRep[5] = -9;
    EXPECT_EQ(ReadBytes(File("SaveData.txt")), us::SaveDataText(edited).bytes);
}

// Kelvar matches names without regard to case and lists a save whose SaveInfo.txt it cannot read
// under its folder's name; the engine's Linux build lists none of these, and slots says so.
TEST_F(CliEngineForms, slots_saysWhichSavesTheGameOnLinuxDoesNotList)
{
    for (const int number : { 1, 2, 3, 4 }) {
        us::SavePlan plan = m_plan;
        plan.number = number;
        us::WriteSave(Saves(), plan);
    }
    std::filesystem::rename(us::SaveFolder(Saves(), 2), Saves() / "save2");
    std::filesystem::rename(us::SaveFolder(Saves(), 3) / "SaveInfo.txt", us::SaveFolder(Saves(), 3) / "saveinfo.txt");
    WriteText(us::SaveFolder(Saves(), 4) / "SaveInfo.txt", "");

    const CliResult r = Run({ "slots", Saves().string(), "--format", "json" });
    ASSERT_EQ(r.Status, 0) << r;
    const json list = json::parse(r.Out);
    ASSERT_EQ(list.size(), 4u) << r;
    EXPECT_EQ(list[0]["Why"], "") << r;
    EXPECT_EQ(list[1]["Why"], "the game on Linux does not list this save: its folder is not spelt SAVE2") << r;
    EXPECT_EQ(list[2]["Why"], "the game on Linux does not list this save: its file is not spelt SaveInfo.txt") << r;
    EXPECT_EQ(list[3]["Why"], "the game on Linux does not list this save: its SaveInfo.txt is empty or cannot be read")
        << r;
    for (const json& slot : list)
        EXPECT_EQ(slot["Loads"], true) << slot;
}

} // namespace
} // namespace kelvar::test
