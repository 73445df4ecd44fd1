// Where Daggerfall Unity's saves are found: the SAVEn folders of a saves folder by number and
// name, the saves folder from whatever folder the user gives (the saves folder, the engine's data
// folder, a portable install) with the engine's own settings.ini honoured, and the usual places.
#include "UnitySaveMaker.h"
#include "GameFolderMaker.h"
#include "core/GameFolderCheck.h"
#include "core/GameFolderConfig.h"
#include "core/SlotLoad.h"
#include "core/UnitySaves.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace us = unitysave;
using test::ScopedEnv;
using test::TempDir;
using test::WriteText;

TEST(UnitySaves, everySaveFolderIsListedByNumberWithItsName)
{
    TempDir dir;
    us::MakeUnitySaves(dir.path());
    us::SavePlan hundred = us::PlanOf(0);
    hundred.number = 100;
    hundred.saveName = "Far on";
    us::WriteSave(dir.path(), hundred);
    fs::create_directories(dir / "SAVE5");                                // no SaveInfo.txt: not a save
    fs::create_directories(dir / "SAVEX" / "x");                          // not a number
    WriteText(dir / "SAVE6", "a file");                                   // not a folder
    fs::copy(dir / "SAVE4", dir / "SAVE04", fs::copy_options::recursive); // 4 spelt twice

    const auto saves = ListUnitySaves(dir.path());
    std::vector<int> numbers;
    for (const UnitySave& s : saves)
        numbers.push_back(s.Number);
    // The order is by number: sorted as text, SAVE100 would come before SAVE12 and SAVE4.
    EXPECT_EQ(numbers, (std::vector<int> { 0, 1, 4, 12, 100 }));
    // SAVE4 and SAVE04 both stand for number 4; one entry remains, and it is the folder with the
    // plain spelling.
    EXPECT_EQ(saves[2].Folder, dir / "SAVE4");
    EXPECT_EQ(saves[3].Name, us::PlanOf(12).saveName);
    EXPECT_EQ(saves[3].Character, us::PlanOf(12).characterName);
    EXPECT_EQ(saves[4].Name, "Far on");

    const auto slots = ListSlots(LocateSaves(dir.path().string()));
    ASSERT_EQ(slots.size(), 5u);
    // The index is the place in the list and not the slot number; the two happen to agree for 0
    // and 1, but index 2 is save 4.
    EXPECT_EQ(slots[1].Slot, 1);
    EXPECT_EQ(slots[1].Name, us::PlanOf(1).saveName); // escaped in the file, UTF-8 here
}

// A folder layout, the folder the user gives, and where the saves should be found (relative to
// the temporary folder; empty: the folder is taken for the DOS game's).
struct Layout {
    const char* name;
    std::function<void(const fs::path& root)> make;
    const char* given;
    const char* saves;
};

class UnityLocate : public testing::TestWithParam<Layout> {};

TEST_P(UnityLocate, findsTheSavesFolderTheEngineUses)
{
    TempDir dir;
    // Points Wine at a folder inside the temporary one, so a prefix on the machine running the
    // test cannot affect the result. The Wine layout below builds its drive there.
    const ScopedEnv wine("WINEPREFIX", (dir / "wine").c_str());
    GetParam().make(dir.path());
    const SaveLocation location = LocateSaves((dir / GetParam().given).string());
    const std::string want = GetParam().saves;
    // An empty expectation means the folder is not taken for the engine's, so only the kind is
    // checked and no saves path is compared.
    if (want.empty()) {
        EXPECT_EQ(location.Kind, SlotFormat::Classic);
        return;
    }
    EXPECT_EQ(location.Kind, SlotFormat::Unity);
    // Both paths are resolved first, since the location may run through a symlink, such as
    // dosdevices/c:, and still name the same folder.
    EXPECT_EQ(fs::weakly_canonical(location.SavesFolder), fs::weakly_canonical(dir / want));
}

// Writes a settings.ini with CRLF line ends, where the save path follows a key with a similar name
// that holds the DOS game's path. A reader must match the whole key and drop the carriage return.
void Settings(const fs::path& file, const std::string& savePath)
{
    // Some layouts have no data folder until this call, so it is made here.
    fs::create_directories(file.parent_path());
    WriteText(file,
        "[Daggerfall]\r\nMyDaggerfallPath = C:\\dosgames\\DAGGER\r\nMyDaggerfallUnitySavePath = " + savePath
            + "\r\n\r\n[Video]\r\nFullscreen = True\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, UnityLocate,
    testing::Values(
        Layout { "theSavesFolderItself", [](const fs::path& r) { us::MakeUnitySaves(r / "Saves"); }, "Saves", "Saves" },
        Layout { "theEnginesDataFolder", [](const fs::path& r) { us::MakeUnityDataFolder(r / "data"); }, "data",
            "data/Saves" },
        Layout { "settingsNameAnotherFolder",
            [](const fs::path& r) {
                us::MakeUnityDataFolder(r / "data");
                us::MakeUnitySaves(r / "elsewhere");
                // data/Saves exists as well, so finding "elsewhere" shows that the setting wins
                // over the default place.
                Settings(r / "data" / "settings.ini", (r / "elsewhere").string());
            },
            "data", "elsewhere" },
        Layout { "settingsNameAFolderThatIsNotThere",
            [](const fs::path& r) {
                us::MakeUnityDataFolder(r / "data");
                // The folder "gone" is never made, so the search has to fall back to the Saves
                // folder beside the settings.
                Settings(r / "data" / "settings.ini", (r / "gone").string());
            },
            "data", "data/Saves" },
        Layout { "settingsOfTheWindowsBuildUnderWine",
            [](const fs::path& r) {
                fs::create_directories(r / "wine" / "dosdevices");
                fs::create_directories(r / "wine" / "drive_c");
                // Wine maps drive letters through links in dosdevices, so C:\Games\DFU Saves leads
                // through "c:" to drive_c/Games/DFU Saves.
                fs::create_directory_symlink(r / "wine" / "drive_c", r / "wine" / "dosdevices" / "c:");
                us::MakeUnitySaves(r / "wine" / "drive_c" / "Games" / "DFU Saves");
                Settings(r / "data" / "settings.ini", "C:\\Games\\DFU Saves");
            },
            "data", "wine/drive_c/Games/DFU Saves" },
        Layout { "aPortableInstall",
            [](const fs::path& r) {
                us::MakeUnityDataFolder(r / "DFU" / "PortableAppdata");
                // An empty Portable.txt is enough, as only its presence counts. The later case
                // without it has the same data folder and finds no Unity saves.
                WriteText(r / "DFU" / "Portable.txt", "");
            },
            "DFU", "DFU/PortableAppdata/Saves" },
        Layout { "aPortableInstallsRelativeSavePath",
            [](const fs::path& r) {
                // The relative path is taken from the install folder DFU, not from PortableAppdata
                // where the settings lie.
                Settings(r / "DFU" / "PortableAppdata" / "settings.ini", "MySaves");
                WriteText(r / "DFU" / "Portable.txt", "");
                us::MakeUnitySaves(r / "DFU" / "MySaves");
            },
            "DFU", "DFU/MySaves" },
        Layout { "portableDataWithoutTheMarkerIsNotUsed",
            [](const fs::path& r) { us::MakeUnityDataFolder(r / "DFU" / "PortableAppdata"); }, "DFU", "" },
        Layout { "theDosGamesSlotsComeFirst",
            [](const fs::path& r) {
                // Both games' saves lie in the same folder here, and the DOS game's are the ones
                // chosen.
                gamemaker::MakeGameFolder(r / "DF");
                us::MakeUnitySaves(r / "DF" / "Saves");
            },
            "DF", "" },
        Layout { "aFolderOfNeither", [](const fs::path& r) { fs::create_directories(r / "empty"); }, "empty", "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitySaves, aChosenFolderOfTheEngineIsAGameFolder)
{
    TempDir dir;
    us::MakeUnityDataFolder(dir / "data");
    us::SavePlan far = us::PlanOf(0);
    far.number = 12;
    us::WriteSave(dir / "only12", far);
    fs::create_directories(dir / "empty");

    // Each row gives the chosen folder, the folder it should be turned into and whether it is
    // accepted. A single save stands for the folder around it, so SAVE4 becomes data/Saves, while
    // a folder without saves comes back unchanged and is not accepted.
    const struct {
        fs::path chosen;
        fs::path standsFor;
        bool accepted;
    } cases[] = {
        { dir / "data", dir / "data", true },                               // the engine's data folder
        { dir / "data" / "Saves", dir / "data" / "Saves", true },           // its saves folder
        { dir / "data" / "Saves" / "SAVE4", dir / "data" / "Saves", true }, // one save
        { dir / "only12" / "SAVE12", dir / "only12", true },                // a save beyond the DOS game's six
        { dir / "only12", dir / "only12", true },
        { dir / "empty", dir / "empty", false },
    };
    for (const auto& c : cases) {
        const CheckedGameFolder checked = CheckGameFolder(c.chosen.string());
        EXPECT_EQ(checked.HasSlots, c.accepted) << c.chosen;
        EXPECT_EQ(fs::path(checked.Folder), c.standsFor) << c.chosen;
    }
}

TEST(UnitySaves, withoutAnInstallerRecordTheFirstRunAsksAboutTheEnginesFolder)
{
    TempDir dir;
    fs::create_directories(dir / "windows");
    std::vector<std::string> asked;
    int browsed = 0;
    GameFolderPrompts prompts;
    prompts.confirm = [&](const std::string& found) {
        asked.push_back(found);
        // The question is added to the list before it is counted, so the first call sees size 1
        // and says Yes, and the second sees 2 and says No.
        return asked.size() == 1; // Yes the first time, No the second
    };
    prompts.browse = [&] {
        ++browsed;
        return std::string("/picked");
    };
    prompts.usual = [] {
        return std::optional<std::string>("/home/ysolde/.config/unity3d/Daggerfall Workshop/Daggerfall Unity");
    };

    // Each call names an ini file that does not exist yet, so no answer from an earlier call can
    // be found in it.
    EXPECT_EQ(EstablishGameFolder(dir / "Kelvar1.ini", dir / "windows", prompts), *prompts.usual());
    // Here confirm says No, so the folder comes from browse, which is why it has run once by the
    // end of the two calls.
    EXPECT_EQ(EstablishGameFolder(dir / "Kelvar2.ini", dir / "windows", prompts), "/picked");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(browsed, 1);

    // Without the engine's folder, the picker comes at once, as it always did.
    prompts.usual = [] { return std::optional<std::string>(); };
    EXPECT_EQ(EstablishGameFolder(dir / "Kelvar3.ini", dir / "windows", prompts), "/picked");
    // The count is still 2, so confirm was not called when there was no folder to ask about.
    EXPECT_EQ(asked.size(), 2u);
    // An installer record is asked about first.
    WriteText(dir / "windows" / "Df_inst.dat", "C:\\DAGGER\r\n");
    prompts.usual = [] { return std::optional<std::string>("/elsewhere"); };
    // Clearing the list also resets what confirm counts, so the next question is answered with Yes
    // again.
    asked.clear();
    EstablishGameFolder(dir / "Kelvar4.ini", dir / "windows", prompts);
    ASSERT_FALSE(asked.empty());
    // The path arrives without the CRLF that ends it in the file.
    EXPECT_EQ(asked.front(), "C:\\DAGGER");
}

TEST(UnitySaves, theUsualPlaceIsTheNativeBuildsThenWines)
{
    TempDir dir;
    // With HOME set to the temporary folder and the other two variables unset, the places searched
    // are .config and .wine below it, and nothing of the real user is found.
    const ScopedEnv home("HOME", dir.path().c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const ScopedEnv wine("WINEPREFIX", nullptr);
    EXPECT_FALSE(FindUsualUnityDataFolder());

    const fs::path windows = dir / ".wine" / "drive_c" / "users" / "ysolde" / "AppData" / "LocalLow"
        / "Daggerfall Workshop" / "Daggerfall Unity";
    us::MakeUnityDataFolder(windows);
    EXPECT_EQ(FindUsualUnityDataFolder(), windows);

    const fs::path native = dir / ".config" / "unity3d" / "Daggerfall Workshop" / "Daggerfall Unity";
    fs::create_directories(native); // there, but without saves yet
    // The list names every usual folder that exists, native first, but the find below passes over
    // one without saves. That is why it still gives the Wine folder until the native one gets its
    // Saves.
    EXPECT_EQ(UsualUnityDataFolders(), (std::vector<fs::path> { native, windows }));
    EXPECT_EQ(FindUsualUnityDataFolder(), windows);
    us::MakeUnitySaves(native / "Saves");
    EXPECT_EQ(FindUsualUnityDataFolder(), native);

    const fs::path xdg = dir / "xdg" / "unity3d" / "Daggerfall Workshop" / "Daggerfall Unity";
    us::MakeUnityDataFolder(xdg);
    // The native folder under .config still has its saves, so this result shows that
    // XDG_CONFIG_HOME takes the place of .config once it is set.
    const ScopedEnv moved("XDG_CONFIG_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(FindUsualUnityDataFolder(), xdg);
}

} // namespace
} // namespace kelvar
