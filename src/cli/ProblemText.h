// The command line's English for what stopped a load, a read or a write.
#pragma once

#include "core/Problem.h"

#include <string>

namespace kelvar::cli {

// One sentence (or none for no problem): the file by its path, the counts, the system's reason.
std::string ProblemText(const Problem& problem);

// The system's reason as the save's and the restore's sentences end: ": reason", or nothing when
// the system gave none.
std::string ErrorEnding(const Problem& problem);

// Why a settings file (Kelvar.ini) gives no game folder, led by the file's path, to stand inside
// a longer sentence ("... and /home/me/Kelvar.ini does not exist (...)").
std::string SettingsProblemText(const Problem& problem);

// The problem's kind as a script tests it, the same in every language: "changed-since-load".
std::string ProblemReason(const Problem& problem);

} // namespace kelvar::cli
