/*
 * Turns a Problem into text in two forms: English sentences for people and fixed words for
 * scripts. ProblemText picks the sentence by the problem's kind, hands damage to DamageText and
 * calls itself for a problem that wraps another as its Cause. ProblemReason goes down the same
 * chain of causes to name the innermost one. The meaning of Count, Expected, Detail and Path
 * changes with the kind, so a new kind needs its fields filled to suit its sentence here, and a
 * word in ProblemReason.
 */
#include "cli/ProblemText.h"

#include <cstring>
#include <system_error>

namespace kelvar::cli {

namespace {

std::string FileName(const Problem& p) { return p.Path.filename().string(); }

// The reason in parentheses, with a blank in front, for sentences that end without a full stop;
// ErrorEnding gives the form with a colon. The text is copied into a string at once, as a later
// strerror call may overwrite it.
std::string SystemReason(const Problem& p)
{
    return p.SystemError != 0 ? std::string(" (") + std::strerror(p.SystemError) + ")" : std::string();
}

std::string DamageText(const Problem& p)
{
    const std::string file = FileName(p);
    // Only Syntax and Layout use the place; the binary kinds below give byte positions instead.
    const std::string place = "line " + std::to_string(p.Line) + ", column " + std::to_string(p.Column);
    switch (p.Damaged) {
    case Damage::Syntax:
        return file + " cannot be read: " + place + ": " + p.Detail + ".";
    case Damage::Layout:
        return file + ": " + p.Detail + " (" + place + ").";
    case Damage::NoRegionData:
        return file + " holds no region reputation (its player has no regionData).";
    // Count is the number of regions found, Expected the number there should be.
    case Damage::TooFewRegions:
        return file + ": its regionData holds " + std::to_string(p.Count) + " of " + std::to_string(p.Expected)
            + " regions.";
    case Damage::OldRegionData:
        return file
            + " holds region data of an older kind, which the game replaces with fresh values when it loads "
              "the save: there is no region reputation to edit.";
    case Damage::NoFactions:
        return file + " holds no factions.";
    // Here Count is the file's length in bytes and Expected the size of the header it should hold.
    case Damage::TreeTooShort:
        return file + " ends after " + std::to_string(p.Count) + " bytes, before its header of "
            + std::to_string(p.Expected) + " does.";
    // Expected carries the version found in the file, not the one wanted; the wanted one, 0x126,
    // is printed as 294.
    case Damage::TreeVersion:
        return file + " is of version " + std::to_string(p.Expected) + ", not the game's " + std::to_string(0x126)
            + ".";
    // Both numbers are byte positions: Count is where the record's length lies, Expected where the
    // record would end.
    case Damage::TreeRecordPastEnd:
        return file + " is cut short: the record whose length lies at byte " + std::to_string(p.Count)
            + " would end at byte " + std::to_string(p.Expected) + ", past the end of the file.";
    // Count is a position again, but Expected is a size.
    case Damage::TreeGuildTooShort:
        return file + ": the guild membership at byte " + std::to_string(p.Count) + " holds fewer than "
            + std::to_string(p.Expected) + " bytes.";
    case Damage::GuildLayout:
        return file + ": its guild memberships are not laid out as the game writes them: " + p.Detail + ".";
    // Damage without a kind gets the general sentence after the switch. With no default label, a
    // compiler can warn when a new kind of damage has no case.
    case Damage::None:
        break;
    }
    return file + " is not a save as the game writes it.";
}

} // namespace

std::string ErrorEnding(const Problem& p)
{
    return p.SystemError != 0 ? std::string(": ") + std::strerror(p.SystemError) : std::string();
}

// Some sentences end with a full stop and some do not, so a caller that adds text after one has to
// look, as NotLoadedWhole does below.
std::string ProblemText(const Problem& p)
{
    // Made ahead for the kinds that report progress, such as "12 of 62"; the others leave it
    // unused.
    const std::string counts = std::to_string(p.Count) + " of " + std::to_string(p.Expected);
    switch (p.Kind) {
    case ProblemKind::None:
        return {};
    case ProblemKind::NoFile:
        return "No " + FileName(p) + " in " + p.Path.parent_path().string();
    // Count is the slot's number here, and Path the folder searched.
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
    // Count serves twice: as the number of the bad record and as how many were listed before it.
    // The two agree when records are counted from 0.
    case ProblemKind::BadFactionType:
        return "Faction record " + std::to_string(p.Count) + " has a type that names nothing: the list ends there ("
            + counts + " factions shown).";
    case ProblemKind::Damaged:
        return DamageText(p);
    case ProblemKind::LinkOutside:
        return FileName(p) + " is a link to a place outside the game folder: Kelvar does not write it.";
    case ProblemKind::NoLine:
        return "The file holds no line: " + p.Path.string();
    // Detail is the text the file should have started with.
    case ProblemKind::NoKey:
        return p.Path.string() + " does not start with \"" + p.Detail + "\"";
    case ProblemKind::NoFolder:
        return p.Path.string() + " names no game folder";
    case ProblemKind::WrongSize:
        return "The file has a size no such file has (" + std::to_string(p.Count) + " bytes): " + p.Path.string();
    case ProblemKind::TooShort:
        return "The file is too short (" + counts + " bytes): " + p.Path.string();
    case ProblemKind::OutOfRange:
        return "Nothing in " + p.Path.string() + " has the number " + std::to_string(p.Count);
    // Detail is the value that was expected, Count the byte where it should have been.
    case ProblemKind::ValueMoved:
        return "The file does not hold the value " + p.Detail + " where it was read (byte " + std::to_string(p.Count)
            + ")";
    case ProblemKind::EditsOverlap:
        return "The values' places in the file overlap or lie past its end (byte " + std::to_string(p.Count) + ")";
    case ProblemKind::NotWritten:
        return "The file could not be written: " + p.Path.string() + SystemReason(p);
    case ProblemKind::NoSlot:
        return "No slot is loaded.";
    // The cause speaks for itself, without a lead; with no cause there is no text.
    case ProblemKind::RefusedAtLoad:
        return p.Cause ? ProblemText(*p.Cause) : std::string();
    case ProblemKind::NotLoadedWhole: {
        const std::string why = p.Cause ? ProblemText(*p.Cause) : std::string();
        // The cause's sentence follows a colon, and a full stop is added only where it lacks one:
        // the text for ShortFactions gets one, that for RegionsIncomplete has its own. Without a
        // cause, `why` is empty and the sentence is just "The slot did not load completely."
        return "The slot did not load completely" + (why.empty() ? std::string() : ": " + why)
            + (why.ends_with('.') ? "" : ".");
    }
    case ProblemKind::RegionsIncomplete:
        return "The region list is incomplete.";
    case ProblemKind::FactionsIncomplete:
        return "The faction list is incomplete.";
    case ProblemKind::NoFileForValue:
        return "A value has no file to go to.";
    case ProblemKind::CannotOpen:
        // ErrorEnding goes before the full stop: "... for writing: Permission denied." or, without
        // a system error, "... for writing."
        return p.Path.string() + " is missing or cannot be opened for writing" + ErrorEnding(p) + ".";
    case ProblemKind::NotRegularFile:
        return p.Path.string() + " is not a regular file.";
    case ProblemKind::Replaced:
        return p.Path.string() + " is no longer the file that was loaded (it was replaced since). Load the slot again.";
    case ProblemKind::ChangedSinceLoad:
        return p.Path.string() + " has changed since the slot was loaded (the game has saved since).";
    case ProblemKind::RowsChanged:
        return "The game has changed " + p.Path.string()
            + " so that it no longer lists the same regions and factions. Load the slot again.";
    // Path is the file to be backed up, Folder the place the backup was meant for.
    case ProblemKind::BackupFailed:
        return "Kelvar could not back " + p.Path.string() + " up first into " + p.Folder.string() + ErrorEnding(p)
            + ".";
    case ProblemKind::MarkFailed:
        return "Kelvar could not note the save under way in " + p.Folder.string() + ErrorEnding(p) + ".";
    case ProblemKind::ChangedDuringSave:
        return "The game wrote " + p.Path.string() + " while Kelvar was saving.";
    case ProblemKind::SyncFailed:
        return p.Path.string() + " could not be flushed to the disk" + ErrorEnding(p) + ".";
    case ProblemKind::RenameFailed:
        return "The new " + p.Path.string() + " could not be put in place of the old one" + ErrorEnding(p) + ".";
    case ProblemKind::FolderSyncFailed:
        return "The folder of " + p.Path.string() + " could not be flushed to the disk" + ErrorEnding(p) + ".";
    }
    return {};
}

// Only these two kinds have wording made for the inside of a sentence, without a full stop; the
// rest fall back on ProblemText.
std::string SettingsProblemText(const Problem& p)
{
    switch (p.Kind) {
    case ProblemKind::NoFile:
        return p.Path.string() + " does not exist";
    case ProblemKind::Unreadable:
        // An Unreadable problem without a system error is taken to mean that the path is no
        // regular file.
        return p.Path.string() + " cannot be read ("
            + (p.SystemError != 0 ? std::generic_category().message(p.SystemError)
                                  : std::string("it is not a regular file"))
            + ")";
    default:
        return ProblemText(p);
    }
}

std::string ProblemReason(const Problem& p)
{
    // A refusal or an incomplete load is known by what was found underneath.
    if ((p.Kind == ProblemKind::RefusedAtLoad || p.Kind == ProblemKind::NotLoadedWhole) && p.Cause)
        return ProblemReason(*p.Cause);
    // Scripts compare these words, so changing one breaks them even where the sentence in
    // ProblemText may be reworded freely.
    switch (p.Kind) {
    case ProblemKind::None:
        return "none";
    case ProblemKind::NoFile:
        return "no-file";
    case ProblemKind::NoSave:
        return "no-save";
    case ProblemKind::Unreadable:
        return "unreadable";
    case ProblemKind::TooLarge:
        return "too-large";
    case ProblemKind::ShortRegions:
        return "short-regions";
    case ProblemKind::ShortFactions:
        return "short-factions";
    case ProblemKind::BadFactionType:
        return "bad-faction-type";
    // One word for every kind of damage; the difference shows only in DamageText's sentence.
    case ProblemKind::Damaged:
        return "damaged";
    case ProblemKind::LinkOutside:
        return "link-outside";
    case ProblemKind::NoLine:
        return "no-line";
    case ProblemKind::NoKey:
        return "no-key";
    case ProblemKind::NoFolder:
        return "no-folder";
    case ProblemKind::WrongSize:
        return "wrong-size";
    case ProblemKind::TooShort:
        return "too-short";
    case ProblemKind::OutOfRange:
        return "out-of-range";
    case ProblemKind::ValueMoved:
        return "value-moved";
    case ProblemKind::EditsOverlap:
        return "edits-overlap";
    case ProblemKind::NotWritten:
        return "not-written";
    case ProblemKind::NoSlot:
        return "no-slot";
    // Reached only without a Cause, like "not-loaded-whole": with one, the cause's own word was
    // returned above.
    case ProblemKind::RefusedAtLoad:
        return "refused-at-load";
    case ProblemKind::NotLoadedWhole:
        return "not-loaded-whole";
    case ProblemKind::RegionsIncomplete:
        return "regions-incomplete";
    case ProblemKind::FactionsIncomplete:
        return "factions-incomplete";
    case ProblemKind::NoFileForValue:
        return "no-file-for-value";
    case ProblemKind::CannotOpen:
        return "cannot-open";
    case ProblemKind::NotRegularFile:
        return "not-regular-file";
    case ProblemKind::Replaced:
        return "replaced";
    case ProblemKind::ChangedSinceLoad:
        return "changed-since-load";
    case ProblemKind::RowsChanged:
        return "rows-changed";
    case ProblemKind::BackupFailed:
        return "backup-failed";
    case ProblemKind::MarkFailed:
        return "mark-failed";
    case ProblemKind::ChangedDuringSave:
        return "changed-during-save";
    case ProblemKind::SyncFailed:
        return "sync-failed";
    case ProblemKind::RenameFailed:
        return "rename-failed";
    case ProblemKind::FolderSyncFailed:
        return "folder-sync-failed";
    }
    // For a Kind value that none of the cases lists; ProblemText gives an empty text for it.
    return "file-error";
}

} // namespace kelvar::cli
