// The columns of the region and faction lists, written once: the window's models, its sorter and
// pages, the document's cell texts and kelvar-cli all read this table, so a column's caption,
// contents, sort, alignment, range and designed width cannot drift apart between them.
#pragma once

#include <array>
#include <optional>
#include <span>

// Marks an English text the window translates, for lupdate (run with this name as an alias of
// QT_TRANSLATE_NOOP): the core stays free of Qt and still hands the translators its captions.
#define KELVAR_TRANSLATE_NOOP(context, text) text

namespace kelvar {

enum class Area { Regions, Factions };

// How a column's cells are compared when its header is clicked.
enum class SortKind { Text = 0, Number = 1, Date = 2 };

enum class ColumnAlign { Left, Center };

// What a cell shows for its row.
enum class CellContent {
    RegionName,  // the region list's row: the name of its region
    FactionName, // the faction list's row: the record's name
    Reputation,  // the row's current value
    Standing,    // the standing word of the current value
    Power,
    FactionType,
    SocialGroup,
    GuildGroup,
    HomeRegion, // a faction's region
    Race,
    VampireClan,
    Ruler,
    Id,
    Punishment, // a region's severe punishments, in words (LegalRecord.h)
};

// The lowest and highest value a number column's cells can show.
struct ValueRange {
    int Lowest = 0;
    int Highest = 0;
};

struct ColumnInfo {
    CellContent Content;
    // English, as kelvar-cli prints it and as its JSON keys; the window translates it under
    // the context "Columns".
    const char* Caption;
    SortKind Sort;
    ColumnAlign Align;
    std::optional<ValueRange> Range; // number columns only
    int DesignedTwips;               // the list's initial width of the column
};

namespace columns_detail {
// Reputation, power and id are signed 16-bit fields; the ruler is a byte, 0 shown as nothing.
inline constexpr ValueRange kSigned16 { -32768, 32767 };
inline constexpr ValueRange kRuler { 0, 255 };
} // namespace columns_detail

inline constexpr std::array<ColumnInfo, 4> kRegionColumns { {
    { CellContent::RegionName, KELVAR_TRANSLATE_NOOP("Columns", "Region"), SortKind::Text, ColumnAlign::Left, {},
        2600 },
    { CellContent::Reputation, KELVAR_TRANSLATE_NOOP("Columns", "Reputation"), SortKind::Number, ColumnAlign::Center,
        columns_detail::kSigned16, 1200 },
    { CellContent::Standing, KELVAR_TRANSLATE_NOOP("Columns", "Status"), SortKind::Text, ColumnAlign::Left, {}, 1600 },
    { CellContent::Punishment, KELVAR_TRANSLATE_NOOP("Columns", "Punishment"), SortKind::Text, ColumnAlign::Left, {},
        1800 },
} };

inline constexpr std::array<ColumnInfo, 11> kFactionColumns { {
    { CellContent::FactionName, KELVAR_TRANSLATE_NOOP("Columns", "Faction"), SortKind::Text, ColumnAlign::Left, {},
        1600 },
    { CellContent::Reputation, KELVAR_TRANSLATE_NOOP("Columns", "Reputation"), SortKind::Number, ColumnAlign::Center,
        columns_detail::kSigned16, 1000 },
    { CellContent::Power, KELVAR_TRANSLATE_NOOP("Columns", "Power"), SortKind::Number, ColumnAlign::Center,
        columns_detail::kSigned16, 650 },
    { CellContent::FactionType, KELVAR_TRANSLATE_NOOP("Columns", "Faction Type"), SortKind::Text, ColumnAlign::Left, {},
        1440 },
    { CellContent::SocialGroup, KELVAR_TRANSLATE_NOOP("Columns", "Social Group"), SortKind::Text, ColumnAlign::Left, {},
        1440 },
    { CellContent::GuildGroup, KELVAR_TRANSLATE_NOOP("Columns", "Guild Group"), SortKind::Text, ColumnAlign::Left, {},
        1440 },
    { CellContent::HomeRegion, KELVAR_TRANSLATE_NOOP("Columns", "Region"), SortKind::Text, ColumnAlign::Left, {},
        1440 },
    { CellContent::Race, KELVAR_TRANSLATE_NOOP("Columns", "Race"), SortKind::Text, ColumnAlign::Left, {}, 1440 },
    { CellContent::VampireClan, KELVAR_TRANSLATE_NOOP("Columns", "Vampire Clan"), SortKind::Text, ColumnAlign::Left, {},
        1440 },
    { CellContent::Ruler, KELVAR_TRANSLATE_NOOP("Columns", "Ruler"), SortKind::Number, ColumnAlign::Center,
        columns_detail::kRuler, 650 },
    // Left-aligned though a number: the list as designed shows it so.
    { CellContent::Id, KELVAR_TRANSLATE_NOOP("Columns", "Id"), SortKind::Number, ColumnAlign::Left,
        columns_detail::kSigned16, 500 },
} };

inline constexpr std::span<const ColumnInfo> Columns(Area area)
{
    return area == Area::Regions ? std::span<const ColumnInfo>(kRegionColumns)
                                 : std::span<const ColumnInfo>(kFactionColumns);
}

inline constexpr int ColumnCount(Area area) { return static_cast<int>(Columns(area).size()); }

// The column (0-based), or nullptr outside the list's columns.
inline constexpr const ColumnInfo* ColumnAt(Area area, int column)
{
    return column >= 0 && column < ColumnCount(area) ? &Columns(area)[static_cast<std::size_t>(column)] : nullptr;
}

} // namespace kelvar
