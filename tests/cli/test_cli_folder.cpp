// The game folder as one command sees it: resolved once, so each slot's name file is opened once
// however many saves there are, and a slot named by a name that more than one slot answers to is
// refused, however exactly it is spelt.
#include "CliFixture.h"
#include "UnitySaveMaker.h"

#include <sys/inotify.h>

#include <map>

namespace kelvar::test {
namespace {

namespace us = kelvar::unitysave;

// Counts the openings of the files in some folders while it lives, as the kernel reports them.
class OpenCounter {
public:
    OpenCounter() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool Watch(const std::filesystem::path& folder)
    {
        const int wd = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN);
        if (wd < 0)
            return false;
        m_folders[wd] = folder;
        return true;
    }

    // Each opened file's path and how often it was opened, since the last call.
    std::map<std::filesystem::path, int> Drain()
    {
        std::map<std::filesystem::path, int> opened;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && !(e->mask & IN_ISDIR))
                    ++opened[m_folders[e->wd] / e->name];
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return opened;
    }

private:
    int m_fd;
    std::map<int, std::filesystem::path> m_folders;
};

TEST_F(CliTest, slots_ofManyModernSaves_opensEachSaveInfoOnce)
{
    const std::filesystem::path saves = Temp("Saves");
    constexpr int kSaves = 40;
    for (int n = 0; n < kSaves; ++n) {
        us::SavePlan plan = us::PlanSave(n);
        us::WriteSave(saves, plan);
    }
    OpenCounter counter;
    for (int n = 0; n < kSaves; ++n)
        ASSERT_TRUE(counter.Watch(us::SaveFolder(saves, n)));

    const CliResult r = Run({ "slots", saves.string(), "--format", "csv" });
    ASSERT_EQ(r.Status, 0) << r;
    EXPECT_EQ(Lines(r.Out).size(), kSaves + 1u) << r;
    const auto opened = counter.Drain();
    for (int n = 0; n < kSaves; ++n) {
        const auto info = opened.find(us::SaveFolder(saves, n) / "SaveInfo.txt");
        EXPECT_EQ(info == opened.end() ? 0 : info->second, 1) << "SAVE" << n;
    }
}

TEST_F(CliTest, slots_ofTheDosGame_opensEachSavenameOnce)
{
    OpenCounter counter;
    for (int k = 0; k < gm::kSlotCount; ++k)
        ASSERT_TRUE(counter.Watch(gm::SlotFolder(Game(), k)));
    const CliResult r = Run({ "slots", Game().string() });
    ASSERT_EQ(r.Status, 0) << r;
    const auto opened = counter.Drain();
    for (int k = 0; k < gm::kSlotCount; ++k) {
        const auto name = opened.find(gm::SavenamePath(Game(), k));
        EXPECT_EQ(name == opened.end() ? 0 : name->second, 1) << "SAVE" << k;
    }
}

// ---- a name more than one slot answers to -----------------------------------------------------

struct SharedName {
    const char* name;
    bool modern;
    std::string typed; // how the command names the slot
    const char* says;
};

void PrintTo(const SharedName& c, std::ostream* out) { *out << c.name; }

class SlotNameShared : public CliTest, public ::testing::WithParamInterface<SharedName> {};

TEST_P(SlotNameShared, isRefusedNamingTheSlots_andNothingIsWritten)
{
    const SharedName& c = GetParam();
    std::filesystem::path folder = Game();
    if (c.modern) {
        folder = Temp("Saves");
        for (const int n : { 2, 5, 9 }) {
            us::SavePlan plan = us::PlanOf(n);
            plan.number = n;
            plan.saveName = n == 9 ? "Elsewhere" : "Lost in the Orvane crypts";
            us::WriteSave(folder, plan);
        }
    } else {
        gm::GameFolderOptions options;
        options.slotFiles[1].savename = gm::SavenameBytes(3); // slot 1 saved under slot 3's name
        MakeGame(options);
    }
    const auto before = Snapshot();
    const CliResult r = Run({ "set", folder.string(), c.typed, "--region", "Dwynnen", "7" });
    EXPECT_EQ(r.Status, 1) << r;
    EXPECT_NE(r.Err.find(c.says), std::string::npos) << r;
    EXPECT_EQ(ChangesSince(before), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotNameShared,
    ::testing::Values(
        SharedName { "classicExactly", false, "Lost in the Orvane crypts", "slots 1 and 3 answer to this name" },
        SharedName { "classicLetterCase", false, "lost in the orvane CRYPTS", "slots 1 and 3 answer to this name" },
        SharedName { "modernExactly", true, "Lost in the Orvane crypts", "slots 2 and 5 answer to this name" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kelvar::test
