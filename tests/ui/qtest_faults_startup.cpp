// The real main window's startup and Configuration command meeting damaged or unusable files:
// a Savename.txt that is huge, binary or not a file, a Kelvar.ini that cannot be created, read
// or rewritten, a binary installer record. The window starts, asks only what discovery asks,
// shows what it read literally, and writes nothing it should not.
#include "support/FolderPickerTestSeam.h"
#include "GameFolderMaker.h"
#include "core/Cp1252.h"
#include "support/MBoxTestSeam.h"
#include "core/GameFolderConfig.h"
#include "core/TextFile.h"
#include "support/Faults.h"
#include "ui/FactionPage.h"
#include "ui/FolderPicker.h"
#include "ui/ListView.h"
#include "ui/MainWindowRun.h"
#include "ui/TabStrip.h"

#include <functional>
#include <sys/stat.h>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
using test::ReadText;
using test::TreeSnapshot;
using test::Unwritable;
using test::WriteText;

QString SlotCaption(int slot) { return QString::fromStdString(DecodeCp1252(gm::SlotName(slot))); }

class StartupFault : public test::MainWindowTest {
protected:
    void Prepare(test::RunOptions options = {})
    {
        m_run.emplace(options);
        // A stock of answers, so that an unexpected box is counted instead of waiting for a click.
        MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(32, 0));
    }
    void TearDown() override
    {
        m_run.reset();
        MainWindowTest::TearDown();
    }

    test::MainWindowRun& Run() { return *m_run; }
    MainWindow& Window() { return m_run->Window(); }
    fs::path Root() const { return m_run->GameFolder().parent_path(); }
    fs::path Ini() const { return m_run->WorkFolder() / "Kelvar.ini"; }
    fs::path Savename(int slot) const { return gm::SavenamePath(m_run->GameFolder(), slot); }
    std::size_t BoxesAsked() const { return MBoxTestSeam::AskedBoxes().size(); }

private:
    std::optional<test::MainWindowRun> m_run;
};

struct DamagedName {
    const char* what;
    std::function<void(const fs::path& savename)> damage;
    std::function<QString()> caption; // what slot 2's tab shows
    friend void PrintTo(const DamagedName& c, std::ostream* os) { *os << c.what; }
};

class DamagedSavename : public StartupFault, public testing::WithParamInterface<DamagedName> {};

TEST_P(DamagedSavename, namesItsTabLiterallyAndTheRestAsEver)
{
    Prepare();
    GetParam().damage(Savename(2));
    const TreeSnapshot before(Root());
    Run().StartShown();

    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_EQ(SlotTabsOf(Window()).Caption(2), GetParam().caption());
    for (const int slot : { 0, 1, 3, 4, 5 })
        EXPECT_EQ(SlotTabsOf(Window()).Caption(slot), SlotCaption(slot)) << slot;
    // Painted with that caption, the strip still draws.
    EXPECT_FALSE(SlotTabsOf(Window()).grab().isNull());
    // The slot itself is not touched by a bad name: it loads.
    Run().LoadSlot(2);
    EXPECT_EQ(FactionPageOf(Window()).List()->RowCount(), gm::kFactionCount);
    EXPECT_EQ(TreeSnapshot(Root()).ChangesSince(before), std::vector<std::string> {});
}

// Bytes that are no name: controls, the C1 range, markup and an access-key sign, then a line end.
const std::string kBinaryName = "\x01\x02\x7F\x80\x81\x8D\xFF&x<b>b</b>\x0B\x0C";

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSavename,
    testing::Values(DamagedName { "millionCharactersWithoutLineEnd",
                        [](const fs::path& f) { WriteText(f, std::string(1'000'000, 'N')); },
                        [] { return QString(static_cast<qsizetype>(kMaxFirstLineBytes), QLatin1Char('N')); } },
        DamagedName { "binary",
            [](const fs::path& f) { WriteText(f, kBinaryName + "\r\n" + std::string("\0\xFF\xFE", 3)); },
            [] { return QString::fromStdString(DecodeCp1252(kBinaryName)); } },
        DamagedName {
            "nulFirst", [](const fs::path& f) { WriteText(f, std::string("\0Hero", 5)); }, [] { return QString(); } },
        DamagedName { "empty", [](const fs::path& f) { WriteText(f, ""); }, [] { return QStringLiteral("Save2"); } },
        DamagedName { "folder",
            [](const fs::path& f) {
                fs::remove(f);
                fs::create_directory(f);
            },
            [] { return QStringLiteral("Save2"); } },
        DamagedName { "fifo",
            [](const fs::path& f) {
                fs::remove(f);
                ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
            },
            [] { return QStringLiteral("Save2"); } }),
    [](const testing::TestParamInfo<DamagedName>& info) { return std::string(info.param.what); });

struct UnusableIni {
    const char* what;
    // Returns a guard that keeps the damage for the test's length, or nothing.
    std::function<std::unique_ptr<Unwritable>(const fs::path& work, const fs::path& ini)> damage;
    friend void PrintTo(const UnusableIni& c, std::ostream* os) { *os << c.what; }
};

class UnusableConfig : public StartupFault, public testing::WithParamInterface<UnusableIni> {};

// Startup cannot keep the folder in Kelvar.ini: it still discovers one (here the picker, as there
// is no installer record), uses it for this run, and leaves every file as it was.
TEST_P(UnusableConfig, discoversTheFolderForThisRunAndWritesNothing)
{
    Prepare({ .writeIni = false });
    const auto guard = GetParam().damage(Run().WorkFolder(), Ini());
    if (guard && !guard->Active())
        GTEST_SKIP() << "cannot make it unwritable here (neither the immutable attribute nor permissions)";
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(Run().GameFolder().string()) });
    const TreeSnapshot before(Root());
    Run().Start();

    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 1);
    EXPECT_EQ(SessionOf(Window()).GameFolder(), Run().GameFolder().string());
    EXPECT_EQ(SlotTabsOf(Window()).Caption(0), SlotCaption(0));
    EXPECT_EQ(TreeSnapshot(Root()).ChangesSince(before), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Damage, UnusableConfig,
    testing::Values(UnusableIni { "unwritableWorkingFolder",
                        [](const fs::path& work, const fs::path&) { return std::make_unique<Unwritable>(work); } },
        UnusableIni { "workingFolderRemoved",
            [](const fs::path& work, const fs::path&) {
                fs::remove_all(work);
                return std::unique_ptr<Unwritable>();
            } },
        UnusableIni { "readOnlyKeyAlone",
            [](const fs::path&, const fs::path& ini) {
                WriteText(ini, "Directory=");
                return std::make_unique<Unwritable>(ini);
            } },
        UnusableIni { "folderInItsPlace",
            [](const fs::path&, const fs::path& ini) {
                fs::create_directory(ini);
                return std::unique_ptr<Unwritable>();
            } },
        UnusableIni { "fifoInItsPlace",
            [](const fs::path&, const fs::path& ini) {
                EXPECT_EQ(::mkfifo(ini.c_str(), 0600), 0);
                return std::unique_ptr<Unwritable>();
            } }),
    [](const testing::TestParamInfo<UnusableIni>& info) { return std::string(info.param.what); });

// A Kelvar.ini nobody may read: the superuser reads it all the same, so this runs for others only.
TEST_F(StartupFault, anUnreadableConfigIsNotRewritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the folder and FIFO cases stand in";
    Prepare({ .writeIni = false });
    WriteText(Ini(), "Directory=");
    fs::permissions(Ini(), fs::perms::none);
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(Run().GameFolder().string()) });
    Run().Start();
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(Ini()), "Directory=");
    EXPECT_EQ(SessionOf(Window()).GameFolder(), Run().GameFolder().string());
}

// The Configuration command whose Kelvar.ini cannot be written: the picked folder holds for
// this run, the file and the tab captions stay as they were.
TEST_F(StartupFault, configurationWithAReadOnlyIniKeepsTheFileAndTheTabs)
{
    Prepare();
    const fs::path other = Root() / "other";
    gm::GameFolderOptions options;
    for (auto& slot : options.slotFiles)
        slot.savename = "Other folder";
    gm::MakeGameFolder(other, options);
    Run().Start();
    const Unwritable readOnly(Ini());
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a file read-only here (neither the immutable attribute nor permissions)";
    const TreeSnapshot before(Root());
    FolderPickerTestSeam::PresetAnswers({ QString::fromStdString(other.string()) });

    Window().RunConfiguration();

    EXPECT_EQ(BoxesAsked(), 0u);
    EXPECT_EQ(SessionOf(Window()).GameFolder(), other.string());
    EXPECT_EQ(SlotTabsOf(Window()).Caption(0), SlotCaption(0));
    EXPECT_EQ(ReadText(Ini()), "Directory=" + Run().GameFolder().string());
    EXPECT_EQ(TreeSnapshot(Root()).ChangesSince(before), std::vector<std::string> {});
}

// A binary installer record: the question quotes its first line as it stands; "No" and a
// cancelled picker leave the empty folder, and no Kelvar.ini; the record is never written.
TEST_F(StartupFault, aBinaryInstallerRecordIsQuotedLiterallyAndNeverWritten)
{
    Prepare({ .writeIni = false, .writeInstallerRecord = true });
    const fs::path record = Root() / "windows" / "Df_inst.dat";
    const std::string firstLine = std::string("\x01"
                                              "C:\\Dagg\xE9rfall\0&<i>\x7F\x9D",
        21);
    WriteText(record, firstLine + "\r\n" + std::string(300, '\xFF'));
    MBoxTestSeam::Reset();
    MBoxTestSeam::PresetAnswers({ 1 });
    FolderPickerTestSeam::PresetAnswers({ std::nullopt });
    const TreeSnapshot before(Root());

    Run().Start();

    ASSERT_EQ(BoxesAsked(), 1u);
    EXPECT_EQ(
        MBoxTestSeam::AskedBoxes()[0].message, QString::fromStdString(DiscoveryQuestion(DecodeCp1252(firstLine))));
    EXPECT_EQ(FolderPickerTestSeam::TimesAsked(), 1);
    EXPECT_EQ(SessionOf(Window()).GameFolder(), "");
    EXPECT_FALSE(fs::exists(Ini()));
    EXPECT_EQ(TreeSnapshot(Root()).ChangesSince(before), std::vector<std::string> {});
}

} // namespace
} // namespace kelvar
