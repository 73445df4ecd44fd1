// The run-time state the main window owns for the whole run and lends to its pages and commands.
#pragma once

#include "core/NameTables.h"
#include "core/SlotDocument.h"

#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelvar {

struct EditorState {
    // Exactly as obtained from Kelvar.ini, the installer record or the picker: never normalised.
    std::string GameFolder;
    // The slot last loaded, and the one a save writes.
    std::int16_t CurrentSlot = 0;
    NameTables Names;
    // The slot on screen: what its load read and every value since.
    SlotDocument Document;
    // The 366 faction names in record order, captured after each successful faction load.
    QStringList FactionNames;
    std::int16_t CurrentRegionRep = 0;
    std::int16_t CurrentFactionRep = 0;

    // The current slot's Savevars.dat on this system.
    std::filesystem::path SavevarsPath() const;
};

} // namespace kelvar
