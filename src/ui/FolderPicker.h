// BrowseGameFolder's picker: the platform's folder dialog, modal to the main window, with a
// seam for tests to answer it without a dialog.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kelvar {

// The folder the user chose, made a folder text (NULs as blanks, no trailing blanks), or the
// empty text when the dialog was closed without a choice.
std::string BrowseGameFolder(QWidget* owner);

namespace FolderPickerTestSeam {
// Each following BrowseGameFolder takes the next answer (nullopt: cancelled) without a dialog.
void PresetAnswers(std::vector<std::optional<QString>> answers);
int TimesAsked();
void Reset();
} // namespace FolderPickerTestSeam

} // namespace kelvar
