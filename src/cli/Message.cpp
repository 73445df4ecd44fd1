/*
 * Passes a message through MessageText before it reaches standard error.
 */
#include "cli/Message.h"

#include "cli/Table.h"

#include <iostream>

namespace kelvar::cli {

void Say(std::string_view message) { std::cerr << "kelvar-cli: " << MessageText(message) << '\n'; }

} // namespace kelvar::cli
