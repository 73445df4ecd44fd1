// The folder the program works in. Kelvar.ini, the readme texts, the tune and the portraits are
// opened by names relative to it; an installed program gets a per-user folder for them.
#pragma once

#include <filesystem>
#include <string>

namespace kelvar {

// $XDG_DATA_HOME when it names an absolute folder, else $HOME/.local/share (the home folder
// from the password database when HOME is unset). Empty when neither can be found.
std::filesystem::path DataHome();

// Where an installed program finds its shipped files: <folder of executable>/../share/kelvar,
// following the install's own layout of the binary and data folders.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executable);

// Whether a folder was made to be worked in by hand: it holds a Kelvar.ini, or the shipped
// Readme.txt together with Kelvar.Mid (one readme alone is too common in a home folder).
bool IsPreparedFolder(const std::filesystem::path& folder);

// Makes userFolder when missing and gives it a link to every entry of dataFolder but a
// Kelvar.ini. A link that points elsewhere (an earlier install) is pointed here again; a real
// file or folder of that name is the user's and stays. Where no link can be made, the entry
// is copied. False when userFolder could not be made.
bool LinkShippedFiles(const std::filesystem::path& dataFolder, const std::filesystem::path& userFolder);

// The rule: a prepared start folder is kept; otherwise, when the installed data folder beside
// the executable exists, <dataHome>/kelvar is made or refreshed and chosen. In every other case,
// and whenever the per-user folder cannot be made, the start folder stays.
std::filesystem::path ChooseWorkingFolder(const std::filesystem::path& startFolder,
    const std::filesystem::path& executable, const std::filesystem::path& dataHome);

// Where the readme the Readme command shows really is, for telling the user: the working folder's
// Readme.txt, through its link when it is one (the per-user folder's leads into the installed
// data folder); when the working folder has none, the installed one beside the executable if
// that exists, else the working folder's all the same.
// `name` is the readme's file name: Readme.txt, or Lisezmoi.txt for the French one.
std::filesystem::path ReadmeLocation(const std::filesystem::path& workingFolder,
    const std::filesystem::path& executable, const std::string& name = "Readme.txt");
// ReadmeLocation for this process: its working folder and /proc/self/exe.
std::filesystem::path ReadmeLocation(const std::string& name = "Readme.txt");

// The folder ChooseWorkingFolder would choose, found without making or changing anything: for
// a program that only reads what the editor keeps there (its Kelvar.ini).
std::filesystem::path WorkingFolderFor(const std::filesystem::path& startFolder,
    const std::filesystem::path& executable, const std::filesystem::path& dataHome);

// What main runs before the main window exists: ChooseWorkingFolder for this process (its
// working folder, /proc/self/exe, DataHome()) and a change into the folder chosen. Returns
// the working folder it leaves.
std::filesystem::path EnterWorkingFolder();

} // namespace kelvar
