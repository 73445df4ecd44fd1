#include "core/GameFolderCheck.h"

#include "core/GamePaths.h"
#include "core/UnitySaves.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace kelvar {

namespace {

namespace fs = std::filesystem;

constexpr int kSlotCount = 6;

// "SAVE0".."SAVE5", any letter case.
bool IsSlotFolderName(const std::string& name)
{
    return name.size() == 5 && SameNameIgnoringCase(name.substr(0, 4), "SAVE") && name[4] >= '0'
        && name[4] < '0' + kSlotCount;
}

bool HoldsSlotFolder(const fs::path& folder)
{
    for (int k = 0; k < kSlotCount; ++k)
        if (FolderExists(FindFileNoCase(folder, "SAVE" + std::to_string(k))))
            return true;
    return false;
}

// n of a slot's or a save's folder name "SAVEn" (any letter case), or -1.
int SlotNumber(const std::string& name)
{
    if (name.size() < 5 || name.size() > 13 || !SameNameIgnoringCase(name.substr(0, 4), "SAVE"))
        return -1;
    int n = 0;
    for (const char c : name.substr(4)) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The folder text without trailing separators, so "/games/DAGGER/" names DAGGER.
fs::path WithoutTrailingSeparator(std::string text)
{
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return fs::path(text);
}

} // namespace

CheckedGameFolder CheckGameFolder(const std::string& given)
{
    // A file (SAVEVARS.DAT, a save's SaveInfo.txt) stands for the folder it is in.
    std::error_code error;
    const fs::path givenPath = WithoutTrailingSeparator(given);
    const std::string chosen = fs::is_regular_file(ResolveGamePath(given), error) && givenPath.has_parent_path()
        ? givenPath.parent_path().string()
        : given;
    CheckedGameFolder result { chosen, false };
    const fs::path path = WithoutTrailingSeparator(chosen);
    if (IsSlotFolderName(path.filename().string()) && path.has_parent_path() && HoldsSlotFolder(path.parent_path())) {
        result.Folder = path.parent_path().string();
        result.Slot = SlotNumber(path.filename().string());
    } else if (!HoldsSlotFolder(path)) {
        const fs::path dagger = FindFileNoCase(path, "DAGGER");
        if (FolderExists(dagger) && HoldsSlotFolder(dagger))
            result.Folder = dagger.string();
    }
    result.HasSlots = HoldsSlotFolder(ResolveGamePath(result.Folder));
    if (result.HasSlots)
        return result;
    // Daggerfall Unity's: a folder its saves are found from (the saves folder, the engine's data
    // folder, a portable install), or one save's folder, which stands for the saves folder.
    if (FindUnitySavesFolder(ResolveGamePath(chosen))) {
        result = { chosen, true };
    } else if (path.has_parent_path() && PathExists(FindFileNoCase(ResolveGamePath(path.string()), "SaveInfo.txt"))
        && HoldsUnitySaves(ResolveGamePath(path.parent_path().string()))) {
        result = { path.parent_path().string(), true, SlotNumber(path.filename().string()) };
    }
    return result;
}

std::string NoSlotsMessage(const std::string& chosen)
{
    return chosen
        + " holds no savegame folder (SAVE0 to SAVE5).\r\nPlease choose the folder Daggerfall is installed in.";
}

} // namespace kelvar
