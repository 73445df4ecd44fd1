// The background tune on FluidSynth. A small registry plays the part of the system's multimedia
// devices: each playback lives under the case-folded file name until it is stopped.
#include "ui/Music.h"

#include <fluidsynth.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kelvar::music {
namespace {

namespace fs = std::filesystem;

const fs::path kDebianSoundFonts = "/usr/share/sounds/sf2";

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// FluidSynth 2 keeps the library name libfluidsynth.so.3 for as long as its interface stays.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2, "the library name below is FluidSynth 2's");
constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    void* symbol = dlsym(library, name);
    std::memcpy(&function, &symbol, sizeof function);
    return symbol != nullptr;
}

// FluidSynth is opened by the first playback, on that playback's thread, instead of being linked:
// linked, it and the forty libraries it needs (sound servers, codecs, SDL) were loaded and
// relocated before main on every start, tune or no tune, for a sixth of the time to the first
// frame and 4 MB. The functions are called through this table.
struct FluidSynth final {
// clang-format off
#define KELVAR_FLUID_FUNCTIONS(X)                                                                    \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setstr) \
    X(fluid_settings_str_equal) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)       \
    X(new_fluid_player) X(delete_fluid_player) X(fluid_player_add) X(fluid_player_play)             \
    X(fluid_player_stop) X(fluid_player_get_status) X(new_fluid_audio_driver)                       \
    X(delete_fluid_audio_driver) X(fluid_set_log_function)
// clang-format on
#define KELVAR_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
    KELVAR_FLUID_FUNCTIONS(KELVAR_FLUID_MEMBER)
#undef KELVAR_FLUID_MEMBER

    // Loaded once for the whole run and never closed: its audio threads may outlive a playback.
    // A missing sound card must stay unreported: FluidSynth's own messages go through its log
    // functions, but libasound (which it loads) prints to stderr unless given a handler.
    static const FluidSynth* Get()
    {
        static const std::unique_ptr<const FluidSynth> loaded = []() -> std::unique_ptr<const FluidSynth> {
            void* library = dlopen(kFluidSynthLibrary, RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return nullptr;
            auto table = std::make_unique<FluidSynth>();
            bool complete = true;
#define KELVAR_FLUID_FIND(name) complete = Find(library, #name, table->name) && complete;
            KELVAR_FLUID_FUNCTIONS(KELVAR_FLUID_FIND)
#undef KELVAR_FLUID_FIND
            if (!complete)
                return nullptr;
            for (int level = 0; level < LAST_LOG_LEVEL; ++level)
                table->fluid_set_log_function(level, nullptr, nullptr);
            int (*setAlsaHandler)(AlsaErrorHandler) = nullptr;
            if (Find(library, "snd_lib_error_set_handler", setAlsaHandler))
                setAlsaHandler(&QuietAlsa);
            return table;
        }();
        return loaded.get();
    }
#undef KELVAR_FLUID_FUNCTIONS
};

bool HasSf2Extension(const fs::path& file)
{
    std::string ext = file.extension().string();
    std::transform(
        ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".sf2";
}

// TimGM6mb comes first: it loads in tens of milliseconds, while Debian's usual default-GM (FluidR3,
// 150 MB) takes a quarter of a second from a warm cache and seconds from a cold disk, time that a
// shutdown right after startup would have to wait for.
std::vector<fs::path> SoundFontCandidates(const fs::path& folder)
{
    std::vector<fs::path> ordered { folder / "TimGM6mb.sf2", folder / "default-GM.sf2" };
    std::error_code ec;
    std::vector<fs::path> others;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (HasSf2Extension(it->path()))
            others.push_back(it->path());
    }
    std::sort(others.begin(), others.end());
    ordered.insert(ordered.end(), others.begin(), others.end());

    std::vector<fs::path> result;
    std::vector<fs::path> seen;
    for (const fs::path& file : ordered) {
        if (!fs::is_regular_file(file, ec))
            continue;
        fs::path real = fs::weakly_canonical(file, ec);
        if (ec)
            real = file;
        if (std::find(seen.begin(), seen.end(), real) != seen.end())
            continue;
        seen.push_back(real);
        result.push_back(file);
    }
    return result;
}

// Long enough for the window that starts the tune to show its first frame.
constexpr std::chrono::milliseconds kStartupGrace { 300 };

// One tune being played. Setting up runs on a thread of its own so that PlayMusic returns at once;
// then FluidSynth's audio thread renders it while that thread waits for its end. Destroying the
// object stops the sound.
class Playback final {
public:
    Playback(fs::path midi, Output options)
        : m_worker([this, midi = std::move(midi), options = std::move(options)] { Start(midi, options); })
    {
    }

    ~Playback()
    {
        {
            std::lock_guard lock(m_mutex);
            m_cancelled = true;
        }
        m_wake.notify_all();
        m_worker.join();
        Release();
    }

    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    PlaybackState State() const { return m_state; }

private:
    void Start(const fs::path& midi, const Output& options)
    {
        // The window is still being built and shown when the tune is started, and loading
        // FluidSynth holds the dynamic loader's lock all along, which the user-interface thread
        // takes too (first thread-local objects, Qt's plugins): set up at once, the loading held
        // the first frame back by as long as it took. The tune starts a moment later instead.
        {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, kStartupGrace, [this] { return m_cancelled.load(); }))
                return;
        }
        if (!Setup(midi, options)) {
            Release();
            m_state = PlaybackState::Silent;
            return;
        }
        m_state = PlaybackState::Sounding;
        if (WaitForTheEnd()) {
            Release();
            m_state = PlaybackState::Ended;
        }
    }

    // An idle synthesiser still costs a few per cent of a core for its whole run, so once the tune
    // has played out and its last notes have rung, the device is given back. False when stopped
    // first: the destructor releases everything then.
    bool WaitForTheEnd()
    {
        std::unique_lock lock(m_mutex);
        const auto stopped = [this] { return m_cancelled.load(); };
        while (m_fluid->fluid_player_get_status(m_player) != FLUID_PLAYER_DONE) {
            if (m_wake.wait_for(lock, std::chrono::milliseconds(250), stopped))
                return false;
        }
        return !m_wake.wait_for(lock, std::chrono::seconds(2), stopped);
    }

    bool Setup(const fs::path& midi, const Output& options)
    {
        m_fluid = FluidSynth::Get();
        if (m_fluid == nullptr)
            return false;
        m_settings = m_fluid->new_fluid_settings();
        if (m_settings == nullptr)
            return false;
        m_fluid->fluid_settings_setnum(m_settings, "synth.sample-rate", 44100.0);
        m_fluid->fluid_settings_setnum(m_settings, "synth.gain", 0.5); // the default 0.2 leaves the tune faint
        if (!options.renderFile.empty()) {
            m_fluid->fluid_settings_setstr(m_settings, "audio.driver", "file");
            m_fluid->fluid_settings_setstr(m_settings, "audio.file.name", options.renderFile.c_str());
            m_fluid->fluid_settings_setstr(m_settings, "audio.file.type", "raw");
            m_fluid->fluid_settings_setstr(m_settings, "audio.file.format", "s16");
        }
        m_synth = m_fluid->new_fluid_synth(m_settings);
        if (m_synth == nullptr)
            return false;

        bool loaded = false;
        for (const fs::path& soundFont : SoundFontCandidates(options.soundFontFolder)) {
            if (m_cancelled)
                return false;
            if (m_fluid->fluid_synth_sfload(m_synth, soundFont.c_str(), 1) != FLUID_FAILED) {
                loaded = true;
                break;
            }
        }
        if (!loaded || m_cancelled)
            return false;

        m_player = m_fluid->new_fluid_player(m_synth);
        if (m_player == nullptr || m_fluid->fluid_player_add(m_player, midi.c_str()) != FLUID_OK)
            return false;
        if (m_fluid->fluid_player_play(m_player) != FLUID_OK)
            return false;
        return OpenDevice(options);
    }

    // Debian builds FluidSynth for ALSA, which reaches PulseAudio and PipeWire through their ALSA
    // plugins; a system without those plugins may still take PulseAudio directly.
    bool OpenDevice(const Output& options)
    {
        m_driver = m_fluid->new_fluid_audio_driver(m_settings, m_synth);
        if (m_driver != nullptr || !options.renderFile.empty())
            return m_driver != nullptr;
        if (m_fluid->fluid_settings_str_equal(m_settings, "audio.driver", "pulseaudio"))
            return false;
        m_fluid->fluid_settings_setstr(m_settings, "audio.driver", "pulseaudio");
        m_driver = m_fluid->new_fluid_audio_driver(m_settings, m_synth);
        return m_driver != nullptr;
    }

    // The driver goes first: it is the thread that calls into the player and the synthesiser.
    void Release()
    {
        if (m_driver != nullptr)
            m_fluid->delete_fluid_audio_driver(m_driver);
        if (m_player != nullptr) {
            m_fluid->fluid_player_stop(m_player);
            m_fluid->delete_fluid_player(m_player);
        }
        if (m_synth != nullptr)
            m_fluid->delete_fluid_synth(m_synth);
        if (m_settings != nullptr)
            m_fluid->delete_fluid_settings(m_settings);
        m_driver = nullptr;
        m_player = nullptr;
        m_synth = nullptr;
        m_settings = nullptr;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_cancelled { false };
    std::atomic<PlaybackState> m_state { PlaybackState::Starting };
    const FluidSynth* m_fluid = nullptr;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    fluid_audio_driver_t* m_driver = nullptr;
    std::thread m_worker; // last, so that everything above exists when the thread starts
};

// The open playbacks by name. MCI, which the editor was designed around, names a device after its
// file and compares names without regard to case; the key is folded the same way.
class Devices final {
public:
    static Devices& Instance()
    {
        static Devices devices;
        return devices;
    }

    void Play(std::string_view name, fs::path midi)
    {
        std::lock_guard lock(m_mutex);
        auto& slot = m_playing[Fold(name)];
        const bool running = slot != nullptr
            && (slot->State() == PlaybackState::Starting || slot->State() == PlaybackState::Sounding);
        if (!running)
            slot = std::make_unique<Playback>(std::move(midi), m_output);
    }

    void Stop(std::string_view name)
    {
        std::unique_ptr<Playback> stopped;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_playing.find(Fold(name));
            if (it == m_playing.end())
                return;
            stopped = std::move(it->second);
            m_playing.erase(it);
        }
    }

    PlaybackState StateOf(std::string_view name)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_playing.find(Fold(name));
        return it == m_playing.end() ? PlaybackState::None : it->second->State();
    }

    void SetOutput(const Output& output)
    {
        std::lock_guard lock(m_mutex);
        m_output = output;
        if (m_output.soundFontFolder.empty())
            m_output.soundFontFolder = kDebianSoundFonts;
    }

private:
    Devices() { m_output.soundFontFolder = kDebianSoundFonts; }

    static std::string Fold(std::string_view name)
    {
        std::string key(name);
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return key;
    }

    std::mutex m_mutex;
    Output m_output;
    std::map<std::string, std::unique_ptr<Playback>> m_playing;
};

} // namespace

PlaybackState StateOf(std::string_view file) { return Devices::Instance().StateOf(file); }

void SetOutput(const Output& output) { Devices::Instance().SetOutput(output); }

} // namespace kelvar::music

namespace kelvar::music {

void PlayMusic(std::string_view file)
{
    try {
        std::error_code ec;
        const std::filesystem::path path { std::string(file) };
        if (file.empty() || !std::filesystem::is_regular_file(path, ec))
            return;
        // Resolved now: the working folder may change before the player opens the file.
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        if (ec)
            return;
        music::Devices::Instance().Play(file, std::move(absolute));
    } catch (...) {
        // No thread or no memory: the program goes on without music.
    }
}

void StopMusic(std::string_view file)
{
    try {
        music::Devices::Instance().Stop(file);
    } catch (...) {
    }
}

} // namespace kelvar::music
