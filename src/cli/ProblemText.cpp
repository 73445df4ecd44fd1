#include "cli/ProblemText.h"

#include <cstring>

namespace kelvar::cli {

namespace {

std::string FileName(const Problem& p) { return p.Path.filename().string(); }

std::string SystemReason(const Problem& p)
{
    return p.SystemError != 0 ? std::string(" (") + std::strerror(p.SystemError) + ")" : std::string();
}

std::string DamageText(const Problem& p)
{
    const std::string file = FileName(p);
    const std::string place = "line " + std::to_string(p.Line) + ", column " + std::to_string(p.Column);
    switch (p.Damaged) {
    case Damage::Syntax:
        return file + " cannot be read: " + place + ": " + p.Detail + ".";
    case Damage::Layout:
        return file + ": " + p.Detail + " (" + place + ").";
    case Damage::NoRegionData:
        return file + " holds no region reputation (its player has no regionData).";
    case Damage::TooFewRegions:
        return file + ": its regionData holds " + std::to_string(p.Count) + " of " + std::to_string(p.Expected)
            + " regions.";
    case Damage::OldRegionData:
        return file + " holds region data of an older kind, which the game replaces with fresh values when it loads "
                      "the save: there is no region reputation to edit.";
    case Damage::NoFactions:
        return file + " holds no factions.";
    case Damage::None:
        break;
    }
    return file + " is not a save as the game writes it.";
}

} // namespace

std::string ProblemText(const Problem& p)
{
    const std::string counts = std::to_string(p.Count) + " of " + std::to_string(p.Expected);
    switch (p.Kind) {
    case ProblemKind::None:
        return {};
    case ProblemKind::NoFile:
        return "No " + FileName(p) + " in " + p.Path.parent_path().string();
    case ProblemKind::NoSave:
        return "No save SAVE" + std::to_string(p.Count) + " in " + p.Path.string();
    case ProblemKind::Unreadable:
        return "The file cannot be read: " + p.Path.string() + SystemReason(p);
    case ProblemKind::TooLarge:
        return "The file is larger than any save: " + p.Path.string();
    case ProblemKind::ShortRegions:
        return "The file is too short: it ends inside the region values (" + counts + " regions shown, no factions).";
    case ProblemKind::ShortFactions:
        return "The file is too short: it ends inside the faction records (" + counts + " factions shown).";
    case ProblemKind::BadFactionType:
        return "Faction record " + std::to_string(p.Count) + " has a type that names nothing: the list ends there ("
            + counts + " factions shown).";
    case ProblemKind::Damaged:
        return DamageText(p);
    case ProblemKind::LinkOutside:
        return FileName(p) + " is a link to a place outside the game folder: Kelvar does not write it.";
    }
    return {};
}

} // namespace kelvar::cli
