/*
 * Gives tests temporary changes to the file system and the process, plus whole-file helpers. The
 * three classes save or create state in their constructors and undo it in their destructors, so
 * nested objects must end in reverse order. The working folder and the environment belong to the
 * whole process, not to one thread.
 */
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace kelvar::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "kelvar-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Errors go into ec because an exception leaving a destructor would end the program. The
    // iterator enters a subfolder only when it advances, after the loop body has restored that
    // subfolder's permissions.
    std::error_code ec;
    // Tests make files read-only or unreadable; give them back before removing.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

ScopedWorkingDir::ScopedWorkingDir(const fs::path& dir) : m_previous(fs::current_path()) { fs::current_path(dir); }

ScopedWorkingDir::~ScopedWorkingDir()
{
    std::error_code ec;
    fs::current_path(m_previous, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    // The old value is copied before setenv can invalidate the pointer; m_hadValue tells a
    // variable set to nothing from an unset one.
    if (const char* old = std::getenv(name)) {
        m_hadValue = true;
        m_oldValue = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadValue)
        setenv(m_name.c_str(), m_oldValue.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

std::vector<unsigned char> ReadBytes(const fs::path& file)
{
    // A file that cannot be opened reads as empty here, with no error.
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::size_t> DifferingOffsets(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    std::vector<std::size_t> result;
    // Running to the longer size reports the tail too: {1, 2} against {1, 3, 4} gives offsets 1
    // and 2.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            result.push_back(i);
    return result;
}

} // namespace kelvar::test
