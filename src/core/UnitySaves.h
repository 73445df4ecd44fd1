// Where Daggerfall Unity keeps its saves. The engine's data folder is Unity's per-user folder
// (~/.config/unity3d/Daggerfall Workshop/Daggerfall Unity on Linux), or PortableAppdata beside
// the program when a Portable.txt lies there; its saves are the data folder's Saves, unless
// settings.ini names another folder (MyDaggerfallUnitySavePath). Each save is a folder SAVEn,
// any number n, that holds a SaveInfo.txt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

// Why the engine's Linux build, which matches file names by their case and lists only a save
// whose SaveInfo.txt it reads (SaveLoadManager.cs: EnumerateSaveFolders), would not list a save
// that Kelvar lists.
enum class EngineListing {
    Listed,
    FolderCase,     // the folder is not spelt SAVEn (save0)
    InfoFileCase,   // the file is not spelt SaveInfo.txt (saveinfo.txt)
    InfoUnreadable, // SaveInfo.txt is empty or is not the engine's JSON
};

struct UnitySave {
    int Number = 0;               // n of SAVEn
    std::filesystem::path Folder; // the SAVEn folder
    std::string Name;             // SaveInfo.txt's saveName (empty when it cannot be read)
    std::string Character;        // SaveInfo.txt's characterName
    EngineListing Listing = EngineListing::Listed;
};

// The saves in a folder that holds SAVEn folders, by number. A number spelt twice (SAVE7 and
// SAVE07) is listed once, the plain spelling first.
std::vector<UnitySave> ListUnitySaves(const std::filesystem::path& savesFolder);

// The SAVEn folder of save number n, as ListUnitySaves would list it, or nullopt.
std::optional<std::filesystem::path> UnitySaveFolder(const std::filesystem::path& savesFolder, int number);

// Whether the folder holds at least one save (a SAVEn folder with a SaveInfo.txt).
bool HoldsUnitySaves(const std::filesystem::path& folder);

// The MyDaggerfallUnitySavePath of the [Daggerfall] section of an engine settings.ini, when it
// is set; a relative path is taken from `relativeTo` (the program's folder, for a portable
// install), or not at all when that is empty.
std::optional<std::filesystem::path> SettingsSavePath(
    const std::filesystem::path& settingsIni, const std::filesystem::path& relativeTo = {});

// The folders that may hold the saves for a folder the user chose, most likely first: the folder
// itself (it is the Saves folder), the save path of a portable install's settings and its
// PortableAppdata/Saves (the folder is the program's), the save path of the folder's own
// settings.ini and its Saves (the folder is the engine's data folder).
std::vector<std::filesystem::path> UnitySaveFolderCandidates(const std::filesystem::path& folder);

// The first of those that holds a save.
std::optional<std::filesystem::path> FindUnitySavesFolder(const std::filesystem::path& folder);

// The engine's data folders of this user: the native Linux build's, then those of the Windows
// build under Wine ($WINEPREFIX or ~/.wine, every user of drive_c). Only those that exist.
std::vector<std::filesystem::path> UsualUnityDataFolders();

// The first usual data folder whose saves folder holds a save: what the first run offers.
std::optional<std::filesystem::path> FindUsualUnityDataFolder();

} // namespace kelvar
