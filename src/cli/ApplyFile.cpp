/*
 * Turns a file of rows into an EditPlan for a slot that is already loaded; the slot itself is only
 * read. ReadApplyFile gets the bytes, settles the form and hands the text to ReadCsv or ReadJson.
 * Both bring each row down to a FileRow, let FindRow match it to a row of the slot, and only then
 * convert the value, because the conversion is given the row found. The first row that does not
 * fit ends the reading by way of Refuse or NotShowForm, so the caller gets a plan for the whole
 * file or none.
 */
#include "cli/ApplyFile.h"

#include "cli/Csv.h"
#include "cli/Failure.h"
#include "cli/InputFile.h"
#include "cli/SlotRows.h"
#include "cli/SlotSource.h"
#include "core/ClassicSlot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

namespace kelvar::cli {

namespace fs = std::filesystem;

namespace {

// For a file whose structure is wrong, as against a well-formed row that names a wrong row or
// value, which goes to Refuse with a reason of its own. It does not return, and the code below
// relies on that when it dereferences optionals right after such a check.
[[noreturn]] void NotShowForm(const std::string& message) { Refuse(message, reason::kNotShowForm); }

// How one kind of row is found in the slot and read from the file.
struct AreaKeys {
    // Number and Name serve twice: as captions in the CSV header and as members of a JSON row.
    // Both are matched exactly, upper and lower case included.
    Area Where;
    const char* Number; // "Index" or "Record"
    const char* Name;   // "Region" or "Faction"
    const char* Plural; // the JSON member
};

constexpr AreaKeys kRegionKeys { Area::Regions, kRegionNumber, "Region", "regions" };
constexpr AreaKeys kFactionKeys { Area::Factions, kFactionNumber, "Faction", "factions" };

// A row of the file, before it is found in the slot.
struct FileRow {
    // Empty when the row gives no number; the name alone must then find the row.
    std::optional<long long> Number;
    std::optional<std::string> Name;
};

// The number decides and the name only confirms it. A row with Index 5 and a name is refused
// unless row 5 of this slot bears exactly that name, which catches a file made for another save or
// with its numbers shifted.
int FindRow(const SlotDocument& doc, const AreaKeys& keys, const FileRow& row, const std::string& input)
{
    if (row.Number) {
        const int found = keys.Where == Area::Regions ? RegionRowByIndex(doc, *row.Number, input)
                                                      : FactionRowByRecord(doc, *row.Number, input);
        const std::string own = RowName(doc, keys.Where, found);
        if (row.Name && *row.Name != own)
            Refuse(input + ": " + std::string(keys.Where == Area::Regions ? "region " : "record ")
                    + std::to_string(*row.Number) + " is " + Quoted(own) + " in " + DescribeSource(doc) + ", not "
                    + Quoted(*row.Name),
                reason::kNoSuchRow);
        return found;
    }
    // Reached only without a number, so the name is now the sole key.
    if (!row.Name)
        NotShowForm(input + ": the row has neither " + keys.Number + " nor " + keys.Name);
    return keys.Where == Area::Regions ? RegionRowByName(doc, *row.Name, input)
                                       : FactionRowByName(doc, *row.Name, input);
}

void ReadCsv(const SlotDocument& doc, const std::string& label, const std::string& text, EditPlan& plan)
{
    const CsvText csv = ParseCsv(text);
    if (!csv.Error.empty())
        NotShowForm(label + ", line " + std::to_string(csv.ErrorLine) + ": this is not CSV: " + csv.Error);
    if (csv.Records.empty())
        NotShowForm(label + ": the file holds no rows");
    // A reference into csv, which therefore has to live as long as the column lookups below.
    const auto& header = csv.Records.front().Fields;
    // Gives the position of a caption in the header, or nothing when the header lacks it.
    auto column = [&](const char* caption) -> std::optional<std::size_t> {
        const auto it = std::find(header.begin(), header.end(), caption);
        if (it == header.end())
            return std::nullopt;
        // Two columns of one name would leave the choice of value to a guess.
        if (std::find(it + 1, header.end(), caption) != header.end())
            Refuse(label + ", line 1: the column " + Quoted(caption) + " is named twice; name each column once",
                reason::kRepeatedMember);
        return std::optional<std::size_t>(it - header.begin());
    };
    // A faction table has a "Region" column of its own, so the faction captions decide first.
    const bool factions = column(kFactionKeys.Number) || column(kFactionKeys.Name);
    // A header with Record, Faction, Region and Reputation is read as factions; its Region column
    // is then ignored. With neither faction caption the file counts as regions, and the check
    // below refuses it if the region captions are missing too.
    const AreaKeys& keys = factions ? kFactionKeys : kRegionKeys;
    const auto numberColumn = column(keys.Number);
    const auto nameColumn = column(keys.Name);
    const auto valueColumn = column("Reputation");
    if (!valueColumn || (!numberColumn && !nameColumn))
        NotShowForm(label + ", line 1: the first line must name the columns as show writes them: Reputation, and "
            + "Index or Region (regions) or Record or Faction (factions)");
    // Record 0 is the header, so rows start at 1. A file with a header alone gives an empty plan.
    for (std::size_t r = 1; r < csv.Records.size(); ++r) {
        const CsvRecord& record = csv.Records[r];
        if (record.Fields.size() == 1 && record.Fields.front().empty())
            continue; // a blank line
        const std::string input = label + ", line " + std::to_string(record.Line);
        // A row shorter than the header gives nothing for its missing cells, just as if the column
        // were absent, instead of reading past its end.
        auto cell = [&](std::optional<std::size_t> c) -> std::optional<std::string> {
            if (!c || *c >= record.Fields.size())
                return std::nullopt;
            return record.Fields[*c];
        };
        FileRow row;
        // An empty number cell counts as no number, and the row is then sought by its name.
        if (const auto number = cell(numberColumn); number && !number->empty()) {
            row.Number = WholeNumber(*number);
            if (!row.Number)
                NotShowForm(input + ": " + keys.Number + " " + Quoted(*number) + " is not a number from 0 up");
        }
        // An empty name beside a number means there is nothing to check. Without a number the
        // empty name is kept and goes to the lookup by name.
        if (const auto name = cell(nameColumn); name && !(name->empty() && row.Number))
            row.Name = UnescapeControls(*name); // as show escapes it
        // Only a cell that is absent is caught here; an empty one goes on to ValueFromText.
        const auto value = cell(valueColumn);
        if (!value)
            NotShowForm(input + ": the row has no Reputation");
        const int found = FindRow(doc, keys, row, input);
        plan.Add(doc, { keys.Where, found, ValueFromText(doc, keys.Where, found, *value, input), input });
    }
}

// The JSON counterpart of the row loop in ReadCsv. Rows are named by their place from 0, so the
// fourth faction is reported as "factions[3]".
void ReadJsonArea(
    const SlotDocument& doc, const std::string& label, const nlohmann::json& list, const AreaKeys& keys, EditPlan& plan)
{
    if (!list.is_array())
        NotShowForm(label + ": \"" + keys.Plural + "\" is not a list");
    for (std::size_t k = 0; k < list.size(); ++k) {
        const auto& item = list[k];
        const std::string input = label + ", " + keys.Plural + "[" + std::to_string(k) + "]";
        if (!item.is_object())
            NotShowForm(input + ": the row is not an object");
        FileRow row;
        if (const auto it = item.find(keys.Number); it != item.end()) {
            // A number written as 3.0 is a float to the library and is refused. An integer from
            // 9223372036854775808 up to the unsigned limit turns negative as a long long, so the
            // second test refuses it as well.
            if (!it->is_number_integer() || it->get<long long>() < 0)
                NotShowForm(input + ": " + keys.Number + " is not a number from 0 up");
            row.Number = it->get<long long>();
        }
        // The parser has already decoded JSON's own escapes, so the name is taken as it is,
        // without the UnescapeControls that a CSV cell needs.
        if (const auto it = item.find(keys.Name); it != item.end()) {
            if (!it->is_string())
                NotShowForm(input + ": " + keys.Name + " is not a text");
            row.Name = it->get<std::string>();
        }
        const auto value = item.find("Reputation");
        if (value == item.end())
            NotShowForm(input + ": the row has no Reputation");
        const int found = FindRow(doc, keys, row, input);
        std::int16_t v = 0;
        // Whole numbers and fractions both go through double, so ValueFromNumber alone judges what
        // this row can hold. A text is accepted too, but one of nothing but spaces and tabs is
        // refused before it reaches ValueFromText.
        if (value->is_number())
            v = ValueFromNumber(doc, keys.Where, found, value->get<double>(), input);
        else if (value->is_string() && value->get<std::string>().find_first_not_of(" \t") == std::string::npos)
            Refuse(input + ": Reputation is an empty text; give a number (0 for none)", reason::kNotAValue);
        else if (value->is_string())
            v = ValueFromText(doc, keys.Where, found, value->get<std::string>(), input);
        else
            NotShowForm(input + ": Reputation is neither a number nor a text");
        plan.Add(doc, { keys.Where, found, v, input });
    }
}

// Negative, so it cannot be mistaken for one of the library's error ids, which are positive.
constexpr int kRepeatedMember = -1; // PathSax's own error: an object names a member twice

// Builds the document as the library's own parser does, and keeps where in it the reader is,
// so that a number too large for any value (1e400) is refused naming its row.
class PathSax {
public:
    // The false turns off the library's exceptions: an error comes to parse_error and stops the
    // parse by a false return. The document is filled in place, so `out` must outlive this object.
    explicit PathSax(nlohmann::json& out) : m_dom(out, false) {}

    // Each value event counts itself in the enclosing list before it is passed on. Step returns
    // true in every case, so the result is that of m_dom.
    bool null() { return Step() && m_dom.null(); }
    bool boolean(bool v) { return Step() && m_dom.boolean(v); }
    bool number_integer(nlohmann::json::number_integer_t v) { return Step() && m_dom.number_integer(v); }
    bool number_unsigned(nlohmann::json::number_unsigned_t v) { return Step() && m_dom.number_unsigned(v); }
    bool number_float(nlohmann::json::number_float_t v, const std::string& s)
    {
        return Step() && m_dom.number_float(v, s);
    }
    bool string(std::string& v) { return Step() && m_dom.string(v); }
    bool binary(nlohmann::json::binary_t& v) { return Step() && m_dom.binary(v); }
    bool start_object(std::size_t n)
    {
        // The object is itself an item of the enclosing list, so it is counted before its own
        // frame is pushed; afterwards Step would look at the new frame instead.
        Step();
        m_path.push_back({ false, -1, {}, {} });
        return m_dom.start_object(n);
    }
    bool key(std::string& k)
    {
        // The library keeps the last of two members of one name; which of two values a row
        // meant is not for Kelvar to guess.
        Frame& object = m_path.back();
        // Seen belongs to this one object, so the same name in another row or in a nested object
        // is no repeat.
        if (std::find(object.Seen.begin(), object.Seen.end(), k) != object.Seen.end()) {
            m_error = { kRepeatedMember, {}, {}, Where(), k };
            return false;
        }
        object.Seen.push_back(k);
        // Kept until the next member, so an error inside the value can name the member it belongs
        // to.
        object.Key = k;
        return m_dom.key(k);
    }
    bool end_object()
    {
        m_path.pop_back();
        return m_dom.end_object();
    }
    bool start_array(std::size_t n)
    {
        Step();
        m_path.push_back({ true, -1, {}, {} });
        return m_dom.start_array(n);
    }
    bool end_array()
    {
        m_path.pop_back();
        return m_dom.end_array();
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e)
    {
        Step(); // the value that failed takes its place in its list
        // Inside a list there is no member to name, and at the top level there is no frame at all;
        // Member is empty in both cases.
        m_error = { e.id, e.what(), token, Where(), m_path.empty() || m_path.back().Array ? "" : m_path.back().Key };
        return false;
    }

    struct Error {
        int Id = 0;
        std::string What;
        std::string Token;
        std::string Where; // "factions[3]": the row, without the member
        std::string Member;
    };
    const std::optional<Error>& Failure() const { return m_error; }

private:
    struct Frame {
        bool Array = false;
        // Starts at -1 because Step raises it before each item, which makes the first item 0.
        long Index = -1;
        std::string Key;
        std::vector<std::string> Seen; // an object's members so far
    };

    // Moves on only when the innermost frame is a list; a member's value leaves all indexes alone.
    bool Step()
    {
        if (!m_path.empty() && m_path.back().Array)
            ++m_path.back().Index;
        return true;
    }

    // Drops the innermost frame when it is an object, since its key is the member and is reported
    // apart. With the frames object "factions", list at 3 and object "Reputation", the first two
    // are shown, which gives "factions[3]".
    std::string Where() const
    {
        std::string where;
        const std::size_t shown = !m_path.empty() && !m_path.back().Array ? m_path.size() - 1 : m_path.size();
        for (std::size_t k = 0; k < shown; ++k)
            where += m_path[k].Array ? "[" + std::to_string(m_path[k].Index) + "]" : (k ? "." : "") + m_path[k].Key;
        return where;
    }

    nlohmann::detail::json_sax_dom_parser<nlohmann::json> m_dom;
    std::vector<Frame> m_path;
    std::optional<Error> m_error;
};

constexpr int kNumberOverflow = 406; // the library's out_of_range error for a number beyond a double

void ReadJson(const SlotDocument& doc, const std::string& label, const std::string& text, EditPlan& plan)
{
    nlohmann::json json;
    PathSax sax(json);
    // The returned flag is not needed: the handler records an error each time it stops the parse.
    nlohmann::json::sax_parse(text, &sax);
    if (const auto& e = sax.Failure()) {
        const std::string where = label + (e->Where.empty() ? "" : ", " + e->Where);
        if (e->Id == kRepeatedMember)
            Refuse(where + ": " + Quoted(e->Member) + " is given twice in one object; give each member once",
                reason::kRepeatedMember);
        // Overflow in Reputation is a bad value and is answered with the limits of the slot. The
        // same overflow in another member, or in a bare list item, makes the file itself wrong.
        if (e->Id == kNumberOverflow && e->Member == "Reputation")
            Refuse(where + ": Reputation " + e->Token + " is not " + ValueLimits(doc), reason::kNotAValue);
        if (e->Id == kNumberOverflow)
            NotShowForm(
                where + ": " + (e->Member.empty() ? "" : e->Member + " ") + e->Token + " is too large a number");
        NotShowForm(label + ": this is not JSON: " + e->What);
    }
    if (!json.is_object() || (!json.contains(kRegionKeys.Plural) && !json.contains(kFactionKeys.Plural)))
        NotShowForm(label + ": the file must be an object with \"regions\" or \"factions\", as show writes it");
    // Both lists may stand in one file and go into the same plan, regions first. Other top-level
    // members are ignored.
    for (const AreaKeys* keys : { &kRegionKeys, &kFactionKeys })
        if (json.contains(keys->Plural))
            ReadJsonArea(doc, label, json[keys->Plural], *keys, plan);
}

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    // The length is tested first, since a longer tail would put the start of the comparison before
    // the text.
    return text.size() >= tail.size()
        && std::equal(
            tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()), [](char a, char b) {
                // tolower is undefined for negative values, which a plain char can have for bytes
                // beyond ASCII; hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
}

} // namespace

EditPlan ReadApplyFile(const SlotDocument& doc, const fs::path& file, std::optional<OutputFormat> format)
{
    const bool standardInput = file == "-";
    const std::string label = standardInput ? std::string("standard input") : file.string();
    const InputRead input = ReadInput(standardInput ? std::string("-") : file.string());
    if (input.Problem != InputProblem::None)
        FileFailure(label + ": " + DescribeProblem(input), reason::kInputUnreadable);
    const std::string& text = input.Bytes;
    // The label of the standard input has neither ending, so piped text is judged by its first
    // character unless a format is forced.
    if (!format) {
        if (EndsWithNoCase(label, ".json"))
            format = OutputFormat::Json;
        else if (EndsWithNoCase(label, ".csv"))
            format = OutputFormat::Csv;
        else {
            // Leading blanks and line ends are skipped. A text without any other character, or one
            // that opens with '[', goes to the CSV reader.
            const auto first = text.find_first_not_of(" \t\r\n");
            format = first != std::string::npos && text[first] == '{' ? OutputFormat::Json : OutputFormat::Csv;
        }
    }
    EditPlan plan;
    if (*format == OutputFormat::Json)
        ReadJson(doc, label, text, plan);
    else
        ReadCsv(doc, label, text, plan);
    return plan;
}

} // namespace kelvar::cli
