// Choosing and preparing the working folder: a hand-made folder is kept, an installed program
// works in $XDG_DATA_HOME/kelvar with links to the files it ships.
#include "core/WorkingFolder.h"

#include "core/GamePaths.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

// The build names the data folder relative to the binary folder, so a tree installed under any
// prefix (or unpacked from the package anywhere) finds its own files.
#ifndef KELVAR_DATA_FROM_BINDIR
#define KELVAR_DATA_FROM_BINDIR "../share/kelvar"
#endif

namespace kelvar {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kConfigName = "Kelvar.ini";
constexpr std::string_view kReadmeName = "Readme.txt";

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Copies are the fallback for file systems without links; a partial copy is left for the
// next start to keep, as the user's files are.
void CopyEntry(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

void LinkEntry(const fs::path& target, const fs::path& link)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(link, ec);
    if (ec && status.type() != fs::file_type::not_found)
        return;
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(link, ec) == target && !ec)
            return;
        if (!fs::remove(link, ec) || ec)
            return;
    } else if (status.type() != fs::file_type::not_found) {
        return;
    }
    fs::create_symlink(target, link, ec);
    if (ec)
        CopyEntry(target, link);
}

// A link this program made (to <somewhere>/share/kelvar/<its own name>) whose file is gone: a
// file an earlier install shipped and this one does not, or an install that was removed.
bool IsStaleShippedLink(const fs::path& link)
{
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(link, ec)) || ec)
        return false;
    const fs::path target = fs::read_symlink(link, ec);
    if (ec || !target.is_absolute() || target.filename() != link.filename())
        return false;
    const fs::path folder = target.parent_path();
    if (folder.filename() != "kelvar" || folder.parent_path().filename() != "share")
        return false;
    // A target that cannot be looked at for another reason may still be there.
    return fs::status(link, ec).type() == fs::file_type::not_found;
}

fs::path ThisExecutable()
{
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable;
}

} // namespace

fs::path DataHome()
{
    // A relative XDG_DATA_HOME is invalid by the base directory rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return xdg;
    const fs::path home = HomeFolder();
    if (home.empty())
        return {};
    return home / ".local" / "share";
}

fs::path InstalledDataFolder(const fs::path& executable)
{
    return (executable.parent_path() / KELVAR_DATA_FROM_BINDIR).lexically_normal();
}

bool IsPreparedFolder(const fs::path& folder)
{
    return Exists(folder / kConfigName) || (Exists(folder / kReadmeName) && Exists(folder / "Kelvar.Mid"));
}

bool LinkShippedFiles(const fs::path& dataFolder, const fs::path& userFolder)
{
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    if (ec || !FolderExists(userFolder))
        return false;

    // Links name the data folder without "bin/..", so they read well and survive a moved binary.
    fs::path source = fs::canonical(dataFolder, ec);
    if (ec)
        source = dataFolder;
    for (auto it = fs::directory_iterator(source, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path name = it->path().filename();
        if (name == kConfigName)
            continue;
        LinkEntry(it->path(), userFolder / name);
    }
    // The links a removed or older install left behind lead nowhere: they go, and nothing else.
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(userFolder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (IsStaleShippedLink(it->path()))
            stale.push_back(it->path());
    for (const fs::path& link : stale)
        fs::remove(link, ec);
    return true;
}

namespace {

fs::path UserFolderIn(const fs::path& dataHome) { return dataHome.empty() ? fs::path() : dataHome / "kelvar"; }

// Whether the rule picks the per-user folder over the start folder.
bool PicksUserFolder(const fs::path& startFolder, const fs::path& executable, const fs::path& dataHome)
{
    const fs::path userFolder = UserFolderIn(dataHome);
    std::error_code ec;
    const bool startsInUserFolder = !userFolder.empty() && fs::equivalent(startFolder, userFolder, ec);
    if (IsPreparedFolder(startFolder) && !startsInUserFolder)
        return false;
    if (executable.empty() || userFolder.empty())
        return false;
    return FolderExists(InstalledDataFolder(executable));
}

} // namespace

fs::path ChooseWorkingFolder(const fs::path& startFolder, const fs::path& executable, const fs::path& dataHome)
{
    if (!PicksUserFolder(startFolder, executable, dataHome))
        return startFolder;
    const fs::path userFolder = UserFolderIn(dataHome);
    if (!LinkShippedFiles(InstalledDataFolder(executable), userFolder))
        return startFolder;
    return userFolder;
}

fs::path ReadmeLocation(const fs::path& workingFolder, const fs::path& executable, const std::string& name)
{
    const fs::path shown = workingFolder / name;
    std::error_code ec;
    if (const fs::file_status status = fs::symlink_status(shown, ec); fs::is_symlink(status)) {
        const fs::path target = fs::read_symlink(shown, ec);
        if (!ec)
            return (target.is_absolute() ? target : workingFolder / target).lexically_normal();
    } else if (Exists(shown)) {
        return shown;
    }
    if (!executable.empty()) {
        const fs::path installed = InstalledDataFolder(executable) / name;
        if (Exists(installed))
            return installed;
    }
    return shown;
}

fs::path ReadmeLocation(const std::string& name)
{
    std::error_code ec;
    const fs::path working = fs::current_path(ec);
    return ReadmeLocation(ec ? fs::path() : working, ThisExecutable(), name);
}

fs::path WorkingFolderFor(const fs::path& startFolder, const fs::path& executable, const fs::path& dataHome)
{
    return PicksUserFolder(startFolder, executable, dataHome) ? UserFolderIn(dataHome) : startFolder;
}

fs::path EnterWorkingFolder()
{
    std::error_code ec;
    const fs::path start = fs::current_path(ec);
    if (ec)
        return {};
    const fs::path executable = ThisExecutable();

    const fs::path chosen = ChooseWorkingFolder(start, executable, DataHome());
    if (chosen == start)
        return start;
    fs::current_path(chosen, ec);
    return ec ? start : chosen;
}

} // namespace kelvar
