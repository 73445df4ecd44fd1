// How a command ends when it cannot do what it was asked: the exit status a script tests and
// the line the user reads. Thrown where the fault is found, caught once in main.
#pragma once

#include <stdexcept>
#include <string>

namespace kelvar::cli {

enum class ExitStatus {
    Done = 0,
    Refused = 1,   // an input was refused: nothing was written
    Usage = 2,     // the command line itself is wrong
    FileError = 3, // a file could not be read or written
};

class Failure final : public std::runtime_error {
public:
    Failure(ExitStatus status, const std::string& message) : std::runtime_error(message), m_status(status) {}
    ExitStatus Status() const { return m_status; }

private:
    ExitStatus m_status;
};

[[noreturn]] inline void Refuse(const std::string& message) { throw Failure(ExitStatus::Refused, message); }
[[noreturn]] inline void BadUsage(const std::string& message) { throw Failure(ExitStatus::Usage, message); }
[[noreturn]] inline void FileFailure(const std::string& message) { throw Failure(ExitStatus::FileError, message); }

// A text as the user typed it, quoted so blanks and empty texts show in a message.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace kelvar::cli
