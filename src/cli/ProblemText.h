// The command line's English for what stopped a load or a read.
#pragma once

#include "core/Problem.h"

#include <string>

namespace kelvar::cli {

// One sentence (or none for no problem): the file by its path, the counts, the system's reason.
std::string ProblemText(const Problem& problem);

} // namespace kelvar::cli
