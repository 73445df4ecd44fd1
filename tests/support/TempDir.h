// Test fixtures shared by every test program: a temporary folder that is removed afterwards,
// whole-file reads for byte-for-byte comparisons, and a scoped change of working folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvar::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir final {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return m_path / rel; }

private:
    std::filesystem::path m_path;
};

// Makes a folder the process's working folder for the lifetime of the object.
class ScopedWorkingDir final {
public:
    explicit ScopedWorkingDir(const std::filesystem::path& dir);
    ~ScopedWorkingDir();
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::filesystem::path m_previous;
};

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, const char* value); // value nullptr clears it
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    bool m_hadValue = false;
    std::string m_oldValue;
};

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// Offsets at which two byte sequences differ (and every offset past the shorter one).
std::vector<std::size_t> DifferingOffsets(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

} // namespace kelvar::test
