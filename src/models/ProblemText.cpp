/*
 * Turns a Problem into a sentence for the user. ProblemText chooses by Kind and passes damaged
 * files to DamageText, system error numbers to SystemErrorText, and a nested Cause back to itself.
 * Count, Expected, Path and Detail change their meaning with the kind, so whoever fills in a
 * Problem has to match the case that prints it. Nothing here touches the disk.
 */
#include "models/ProblemText.h"

#include <QCoreApplication>

#include <cerrno>

namespace kelvar {

namespace {

QString PathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
QString FileName(const Problem& p) { return QString::fromStdString(p.Path.filename().string()); }

// Line and Column are read for Syntax and Layout only. The other kinds use the file's name, with
// Count or Expected where a number is shown.
QString DamageText(const Problem& p)
{
    switch (p.Damaged) {
    case Damage::Syntax:
        return QCoreApplication::translate("Problems", "%1 is not written as the game writes it (line %2, column %3).")
            .arg(FileName(p))
            .arg(p.Line)
            .arg(p.Column);
    case Damage::Layout:
        return QCoreApplication::translate("Problems", "%1 is not laid out as the game writes it (line %2, column %3).")
            .arg(FileName(p))
            .arg(p.Line)
            .arg(p.Column);
    case Damage::NoRegionData:
        return QCoreApplication::translate("Problems", "%1 holds no region reputation.").arg(FileName(p));
    // Count is what was found and Expected the full number: 40 and 62 give "holds 40 of 62
    // regions".
    case Damage::TooFewRegions:
        return QCoreApplication::translate("Problems", "%1 holds %2 of %3 regions.")
            .arg(FileName(p))
            .arg(p.Count)
            .arg(p.Expected);
    case Damage::OldRegionData:
        return QCoreApplication::translate("Problems",
            "%1 holds region data of an older kind, which the game replaces when it loads the save: there is "
            "no region reputation to edit.")
            .arg(FileName(p));
    case Damage::NoFactions:
        return QCoreApplication::translate("Problems", "%1 holds no factions.").arg(FileName(p));
    // Here Count is the file's length in bytes, while in the two record cases below it is the byte
    // position of the record.
    case Damage::TreeTooShort:
        return QCoreApplication::translate("Problems", "%1 ends after %2 bytes, before its header does.")
            .arg(FileName(p))
            .arg(p.Count);
    case Damage::TreeVersion:
        return QCoreApplication::translate("Problems", "%1 is of version %2, not of the game's.")
            .arg(FileName(p))
            .arg(p.Expected);
    case Damage::TreeRecordPastEnd:
        return QCoreApplication::translate("Problems", "%1 is cut short: the record at byte %2 runs past its end.")
            .arg(FileName(p))
            .arg(p.Count);
    case Damage::TreeGuildTooShort:
        return QCoreApplication::translate("Problems", "%1 holds a guild membership too short to read, at byte %2.")
            .arg(FileName(p))
            .arg(p.Count);
    case Damage::GuildLayout:
        return QCoreApplication::translate(
            "Problems", "The guild memberships in %1 are not laid out as the game writes them.")
            .arg(FileName(p));
    // Damage without a particular kind leaves the switch for the general sentence at the end, so a
    // damaged file is never reported with an empty text.
    case Damage::None:
        break;
    }
    return QCoreApplication::translate("Problems", "%1 is not a save as the game writes it.").arg(FileName(p));
}

} // namespace

// The colon belongs to the ending, so messages put its marker directly before their full stop.
// "for writing%2." becomes "for writing: access is refused." with EACCES, and "for writing." when
// SystemError is 0.
QString ErrorEnding(const Problem& p)
{
    return p.SystemError ? QStringLiteral(": ") + SystemErrorText(p.SystemError) : QString();
}

// Takes an errno value. The phrases start in lower case and have no full stop because they are set
// into the end of another sentence.
QString SystemErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("Problems", "access is refused");
    case ENOENT:
        return QCoreApplication::translate("Problems", "it is no longer there");
    case EIO:
        return QCoreApplication::translate("Problems", "the disk could not be read");
    case ELOOP:
        return QCoreApplication::translate("Problems", "it leads through too many links");
    case ENOTDIR:
        return QCoreApplication::translate("Problems", "a part of its path is not a folder");
    // Other errors show their bare number, so that the user still has something to look up.
    default:
        return QCoreApplication::translate("Problems", "system error %1").arg(error);
    }
}

// The wording follows Kind alone; fields that a case does not print are ignored, even if they are
// set.
QString ProblemText(const Problem& p)
{
    switch (p.Kind) {
    case ProblemKind::None:
        return {};
    // Path is the missing file itself and is split for the message: "saves/a.txt" gives "No a.txt
    // in saves".
    case ProblemKind::NoFile:
        return QCoreApplication::translate("Problems", "No %1 in %2").arg(FileName(p), PathText(p.Path.parent_path()));
    // Here Path is the folder searched, and Count is the slot's number: 3 gives "SAVE3".
    case ProblemKind::NoSave:
        return QCoreApplication::translate("Problems", "No save SAVE%1 in %2").arg(p.Count).arg(PathText(p.Path));
    // A SystemError of 0 means that no reason is known; the sentence then ends without a colon.
    case ProblemKind::Unreadable:
        if (p.SystemError != 0)
            return QCoreApplication::translate("Problems", "%1 cannot be read: %2.")
                .arg(PathText(p.Path), SystemErrorText(p.SystemError));
        return QCoreApplication::translate("Problems", "%1 cannot be read.").arg(PathText(p.Path));
    case ProblemKind::TooLarge:
        return QCoreApplication::translate("Problems", "%1 is larger than any save.").arg(PathText(p.Path));
    // In this case and the next, Count is how many entries could still be shown and Expected how
    // many there should be.
    case ProblemKind::ShortRegions:
        return QCoreApplication::translate("Problems",
            "The file is too short: it ends inside the region values (%1 of %2 regions shown, no factions).")
            .arg(p.Count)
            .arg(p.Expected);
    case ProblemKind::ShortFactions:
        return QCoreApplication::translate(
            "Problems", "The file is too short: it ends inside the faction records (%1 of %2 factions shown).")
            .arg(p.Count)
            .arg(p.Expected);
    // Count fills both places marked %1. With 3 of 10 the text names record 3 and says 3 are
    // shown, which agrees when records are numbered from 0.
    case ProblemKind::BadFactionType:
        return QCoreApplication::translate("Problems",
            "Faction record %1 has a type that names nothing: the list ends there (%1 of %2 factions shown).")
            .arg(p.Count)
            .arg(p.Expected);
    case ProblemKind::Damaged:
        return DamageText(p);
    case ProblemKind::LinkOutside:
        return QCoreApplication::translate(
            "Problems", "%1 is a link to a place outside the game folder: Kelvar does not write it.")
            .arg(FileName(p));
    case ProblemKind::NoLine:
        return QCoreApplication::translate("Problems", "%1 holds no line.").arg(PathText(p.Path));
    // Detail is the beginning the file should have had. Both texts go in with one arg() call, so a
    // "%2" inside the path is not mistaken for the second marker.
    case ProblemKind::NoKey:
        return QCoreApplication::translate("Problems", "%1 does not start with “%2”.")
            .arg(PathText(p.Path), QString::fromStdString(p.Detail));
    case ProblemKind::NoFolder:
        return QCoreApplication::translate("Problems", "%1 names no game folder.").arg(PathText(p.Path));
    // Count is the file's size in bytes, not a number of entries.
    case ProblemKind::WrongSize:
        return QCoreApplication::translate("Problems", "%1 has a size no such file has (%2 bytes).")
            .arg(PathText(p.Path))
            .arg(p.Count);
    case ProblemKind::TooShort:
        return QCoreApplication::translate("Problems", "%1 is too short: it holds %2 of the %3 bytes needed.")
            .arg(PathText(p.Path))
            .arg(p.Count)
            .arg(p.Expected);
    // Count is the number that was asked for, not an amount.
    case ProblemKind::OutOfRange:
        return QCoreApplication::translate("Problems", "Nothing in %1 has the number %2.")
            .arg(PathText(p.Path))
            .arg(p.Count);
    // Detail carries the value as text, and the file is not named.
    case ProblemKind::ValueMoved:
        return QCoreApplication::translate("Problems", "The file no longer holds the value %1 where it was read.")
            .arg(QString::fromStdString(p.Detail));
    case ProblemKind::EditsOverlap:
        return QCoreApplication::translate(
            "Problems", "The places of the values in the file overlap or lie past its end.");
    case ProblemKind::NotWritten:
        if (p.SystemError != 0)
            return QCoreApplication::translate("Problems", "%1 could not be written: %2.")
                .arg(PathText(p.Path), SystemErrorText(p.SystemError));
        return QCoreApplication::translate("Problems", "%1 could not be written.").arg(PathText(p.Path));
    case ProblemKind::NoSlot:
        return QCoreApplication::translate("Problems", "No slot is loaded.");
    // The cause speaks for itself, without a sentence around it; with no cause the result is
    // empty. As this calls ProblemText again, a chain of causes must come to an end.
    case ProblemKind::RefusedAtLoad:
        return p.Cause ? ProblemText(*p.Cause) : QString();
    // The pointer is tested before what it points to. A cause that is there but tests false counts
    // as none, or the colon would be left with nothing after it.
    case ProblemKind::NotLoadedWhole:
        return !p.Cause || !*p.Cause
            ? QCoreApplication::translate("Problems", "The slot did not load completely.")
            : QCoreApplication::translate("Problems", "The slot did not load completely: %1").arg(ProblemText(*p.Cause));
    case ProblemKind::RegionsIncomplete:
        return QCoreApplication::translate("Problems", "The region list is incomplete.");
    case ProblemKind::FactionsIncomplete:
        return QCoreApplication::translate("Problems", "The faction list is incomplete.");
    case ProblemKind::NoFileForValue:
        return QCoreApplication::translate("Problems", "A value has no file to go to.");
    // This kind covers both a missing file and a refused one; the ending tells them apart when the
    // system gave an error.
    case ProblemKind::CannotOpen:
        return QCoreApplication::translate("Problems", "%1 is missing or cannot be opened for writing%2.")
            .arg(PathText(p.Path), ErrorEnding(p));
    case ProblemKind::NotRegularFile:
        return QCoreApplication::translate("Problems", "%1 is not a regular file.").arg(PathText(p.Path));
    case ProblemKind::Replaced:
        return QCoreApplication::translate(
            "Problems", "%1 is no longer the file that was loaded (it was replaced since). Load the slot again.")
            .arg(PathText(p.Path));
    // Unlike the Replaced case above and RowsChanged below, this text does not tell the user to
    // load the slot again.
    case ProblemKind::ChangedSinceLoad:
        return QCoreApplication::translate(
            "Problems", "%1 has changed since the slot was loaded (the game has saved since).")
            .arg(PathText(p.Path));
    case ProblemKind::RowsChanged:
        return QCoreApplication::translate("Problems",
            "The game has changed %1 so that it no longer lists the same regions and factions. Load the slot again.")
            .arg(PathText(p.Path));
    // Path is the file to be copied and Folder the place for the copy. The third marker follows
    // the second directly, since ErrorEnding brings its own colon or is empty.
    case ProblemKind::BackupFailed:
        return QCoreApplication::translate("Problems", "Kelvar could not back %1 up first into %2%3.")
            .arg(PathText(p.Path), PathText(p.Folder), ErrorEnding(p));
    // The place named is Folder; Path is not used.
    case ProblemKind::MarkFailed:
        return QCoreApplication::translate("Problems", "Kelvar could not note the save under way in %1%2.")
            .arg(PathText(p.Folder), ErrorEnding(p));
    case ProblemKind::ChangedDuringSave:
        return QCoreApplication::translate("Problems", "The game wrote %1 while Kelvar was saving.")
            .arg(PathText(p.Path));
    // This case and the next two keep apart the flush of the file, its renaming and the flush of
    // its folder, so the message shows which step failed.
    case ProblemKind::SyncFailed:
        return QCoreApplication::translate("Problems", "%1 could not be flushed to the disk%2.")
            .arg(PathText(p.Path), ErrorEnding(p));
    // One Path serves for the new file and the old, as the new one is to take over the old one's
    // name.
    case ProblemKind::RenameFailed:
        return QCoreApplication::translate("Problems", "The new %1 could not be put in place of the old one%2.")
            .arg(PathText(p.Path), ErrorEnding(p));
    case ProblemKind::FolderSyncFailed:
        return QCoreApplication::translate("Problems", "The folder of %1 could not be flushed to the disk%2.")
            .arg(PathText(p.Path), ErrorEnding(p));
    }
    // Reached only by a Kind without a case above. The switch has no default label, which lets a
    // compiler warn when a new kind is not handled.
    return {};
}

} // namespace kelvar
