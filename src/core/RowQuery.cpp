/*
 * Turns a typed filter into a list of terms and finds the rows that satisfy them. Parsing splits
 * the text into words, makes a term of each word shaped like column, operator, value, and gathers
 * the rest into one search in column 0. Matching then reads each term's cell and requires every
 * term to hold. Terms store folded text, so the fold given for matching must be the one used for
 * parsing.
 */
#include "core/RowQuery.h"

#include "core/SlotDocument.h"

#include <array>
#include <charconv>

namespace kelvar {

namespace {

std::string WithoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// from_chars takes a minus but no plus, hence the plus is removed first. " +12 " gives 12, while
// "1.5", "12a", an empty text or a value too large for long long gives nullopt.
std::optional<long long> WholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The words of the text; a double-quoted stretch belongs to its word, without its quotes.
std::vector<std::string> Words(std::string_view text)
{
    // Quotes may open inside a word: name:"Isle of Balfiera" is one word, name:Isle of Balfiera. A
    // quote left open runs to the end of the text. The flag `any` records that a word has begun,
    // so that "" still yields an empty word while a run of blanks yields none.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it must be cleared before the next
            // word is gathered.
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(std::move(word));
    return words;
}

struct OpText {
    std::string_view Text;
    QueryOp Op;
};
// Longest first, so that ">=" is not read as ">" followed by "=".
constexpr std::array<OpText, 7> kOps { { { "<=", QueryOp::LessOrEqual }, { ">=", QueryOp::GreaterOrEqual },
    { "!=", QueryOp::NotEquals }, { "<", QueryOp::Less }, { ">", QueryOp::Greater }, { "=", QueryOp::Equals },
    { ":", QueryOp::Contains } } };

bool IsNumberColumn(Area area, int column)
{
    // A column is numeric when it has a Range; an index with no column counts as not numeric.
    const ColumnInfo* info = ColumnAt(area, column);
    return info && info->Range.has_value();
}

} // namespace

std::string FoldAscii(std::string_view text)
{
    // Only the letters A to Z change, so the bytes of UTF-8 characters pass through untouched and
    // the locale plays no part.
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::vector<std::string> ColumnAliases(Area area, int column)
{
    const ColumnInfo* info = ColumnAt(area, column);
    if (!info)
        return {};
    // Aliases are written in lower-case ASCII without blanks, because the parser compares them as
    // they stand. Column 0 can have two: "name" and the one for its content.
    std::vector<std::string> aliases;
    if (column == 0)
        aliases.emplace_back("name");
    switch (info->Content) {
    case CellContent::Reputation:
        aliases.emplace_back("rep");
        break;
    case CellContent::FactionType:
        aliases.emplace_back("type");
        break;
    case CellContent::SocialGroup:
        aliases.emplace_back("social");
        break;
    case CellContent::GuildGroup:
        aliases.emplace_back("guild");
        break;
    case CellContent::VampireClan:
        aliases.emplace_back("clan");
        break;
    default:
        break;
    }
    return aliases;
}

RowQuery ParseRowQuery(
    std::string_view text, Area area, const TextFold& fold, const std::vector<std::vector<std::string>>& names)
{
    // Each column's names, folded, without blanks.
    std::vector<std::vector<std::string>> known(static_cast<std::size_t>(ColumnCount(area)));
    for (int c = 0; c < ColumnCount(area); ++c) {
        // The caption is folded here, but the caller's `names` only lose their blanks, so they
        // must arrive already folded. Blanks go because an unquoted word cannot contain one.
        // `names` may cover fewer columns than the area has.
        auto& list = known[static_cast<std::size_t>(c)];
        list.push_back(WithoutBlanks(fold(ColumnAt(area, c)->Caption)));
        for (const std::string& alias : ColumnAliases(area, c))
            list.push_back(alias);
        if (static_cast<std::size_t>(c) < names.size())
            for (const std::string& name : names[static_cast<std::size_t>(c)])
                list.push_back(WithoutBlanks(name));
    }
    // When two columns share a name, the lower column wins.
    const auto columnNamed = [&](const std::string& name) -> int {
        for (int c = 0; c < ColumnCount(area); ++c)
            for (const std::string& n : known[static_cast<std::size_t>(c)])
                if (!n.empty() && n == name)
                    return c;
        return -1;
    };

    RowQuery query;
    std::string plain;
    for (const std::string& word : Words(text)) {
        bool term = false;
        // Starting at 1 leaves at least one character for the column name, so a word that begins
        // with an operator is plain text. For "rep>=10" the scan stops at 3, where ">=" is tried
        // before ">", and the value is "10".
        for (std::size_t at = 1; at < word.size() && !term; ++at) {
            for (const OpText& op : kOps) {
                if (word.compare(at, op.Text.size(), op.Text) != 0)
                    continue;
                const int column = columnNamed(fold(word.substr(0, at)));
                // No such column: the check after this loop then ends the scan, and the whole word
                // joins the name search.
                if (column < 0)
                    break;
                QueryTerm t;
                t.Column = column;
                t.Op = op.Op;
                const std::string value = word.substr(at + op.Text.size());
                t.Text = fold(value);
                // Stays nullopt for a word; TermMatches uses this to choose between comparing
                // numbers and comparing text.
                t.Number = WholeNumber(value);
                // On a number column a "contains" is the value itself: rep:5 is not 15.
                if (t.Op == QueryOp::Contains && IsNumberColumn(area, column))
                    t.Op = QueryOp::Equals;
                query.Terms.push_back(std::move(t));
                term = true;
                break;
            }
            // Only the first operator sign of a word can start a term.
            if (!term && std::string_view("<>=!:").find(word[at]) != std::string_view::npos)
                break;
        }
        if (term)
            continue;
        // Plain words are joined by single blanks into one phrase, even when a term stood between
        // them: dark rep>5 elf looks for "dark elf", not for each word separately.
        if (!plain.empty())
            plain += ' ';
        plain += word;
    }
    // Without any term the whole text is the name's, blanks and quotes as typed.
    if (query.Terms.empty()) {
        const auto first = text.find_first_not_of(" \t");
        const auto last = text.find_last_not_of(" \t");
        plain = first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
    }
    // Blank input adds nothing here, and a query without terms matches every row.
    if (!plain.empty())
        query.Terms.insert(query.Terms.begin(), QueryTerm { 0, QueryOp::Contains, fold(plain), std::nullopt });
    return query;
}

bool TermMatches(const QueryTerm& term, std::string_view folded, std::optional<long long> number)
{
    switch (term.Op) {
    case QueryOp::Contains:
        return folded.find(term.Text) != std::string_view::npos;
    case QueryOp::Equals:
        // Once either side is a number the text is not compared: "+5" equals a cell showing 5, and
        // a numeric cell never equals a word.
        if (number || term.Number)
            return number && term.Number && *number == *term.Number;
        return folded == term.Text;
    case QueryOp::NotEquals:
        // The exact opposite of Equals, so an empty cell in a number column does satisfy "!=0".
        if (number || term.Number)
            return !(number && term.Number && *number == *term.Number);
        return folded != term.Text;
    default:
        break;
    }
    // A comparison holds only between two numbers: an empty cell or a word is no value.
    if (!number || !term.Number)
        return false;
    switch (term.Op) {
    case QueryOp::Less:
        return *number < *term.Number;
    case QueryOp::LessOrEqual:
        return *number <= *term.Number;
    case QueryOp::Greater:
        return *number > *term.Number;
    case QueryOp::GreaterOrEqual:
        return *number >= *term.Number;
    default:
        return false;
    }
}

bool RowMatches(const SlotDocument& document, Area area, int row, const RowQuery& query, const TextFold& fold)
{
    for (const QueryTerm& term : query.Terms) {
        const std::string text = document.CellText(area, row, term.Column);
        // Other columns are not read as numbers, so digits in a name remain text.
        const std::optional<long long> number = IsNumberColumn(area, term.Column) ? WholeNumber(text) : std::nullopt;
        if (!TermMatches(term, fold(text), number))
            return false;
    }
    return true;
}

std::vector<int> MatchingRows(const SlotDocument& document, Area area, const RowQuery& query, const TextFold& fold)
{
    std::vector<int> rows;
    // Rows come out in ascending order, as the document numbers them.
    for (int row = 0; row < document.RowCount(area); ++row)
        if (RowMatches(document, area, row, query, fold))
            rows.push_back(row);
    return rows;
}

} // namespace kelvar
