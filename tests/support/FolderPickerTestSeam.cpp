// Preset folder choices, as the interceptor every folder picker consults.
#include "support/FolderPickerTestSeam.h"

#include <deque>

namespace kelvar::FolderPickerTestSeam {
namespace {

class PresetInterceptor final : public FolderPickerInterceptor {
public:
    PresetInterceptor() { SetFolderPickerInterceptor(this); }
    ~PresetInterceptor() override { SetFolderPickerInterceptor(nullptr); }

    std::optional<QString> Intercept(const QString& startFolder) override
    {
        ++asked;
        lastStart = startFolder;
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front().value_or(QString());
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<QString>> answers;
    int asked = 0;
    QString lastStart;
};

// Installed when the test program starts, so the count holds every picker from the first.
PresetInterceptor g_seam;

} // namespace

void PresetAnswers(std::vector<std::optional<QString>> answers)
{
    g_seam.answers.assign(answers.begin(), answers.end());
}

int TimesAsked() { return g_seam.asked; }

QString LastStartFolder() { return g_seam.lastStart; }

void Reset()
{
    g_seam.answers.clear();
    g_seam.asked = 0;
    g_seam.lastStart.clear();
}

} // namespace kelvar::FolderPickerTestSeam
