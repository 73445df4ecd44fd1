#include "ui/SlotStrip.h"

#include "core/ClassicSlot.h"
#include "core/SavevarsLayout.h"
#include "ui/ProgressWindow.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"
#include "ui/EditorState.h"
#include "ui/TabStrip.h"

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
        const int onScreen = doc.Loaded() ? doc.Slot() + 1 : m_state.CurrentSlot + 1;
        m_reselecting = true;
        m_parts.SlotTabs->SelectTab(onScreen);
        m_reselecting = false;
        return;
    }
    ReloadSlot(position);
}

void SlotStrip::ReloadSlot(int position)
{
    m_parts.PageTabs->setEnabled(false);
    if (position < 1 || position > kSlotCount)
        return;
    const auto file = SlotFile(m_state.GameFolder, position - 1, "Savevars.dat");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        emit Status(QStringLiteral("No SAVEVARS.DAT in %1").arg(QString::fromStdString(file.parent_path().string())));
        return;
    }
    m_state.CurrentSlot = static_cast<std::int16_t>(position - 1);
    SlotDocument loaded;
    ProgressWindow::Begin(QStringLiteral("Reading Region Reputation"), kRegionCount);
    bool factionsStarted = false;
    LoadClassicSlot(loaded, file, m_state.Names, m_state.GameFolder, position - 1, [&](Area area, int done) {
        if (area == Area::Factions && !factionsStarted) {
            factionsStarted = true;
            ProgressWindow::Begin(QStringLiteral("Reading Faction Reputation"), kFactionCount);
        }
        ProgressWindow::Step(done);
    });
    loaded.SetSlotName(m_parts.SlotTabs->Caption(position).toStdString());
    m_state.Document.Assign(std::move(loaded));
    ProgressWindow::End();
    const SlotDocument& doc = m_state.Document;
    const QString name = m_parts.SlotTabs->Caption(position);
    if (!doc.Complete()) {
        emit Status(QStringLiteral("%1 could not be loaded whole: %2").arg(name, QString::fromStdString(doc.StopReason())));
        return;
    }
    if (!doc.WriteRefusal().empty())
        emit Status(QStringLiteral("Loaded %1, which cannot be saved: %2").arg(name, QString::fromStdString(doc.WriteRefusal())));
    else
        emit Status(QStringLiteral("Loaded %1: %2 regions, %3 factions").arg(name).arg(doc.RegionCount()).arg(doc.FactionCount()));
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
