// Kelvar.ini: ten characters that are never examined, then the game folder up to the line end.
#include "core/GameFolderConfig.h"

#include "core/Cp1252.h"
#include "core/FileDescriptor.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {

namespace {

constexpr std::size_t kKeyLength = 10; // "Directory="
constexpr std::string_view kKey = "Directory=";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Up to `limit` bytes from the start of an open file.
Result<std::string> ReadStart(const Fd& in, const std::filesystem::path& file, std::size_t limit)
{
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(in.get(), bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Problem(ProblemKind::Unreadable, file).WithSystemError(errno);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool StartsWithBom(const std::filesystem::path& file)
{
    const auto in = OpenRegularFile(file, O_RDONLY);
    if (!in)
        return false;
    const auto start = ReadStart(*in, file, kByteOrderMark.size());
    return start && *start == kByteOrderMark;
}

std::string DiscoverGameFolder(const std::filesystem::path& windowsFolder, const GameFolderPrompts& prompts)
{
    const auto browse = [&prompts] { return prompts.browse ? prompts.browse() : std::string(); };

    // An installer record that cannot be read or holds no line tells nothing: the same as none.
    const auto found = ReadFirstLine(FindFileNoCase(windowsFolder, "Df_inst.dat"));
    if (!found) {
        const auto usual = prompts.usual ? prompts.usual() : std::nullopt;
        if (usual && prompts.confirm && prompts.confirm(*usual))
            return *usual;
        return browse();
    }
    if (prompts.confirm && prompts.confirm(*found))
        return *found;
    return browse();
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

Result<std::string> ReadGameFolderConfig(const std::filesystem::path& iniFile)
{
    const auto in = OpenRegularFile(iniFile, O_RDONLY);
    if (!in)
        return in.Why();
    const auto start = ReadStart(*in, iniFile, kMaxFirstLineBytes);
    if (!start)
        return start.Why();
    std::string_view line = *start;
    line = line.substr(0, line.find_first_of("\r\n"));
    if (line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    const bool keyed = line.size() >= kKey.size()
        && std::equal(kKey.begin(), kKey.end(), line.begin(), [](char a, char b) {
               return a == b || (a >= 'A' && a <= 'Z' && b == a + 32) || (a >= 'a' && a <= 'z' && b == a - 32);
           });
    if (!keyed) {
        Problem noKey(ProblemKind::NoKey, iniFile);
        noKey.Detail = kKey;
        return noKey;
    }
    line.remove_prefix(kKey.size());
    std::string folder = DecodeUtf8OrCp1252(line);
    if (folder.empty())
        return Problem(ProblemKind::NoFolder, iniFile);
    return folder;
}

std::string DiscoveryQuestion(const std::string& folder)
{
    return "Kelvar has found Daggerfall in " + folder + "." + "\r\n" + "Is this correct?";
}

std::string CleanPickedFolder(std::string raw)
{
    for (char& c : raw)
        if (c == '\0')
            c = ' ';
    raw.erase(raw.find_last_not_of(' ') + 1);
    return raw;
}

Status WriteGameFolderConfig(const std::filesystem::path& iniFile, const std::string& gameFolder, bool createIfMissing)
{
    namespace fs = std::filesystem;
    const auto notWritten = [&iniFile](
                                int error) { return Problem(ProblemKind::NotWritten, iniFile).WithSystemError(error); };
    // The setting is written whole into a new file beside the old one, flushed, and renamed over
    // it: a crash or a full disk part way leaves the old setting, never an empty file. A link
    // stays a link; the file it leads to is the one replaced.
    struct stat st = {};
    const bool exists = ::stat(iniFile.c_str(), &st) == 0;
    if (!exists && errno == ENOENT && !createIfMissing)
        return Problem(ProblemKind::NoFile, iniFile).WithSystemError(ENOENT);
    if (!exists && errno != ENOENT)
        return notWritten(errno);
    if (exists && !S_ISREG(st.st_mode))
        return notWritten(0);
    std::error_code ec;
    if (!exists && fs::is_symlink(fs::symlink_status(iniFile, ec)))
        return notWritten(0); // a link to nowhere: where the setting would go is not Kelvar's to choose
    const fs::path target = exists ? fs::canonical(iniFile, ec) : fs::absolute(iniFile, ec);
    if (ec)
        return notWritten(ec.value());
    const fs::path folder = target.parent_path();
    const fs::path temporary = folder / ("." + target.filename().string() + ".kelvar-" + std::to_string(::getpid()));
    ::unlink(temporary.c_str()); // left by a run that was cut off
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.get() < 0)
        return notWritten(errno);
    errno = 0;
    const bool written = (!exists || ::fchmod(fd.get(), st.st_mode & 07777) == 0)
        && WriteAll(fd.get(), "Directory=" + EncodeCp1252OrUtf8(gameFolder)) && ::fsync(fd.get()) == 0 && fd.close()
        && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return notWritten(error);
    }
    // The new setting is in place; until its folder is flushed a power cut could still bring the
    // old one back, so it is not called written.
    const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return notWritten(errno);
    return {};
}

std::string EstablishGameFolder(
    const std::filesystem::path& iniFile, const std::filesystem::path& windowsFolder, const GameFolderPrompts& prompts)
{
    std::error_code error;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(iniFile, error));
    auto stored = ReadFirstLineAfter(iniFile, kKeyLength, true, true);
    // A file that was opened but holds no folder is one Kelvar may rewrite; one it could not open
    // or read is left alone.
    const auto opened = [&stored] { return stored || stored.Why().Kind == ProblemKind::NoLine; };
    if (opened() && StartsWithBom(iniFile))
        stored = ReadFirstLineAfter(iniFile, kByteOrderMark.size() + kKeyLength, false, true);
    if (stored)
        return *stored;

    std::string gameFolder = DiscoverGameFolder(windowsFolder, prompts);
    // No folder found or chosen is nothing to remember: the file stays as it was, and one the
    // read above made (still empty) goes again, so the next start asks again.
    if (gameFolder.empty()) {
        if (!existed && std::filesystem::is_regular_file(iniFile, error)
            && std::filesystem::file_size(iniFile, error) == 0)
            std::filesystem::remove(iniFile, error);
        return gameFolder;
    }
    // Only a file the read above could open is rewritten, and it is never created here. A failed
    // write leaves the folder for this run, and the next start discovers again.
    if (opened())
        WriteGameFolderConfig(iniFile, gameFolder, false);
    return gameFolder;
}

} // namespace kelvar
