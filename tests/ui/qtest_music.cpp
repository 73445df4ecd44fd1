// PlayMusic and StopMusic: nothing for a missing file, sound from the real playback path rendered
// to a file, stopping by a name of another case, and silence without complaint when setup fails.
#include "ui/Music.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelvar::music::PlayMusic;
using kelvar::music::StopMusic;
using kelvar::music::PlaybackState;
using kelvar::music::StateOf;
using kelvar::test::ScopedWorkingDir;
using kelvar::test::TempDir;

// An unset and an empty KELVAR_BINARY_DIR count alike: both fall back to two folders above the
// test program, so a program in /b/tests/ui yields /b/tests/ui/../../run, which is /b/run.
fs::path RunDir()
{
    const QString build = qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR")
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..")
        : qEnvironmentVariable("KELVAR_BINARY_DIR");
    return fs::path(build.toStdString()) / "run";
}

bool HaveSoundFont()
{
    std::error_code ec;
    // Both the constructor and increment take ec, so a missing or unreadable folder ends the loop
    // with false instead of throwing. The extension is compared with its case: "A.SF2" would not
    // count.
    for (fs::directory_iterator it("/usr/share/sounds/sf2", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".sf2")
            return true;
    }
    return false;
}

std::vector<std::int16_t> Samples(const fs::path& raw)
{
    const std::vector<unsigned char> bytes = kelvar::test::ReadBytes(raw);
    // Two bytes make one sample in the machine's own byte order. An odd last byte is dropped, so 5
    // bytes give 2 samples.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    // Widened to int before abs, so that -32768 yields 32768. No samples at all give a peak of 0.
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

std::uintmax_t SizeOf(const fs::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file not yet created counts as 0 bytes, so callers can poll before rendering begins. The
    // raw error result is the largest uintmax_t, which would end a "smaller than" wait at once.
    return ec ? 0 : size;
}

// Setup runs off the calling thread; wait until it has come to an end either way.
PlaybackState SettledState(const char* name)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (StateOf(name) == PlaybackState::Starting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // After 30 seconds this may still be Starting; callers then fail on their own comparison
    // rather than hang.
    return StateOf(name);
}

class MusicTest : public testing::Test {
protected:
    MusicTest() : m_working(m_dir.path()) {}

    ~MusicTest() override
    {
        // Playback state outlives a test, and a failed ASSERT leaves the body early, so every name
        // used for playing is stopped here. This runs before the members are destroyed, hence
        // while the folder still exists.
        for (const char* name : { "Kelvar.Mid", "Missing.Mid", "Folder.Mid" })
            StopMusic(name);
        kelvar::music::SetOutput({});
    }

    void CopyTune() const { fs::copy_file(RunDir() / "Kelvar.Mid", m_dir / "Kelvar.Mid"); }

    // Declared before m_working, whose constructor needs its path; destruction runs the other way
    // round. The tests pass bare file names, which resolve against this folder.
    TempDir m_dir;
    ScopedWorkingDir m_working;
};

TEST_F(MusicTest, missingFile_doesNothing_andReportsNothing)
{
    // A render target is set so that any playback started by mistake would leave out.raw behind,
    // which the last check looks for.
    kelvar::music::SetOutput({ .renderFile = m_dir / "out.raw" });
    fs::create_directory(m_dir / "Folder.Mid");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const char* name : { "Missing.Mid", "Folder.Mid" }) {
        PlayMusic(name);
        // Asked without waiting: a name with no regular file behind it must not even pass through
        // Starting.
        EXPECT_EQ(StateOf(name), PlaybackState::None) << name;
        StopMusic(name);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(m_dir / "out.raw"));
}

TEST_F(MusicTest, existingFile_isPlayedInTheBackground_andStopEndsIt)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no SoundFont under /usr/share/sounds/sf2";
    CopyTune();
    const fs::path out = m_dir / "out.raw";
    kelvar::music::SetOutput({ .renderFile = out });

    PlayMusic("Kelvar.Mid");
    ASSERT_EQ(SettledState("Kelvar.Mid"), PlaybackState::Sounding);
    // A second and a half of the tune, at the pace the file driver renders it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // 44100 frames of 4 bytes (two 16-bit samples) for 1.5 seconds make 264600 bytes. The deadline
    // only keeps a stalled driver from hanging the test.
    while (SizeOf(out) < 44100 * 4 * 3 / 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    StopMusic("kelvar.mid"); // the case used at shutdown
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::None);
    // Measured right after StopMusic returns, so the stop must have finished the rendering itself,
    // not merely asked for it.
    const std::uintmax_t sizeAtStop = SizeOf(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(SizeOf(out), sizeAtStop) << "still rendering after the stop";

    const std::vector<std::int16_t> samples = Samples(out);
    // 88200 samples are one second of sound, leaving slack below the 132300 that the wait above
    // aims for.
    EXPECT_GE(samples.size(), 44100u * 2);
    EXPECT_GT(Peak(samples), 1000) << "the tune's opening is silent";
}

TEST_F(MusicTest, playingNameAgain_keepsTheRunningPlayback_andStopAcceptsAnyCase)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no SoundFont under /usr/share/sounds/sf2";
    CopyTune();
    kelvar::music::SetOutput({ .renderFile = m_dir / "out.raw" });
    PlayMusic("Kelvar.Mid");
    ASSERT_EQ(SettledState("Kelvar.Mid"), PlaybackState::Sounding);
    PlayMusic("Kelvar.Mid");
    // Read directly, not through SettledState, which would hide a restart by waiting until
    // Starting had passed.
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::Sounding);
    EXPECT_EQ(StateOf("KELVAR.MID"), PlaybackState::Sounding);

    // A name that is not playing must leave the running tune alone.
    StopMusic("Other.Mid");
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::Sounding);
    StopMusic("KELVAR.mid");
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::None);
}

// Half a second of middle C on a piano.
void WriteShortTune(const fs::path& file)
{
    kelvar::test::WriteBytes(file,
        { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 16, 0x00, 0xC0, 0x00,
            0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00 });
}

TEST_F(MusicTest, tunePlaysOnce_thenReleasesTheDevice_andPlayingAgainStartsAnew)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no SoundFont under /usr/share/sounds/sf2";
    WriteShortTune(m_dir / "Kelvar.Mid");
    const fs::path out = m_dir / "out.raw";
    kelvar::music::SetOutput({ .renderFile = out });

    PlayMusic("Kelvar.Mid");
    ASSERT_EQ(SettledState("Kelvar.Mid"), PlaybackState::Sounding);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (StateOf("Kelvar.Mid") == PlaybackState::Sounding && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(StateOf("Kelvar.Mid"), PlaybackState::Ended);
    const std::uintmax_t size = SizeOf(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(SizeOf(out), size) << "nothing restarts the tune";
    EXPECT_GT(Peak(Samples(out)), 1000);

    // Removed so that the file's presence at the end can only come from the second playback.
    // Unlike Sounding, the Ended state lets PlayMusic start afresh.
    fs::remove(out);
    PlayMusic("Kelvar.Mid");
    EXPECT_EQ(SettledState("Kelvar.Mid"), PlaybackState::Sounding);
    StopMusic("Kelvar.Mid");
    EXPECT_TRUE(fs::exists(out));
}

TEST_F(MusicTest, stopRightAfterPlay_endsTheStartingPlayback)
{
    CopyTune();
    kelvar::music::SetOutput({ .renderFile = m_dir / "out.raw" });
    PlayMusic("Kelvar.Mid");
    // No wait in between, so the stop can meet a setup still under way. No SoundFont is required,
    // since the result must be None however far setup got.
    StopMusic("kelvar.mid");
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::None);
    // This is 0 if no file was made; a setup that carried on after the stop would show as growth.
    const std::uintmax_t size = SizeOf(m_dir / "out.raw");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(SizeOf(m_dir / "out.raw"), size);
}

// The flags are independent, and each case below sets just one of them.
struct FailureCase {
    const char* name;
    bool noSoundFont;
    bool garbageTune;
    bool soundCard; // whatever this machine has, usually nothing in a container
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class MusicFailureTest : public MusicTest, public testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong, PlayMusic returns, nothing is printed and stopping still works.
TEST_P(MusicFailureTest, leavesTheProgramSilentAndUnaffected)
{
    const FailureCase& failure = GetParam();
    // Stays empty and lives until the end of the test body, past the StopMusic call.
    TempDir noSoundFonts;
    kelvar::music::Output output;
    if (failure.noSoundFont)
        output.soundFontFolder = noSoundFonts.path();
    if (failure.garbageTune)
        kelvar::test::WriteText(m_dir / "Kelvar.Mid", "MThd but not really a MIDI file");
    else
        CopyTune();
    // Without a renderFile the output goes to the sound device.
    if (!failure.soundCard)
        output.renderFile = m_dir / "out.raw";
    kelvar::music::SetOutput(output);

    testing::internal::CaptureStderr();
    PlayMusic("Kelvar.Mid");
    const PlaybackState settled = SettledState("Kelvar.Mid");
    // Gives late messages from the background time to arrive while stderr is still captured; the
    // stop is inside the capture too.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    StopMusic("kelvar.mid");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_NE(settled, PlaybackState::Starting);
    EXPECT_EQ(StateOf("Kelvar.Mid"), PlaybackState::None);
    // Only this case has a fixed outcome. The others depend on the machine, so for them it is
    // enough that setup ended.
    if (failure.noSoundFont) {
        EXPECT_EQ(settled, PlaybackState::Silent);
        EXPECT_FALSE(fs::exists(m_dir / "out.raw"));
    }
    if (failure.garbageTune && fs::exists(m_dir / "out.raw")) {
        EXPECT_LT(Peak(Samples(m_dir / "out.raw")), 100); // dither at most
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, MusicFailureTest,
    testing::Values(FailureCase { "noSoundFont", true, false, false },
        FailureCase { "notAMidiFile", false, true, false },
        FailureCase { "thisMachinesSoundCard", false, false, true }),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
