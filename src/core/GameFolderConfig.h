// Establishing the game folder at startup from Kelvar.ini, else the installer's Df_inst.dat
// and a question, else the folder picker; and writing the one-line Kelvar.ini.
#pragma once

#include "core/Problem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvar {

// The two things discovery may ask of the user. An unset function counts as "No" and as a
// picker closed without a choice.
struct GameFolderPrompts {
    std::function<bool(const std::string& found)> confirm; // asks DiscoveryQuestion(found); true = Yes
    std::function<std::string()> browse;                   // BrowseGameFolder: the picked folder, cleaned, or ""
    // Where the saves of Daggerfall Unity usually are, when they are there: asked about with the
    // same question when there is no installer record. Unset: not looked for.
    std::function<std::optional<std::string>()> usual = {};
};

// The startup step: the game folder, exactly as read, confirmed or picked. Kelvar.ini is
// created empty when missing; a file that holds more than ten characters gives the rest of its
// first line and is left untouched (a UTF-8 byte-order mark an editor put before it is not one of
// the ten); otherwise discovery runs and "Directory=" + the folder is
// written back. A Kelvar.ini that cannot be opened, created or rewritten only means the folder
// is not remembered: discovery still runs and its result is returned, nothing is reported.
std::string EstablishGameFolder(
    const std::filesystem::path& iniFile, const std::filesystem::path& windowsFolder, const GameFolderPrompts& prompts);

// Kelvar.ini read by a program that never writes it (kelvar-cli): the key is checked, not skipped.
// The first line of the file, after a UTF-8 byte-order mark, must be "Directory=" (any letter
// case) and the folder; the folder is decoded as the editor decodes it. NoFile when there is no
// file, Unreadable when it cannot be opened or read (not a regular file, no permission), NoKey
// when its first line does not start with the key, NoFolder when the key names no folder.
Result<std::string> ReadGameFolderConfig(const std::filesystem::path& iniFile);

// "Kelvar has found Daggerfall in " + folder + "." + CR LF + "Is this correct?"
std::string DiscoveryQuestion(const std::string& folder);

// The picker's 512-character buffer made a folder text: NULs become blanks, trailing blanks go.
std::string CleanPickedFolder(std::string raw);

// Writes "Directory=" + gameFolder, in Windows-1252 when every character fits it and in UTF-8
// otherwise (the read takes valid UTF-8 as UTF-8), with no line end, replacing what the file
// held: written into a new file in the same folder, flushed and renamed over the old one, so the
// old setting stays until the new one is whole. Without createIfMissing a missing file is not
// created (NoFile). NotWritten when it could not be written whole (what the system said, when it
// said something): the old setting is left as it was, except when only the flush of the folder
// failed, which leaves the new one in place.
Status WriteGameFolderConfig(const std::filesystem::path& iniFile, const std::string& gameFolder, bool createIfMissing);

} // namespace kelvar
