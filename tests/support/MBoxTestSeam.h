// Lets the tests of MBox's callers answer its questions without a window or a timer, and see
// what was asked: an MBox interceptor, installed for the whole test program. The box itself is
// always tested for real.
#pragma once

#include "mbox/MBox.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kelvar::MBoxTestSeam {

using AskedBox = MBoxQuestion;

// Each following MBox call takes the next answer, the index of a button (0 = the left or only
// one), and shows no window.
void PresetAnswers(std::vector<std::int16_t> answers);

// Every MBox call, preset or real, in order; the title is the one shown (the default filled in).
const std::vector<AskedBox>& AskedBoxes();

// Runs `whileShown` at each following MBox call that takes a preset answer, before it answers:
// what a user's reading time lets happen meanwhile (the event loop running under a real box).
void WhileAsked(std::function<void()> whileShown);

// Clears the preset answers, what runs while asked and the record.
void Reset();

} // namespace kelvar::MBoxTestSeam
