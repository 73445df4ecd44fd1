// Windows-style game paths resolved on a case-sensitive system with a Wine prefix.
#include "core/GamePaths.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace kelvar {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The next character of a UTF-8 name, folded to lower case. A byte that does not begin a
// well-formed sequence stands for itself, outside the range of characters, so that it only
// ever equals the same byte.
char32_t NextFolded(std::string_view& s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    char32_t c = 0x110000 + b0;
    std::size_t length = 1;
    if (b0 < 0x80) {
        c = b0;
    } else if ((b0 & 0xE0) == 0xC0 || (b0 & 0xF0) == 0xE0) {
        const std::size_t n = (b0 & 0xE0) == 0xC0 ? 2 : 3;
        char32_t value = b0 & (n == 2 ? 0x1F : 0x0F);
        bool ok = s.size() >= n;
        for (std::size_t i = 1; ok && i < n; ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            ok = (b & 0xC0) == 0x80;
            value = (value << 6) | (b & 0x3F);
        }
        if (ok && value >= (n == 2 ? 0x80u : 0x800u)) {
            c = value;
            length = n;
        }
    }
    // Four-byte sequences hold no letters that fold; their bytes compare one by one.
    s.remove_prefix(length);

    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x0160:
        return 0x0161; // Š
    case 0x0152:
        return 0x0153; // Œ
    case 0x017D:
        return 0x017E; // Ž
    case 0x0178:
        return 0x00FF; // Ÿ
    default:
        return c;
    }
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of folder whose name equals name apart from case; the smallest such name when
// several do, so the choice does not depend on the order the folder lists them.
std::optional<std::string> FindEntryNoCase(const fs::path& folder, std::string_view name)
{
    std::optional<std::string> best;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameNameIgnoringCase(entry, name) && (!best || entry < *best))
            best = std::move(entry);
    }
    return best;
}

// Appends one component: as written when it exists, else the entry that matches it apart from
// case. Once a component has no match, nothing below it can exist, so no more folders are read.
void AppendComponent(fs::path& path, std::string_view component, bool& lost)
{
    if (!lost) {
        if (Exists(path / component)) {
            path /= component;
            return;
        }
        if (const auto entry = FindEntryNoCase(path, component)) {
            path /= *entry;
            return;
        }
        lost = true;
    }
    path /= component;
}

fs::path WinePrefix()
{
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    return HomeFolder() / ".wine";
}

bool LooksWindowsStyle(std::string_view text)
{
    return (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':') || text.find('\\') != text.npos;
}

} // namespace

std::string TrimmedSlotName(std::string_view name)
{
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(name.substr(first, name.find_last_not_of(" \t") - first + 1));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty())
        if (NextFolded(a) != NextFolded(b))
            return false;
    return a.empty() && b.empty();
}

std::string SlotFileText(std::string_view gameFolder, int slot, std::string_view fileName)
{
    std::string text(gameFolder);
    text += "\\Save";
    text += std::to_string(slot);
    text += '\\';
    text += fileName;
    return text;
}

fs::path ResolveGamePath(std::string_view text)
{
    fs::path path;
    bool lost = false;
    if (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':') {
        const char drive = static_cast<char>(text[0] | 0x20);
        path = WinePrefix() / "dosdevices" / std::string { drive, ':' };
        text.remove_prefix(2);
    } else if (!text.empty() && IsSeparator(text[0])) {
        path = "/";
    }

    while (!text.empty()) {
        std::size_t end = 0;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        if (end > 0)
            AppendComponent(path, text.substr(0, end), lost);
        text.remove_prefix(end < text.size() ? end + 1 : end);
    }
    return path;
}

fs::path SlotFile(std::string_view gameFolder, int slot, std::string_view fileName)
{
    return ResolveGamePath(SlotFileText(gameFolder, slot, fileName));
}

fs::path WindowsFolder()
{
    if (const char* windir = std::getenv("WINDIR"); windir && *windir)
        return LooksWindowsStyle(windir) ? ResolveGamePath(windir) : fs::path(windir);
    return WinePrefix() / "drive_c" / "windows";
}

fs::path FindFileNoCase(const fs::path& folder, std::string_view name)
{
    if (!Exists(folder / name))
        if (const auto entry = FindEntryNoCase(folder, name))
            return folder / *entry;
    return folder / name;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

bool FolderExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool PathExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace kelvar
