// Preset answers and the record of asked boxes, as the interceptor every MBox call consults.
#include "support/MBoxTestSeam.h"

#include <deque>
#include <utility>

namespace kelvar::MBoxTestSeam {
namespace {

class PresetInterceptor final : public MBoxInterceptor {
public:
    PresetInterceptor() { SetMBoxInterceptor(this); }
    ~PresetInterceptor() override { SetMBoxInterceptor(nullptr); }

    std::optional<std::int16_t> Intercept(const MBoxQuestion& question) override
    {
        asked.push_back(question);
        if (presets.empty())
            return std::nullopt;
        const std::int16_t answer = presets.front();
        presets.pop_front();
        if (whileShown)
            whileShown();
        return answer;
    }

    std::deque<std::int16_t> presets;
    std::function<void()> whileShown;
    std::vector<AskedBox> asked;
};

// Installed when the test program starts, so the record holds every box from the first.
PresetInterceptor g_seam;

} // namespace

void PresetAnswers(std::vector<std::int16_t> answers) { g_seam.presets.assign(answers.begin(), answers.end()); }

const std::vector<AskedBox>& AskedBoxes() { return g_seam.asked; }

void WhileAsked(std::function<void()> whileShown) { g_seam.whileShown = std::move(whileShown); }

void Reset()
{
    g_seam.presets.clear();
    g_seam.whileShown = nullptr;
    g_seam.asked.clear();
}

} // namespace kelvar::MBoxTestSeam
