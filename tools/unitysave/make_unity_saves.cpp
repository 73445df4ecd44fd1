// make_unity_saves <dir> [--seed N]: writes a synthetic Daggerfall Unity data folder: settings.ini
// and Saves/ with four saves.
#include "UnitySaveMaker.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const char* const usage = "usage: make_unity_saves <dir> [--seed N]\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if ((argc != 2 && !(argc == 4 && std::string(argv[2]) == "--seed")) || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    try {
        std::uint32_t seed = 1;
        if (argc == 4)
            seed = static_cast<std::uint32_t>(std::stoul(argv[3]));
        kelvar::unitysave::MakeUnityDataFolder(argv[1], seed);
    } catch (const std::exception& e) {
        std::cerr << "make_unity_saves: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
