// Preset answers and the record of asked boxes, behind MBoxTestSeam.h.
#include "mbox/MBoxTestSeamHooks.h"

#include <deque>

namespace kelvar::MBoxTestSeam {
namespace {

    // Holds one process-wide queue of preset answers, taken from the front, and one log of asked
    // boxes, added to at the back; neither affects the other.
    struct SeamState {
        std::deque<std::int16_t> presets;
        std::vector<AskedBox> asked;
    };

    SeamState& state()
    {
        static SeamState s;
        return s;
    }

} // namespace

void PresetAnswers(std::vector<std::int16_t> answers)
{
    // Replaces the queue, so answers left from an earlier call are dropped.
    state().presets.assign(answers.begin(), answers.end());
}

const std::vector<AskedBox>& AskedBoxes()
{
    // This is the live log: a later RecordAsked or Reset can invalidate references to its
    // elements.
    return state().asked;
}

void Reset()
{
    state().presets.clear();
    state().asked.clear();
}

namespace detail {

    void RecordAsked(AskedBox asked)
    {
        state().asked.push_back(std::move(asked));
    }

    std::optional<std::int16_t> TakePresetAnswer()
    {
        auto& presets = state().presets;
        if (presets.empty())
            return std::nullopt;
        const std::int16_t answer = presets.front();
        presets.pop_front();
        return answer;
    }

} // namespace detail
} // namespace kelvar::MBoxTestSeam
