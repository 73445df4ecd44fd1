// Writing edited reputation into a Daggerfall Unity save. Only the digits of each edited value
// change; every other byte of every file stays as the engine wrote it. A value's digits may grow
// or shrink (5 -> 100), so a file changes length: its new content is written whole beside it and
// renamed over it, never patched in place where a cut-off write could leave half a file.
#pragma once

#include "core/SlotDocument.h"
#include "core/SlotBackups.h"
#include "core/SlotSave.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

// One value's new text at its place in a file's text.
struct TextEdit {
    std::size_t Offset = 0;
    std::size_t Length = 0; // the bytes it replaces
    std::string Expected;   // what those bytes must be now
    std::string Text;       // what they become
};

// The text with every edit made; EditsOverlap when two edits overlap or one reaches past the end,
// ValueMoved when an edit does not find the bytes it expects (at byte Count; Detail: those bytes).
Result<std::vector<unsigned char>> ApplyTextEdits(const std::vector<unsigned char>& text, std::vector<TextEdit> edits);

// Where a byte of the old text lies in the new one, the edits having been made: a site that
// starts after an edit moves by the edit's change of length.
std::size_t ShiftedOffset(std::size_t offset, const std::vector<TextEdit>& edits);

// Puts `bytes` in place of `file` (followed through its links): written into a new file beside
// it and flushed; then, when `lastLook` is given, the live file is opened and handed to it right
// before the rename, which happens only when it says done; then the folder is flushed. The file
// keeps its permissions. Done, or the problem about `file` (with the system's error number) and
// the file as it was, unless the problem is FolderSyncFailed (the new file is in place, its
// folder not flushed). `replaced` gets the new file once it is in place. A file that leads out
// of `withinFolder` (unless that is empty) is never replaced.
Status ReplaceFileContent(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
    const std::string& withinFolder, SaveFileOps& ops, const std::function<Status(int liveFd)>& lastLook,
    FileIdentity* replaced = nullptr);

} // namespace kelvar
