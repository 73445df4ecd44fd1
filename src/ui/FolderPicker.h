// BrowseGameFolder's picker: the platform's folder dialog, modal to the main window, or an
// interceptor's answer where no dialog may be shown.
#pragma once

#include "core/GameFolderCheck.h"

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
// The same, with the slot the pick named (a slot's or one save's folder), or -1.
std::optional<CheckedGameFolder> PickGameChoice(QWidget* owner, const std::string& current);

// The same check for a folder chosen another way (dropped on the window): the game folder it
// stands for, or nullopt after the refusal's message.
std::optional<std::string> AcceptGameFolder(const std::string& chosen);
std::optional<CheckedGameFolder> AcceptGameChoice(const std::string& chosen);

// Where the picker must not be shown (a window's tests choose folders without a dialog), an
// interceptor is told where each picker would open and may answer for it: a folder, or an empty
// text for a cancel; nullopt lets the picker show.
class FolderPickerInterceptor {
public:
    virtual ~FolderPickerInterceptor() = default;
    virtual std::optional<QString> Intercept(const QString& startFolder) = 0;
};

// Installs the interceptor every following BrowseGameFolder consults (nullptr: none). The caller
// keeps it alive while installed.
void SetFolderPickerInterceptor(FolderPickerInterceptor* interceptor);

} // namespace kelvar
