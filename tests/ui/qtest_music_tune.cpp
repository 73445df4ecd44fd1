// Kelvar.Mid as the build writes it: a well-formed Standard MIDI File of General MIDI parts that
// lasts about a minute and leaves no note hanging.
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Parses the tune's raw bytes by hand and checks its structure, length, note pairing and
// instruments. ParseSmf walks the chunks and hands each track chunk to ParseTrack through a reader
// that ends where the chunk ends; both fill one Smf, where tempo and program changes of the tracks
// are gathered together. Malformed data throws, and the fixture's SetUp turns that into a fatal
// failure, so a test body runs only on a file that parsed. SecondsAt then turns ticks into seconds
// with the gathered tempos.
struct TempoChange {
    std::uint32_t tick;
    std::uint32_t microsecondsPerQuarter;
};

struct Track {
    std::uint32_t endTick = 0;
    bool closedByEndOfTrack = false;
    int notesStarted = 0;
    int notesLeftSounding = 0;
    // Counts note-offs that arrive while no note of the same channel and key sounds in this track.
    int notesEndedUnstarted = 0;
};

struct Smf {
    int format = -1;
    int declaredTracks = 0;
    int ticksPerQuarter = 0;
    std::vector<Track> tracks;
    std::vector<TempoChange> tempos;
    // Keyed by the zero-based channel; a later program change on the same channel replaces the
    // earlier one.
    std::map<int, int> programByChannel;
};

// Cursor over the half-open range from begin to end. It refers to the caller's bytes without
// copying them, so they must outlive it, and a read that would cross the end throws.
class ByteReader final {
public:
    ByteReader(const std::vector<unsigned char>& bytes, std::size_t begin, std::size_t end)
        : m_bytes(bytes), m_pos(begin), m_end(end)
    {
    }

    bool AtEnd() const { return m_pos >= m_end; }
    std::size_t Position() const { return m_pos; }

    std::uint8_t Byte()
    {
        if (m_pos >= m_end)
            throw std::runtime_error("read past the end of a chunk");
        return m_bytes[m_pos++];
    }

    std::uint32_t BigEndian(int count)
    {
        std::uint32_t value = 0;
        // The earliest byte ends up highest: 01 E0 gives 1 << 8 | 0xE0 = 480. Above four bytes the
        // first ones would be shifted out.
        for (int i = 0; i < count; ++i)
            value = value << 8 | Byte();
        return value;
    }

    std::uint32_t VariableLength()
    {
        std::uint32_t value = 0;
        // Seven bits come from each byte, and a clear high bit marks the last: 81 48 gives 1 << 7
        // | 0x48 = 200.
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = Byte();
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return value;
        }
        throw std::runtime_error("variable-length number longer than four bytes");
    }

    void Skip(std::uint32_t count)
    {
        // Compared with what is left rather than by adding to the position, so a huge count cannot
        // wrap around and pass.
        if (count > m_end - m_pos)
            throw std::runtime_error("data runs past the end of a chunk");
        m_pos += count;
    }

private:
    const std::vector<unsigned char>& m_bytes;
    std::size_t m_pos;
    std::size_t m_end;
};

Track ParseTrack(ByteReader& in, Smf& smf)
{
    Track track;
    // Note-ons still open per channel and key. It is a count, not a flag: a key struck twice needs
    // two note-offs.
    std::map<std::pair<int, int>, int> sounding;
    std::uint32_t tick = 0;
    int runningStatus = -1;
    while (!in.AtEnd()) {
        // Checked only when bytes remain, so a track that just stops without its end event does
        // not throw; the flag stays false for a test to report.
        if (track.closedByEndOfTrack)
            throw std::runtime_error("events after the end of a track");
        tick += in.VariableLength();
        int status = in.Byte();
        std::uint8_t first = 0;
        // Under running status the byte just read is already the first data byte. After 90 3C 40,
        // a delta time followed by 3E 40 starts note 3E with status 90.
        if (status < 0x80) {
            if (runningStatus < 0)
                throw std::runtime_error("data byte without a status");
            first = static_cast<std::uint8_t>(status);
            status = runningStatus;
        } else if (status < 0xF0) {
            runningStatus = status;
            first = in.Byte();
        }
        if (status == 0xFF) {
            const int type = in.Byte();
            const std::uint32_t length = in.VariableLength();
            if (type == 0x51) {
                if (length != 3)
                    throw std::runtime_error("tempo event of the wrong length");
                // Stored with the absolute tick, not the delta. The bytes 07 A1 20 give 500000
                // microseconds a quarter.
                smf.tempos.push_back({ tick, in.BigEndian(3) });
            } else {
                in.Skip(length);
            }
            // The loop goes on after the end event, so the check at its top can catch trailing
            // events.
            if (type == 0x2F)
                track.closedByEndOfTrack = true;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            in.Skip(in.VariableLength());
            continue;
        }
        if (status > 0xF0)
            throw std::runtime_error("system message inside a file");
        const int kind = status & 0xF0;
        const int channel = status & 0x0F;
        const bool oneDataByte = kind == 0xC0 || kind == 0xD0;
        // Program change and channel pressure carry one data byte; reading a second would swallow
        // the next event's delta time.
        const std::uint8_t second = oneDataByte ? 0 : in.Byte();
        if (first > 0x7F || second > 0x7F)
            throw std::runtime_error("data byte with the high bit set");
        if (kind == 0xC0)
            smf.programByChannel[channel] = first;
        const bool noteOn = kind == 0x90 && second > 0;
        // A note-on with velocity 0 counts as a note-off, as MIDI defines it.
        const bool noteOff = kind == 0x80 || (kind == 0x90 && second == 0);
        if (noteOn) {
            ++sounding[{ channel, first }];
            ++track.notesStarted;
        } else if (noteOff) {
            // Looking up a key that never started inserts a zero, which leads to the unstarted
            // count instead of a negative one.
            int& count = sounding[{ channel, first }];
            if (count == 0)
                ++track.notesEndedUnstarted;
            else
                --count;
        }
    }
    track.endTick = tick;
    for (const auto& entry : sounding)
        track.notesLeftSounding += entry.second;
    return track;
}

Smf ParseSmf(const std::vector<unsigned char>& bytes)
{
    Smf smf;
    ByteReader file(bytes, 0, bytes.size());
    if (file.BigEndian(4) != 0x4D546864) // "MThd"
        throw std::runtime_error("no MThd header");
    if (file.BigEndian(4) != 6)
        throw std::runtime_error("header of the wrong length");
    smf.format = static_cast<int>(file.BigEndian(2));
    smf.declaredTracks = static_cast<int>(file.BigEndian(2));
    const std::uint32_t division = file.BigEndian(2);
    if (division & 0x8000)
        throw std::runtime_error("SMPTE time division");
    smf.ticksPerQuarter = static_cast<int>(division);
    while (!file.AtEnd()) {
        const std::uint32_t id = file.BigEndian(4);
        const std::uint32_t length = file.BigEndian(4);
        const std::size_t begin = file.Position();
        // Skipping first proves that the chunk lies inside the file, so the track reader's range
        // below is valid.
        file.Skip(length);
        if (id != 0x4D54726B) // "MTrk"; other chunks are to be skipped
            continue;
        ByteReader track(bytes, begin, begin + length);
        smf.tracks.push_back(ParseTrack(track, smf));
    }
    return smf;
}

double SecondsAt(const Smf& smf, std::uint32_t tick)
{
    std::vector<TempoChange> tempos = smf.tempos;
    // Tempos were gathered track by track, so ticks may go backwards between tracks. The stable
    // sort lets the last of several changes at one tick win, since the earlier ones span zero
    // ticks.
    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.tick < b.tick; });
    double seconds = 0;
    std::uint32_t from = 0;
    std::uint32_t tempo = 500000; // 120 beats a minute until the first tempo event
    for (const TempoChange& change : tempos) {
        if (change.tick >= tick)
            break;
        // Each stretch is timed at the tempo in force before the change: 960 ticks at 480 a
        // quarter and 500000 microseconds make 1 second.
        seconds += double(change.tick - from) * tempo / smf.ticksPerQuarter / 1e6;
        from = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return seconds + double(tick - from) * tempo / smf.ticksPerQuarter / 1e6;
}

std::filesystem::path TunePath()
{
    const QString build = qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR")
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/../..")
        : qEnvironmentVariable("KELVAR_BINARY_DIR");
    return std::filesystem::path(build.toStdString()) / "run" / "Kelvar.Mid";
}

class TuneTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_regular_file(TunePath())) << TunePath();
        ASSERT_NO_THROW(m_smf = ParseSmf(kelvar::test::ReadBytes(TunePath())));
    }

    Smf m_smf;
};

TEST_F(TuneTest, isAStandardMidiFileOfFormat0Or1)
{
    EXPECT_TRUE(m_smf.format == 0 || m_smf.format == 1) << m_smf.format;
    EXPECT_EQ(static_cast<int>(m_smf.tracks.size()), m_smf.declaredTracks);
    if (m_smf.format == 0) {
        EXPECT_EQ(m_smf.tracks.size(), 1u);
    }
    EXPECT_GT(m_smf.ticksPerQuarter, 0);
    for (std::size_t i = 0; i < m_smf.tracks.size(); ++i)
        EXPECT_TRUE(m_smf.tracks[i].closedByEndOfTrack) << "track " << i;
}

TEST_F(TuneTest, lastsAboutAMinute)
{
    std::uint32_t end = 0;
    // Tracks play side by side, so the latest end is the length of the tune, not the sum.
    for (const Track& track : m_smf.tracks)
        end = std::max(end, track.endTick);
    const double seconds = SecondsAt(m_smf, end);
    EXPECT_GE(seconds, 45.0);
    EXPECT_LE(seconds, 80.0);
}

TEST_F(TuneTest, everyNoteEnds_andNoEndComesWithoutItsStart)
{
    int notes = 0;
    for (std::size_t i = 0; i < m_smf.tracks.size(); ++i) {
        notes += m_smf.tracks[i].notesStarted;
        EXPECT_EQ(m_smf.tracks[i].notesLeftSounding, 0) << "track " << i;
        EXPECT_EQ(m_smf.tracks[i].notesEndedUnstarted, 0) << "track " << i;
    }
    // Without this floor a file with no notes would pass the checks above.
    EXPECT_GT(notes, 100);
}

// Several General MIDI instruments, each on a melodic channel (the drum channel takes none).
TEST_F(TuneTest, choosesItsInstrumentsOnSeveralChannels)
{
    EXPECT_GE(m_smf.programByChannel.size(), 3u);
    // Channels count from 0 here, so 9 is the tenth, General MIDI's percussion channel.
    EXPECT_EQ(m_smf.programByChannel.count(9), 0u);
    std::set<int> programs;
    for (const auto& entry : m_smf.programByChannel)
        programs.insert(entry.second);
    // Equal sizes mean that no two channels share a program.
    EXPECT_EQ(programs.size(), m_smf.programByChannel.size());
}

} // namespace
