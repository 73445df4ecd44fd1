/*
 * Keeps a row by row comparison of the document on screen with a second document read from disk.
 * Start reads the other side whole before taking it over, then Pair matches the rows of both areas
 * and fills the partner lists, the marks and the counts. From then on an observer updates a single
 * mark when a value is edited, while a reset of the document on screen or a settled write on the
 * other side pairs everything again. The lists are indexed by the screen's rows, so they hold only
 * until either document gets new content.
 */
#include "models/SlotComparison.h"

#include "core/SlotPairing.h"
#include "models/SaveWatcher.h"

#include <QStringList>

namespace kelvar {

namespace {

std::size_t At(Area area) { return area == Area::Regions ? 0 : 1; }

} // namespace

SlotComparison::SlotComparison(SlotDocument& document, QObject* parent)
    : QObject(parent), m_document(document), m_watcher(new SaveWatcher(this))
{
    setObjectName(QStringLiteral("SlotComparison"));
    m_valueToken = m_document.AddValueObserver([this](Area area, int row) {
        if (!m_active)
            return;
        auto& differs = m_differs[At(area)];
        if (row < 0 || static_cast<std::size_t>(row) >= differs.size())
            return;
        // The stored mark is still the old answer here, so the count moves only when the answer
        // flips: with 5 on both sides, an edit to 6 adds one, and a further edit from 6 to 7 adds
        // nothing.
        const bool now = Differs(area, row);
        if (differs[static_cast<std::size_t>(row)] != now) {
            differs[static_cast<std::size_t>(row)] = now;
            m_count += now ? 1 : -1;
            emit countChanged(DifferenceCount());
        }
        emit rowChanged(area, row);
    });
    // Another slot on screen: its rows pair afresh with the same other side.
    m_resetToken = m_document.AddResetObserver([this](Area area, bool begin) {
        // Pair does both areas in one go, so the end of one area's reset is enough to act on.
        if (m_active && !begin && area == Area::Factions) {
            Pair();
            emit reset();
        }
    });
    // SaveWatcher sets the first flag for a change in a file's own folder too, so a file renamed
    // into place also leads to a reread.
    connect(m_watcher, &SaveWatcher::Settled, this, [this](bool slotFiles, bool) {
        if (slotFiles && m_active)
            Refresh();
    });
}

SlotComparison::~SlotComparison()
{
    // Both observers hold this object and the document outlives it, so they have to be taken off
    // here.
    m_document.RemoveObserver(m_valueToken);
    m_document.RemoveObserver(m_resetToken);
}

bool SlotComparison::Start(const CompareSource& source, const QString& name)
{
    SlotDocument first;
    SlotDocument again;
    SlotDocument* read = &first;
    const bool slot = source.What == CompareSource::Kind::Slot;
    if (slot && m_saves.GameFolder != source.GameFolder)
        m_saves = ResolveGameSaves(source.GameFolder);
    LoadCompareSource(first, source, StandardNameTables(), slot ? &m_saves : nullptr);
    // A slot the game has made or renamed since the folder was looked at.
    if (slot && !first.Complete()) {
        m_saves = ResolveGameSaves(source.GameFolder);
        LoadCompareSource(again, source, StandardNameTables(), &m_saves);
        // The second read has a document of its own, so nothing of the incomplete first one is
        // mixed into it.
        read = &again;
    }
    if (!read->Complete()) {
        m_problem = read->StopProblem();
        if (!m_problem)
            m_problem = Problem(ProblemKind::NoFile, source.File);
        return false;
    }
    m_problem = {};
    m_other.Assign(std::move(*read));
    m_source = source;
    m_name = name;
    // Differs answers false while the comparison is inactive, so the flag must be set before Pair
    // marks the rows.
    m_active = true;
    Pair();
    WatchOther();
    emit reset();
    return true;
}

void SlotComparison::Stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_watcher->Stop();
    m_other.Clear();
    for (auto& rows : m_partner)
        rows.clear();
    for (auto& rows : m_differs)
        rows.clear();
    m_onlyOther = { 0, 0 };
    m_count = 0;
    emit reset();
    emit countChanged(0);
}

void SlotComparison::Refresh()
{
    if (!m_active)
        return;
    SlotDocument read;
    if (m_source.What == CompareSource::Kind::Slot)
        m_saves = ResolveGameSaves(m_source.GameFolder);
    LoadCompareSource(read, m_source, StandardNameTables(), &m_saves);
    // A side caught half written stays as last read; the next settled write brings it whole.
    if (!read.Complete())
        return;
    m_other.Assign(std::move(read));
    Pair();
    WatchOther();
    emit reset();
}

void SlotComparison::WatchOther()
{
    QStringList files;
    for (const SourceFile& file : m_other.Files())
        files << QString::fromStdString(file.Path.string());
    // No folders need naming: Watch adds each file's own folder by itself.
    m_watcher->Watch(files, {});
}

void SlotComparison::Pair()
{
    m_count = 0;
    for (const Area area : { Area::Regions, Area::Factions }) {
        const std::size_t a = At(area);
        m_partner[a].assign(static_cast<std::size_t>(m_document.RowCount(area)), -1);
        m_onlyOther[a] = 0;
        for (const RowPair& pair : PairRows(m_document, m_other, area)) {
            if (pair.A >= 0)
                m_partner[a][static_cast<std::size_t>(pair.A)] = pair.B;
            else
                ++m_onlyOther[a];
        }
        // The partners of the whole area are in place by now; Differs looks them up through
        // OtherValue.
        m_differs[a].assign(m_partner[a].size(), false);
        for (int row = 0; row < m_document.RowCount(area); ++row)
            if (Differs(area, row)) {
                m_differs[a][static_cast<std::size_t>(row)] = true;
                ++m_count;
            }
    }
    emit countChanged(DifferenceCount());
}

std::optional<std::int16_t> SlotComparison::OtherValue(Area area, int row) const
{
    const auto& partners = m_partner[At(area)];
    if (!m_active || row < 0 || static_cast<std::size_t>(row) >= partners.size())
        return std::nullopt;
    const int other = partners[static_cast<std::size_t>(row)];
    if (other < 0)
        return std::nullopt;
    return m_other.Value(area, other);
}

bool SlotComparison::Differs(Area area, int row) const
{
    if (!m_active || row < 0 || row >= m_document.RowCount(area))
        return false;
    const auto other = OtherValue(area, row);
    return !other || *other != m_document.Value(area, row);
}

// Rows that only the other side holds have no mark on screen and are added here: 3 marked rows and
// 2 such regions make 5.
int SlotComparison::DifferenceCount() const { return m_count + m_onlyOther[0] + m_onlyOther[1]; }

int SlotComparison::OnlyOtherCount() const { return m_onlyOther[0] + m_onlyOther[1]; }

std::vector<int> SlotComparison::DifferingRows(Area area) const
{
    std::vector<int> rows;
    const auto& differs = m_differs[At(area)];
    for (std::size_t row = 0; row < differs.size(); ++row)
        if (differs[row])
            rows.push_back(static_cast<int>(row));
    return rows;
}

} // namespace kelvar
