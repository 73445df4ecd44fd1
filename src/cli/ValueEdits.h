// The values `set` and `apply` are asked to write: each input found in the slot and read by the
// edit box's rules, every one checked before any is written, then written in one save.
#pragma once

#include "cli/Failure.h"
#include "core/SlotDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvar::cli {

struct ValueEdit {
    Area Where = Area::Regions;
    int Row = 0; // -1 for the pending crime
    std::int16_t Value = 0;
    std::string Input; // how the user named it, for messages
    // A region's punishment flags or the pending crime instead of a reputation.
    EditField Field = EditField::Reputation;
};

// The row of a region named as in the name table (exactly, else apart from letter case).
// `input` names the argument in the refusal.
int RegionRowByName(const SlotDocument& doc, const std::string& name, const std::string& input);
// The row of the one faction with this name (exactly, else apart from letter case and
// surrounding blanks); a name two records hold is refused with both record numbers.
int FactionRowByName(const SlotDocument& doc, const std::string& name, const std::string& input);
int RegionRowByIndex(const SlotDocument& doc, long long index, const std::string& input);
int FactionRowByRecord(const SlotDocument& doc, long long record, const std::string& input);

// Why the row takes no edit ("region 5 (Dwynnen) takes no edit: SaveData.txt holds no LegalRep
// for it, ..."), empty when it takes one; RequireEditable refuses it naming `input`.
std::string ReadOnlyNote(const SlotDocument& doc, Area area, int row);
void RequireEditable(const SlotDocument& doc, Area area, int row, const std::string& input);

// A record or region number as typed: digits only.
std::optional<long long> WholeNumber(const std::string& text);

// A value for a row as the edit box reads it ("-" and the empty text are 0; rounded half to
// even), within the document's limits unless it is the value the row holds already.
std::int16_t ValueFromText(
    const SlotDocument& doc, Area area, int row, const std::string& text, const std::string& input);
// A number from a JSON file: rounded half to even like a typed one, the same limits.
std::int16_t ValueFromNumber(const SlotDocument& doc, Area area, int row, double value, const std::string& input);
// "a number between -100 and 100": what the document's values may be.
std::string ValueLimits(const SlotDocument& doc);

// A region's punishment flags as the user names them (LegalRecord.h: a number 0..255 or the
// words), refused when the region has no such field.
std::int16_t PunishmentFromText(const SlotDocument& doc, int row, const std::string& text, const std::string& input);
// The pending crime by its number or name, refused when the slot cannot hold it.
std::int16_t CrimeFromText(const SlotDocument& doc, const std::string& text, const std::string& input);

// The row's name in its list (region name or faction name).
std::string RowName(const SlotDocument& doc, Area area, int row);
// "region 5 (Dwynnen)" or "record 12 (Order of the Silver Eel)".
std::string DescribeRow(const SlotDocument& doc, Area area, int row);
// The same for an edit: "region 5 (Dwynnen)'s punishment", "the pending crime".
std::string DescribeEdit(const SlotDocument& doc, const ValueEdit& edit);

class EditPlan final {
public:
    // Refuses a row given two different values; the same value twice is one edit.
    void Add(const SlotDocument& doc, ValueEdit edit);
    const std::vector<ValueEdit>& Edits() const { return m_edits; }

private:
    std::vector<ValueEdit> m_edits;
};

// How set and apply report what they write.
struct WriteOptions {
    bool DryRun = false; // say what would be written, write nothing, take no backup
    bool Json = false;   // the report on stdout as JSON: each file, its backup, each value old and new
    bool Quiet = false;  // no sentence on stderr when all went well
};

// Sets the plan's values in the document and saves it: only the values that differ from the
// file are written, after the backup and the check that the file is still the one loaded.
// Tells the user on stderr what was written (and on stdout as JSON when asked); fails with the
// save's reason otherwise.
void WritePlan(SlotDocument& doc, const EditPlan& plan, const WriteOptions& options = {});

// "saved", "refused", "bad usage" or "failed": the JSON report's status for an exit status.
const char* StatusName(ExitStatus status);

// The JSON report of a set or apply that failed before it came to write: the status, reason and
// sentence of the failure and no file touched.
void PrintFailureReport(const Failure& failure, bool dryRun);

} // namespace kelvar::cli
