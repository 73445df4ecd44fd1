// The startup's game folder on any Kelvar.ini and Df_inst.dat: a stored folder (after a byte-order
// mark, if any) is taken as it stands and the file is left alone; otherwise the question or the
// picker decides and the file then holds exactly "Directory=" and that folder. Df_inst.dat is never written.
#include "FuzzSupport.h"
#include "core/Cp1252.h"
#include "core/GameFolderConfig.h"
#include "core/TextFile.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace kelvar;

// "é" as UTF-8: the picked folder goes through the code page on its way into the file.
const std::string kPicked = "C:\\Jeux\\Dagg\xC3\xA9rfall";

// The first line's bytes, capped as every first-line read caps them.
std::string_view FirstLineBytes(std::string_view bytes)
{
    bytes = bytes.substr(0, std::min(bytes.size(), kMaxFirstLineBytes));
    return bytes.substr(0, std::min(bytes.find_first_of("\r\n"), bytes.size()));
}

// Df_inst.dat is the installer's: Windows-1252.
std::string InstallerLine(std::string_view bytes) { return DecodeCp1252(FirstLineBytes(bytes)); }

// Kelvar.ini is ours: UTF-8 when it is well-formed UTF-8 with a character above ASCII, else
// Windows-1252.
std::string StoredLine(std::string_view bytes) { return DecodeUtf8OrCp1252(FirstLineBytes(bytes)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0: what exists and what the user answers; bytes 1-2: where Kelvar.ini ends and
    // Df_inst.dat begins in the rest.
    const bool iniExists = data[0] & 1;
    const bool installerExists = data[0] & 2;
    const bool answerYes = data[0] & 4;
    const bool upperCaseName = data[0] & 8;
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t cut = std::min<std::size_t>(data[1] | (data[2] << 8), rest.size());
    const std::string iniBytes(rest.substr(0, cut));
    const std::string installerBytes(rest.substr(cut));

    const auto& dir = fuzz::ProcessTempDir();
    const auto work = dir / "work";
    const auto windows = dir / "windows";
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::filesystem::remove_all(windows, ec);
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(windows);
    const auto ini = work / "Kelvar.ini";
    const auto installer = windows / (upperCaseName ? "DF_INST.DAT" : "Df_inst.dat");
    if (iniExists)
        fuzz::WriteFile(ini, iniBytes);
    if (installerExists)
        fuzz::WriteFile(installer, installerBytes);

    std::vector<std::string> asked;
    int browsed = 0;
    const GameFolderPrompts prompts {
        [&](const std::string& found) {
            asked.push_back(found);
            return answerYes;
        },
        [&] {
            ++browsed;
            return kPicked;
        },
    };
    const std::string folder = EstablishGameFolder(ini, windows, prompts);

    // A byte-order mark some editors put first is not part of the ten characters.
    const std::size_t skipped = std::string_view(iniBytes).starts_with("\xEF\xBB\xBF") ? 13 : 10;
    const bool stored = iniExists && iniBytes.size() > skipped;
    if (stored) {
        FUZZ_CHECK(folder == StoredLine(std::string_view(iniBytes).substr(skipped)));
        FUZZ_CHECK(asked.empty() && browsed == 0);
        FUZZ_CHECK(fuzz::ReadFile(ini) == iniBytes);
    } else {
        const bool found = installerExists && !installerBytes.empty();
        FUZZ_CHECK(asked.size() == (found ? 1u : 0u));
        if (found)
            FUZZ_CHECK(asked[0] == InstallerLine(installerBytes));
        const bool picked = !found || !answerYes;
        FUZZ_CHECK(browsed == (picked ? 1 : 0));
        FUZZ_CHECK(folder == (picked ? kPicked : asked[0]));
        if (folder.empty()) {
            // Nothing found or chosen is nothing to remember: the file stays as it was, or absent.
            FUZZ_CHECK(fuzz::ReadFile(ini) == (iniExists ? iniBytes : std::string()));
            FUZZ_CHECK(iniExists == std::filesystem::exists(ini));
        } else {
            FUZZ_CHECK(fuzz::ReadFile(ini) == "Directory=" + EncodeCp1252OrUtf8(folder));
            // What the next start reads is what this one found.
            FUZZ_CHECK(EstablishGameFolder(ini, windows, {}) == folder);
        }
    }
    if (installerExists)
        FUZZ_CHECK(fuzz::ReadFile(installer) == installerBytes);

    // Nothing else appears in either folder (and no empty Kelvar.ini where there was none and
    // nothing was found).
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(work))
        ++entries;
    FUZZ_CHECK(entries == (iniExists || !folder.empty() ? 1 : 0));
    entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(windows))
        ++entries;
    FUZZ_CHECK(entries == (installerExists ? 1 : 0));
    return 0;
}
