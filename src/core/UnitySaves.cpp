/*
 * Finds Unity save folders on disk and picks the saves inside them. A search starts from a folder
 * the caller gives or from the usual per-user data folders, turns it into an ordered list of
 * candidates (some read from settings.ini), and takes the first that holds a numbered save with
 * its info file. Listing and looking up by number share one scan, so both settle on the same
 * folder when two names carry the same number. Nothing is cached, so each call reads the disk
 * again, and a folder that can't be read counts as holding nothing.
 */
#include "core/UnitySaves.h"

#include "core/ClassicSlot.h"
#include "core/GamePaths.h"
#include "core/UnitySlot.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kLargestSettings = 1u << 20;

// n of "SAVEn" (any letter case, n of one to nine digits), or nullopt.
std::optional<int> SaveNumber(std::string_view name)
{
    // Four letters plus one to nine digits make 5 to 13 characters. The cap keeps the sum below
    // within a 32-bit int: the largest is 999999999. Leading zeros are accepted, so "SAVE007"
    // gives 7, the same number as "SAVE7".
    if (name.size() < 5 || name.size() > 13 || !SameNameIgnoringCase(name.substr(0, 4), "SAVE"))
        return std::nullopt;
    int n = 0;
    for (const char c : name.substr(4)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Drops '\r' only at the end, where a CRLF file leaves it once the text is split at '\n'. The
// result is a view into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool LooksWindowsStyle(std::string_view text)
{
    // Setting bit 0x20 folds an ASCII capital to lower case ('C' becomes 'c'), so one range check
    // covers both.
    const bool drive = text.size() >= 2 && ((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z') && text[1] == ':';
    return drive || text.find('\\') != text.npos;
}

void AddOnce(std::vector<fs::path>& list, fs::path p)
{
    if (p.empty())
        return;
    // Normalising first lets "a/./b" and "a/b" count as one entry. It works on the text alone, so
    // two paths that meet through a link both stay.
    p = p.lexically_normal();
    if (std::find(list.begin(), list.end(), p) == list.end())
        list.push_back(std::move(p));
}

} // namespace

namespace {

// The save folders by number, without reading them.
std::map<int, fs::path> SaveFolders(const fs::path& savesFolder)
{
    std::map<int, fs::path> byNumber;
    std::error_code ec;
    // Stepping with an error code instead of an exception means a failure ends the loop and the
    // folders found so far are returned.
    for (fs::directory_iterator it(savesFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto number = SaveNumber(name);
        if (!number || !FolderExists(it->path()) || !PathExists(FindFileNoCase(it->path(), kUnitySaveInfoFile)))
            continue;
        const std::string plain = "SAVE" + std::to_string(*number);
        const auto known = byNumber.find(*number);
        if (known != byNumber.end()) {
            // Directory order is unspecified, so the choice between names must not depend on it:
            // the plain spelling wins, otherwise the name that sorts first. With "save5", "SAVE05"
            // and "SAVE5" the last is kept; without it, "SAVE05" is, as capitals sort before small
            // letters.
            const std::string other = known->second.filename().string();
            if (other == plain || (name != plain && other < name))
                continue;
        }
        byNumber[*number] = it->path();
    }
    return byNumber;
}

} // namespace

std::vector<UnitySave> ListUnitySaves(const fs::path& savesFolder)
{
    std::vector<UnitySave> saves;
    for (auto& [number, folder] : SaveFolders(savesFolder)) {
        UnitySave save;
        save.Number = number;
        save.Folder = folder;
        const auto info = ReadUnitySaveInfoFile(folder);
        // A save whose info can't be read is still listed, with its name and character left unset.
        if (info) {
            save.Name = info->SaveName;
            save.Character = info->CharacterName;
        }
        // The first case that applies is the one reported, so a folder named "save5" is FolderCase
        // even when its info file is unreadable too.
        if (!folder.filename().string().starts_with("SAVE"))
            save.Listing = EngineListing::FolderCase;
        else if (FindFileNoCase(folder, kUnitySaveInfoFile).filename() != kUnitySaveInfoFile)
            save.Listing = EngineListing::InfoFileCase;
        else if (!info)
            save.Listing = EngineListing::InfoUnreadable;
        saves.push_back(std::move(save));
    }
    return saves;
}

std::optional<fs::path> UnitySaveFolder(const fs::path& savesFolder, int number)
{
    // Not const, so that the found path can be moved out of the map on return.
    auto folders = SaveFolders(savesFolder);
    const auto it = folders.find(number);
    if (it == folders.end())
        return std::nullopt;
    return std::move(it->second);
}

// Uses the same test as SaveFolders but stops at the first match.
bool HoldsUnitySaves(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (SaveNumber(it->path().filename().string()) && FolderExists(it->path())
            && PathExists(FindFileNoCase(it->path(), kUnitySaveInfoFile)))
            return true;
    return false;
}

std::optional<fs::path> SettingsSavePath(const fs::path& settingsIni, const fs::path& relativeTo)
{
    std::error_code ec;
    // Checked before reading so that an oversized file is never loaded, and again on the bytes
    // read because the file may grow in between.
    if (!fs::is_regular_file(settingsIni, ec) || fs::file_size(settingsIni, ec) > kLargestSettings || ec)
        return std::nullopt;
    const auto source = ReadSource(settingsIni);
    if (!source || source->Snapshot.size() > kLargestSettings)
        return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(source->Snapshot.data()), source->Snapshot.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool inDaggerfall = false;
    std::optional<fs::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without '\n' empties the text, which ends the loop.
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Section and key names must match in exact letter case; a header without ']' closes
            // the current section.
            inDaggerfall = close != line.npos && Trim(line.substr(1, close - 1)) == "Daggerfall";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inDaggerfall || equals == line.npos || Trim(line.substr(0, equals)) != "MyDaggerfallUnitySavePath")
            continue;
        const std::string_view value = Trim(line.substr(equals + 1));
        // The last entry decides: an empty value, or a relative one with no base folder, also
        // clears a path found earlier.
        if (value.empty()) {
            found.reset();
            continue;
        }
        fs::path path = LooksWindowsStyle(value) ? ResolveGamePath(value) : fs::path(value);
        if (path.is_relative()) {
            if (relativeTo.empty()) {
                found.reset();
                continue;
            }
            path = relativeTo / path;
        }
        found = std::move(path);
    }
    return found;
}

// Order matters, as FindUnitySavesFolder takes the first candidate that holds saves: the folder
// itself, then the portable data, then the folder's own settings, and its "Saves" last.
std::vector<fs::path> UnitySaveFolderCandidates(const fs::path& folder)
{
    std::vector<fs::path> candidates;
    AddOnce(candidates, folder);
    if (PathExists(FindFileNoCase(folder, "Portable.txt"))) {
        const fs::path data = FindFileNoCase(folder, "PortableAppdata");
        // A relative path in the portable settings is resolved against the folder itself, not
        // against the data folder the file lies in.
        if (const auto path = SettingsSavePath(data / "settings.ini", folder))
            AddOnce(candidates, *path);
        AddOnce(candidates, FindFileNoCase(data, "Saves"));
    }
    if (const auto path = SettingsSavePath(FindFileNoCase(folder, "settings.ini")))
        AddOnce(candidates, *path);
    AddOnce(candidates, FindFileNoCase(folder, "Saves"));
    return candidates;
}

std::optional<fs::path> FindUnitySavesFolder(const fs::path& folder)
{
    for (const fs::path& candidate : UnitySaveFolderCandidates(folder))
        if (HoldsUnitySaves(candidate))
            return candidate;
    return std::nullopt;
}

std::vector<fs::path> UsualUnityDataFolders()
{
    const fs::path product = fs::path("Daggerfall Workshop") / "Daggerfall Unity";
    std::vector<fs::path> folders;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path home = HomeFolder();
    // A relative XDG_CONFIG_HOME is ignored, as if unset, and ".config" in the home folder is
    // used.
    if (config && *config == '/')
        AddOnce(folders, fs::path(config) / "unity3d" / product);
    else if (!home.empty())
        AddOnce(folders, home / ".config" / "unity3d" / product);

    const char* prefix = std::getenv("WINEPREFIX");
    // An empty WINEPREFIX counts as unset; with no home folder either, the Wine search is skipped.
    const fs::path wine = prefix && *prefix ? fs::path(prefix) : home.empty() ? fs::path() : home / ".wine";
    std::error_code ec;
    if (!wine.empty())
        for (fs::directory_iterator it(wine / "drive_c" / "users", ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            AddOnce(folders, it->path() / "AppData" / "LocalLow" / product);

    std::erase_if(folders, [](const fs::path& f) { return !FolderExists(f); });
    return folders;
}

// Returns the data folder, not the saves folder within it, so a caller runs FindUnitySavesFolder
// on the result to reach the saves.
std::optional<fs::path> FindUsualUnityDataFolder()
{
    for (const fs::path& folder : UsualUnityDataFolders())
        if (FindUnitySavesFolder(folder))
            return folder;
    return std::nullopt;
}

} // namespace kelvar
