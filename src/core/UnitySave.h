// Writing edited reputation into a Daggerfall Unity save. Only the digits of each edited value
// change; every other byte of every file stays as the engine wrote it. A value's digits may grow
// or shrink (5 -> 100), so a file changes length: its new content is written whole beside it and
// renamed over it, never patched in place where a cut-off write could leave half a file.
#pragma once

#include "core/SlotDocument.h"
#include "core/SlotSave.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

// One value's new text at its place in a file's text.
struct TextEdit {
    std::size_t Offset = 0;
    std::size_t Length = 0;   // the bytes it replaces
    std::string Expected;     // what those bytes must be now
    std::string Text;         // what they become
};

// The text with every edit made, or nullopt (and why) when the edits overlap, reach past the end
// or do not find the bytes they expect.
std::optional<std::vector<unsigned char>> ApplyTextEdits(
    const std::vector<unsigned char>& text, std::vector<TextEdit> edits, std::string* why = nullptr);

// Where a byte of the old text lies in the new one, the edits having been made: a site that
// starts after an edit moves by the edit's change of length.
std::size_t ShiftedOffset(std::size_t offset, const std::vector<TextEdit>& edits);

// Puts `bytes` in place of `file` (followed through its links): written into a new file beside
// it, flushed, then renamed over it, and the folder flushed. The file keeps its permissions.
// False (and why) when the file could not be replaced, or leads out of `withinFolder` (unless
// that is empty); it is then as it was.
bool ReplaceFileContent(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
    const std::string& withinFolder, FileIdentity* replaced = nullptr, std::string* why = nullptr);

// SaveSlot for SlotFormat::Unity: the same checks and promises as for the classic slots. Only
// the files that hold an edited value are written, but the game rewrites every file of a save
// when it saves, so nothing is written unless every file of the document is the one loaded and
// unchanged (or OverwriteOutsideChanges, when the game's save still lists the same regions and
// factions: the document then takes the game's values for everything not edited). The first
// save after a load backs up every file of the document first, each into its own folder under
// the slot's backup folder; a file that fails puts back the files this save had already
// replaced.
SaveReport WriteUnityEdits(SlotDocument& doc, const SaveOptions& options);

// The folder that keeps the backups of one file of a modern save.
std::filesystem::path UnityBackupFolder(
    const std::filesystem::path& root, const std::string& savesFolder, int slot, const std::string& fileName);

} // namespace kelvar
