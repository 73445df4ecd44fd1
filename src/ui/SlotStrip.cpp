/*
 * Ties tab positions to save slots and turns a tab choice into a load of the session. m_slots
 * holds the slot number behind each position, so it has to change together with the captions, as
 * ReadSaveNames does. A choice passes through LoadSlot, which may refuse it, and ReloadSlot, which
 * checks that the files are there; the result comes back through the session's loaded signal to
 * OnLoaded. m_reselecting marks the moments when a tab is chosen by code and must not load
 * anything.
 */
#include "ui/SlotStrip.h"

#include "core/GamePaths.h"
#include "core/GameSaves.h"
#include "models/ProblemText.h"
#include "models/SlotSession.h"
#include "ui/TabStrip.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <system_error>

namespace kelvar {

namespace {

// The default of m_slots and the list set in ReadSaveNames spell out the same six slots, 0 to 5,
// and have to change with this.
constexpr int kSlotCount = 6;

} // namespace

SlotStrip::SlotStrip(SlotSession& session, Parts parts, QObject* parent)
    : QObject(parent), m_session(session), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("SlotStrip"));
    connect(m_parts.SlotTabs, &TabStrip::Clicked, this, &SlotStrip::LoadSlot);
    connect(&m_session, &SlotSession::loaded, this, &SlotStrip::OnLoaded);
}

QString SlotStrip::Caption(int position) const { return m_parts.SlotTabs->Caption(position); }

bool SlotStrip::ReadSaveNames(bool stopAtFailure)
{
    const GameSaves& saves = m_session.Saves();
    // Read before m_kind is overwritten. The six tabs are rebuilt only on the way back from Unity
    // saves; otherwise they keep the captions they have.
    const bool wasUnity = m_kind == SlotFormat::Unity;
    m_kind = saves.Kind;
    if (saves.Kind == SlotFormat::Unity) {
        QStringList captions;
        m_slots.clear();
        // Captions and numbers are filled in the same order, so a position means the same save in
        // both. Saves 3 and 7 become tabs 0 and 1.
        for (const GameSlot& save : saves.Slots) {
            captions << QString::fromStdString(save.Caption(saves.Kind));
            m_slots.push_back(save.Number);
        }
        m_parts.SlotTabs->SetTabs(captions);
        return true;
    }
    if (wasUnity) {
        QStringList captions;
        for (int k = 0; k < kSlotCount; ++k)
            captions << QStringLiteral("Save%1").arg(k);
        m_parts.SlotTabs->SetTabs(captions);
        m_slots = { 0, 1, 2, 3, 4, 5 };
    }
    // A slot without a Savename.txt keeps the caption its tab has, even one another folder gave.
    for (const GameSlot& slot : saves.Slots) {
        // On this early return the slots before the unreadable one already have their new
        // captions, and those after it keep the old ones.
        if (slot.NameFile == NameFileState::Unreadable && stopAtFailure)
            return false;
        // The slot number can serve as the tab position here because m_slots runs from 0 to 5 in
        // order for this kind.
        if (slot.NameFile == NameFileState::Read)
            m_parts.SlotTabs->SetCaption(slot.Number, QString::fromStdString(slot.Name));
    }
    return true;
}

void SlotStrip::LoadSlot(int position)
{
    // Choosing the old tab again below may raise Clicked and lead back here. Without this the user
    // would be asked a second time.
    if (m_reselecting)
        return;
    if (m_parts.MayLeaveSlot && !m_parts.MayLeaveSlot()) {
        // Only a slot on screen can have edits to keep.
        const int onScreen = PositionOf(m_session.Document().Slot());
        m_reselecting = true;
        m_parts.SlotTabs->SelectTab(onScreen);
        m_reselecting = false;
        return;
    }
    ReloadSlot(position);
}

int SlotStrip::SlotOf(int position) const
{
    // With m_slots holding 3 and 7, position 1 gives 7, while positions -1 and 2 give -1.
    return position >= 0 && position < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(position)]
                                                                        : -1;
}

int SlotStrip::PositionOf(int slot) const
{
    // The way back from SlotOf: with 3 and 7, slot 7 gives position 1 and slot 5 gives -1.
    const auto it = std::find(m_slots.begin(), m_slots.end(), slot);
    return it == m_slots.end() ? -1 : static_cast<int>(it - m_slots.begin());
}

bool SlotStrip::SlotThere(int position) const
{
    // The folder was resolved once; whether the slot's files are still there is asked now, as
    // the game may have removed them since.
    const GameSaves& saves = m_session.Saves();
    const GameSlot* slot = saves.Find(SlotOf(position));
    if (!slot)
        return false;
    // A Unity save is a folder, so the folder is looked for; for the DOS game it is the first of
    // the slot's files, and Files must not be empty then.
    return saves.Kind == SlotFormat::Unity ? FolderExists(slot->Folder) : PathExists(slot->Files.front());
}

QString SlotStrip::GapText(const SlotDocument& doc)
{
    const QString file = QString::fromStdString(doc.GapFile().filename().string());
    const QString folder = QString::fromStdString(doc.GapFile().parent_path().string());
    switch (doc.Gap()) {
    case LoadGap::NoFactionFile:
        return tr("there is no %1 in %2, and the game gives such a save its default factions.").arg(file, folder);
    case LoadGap::EmptyFactionFile:
        return tr("%1 in %2 is empty, and the game gives such a save its default factions.").arg(file, folder);
    case LoadGap::UnreadableFactionFile:
        return tr("%1 in %2 cannot be read, and the game gives such a save its default factions.").arg(file, folder);
    case LoadGap::None:
        break;
    }
    return {};
}

QString SlotStrip::UnlistedText(const GameSlot& slot)
{
    switch (slot.Listing) {
    case EngineListing::Listed:
        break;
    case EngineListing::FolderCase:
        return tr("(The game on Linux does not list this save: its folder is not spelt SAVE%1.)").arg(slot.Number);
    case EngineListing::InfoFileCase:
        return tr("(The game on Linux does not list this save: its file is not spelt SaveInfo.txt.)");
    case EngineListing::InfoUnreadable:
        return tr("(The game on Linux does not list this save: its SaveInfo.txt is empty or cannot be read.)");
    }
    return {};
}

QString SlotStrip::MissingText(int position) const
{
    const GameSaves& saves = m_session.Saves();
    // A position with no slot behind it gives -1, which is worded as slot 0 in the sentences
    // below.
    const int number = std::max(SlotOf(position), 0);
    // No folder at all (the first run's picker was cancelled): what to do, not a path made of nothing.
    if (saves.Kind == SlotFormat::Classic && saves.GameFolder.empty())
        return tr(
            "No game folder chosen yet. Choose Daggerfall's folder with Edition > Configuration (Ctrl+O), or drop it on this window.");
    if (saves.Kind == SlotFormat::Unity)
        return tr("No save SAVE%1 in %2").arg(number).arg(QString::fromStdString(saves.SavesFolder.string()));
    // A listed slot names the folder it was found in; for any other the path is worked out from
    // the game folder and the number.
    const GameSlot* slot = saves.Find(number);
    const std::filesystem::path folder = slot ? slot->Folder
                                              : SlotFile(saves.GameFolder, number, "SAVEVARS.DAT").parent_path();
    return tr("No SAVEVARS.DAT in %1").arg(QString::fromStdString(folder.string()));
}

QStringList SlotStrip::WatchedFolders() const
{
    const auto Q = [](const std::filesystem::path& path) { return QString::fromStdString(path.string()); };
    const GameSaves& saves = m_session.Saves();
    QStringList folders;
    if (saves.Kind == SlotFormat::Classic && saves.GameFolder.empty())
        return folders;
    // Given even when there are no slots yet, so that whoever watches can notice the first save to
    // appear.
    folders << Q(saves.SavesFolder);
    for (const GameSlot& slot : saves.Slots)
        folders << Q(slot.Folder);
    return folders;
}

void SlotStrip::SelectQuietly(int position)
{
    m_reselecting = true;
    // Keeps the tab bar's signals back until the function returns. m_reselecting also turns
    // LoadSlot away, should a Clicked still come.
    const QSignalBlocker quiet(m_parts.SlotTabs->Bar());
    m_parts.SlotTabs->Bar()->setCurrentIndex(position);
    m_reselecting = false;
}

void SlotStrip::ReloadSlot(int position)
{
    // The pages go off before anything can fail, and none of the early returns turns them on
    // again. Only a complete load does, at the end of OnLoaded.
    m_parts.PageTabs->setEnabled(false);
    const int slot = SlotOf(position);
    if (slot < 0)
        return;
    if (!SlotThere(position)) {
        emit Status(MissingText(position));
        return;
    }
    // The session takes the slot's number, not the tab's position: with saves 3 and 7, tab 1 loads
    // slot 7.
    m_session.Load(slot, Caption(position).toStdString());
}

void SlotStrip::OnLoaded()
{
    const SlotDocument& doc = m_session.Document();
    const QString name = QString::fromStdString(doc.SlotName());
    // Returning here leaves the pages as they are, which after ReloadSlot means disabled, so a
    // document read in part cannot be edited through them.
    if (!doc.Complete()) {
        emit Status(tr("%1 could not be loaded whole: %2").arg(name, ProblemText(doc.StopProblem())));
        return;
    }
    QString status;
    // The first reason that holds decides the sentence: a slot that cannot be saved and also lacks
    // factions is reported only as one that cannot be saved.
    if (doc.WriteRefusal())
        status = tr("Loaded %1, which cannot be saved: %2").arg(name, ProblemText(doc.WriteRefusal()));
    else if (doc.Gap() != LoadGap::None)
        status = tr("Loaded %1: %2 regions, no factions: %3").arg(name).arg(doc.RegionCount()).arg(GapText(doc));
    else
        status = tr("Loaded %1: %2 regions, %3 factions").arg(name).arg(doc.RegionCount()).arg(doc.FactionCount());
    // Kelvar matches names without regard to case and lists what the engine on Linux passes over.
    if (const GameSlot* slot = m_session.Saves().Find(doc.Slot()); slot && slot->Listing != EngineListing::Listed)
        status += QStringLiteral(" ") + UnlistedText(*slot);
    emit Status(status);
    m_parts.FocusFirstRow();
    m_parts.PageTabs->setEnabled(true);
}

} // namespace kelvar
