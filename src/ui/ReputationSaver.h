// The save: every row of both lists written back to the value it was read from, all 428 or none.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace kelvar {

class ListView;
struct NameTables;

// The faction record behind a row of the faction list: the one it was read from, else the first
// record of its name.
std::optional<int> FactionRecordOfRow(const ListView& factions, int row, const QStringList& factionNames);

struct SaveOutcome {
    bool Saved = false;
    QString Reason; // why nothing was written, for the user
};

// A region row goes to the value its name names; a faction row to the record it was read from
// (two factions may share a name). Every row is resolved and every value converted before the
// first byte is written, so a save that cannot finish changes nothing in the file.
SaveOutcome SaveReputation(const ListView& regions, const ListView& factions, const NameTables& names,
    const QStringList& factionNames, const std::filesystem::path& savevars);

} // namespace kelvar
