// Lets the window's tests choose game folders without a dialog, and see where the picker opened:
// a folder-picker interceptor, installed for the whole test program.
#pragma once

#include "ui/FolderPicker.h"

#include <QString>

#include <optional>
#include <vector>

namespace kelvar::FolderPickerTestSeam {

// Each following BrowseGameFolder takes the next answer (nullopt: cancelled) without a dialog.
void PresetAnswers(std::vector<std::optional<QString>> answers);
// How many pickers were opened, answered or not.
int TimesAsked();
// The folder the last picker opened at.
QString LastStartFolder();
void Reset();

} // namespace kelvar::FolderPickerTestSeam
