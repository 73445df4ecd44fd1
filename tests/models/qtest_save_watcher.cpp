// The save watcher on real files in a temporary folder: a burst of writes is told once, after it
// settles; a file replaced by a rename is still followed afterwards, also once the same paths are
// watched again; another slot's file watched instead is heard and the first slot's no longer; a
// file that appears in a watched folder, and a folder that appears in the saves folder, are told;
// nothing is told when nothing happened.
#include "models/SaveWatcher.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvar {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteText;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class SaveWatcherTest : public testing::Test {
protected:
    SaveWatcherTest()
    {
        fs::create_directories(slot);
        WriteText(file, "first");
        watcher.Watch({ Q(file) }, { Q(saves) });
    }

    // Waits for one settled burst; false when none comes.
    bool WaitSettled(QSignalSpy& spy) const { return spy.wait(5000); }

    // No further signal within a few settle periods.
    void ExpectQuiet(QSignalSpy& spy, int already) const
    {
        QTest::qWait(static_cast<int>(SaveWatcher::kSettle.count()) * 3);
        EXPECT_EQ(spy.count(), already);
    }

    // A plain write at the end of the file, as a program that updates it in place makes.
    static bool AppendTo(const fs::path& target, const char* text)
    {
        QFile out(Q(target));
        return out.open(QIODevice::Append) && out.write(text) >= 0;
    }

    void ReplaceByRename(const std::string& text) const
    {
        const fs::path fresh = slot / "SAVEVARS.DAT.new";
        WriteText(fresh, text);
        fs::rename(fresh, file);
    }

    TempDir root;
    fs::path saves = root / "game";
    fs::path slot = saves / "SAVE0";
    fs::path file = slot / "SAVEVARS.DAT";
    SaveWatcher watcher;
};

TEST_F(SaveWatcherTest, aBurstOfWritesIsToldOnceAfterItSettles)
{
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);
    for (int i = 0; i < 20; ++i) {
        QFile out(Q(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray::number(i));
        out.close();
        // The writes come closer together than the settle time, so the burst is one.
        QTest::qWait(5);
    }
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    ExpectQuiet(spy, 1);
}

TEST_F(SaveWatcherTest, aFileReplacedByARenameIsStillFollowed)
{
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);
    ReplaceByRename("second");
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(watcher.SlotFiles().contains(Q(file)));

    // The watched name now names another file: a plain write to it is still heard.
    ASSERT_TRUE(AppendTo(file, "third"));
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

// Each load of the slot watches the paths it had again: the burst heard before is forgotten, as
// with any new watch, and the file the game replaced just before is still followed.
TEST_F(SaveWatcherTest, theSamePathsWatchedAgainForgetTheBurstAndStillFollowTheReplacedFile)
{
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);
    ReplaceByRename("second");
    QTest::qWait(static_cast<int>(SaveWatcher::kSettle.count()) / 4); // heard: the burst has begun
    watcher.Watch({ Q(file) }, { Q(saves) });
    ExpectQuiet(spy, 0);

    ASSERT_TRUE(AppendTo(file, "third"));
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(0).at(0).toBool());
}

// A load of another slot of the game: its file is followed, the first slot's is not any more.
TEST_F(SaveWatcherTest, anotherSlotsFileWatchedInsteadIsHeard_theFirstSlotsFileNoLonger)
{
    const fs::path other = saves / "SAVE1" / "SAVEVARS.DAT";
    fs::create_directories(other.parent_path());
    WriteText(other, "other");
    QTest::qWait(static_cast<int>(SaveWatcher::kSettle.count()) / 4); // the new folder is heard
    watcher.Watch({ Q(other) }, { Q(saves) });
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);

    ASSERT_TRUE(AppendTo(file, "first slot"));
    ExpectQuiet(spy, 0);
    ASSERT_TRUE(AppendTo(other, "second slot"));
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_EQ(watcher.SlotFiles(), QStringList { Q(other) });
}

// Going between two slots of one game: the first slot's file keeps its system watch while the
// second is on screen, its news is not told as the slot's, and once it is on screen again it is
// followed, even after the game replaced it by a rename meanwhile.
TEST_F(SaveWatcherTest, aSlotWatchedAgainIsFollowed_evenReplacedWhileAnotherWasOnScreen)
{
    const fs::path otherFolder = saves / "SAVE1";
    const fs::path other = otherFolder / "SAVEVARS.DAT";
    fs::create_directories(otherFolder);
    WriteText(other, "other");
    QTest::qWait(static_cast<int>(SaveWatcher::kSettle.count()) / 4); // the new folder is heard
    const QStringList folders { Q(saves), Q(slot), Q(otherFolder) };
    watcher.Watch({ Q(file) }, folders);
    watcher.Watch({ Q(other) }, folders);
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);

    ASSERT_TRUE(AppendTo(file, "first slot"));
    ExpectQuiet(spy, 0);
    ReplaceByRename("first slot, saved by the game");
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_FALSE(spy.at(0).at(0).toBool()); // a folder's news, not the slot's on screen
    EXPECT_TRUE(spy.at(0).at(1).toBool());

    watcher.Watch({ Q(file) }, folders);
    ASSERT_TRUE(AppendTo(file, "written in place"));
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

TEST_F(SaveWatcherTest, aSlotFileThatAppearsIsToldAndFollowed)
{
    const fs::path other = saves / "SAVE1";
    fs::create_directories(other);
    const fs::path missing = other / "SAVEVARS.DAT";
    watcher.Watch({ Q(missing) }, { Q(saves) });
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);

    WriteText(missing, "made");
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(0).at(0).toBool());

    ASSERT_TRUE(AppendTo(missing, "more"));
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

TEST_F(SaveWatcherTest, aNewSaveFolderIsToldAsAFolderChange)
{
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);
    fs::create_directories(saves / "SAVE7");
    ASSERT_TRUE(WaitSettled(spy));
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(spy.at(0).at(1).toBool());
}

TEST_F(SaveWatcherTest, nothingIsToldWhenNothingHappensOrAfterStop)
{
    QSignalSpy spy(&watcher, &SaveWatcher::Settled);
    ExpectQuiet(spy, 0);
    watcher.Stop();
    WriteText(file, "after stop");
    ExpectQuiet(spy, 0);
}

} // namespace
} // namespace kelvar
