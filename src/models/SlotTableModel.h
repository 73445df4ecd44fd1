// A table over one area of the slot document: the region list's columns or the faction list's
// (as core/SlotColumns.h lays them out), with the texts, alignment and standing icon of each row. Rows are the
// document's rows in file order; sorting and filtering are the proxy's job.
#pragma once

#include "core/SlotDocument.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

namespace kelvar {

class SlotComparison;

class SlotTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotTableModel)

public:
    // The current reputation of a row, as an int (any column).
    static constexpr int ValueRole = Qt::UserRole + 1;
    // IconIndex of the row's value: 1 neutral, 2 friendly, 3 hostile (column 0).
    static constexpr int IconIndexRole = Qt::UserRole + 2;
    // On the header of a number column: the lowest and the highest value a save can put in it,
    // as a list of two ints, so that a view can make room for any of them. Nothing for a text
    // column.
    static constexpr int ValueRangeRole = Qt::UserRole + 3;
    // Whether the row's value differs from the file's, as a bool (any column). Such a row is
    // drawn in bold, its picture carries a change marker, and its accessible description says so.
    static constexpr int EditedRole = Qt::UserRole + 4;
    // Whether the game will not read the row's value as it stands (a modern save's value beyond
    // what the engine keeps), as a bool (any column). The value's cell is drawn in the warning
    // colour; its tooltip, like every reputation cell's, says what the value means in the game.
    static constexpr int WarnsRole = Qt::UserRole + 5;
    // While compared with another side: whether the row differs from it, as a bool (any column).
    // Such a row is drawn on a tinted ground.
    static constexpr int DiffersFromOtherRole = Qt::UserRole + 20;

    // The document must outlive the model.
    SlotTableModel(SlotDocument& document, Area area, QObject* parent = nullptr);
    ~SlotTableModel() override;

    Area ListArea() const { return m_area; }
    SlotDocument& Document() const { return m_document; }

    // The pictures shown before each row, by IconIndex (1-based); none until set. Each gets a
    // twin with the change marker, for the rows that differ from the file.
    void SetIcons(QList<QIcon> icons);
    // The change marker drawn over a picture of `size`.
    static QIcon WithChangeMarker(const QIcon& icon, QSize size);

    static int ColumnCount(Area area) { return kelvar::ColumnCount(area); }
    static ColumnAlign Alignment(Area area, int column);
    static SortKind SortKindOf(Area area, int column);
    // Each column's designed width, in twips.
    static QList<int> DesignedWidths(Area area);
    // The values a number column can show (see ValueRangeRole); false for a text column.
    static bool ValueRange(Area area, int column, int& lowest, int& highest);
    // The column's caption, in the user's language.
    static QString Caption(Area area, int column);
    // The legal record in the window's language: a region's punishment flags ("banished",
    // "sentenced to death", both, or nothing) and a crime's name ("none" for 0).
    static QString PunishmentWords(int flags);
    static QString CrimeWords(int crime);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The cell's text as the list shows it.
    QString Text(int row, int column) const;

    // Shows the other side's value in a column of its own after the list's columns, and marks
    // the rows that differ; null ends it. The comparison must outlive the model or be unset.
    void SetComparison(const SlotComparison* comparison);
    // The other side's column, or -1 while nothing is compared.
    int ComparisonColumn() const { return m_comparison ? ColumnCount(m_area) : -1; }

private:
    // The rows whose edited state changed since the last look, told as changes of their marks.
    void RefreshEdited();

    QVariant ComparisonData(int row, int column, int role) const;

    SlotDocument& m_document;
    Area m_area;
    const SlotComparison* m_comparison = nullptr;
    QList<QMetaObject::Connection> m_comparisonLinks;
    QList<QIcon> m_icons;
    QList<QIcon> m_markedIcons;
    std::vector<bool> m_edited; // each row's edited state as last told
    int m_pendingToken = 0;
    int m_valueToken = 0;
    int m_resetToken = 0;
};

} // namespace kelvar
