#include "ui/SlotStrip.h"

#include "core/ClassicSlot.h"
#include "core/SavevarsLayout.h"
#include "core/UnitySaves.h"
#include "models/ProblemText.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"
#include "models/SlotSession.h"
#include "ui/TabStrip.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <system_error>

namespace kelvar {

namespace {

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
    const bool wasUnity = m_location.Kind == SlotFormat::Unity;
    m_location = LocateSaves(m_session.GameFolder());
    if (m_location.Kind == SlotFormat::Unity) {
        QStringList captions;
        m_slots.clear();
        for (const SlotListing& save : ListSlots(m_location)) {
            captions << (save.Name.empty() ? QStringLiteral("SAVE%1").arg(save.Slot) : QString::fromStdString(save.Name));
            m_slots.push_back(save.Slot);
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
    for (int k = 0; k < kSlotCount; ++k) {
        const auto file = SlotFile(m_session.GameFolder(), k, "Savename.txt");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            continue;
        const auto line = ReadFirstLine(file);
        if (!line) {
            if (stopAtFailure)
                return false;
            continue;
        }
        // The game pads the name with NULs; the caption ends at the first, as a Windows control's text does.
        const std::string name = line->substr(0, line->find('\0'));
        m_parts.SlotTabs->SetCaption(k + 1, QString::fromStdString(name));
    }
    return true;
}

void SlotStrip::LoadSlot(int position)
{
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
    return position >= 1 && position <= static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(position - 1)]
                                                                           : -1;
}

int SlotStrip::PositionOf(int slot) const
{
    const auto it = std::find(m_slots.begin(), m_slots.end(), slot);
    return it == m_slots.end() ? 0 : static_cast<int>(it - m_slots.begin()) + 1;
}

bool SlotStrip::SlotThere(int position) const
{
    const int slot = SlotOf(position);
    if (slot < 0)
        return false;
    if (m_location.Kind == SlotFormat::Unity)
        return UnitySaveFolder(m_location.SavesFolder, slot).has_value();
    std::error_code ec;
    return std::filesystem::exists(SlotFile(m_session.GameFolder(), slot, "Savevars.dat"), ec);
}

QString SlotStrip::MissingText(int position) const
{
    const int slot = std::max(SlotOf(position), 0);
    if (m_location.Kind == SlotFormat::Unity)
        return tr("No save SAVE%1 in %2").arg(slot).arg(QString::fromStdString(m_location.SavesFolder.string()));
    return tr("No SAVEVARS.DAT in %1")
        .arg(QString::fromStdString(SlotFile(m_session.GameFolder(), slot, "Savevars.dat").parent_path().string()));
}

QStringList SlotStrip::WatchedFolders() const
{
    const auto Q = [](const std::filesystem::path& path) { return QString::fromStdString(path.string()); };
    QStringList folders;
    if (m_location.Kind == SlotFormat::Unity) {
        folders << Q(m_location.SavesFolder);
        for (const int slot : m_slots)
            if (const auto folder = UnitySaveFolder(m_location.SavesFolder, slot))
                folders << Q(*folder);
        return folders;
    }
    if (m_session.GameFolder().empty())
        return folders;
    const std::filesystem::path first = SlotFile(m_session.GameFolder(), 0, "Savevars.dat").parent_path();
    folders << Q(first.parent_path());
    for (int k = 0; k < kSlotCount; ++k)
        folders << Q(SlotFile(m_session.GameFolder(), k, "Savevars.dat").parent_path());
    return folders;
}

void SlotStrip::SelectQuietly(int position)
{
    m_reselecting = true;
    const QSignalBlocker quiet(m_parts.SlotTabs->Bar());
    m_parts.SlotTabs->Bar()->setCurrentIndex(position - 1);
    m_reselecting = false;
}

void SlotStrip::ReloadSlot(int position)
{
    m_parts.PageTabs->setEnabled(false);
    const int slot = SlotOf(position);
    if (slot < 0)
        return;
    if (!SlotThere(position)) {
        emit Status(MissingText(position));
        return;
    }
    // The DOS game's slots are where the game folder says now, as it always was.
    SaveLocation location = m_location;
    if (location.Kind == SlotFormat::Classic)
        location.GameFolder = m_session.GameFolder();
    m_session.Load(location, slot, Caption(position).toStdString());
}

void SlotStrip::OnLoaded()
{
    const SlotDocument& doc = m_session.Document();
    const QString name = QString::fromStdString(doc.SlotName());
    if (!doc.Complete()) {
        emit Status(tr("%1 could not be loaded whole: %2").arg(name, ProblemText(doc.StopProblem())));
        return;
    }
    if (doc.WriteRefusal())
        emit Status(tr("Loaded %1, which cannot be saved: %2").arg(name, ProblemText(doc.WriteRefusal())));
    else
        emit Status(tr("Loaded %1: %2 regions, %3 factions").arg(name).arg(doc.RegionCount()).arg(doc.FactionCount()));
    m_parts.FocusFirstRow();
    m_parts.PageTabs->setEnabled(true);
}

} // namespace kelvar
