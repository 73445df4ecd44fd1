#include "ui/SlotStrip.h"

#include "core/ClassicSlot.h"
#include "core/SavevarsLayout.h"
#include "core/UnitySaves.h"
#include "models/ProblemText.h"
#include "ui/ProgressWindow.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"
#include "ui/EditorState.h"
#include "ui/TabStrip.h"

#include <algorithm>
#include <system_error>

namespace kelvar {

namespace {

constexpr int kSlotCount = 6;

} // namespace

SlotStrip::SlotStrip(EditorState& state, Parts parts, QObject* parent)
    : QObject(parent), m_state(state), m_parts(std::move(parts))
{
    connect(m_parts.SlotTabs, &TabStrip::Clicked, this, &SlotStrip::LoadSlot);
}

bool SlotStrip::ReadSaveNames(bool stopAtFailure)
{
    const bool wasUnity = m_location.Kind == SlotFormat::Unity;
    m_location = LocateSaves(m_state.GameFolder);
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
        const auto file = SlotFile(m_state.GameFolder, k, "Savename.txt");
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
        const SlotDocument& doc = m_state.Document;
        const int onScreen = PositionOf(doc.Loaded() ? doc.Slot() : m_state.CurrentSlot);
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
    return std::filesystem::exists(SlotFile(m_state.GameFolder, slot, "Savevars.dat"), ec);
}

QString SlotStrip::MissingText(int position) const
{
    const int slot = std::max(SlotOf(position), 0);
    if (m_location.Kind == SlotFormat::Unity)
        return tr("No save SAVE%1 in %2").arg(slot).arg(QString::fromStdString(m_location.SavesFolder.string()));
    return tr("No SAVEVARS.DAT in %1")
        .arg(QString::fromStdString(SlotFile(m_state.GameFolder, slot, "Savevars.dat").parent_path().string()));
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
    m_state.CurrentSlot = static_cast<std::int16_t>(std::min(slot, 32767));
    SlotDocument loaded;
    ProgressWindow::Begin(tr("Reading Region Reputation"), kRegionCount);
    bool factionsStarted = false;
    // The DOS game's slots are where the game folder says now, as it always was.
    SaveLocation location = m_location;
    if (location.Kind == SlotFormat::Classic)
        location.GameFolder = m_state.GameFolder;
    LoadSlotDocument(loaded, location, slot, m_state.Names, [&](Area area, int done) {
        if (area == Area::Factions && !factionsStarted) {
            factionsStarted = true;
            ProgressWindow::Begin(tr("Reading Faction Reputation"), kFactionCount);
        }
        ProgressWindow::Step(done);
    });
    loaded.SetSlotName(m_parts.SlotTabs->Caption(position).toStdString());
    m_state.Document.Assign(std::move(loaded));
    ProgressWindow::End();
    const SlotDocument& doc = m_state.Document;
    const QString name = m_parts.SlotTabs->Caption(position);
    if (!doc.Complete()) {
        emit Status(tr("%1 could not be loaded whole: %2").arg(name, ProblemText(doc.StopProblem())));
        return;
    }
    if (doc.WriteRefusal())
        emit Status(tr("Loaded %1, which cannot be saved: %2").arg(name, ProblemText(doc.WriteRefusal())));
    else
        emit Status(tr("Loaded %1: %2 regions, %3 factions").arg(name).arg(doc.RegionCount()).arg(doc.FactionCount()));
    QStringList names;
    names.reserve(kFactionCount);
    for (int row = 0; row < m_state.Document.FactionCount(); ++row)
    {
        const std::string_view name = m_state.Document.Faction(row).Fields.Name.View();
        names << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    m_state.FactionNames = names;
    m_parts.FocusFirstRow();
    m_parts.PageTabs->setEnabled(true);
}

} // namespace kelvar
