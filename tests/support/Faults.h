// Fault injection on real files: a snapshot of a whole folder tree to prove that nothing changed
// where nothing was asked for, a file or folder made unwritable in a way that binds the superuser
// too (CI runs as root), and the count of bytes this process has read.
#pragma once

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvar::test {

// Every entry under a folder: its kind and, for a regular file, its bytes; for a link, its target.
class TreeSnapshot final {
public:
    explicit TreeSnapshot(const std::filesystem::path& root) : m_root(root)
    {
        namespace fs = std::filesystem;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path rel = fs::relative(it->path(), root);
            const fs::file_status st = it->symlink_status();
            std::string content;
            if (fs::is_symlink(st)) {
                content = "link:" + fs::read_symlink(it->path()).string();
            } else if (fs::is_regular_file(st)) {
                content = "file:" + FileDigest(it->path());
            } else if (fs::is_directory(st)) {
                content = "folder";
            } else {
                content = "other:" + std::to_string(static_cast<int>(st.type()));
            }
            m_entries.emplace(rel.string(), std::move(content));
        }
    }

    // What differs from `before` (added, removed or changed entries), apart from the paths in
    // `except`, whose changes the test checks itself.
    std::vector<std::string> ChangesSince(
        const TreeSnapshot& before, const std::set<std::filesystem::path>& except = {}) const
    {
        std::set<std::string> skip;
        for (const auto& p : except)
            skip.insert(std::filesystem::relative(p, m_root).string());
        std::vector<std::string> changes;
        for (const auto& [path, content] : before.m_entries) {
            if (skip.count(path))
                continue;
            const auto now = m_entries.find(path);
            if (now == m_entries.end())
                changes.push_back("removed " + path);
            else if (now->second != content)
                changes.push_back("changed " + path);
        }
        for (const auto& [path, content] : m_entries)
            if (!skip.count(path) && !before.m_entries.count(path))
                changes.push_back("added " + path);
        return changes;
    }

private:
    // The size and a hash of the bytes: the tests' files run up to 50 MB, and a change that keeps
    // the hash is not a thing a test provokes by chance.
    static std::string FileDigest(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes;
        char block[1 << 16];
        while (in.read(block, sizeof block) || in.gcount() > 0)
            bytes.append(block, static_cast<std::size_t>(in.gcount()));
        return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string> {}(bytes));
    }

    std::filesystem::path m_root;
    std::map<std::string, std::string> m_entries;
};

// Makes a file or folder unwritable for as long as it lives: the immutable attribute where the
// file system and the caller's rights allow it (it binds root too; a folder then takes no new
// entries), else, for an ordinary user, the write permission taken away. Active() says whether
// either took; a test skips when neither could.
class Unwritable final {
public:
    explicit Unwritable(const std::filesystem::path& path) : m_path(path)
    {
        if (SetImmutable(true)) {
            m_immutable = true;
        } else if (::geteuid() != 0) {
            namespace fs = std::filesystem;
            m_perms = fs::status(path).permissions();
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        }
    }
    ~Unwritable()
    {
        if (m_immutable)
            SetImmutable(false);
        else if (m_perms) {
            std::error_code ec;
            std::filesystem::permissions(m_path, *m_perms, ec);
        }
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool Active() const { return m_immutable || m_perms.has_value(); }

private:
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::filesystem::path m_path;
    bool m_immutable = false;
    std::optional<std::filesystem::perms> m_perms;
};

// Bytes this process has had from read calls so far (the kernel's count), or nullopt where the
// kernel does not keep it.
inline std::optional<std::uint64_t> BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return std::nullopt;
}

// A file of `size` bytes whose first `head` bytes are given and whose rest is a hole (it reads as
// NUL bytes and takes no room on disk), so a huge file costs nothing to make.
inline void WriteSparseFile(const std::filesystem::path& file, const std::string& head, std::uintmax_t size)
{
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    std::filesystem::resize_file(file, size);
}

} // namespace kelvar::test
