// What reaches the disk before Kelvar calls a save done, seen at the system's own fsync: every
// call the core makes goes through this program's fsync below, which records what it flushed.
// A flush left out (of a backup, its folder, the game's file, a new file's folder, Kelvar.ini)
// fails here, as does one made too late.
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"
#include "core/ClassicSlot.h"
#include "core/GameFolderConfig.h"
#include "core/NameTables.h"
#include "core/SlotLoad.h"
#include "core/SlotSave.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Set only while a Flushes fixture lives, and points at that fixture's own vector. When it is
// null, fsync records nothing and just passes the call on.
std::vector<std::string>* g_flushed = nullptr;

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the next fsync in the load order after this program's own. A plain lookup
    // could find this function again and recurse without end.
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (g_flushed) {
        char link[64];
        char target[PATH_MAX];
        // fsync is given only a descriptor, so its path comes from the link under /proc, as it
        // stands at that moment. A file flushed before its rename is therefore recorded under its
        // temporary name, which is what the tests below look for.
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        // readlink adds no terminating zero, so the string is built from the length n. A failed
        // lookup is still recorded, as "?", so that the number of flushes stays right.
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        g_flushed->push_back(n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("?"));
    }
    return real(fd);
}

namespace kelvar {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;
namespace us = unitysave;

class Flushes : public testing::Test {
protected:
    Flushes() { g_flushed = &flushed; }
    // Runs before the members are destroyed, so no later fsync can push into a vector that is
    // gone.
    ~Flushes() override { g_flushed = nullptr; }

    // Where the first flush of a path that `matches` is in the record; the record's size when
    // there is none.
    std::size_t Find(const std::function<bool(const std::string&)>& matches) const
    {
        return static_cast<std::size_t>(std::find_if(flushed.begin(), flushed.end(), matches) - flushed.begin());
    }
    // The kernel reports resolved paths, so the wanted one is made canonical too. fs::canonical
    // throws for a path that does not exist: ask only after the save has made it.
    std::size_t Exactly(const fs::path& path) const
    {
        const std::string want = fs::canonical(path).string();
        return Find([&](const std::string& p) { return p == want; });
    }
    // Matches a direct child of the folder by the start and end of its name. Only the folder must
    // still exist, so a temporary file already renamed away can be found. With folder /t/b,
    // "/t/b/x.part" can match, but "/t/b/c/x.part" and "/t/b2/x.part" cannot.
    std::size_t Within(const fs::path& folder, const std::string& start, const std::string& end) const
    {
        const std::string want = fs::canonical(folder).string() + "/";
        return Find([&](const std::string& p) {
            if (!p.starts_with(want))
                return false;
            const std::string name = p.substr(want.size());
            return name.find('/') == std::string::npos && name.starts_with(start) && name.ends_with(end);
        });
    }
    std::string Record() const
    {
        std::string text;
        for (const std::string& p : flushed)
            text += "\n  " + p;
        return text;
    }

    test::TempDir root;
    fs::path backups = root / "backups";
    std::vector<std::string> flushed;
};

TEST_F(Flushes, aClassicSave_flushesTheBackupAndItsFolder_thenTheGamesFile)
{
    const fs::path game = root / "game";
    gm::MakeGameFolder(game);
    SlotDocument doc;
    LoadClassicSlot(doc, gm::SavevarsPath(game, 0), StandardNameTables(), game.string(), 0);
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 5));
    SaveOptions options;
    options.BackupFolder = backups;
    // Drops whatever making the folder and loading the slot may have flushed, so the record holds
    // this save alone.
    flushed.clear();
    const SaveReport report = SaveSlot(doc, options);
    ASSERT_EQ(report.Status, SaveStatus::Saved);

    const fs::path folder = report.Backup.parent_path();
    const std::size_t backup = Within(folder, report.Backup.filename().string(), ".part");
    const std::size_t backupFolder = Exactly(folder);
    const std::size_t savevars = Exactly(gm::SavevarsPath(game, 0));
    // A missing flush has the record's size as its index, which would pass as "later than
    // everything" in the order checks. Presence is asserted first for that reason.
    ASSERT_LT(backup, flushed.size()) << Record();
    ASSERT_LT(backupFolder, flushed.size()) << Record();
    ASSERT_LT(savevars, flushed.size()) << Record();
    EXPECT_LT(backup, backupFolder) << Record();
    EXPECT_LT(backupFolder, savevars) << Record();

    // A second save of the same load has its backup already: the game's file alone.
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 6));
    flushed.clear();
    ASSERT_EQ(SaveSlot(doc, options).Status, SaveStatus::Saved);
    // The whole record is compared, so a needless second backup or a repeated flush of the game's
    // file fails as well.
    EXPECT_EQ(flushed, std::vector<std::string> { fs::canonical(gm::SavevarsPath(game, 0)).string() }) << Record();
}

TEST_F(Flushes, aModernSave_flushesEachNewFileAndItsFolder_afterTheBackups)
{
    const fs::path saves = root / "Saves";
    us::MakeUnitySaves(saves);
    SlotDocument doc;
    LoadSlotDocument(doc, saves.string(), 1, StandardNameTables());
    ASSERT_TRUE(doc.SetValue(Area::Regions, 0, 5));
    ASSERT_TRUE(doc.SetValue(Area::Factions, 0, 5));
    SaveOptions options;
    options.BackupFolder = backups;
    flushed.clear();
    const SaveReport report = SaveSlot(doc, options);
    ASSERT_EQ(report.Status, SaveStatus::Saved);
    ASSERT_EQ(report.Files.size(), 2u);

    const fs::path saveFolder = us::SaveFolder(saves, 1);
    std::size_t last = 0;
    for (const FileReport& file : report.Files) {
        const std::size_t backup = Within(file.Backup.parent_path(), file.Backup.filename().string(), ".part");
        const std::size_t backupFolder = Exactly(file.Backup.parent_path());
        ASSERT_LT(backup, flushed.size()) << file.File << Record();
        ASSERT_LT(backupFolder, flushed.size()) << file.File << Record();
        EXPECT_LT(backup, backupFolder) << Record();
        last = std::max(last, backupFolder);
    }
    // Each new file before its rename, then the folder it was renamed in, for both files.
    std::size_t at = last;
    // Each search starts where the previous one ended, so the order is checked as well as the
    // presence. If the last backup folder is at 2 and the record goes on with new file, folder,
    // new file, folder, `at` moves from 2 to 4 to 6.
    for (const char* name : { "SaveData.txt", "FactionData.txt" }) {
        const std::string start = std::string(".") + name + ".kelvar-";
        const auto next = std::find_if(flushed.begin() + static_cast<std::ptrdiff_t>(at), flushed.end(),
            [&](const std::string& p) { return fs::path(p).filename().string().starts_with(start); });
        ASSERT_NE(next, flushed.end()) << name << Record();
        const std::string folder = fs::canonical(saveFolder).string();
        // Searched from the new file's flush onwards: a flush of the folder made before it says
        // nothing about the rename and does not count.
        const auto synced = std::find(next, flushed.end(), folder);
        ASSERT_NE(synced, flushed.end()) << name << Record();
        at = static_cast<std::size_t>(synced - flushed.begin());
    }
}

TEST_F(Flushes, theSettingFile_isFlushed_thenItsFolder)
{
    const fs::path ini = root / "Kelvar.ini";
    flushed.clear();
    ASSERT_TRUE(WriteGameFolderConfig(ini, "C:\\DAGGER", true));
    ASSERT_EQ(flushed.size(), 2u) << Record();
    // The first entry bears the temporary name, so the contents were flushed before the file
    // became Kelvar.ini.
    EXPECT_TRUE(fs::path(flushed[0]).filename().string().starts_with(".Kelvar.ini.kelvar-")) << Record();
    EXPECT_EQ(flushed[1], fs::canonical(root.path()).string()) << Record();
}

} // namespace
} // namespace kelvar
