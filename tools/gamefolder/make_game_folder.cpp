// make_game_folder: writes a synthetic game folder with six save slots.
#include "GameFolderMaker.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Turns the command line into one folder and one seed, then hands both to MakeGameFolder. The
// arguments are read to the end first, so a usage error is refused before anything is written. The
// exit status is 0 for success or help, 1 when making the folder throws, and 2 for a usage error.
constexpr std::string_view kUsage = "usage: make_game_folder [--seed N] [--] <dir>\n"
                                    "Writes a synthetic Daggerfall game folder with six save slots into <dir>.\n"
                                    "  --seed N    seed of the filler bytes, a whole number from 0 to 4294967295 (default 1)\n"
                                    "  -h, --help  print this text and exit\n"
                                    "  --          ends the options, for a <dir> that starts with '-'\n";

// A usage error: said on stderr with the usage, exit status 2, nothing written.
int Refuse(const std::string& why)
{
    std::cerr << "make_game_folder: " << why << '\n' << kUsage;
    return 2;
}

// Accepts decimal digits alone: a sign, a blank or a hex prefix gives nullopt. Leading zeros count
// towards the length limit.
std::optional<std::uint32_t> ParseSeed(std::string_view text)
{
    // Ten digits are enough for 4294967295 and keep the sum at or below 9999999999, so the 64-bit
    // value cannot wrap before the range check.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> dir;
    std::uint32_t seed = 1;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // A folder named like an option is far likelier to be a mistyped option than a wish.
        if (!optionsEnded && word.starts_with('-')) {
            if (word == "--") {
                optionsEnded = true;
            } else if (word == "-h" || word == "--help") {
                std::cout << kUsage;
                return 0;
            } else if (word == "--seed") {
                if (i + 1 >= argc)
                    return Refuse("--seed needs a number");
                // Stepping i here keeps the number from being read as the folder on the next pass,
                // and lets the message below quote it.
                const std::optional<std::uint32_t> parsed = ParseSeed(argv[++i]);
                if (!parsed)
                    return Refuse(
                        "--seed needs a whole number from 0 to 4294967295, not '" + std::string(argv[i]) + "'");
                seed = *parsed;
            } else {
                return Refuse("unknown option '" + std::string(word) + "'");
            }
            continue;
        }
        if (dir)
            return Refuse("one folder only, not '" + *dir + "' and '" + std::string(word) + "'");
        dir = std::string(word);
    }
    // An empty argument does set dir, so it has to be caught here as well as a missing one.
    if (!dir || dir->empty())
        return Refuse("no folder named");

    try {
        kelvar::gamemaker::MakeGameFolder(*dir, seed);
    } catch (const std::exception& e) {
        std::cerr << "make_game_folder: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
