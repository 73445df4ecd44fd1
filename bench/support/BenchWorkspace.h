// What every benchmark program sets up once: a synthetic game folder with the real-sized
// Savevars.dat files, a working folder holding Kelvar.ini that names it, and an empty Wine prefix,
// so the editor's startup finds its game without asking and never looks at a real ~/.wine.
#pragma once

#include <filesystem>

namespace kelvar::bench {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder final {
public:
    explicit TempFolder(const char* purpose);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class Workspace final {
public:
    // Makes the game folder (six slots) and the working folder, points WINEPREFIX and WINDIR at
    // an empty folder and makes the working folder the process's own. With withPortraits the
    // drawn portraits of the build's run folder are linked in as faces/, as they ship.
    explicit Workspace(bool withPortraits = true);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::filesystem::path& GameFolder() const { return m_game.Path(); }
    const std::filesystem::path& WorkingFolder() const { return m_work.Path(); }
    std::filesystem::path Savevars(int slot = 0) const;

private:
    TempFolder m_game;
    TempFolder m_work;
    TempFolder m_wine;
    std::filesystem::path m_previousWorkingFolder;
};

// Writes Kelvar.ini into folder: "Directory=" and the game folder, with no line end.
void WriteKelvarIni(const std::filesystem::path& folder, const std::filesystem::path& gameFolder);

// The build's run folder (the shipped tune and portraits), as configured.
std::filesystem::path RunFolder();

// Keeps the offscreen platform's "This plugin does not support ..." notes (raise(), size hints),
// printed whenever a window is shown, out of the benchmark tables; every other message goes through.
void QuietOffscreenNotes();

} // namespace kelvar::bench
