// Paths into the game's folders. The program keeps them as Windows texts (the game folder as
// obtained, slot files by plain concatenation); these functions turn such a text into a path
// on this system, where a Wine prefix stands in for the drives and names differ in case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvar {

// gameFolder + "\Save" + slot + "\" + fileName, unchanged: a doubled separator after a folder
// that ends with one stays in the text, and resolving it skips the empty component.
std::string SlotFileText(std::string_view gameFolder, int slot, std::string_view fileName);

// Turns a Windows-style text into a path here. "/" and "\" both separate and empty components
// are skipped. "X:" at the start goes through <wine prefix>/dosdevices/x: (prefix: $WINEPREFIX,
// else ~/.wine); a leading separator starts at "/"; anything else stays relative to the
// working folder. Each component is taken as written when that name exists, else the entry of
// the folder that equals it apart from letter case, else as written (so the result then names
// something that does not exist).
std::filesystem::path ResolveGamePath(std::string_view windowsStylePath);

// ResolveGamePath(SlotFileText(gameFolder, slot, fileName)).
std::filesystem::path SlotFile(std::string_view gameFolder, int slot, std::string_view fileName);

// The user's home folder: $HOME, else the password database's entry; empty when neither says.
std::filesystem::path HomeFolder();

// The Windows folder: $WINDIR when set (a path of this system, or a Windows form resolved as
// above), else <wine prefix>/drive_c/windows.
std::filesystem::path WindowsFolder();

// folder/name when it exists, else the entry of folder equal to name apart from letter case,
// else folder/name.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

// Whether a folder, or anything, is at the path; false when the question itself fails (no
// permission to look), never an exception.
bool FolderExists(const std::filesystem::path& path);
bool PathExists(const std::filesystem::path& path);

// Whether two file names are equal apart from letter case: ASCII letters and every letter
// Windows-1252 can hold (À..Þ, Š, Œ, Ž, Ÿ), since that is all the program's texts can carry.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// A slot's name as it is matched against what the user typed: without the blanks and tabs
// around it (the name itself, blanks and all, is shown as the game wrote it).
std::string TrimmedSlotName(std::string_view name);

} // namespace kelvar
