// The per-user folders a test program may write (backups, settings): a folder of the build
// tree, never the user's own. Run before anything reads the environment.
#pragma once

#include <cstdlib>
#include <string>

namespace kelvar::test {

inline void UseTestHome(const char* home)
{
    const std::string root(home);
    ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
}

} // namespace kelvar::test
