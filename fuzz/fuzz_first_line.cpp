// First-line reads of Savename.txt, Df_inst.dat and Kelvar.ini on any bytes: the line is the
// bytes before the first CR or LF, capped, decoded from Windows-1252, and nothing else is read.
#include "FuzzSupport.h"
#include "core/Cp1252.h"
#include "core/TextFile.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace kelvar;

std::string_view UpToLineEnd(std::string_view bytes)
{
    bytes = bytes.substr(0, std::min(bytes.size(), kMaxFirstLineBytes));
    return bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size()));
}

// The lines of a text by hand: CR LF, LF and CR each end one; a last line end opens no line.
std::vector<std::string> Lines(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        lines.push_back(DecodeCp1252(bytes.substr(0, end)));
        std::size_t next = end;
        if (next < bytes.size())
            next += bytes.substr(next, 2) == "\r\n" ? 2 : 1;
        bytes.remove_prefix(next);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = fuzz::ProcessTempDir() / "Savename.txt";
    fuzz::WriteFile(file, data, size);

    const auto line = ReadFirstLine(file);
    FUZZ_CHECK(line.HasValue() == (size > 0));
    FUZZ_CHECK(line || line.Why().Kind == ProblemKind::NoLine);
    if (line)
        FUZZ_CHECK(*line == DecodeCp1252(UpToLineEnd(bytes)));

    // Kelvar.ini's reading: ten characters skipped unexamined, line ends among them included.
    const auto after = ReadFirstLineAfter(file, 10, false);
    FUZZ_CHECK(after || after.Why().Kind == ProblemKind::NoLine);
    FUZZ_CHECK(after.HasValue() == (size > 10));
    if (after)
        FUZZ_CHECK(*after == DecodeCp1252(UpToLineEnd(bytes.substr(10))));

    const auto lines = ReadAllLines(file);
    FUZZ_CHECK(lines.HasValue());
    FUZZ_CHECK(*lines == Lines(bytes));
    return 0;
}
