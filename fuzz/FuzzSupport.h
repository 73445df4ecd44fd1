// Shared by the fuzz targets: a property check that aborts so libFuzzer keeps the input that
// broke it, a private temporary folder per fuzzing process, and whole-file writes and reads
// for the targets that hand their input to a reader of files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

namespace kelvar::fuzz {

// Removed when the process ends normally; a crash leaves it for whoever looks at the finding.
inline const std::filesystem::path& ProcessTempDir()
{
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvar-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ProcessTempDir(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        std::abort();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    WriteFile(file, bytes.data(), bytes.size());
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::string bytes;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return bytes;
    char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        bytes.append(block, n);
    std::fclose(f);
    return bytes;
}

} // namespace kelvar::fuzz
