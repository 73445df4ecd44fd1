// Kelvar.ini: ten characters that are never examined, then the game folder up to the line end.
#include "core/GameFolderConfig.h"

#include "core/Cp1252.h"
#include "core/GamePaths.h"
#include "core/TextFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvar {

namespace {

    constexpr std::size_t kKeyLength = 10; // "Directory="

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

bool WriteGameFolderConfig(const std::filesystem::path& iniFile, const std::string& gameFolder, bool createIfMissing)
{
    // O_NONBLOCK: a FIFO in the file's place fails the open instead of hanging the start.
    const int flags = O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (createIfMissing ? O_CREAT : 0);
    const int fd = ::open(iniFile.c_str(), flags, 0666);
    if (fd < 0)
        return false;
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, "Directory=" + EncodeCp1252OrUtf8(gameFolder));
    ok = ::close(fd) == 0 && ok;
    return ok;
}

std::string EstablishGameFolder(
    const std::filesystem::path& iniFile, const std::filesystem::path& windowsFolder, const GameFolderPrompts& prompts)
{
    const FirstLineRead stored = ReadFirstLineAfter(iniFile, kKeyLength, true, true);
    if (stored.line)
        return *stored.line;

    std::string gameFolder = DiscoverGameFolder(windowsFolder, prompts);
    // Only a file the read above could open is rewritten, and it is never created here. A failed
    // write leaves the folder for this run, and the next start discovers again.
    if (stored.opened)
        WriteGameFolderConfig(iniFile, gameFolder, false);
    return gameFolder;
}

} // namespace kelvar
