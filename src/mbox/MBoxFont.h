// The one face of every text in the box: bold, 8.25 points, sans-serif.
#pragma once

#include <QFont>

namespace kelvar::mbox {

QFont MBoxFont();

} // namespace kelvar::mbox
