// Lets the tests of MBox's callers answer its questions without a window or a timer, and see
// what was asked. The box itself is always tested for real.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kelvar::MBoxTestSeam {

struct AskedBox {
    QString message;
    QString title;
    std::int32_t buttonSet;
    std::int32_t icon;
};

// Each following MBox call takes the next answer: it sets MBoxResult and shows no window.
void PresetAnswers(std::vector<std::int16_t> answers);

// Every MBox call, preset or real, in order; the title is the one shown (the default filled in).
const std::vector<AskedBox>& AskedBoxes();

// Clears the preset answers and the record.
void Reset();

} // namespace kelvar::MBoxTestSeam
