/*
 * Turns the texts of both lists into offset and value pairs, then hands them all to one
 * WriteValues call while the progress window is open. Regions find their offset by name, factions
 * by record index. The first failed lookup or conversion returns its reason before the progress
 * window appears.
 */
#include "ui/ReputationSaver.h"

#include "core/NameTables.h"
#include "core/NumberText.h"
#include "ui/ProgressWindow.h"
#include "core/SavevarsFile.h"
#include "ui/ListView.h"

#include <vector>

namespace kelvar {

// A linked index counts only from 0 to kFactionCount - 1; otherwise the name decides. By name
// alone, two factions called the same would both land on the first one's record, so the link is
// what keeps their values apart.
std::optional<int> FactionRecordOfRow(const ListView& factions, int row, const QStringList& factionNames)
{
    if (const auto linked = factions.RecordIndex(row); linked && *linked >= 0 && *linked < kFactionCount)
        return linked;
    // A row without its link falls back to the name, as the first record of that name.
    const QString name = factions.RowText(row);
    // Bounded by the name list as well, so a short list gives no record instead of a read past its
    // end.
    for (int k = 0; k < kFactionCount && k < factionNames.size(); ++k)
        if (factionNames.at(k) == name)
            return k;
    return std::nullopt;
}

SaveOutcome SaveReputation(const ListView& regions, const ListView& factions, const NameTables& names,
    const QStringList& factionNames, const std::filesystem::path& savevars)
{
    std::vector<ValueWrite> writes;
    writes.reserve(kReputationValueCount);
    if (regions.RowCount() < kRegionCount)
        return { false, QStringLiteral("The region list is incomplete.") };
    if (factions.RowCount() < kFactionCount)
        return { false, QStringLiteral("The faction list is incomplete.") };

    for (int row = 1; row <= kRegionCount; ++row) {
        const auto k = names.RegionIndex(regions.RowText(row).toStdString());
        if (!k)
            return { false, QStringLiteral("The region \"%1\" has no place in the file.").arg(regions.RowText(row)) };
        const auto value = ToReputation(regions.SubItemText(row, 1).toStdString());
        if (!value)
            return { false, QStringLiteral("The reputation of \"%1\" is not a number between -32768 and 32767.").arg(regions.RowText(row)) };
        writes.push_back({ RegionValueOffset(static_cast<int>(*k)), *value });
    }
    for (int row = 1; row <= kFactionCount; ++row) {
        const auto k = FactionRecordOfRow(factions, row, factionNames);
        if (!k)
            return { false, QStringLiteral("The faction \"%1\" has no record in the file.").arg(factions.RowText(row)) };
        const auto value = ToReputation(factions.SubItemText(row, 1).toStdString());
        if (!value)
            return { false, QStringLiteral("The reputation of \"%1\" is not a number between -32768 and 32767.").arg(factions.RowText(row)) };
        writes.push_back({ FactionReputationOffset(*k), *value });
    }

    ProgressWindow& progress = ProgressWindow::Instance();
    progress.SetCaption(QStringLiteral("Saving Reputation"));
    progress.SetRange(0, kReputationValueCount);
    progress.ShowModeless();
    // The window is looked up at each report, so one that has gone meanwhile is skipped rather
    // than used.
    const WriteError error = WriteValues(savevars, writes, [](int written) {
        if (ProgressWindow* window = ProgressWindow::Existing())
            window->SetValue(written);
    });
    // Closed before the result is examined, so a failed write does not leave it open.
    ProgressWindow::CloseWindow();
    if (error != WriteError::None)
        return { false, QString::fromStdString(DescribeWriteError(error)) };
    return { true, {} };
}

} // namespace kelvar
