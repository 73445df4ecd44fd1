// make_game_folder <dir> [--seed N]: writes a synthetic game folder with six save slots.
#include "GameFolderMaker.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--seed")) {
        std::cerr << "usage: make_game_folder <dir> [--seed N]\n";
        return 2;
    }
    try {
        std::uint32_t seed = 1;
        if (argc == 4)
            seed = static_cast<std::uint32_t>(std::stoul(argv[3]));
        kelvar::gamemaker::MakeGameFolder(argv[1], seed);
    } catch (const std::exception& e) {
        std::cerr << "make_game_folder: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
