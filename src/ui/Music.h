// The background tune: PlayMusic and StopMusic of the general module, on FluidSynth. Playback is
// started without waiting and keyed by the file name as given, matched without regard to case.
#pragma once

#include <filesystem>
#include <string_view>

namespace kelvar::music {

// Starts playing the MIDI file (relative names against the working folder) in the background, once.
// Does nothing when no regular file of that name exists. Returns at once: the SoundFont is loaded
// and the audio device opened off the calling thread. Every failure leaves the program silent and
// is reported nowhere. A name that is still playing keeps its playback; one that has ended or
// failed starts again.
void PlayMusic(std::string_view file);

// Stops and releases the playback started under that name (compared without regard to case, so
// "kelvar.mid" stops "Kelvar.Mid"); a name that is not playing is ignored.
void StopMusic(std::string_view file);

} // namespace kelvar::music

namespace kelvar::music {

enum class PlaybackState {
    None,     // nothing started under that name (or it was stopped)
    Starting, // SoundFont and device are being set up
    Sounding, // the synthesiser renders to the device
    Ended,    // the tune has played to its end and the device has been released
    Silent,   // setup failed: no SoundFont, no device
};

PlaybackState StateOf(std::string_view file);

// Where playback goes, for playbacks started afterwards. The default, an empty Output, is the
// sound card with the SoundFonts of Debian's /usr/share/sounds/sf2. A render file makes FluidSynth's
// file driver write the tune there instead (raw signed 16-bit stereo at 44100 Hz, native byte
// order), which needs no sound card: that is how a machine without one can hear what would play.
struct Output {
    std::filesystem::path renderFile = {};      // empty: the sound card
    std::filesystem::path soundFontFolder = {}; // empty: Debian's folder
};
void SetOutput(const Output& output);

} // namespace kelvar::music
