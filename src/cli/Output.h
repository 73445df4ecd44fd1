// Standard output for the data a command prints: written in large blocks straight to the
// descriptor, and the first failure kept with its reason, so that a full disk or a closed pipe
// is reported rather than taken for a whole output.
#pragma once

#include <array>
#include <streambuf>

namespace kelvar::cli {

class OutputBuffer final : public std::streambuf {
public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer() override;

    // The errno of the first write that failed, 0 when none did.
    int Error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    bool Drain();

    int m_fd;
    int m_error = 0;
    std::array<char, 64 * 1024> m_buffer {};
};

} // namespace kelvar::cli
