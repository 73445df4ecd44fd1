// The guild memberships of the slot on screen as a table: the guild, the rank and the game's
// title for it, when it last changed, the reputation with the guild's faction and what the rank
// needs. It follows the document: a rank or a reputation changed, a new slot.
#pragma once

#include "core/SlotDocument.h"

#include <QAbstractTableModel>

namespace kelvar {

class GuildTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuildTableModel)

public:
    enum Column { GuildColumn, RankColumn, TitleColumn, SinceColumn, ReputationColumn, NeedsColumn, ColumnCount };
    // True in every column of a row whose rank the game's next check would take back.
    static constexpr int AtRiskRole = Qt::UserRole + 1;

    explicit GuildTableModel(SlotDocument& document, QObject* parent = nullptr);
    ~GuildTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The reputation with the membership's faction now; nullopt when the slot lists no such faction.
    std::optional<int> Reputation(int row) const;
    bool AtRisk(int row) const;

private:
    void RowChanged(int row);

    SlotDocument& m_document;
    std::vector<int> m_tokens;
};

} // namespace kelvar
