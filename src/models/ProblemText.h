// The window's words, in the user's language, for what stopped a load, a read or a write.
#pragma once

#include "core/Problem.h"

#include <QString>

namespace kelvar {

// One sentence (the empty text for no problem). Paths and file names stand as they are; the
// reader's own English note on a damaged text is left to the command line.
QString ProblemText(const Problem& problem);

// The system's reason as the save's and the restore's sentences end: ": reason", or nothing when
// the system gave none.
QString ErrorEnding(const Problem& problem);

// The system's error number as a phrase, in the user's language ("access is refused").
QString SystemErrorText(int error);

} // namespace kelvar
