/*
 * Shows one area of a slot document as a flat table for Qt views, with an optional extra last
 * column for the other side of a comparison. Cell values are not cached: data() asks the document
 * on each call, and a flag per row merely remembers whether the row was last seen as edited.
 * Changes arrive through three document observers and two comparison signals, and leave as the
 * matching Qt model signals. What a column looks like and how it is worded comes from its column
 * record, with the core's English words translated on the way out.
 */
#include "models/SlotTableModel.h"

#include "core/GameRules.h"
#include "core/LegalRecord.h"
#include "core/NumberText.h"
#include "core/Standing.h"
#include "models/MeaningText.h"
#include "models/SlotComparison.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace kelvar {

namespace {

// The length is passed along, so the text is not cut at an embedded zero byte as it would be
// through c_str().
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The names and standing words come from the core in English; the translation, when there is
// one, is looked up by that text.
QString Translated(const char* context, const std::string& text)
{
    // An empty cell stays empty without a lookup.
    if (text.empty())
        return {};
    // When no translation is found, translate() returns the source text itself, so the English
    // word is shown instead of a blank.
    return QCoreApplication::translate(context, text.c_str());
}

// The core's English texts that the lists show, so that lupdate collects them under the contexts
// they are translated in. The core's tables are the reference: a test checks that the French
// translation holds every one of their entries.
[[maybe_unused]] constexpr const char* kCoreTexts[] = {
    QT_TRANSLATE_NOOP("Standing", "revered"),
    QT_TRANSLATE_NOOP("Standing", "esteemed"),
    QT_TRANSLATE_NOOP("Standing", "honored"),
    QT_TRANSLATE_NOOP("Standing", "admired"),
    QT_TRANSLATE_NOOP("Standing", "respected"),
    QT_TRANSLATE_NOOP("Standing", "dependable"),
    QT_TRANSLATE_NOOP("Standing", "common citizen"),
    QT_TRANSLATE_NOOP("Standing", "hated"),
    QT_TRANSLATE_NOOP("Standing", "pond scum"),
    QT_TRANSLATE_NOOP("Standing", "villain"),
    QT_TRANSLATE_NOOP("Standing", "criminal"),
    QT_TRANSLATE_NOOP("Standing", "scoundrel"),
    QT_TRANSLATE_NOOP("Standing", "undependable"),
    QT_TRANSLATE_NOOP("FactionTypes", "Daedra"),
    QT_TRANSLATE_NOOP("FactionTypes", "God"),
    QT_TRANSLATE_NOOP("FactionTypes", "Group"),
    QT_TRANSLATE_NOOP("FactionTypes", "Subgroup"),
    QT_TRANSLATE_NOOP("FactionTypes", "Individual"),
    QT_TRANSLATE_NOOP("FactionTypes", "Official"),
    QT_TRANSLATE_NOOP("FactionTypes", "Vampire"),
    QT_TRANSLATE_NOOP("FactionTypes", "Noble"),
    QT_TRANSLATE_NOOP("FactionTypes", "Witches"),
    QT_TRANSLATE_NOOP("FactionTypes", "Temple"),
    QT_TRANSLATE_NOOP("FactionTypes", "Generic Group"),
    QT_TRANSLATE_NOOP("FactionTypes", "Thieves"),
    QT_TRANSLATE_NOOP("FactionTypes", "Courts"),
    QT_TRANSLATE_NOOP("FactionTypes", "People"),
    QT_TRANSLATE_NOOP("SocialGroups", "Commoners"),
    QT_TRANSLATE_NOOP("SocialGroups", "Merchants"),
    QT_TRANSLATE_NOOP("SocialGroups", "Scholars"),
    QT_TRANSLATE_NOOP("SocialGroups", "Nobility"),
    QT_TRANSLATE_NOOP("SocialGroups", "Underworld"),
    QT_TRANSLATE_NOOP("SocialGroups", "Monks"),
    QT_TRANSLATE_NOOP("SocialGroups", "Supernatural Beings"),
    QT_TRANSLATE_NOOP("SocialGroups", "Guild Members"),
    QT_TRANSLATE_NOOP("SocialGroups", "Intelligent Artifacts?!"),
    QT_TRANSLATE_NOOP("GuildGroups", "Unknown 1"),
    QT_TRANSLATE_NOOP("GuildGroups", "Oblivion"),
    QT_TRANSLATE_NOOP("GuildGroups", "Dark Brotherhood"),
    QT_TRANSLATE_NOOP("GuildGroups", "General Population"),
    QT_TRANSLATE_NOOP("GuildGroups", "Bards"),
    QT_TRANSLATE_NOOP("GuildGroups", "The Fey"),
    QT_TRANSLATE_NOOP("GuildGroups", "Prostitutes"),
    QT_TRANSLATE_NOOP("GuildGroups", "Knightly Order"),
    QT_TRANSLATE_NOOP("GuildGroups", "Mages Guild"),
    QT_TRANSLATE_NOOP("GuildGroups", "Unknown 11"),
    QT_TRANSLATE_NOOP("GuildGroups", "Necromancers"),
    QT_TRANSLATE_NOOP("GuildGroups", "General Nobility"),
    QT_TRANSLATE_NOOP("GuildGroups", "Holy Order"),
    QT_TRANSLATE_NOOP("GuildGroups", "Witches Coven"),
    QT_TRANSLATE_NOOP("GuildGroups", "Vampire Clan"),
    QT_TRANSLATE_NOOP("GuildGroups", "Orsinium"),
    QT_TRANSLATE_NOOP("Races", "Nord"),
    QT_TRANSLATE_NOOP("Races", "Khajiit"),
    QT_TRANSLATE_NOOP("Races", "Redguard"),
    QT_TRANSLATE_NOOP("Races", "Breton"),
    QT_TRANSLATE_NOOP("Races", "Wood Elf"),
    QT_TRANSLATE_NOOP("Races", "High Elf"),
    QT_TRANSLATE_NOOP("Races", "Dark Elf"),
    QT_TRANSLATE_NOOP("Races", "Dragon"),
    QT_TRANSLATE_NOOP("Races", "Orc"),
    QT_TRANSLATE_NOOP("Races", "Vampire"),
    QT_TRANSLATE_NOOP("Races", "Fey"),
    QT_TRANSLATE_NOOP("LegalRecord", "banished"),
    QT_TRANSLATE_NOOP("LegalRecord", "sentenced to death"),
    QT_TRANSLATE_NOOP("LegalRecord", "none"),
    QT_TRANSLATE_NOOP("LegalRecord", "Attempted Breaking and Entering"),
    QT_TRANSLATE_NOOP("LegalRecord", "Trespassing"),
    QT_TRANSLATE_NOOP("LegalRecord", "Breaking and Entering"),
    QT_TRANSLATE_NOOP("LegalRecord", "Assault"),
    QT_TRANSLATE_NOOP("LegalRecord", "Murder"),
    QT_TRANSLATE_NOOP("LegalRecord", "Tax Evasion"),
    QT_TRANSLATE_NOOP("LegalRecord", "Criminal Conspiracy"),
    QT_TRANSLATE_NOOP("LegalRecord", "Vagrancy"),
    QT_TRANSLATE_NOOP("LegalRecord", "Smuggling"),
    QT_TRANSLATE_NOOP("LegalRecord", "Piracy"),
    QT_TRANSLATE_NOOP("LegalRecord", "High Treason"),
    QT_TRANSLATE_NOOP("LegalRecord", "Pickpocketing"),
    QT_TRANSLATE_NOOP("LegalRecord", "Theft"),
    QT_TRANSLATE_NOOP("LegalRecord", "Treason"),
    QT_TRANSLATE_NOOP("LegalRecord", "Loan Default"),
};

// The translation context of a column whose cells are the core's own words; nullptr for the
// names and numbers read from the game's files, which are shown as they stand.
const char* WordsContext(CellContent content)
{
    // The names returned here must match the contexts used in kCoreTexts letter for letter; a
    // mismatch would make every lookup for that column fall back to English. Punishment has no
    // case because Text() handles that column before it asks for a context.
    switch (content) {
    case CellContent::Standing:
        return "Standing";
    case CellContent::FactionType:
        return "FactionTypes";
    case CellContent::SocialGroup:
        return "SocialGroups";
    case CellContent::GuildGroup:
        return "GuildGroups";
    case CellContent::Race:
        return "Races";
    default:
        return nullptr;
    }
}

} // namespace

// Registers the three observers and then takes the first edited flags. The callbacks capture this,
// so their tokens are kept for the destructor to remove.
SlotTableModel::SlotTableModel(SlotDocument& document, Area area, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_area(area)
{
    // One document serves several areas, so each notice is first checked against this model's own
    // area.
    m_valueToken = m_document.AddValueObserver([this](Area changed, int row) {
        if (changed != m_area)
            return;
        // A negative row turns into a huge unsigned number in the cast, so this one test keeps
        // both ends out of the vector. Storing the flag here also means that a later
        // RefreshEdited() does not announce the same row again.
        if (static_cast<std::size_t>(row) < m_edited.size())
            m_edited[static_cast<std::size_t>(row)] = m_document.Differs(m_area, row);
        // No roles are listed, which tells the views that anything in the row may have changed:
        // text, icon, font, tooltip and colour can all follow from the value.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // The document calls this twice around a reload, with begin true and then false, and the two
    // calls must pair up as beginResetModel() and endResetModel() do.
    m_resetToken = m_document.AddResetObserver([this](Area changed, bool begin) {
        if (changed != m_area)
            return;
        if (begin) {
            beginResetModel();
        } else {
            // The flags are resized and refilled before endResetModel(), since views and proxies
            // query the model again as soon as that signal goes out.
            m_edited.assign(static_cast<std::size_t>(m_document.RowCount(m_area)), false);
            for (int row = 0; row < m_document.RowCount(m_area); ++row)
                m_edited[static_cast<std::size_t>(row)] = m_document.Differs(m_area, row);
            endResetModel();
        }
    });
    // A save makes the file's values the shown ones without changing any: the marks go then.
    m_pendingToken = m_document.AddPendingObserver([this](bool) { RefreshEdited(); });
    // The vector must have its full size first, because RefreshEdited() returns at once when the
    // sizes disagree. Starting from false, the call then sets the rows that already differ.
    m_edited.assign(static_cast<std::size_t>(m_document.RowCount(m_area)), false);
    RefreshEdited();
}

// Compares each row's remembered flag with the document's present answer and signals just the rows
// where it flipped. After a save with three edited rows out of a hundred, three rows are repainted
// and not the whole list.
void SlotTableModel::RefreshEdited()
{
    const int rows = m_document.RowCount(m_area);
    if (static_cast<int>(m_edited.size()) != rows)
        return; // inside a reset, which tells the views itself
    // The roles in data() whose answer depends on the edited state. A new role that depends on it
    // belongs here too, or views will keep the old look after a save.
    static const QList<int> kMarkRoles { Qt::FontRole, Qt::DecorationRole, Qt::AccessibleDescriptionRole, EditedRole };
    for (int row = 0; row < rows; ++row) {
        const bool edited = m_document.Differs(m_area, row);
        if (m_edited[static_cast<std::size_t>(row)] == edited)
            continue;
        // The flag is stored before the signal, so a slot that leads back here finds the row up to
        // date and does not signal it twice.
        m_edited[static_cast<std::size_t>(row)] = edited;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), kMarkRoles);
    }
}

// Draws the icon at the given size, puts the dot over it and returns a new icon holding that
// single picture; the icon passed in is left as it was.
QIcon SlotTableModel::WithChangeMarker(const QIcon& icon, QSize size)
{
    QPixmap pixmap = icon.pixmap(size);
    // An icon with no picture gives a null pixmap, which cannot be painted on. A transparent one
    // takes its place, so the dot still shows.
    if (pixmap.isNull()) {
        pixmap = QPixmap(size);
        pixmap.fill(Qt::transparent);
    }
    // A dot in the lower right corner, dark with a light rim so it shows on any of the pictures.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 16 by 16, d is 6.4 and the dot starts at 9.1 and ends at 15.5. The half pixel left over
    // is half the width of the rim's pen, so the rim ends exactly at 16 and is not clipped.
    const qreal d = size.width() * 0.4;
    const QRectF dot(size.width() - d - 0.5, size.height() - d - 0.5, d, d);
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(QColor(0x1a, 0x4f, 0xc4));
    painter.drawEllipse(dot);
    // The painter must let go of the pixmap before it is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

// Without these removals the document would go on calling lambdas that hold a dangling this.
SlotTableModel::~SlotTableModel()
{
    m_document.RemoveObserver(m_valueToken);
    m_document.RemoveObserver(m_resetToken);
    m_document.RemoveObserver(m_pendingToken);
}

// Takes the icons in the order of their 1-based icon index and prepares the marked twin of each,
// so data() does no painting.
void SlotTableModel::SetIcons(QList<QIcon> icons)
{
    m_icons = std::move(icons);
    // The marked list is rebuilt in step with m_icons: data() uses the same position in both and
    // checks the bounds of m_icons alone.
    m_markedIcons.clear();
    for (const QIcon& icon : m_icons) {
        const QList<QSize> sizes = icon.availableSizes();
        // The marked icon is made in the first size the icon offers, or 16 by 16 when it lists
        // none.
        m_markedIcons << WithChangeMarker(icon, sizes.isEmpty() ? QSize(16, 16) : sizes.front());
    }
    // With no rows, index(rowCount() - 1, 0) would be invalid, so nothing is signalled. Icons
    // appear in column 0 alone, hence the narrow range.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), { Qt::DecorationRole });
}

// A column without a record falls back to left alignment here, and to text sorting in
// SortKindOf(), so callers need not check the column first.
ColumnAlign SlotTableModel::Alignment(Area area, int column)
{
    const ColumnInfo* info = ColumnAt(area, column);
    return info ? info->Align : ColumnAlign::Left;
}

SortKind SlotTableModel::SortKindOf(Area area, int column)
{
    const ColumnInfo* info = ColumnAt(area, column);
    return info ? info->Sort : SortKind::Text;
}

// One width per column, in column order and in twips, not pixels; the caller has to convert them.
QList<int> SlotTableModel::DesignedWidths(Area area)
{
    QList<int> twips;
    for (const ColumnInfo& info : Columns(area))
        twips.append(info.DesignedTwips);
    return twips;
}

// Returns false for an unknown column or one without a range, and then leaves lowest and highest
// untouched.
bool SlotTableModel::ValueRange(Area area, int column, int& lowest, int& highest)
{
    const ColumnInfo* info = ColumnAt(area, column);
    if (!info || !info->Range)
        return false;
    lowest = info->Range->Lowest;
    highest = info->Range->Highest;
    return true;
}

// The record holds the English caption, which serves as the lookup key in the "Columns" context.
// An unknown column gives an empty text.
QString SlotTableModel::Caption(Area area, int column)
{
    const ColumnInfo* info = ColumnAt(area, column);
    return info ? QCoreApplication::translate("Columns", info->Caption) : QString();
}

int SlotTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children, so the count below
    // them is zero.
    return parent.isValid() ? 0 : m_document.RowCount(m_area);
}

int SlotTableModel::columnCount(const QModelIndex& parent) const
{
    // The comparison column comes after the area's own: with five own columns it has index 5 and
    // the count becomes 6. The indexes of the own columns therefore do not shift when a comparison
    // is set or removed.
    return parent.isValid() ? 0 : ColumnCount(m_area) + (m_comparison ? 1 : 0);
}

// Swaps the comparison in a fixed order: drop the old links, remove the old column, insert the new
// one, connect, then repaint the marks. A null pointer ends the comparison and removes the column;
// passing the current one changes nothing.
void SlotTableModel::SetComparison(const SlotComparison* comparison)
{
    if (comparison == m_comparison)
        return;
    // The old links go first, because their slots address the extra column, which may be gone by
    // the time a late signal arrives.
    for (const QMetaObject::Connection& link : std::as_const(m_comparisonLinks))
        disconnect(link);
    m_comparisonLinks.clear();
    const int column = ColumnCount(m_area);
    if (m_comparison) {
        // columnCount() depends on m_comparison, so the pointer must change between the begin and
        // end calls: views have to see the old count before and the new count after. Replacing one
        // comparison by another goes through a removal and an insertion.
        beginRemoveColumns({}, column, column);
        m_comparison = nullptr;
        endRemoveColumns();
    }
    if (comparison) {
        beginInsertColumns({}, column, column);
        m_comparison = comparison;
        endInsertColumns();
        // A comparison made afresh changes the other side's column and the marks, no text of the
        // list's own columns: the views measure and sort nothing again for it.
        const auto everyRow = [this] {
            // ColumnCount() counts the area's own columns, so it is also the index of the
            // comparison column.
            const int other = ColumnCount(m_area);
            if (rowCount() > 0) {
                emit dataChanged(index(0, other), index(rowCount() - 1, other), { Qt::DisplayRole });
                emit dataChanged(index(0, 0), index(rowCount() - 1, other - 1),
                    { Qt::BackgroundRole, DiffersFromOtherRole, Qt::AccessibleDescriptionRole });
            }
            // The header shows the comparison's name, which may be another one after the reset.
            emit headerDataChanged(Qt::Horizontal, other, other);
        };
        m_comparisonLinks << connect(comparison, &SlotComparison::reset, this, everyRow);
        // A value edited on screen: its own cells tell the views already; the marks may change.
        m_comparisonLinks << connect(comparison, &SlotComparison::rowChanged, this, [this](Area area, int row) {
            // The comparison reports rows of any area, so both the area and the row are checked
            // before an index is made.
            if (area == m_area && row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, ColumnCount(m_area) - 1),
                    { Qt::BackgroundRole, DiffersFromOtherRole, Qt::AccessibleDescriptionRole });
        });
    }
    // Inserting or removing a column says nothing about the cells beside it, whose tint and
    // description appear or vanish with the comparison. This runs when the comparison was taken
    // away as well.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount(m_area) - 1),
            { Qt::BackgroundRole, DiffersFromOtherRole, Qt::AccessibleDescriptionRole });
}

// Answers every role of the comparison column, and the tint, difference and description roles of
// the own columns. It uses m_comparison unchecked, so callers must make sure that one is set.
QVariant SlotTableModel::ComparisonData(int row, int column, int role) const
{
    const bool differs = m_comparison->Differs(m_area, row);
    switch (role) {
    case Qt::DisplayRole:
        if (column == ColumnCount(m_area))
            if (const auto other = m_comparison->OtherValue(m_area, row))
                return QString::fromStdString(ReputationText(*other));
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A warm tint, light enough for the dark text and the selection's own colour over it.
        return differs ? QVariant(QBrush(QColor(0xff, 0xe9, 0xb8))) : QVariant();
    case DiffersFromOtherRole:
        return differs;
    case Qt::AccessibleDescriptionRole:
        return differs ? QCoreApplication::translate("SlotTableModel", "differs from %1").arg(m_comparison->Name())
                       : QVariant();
    // This is the document's own value, the same answer the row's other columns give, not the
    // other side's.
    case ValueRole:
        return int(m_document.Value(m_area, row));
    default:
        return {};
    }
}

// Joins a phrase for each known flag; zero gives an empty text. Any unknown bit adds one more part
// that shows the whole number, known bits included, so that the stored value can be read back from
// the cell.
QString SlotTableModel::PunishmentWords(int flags)
{
    QStringList words;
    if (flags & kBanished)
        words << QCoreApplication::translate("LegalRecord", kBanishedText);
    if (flags & kSentencedToDeath)
        words << QCoreApplication::translate("LegalRecord", kSentencedText);
    if (flags & ~(kBanished | kSentencedToDeath))
        words << QCoreApplication::translate("LegalRecord", "flags %1").arg(flags);
    return words.join(QCoreApplication::translate("LegalRecord", ", "));
}

QString SlotTableModel::CrimeWords(int crime)
{
    // The check guards the array access; a number outside the table, negative ones included, is
    // shown as it is, for example "crime -1".
    if (crime >= 0 && crime < kCrimeCount)
        return QCoreApplication::translate("LegalRecord", kCrimeNames[static_cast<std::size_t>(crime)]);
    return QCoreApplication::translate("LegalRecord", "crime %1").arg(crime);
}

QString SlotTableModel::Text(int row, int column) const
{
    const ColumnInfo* info = ColumnAt(m_area, column);
    // The punishment cell is built from the flags and not from CellText(), because each of its
    // words is translated separately before they are joined.
    if (info && info->Content == CellContent::Punishment)
        return PunishmentWords(m_document.Punishment(row));
    const std::string text = m_document.CellText(m_area, row, column);
    const char* words = info ? WordsContext(info->Content) : nullptr;
    return words ? Translated(words, text) : Q(text);
}

// Answers in two stages: the comparison, when there is one, takes its own column and the roles it
// affects, and the rest goes to the switch.
QVariant SlotTableModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid indexes, those of another model such as a proxy, those out of range and
    // those with a parent, so the code below can use row and column unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    if (m_comparison) {
        // This must come before the switch, whose cases look up a column record or cell text by an
        // index that belongs to the area's own columns.
        if (index.column() == ColumnCount(m_area))
            return ComparisonData(row, index.column(), role);
        if (role == Qt::BackgroundRole || role == DiffersFromOtherRole)
            return ComparisonData(row, index.column(), role);
        // An edited row that differs from a side named A reads "edited, differs from A"; an
        // unedited one reads "differs from A". A row that is equal on both sides goes on to the
        // ordinary case below.
        if (role == Qt::AccessibleDescriptionRole && m_comparison->Differs(m_area, row)) {
            const QString differs = ComparisonData(row, index.column(), role).toString();
            return m_document.Differs(m_area, row)
                ? QCoreApplication::translate("SlotTableModel", "edited") + QStringLiteral(", ") + differs
                : differs;
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (Alignment(m_area, index.column()) == ColumnAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft)
            | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        if (index.column() != 0)
            return {};
        const int icon = IconIndex(m_document.Value(m_area, row));
        // Icon indexes count from 1: with five icons, 1 to 5 map to positions 0 to 4, and anything
        // else leaves the cell without a picture.
        if (icon < 1 || icon > m_icons.size())
            return {};
        return m_document.Differs(m_area, row) ? m_markedIcons.at(icon - 1) : m_icons.at(icon - 1);
    }
    case Qt::FontRole: {
        if (!m_document.Differs(m_area, row))
            return {};
        // Only the weight: the view's own font gives the rest.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::AccessibleDescriptionRole: {
        const QString edited = m_document.Differs(m_area, row) ? QCoreApplication::translate("SlotTableModel", "edited")
                                                               : QString();
        // A value the game will not read as written says so to a screen reader too.
        const ValueMeaning meaning = MeaningOf(m_document, m_area, row, m_document.Value(m_area, row));
        // The text has up to two parts, "edited" and the warning, joined by a semicolon. With
        // neither, an empty QVariant is returned, so that a view sees no description at all.
        if (!meaning.Warns())
            return edited.isEmpty() ? QVariant() : QVariant(edited);
        return edited.isEmpty() ? ReadAsWarning(meaning) : edited + QStringLiteral("; ") + ReadAsWarning(meaning);
    }
    // This role and the next three describe the row, not the cell, so they give the same answer in
    // each of the area's own columns.
    case EditedRole:
        return m_document.Differs(m_area, row);
    case ValueRole:
        return int(m_document.Value(m_area, row));
    case IconIndexRole:
        return int(IconIndex(m_document.Value(m_area, row)));
    case WarnsRole:
        return GameReadsAs(m_document.Format(), m_area, m_document.Value(m_area, row)).When != ReadAsWhen::AsWritten;
    case Qt::ToolTipRole: {
        const ColumnInfo* info = ColumnAt(m_area, index.column());
        // The tooltip explains the reputation value, so other columns have none.
        if (!info || info->Content != CellContent::Reputation)
            return {};
        return MeaningToolTip(MeaningOf(m_document, m_area, row, m_document.Value(m_area, row)));
    }
    case Qt::ForegroundRole: {
        const ColumnInfo* info = ColumnAt(m_area, index.column());
        // Only a reputation cell whose value the game reads differently gets the colour; an empty
        // answer leaves the view's own text colour.
        if (!info || info->Content != CellContent::Reputation
            || GameReadsAs(m_document.Format(), m_area, m_document.Value(m_area, row)).When == ReadAsWhen::AsWritten)
            return {};
        // A dark orange that reads on the list's light background.
        return QBrush(QColor(0xb3, 0x4a, 0x00));
    }
    default:
        return {};
    }
}

QVariant SlotTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // The comparison column is settled completely here, so the code below deals with columns that
    // have a record.
    if (section == ComparisonColumn()) {
        // The other side's name, from a file or a date: shown as it stands.
        if (role == Qt::DisplayRole)
            return m_comparison->Name();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        if (role == ValueRangeRole)
            return QVariantList { -32768, 32767 };
        return {};
    }
    if (role == Qt::DisplayRole)
        return Caption(m_area, section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (Alignment(m_area, section) == ColumnAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    int lowest = 0;
    int highest = 0;
    // The role is tested first, so the range is looked up just when asked for; a column without
    // one falls through to the empty answer.
    if (role == ValueRangeRole && ValueRange(m_area, section, lowest, highest))
        return QVariantList { lowest, highest };
    return {};
}

Qt::ItemFlags SlotTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is left out, so views do not open an editor in the cell. ItemNeverHasChildren
    // spares tree views from asking for child rows.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace kelvar
