// The guild memberships of a loaded slot, read when they are first wanted (the guild page shown,
// kelvar-cli asked for them): a slot load reads only what the reputation needs.
#pragma once

#include "core/SlotDocument.h"

namespace kelvar {

// Reads the memberships into the document once: the DOS game's from the slot's SAVETREE.DAT,
// which then joins the slot's files; the modern engine's from the SaveData.txt the load read.
// Nothing for a document not loaded or already read.
void ReadSlotGuilds(SlotDocument& doc);

} // namespace kelvar
