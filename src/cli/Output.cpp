/*
 * Collects bytes in the stream buffer and writes them out when it is full, flushed or destroyed,
 * each path going through Drain. Once a write has failed, m_error makes later drains fail without
 * writing.
 */
#include "cli/Output.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kelvar::cli {

OutputBuffer::OutputBuffer(int fd) : m_fd(fd) { setp(m_buffer.data(), m_buffer.data() + m_buffer.size()); }

// Nothing can ask for Error() after this, so a caller that reports failures must flush first.
OutputBuffer::~OutputBuffer() { Drain(); }

bool OutputBuffer::Drain()
{
    const char* at = pbase();
    const char* const end = pptr();
    while (at < end && m_error == 0) {
        const ssize_t n = ::write(m_fd, at, static_cast<std::size_t>(end - at));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes for a non-empty range sets no errno, so it counts as EIO instead of
        // looping for ever.
        if (n <= 0)
            m_error = n < 0 ? errno : EIO;
        else
            at += n;
    }
    // What could not be written is dropped: the failure is what the user needs to hear of.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c)
{
    if (!Drain())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // Called with eof, success must still differ from eof.
    return traits_type::not_eof(c);
}

std::streamsize OutputBuffer::xsputn(const char* s, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() && !Drain())
            return done;
        const auto room = static_cast<std::streamsize>(epptr() - pptr());
        const std::streamsize part = std::min(room, n - done);
        std::memcpy(pptr(), s + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int OutputBuffer::sync() { return Drain() ? 0 : -1; }

} // namespace kelvar::cli
