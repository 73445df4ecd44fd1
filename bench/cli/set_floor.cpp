// The least durable work of `kelvar-cli set` on one value, for bench/cli/run-cli.sh to measure
// the command against: read the file, write its backup and flush it, write the value's two
// bytes in place and flush the file.
//     cli_set_floor FILE BACKUP OFFSET
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const int in = ::open(argv[1], O_RDWR | O_CLOEXEC);
    if (in < 0)
        return 1;
    std::vector<unsigned char> bytes(1 << 20);
    const ssize_t size = ::read(in, bytes.data(), bytes.size());
    if (size <= 0)
        return 1;
    const int backup = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (backup < 0 || ::write(backup, bytes.data(), static_cast<std::size_t>(size)) != size || ::fsync(backup) != 0)
        return 1;
    ::close(backup);
    const unsigned char value[2] = { 20, 0 };
    const off_t offset = static_cast<off_t>(std::strtoll(argv[3], nullptr, 10));
    if (::pwrite(in, value, sizeof value, offset) != 2 || ::fsync(in) != 0)
        return 1;
    ::close(in);
    return 0;
}
