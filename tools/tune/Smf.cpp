// Byte layout of Standard MIDI Files: big-endian chunk sizes and variable-length delta times.
#include "Smf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvar::tune {
namespace {

// Builds the bytes of a Standard MIDI File from events that may be added in any order. The
// SmfTrack methods encode one message each and store it through Add with an absolute tick and a
// rank for events sharing that tick. Chunk sorts them, turns ticks into deltas and wraps the
// result as a track, and SmfFile puts the header before the tracks.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Writes seven bits per byte, highest group first, with the top bit set on every byte but the
// last: 200 is 1 * 128 + 72 and becomes 0x81 0x48.
void PutVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Four groups of seven bits hold 28 bits; a larger value would run past the array.
    if (value > 0x0FFFFFFF)
        throw std::out_of_range("delta time too large for a MIDI file");
    std::uint8_t groups[4];
    int count = 0;
    // The body runs at least once, so zero still gives one byte.
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

std::uint8_t DataByte(int value)
{
    if (value < 0 || value > 127)
        throw std::out_of_range("MIDI data byte out of range");
    return static_cast<std::uint8_t>(value);
}

// The kinds passed in have their low four bits clear, which leaves room for the channel.
std::uint8_t Status(int kind, int channel)
{
    if (channel < 0 || channel > 15)
        throw std::out_of_range("MIDI channel out of range");
    return static_cast<std::uint8_t>(kind | channel);
}

} // namespace

void SmfTrack::Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes)
{
    // The count before insertion serves as a sequence number, the last tie-breaker in Chunk.
    m_events.push_back(Event { tick, order, m_events.size(), std::move(bytes) });
}

void SmfTrack::NoteOn(std::uint32_t tick, int channel, int note, int velocity)
{
    // MIDI reads a note-on with velocity 0 as a note-off, so the velocity is raised to at least 1.
    Add(tick, 2, { Status(0x90, channel), DataByte(note), DataByte(std::max(1, velocity)) });
}

void SmfTrack::NoteOff(std::uint32_t tick, int channel, int note)
{
    // Rank 0 sorts before the note-on's 2, so a note repeated at the same tick ends before it
    // starts again.
    Add(tick, 0, { Status(0x80, channel), DataByte(note), 64 });
}

void SmfTrack::Program(std::uint32_t tick, int channel, int program)
{
    Add(tick, 1, { Status(0xC0, channel), DataByte(program) });
}

void SmfTrack::Controller(std::uint32_t tick, int channel, int controller, int value)
{
    Add(tick, 1, { Status(0xB0, channel), DataByte(controller), DataByte(value) });
}

void SmfTrack::Tempo(std::uint32_t tick, double beatsPerMinute)
{
    // MIDI stores tempo as microseconds per quarter note: 120 beats per minute gives 500000,
    // written as 07 A1 20.
    const auto microseconds = static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
    std::vector<std::uint8_t> bytes { 0xFF, 0x51, 0x03 };
    PutBigEndian(bytes, microseconds, 3);
    Add(tick, 1, std::move(bytes));
}

void SmfTrack::TimeSignature(std::uint32_t tick, int numerator, int denominatorPower)
{
    // The denominator is given as a power of two, so 6/8 is passed as 6 and 3.
    Add(tick, 1, { 0xFF, 0x58, 0x04, DataByte(numerator), DataByte(denominatorPower), 24, 8 });
}

void SmfTrack::Name(std::string_view name)
{
    std::vector<std::uint8_t> bytes { 0xFF, 0x03 };
    PutVariableLength(bytes, static_cast<std::uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    Add(0, 1, std::move(bytes));
}

std::vector<std::uint8_t> SmfTrack::Chunk() const
{
    // Sorting a copy keeps the method const and the stored events in insertion order.
    std::vector<Event> events = m_events;
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        if (a.order != b.order)
            return a.order < b.order;
        // std::sort is not stable, so this keeps equal events, such as two controllers at one
        // tick, in the order they were added.
        return a.sequence < b.sequence;
    });

    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event& event : events) {
        // The sort keeps this unsigned difference from wrapping: ticks 0, 96, 96 give deltas 0,
        // 96, 0.
        PutVariableLength(body, event.tick - now);
        now = event.tick;
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    // The end-of-track event falls on the last event's tick, and an empty track gets one too.
    PutVariableLength(body, 0);
    body.insert(body.end(), { 0xFF, 0x2F, 0x00 });

    std::vector<std::uint8_t> chunk { 'M', 'T', 'r', 'k' };
    // The size counts the end-of-track event but not the eight bytes of tag and length.
    PutBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<std::uint8_t> SmfFile(int ticksPerQuarter, const std::vector<SmfTrack>& tracks)
{
    std::vector<std::uint8_t> file { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1 };
    PutBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
    PutBigEndian(file, static_cast<std::uint32_t>(ticksPerQuarter), 2);
    for (const SmfTrack& track : tracks) {
        const std::vector<std::uint8_t> chunk = track.Chunk();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

} // namespace kelvar::tune
