// make_unity_saves <dir> [--seed N] [--factions N]: writes a synthetic Daggerfall Unity data
// folder: settings.ini and Saves/ with four saves, each with as many factions as a game's
// FactionData.txt lists (kGameFactionCount), or N.
#include "UnitySaveMaker.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const char* const usage = "usage: make_unity_saves <dir> [--seed N] [--factions N]\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc < 2 || argc % 2 != 0 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    try {
        std::uint32_t seed = 1;
        int factions = kelvar::unitysave::kGameFactionCount;
        for (int k = 2; k + 1 < argc; k += 2) {
            const std::string option = argv[k];
            if (option == "--seed")
                seed = static_cast<std::uint32_t>(std::stoul(argv[k + 1]));
            else if (option == "--factions")
                factions = std::stoi(argv[k + 1]);
            else {
                std::cerr << usage;
                return 2;
            }
        }
        kelvar::unitysave::MakeUnityDataFolder(argv[1], seed, factions);
    } catch (const std::exception& e) {
        std::cerr << "make_unity_saves: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
