// Writes the seed corpora of the fuzz targets: slot files from the synthetic game folders, whole
// and cut at every edge of the areas the editor reads, a few texts of each kind, and the game's
// portrait file and palette, whole and cut, and the texts of the modern saves, whole and cut.
// Usage: make_fuzz_seeds <corpus folder>; one sub-folder per target.
#include "CifMaker.h"
#include "GameFolderMaker.h"
#include "UnitySaveMaker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace gm = kelvar::gamemaker;

using Bytes = std::vector<unsigned char>;

class Corpus {
public:
    Corpus(const fs::path& root, const std::string& target) : m_dir(root / target) { fs::create_directories(m_dir); }

    void Add(const std::string& name, const Bytes& bytes) const
    {
        std::ofstream out(m_dir / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write seed " + (m_dir / name).string());
    }
    void Add(const std::string& name, const std::string& text) const { Add(name, Bytes(text.begin(), text.end())); }

private:
    fs::path m_dir;
};

Bytes Cut(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

void SavevarsSeeds(const Corpus& corpus)
{
    const Bytes slot0 = gm::MakeSavevars(0);
    corpus.Add("slot0", slot0);
    corpus.Add("slot3-seed7", gm::MakeSavevars(3, 7));
    // Every edge of the areas read: the region area, a few records, the end of the faction area.
    const std::size_t cuts[] = { 0, 1, 1060, 1061, 1062, 5941, 5942, 6096, gm::FactionOffset(1) - 1,
        gm::FactionOffset(1), gm::FactionOffset(183), gm::kSavevarsSize - 1 };
    for (const std::size_t size : cuts)
        corpus.Add("slot0-cut-" + std::to_string(size), Cut(slot0, size));
    Bytes longer = slot0;
    longer.resize(slot0.size() + 1000, 0xA5);
    corpus.Add("slot0-longer", longer);
    Bytes badType = slot0;
    badType[gm::FactionOffset(200)] = 16;
    corpus.Add("slot0-type16-at-200", badType);
}

void NumberSeeds(const Corpus& corpus)
{
    const char* const texts[] = { "0", "-32768", "32767", "32767.5", "-32768.5", "2.5", "-2.5", " 1.5e3 ", "+12", "-",
        ".5", "5.", "1e", "1e400", "-1e-400", "1.2.3", "\t-0\t", "00012", "1E+4", "12abc" };
    int n = 0;
    for (const char* text : texts)
        corpus.Add("text" + std::to_string(n++), std::string(text));
    corpus.Add("pair-neg-pos",
        std::string("-10.25\0"
                    "3e1",
            10));
    corpus.Add("pair-close",
        std::string("0.00000000001\0"
                    "0.00000000002",
            27));
    corpus.Add("pair-huge",
        std::string("1e25\0"
                    "-1e25",
            10));
    // Date texts in each form the date key reads, alone and in pairs, and texts for the text order.
    const char* const dates[] = { "2026-12-22", "22/12/2026", "2026-12-22 14:03", "2026-12-22T14:03:05",
        "1/2/2024 9:05:59", " 29/2/2024 23:59 ", "2023-02-29", "31/4/2026", "2026-12-22 24:00" };
    n = 0;
    for (const char* text : dates)
        corpus.Add("date" + std::to_string(n++), std::string(text));
    corpus.Add("pair-dates",
        std::string("2026-12-22 14:03\0"
                    "22/12/2026 9:30:00",
            35));
    corpus.Add("pair-years",
        std::string("9999-12-31\0"
                    "1/1/0001",
            19));
    corpus.Add("three-texts",
        std::string("Mages Guild\0"
                    "mages guild\0"
                    "\xc3\x89lan",
            29));
}

void FirstLineSeeds(const Corpus& corpus)
{
    corpus.Add("savename-slot0", gm::SavenameBytes(0));
    corpus.Add("crlf", std::string("My hero\r\nsecond line"));
    corpus.Add("cr", std::string("My hero\rsecond"));
    corpus.Add("lf-first", std::string("\nname"));
    corpus.Add("ini", std::string("Directory=C:\\DAGGER\r\nignored"));
    corpus.Add("cp1252", std::string("\xC9t\xE9 \x80\x8A\x81\r\n"));
    std::string binary;
    for (int b = 0; b < 256; ++b)
        binary += static_cast<char>(b);
    corpus.Add("binary", binary);
}

// Byte 0: bit 0 Kelvar.ini exists, bit 1 Df_inst.dat exists, bit 2 the answer is Yes, bit 3
// the installer record's name is in capitals; bytes 1-2 the length of Kelvar.ini's bytes.
std::string ConfigSeed(int flags, const std::string& ini, const std::string& installer)
{
    std::string seed;
    seed += static_cast<char>(flags);
    seed += static_cast<char>(ini.size() & 0xFF);
    seed += static_cast<char>((ini.size() >> 8) & 0xFF);
    return seed + ini + installer;
}

void ConfigSeeds(const Corpus& corpus)
{
    corpus.Add("stored", ConfigSeed(1, "Directory=C:\\Games\\DF", ""));
    corpus.Add("digits", ConfigSeed(1, "0123456789D:\\Dagger", ""));
    corpus.Add("key-alone", ConfigSeed(1 | 2 | 4, "Directory=", "C:\\DAGGER\r\n"));
    corpus.Add("key-line-end", ConfigSeed(1, "Directory=\r\n", ""));
    corpus.Add("missing-yes", ConfigSeed(2 | 4 | 8, "", "C:\\DAGGER  \r\nmore"));
    corpus.Add("missing-no", ConfigSeed(2, "", "C:\\DAGGER"));
    corpus.Add("nothing", ConfigSeed(0, "", ""));
    corpus.Add("empty-installer", ConfigSeed(1 | 2 | 4, "short", ""));
}

void Cp1252Seeds(const Corpus& corpus)
{
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    corpus.Add("every-byte", every);
    corpus.Add("utf8", std::string("\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xC5\xA0"));
    corpus.Add("bad-utf8", std::string("\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82"));
    corpus.Add("name", gm::SlotName(2));
}

// Two bytes giving the palette's length, the palette, then the portrait file.
Bytes PortraitSeed(const Bytes& palette, const Bytes& faces)
{
    Bytes seed = { static_cast<unsigned char>(palette.size() & 0xFF), static_cast<unsigned char>(palette.size() >> 8) };
    seed.insert(seed.end(), palette.begin(), palette.end());
    seed.insert(seed.end(), faces.begin(), faces.end());
    return seed;
}

void PortraitSeeds(const Corpus& corpus)
{
    namespace cm = kelvar::cifmaker;
    const Bytes col = cm::MakeArtPalCol();
    const Bytes pal = cm::MakePalColours();
    const Bytes faces = cm::MakeFacesCif(4);
    corpus.Add("col-four", PortraitSeed(col, faces));
    corpus.Add("pal-two", PortraitSeed(pal, Cut(faces, 2 * cm::kPictureBytes)));
    corpus.Add("col-cut-in-second", PortraitSeed(col, Cut(faces, 2 * cm::kPictureBytes - 1)));
    corpus.Add("col-short-one", PortraitSeed(Cut(col, col.size() - 1), faces));
    Bytes longer = col;
    longer.push_back(0);
    corpus.Add("col-long-one", PortraitSeed(longer, Cut(faces, cm::kPictureBytes)));
    corpus.Add("no-palette", PortraitSeed({}, faces));
    corpus.Add("nothing", PortraitSeed({}, {}));
}

// The modern saves' texts in the compact and the engine's spacing, a SaveData.txt that holds
// the region list alone (the whole one is larger than the inputs the fuzzer makes), and cuts.
void UnitySeeds(const Corpus& corpus)
{
    namespace us = kelvar::unitysave;
    for (const auto& [style, name] : { std::pair { us::Style::Compact, "compact" },
             std::pair { us::Style::Engine, "engine" }, std::pair { us::Style::Unusual, "unusual" } }) {
        us::SavePlan plan = us::PlanOf(0);
        plan.style = style;
        const Bytes factions = us::FactionDataText(plan).bytes;
        corpus.Add(std::string("factions-") + name, factions);
        corpus.Add(std::string("factions-") + name + "-cut", Cut(factions, factions.size() / 2));
        corpus.Add(std::string("info-") + name, us::SaveInfoText(plan));
    }
    std::string regions = "{\"playerData\": {\"playerEntity\": {\"name\": \"Ysolde\", \"regionData\": [";
    for (int k = 0; k < us::kRegionCount; ++k)
        regions += std::string(k ? "," : "") + "{\"Values\": [0, 1], \"Flags\": [false], \"LegalRep\": "
            + std::to_string(k - 31) + ", \"PriceAdjustment\": 1000}";
    regions += "]}}, \"x\": [Infinity, NaN, 1E+16.0, \"\\a\\0\\u00c9\"]}";
    corpus.Add("regions", regions);
    corpus.Add("regions-cut", regions.substr(0, regions.size() - 40));
}

} // namespace

// The made trees, whole and cut at the edges of their records, and a SaveData.txt's memberships.
void SaveTreeSeeds(const Corpus& corpus)
{
    const gm::SavetreeImage tree = gm::MakeSavetree(0);
    corpus.Add("savetree0", tree.bytes);
    corpus.Add("savetree5", gm::MakeSavetree(5).bytes);
    for (const std::size_t rank : tree.rankOffsets)
        for (const std::size_t size : { rank - 1, rank, rank + 5 })
            corpus.Add("savetree0-cut-" + std::to_string(size), Cut(tree.bytes, size));
    corpus.Add("guilds-json",
        std::string(R"({"playerData":{"guildMemberships":[{"Key":11,"Value":{"$version":"v1","rank":4,)"
                    R"("lastRankChange":145815,"variant":0,"flags":0}}],"vampireMemberships":null}})"));
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        SavevarsSeeds(Corpus(root, "savevars_image"));
        SavevarsSeeds(Corpus(root, "table_loaders"));
        NumberSeeds(Corpus(root, "number_text"));
        FirstLineSeeds(Corpus(root, "first_line"));
        ConfigSeeds(Corpus(root, "game_folder_config"));
        Cp1252Seeds(Corpus(root, "cp1252"));
        PortraitSeeds(Corpus(root, "game_portraits"));
        UnitySeeds(Corpus(root, "unity_reader"));
        SaveTreeSeeds(Corpus(root, "save_tree"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
