// The load and save fault tables once more in French, and every reason a save or a restore
// stops for: every message box, status line and question the window gives for them is French.
// Only paths and the names read from the game's files stay as they are.
#include "app/Translations.h"
#include "UnitySaveMaker.h"
#include "models/ProblemText.h"
#include "ui/FaultTables.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/SaveCommand.h"
#include "ui/SlotFaults.h"
#include "ui/TabStrip.h"
#include "support/TempDir.h"

#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace kelvar::test {
namespace {

namespace fs = std::filesystem;
using faults::BrokenSlot;
using faults::DamagedSlot;

// Puts each load, save and restore problem into French and looks for English words left in the
// result. EnglishIn does the finding: it takes out paths and file-given names, then looks the
// remaining words up in a fixed list. The first three parameterised suites word hand-built
// problems and reports without a window; the FrenchFaults suites damage real files under a running
// window and collect its status lines and boxes. In each case the translations must be in place
// before a text is worded, and the caller must pass the names that may stay untranslated.
const QLocale kFrench(QLocale::French, QLocale::France);

// Words of the window's English that French never writes as they are.
const QSet<QString>& EnglishWords()
{
    // Filled on the first call and shared afterwards. The entries are lower case, so a word has to
    // be lowered before the lookup, as EnglishIn does. A word that French spells the same way must
    // not be added, or correct French would be reported.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w : { "the", "is", "are", "was", "be", "been", "cannot", "can", "not", "no", "of", "in", "to",
                 "and", "or", "which", "with", "without", "file", "files", "loaded", "load", "saved", "save", "read",
                 "shown", "holds", "could", "has", "have", "it", "its", "this", "that", "there", "into", "from", "for",
                 "whole", "ends", "inside", "region", "regions", "value", "values", "record", "records", "link",
                 "outside", "folder", "game", "does", "write", "written", "writes", "writing", "names", "nothing",
                 "list", "longer", "than", "any", "older", "kind", "data", "slot", "put", "back", "only", "system",
                 "error", "disk", "access", "refused", "missing", "opened", "changed", "since", "again", "copy",
                 "before", "after", "some", "yes", "cancel", "overwrite", "reload", "keep", "backup", "such",
                 "directory", "permission", "denied", "regular", "short", "too", "why", "where" })
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

// The English words of a text once the literal texts (paths, names from the game's files) are
// taken out, and every word that holds a digit, a path separator or a file name's dot.
QStringList EnglishIn(QString text, const QStringList& literals)
{
    // Literals go out before the text is split, because a name may hold blanks: a slot called "The
    // lost file" would otherwise report "The" and "file". Each is replaced by a space, not by
    // nothing, so that its neighbours do not run together. They are taken in the order given, so a
    // long path belongs before its own parents.
    for (const QString& literal : literals)
        if (!literal.isEmpty())
            text.replace(literal, QStringLiteral(" "));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Matches a slash, a digit, or a dot between two word characters. SAVEVARS.DAT is thus passed
    // over whole, while "read." at the end of a sentence has nothing after its dot and is still
    // checked.
    static const QRegularExpression notLiteral(QStringLiteral("[/\\d]|\\w\\.\\w"));
    // Accented letters count as letters, so "arrête" stays one word, and an apostrophe splits:
    // "s’arrête" gives "s" and "arrête".
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    QStringList found;
    for (const QString& token : text.split(blanks, Qt::SkipEmptyParts)) {
        if (token.contains(notLiteral))
            continue;
        for (const QString& word : token.split(notLetters, Qt::SkipEmptyParts))
            if (EnglishWords().contains(word.toLower()))
                found << word;
    }
    return found;
}

// The finder itself: English is found, French is not, and paths and names are passed over.
TEST(FrenchWords, theFinderTellsEnglishFromFrench)
{
    // The five are The, file, cannot, be and read; the capital is lowered for the lookup and the
    // full stop is split off.
    EXPECT_EQ(EnglishIn(QStringLiteral("The file cannot be read."), {}).size(), 5);
    EXPECT_EQ(EnglishIn(QString::fromUtf8("Le fichier est trop court\u00a0: il s’arrête dans les valeurs."), {}),
        QStringList {});
    // The literal leaves "/SAVE0" behind, which is passed over for its slash and digit;
    // SAVEVARS.DAT is passed over for its inner dot.
    EXPECT_EQ(
        EnglishIn(QStringLiteral("Pas de SAVEVARS.DAT dans /tmp/the game/SAVE0"), { QStringLiteral("/tmp/the game") }),
        QStringList {});
}

// Every kind of problem a load or a read reports, worded in French.
struct ProblemCase {
    const char* name;
    Problem problem;
};

// Fills in place, note and counts alike for every kind of damage, so a wording that lets the note
// through is caught: "region", "has" and "no" are all in the word list.
Problem Damaged(Damage damage)
{
    Problem p(ProblemKind::Damaged, "/tmp/game/Saves/SAVE3/SaveData.txt");
    p.Damaged = damage;
    p.Line = 3;
    p.Column = 14;
    p.Detail = "region 2 has no LegalRep"; // the reader's English note, for the command line only
    return p.Counts(61, 62);
}

class FrenchProblem : public testing::TestWithParam<ProblemCase> {};

TEST_P(FrenchProblem, isWordedInFrench)
{
    // Lives for this one case and has to exist before ProblemText is called, since the text is
    // worded at that moment.
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    const Problem& p = GetParam().problem;
    const QString text = ProblemText(p);
    ASSERT_FALSE(text.isEmpty());
    // The key a settings file must start with, and a value's digits, are the file's texts; a
    // damaged text's note is the reader's English and must not be shown.
    const bool detailFromFile = p.Kind == ProblemKind::NoKey || p.Kind == ProblemKind::ValueMoved;
    // For the other kinds this stays empty, which EnglishIn skips; a note that slipped into the
    // text is then reported instead of being taken out as a literal.
    const QString detail = detailFromFile ? QString::fromStdString(p.Detail) : QString();
    EXPECT_EQ(
        EnglishIn(text, { QString::fromStdString(p.Path.string()), detail }).join(QLatin1Char(' ')).toStdString(), "")
        << text.toStdString();
    // Taking the detail out as a literal would also hide its absence, so its presence is checked
    // separately.
    if (detailFromFile) {
        EXPECT_TRUE(text.contains(detail)) << text.toStdString();
    }
    // The file's name must appear, except for the four kinds listed. A problem built with an empty
    // path, such as valueMoved, passes as well, because every text contains the empty string.
    EXPECT_TRUE(text.contains(QString::fromStdString(p.Path.filename().string())) || p.Kind == ProblemKind::ShortRegions
        || p.Kind == ProblemKind::ShortFactions || p.Kind == ProblemKind::BadFactionType
        || p.Kind == ProblemKind::NoSave)
        << text.toStdString();
}

const fs::path kSavevars = "/tmp/game/SAVE0/SAVEVARS.DAT";
const fs::path kIni = "/tmp/work/Kelvar.ini";
const fs::path kFaces = "/tmp/game/ARENA2/FACES.CIF";
const fs::path kPalette = "/tmp/game/ARENA2/ART_PAL.COL";

Problem NoKey()
{
    Problem p(ProblemKind::NoKey, kIni);
    p.Detail = "Directory="; // the key as the file must hold it, not a word of the window's
    return p;
}

// Has no path, so the digits are what the test can look for in the text. MovedIn builds the same
// kind with a file, for the save's wording.
Problem ValueMoved()
{
    Problem p(ProblemKind::ValueMoved, {});
    p.Detail = "-12"; // the value's digits as the file held them
    return p.Counts(4711);
}

// Each name becomes part of a test's name, so it must be unique within its list and hold only
// letters, digits or underscores. The list is written by hand: a new problem kind needs its own
// case here. Unreadable and NotWritten come with and without a system error, so both forms of
// their text are checked.
INSTANTIATE_TEST_SUITE_P(EveryKind, FrenchProblem,
    testing::Values(ProblemCase { "noFile", Problem(ProblemKind::NoFile, kSavevars) },
        ProblemCase { "noSave", Problem(ProblemKind::NoSave, "/tmp/game/Saves").Counts(7) },
        ProblemCase { "unreadable", Problem(ProblemKind::Unreadable, kSavevars) },
        ProblemCase { "unreadableWithoutAccess", Problem(ProblemKind::Unreadable, kSavevars).WithSystemError(EACCES) },
        ProblemCase {
            "unreadableBySomeOtherError", Problem(ProblemKind::Unreadable, kSavevars).WithSystemError(EXDEV) },
        ProblemCase { "tooLarge", Problem(ProblemKind::TooLarge, kSavevars) },
        ProblemCase { "shortRegions", Problem(ProblemKind::ShortRegions, kSavevars).Counts(61, 62) },
        ProblemCase { "shortFactions", Problem(ProblemKind::ShortFactions, kSavevars).Counts(183, 366) },
        ProblemCase { "badFactionType", Problem(ProblemKind::BadFactionType, kSavevars).Counts(200, 366) },
        ProblemCase { "linkOutside", Problem(ProblemKind::LinkOutside, kSavevars) },
        ProblemCase { "noLine", Problem(ProblemKind::NoLine, "/tmp/game/SAVE0/SAVENAME.TXT") },
        ProblemCase { "noKey", NoKey() }, ProblemCase { "noFolder", Problem(ProblemKind::NoFolder, kIni) },
        ProblemCase { "wrongSize", Problem(ProblemKind::WrongSize, kPalette).Counts(769, 776) },
        ProblemCase { "tooShort", Problem(ProblemKind::TooShort, kFaces).Counts(4095, 4096) },
        ProblemCase { "outOfRange", Problem(ProblemKind::OutOfRange, kFaces).Counts(-1) },
        ProblemCase { "valueMoved", ValueMoved() },
        ProblemCase { "editsOverlap", Problem(ProblemKind::EditsOverlap, {}).Counts(120) },
        ProblemCase { "notWritten", Problem(ProblemKind::NotWritten, kIni) },
        ProblemCase { "notWrittenWithoutAccess", Problem(ProblemKind::NotWritten, kIni).WithSystemError(EACCES) },
        ProblemCase { "syntax", Damaged(Damage::Syntax) }, ProblemCase { "layout", Damaged(Damage::Layout) },
        ProblemCase { "noRegionData", Damaged(Damage::NoRegionData) },
        ProblemCase { "tooFewRegions", Damaged(Damage::TooFewRegions) },
        ProblemCase { "oldRegionData", Damaged(Damage::OldRegionData) },
        ProblemCase { "noFactions", Damaged(Damage::NoFactions) }),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// Every reason a save stops for, as the window words it for the save, in French: the save's
// own sentences and the common ones it leaves to the load's wording.
const fs::path kSaveData = "/tmp/game/Saves/SAVE3/SaveData.txt";
const fs::path kBackupFolder = "/tmp/home/.local/share/kelvar/backups/game/SAVE0";

class FrenchSaveStop : public testing::TestWithParam<ProblemCase> {};

TEST_P(FrenchSaveStop, isWordedInFrench)
{
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    SaveReport report;
    report.Status = SaveStatus::Failed;
    report.Why = GetParam().problem;
    // Cases built without a path, such as noSlot, still get a target, so the report names a file
    // in every case.
    report.Target = report.Why.Path.empty() ? kSavevars : report.Why.Path;
    const QString text = SaveCommand::ProblemText(report);
    ASSERT_FALSE(text.isEmpty());
    const Problem& why = report.Why;
    QStringList literals { QString::fromStdString(why.Path.string()), QString::fromStdString(why.Folder.string()) };
    // Only problems made with Because carry a cause. The outer problem then has no path of its
    // own, and the file to pass over is the cause's.
    if (why.Cause)
        literals << QString::fromStdString(why.Cause->Path.string());
    EXPECT_EQ(EnglishIn(text, literals).join(QLatin1Char(' ')).toStdString(), "") << text.toStdString();
    // The file and the backup folder are named; the mark of a save under way is the folder's.
    const fs::path file = why.Kind == ProblemKind::MarkFailed ? fs::path() : why.Path;
    // An empty path asks for nothing. So backupFailed must name both its file and its folder,
    // markFailed the folder alone, and noSlot neither.
    for (const fs::path& named : { file, why.Folder })
        EXPECT_TRUE(named.empty() || text.contains(QString::fromStdString(named.string()))) << text.toStdString();
}

// The outer problem gets no path; the file and the finer reason travel in the cause, as when a
// save is refused for what the load had found.
Problem Because(ProblemKind kind, Problem cause) { return Problem(kind, {}).Because(std::move(cause)); }

// The detail needs no place among the literals of FrenchSaveStop, because EnglishIn passes over a
// word that holds a digit.
Problem MovedIn(ProblemKind kind, const fs::path& file)
{
    Problem p(kind, file);
    p.Detail = "-12";
    return p.Counts(4711);
}

INSTANTIATE_TEST_SUITE_P(EveryStop, FrenchSaveStop,
    testing::Values(ProblemCase { "noSlot", Problem(ProblemKind::NoSlot, {}) },
        ProblemCase {
            "refusedAtLoad", Because(ProblemKind::RefusedAtLoad, Problem(ProblemKind::LinkOutside, kSavevars)) },
        ProblemCase { "notLoadedWhole", Problem(ProblemKind::NotLoadedWhole, {}) },
        ProblemCase {
            "notLoadedWholeForADamagedText", Because(ProblemKind::NotLoadedWhole, Damaged(Damage::TooFewRegions)) },
        ProblemCase { "regionsIncomplete", Problem(ProblemKind::RegionsIncomplete, {}).Counts(20, 62) },
        ProblemCase { "factionsIncomplete", Problem(ProblemKind::FactionsIncomplete, {}).Counts(183, 366) },
        ProblemCase { "noFileForValue", Problem(ProblemKind::NoFileForValue, {}) },
        ProblemCase { "linkOutside", Problem(ProblemKind::LinkOutside, kSavevars) },
        ProblemCase { "cannotOpen", Problem(ProblemKind::CannotOpen, kSavevars) },
        ProblemCase { "cannotOpenWithoutAccess", Problem(ProblemKind::CannotOpen, kSavevars).WithSystemError(EACCES) },
        ProblemCase { "notRegularFile", Problem(ProblemKind::NotRegularFile, kSavevars) },
        ProblemCase { "replaced", Problem(ProblemKind::Replaced, kSaveData) },
        ProblemCase { "unreadable", Problem(ProblemKind::Unreadable, kSavevars).WithSystemError(EIO) },
        ProblemCase { "changedSinceLoad", Problem(ProblemKind::ChangedSinceLoad, kSavevars) },
        ProblemCase { "rowsChanged", Problem(ProblemKind::RowsChanged, kSaveData) },
        ProblemCase { "valueMoved", MovedIn(ProblemKind::ValueMoved, kSaveData) },
        ProblemCase { "editsOverlap", MovedIn(ProblemKind::EditsOverlap, kSaveData) },
        ProblemCase { "tooShort", Problem(ProblemKind::TooShort, kSavevars).Counts(39000, 39768) },
        ProblemCase { "backupFailed",
            Problem(ProblemKind::BackupFailed, kSavevars).WithFolder(kBackupFolder).WithSystemError(EACCES) },
        ProblemCase { "markFailed",
            Problem(ProblemKind::MarkFailed, kSavevars).WithFolder(kBackupFolder).WithSystemError(EXDEV) },
        ProblemCase { "changedDuringSave", Problem(ProblemKind::ChangedDuringSave, kSaveData) },
        ProblemCase { "notWritten", Problem(ProblemKind::NotWritten, kSavevars).WithSystemError(EIO) },
        ProblemCase { "syncFailed", Problem(ProblemKind::SyncFailed, kSavevars).WithSystemError(EIO) },
        ProblemCase { "renameFailed", Problem(ProblemKind::RenameFailed, kSaveData).WithSystemError(EACCES) },
        ProblemCase { "folderSyncFailed", Problem(ProblemKind::FolderSyncFailed, kSaveData).WithSystemError(EIO) }),
    [](const testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.name); });

// Every end of a restore, in French: done, or why not.
struct RestoreCase {
    const char* name;
    // Left default for a restore that was done; otherwise the reason it stopped.
    Problem why;
    bool replaced; // the file there before was backed up first
};

class FrenchRestore : public testing::TestWithParam<RestoreCase> {};

TEST_P(FrenchRestore, isWordedInFrench)
{
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    RestoreReport report;
    report.Why = GetParam().why;
    report.Backup = kBackupFolder / "2026-12-22 14-03-05.dat";
    report.Target = kSavevars;
    // Without this Replaced stays empty: EnglishIn skips the empty literal, and the last check
    // then asks for no path.
    if (GetParam().replaced)
        report.Replaced = kBackupFolder / "2026-12-23 09-00-00.dat";
    const QString text = RestoreBackupDialog::ResultText(report);
    ASSERT_FALSE(text.isEmpty());
    // The full paths stand before the backup's bare file name, so a whole path is taken out in one
    // piece. The bare name is listed too, for a text that gives no folder.
    const QStringList literals { QString::fromStdString(report.Backup.string()),
        QString::fromStdString(report.Replaced.string()), QString::fromStdString(report.Target.string()),
        QString::fromStdString(report.Backup.filename().string()) };
    EXPECT_EQ(EnglishIn(text, literals).join(QLatin1Char(' ')).toStdString(), "") << text.toStdString();
    EXPECT_TRUE(report.Replaced.empty() || text.contains(QString::fromStdString(report.Replaced.string())))
        << text.toStdString();
}

// Must stay below kBackupFolder, since objects at namespace scope in one file are initialised in
// the order they are defined. It is the same path the test puts in report.Backup, so the literals
// cover it.
const fs::path kUnreadableBackup = kBackupFolder / "2026-12-22 14-03-05.dat";

// writeFailed has replaced set: the write fails after the present file was backed up, and the text
// must still say where that copy lies.
INSTANTIATE_TEST_SUITE_P(EveryEnd, FrenchRestore,
    testing::Values(RestoreCase { "restored", {}, true }, RestoreCase { "restoredWhereNoFileWas", {}, false },
        RestoreCase {
            "backupUnreadable", Problem(ProblemKind::Unreadable, kUnreadableBackup).WithSystemError(EIO), false },
        RestoreCase { "linkOutside", Problem(ProblemKind::LinkOutside, kSavevars), false },
        RestoreCase { "currentNotBackedUp",
            Problem(ProblemKind::BackupFailed, kSavevars).WithFolder(kBackupFolder).WithSystemError(EACCES), false },
        RestoreCase { "cannotOpen", Problem(ProblemKind::CannotOpen, kSavevars).WithSystemError(EACCES), false },
        RestoreCase { "writeFailed", Problem(ProblemKind::NotWritten, kSavevars).WithSystemError(EIO), true }),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// The real window on a synthetic game folder, in French, with every status line kept.
class FrenchFaults : public SlotFaultTest {
protected:
    void SetUp() override
    {
        // Before the base SetUp, so that the window is built with French already in place.
        m_french.emplace(kFrench);
        ASSERT_TRUE(m_french->Translated());
        SlotFaultTest::SetUp();
        auto* status = Window().findChild<QStatusBar*>(QStringLiteral("sbrStatus"));
        ASSERT_NE(status, nullptr);
        // Every message is kept, because a later one replaces an earlier one in the bar. The
        // signal also comes with an empty text when the bar is cleared, and that is dropped. The
        // connection is made after the base SetUp, so messages from before it are not recorded.
        QObject::connect(status, &QStatusBar::messageChanged, status, [this](const QString& text) {
            if (!text.isEmpty())
                m_statusLines << text;
        });
    }
    void TearDown() override
    {
        // The window is taken down first, while the translations and the list that its status bar
        // writes to still exist.
        SlotFaultTest::TearDown();
        m_french.reset();
    }

    // Paths and slot names: what the game's files give the messages.
    QStringList Literals()
    {
        QStringList literals;
        // Walks from the file up through its parents, longest path first, so a full path is taken
        // out before its shorter beginnings. For /tmp/x/SAVE0/SAVEVARS.DAT that gives the file,
        // /tmp/x/SAVE0, /tmp/x and /tmp. The root has to end the loop by itself: its parent is the
        // root again, never empty.
        for (fs::path p = Savevars(0); !p.empty() && p != p.root_path(); p = p.parent_path())
            literals << QString::fromStdString(p.string());
        literals << QString::fromStdString(Root().string());
        // Captions carry names from the slots' files, which may be English words in their own
        // right.
        for (int tab = 0; tab < SlotTabsOf(Window()).TabCount(); ++tab)
            literals << SlotTabsOf(Window()).Caption(tab);
        return literals;
    }

    // Every status line since the last call, and every box asked since the seam was reset.
    QStringList MessagesSince()
    {
        QStringList messages = m_statusLines;
        // Only the lines are emptied here. The boxes stay until MBoxTestSeam::Reset, so a fresh
        // start takes both calls.
        m_statusLines.clear();
        for (const auto& box : MBoxTestSeam::AskedBoxes())
            messages << box.message << box.title;
        return messages;
    }

    // Each message is its own expectation, so one run reports every text that still holds English,
    // with the words found.
    void ExpectFrench(const QStringList& messages)
    {
        const QStringList literals = Literals();
        for (const QString& message : messages)
            EXPECT_EQ(EnglishIn(message, literals).join(QLatin1Char(' ')).toStdString(), "") << message.toStdString();
    }

    QStringList m_statusLines;

private:
    std::optional<Translations> m_french;
};

// WithParamInterface adds only the parameter; FrenchFaults is already a test fixture, and
// TestWithParam would bring in a second testing::Test base.
class FrenchLoadFault : public FrenchFaults, public testing::WithParamInterface<DamagedSlot> {};

TEST_P(FrenchLoadFault, saysWhatItFoundInFrench)
{
    // Another slot is loaded first, so that the damaged slot 0 is reached by a change of slot. The
    // call after it throws away that load's status lines.
    Run().LoadSlot(2);
    MessagesSince();
    GetParam().damage(Savevars(0));
    // Reset comes after the first load, so the boxes read below belong to the load of the damaged
    // slot alone.
    MBoxTestSeam::Reset();
    MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
    Run().LoadSlot(0);
    const QStringList messages = MessagesSince();
    ASSERT_FALSE(messages.isEmpty()); // the status line says what became of the load
    ExpectFrench(messages);
}

// The cases come from a shared table, so a fault added there is also tested in French with no
// change here. Its what becomes the test's name and must be valid as one.
INSTANTIATE_TEST_SUITE_P(Damage, FrenchLoadFault, testing::ValuesIn(faults::DamagedSlots()),
    [](const testing::TestParamInfo<DamagedSlot>& info) { return std::string(info.param.what); });

class FrenchSaveFault : public FrenchFaults, public testing::WithParamInterface<BrokenSlot> {};

TEST_P(FrenchSaveFault, saysWhatItFoundAndAsksInFrench)
{
    Run().LoadSlot(0);
    // Read while the file is still whole, because the damage step below is given these bytes along
    // with the path.
    const auto original = ReadBytes(Savevars(0));
    // Both a region and a faction are edited, so the save has changes from each page to write.
    EditBothPages(QStringLiteral("123"), QStringLiteral("-5"));
    ASSERT_TRUE(SaveEnabled());
    // The order is the point of the test: load, edit, and only then damage, so the file changes
    // between the load and the save.
    GetParam().damage(Savevars(0), original);
    // Drops the lines that loading and editing left, so that what is checked comes from the save.
    MessagesSince();
    MBoxTestSeam::Reset();
    MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
    EXPECT_FALSE(Window().RunSave());
    const QStringList messages = MessagesSince();
    ASSERT_FALSE(messages.isEmpty());
    ExpectFrench(messages);
}

INSTANTIATE_TEST_SUITE_P(BetweenLoadAndSave, FrenchSaveFault, testing::ValuesIn(faults::BrokenSlots()),
    [](const testing::TestParamInfo<BrokenSlot>& info) { return std::string(info.param.what); });

// A modern save without faction data: the status line says in French why no faction is shown.
TEST(FrenchUnityGap, theStatusSaysWhyThereAreNoFactions)
{
    for (const bool emptyFile : { false, true }) {
        SCOPED_TRACE(emptyFile ? "empty FactionData.txt" : "no FactionData.txt");
        // The seam's record outlasts a single test, so boxes asked earlier would break the check
        // below that none were asked. It is cleared again at the end for the tests that follow.
        MBoxTestSeam::Reset();
        const TempDir dir;
        const fs::path data = dir / "Daggerfall Unity";
        unitysave::MakeUnityDataFolder(data);
        const fs::path save = unitysave::SaveFolder(data / "Saves", 12);
        // The two ways a save can lack factions, an empty file and no file, must both lead to the
        // same explanation.
        if (emptyFile)
            WriteText(save / "FactionData.txt", "");
        else
            fs::remove(save / "FactionData.txt");
        fs::create_directories(dir / "work");
        // Declared after the temporary folder and so undone before it: the process leaves the
        // folder before it is removed.
        const ScopedWorkingDir cwd(dir / "work");
        // Both variables point to folders inside the temporary one that are not created here,
        // which keeps the machine's own settings for them out of the test.
        const ScopedEnv winDir("WINDIR", (dir / "windows").c_str());
        const ScopedEnv winePrefix("WINEPREFIX", (dir / "wine").c_str());
        WriteText(dir / "work" / "Kelvar.ini", "Directory=" + data.string());
        // Declared before the window, so the French is there when the window is built and outlives
        // it.
        const Translations french(kFrench);
        ASSERT_TRUE(french.Translated());

        MainWindow window;
        window.FinishStartup();
        // The argument is a tab's position, not a slot number; the next line makes sure that this
        // tab really is slot 12.
        SlotTabsOf(window).SelectTab(3); // SAVE12
        ASSERT_EQ(SessionOf(window).Document().Slot(), 12);
        EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
        const QString status = StatusOf(window)->currentMessage();
        EXPECT_TRUE(status.contains(QString::fromUtf8("aucune faction"))) << status.toStdString();
        EXPECT_TRUE(status.contains(QString::fromStdString(save.string()))) << status.toStdString();
        // The save's name comes from its plan and is the file's own text, so it may be English;
        // the folder's path holds a blank and is taken out whole.
        const QStringList literals { QString::fromStdString(save.string()),
            QString::fromStdString(unitysave::PlanOf(12).saveName) };
        EXPECT_EQ(EnglishIn(status, literals).join(QLatin1Char(' ')).toStdString(), "") << status.toStdString();
    }
    MBoxTestSeam::Reset();
}

} // namespace
} // namespace kelvar::test
