// make_faces <outdir>: draws the 256 portraits face1.gif .. face256.gif into outdir.
#include "FacePainter.h"
#include "GifWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_faces <outdir>\n";
        return 2;
    }
    using namespace kelvar::faces;
    try {
        const std::filesystem::path dir = argv[1];
        // WriteGif does not create folders, so this must come first; an existing folder is no
        // error.
        std::filesystem::create_directories(dir);
        // The file number is the face number, from 1 to 256. The first failure ends the loop with
        // exit code 1 and leaves the files already written in place.
        for (int n = 1; n <= kFaceCount; ++n)
            WriteGif(dir / ("face" + std::to_string(n) + ".gif"), DrawFace(n), FacePalette());
    } catch (const std::exception& e) {
        std::cerr << "make_faces: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
