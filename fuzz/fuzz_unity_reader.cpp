// Reading any bytes as the texts of a Daggerfall Unity save (SaveData.txt, FactionData.txt,
// SaveInfo.txt): every value the reader reports lies inside the text in order, a whole number's
// digits are that number, and a text read whole can have one value's digits rewritten so that
// the new text differs from the old inside those digits only and reads back the same but for
// that value.
#include "FuzzSupport.h"
#include "core/EngineJson.h"
#include "core/NumberText.h"
#include "core/UnitySave.h"
#include "core/UnitySlot.h"

#include <charconv>
#include <limits>
#include <optional>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace kelvar;
namespace ej = enginejson;

// The sites the reader reports, checked as they come.
class SiteChecker final : public ej::Visitor {
public:
    explicit SiteChecker(std::span<const unsigned char> text) : m_text(text) {}

    bool BeginObject() override { return true; }
    bool Key(std::string_view) override { return true; }
    bool EndObject() override { return true; }
    bool BeginArray() override { return true; }
    bool EndArray() override { return true; }
    bool Value(const ej::Scalar& s) override
    {
        FUZZ_CHECK(s.Where.Length > 0);
        FUZZ_CHECK(s.Where.Offset >= m_end);
        FUZZ_CHECK(s.Where.Offset + s.Where.Length <= m_text.size());
        m_end = s.Where.Offset + s.Where.Length;
        const std::string_view token(reinterpret_cast<const char*>(m_text.data() + s.Where.Offset), s.Where.Length);
        if (s.Kind == ej::ScalarKind::Integer) {
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
            FUZZ_CHECK(ec == std::errc() && end == token.data() + token.size() && v == s.Integer);
        }
        if (s.Kind == ej::ScalarKind::String)
            FUZZ_CHECK(token.size() >= 2 && token.front() == '"' && token.back() == '"');
        return true;
    }

private:
    std::span<const unsigned char> m_text;
    std::size_t m_end = 0;
};

// The number a value's text holds when it is plain digits; nothing for the other forms the
// engine reads and the document shows (36.0, 1E+01), which no rewrite below starts from.
std::optional<std::int64_t> DigitsValue(std::span<const unsigned char> text, const ValueSite& site)
{
    FUZZ_CHECK(site.Offset + site.Length <= text.size());
    const char* first = reinterpret_cast<const char*>(text.data() + site.Offset);
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(first, first + site.Length, v);
    if (ec != std::errc() || end != first + site.Length)
        return std::nullopt;
    return v;
}

// Whether a row read at `site` with the value `loaded` is one the rewrite check can start from;
// checks what the row must hold whatever its form.
bool Rewritable(std::span<const unsigned char> text, const ValueSite& site, std::int64_t loaded)
{
    if (site.Length == 0) {
        // A record without the value's key (the engine takes 0): shown as 0, never written.
        FUZZ_CHECK(loaded == 0);
        return false;
    }
    const auto digits = DigitsValue(text, site);
    if (!digits)
        return false;
    const bool fits = *digits >= std::numeric_limits<std::int16_t>::min()
        && *digits <= std::numeric_limits<std::int16_t>::max();
    FUZZ_CHECK(!fits || *digits == loaded);
    return fits;
}

// Rewrites one value and checks that only its digits changed and that the text reads back with
// that value alone changed. `read` reads a text into rows of (site, value).
template <typename Read>
void CheckRewrite(std::span<const unsigned char> text, const std::vector<std::pair<ValueSite, std::int16_t>>& rows,
    std::size_t pick, Read read)
{
    if (rows.empty())
        return;
    const auto& [site, value] = rows[pick % rows.size()];
    const std::int16_t changed = value == -100 ? 7 : -100;
    const std::vector<unsigned char> before(text.begin(), text.end());
    const auto after = ApplyTextEdits(
        before, { { site.Offset, site.Length, ReputationText(value), ReputationText(changed) } });
    if (!after) {
        // Only digits the document would not write back as they stand ("-0", "007") are refused.
        FUZZ_CHECK(after.Why().Kind == ProblemKind::ValueMoved);
        FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(text.data() + site.Offset), site.Length)
            != ReputationText(value));
        return;
    }
    const std::string text2 = ReputationText(changed);
    FUZZ_CHECK(after->size() == before.size() - site.Length + text2.size());
    FUZZ_CHECK(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(site.Offset), after->begin()));
    FUZZ_CHECK(std::equal(before.begin() + static_cast<std::ptrdiff_t>(site.Offset + site.Length), before.end(),
        after->begin() + static_cast<std::ptrdiff_t>(site.Offset + text2.size())));

    const auto again = read(std::span<const unsigned char>(*after));
    FUZZ_CHECK(again.size() == rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool edited = k == pick % rows.size();
        FUZZ_CHECK(again[k].second == (edited ? changed : rows[k].second));
        FUZZ_CHECK(
            again[k].first.Offset == ShiftedOffset(rows[k].first.Offset, { { site.Offset, site.Length, {}, text2 } }));
    }
}

std::vector<std::pair<ValueSite, std::int16_t>> RegionRows(std::span<const unsigned char> text)
{
    const UnityRegionsRead read = ReadUnityRegions(text);
    FUZZ_CHECK((read.Stop == LoadStop::Complete) == !read.Why);
    std::vector<std::pair<ValueSite, std::int16_t>> rows;
    if (read.Stop != LoadStop::Complete) {
        FUZZ_CHECK(read.Rows.size() <= 62);
        return rows;
    }
    FUZZ_CHECK(read.Rows.size() == 62);
    for (std::size_t k = 0; k < read.Rows.size(); ++k) {
        const RegionEntry& r = read.Rows[k];
        FUZZ_CHECK(r.Index == static_cast<int>(k));
        if (!Rewritable(text, r.Site, r.Loaded))
            continue;
        FUZZ_CHECK(rows.empty() || r.Site.Offset > rows.back().first.Offset);
        rows.emplace_back(r.Site, r.Loaded);
    }
    return rows;
}

std::vector<std::pair<ValueSite, std::int16_t>> FactionRows(std::span<const unsigned char> text)
{
    const UnityFactionsRead read = ReadUnityFactions(text);
    FUZZ_CHECK((read.Stop == LoadStop::Complete) == !read.Why);
    FUZZ_CHECK(read.Keys.size() == read.Rows.size());
    std::vector<std::pair<ValueSite, std::int16_t>> rows;
    if (read.Stop != LoadStop::Complete)
        return rows;
    FUZZ_CHECK(!read.Rows.empty());
    for (std::size_t k = 0; k < read.Rows.size(); ++k) {
        const FactionEntry& f = read.Rows[k];
        FUZZ_CHECK(f.Record == static_cast<int>(k));
        if (!Rewritable(text, f.Site, f.Loaded()))
            continue;
        rows.emplace_back(f.Site, f.Loaded());
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> text(data, size);
    SiteChecker checker(text);
    const auto error = ej::Read(text, checker);
    if (error) {
        FUZZ_CHECK(!error->What.empty());
        FUZZ_CHECK(error->Line >= 1 && error->Column >= 1);
    }

    const auto regions = RegionRows(text);
    FUZZ_CHECK(regions.empty() || !error);
    CheckRewrite(text, regions, size, RegionRows);
    const auto factions = FactionRows(text);
    FUZZ_CHECK(factions.empty() || !error);
    CheckRewrite(text, factions, size / 3, FactionRows);

    const auto info = ReadUnitySaveInfo(text);
    FUZZ_CHECK(info.HasValue() != bool(info.Why()));
    return 0;
}
