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
// empty text when the dialog was closed without a choice. The dialog opens at startAt when
// that folder exists, else in Daggerfall Unity's data folder when that holds saves, else on the
// desktop.
std::string BrowseGameFolder(QWidget* owner, const std::string& startAt = {});

// The Configuration command's choice: the picker, opened at the current folder, until the user
// picks a game folder or cancels (nullopt: the current folder stays). A slot folder stands for
// its parent and a folder holding DAGGER for DAGGER; a folder without any slot folder is
// refused with a message, and the picker comes back.
std::optional<std::string> PickGameFolder(QWidget* owner, const std::string& current);

// The same check for a folder chosen another way (dropped on the window): the game folder it
// stands for, or nullopt after the refusal's message.
std::optional<std::string> AcceptGameFolder(const std::string& chosen);

namespace FolderPickerTestSeam {
// Each following BrowseGameFolder takes the next answer (nullopt: cancelled) without a dialog.
void PresetAnswers(std::vector<std::optional<QString>> answers);
int TimesAsked();
// The folder the last picker opened at.
QString LastStartFolder();
void Reset();
} // namespace FolderPickerTestSeam

} // namespace kelvar
