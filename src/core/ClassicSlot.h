// A slot of the DOS game as a document: SAVEVARS.DAT read once into a snapshot and decoded, and
// the document's values written back in place, two bytes each.
#pragma once

#include "core/SaveTree.h"
#include "core/SavevarsFile.h"
#include "core/SlotDocument.h"

#include <filesystem>
#include <functional>
#include <string>

namespace kelvar {

// Told how many values of an area have been read or written so far.
using ProgressFn = std::function<void(Area area, int done)>;

// Reads the file once, whole, and decodes the region values and faction records it holds into
// `out` (a fresh document). A file that ends inside an area, or a record whose type names
// nothing, gives the complete rows before that point and says so in the document's stop; no row
// is ever half filled.
void LoadClassicSlot(SlotDocument& out, const std::filesystem::path& savevars, const NameTables& names,
    std::string gameFolder, int slot, const ProgressFn& progress = {});

// Reads the slot's SAVETREE.DAT, beside `savevars`, into the document being built: the file joins
// the document's files and its memberships become the document's (ReadSlotGuilds calls this).
void LoadClassicGuilds(SlotDocument::Builder& b, const std::filesystem::path& savevars);
// A membership of the tree as the document holds it, its guild told by its faction's record.
GuildEntry ClassicGuildEntry(const SaveTreeGuild& guild, int file, const std::vector<FactionEntry>& factions);

// The same from bytes read already, such as a pipe's: nothing is read from the disk.
void LoadClassicBytes(SlotDocument& out, SourceFile source, const NameTables& names, std::string gameFolder, int slot);

// Reads a file's bytes and its identity on one descriptor. Unreadable when it cannot be opened
// or read or is not a regular file (with the system's error number where there is one),
// TooLarge when it is larger than any save (64 MiB).
Result<SourceFile> ReadSource(const std::filesystem::path& file);

// The identity of an open file; Unreadable, with the system's error number, when the system
// cannot tell it.
Result<FileIdentity> IdentityOfOpenFile(int fd);

// The identity of the file a path names now (following links); NoFile when nothing is there,
// else Unreadable with the system's error number.
Result<FileIdentity> CurrentIdentity(const std::filesystem::path& file);

} // namespace kelvar
