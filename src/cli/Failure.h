// How a command ends when it cannot do what it was asked: the exit status a script tests and
// the line the user reads. Thrown where the fault is found, caught once in main.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kelvar::cli {

enum class ExitStatus {
    Done = 0,
    Refused = 1,   // an input was refused: nothing was written
    Usage = 2,     // the command line itself is wrong
    FileError = 3, // a file could not be read or written
    Differ = 4,    // diff --exit-code: the sides differ; no failure shares it, so a typo is no change
};

// Why, in a word a script can test whatever the language of the sentence: the "reason" of the
// JSON reports. A load's or a save's problem gives its kind (ProblemReason); these are the rest.
namespace reason {
inline constexpr const char* kBadUsage = "bad-usage";
inline constexpr const char* kRefused = "refused-input"; // none more exact was given
inline constexpr const char* kFileError = "file-error";  // none more exact was given
inline constexpr const char* kNoSuchFolder = "no-such-folder";
inline constexpr const char* kNoSlotFolders = "no-slot-folders";
inline constexpr const char* kNoSuchSlot = "no-such-slot";
inline constexpr const char* kAmbiguousSlot = "ambiguous-slot";
inline constexpr const char* kNoSuchRow = "no-such-row";
inline constexpr const char* kAmbiguousName = "ambiguous-name";
inline constexpr const char* kNotAValue = "not-a-value";     // not a number, or beyond the save's limits
inline constexpr const char* kTwoValues = "two-values";      // one row given two values
inline constexpr const char* kNotShowForm = "not-show-form"; // a file to apply not in the form show writes
inline constexpr const char* kRepeatedMember = "repeated-member";
inline constexpr const char* kInputUnreadable = "input-unreadable";
inline constexpr const char* kReadOnlyRow = "read-only-row"; // the file holds no place for the value
} // namespace reason

class Failure final : public std::runtime_error {
public:
    Failure(ExitStatus status, const std::string& message, std::string reason = {})
        : std::runtime_error(message), m_status(status), m_reason(std::move(reason))
    {
        if (m_reason.empty())
            m_reason = status == ExitStatus::Usage ? reason::kBadUsage
                : status == ExitStatus::FileError  ? reason::kFileError
                                                   : reason::kRefused;
    }
    ExitStatus Status() const { return m_status; }
    const std::string& Reason() const { return m_reason; }
    // The command printed its JSON report of this failure already.
    bool Reported() const { return m_reported; }
    Failure& MarkReported()
    {
        m_reported = true;
        return *this;
    }

private:
    ExitStatus m_status;
    std::string m_reason;
    bool m_reported = false;
};

[[noreturn]] inline void Refuse(const std::string& message, const std::string& why = reason::kRefused)
{
    throw Failure(ExitStatus::Refused, message, why);
}
[[noreturn]] inline void BadUsage(const std::string& message) { throw Failure(ExitStatus::Usage, message); }
[[noreturn]] inline void FileFailure(const std::string& message, const std::string& why = reason::kFileError)
{
    throw Failure(ExitStatus::FileError, message, why);
}

// A text as the user typed it, quoted so blanks and empty texts show in a message.
inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace kelvar::cli
