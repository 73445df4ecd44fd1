// A save's file operations with faults planted: the nth write, file flush, folder flush or
// rename fails with a chosen error (and, if asked, every later one of its kind too, so that a
// roll-back fails as well), and a hook runs at the moment the save is about to write a file, as
// a game saving at that instant would. Everything else is the system's own call.
#pragma once

#include "core/SaveFileOps.h"
#include "core/SlotSave.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace kelvar::test {

class FailingFileOps final : public SaveFileOps {
public:
    enum class Op { Write, SyncFile, SyncFolder, Rename };

    // The call numbered `nth` (from 0) of `op` fails with `error`; with `andLater`, so does
    // every call of `op` after it.
    void FailAt(Op op, int nth, int error = EIO, bool andLater = false) { m_faults[op] = { nth, error, andLater }; }
    int Calls(Op op) const
    {
        const auto it = m_calls.find(op);
        return it == m_calls.end() ? 0 : it->second;
    }

    // Run right before the save opens a file of the slot to write it (or for the last look
    // before the rename over it).
    std::function<void(const std::filesystem::path&)> OnBeforeWrite;

    // Run right before a new file is put in place of `file` (renamed over it or exchanged with
    // it), after the last look: a game saving in that window.
    std::function<void(const std::filesystem::path&)> OnBeforeRename;
    // Run right before each write of bytes in place (a classic save's values), with its number
    // from 0: a game saving between the last look and the writes, or among them.
    std::function<void(int nth)> OnWriteAt;
    // A file system that cannot exchange two names (as some network ones cannot).
    bool NoExchange = false;

    void BeforeWrite(const std::filesystem::path& file) override
    {
        if (OnBeforeWrite)
            OnBeforeWrite(file);
    }
    ssize_t WriteAt(int fd, const void* bytes, std::size_t count, off_t offset) override
    {
        if (OnWriteAt)
            OnWriteAt(m_writesAt++);
        return Fails(Op::Write) ? -1 : SaveFileOps::WriteAt(fd, bytes, count, offset);
    }
    ssize_t Write(int fd, const void* bytes, std::size_t count) override
    {
        return Fails(Op::Write) ? -1 : SaveFileOps::Write(fd, bytes, count);
    }
    int SyncFile(int fd) override { return Fails(Op::SyncFile) ? -1 : SaveFileOps::SyncFile(fd); }
    int SyncFolder(int fd) override { return Fails(Op::SyncFolder) ? -1 : SaveFileOps::SyncFolder(fd); }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        if (OnBeforeRename)
            OnBeforeRename(to);
        return Fails(Op::Rename) ? -1 : SaveFileOps::Rename(from, to);
    }
    // Counted with the renames: either puts a new file in place.
    int Exchange(const std::filesystem::path& a, const std::filesystem::path& b) override
    {
        if (NoExchange) {
            errno = EINVAL;
            return -1;
        }
        if (OnBeforeRename)
            OnBeforeRename(b);
        return Fails(Op::Rename) ? -1 : SaveFileOps::Exchange(a, b);
    }

private:
    struct Fault {
        int Nth;
        int Error;
        bool AndLater;
    };

    bool Fails(Op op)
    {
        const int call = m_calls[op]++;
        const auto it = m_faults.find(op);
        if (it == m_faults.end() || call < it->second.Nth || (call > it->second.Nth && !it->second.AndLater))
            return false;
        errno = it->second.Error;
        return true;
    }

    std::map<Op, Fault> m_faults;
    std::map<Op, int> m_calls;
    int m_writesAt = 0;
};

// A save report told in a line, for a failing assertion to show.
inline std::string Describe(const SaveReport& report)
{
    std::string text = "status " + std::to_string(static_cast<int>(report.Status)) + ", problem "
        + std::to_string(static_cast<int>(report.Why.Kind)) + " about " + report.Target.string() + ", error "
        + std::to_string(report.Why.SystemError)
        + (report.Why.Cause ? ", cause " + std::to_string(static_cast<int>(report.Why.Cause->Kind)) + " about "
                    + report.Why.Cause->Path.string()
                            : "");
    for (const FileReport& f : report.Files)
        text += "; " + f.File.filename().string() + " state " + std::to_string(static_cast<int>(f.State)) + ", "
            + std::to_string(f.Written) + " of " + std::to_string(f.Values) + " written";
    return text;
}

} // namespace kelvar::test
