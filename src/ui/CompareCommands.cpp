/*
 * Drives the comparison of the open slot with another side, from the menu actions to the two
 * lists. CompareWithSource starts the comparison and hands it to both table models; StopComparing
 * takes it away from them before ending it; Update brings the actions and the count in line. While
 * it is active, Narrow can hide the rows that agree, and TakeValues copies the other side's values
 * into the session as one undo step. ShowHistory either leads back into CompareWithSource with a
 * backup as the other side, or puts the backed-up files back.
 */
#include "ui/CompareCommands.h"

#include "core/SlotBackups.h"
#include "core/SlotHistory.h"
#include "mbox/MBox.h"
#include "models/ProblemText.h"
#include "models/SlotComparison.h"
#include "models/SlotSession.h"
#include "models/SlotTableModel.h"
#include "ui/CompareDialog.h"
#include "ui/FactionPage.h"
#include "ui/FindField.h"
#include "ui/HistoryDialog.h"
#include "ui/ListView.h"
#include "ui/RegionPage.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/TabStrip.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QUndoStack>

namespace kelvar {

// One comparison object serves for the whole life of this one. It is started and stopped but not
// replaced, so its signals need connecting only here.
CompareCommands::CompareCommands(SlotSession& session, Parts parts, QObject* parent)
    : QObject(parent), m_session(session), m_parts(std::move(parts)),
      m_comparison(new SlotComparison(session.Document(), this))
{
    setObjectName(QStringLiteral("CompareCommands"));
    connect(m_parts.CompareWith, &QAction::triggered, this, &CompareCommands::CompareWith);
    connect(m_parts.StopComparing, &QAction::triggered, this, &CompareCommands::StopComparing);
    connect(m_parts.OnlyDiffering, &QAction::toggled, this, &CompareCommands::SetOnlyDiffering);
    connect(m_parts.TakeChosen, &QAction::triggered, this, [this] { TakeValues(false); });
    connect(m_parts.TakeAll, &QAction::triggered, this, [this] { TakeValues(true); });
    connect(m_parts.History, &QAction::triggered, this, &CompareCommands::ShowHistory);
    connect(m_comparison, &SlotComparison::countChanged, this, &CompareCommands::Update);
    // Made afresh (the other side written on disk, another slot on screen): the narrowing too.
    connect(m_comparison, &SlotComparison::reset, this, [this] {
        if (m_comparison->Active() && m_parts.OnlyDiffering->isChecked())
            Narrow();
        Update();
    });
    connect(&m_session, &SlotSession::loaded, this, &CompareCommands::Update);
    // StopComparing returns at once when nothing is compared, so this may fire at any time.
    connect(&m_session, &SlotSession::cleared, this, &CompareCommands::StopComparing);
    // For eventFilter below, which ends the comparison when Escape is pressed in either list.
    for (ListView* list : { m_parts.Regions->List(), m_parts.Factions->List() })
        list->installEventFilter(this);
    Update();
}

// The comparison is a child, deleted by the QObject destructor after this body, so it is still
// alive while the tables let go of it.
CompareCommands::~CompareCommands()
{
    // The models outlive this: they let go of the comparison first.
    for (const Area area : { Area::Regions, Area::Factions })
        m_session.Table(area)->SetComparison(nullptr);
}

// Every tab but 1 counts as the regions, even one that shows neither list. A caller for whom that
// matters has to look at the tab itself, as TakeValues does.
Area CompareCommands::AreaInView() const
{
    return m_parts.PageTabs->SelectedTab() == 1 ? Area::Factions : Area::Regions;
}

ListView* CompareCommands::ListInView() const
{
    return AreaInView() == Area::Factions ? m_parts.Factions->List() : m_parts.Regions->List();
}

// Works everything out from the session and the comparison and keeps no state, so it can be called
// after any change and as often as needed.
void CompareCommands::Update()
{
    const bool loaded = m_session.Document().Loaded();
    const bool active = m_comparison->Active();
    m_parts.CompareWith->setEnabled(loaded);
    m_parts.History->setEnabled(loaded);
    m_parts.StopComparing->setEnabled(active);
    m_parts.OnlyDiffering->setEnabled(active);
    m_parts.TakeChosen->setEnabled(active);
    m_parts.TakeAll->setEnabled(active);
    if (m_parts.Count) {
        // Rows only the other side holds have no row here to show them: the count names them.
        const int onlyThere = m_comparison->OnlyOtherCount();
        m_parts.Count->setText(onlyThere == 0 ? tr("Differences: %1").arg(m_comparison->DifferenceCount())
                                              : tr("Differences: %1 (%2 rows only in %3)")
                                                    .arg(m_comparison->DifferenceCount())
                                                    .arg(onlyThere)
                                                    .arg(m_comparison->Name()));
        m_parts.Count->setVisible(active);
    }
}

void CompareCommands::CompareWith()
{
    const SlotDocument& doc = m_session.Document();
    if (!doc.Loaded())
        return;
    CompareDialog dialog(m_session.Saves(), doc.Slot(), BackupSides(BackupRoot(), doc),
        m_parts.RecentFolders ? m_parts.RecentFolders() : QStringList(), m_parts.DialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Even an accepted dialog may have no choice to give; then nothing starts.
    if (const auto chosen = dialog.Chosen())
        CompareWithSource(chosen->Source, chosen->Name);
}

bool CompareCommands::CompareWithSource(const CompareSource& source, const QString& name)
{
    // Start comes first, so that the tables are handed a comparison that has succeeded. On failure
    // this method leaves the tables, the narrowing and the actions alone, and only reports the
    // reason.
    if (!m_comparison->Start(source, name)) {
        MBox(tr("Kelvar cannot compare with %1: %2").arg(name, ProblemText(m_comparison->LastProblem())),
            QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::NoEntry);
        return false;
    }
    // The other side's column comes, or stays and takes the new side's name and values.
    for (const Area area : { Area::Regions, Area::Factions })
        m_session.Table(area)->SetComparison(m_comparison);
    // The box can still be checked from the side compared before, so the narrowing is applied
    // again for the new one.
    if (m_parts.OnlyDiffering->isChecked())
        Narrow();
    Update();
    if (m_parts.Status)
        m_parts.Status(tr("Compared with %1.").arg(name));
    return true;
}

void CompareCommands::StopComparing()
{
    if (!m_comparison->Active())
        return;
    {
        // Unchecking would send toggled and run Narrow while the comparison is still active. The
        // blocker holds that back, and the narrowing is lifted explicitly below.
        const QSignalBlocker quiet(m_parts.OnlyDiffering);
        m_parts.OnlyDiffering->setChecked(false);
    }
    m_parts.Find->Narrow([](ListView* list) { list->Proxy()->SetOnlyRowsWith(0); });
    // The tables let go before Stop, so neither still points at the comparison when it ends.
    for (const Area area : { Area::Regions, Area::Factions })
        m_session.Table(area)->SetComparison(nullptr);
    m_comparison->Stop();
    Update();
}

void CompareCommands::Narrow()
{
    // Role 0 lifts the narrowing. It is used whenever the box is unchecked or nothing is compared,
    // so calling this is right in either state.
    const int role = m_comparison->Active() && m_parts.OnlyDiffering->isChecked() ? SlotTableModel::DiffersFromOtherRole
                                                                                  : 0;
    m_parts.Find->Narrow([role](ListView* list) { list->Proxy()->SetOnlyRowsWith(role); });
}

// The argument is not needed: Narrow reads the action's checked state itself.
void CompareCommands::SetOnlyDiffering(bool) { Narrow(); }

// Works in three passes: gather the rows and values of each page, check each value against this
// save's range, then write. The document is not touched before the first two are through, so a
// refusal leaves nothing to undo.
void CompareCommands::TakeValues(bool everyRow)
{
    if (!m_comparison->Active())
        return;
    // The chosen rows of the page shown, or every row of both pages that differs.
    struct Taken {
        Area Where;
        // Rows[i] takes Values[i]: the two are filled in pairs and must stay the same length.
        std::vector<int> Rows;
        std::vector<std::int16_t> Values;
    };
    std::vector<Taken> taken;
    const SlotDocument& doc = m_session.Document();
    // The Guilds page has no compared column: its chosen rows are none of the lists'.
    const bool listInFront = m_parts.PageTabs->SelectedTab() <= 1;
    const std::vector<Area> areas = everyRow ? std::vector<Area> { Area::Regions, Area::Factions }
        : listInFront                        ? std::vector<Area> { AreaInView() }
                                             : std::vector<Area> {};
    int n = 0;
    for (const Area area : areas) {
        Taken t { area, {}, {} };
        const std::vector<int> candidates = everyRow ? m_comparison->DifferingRows(area)
                                                     : ListInView()->SelectedSourceRows();
        // A chosen row may be missing on the other side or already agree with it. Both kinds are
        // dropped here, so n counts real changes only.
        for (const int row : candidates)
            if (const auto other = m_comparison->OtherValue(area, row); other && *other != doc.Value(area, row)) {
                t.Rows.push_back(row);
                t.Values.push_back(*other);
            }
        n += static_cast<int>(t.Rows.size());
        // Pages without changes are left out. The code below relies on it: more than one entry
        // means both pages change, and no entry has an empty row list.
        if (!t.Rows.empty())
            taken.push_back(std::move(t));
    }
    const QString name = m_comparison->Name();
    if (n == 0) {
        if (m_parts.Status)
            m_parts.Status(everyRow ? tr("Nothing to take: no row %1 holds differs.").arg(name)
                                    : tr("No chosen row differs from %1.").arg(name));
        return;
    }
    // All or nothing: a value this save cannot hold (a classic value in a modern save) refuses
    // the whole step.
    for (const Taken& t : taken)
        for (std::size_t i = 0; i < t.Rows.size(); ++i)
            if (t.Values[i] < doc.MinimumValue() || t.Values[i] > doc.MaximumValue()) {
                MBox(tr("%1 holds %2 for %3, but this save takes values from %4 to %5. Nothing was taken.")
                         .arg(name)
                         .arg(t.Values[i])
                         .arg(QString::fromStdString(doc.CellText(t.Where, t.Rows[i], 0)))
                         .arg(doc.MinimumValue())
                         .arg(doc.MaximumValue()),
                    QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::NoEntry);
                return;
            }
    // With n == 1 there is exactly one page with one row, so the front() calls name the whole
    // change. Three regions and two factions give n = 5 and one text for both pages.
    const QString text = n == 1
        ? m_session.StepText(taken.front().Where, taken.front().Rows.front(), taken.front().Values.front())
        : tr("%1 values taken from %2").arg(n).arg(name);
    // One step however many pages it touches.
    QUndoStack* undo = m_session.UndoStack();
    // SetRowValues handles one page at a time, so two pages need a macro around them to be undone
    // together. A single page goes without one.
    if (taken.size() > 1)
        undo->beginMacro(text);
    for (const Taken& t : taken)
        m_session.SetRowValues(t.Where, t.Rows, t.Values, text);
    if (taken.size() > 1)
        undo->endMacro();
    // Only the pages that took values, and only once the macro is closed and all values are in.
    for (const Taken& t : taken) {
        if (t.Where == Area::Regions)
            m_parts.Regions->ChooseSelectedRow();
        else
            m_parts.Factions->ChooseSelectedRow();
    }
    if (m_parts.Status)
        m_parts.Status(
            n == 1 ? tr("1 value taken from %1.").arg(name) : tr("%1 values taken from %2.").arg(n).arg(name));
}

void CompareCommands::ShowHistory()
{
    const SlotDocument& doc = m_session.Document();
    if (!doc.Loaded())
        return;
    const QString caption = m_parts.SlotCaption ? m_parts.SlotCaption() : QString::fromStdString(doc.SlotName());
    HistoryDialog dialog(
        ReadHistory(SlotBackupFolder(BackupRoot(), doc.GameFolder(), doc.Slot())), caption, m_parts.DialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto chosen = dialog.Chosen();
    if (!chosen)
        return;
    // files[i] and backups[i] belong together. A file without a backup keeps its place with an
    // empty path, which the restoring loop skips.
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> backups;
    for (const HistoryFile& file : chosen->Save.Files) {
        files.push_back(file.Path);
        backups.push_back(file.Backup);
    }
    if (chosen->What == HistoryDialog::Action::CompareWithBackup) {
        CompareSource side;
        // The comparison starts only if a side could be made from the backups.
        if (SideOfBackups(doc, files, backups, side))
            CompareWithSource(side, tr("before %1").arg(QString::fromStdString(chosen->Save.When)));
        return;
    }
    // Asked only before restoring, since comparing leaves the slot open. A refusal returns before
    // any file is written.
    if (m_parts.MayLeaveSlot && !m_parts.MayLeaveSlot())
        return;
    // Every file the save's backups hold goes back; the first that fails stops the rest.
    const std::string gameFolder = m_session.Document().GameFolder();
    QStringList said;
    bool restored = true;
    for (std::size_t i = 0; i < files.size() && restored; ++i) {
        if (backups[i].empty())
            continue;
        const RestoreReport result = RestoreBackupInto(backups[i].parent_path(), gameFolder, backups[i], files[i]);
        restored = result.Done();
        // Added for a failed file too, so the message ends with the failure that stopped the loop.
        said << RestoreBackupDialog::ResultText(result);
    }
    const QString message = said.join(QStringLiteral("\r\n"));
    // back() needs a non-empty list, and `said` stays empty when no file had a backup.
    if (m_parts.Status)
        m_parts.Status(said.isEmpty() ? QString() : said.back());
    MBox(message, QStringLiteral("Kelvar"), MBoxButtons::Ok, restored ? MBoxIcon::None : MBoxIcon::NoEntry);
    // Done after a failure as well, because files earlier in the list may already have been
    // replaced on disk.
    if (m_parts.ReadSlotAgain)
        m_parts.ReadSlotAgain();
}

bool CompareCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Escape is taken only during a comparison; otherwise the list gets it as usual.
    if (event->type() == QEvent::KeyPress && m_comparison->Active()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out and does not count as a modifier, while Shift or Ctrl with
        // Escape passes through.
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            StopComparing();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvar
