// make_game_portraits <game folder> [--count N]: writes a made-up ARENA2\FACES.CIF of N
// pictures (61 unless told) and its palette ARENA2\ART_PAL.COL into the game folder.
#include "CifMaker.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--count")) {
        std::cerr << "usage: make_game_portraits <game folder> [--count N]\n";
        return 2;
    }
    try {
        kelvar::cifmaker::PortraitFiles files;
        if (argc == 4)
            files.pictureCount = std::stoi(argv[3]);
        if (files.pictureCount < 0 || files.pictureCount > 256) {
            std::cerr << "make_game_portraits: the count must be 0..256\n";
            return 2;
        }
        kelvar::cifmaker::WritePortraitFiles(argv[1], files);
    } catch (const std::exception& e) {
        std::cerr << "make_game_portraits: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
