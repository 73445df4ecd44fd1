// A Standard MIDI File writer, just big enough for the tune: tracks of timed channel and meta
// events, written as format 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar::tune {

class SmfTrack final {
public:
    void NoteOn(std::uint32_t tick, int channel, int note, int velocity);
    void NoteOff(std::uint32_t tick, int channel, int note);
    void Program(std::uint32_t tick, int channel, int program);
    void Controller(std::uint32_t tick, int channel, int controller, int value);
    void Tempo(std::uint32_t tick, double beatsPerMinute);
    void TimeSignature(std::uint32_t tick, int numerator, int denominatorPower);
    void Name(std::string_view name);

    // The track chunk: events in time order, a note's end before another's start at the same
    // tick, closed by an end-of-track event after the last one.
    std::vector<std::uint8_t> Chunk() const;

private:
    struct Event {
        std::uint32_t tick;
        int order; // among events of one tick: note ends first, so a repeated note sounds again
        std::size_t sequence;
        std::vector<std::uint8_t> bytes;
    };
    void Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<Event> m_events;
};

// Header and tracks of a format 1 file with the given ticks per quarter note.
std::vector<std::uint8_t> SmfFile(int ticksPerQuarter, const std::vector<SmfTrack>& tracks);

} // namespace kelvar::tune
