// Saves through the real main window when the slot's Savevars.dat was damaged, removed, made
// read-only or replaced between the load and the save. A save that cannot write every value
// writes none, says where and why, and leaves Save available; one that can writes exactly the
// lists' values and nothing else. No other byte anywhere changes.
#include "SlotFaults.h"
#include "core/SavevarsLayout.h"
#include "ui/EditorState.h"
#include "ui/TabStrip.h"

#include <functional>
#include <sys/stat.h>

namespace kelvar {
namespace {

    namespace fs = std::filesystem;
    namespace gm = gamemaker;
    using test::DifferingOffsets;
    using test::ReadBytes;
    using test::WriteBytes;

    using Bytes = std::vector<unsigned char>;

    // The edits EditBothPages makes, on the first row of each page: region 0 and faction record 0.
    const QString kRegionEdit = QStringLiteral("123");
    const QString kFactionEdit = QStringLiteral("-5");

    Bytes WithTheEdits(Bytes bytes)
    {
        gm::PutInt16(bytes, RegionValueOffset(0), 123);
        gm::PutInt16(bytes, FactionReputationOffset(0), -5);
        return bytes;
    }

    void ReplaceWith(const fs::path& file, const std::function<void(const fs::path&)>& make)
    {
        fs::remove_all(file);
        make(file);
    }

    class SaveFault : public test::SlotFaultTest
    {
    protected:
        void LoadAndEdit()
        {
            Run().LoadSlot(1);
            ASSERT_EQ(Factions().RowCount(), kFactionCount);
            original = ReadBytes(Savevars(0));
            EditBothPages(kRegionEdit, kFactionEdit);
            ASSERT_EQ(Regions().SubItemText(1, 1), kRegionEdit);
            ASSERT_EQ(Factions().SubItemText(1, 1), kFactionEdit);
            ASSERT_TRUE(SaveEnabled());
        }

        // From here on only the save's own boxes are counted.
        void ForgetEarlierBoxes()
        {
            MBoxTestSeam::Reset();
            MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
        }

        void ExpectRefusal(const std::string& reason)
        {
            ASSERT_EQ(BoxesAsked(), 1u);
            const auto& box = MBoxTestSeam::AskedBoxes().front();
            EXPECT_EQ(box.title, "Kelvar");
            EXPECT_TRUE(box.message.contains(QString::fromStdString(gm::SlotFolder(Run().GameFolder(), 0).string())))
                << box.message.toStdString();
            EXPECT_TRUE(box.message.contains(QString::fromStdString(reason))) << box.message.toStdString();
            EXPECT_TRUE(SaveEnabled());
            // The lists still hold the edits, for the next try.
            EXPECT_EQ(Regions().SubItemText(1, 1), kRegionEdit);
            EXPECT_EQ(Factions().SubItemText(1, 1), kFactionEdit);
        }

        Bytes original;
    };

    struct BrokenSlot
    {
        const char* what;
        std::function<void(const fs::path& savevars, const Bytes& original)> damage;
        const char* reason; // part of the sentence the box gives
        friend void PrintTo(const BrokenSlot& c, std::ostream* os) { *os << c.what; }
    };

    class FailedSave : public SaveFault, public testing::WithParamInterface<BrokenSlot>
    {
    };

    TEST_P(FailedSave, saysWhereAndWhyWritesNothingAndKeepsSaveAvailable)
    {
        LoadAndEdit();
        GetParam().damage(Savevars(0), original);
        const test::TreeSnapshot before = Snapshot();
        ForgetEarlierBoxes();

        EXPECT_FALSE(Window().RunSave());
        ExpectRefusal(GetParam().reason);
        EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});

        // With the file back, the same Save writes the edits, and only their bytes.
        ReplaceWith(Savevars(0), [&](const fs::path& f) { WriteBytes(f, original); });
        EXPECT_TRUE(Window().RunSave());
        EXPECT_FALSE(SaveEnabled());
        EXPECT_EQ(
            DifferingOffsets(original, ReadBytes(Savevars(0))), (std::vector<std::size_t> { 1060, 1061, 6125, 6126 }));
    }

    constexpr const char* kTooShort = "too short";
    constexpr const char* kCannotOpen = "missing or cannot be opened";
    constexpr const char* kNotAFile = "not a regular file";

    INSTANTIATE_TEST_SUITE_P(BetweenLoadAndSave, FailedSave,
        testing::Values(BrokenSlot { "deleted", [](const fs::path& f, const Bytes&) { fs::remove(f); }, kCannotOpen },
            BrokenSlot {
                "truncatedToNothing", [](const fs::path& f, const Bytes&) { fs::resize_file(f, 0); }, kTooShort },
            BrokenSlot { "truncatedInsideTheRegions", [](const fs::path& f, const Bytes&) { fs::resize_file(f, 5000); },
                kTooShort },
            BrokenSlot { "oneByteShortOfTheLastValue",
                [](const fs::path& f, const Bytes&) {
                    fs::resize_file(f, FactionReputationOffset(kFactionCount - 1) + 1);
                },
                kTooShort },
            BrokenSlot { "replacedByAShorterFile",
                [](const fs::path& f, const Bytes& o) {
                    ReplaceWith(f, [&](const fs::path& p) { WriteBytes(p, Bytes(o.begin(), o.begin() + 39000)); });
                },
                kTooShort },
            BrokenSlot { "replacedByAFolder",
                [](const fs::path& f, const Bytes&) {
                    ReplaceWith(f, [](const fs::path& p) { fs::create_directory(p); });
                },
                kNotAFile },
            BrokenSlot { "replacedByAFifo",
                [](const fs::path& f, const Bytes&) {
                    ReplaceWith(f, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
                },
                kCannotOpen },
            BrokenSlot { "replacedByALinkToDevNull",
                [](const fs::path& f, const Bytes&) {
                    ReplaceWith(f, [](const fs::path& p) { fs::create_symlink("/dev/null", p); });
                },
                kNotAFile },
            BrokenSlot { "replacedByADanglingLink",
                [](const fs::path& f, const Bytes&) {
                    ReplaceWith(f, [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); });
                },
                kCannotOpen }),
        [](const testing::TestParamInfo<BrokenSlot>& info) { return std::string(info.param.what); });

    TEST_F(SaveFault, aReadOnlyFileIsRefusedWhole)
    {
        LoadAndEdit();
        std::optional<test::Unwritable> readOnly(std::in_place, Savevars(0));
        if (!readOnly->Active())
            GTEST_SKIP() << "cannot make a file read-only here (neither the immutable attribute nor permissions)";
        const test::TreeSnapshot before = Snapshot();
        ForgetEarlierBoxes();
        EXPECT_FALSE(Window().RunSave());
        ExpectRefusal(kCannotOpen);
        EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
        EXPECT_EQ(ReadBytes(Savevars(0)), original);

        readOnly.reset();
        EXPECT_TRUE(Window().RunSave());
        EXPECT_EQ(ReadBytes(Savevars(0)), WithTheEdits(original));
    }

    // The slot loaded only in part (the file ended one byte short of the faction area); the user
    // still edits a region. Saving would leave the missing record unwritten, so nothing is written.
    TEST_F(SaveFault, aSlotThatLoadedInPartIsNeverWritten)
    {
        fs::resize_file(Savevars(0), kFactionAreaEnd - 1);
        Run().LoadSlot(1);
        ASSERT_EQ(Regions().RowCount(), kRegionCount);
        ASSERT_EQ(Factions().RowCount(), kFactionCount - 1);
        Regions().SetSelectedRow(1);
        Window().Regions().ChooseSelectedRow();
        Run().TypeRegionValue(kRegionEdit);
        ASSERT_TRUE(SaveEnabled());
        const test::TreeSnapshot before = Snapshot();
        ForgetEarlierBoxes();

        EXPECT_FALSE(Window().RunSave());
        ASSERT_EQ(BoxesAsked(), 1u);
        EXPECT_TRUE(MBoxTestSeam::AskedBoxes().front().message.contains("faction list is incomplete"))
            << MBoxTestSeam::AskedBoxes().front().message.toStdString();
        EXPECT_TRUE(SaveEnabled());
        EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
    }

    // Closing with unsaved edits, answering Yes, and the save failing: the window stays open with
    // the edits, so closing does not lose them.
    TEST_F(SaveFault, closingWhenTheSaveFailsKeepsTheWindowAndTheEdits)
    {
        LoadAndEdit();
        fs::remove(Savevars(0));
        const test::TreeSnapshot before = Snapshot();
        ForgetEarlierBoxes();

        EXPECT_FALSE(Window().close());
        ASSERT_EQ(BoxesAsked(), 2u);
        EXPECT_EQ(MBoxTestSeam::AskedBoxes()[0].message, "Save changes made to Reputation?");
        EXPECT_TRUE(MBoxTestSeam::AskedBoxes()[1].message.contains(kCannotOpen));
        EXPECT_TRUE(Window().isVisible());
        EXPECT_TRUE(SaveEnabled());
        EXPECT_EQ(Regions().SubItemText(1, 1), kRegionEdit);
        EXPECT_EQ(Snapshot().ChangesSince(before), std::vector<std::string> {});
    }

    struct ReplacedSlot
    {
        const char* what;
        std::function<Bytes(const Bytes& original)> replacement;
        friend void PrintTo(const ReplacedSlot& c, std::ostream* os) { *os << c.what; }
    };

    class SaveIntoReplacement : public SaveFault, public testing::WithParamInterface<ReplacedSlot>
    {
    };

    // A file put in the slot's place after the load takes the lists' 428 values, and keeps every
    // other byte of its own, its length and tail included.
    TEST_P(SaveIntoReplacement, writesTheListsValuesAndNothingElse)
    {
        LoadAndEdit();
        const Bytes replacement = GetParam().replacement(original);
        ReplaceWith(Savevars(0), [&](const fs::path& f) { WriteBytes(f, replacement); });
        const test::TreeSnapshot before = Snapshot();
        ForgetEarlierBoxes();

        EXPECT_TRUE(Window().RunSave());
        EXPECT_EQ(BoxesAsked(), 0u);
        EXPECT_FALSE(SaveEnabled());

        Bytes expected = replacement;
        const Bytes listed = WithTheEdits(original);
        for (const std::size_t offset : gm::ReputationOffsets()) {
            expected[offset] = listed[offset];
            expected[offset + 1] = listed[offset + 1];
        }
        EXPECT_EQ(DifferingOffsets(expected, ReadBytes(Savevars(0))), std::vector<std::size_t> {});
        EXPECT_EQ(Snapshot().ChangesSince(before, { Savevars(0) }), std::vector<std::string> {});
    }

    INSTANTIATE_TEST_SUITE_P(BetweenLoadAndSave, SaveIntoReplacement,
        testing::Values(ReplacedSlot { "theSameBytesAsANewFile", [](const Bytes& o) { return o; } },
            ReplacedSlot { "anotherSave", [](const Bytes&) { return gm::MakeSavevars(0, 9); } },
            ReplacedSlot { "cutJustAfterTheLastValue",
                [](const Bytes& o) {
                    return Bytes(o.begin(),
                        o.begin() + static_cast<std::ptrdiff_t>(FactionReputationOffset(kFactionCount - 1) + 2));
                } },
            ReplacedSlot { "aLongerFile",
                [](const Bytes& o) {
                    Bytes longer = o;
                    longer.resize(o.size() + 3000, 0xC3);
                    return longer;
                } }),
        [](const testing::TestParamInfo<ReplacedSlot>& info) { return std::string(info.param.what); });

    // The save patches the file in place: a slot folder that takes no new entries does not stop it,
    // and nothing new appears in it.
    TEST_F(SaveFault, anUnwritableSlotFolderDoesNotStopTheSave)
    {
        LoadAndEdit();
        const test::Unwritable folder(gm::SlotFolder(Run().GameFolder(), 0));
        if (!folder.Active())
            GTEST_SKIP() << "cannot make a folder unwritable here";
        const test::TreeSnapshot before = Snapshot();
        EXPECT_TRUE(Window().RunSave());
        EXPECT_EQ(ReadBytes(Savevars(0)), WithTheEdits(original));
        EXPECT_EQ(Snapshot().ChangesSince(before, { Savevars(0) }), std::vector<std::string> {});
    }

} // namespace
} // namespace kelvar
