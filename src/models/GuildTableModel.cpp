/*
 * Shows the document's guild memberships as a read-only table without keeping a copy of them:
 * data() reads the document afresh at each call. The constructor registers observers that turn the
 * document's notices into dataChanged for one row or into a model reset, and the destructor takes
 * them back. The document is held by reference, so it has to outlive the model.
 */
#include "models/GuildTableModel.h"

#include "core/GuildRanks.h"
#include "core/SlotGuilds.h"

#include <QCoreApplication>
#include <QFont>

namespace kelvar {

GuildTableModel::GuildTableModel(SlotDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document)
{
    m_tokens.push_back(m_document.AddGuildObserver([this](int row) { RowChanged(row); }));
    // A faction's reputation changes the rows of its guild.
    m_tokens.push_back(m_document.AddValueObserver([this](Area area, int row) {
        // Row numbers count within their own area: region 5 is not faction 5, and must not refresh
        // its guild.
        if (area != Area::Factions)
            return;
        // There is no early exit, so two memberships that share a faction are both refreshed.
        for (int g = 0; g < m_document.GuildCount(); ++g)
            if (m_document.GuildFactionRow(g) == row)
                RowChanged(g);
    }));
    m_tokens.push_back(m_document.AddGuildsResetObserver([this](bool begin) {
        if (begin)
            beginResetModel();
        else
            endResetModel();
    }));
    m_tokens.push_back(m_document.AddResetObserver([this](Area area, bool begin) {
        if (area != Area::Regions)
            return; // one reset of the whole document is told once per area
        if (begin)
            beginResetModel();
        else
            endResetModel();
    }));
}

GuildTableModel::~GuildTableModel()
{
    for (const int token : m_tokens)
        m_document.RemoveObserver(token);
}

int GuildTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat. A cell that claimed rows of its own would look like a parent to views
    // that can show trees.
    return parent.isValid() ? 0 : m_document.GuildCount();
}

int GuildTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

std::optional<int> GuildTableModel::Reputation(int row) const
{
    const auto faction = m_document.GuildFactionRow(row);
    if (!faction)
        return std::nullopt;
    return m_document.Faction(*faction).Current;
}

bool GuildTableModel::AtRisk(int row) const
{
    // A membership without a listed faction is not at risk: RankAtRisk is asked only once a
    // reputation is known.
    const auto rep = Reputation(row);
    return rep && RankAtRisk(m_document.Guild(row).Current, *rep);
}

QVariant GuildTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_document.GuildCount())
        return {};
    const int row = index.row();
    const GuildEntry& g = m_document.Guild(row);
    if (role == AtRiskRole)
        return AtRisk(row);
    // An edited rank is bold, as an edited reputation is in the other lists.
    if (role == Qt::FontRole) {
        if (!m_document.GuildDiffers(row))
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // Words are set left and numbers centred. Both branches are wrapped in QVariant because the
    // flags and the single enum value differ in type.
    if (role == Qt::TextAlignmentRole)
        return index.column() == GuildColumn || index.column() == TitleColumn || index.column() == SinceColumn
            ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
            : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case GuildColumn: {
        const QString name = QString::fromStdString(m_document.GuildName(row));
        return g.Vampire ? tr("%1 (kept aside)").arg(name) : name;
    }
    case RankColumn:
        return g.Current;
    case TitleColumn: {
        // The titles are the rules table's, translated as the meaning line translates them.
        const std::string_view title = GuildRankTitle(g.GuildGroup, g.Current);
        // translate() reads up to a terminating zero, so the view has to cover a whole C string.
        return title.empty() ? QString() : QCoreApplication::translate("GameRules", title.data());
    }
    case SinceColumn:
        return QString::fromStdString(m_document.GuildSince(row));
    case ReputationColumn: {
        const auto rep = Reputation(row);
        // Without a faction the cell stays blank, as a 0 would read like a real reputation.
        return rep ? QVariant(*rep) : QVariant(QString());
    }
    case NeedsColumn:
        return ReputationForRank(g.Current);
    default:
        return {};
    }
}

QVariant GuildTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case GuildColumn:
        return tr("Guild");
    case RankColumn:
        return tr("Rank");
    case TitleColumn:
        return tr("Title");
    case SinceColumn:
        return tr("Since");
    case ReputationColumn:
        return tr("Reputation");
    case NeedsColumn:
        return tr("Needs");
    default:
        return {};
    }
}

void GuildTableModel::RowChanged(int row)
{
    if (row < 0 || row >= m_document.GuildCount())
        return;
    // The whole row is announced, for every role: a new rank also alters the title, the need, the
    // font and the risk.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace kelvar
