// A line on standard error, "kelvar-cli: " and the message: every message goes through here, so
// that a name read from a save (an ESC sequence, a newline, a mark that reverses the text) is
// shown escaped wherever it is printed, in the form the commands take back.
#pragma once

#include <string_view>

namespace kelvar::cli {

void Say(std::string_view message);

} // namespace kelvar::cli
