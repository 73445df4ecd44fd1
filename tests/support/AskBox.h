// The box's own tests count its buttons from the left, as its design table does: AskBox asks a
// real box by the row's and the picture's numbers, and returns (and keeps, for the checks after
// it) the index of the button that answered.
#pragma once

#include "mbox/MBox.h"

#include <optional>

namespace kelvar::test {

inline int& LastAnswerIndex()
{
    static int index = 0;
    return index;
}

inline int IndexOf(MBoxButtons buttons, MBoxAnswer answer)
{
    for (int i = 0; i < 3; ++i)
        if (AnswerAt(buttons, i) == answer)
            return i;
    return 0;
}

inline int AskBox(const QString& message, const std::optional<QString>& title = std::nullopt, int buttonSet = 0,
    int icon = 0, std::optional<double> leftTwips = std::nullopt, std::optional<double> topTwips = std::nullopt)
{
    const auto buttons = static_cast<MBoxButtons>(buttonSet);
    LastAnswerIndex() = IndexOf(
        buttons, MBox(message, title, buttons, static_cast<MBoxIcon>(icon), leftTwips, topTwips));
    return LastAnswerIndex();
}

} // namespace kelvar::test
