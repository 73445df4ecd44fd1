// make_tune <out.mid>: writes Kelvar.Mid, the editor's background tune. An original air in D Dorian
// in 3/4, about a minute long: a recorder over a plucked lute, a reed drone on D and A, strings and
// a hand drum joining as it goes on. Change the score below and rebuild to change the tune.
#include "Smf.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kelvar::tune::SmfTrack;

// Turns a score kept as short strings into a Standard MIDI File. main hands the sections in order
// to one Arranger, which parses each melody and its chords, checks one against the other and adds
// notes to a separate track for each instrument. The tracks share one clock, m_now, the tick at
// which the next section starts; it moves on only after a section is laid out. Finish works back
// from the end of the tune, so it must follow the last Add. A mistake the parsers find in the
// score throws before the output file is opened.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kEighthsPerBar = 6;
// 480 ticks a quarter make 240 an eighth and 1440 a bar. Sections start on multiples of this,
// which the downbeat test in AddMelody needs.
constexpr int kBar = kEighthsPerBar * kEighth;

// General MIDI programs, counted from 0.
constexpr int kNylonGuitar = 24; // the nearest thing to a lute
constexpr int kStrings = 48;
constexpr int kBassoon = 70; // reedy enough to stand in for a bagpipe's drones
constexpr int kRecorder = 74;
constexpr int kDrumChannel = 9;
constexpr int kLowBongo = 61;
constexpr int kTambourine = 54;

// The melody, one bar between bars: "D5:2" is the D above middle C's octave for two eighths,
// "r:2" a rest. Every bar line is checked to fall on a whole bar.
constexpr std::string_view kIntroRest = "r:24 |";
// Eight bars, to match the eight chords of kChordsA. Adjacent literals join without a space, so
// the seam reads "|D5:2", which Words still splits.
constexpr std::string_view kThemeA = "D5:2 E5:1 F5:1 G5:2 | A5:3 G5:1 F5:2 | G5:2 F5:1 E5:1 D5:2 | E5:4 C5:2 |"
                                     "D5:2 F5:2 A5:2 | C6:3 B5:1 A5:2 | G5:1 F5:1 E5:2 C#5:2 | D5:6 |";
constexpr std::string_view kThemeAOrnamented
    = "D5:2 E5:1 F5:1 G5:2 | A5:2 C6:1 B5:1 A5:2 | G5:2 F5:1 E5:1 D5:2 | E5:2 F5:1 E5:1 C5:2 |"
      "D5:2 F5:2 A5:2 | C6:2 D6:1 C6:1 A5:2 | F5:2 E5:2 C#5:2 | D5:4 A4:2 |";
constexpr std::string_view kThemeB = "F5:2 A5:2 C6:2 | D6:3 C6:1 A5:2 | C6:2 A5:1 G5:1 F5:2 | G5:6 |"
                                     "A5:2 C6:2 A5:2 | G5:2 F5:1 E5:1 D5:2 | E5:2 F5:2 G5:1 E5:1 | A5:6 |";
// D5:12 is one note filling two bars, so the coda is four bars long and needs four chords.
constexpr std::string_view kCoda = "A5:2 G5:1 F5:1 E5:2 | F5:2 E5:1 D5:1 C#5:2 | D5:12 |";

// One chord a bar under each part of the melody.
constexpr std::string_view kIntroChords = "Dm C Dm A";
constexpr std::string_view kChordsA = "Dm Dm C Am Dm Am A Dm";
constexpr std::string_view kChordsB = "F Dm F C Am Dm C A";
constexpr std::string_view kCodaChords = "Dm A Dm Dm";

// The melody alone fixes a section's length; chords must name exactly one chord for each of its
// bars, or Add throws.
struct Section {
    std::string_view melody;
    std::string_view chords;
    bool strings;
    bool drum;
    bool tambourine;
};

// Played in this order, and main treats the last entry as the ending. The lengths are 4 + 8 + 8 +
// 8 + 8 + 4 = 40 bars, or 120 beats: a minute at the opening tempo.
constexpr Section kSections[] = {
    { kIntroRest, kIntroChords, false, false, false },
    { kThemeA, kChordsA, false, false, false },
    { kThemeAOrnamented, kChordsA, true, true, false },
    { kThemeB, kChordsB, true, true, true },
    { kThemeA, kChordsA, true, true, true },
    { kCoda, kCodaChords, true, false, false },
};

struct Note {
    int pitch; // -1 for a rest
    int eighths;
};

// Splits at spaces and makes each bar line a word of its own even when it touches its neighbours:
// "C5:2 |D5:2" gives "C5:2", "|" and "D5:2". Runs of spaces give no empty words.
std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else if (c == '|') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            words.emplace_back("|");
        } else {
            word += c;
        }
    }
    // The chord strings end in neither a space nor a bar line, so their last word is still pending
    // here.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Semitones above C, for capital letters only. Anything else throws, so a bar line left in a chord
// string is caught here.
int PitchClass(char letter)
{
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        throw std::invalid_argument(std::string("not a note letter: ") + letter);
    }
}

// "C#5" -> 73: octave 4 starts at middle C, 60.
int ParsePitch(std::string_view name)
{
    int pitch = PitchClass(name.at(0));
    std::size_t at = 1;
    // Steps past an accidental only if there is one: the octave starts at index 1 in "D5" and at
    // index 2 in "C#5".
    if (at < name.size() && (name[at] == '#' || name[at] == 'b'))
        pitch += name[at++] == '#' ? 1 : -1;
    // The + 1 puts octave 4 at 60: D5 is 2 + 12 * 6 = 74. A name without octave digits makes stoi
    // throw.
    return pitch + 12 * (std::stoi(std::string(name.substr(at))) + 1);
}

// Counts eighths from the start of the text and tests the count at each bar line, so a note may
// fill several bars but may not cross a line that is written.
std::vector<Note> ParseMelody(std::string_view text)
{
    std::vector<Note> notes;
    int eighths = 0;
    for (const std::string& word : Words(text)) {
        if (word == "|") {
            if (eighths % kEighthsPerBar != 0)
                throw std::invalid_argument("a bar line falls inside a bar in: " + std::string(text));
            continue;
        }
        const std::size_t colon = word.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("note without length: " + word);
        const int length = std::stoi(word.substr(colon + 1));
        const std::string name = word.substr(0, colon);
        // A rest keeps its length, so the notes after it stay in place.
        notes.push_back(Note { name == "r" ? -1 : ParsePitch(name), length });
        eighths += length;
    }
    // Add moves the clock by whole bars; eighths left over would be lost there and the next
    // section would start too early.
    if (eighths % kEighthsPerBar != 0)
        throw std::invalid_argument("melody does not end on a bar line: " + std::string(text));
    return notes;
}

int TotalEighths(const std::vector<Note>& notes)
{
    int total = 0;
    for (const Note& note : notes)
        total += note.eighths;
    return total;
}

// The fifth is not stored: the arranging methods add 7 semitones for it, or 19 an octave higher.
struct Chord {
    int bass;  // root between A2 and G#3
    int third; // semitones above the root
};

Chord ParseChord(std::string_view name)
{
    const int pitchClass = PitchClass(name.at(0));
    // The + 12 keeps the left side of % from going negative: D gives (2 - 9 + 12) % 12 = 5 and so
    // 50, A gives 0 and so 45.
    const int bass = 45 + (pitchClass - 9 + 12) % 12;
    return Chord { bass, name.size() > 1 && name[1] == 'm' ? 3 : 4 };
}

std::vector<Chord> ParseChords(std::string_view text)
{
    std::vector<Chord> chords;
    for (const std::string& word : Words(text))
        chords.push_back(ParseChord(word));
    return chords;
}

// A negative program sends no program change, as for the drum channel, where the note number picks
// the instrument.
void Setup(SmfTrack& track, std::string_view name, int channel, int program, int volume, int pan)
{
    track.Name(name);
    if (program >= 0)
        track.Program(0, channel, program);
    // Controllers 7 and 10 are channel volume and pan. Pan 64 is the middle: the lute at 44 sits
    // to the left, the strings at 88 to the right.
    track.Controller(0, channel, 7, volume);
    track.Controller(0, channel, 10, pan);
    track.Controller(0, channel, 91, 70); // reverb: a hall, not a studio
}

class Arranger final {
public:
    Arranger()
    {
        m_conductor.Name("Kelvar");
        // The denominator is a power of two: 2 stands for 4, hence 3/4.
        m_conductor.TimeSignature(0, 3, 2);
        m_conductor.Tempo(0, 120.0);
        Setup(m_recorder, "Recorder", 0, kRecorder, 100, 76);
        Setup(m_lute, "Lute", 1, kNylonGuitar, 96, 44);
        Setup(m_drone, "Drone", 2, kBassoon, 58, 64);
        Setup(m_strings, "Strings", 3, kStrings, 62, 88);
        Setup(m_drum, "Tabor", kDrumChannel, -1, 80, 56);
    }

    void Add(const Section& section, bool ending)
    {
        const std::vector<Note> melody = ParseMelody(section.melody);
        const std::vector<Chord> chords = ParseChords(section.chords);
        // Divides without remainder, since ParseMelody refuses a text that ends inside a bar.
        const int bars = TotalEighths(melody) / kEighthsPerBar;
        if (static_cast<int>(chords.size()) != bars)
            throw std::invalid_argument("one chord a bar is needed under: " + std::string(section.melody));

        AddMelody(melody);
        AddDrone(bars);
        for (int bar = 0; bar < bars; ++bar) {
            const std::uint32_t start = m_now + static_cast<std::uint32_t>(bar * kBar);
            // In the four-bar coda this holds for bars 2 and 3. AddFinalChord writes the strings
            // there itself, so AddStringsBar is left out.
            const bool lastBars = ending && bar >= bars - 2;
            if (lastBars)
                AddFinalChord(start, chords[static_cast<std::size_t>(bar)], bar == bars - 2);
            else
                AddLuteBar(start, chords[static_cast<std::size_t>(bar)]);
            if (section.strings && !lastBars)
                AddStringsBar(start, chords[static_cast<std::size_t>(bar)]);
            if (section.drum)
                AddDrumBar(start, section.tambourine);
        }
        m_now += static_cast<std::uint32_t>(bars * kBar);
    }

    // The last two bars broaden, as a player would end it.
    std::vector<SmfTrack> Finish()
    {
        // m_now is now the end of the tune, 40 * 1440 = 57600, so the tempo drops at 54720 and
        // again at 56160. At least two bars must have been added, or the unsigned subtraction
        // wraps.
        m_conductor.Tempo(m_now - 2 * kBar, 104.0);
        m_conductor.Tempo(m_now - kBar, 88.0);
        m_drum.NoteOn(m_now - 2 * kBar, kDrumChannel, kLowBongo, 90);
        m_drum.NoteOff(m_now - 2 * kBar + kEighth, kDrumChannel, kLowBongo);
        // The conductor goes first because a format 1 file keeps its tempo map in the first track.
        return { m_conductor, m_recorder, m_lute, m_drone, m_strings, m_drum };
    }

private:
    void AddMelody(const std::vector<Note>& melody)
    {
        std::uint32_t at = m_now;
        for (const Note& note : melody) {
            const auto length = static_cast<std::uint32_t>(note.eighths * kEighth);
            if (note.pitch >= 0) {
                const bool downbeat = (at % kBar) == 0;
                m_recorder.NoteOn(at, 0, note.pitch, downbeat ? 96 : 84);
                m_recorder.NoteOff(at + length - 24, 0, note.pitch); // a breath between notes
            }
            at += length;
        }
    }

    // The drones sound D and A for the whole section, re-tongued every four bars.
    void AddDrone(int bars)
    {
        for (int bar = 0; bar < bars; bar += 4) {
            const auto start = m_now + static_cast<std::uint32_t>(bar * kBar);
            // min shortens the last group when the bars are not a multiple of four; the 12 ticks
            // leave a gap before the next stroke.
            const auto end = m_now + static_cast<std::uint32_t>(std::min(bar + 4, bars) * kBar) - 12;
            for (int pitch : { 38, 45 }) {
                m_drone.NoteOn(start, 2, pitch, 54);
                m_drone.NoteOff(end, 2, pitch);
            }
        }
    }

    // Six plucked eighths rolling up through the chord and back.
    void AddLuteBar(std::uint32_t start, const Chord& chord)
    {
        // Semitones above the bass: a bar of Dm plays 50, 57, 62, 65, 69, 65.
        const int pattern[kEighthsPerBar] = { 0, 7, 12, 12 + chord.third, 19, 12 + chord.third };
        for (int i = 0; i < kEighthsPerBar; ++i) {
            const auto at = start + static_cast<std::uint32_t>(i * kEighth);
            const int pitch = chord.bass + pattern[i];
            m_lute.NoteOn(at, 1, pitch, i == 0 ? 80 : 62);
            // The third plucked at i = 3 ends on the very tick where i = 5 plucks it again, so
            // this needs the track to put note ends first.
            m_lute.NoteOff(at + 2 * kEighth, 1, pitch); // let each string ring into the next
        }
    }

    void AddStringsBar(std::uint32_t start, const Chord& chord)
    {
        // An octave above the lute's bass: 62, 65 and 69 for Dm. Ending 12 ticks early lets a
        // pitch shared with the next bar be struck anew.
        for (int offset : { 12, 12 + chord.third, 19 }) {
            m_strings.NoteOn(start, 3, chord.bass + offset, 52);
            m_strings.NoteOff(start + kBar - 12, 3, chord.bass + offset);
        }
    }

    // The closing chord is strummed once and held to the end, strings and drones with it.
    void AddFinalChord(std::uint32_t start, const Chord& chord, bool first)
    {
        // Add calls this for both closing bars; the chord of the first is held through the second,
        // whose own chord is not played.
        if (!first)
            return;
        const std::uint32_t end = start + 2 * kBar;
        int i = 0;
        // The notes enter 40 ticks apart, the last one 200 ticks in, and all end together.
        for (int offset : { 0, 7, 12, 12 + chord.third, 19, 24 }) {
            const auto at = start + static_cast<std::uint32_t>(i++ * 40);
            m_lute.NoteOn(at, 1, chord.bass + offset, 74);
            m_lute.NoteOff(end, 1, chord.bass + offset);
        }
        for (int offset : { 12, 12 + chord.third, 19, 24 }) {
            m_strings.NoteOn(start, 3, chord.bass + offset, 56);
            m_strings.NoteOff(end, 3, chord.bass + offset);
        }
    }

    void AddDrumBar(std::uint32_t start, bool tambourine)
    {
        // One velocity for each eighth, 0 for silence, so the strokes fall on eighths 1, 3, 4 and
        // 5 of the bar.
        const int velocities[kEighthsPerBar] = { 92, 0, 58, 46, 66, 0 };
        for (int i = 0; i < kEighthsPerBar; ++i) {
            if (velocities[i] == 0)
                continue;
            const auto at = start + static_cast<std::uint32_t>(i * kEighth);
            m_drum.NoteOn(at, kDrumChannel, kLowBongo, velocities[i]);
            m_drum.NoteOff(at + kEighth / 2, kDrumChannel, kLowBongo);
        }
        if (tambourine) {
            // Beats count from 0: these are the second and third quarters.
            for (int beat : { 1, 2 }) {
                const auto at = start + static_cast<std::uint32_t>(beat * kTicksPerQuarter);
                m_drum.NoteOn(at, kDrumChannel, kTambourine, 44);
                m_drum.NoteOff(at + kEighth / 2, kDrumChannel, kTambourine);
            }
        }
    }

    std::uint32_t m_now = 0;
    SmfTrack m_conductor;
    SmfTrack m_recorder;
    SmfTrack m_lute;
    SmfTrack m_drone;
    SmfTrack m_strings;
    SmfTrack m_drum;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tune <out.mid>\n");
        return 2;
    }
    try {
        Arranger arranger;
        for (std::size_t i = 0; i < std::size(kSections); ++i)
            arranger.Add(kSections[i], i + 1 == std::size(kSections));
        const std::vector<std::uint8_t> bytes = kelvar::tune::SmfFile(kTicksPerQuarter, arranger.Finish());
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so the test below covers a failed open, write or
        // flush alike.
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_tune: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_tune: %s\n", error.what());
        return 1;
    }
    return 0;
}
