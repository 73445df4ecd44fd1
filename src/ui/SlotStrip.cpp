#include "ui/SlotStrip.h"

#include "core/ClassicSlot.h"
#include "core/SavevarsLayout.h"
#include "ui/ProgressWindow.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"
#include "ui/EditorState.h"
#include "ui/SaveState.h"
#include "ui/TabStrip.h"

#include <system_error>

namespace kelvar {

namespace {

constexpr int kSlotCount = 6;

} // namespace

SlotStrip::SlotStrip(EditorState& state, SaveState& save, Parts parts, QObject* parent)
    : QObject(parent), m_state(state), m_save(save), m_parts(std::move(parts))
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
    m_parts.PageTabs->setEnabled(false);
    m_save.SetEnabled(false);
    if (position < 1 || position > kSlotCount)
        return;
    const auto file = SlotFile(m_state.GameFolder, position - 1, "Savevars.dat");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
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
    if (!m_state.Document.Complete())
        return;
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
