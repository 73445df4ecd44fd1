// The fault tables of slot loads and saves through the real window, shared by the tests that
// check what each case does to the files and lists and by the ones that check its words in
// another language.
#pragma once

#include "GameFolderMaker.h"
#include "core/SavevarsLayout.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace kelvar::test::faults {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

inline void CutTo(const fs::path& file, std::size_t size)
{
    auto bytes = ReadBytes(file);
    bytes.resize(size);
    WriteBytes(file, bytes);
}

inline void ReplaceWith(const fs::path& file, const std::function<void(const fs::path&)>& make)
{
    fs::remove_all(file);
    make(file);
}

struct DamagedSlot {
    const char* what;
    std::function<void(const fs::path& savevars)> damage;
    bool stillThere; // the path still names something, so the load goes past its existence test
    int regionRows;  // what the lists hold afterwards
    int factionRows;
    friend void PrintTo(const DamagedSlot& c, std::ostream* os) { *os << c.what; }
};

inline const std::size_t kRegionAreaEnd = RegionValueOffset(kRegionCount - 1) + 2; // 5942
inline std::size_t RecordEnd(int k) { return FactionRecordOffset(k) + kFactionRecordSize; }

// A slot's Savevars.dat damaged before a load: missing, empty, cut one byte short of each
// area's end, or a folder, FIFO, device or link in its place.
inline std::vector<DamagedSlot> DamagedSlots()
{
    return { DamagedSlot { "missing", [](const fs::path& f) { fs::remove(f); }, false, 62, 366 },
        DamagedSlot { "danglingLink",
            [](const fs::path& f) {
                fs::remove(f);
                fs::create_symlink(f.parent_path() / "gone", f);
            },
            false, 62, 366 },
        DamagedSlot { "empty", [](const fs::path& f) { CutTo(f, 0); }, true, 0, 0 },
        DamagedSlot { "oneByte", [](const fs::path& f) { CutTo(f, 1); }, true, 0, 0 },
        DamagedSlot { "endsInsideTheFirstRegionValue", [](const fs::path& f) { CutTo(f, 1061); }, true, 0, 0 },
        DamagedSlot {
            "oneByteShortOfTheRegionArea", [](const fs::path& f) { CutTo(f, kRegionAreaEnd - 1); }, true, 61, 0 },
        DamagedSlot { "endsWithTheRegionArea", [](const fs::path& f) { CutTo(f, kRegionAreaEnd); }, true, 62, 0 },
        DamagedSlot { "oneByteShortOfRecord0", [](const fs::path& f) { CutTo(f, RecordEnd(0) - 1); }, true, 62, 0 },
        DamagedSlot { "endsWithRecord0", [](const fs::path& f) { CutTo(f, RecordEnd(0)); }, true, 62, 1 },
        DamagedSlot {
            "oneByteShortOfRecord183", [](const fs::path& f) { CutTo(f, RecordEnd(183) - 1); }, true, 62, 183 },
        DamagedSlot {
            "oneByteShortOfTheFactionArea", [](const fs::path& f) { CutTo(f, kFactionAreaEnd - 1); }, true, 62, 365 },
        DamagedSlot { "folder",
            [](const fs::path& f) {
                fs::remove(f);
                fs::create_directory(f);
            },
            true, 0, 0 },
        DamagedSlot { "fifo",
            [](const fs::path& f) {
                fs::remove(f);
                ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
            },
            true, 0, 0 },
        DamagedSlot { "linkToDevZero",
            [](const fs::path& f) {
                fs::remove(f);
                fs::create_symlink("/dev/zero", f);
            },
            true, 0, 0 } };
}

struct BrokenSlot {
    const char* what;
    std::function<void(const fs::path& savevars, const Bytes& original)> damage;
    const char* reason; // part of the sentence the box gives
    // The same file, changed where it lies: the save first asks whether to write over the
    // game's change (answered Overwrite here), and the write then finds what it finds.
    bool changedInPlace;
    friend void PrintTo(const BrokenSlot& c, std::ostream* os) { *os << c.what; }
};

inline constexpr const char* kTooShort = "too short";
inline constexpr const char* kCannotOpen = "missing or cannot be opened";
inline constexpr const char* kNotAFile = "not a regular file";
inline constexpr const char* kReplaced = "no longer the file that was loaded";
inline constexpr const char* kOutside = "outside the game folder";

// A slot's Savevars.dat damaged, removed or replaced between the load and the save.
inline std::vector<BrokenSlot> BrokenSlots()
{
    return { BrokenSlot { "deleted", [](const fs::path& f, const Bytes&) { fs::remove(f); }, kCannotOpen, false },
        BrokenSlot {
            "truncatedToNothing", [](const fs::path& f, const Bytes&) { fs::resize_file(f, 0); }, kTooShort, true },
        BrokenSlot { "truncatedInsideTheRegions", [](const fs::path& f, const Bytes&) { fs::resize_file(f, 5000); },
            kTooShort, true },
        BrokenSlot { "oneByteShortOfAnEditedValue",
            [](const fs::path& f, const Bytes&) { fs::resize_file(f, FactionReputationOffset(0) + 1); }, kTooShort,
            true },
        BrokenSlot { "replacedByAShorterFile",
            [](const fs::path& f, const Bytes& o) {
                ReplaceWith(f, [&](const fs::path& p) { WriteBytes(p, Bytes(o.begin(), o.begin() + 39000)); });
            },
            kReplaced, false },
        BrokenSlot { "replacedByTheSameBytes",
            [](const fs::path& f, const Bytes& o) { ReplaceWith(f, [&](const fs::path& p) { WriteBytes(p, o); }); },
            kReplaced, false },
        BrokenSlot { "replacedByAFolder",
            [](const fs::path& f, const Bytes&) { ReplaceWith(f, [](const fs::path& p) { fs::create_directory(p); }); },
            kCannotOpen, false },
        BrokenSlot { "replacedByAFifo",
            [](const fs::path& f, const Bytes&) {
                ReplaceWith(f, [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); });
            },
            kNotAFile, false },
        BrokenSlot { "replacedByALinkToDevNull",
            [](const fs::path& f, const Bytes&) {
                ReplaceWith(f, [](const fs::path& p) { fs::create_symlink("/dev/null", p); });
            },
            kOutside, false },
        BrokenSlot { "replacedByALinkToAFileOutside",
            [](const fs::path& f, const Bytes& o) {
                const fs::path outside = f.parent_path().parent_path().parent_path() / "outside.dat";
                WriteBytes(outside, o);
                ReplaceWith(f, [&](const fs::path& p) { fs::create_symlink(outside, p); });
            },
            kOutside, false },
        BrokenSlot { "replacedByADanglingLink",
            [](const fs::path& f, const Bytes&) {
                ReplaceWith(f, [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); });
            },
            kCannotOpen, false } };
}

} // namespace kelvar::test::faults
