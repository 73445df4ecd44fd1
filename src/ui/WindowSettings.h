// What the main window keeps between runs: its size, place and maximized state, and the widths
// of the lists' columns. They live in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), in kelvar/kelvar.conf: Kelvar.ini stays the one line that names the game folder.
#pragma once

#include <QList>
#include <QString>

class QMainWindow;

namespace kelvar {

class ListView;

class WindowSettings final {
public:
    WindowSettings(QMainWindow& window, QList<ListView*> lists);

    // The file, looked up anew each time, so that a changed XDG_CONFIG_HOME is followed. Empty
    // when the system has no configuration folder.
    static QString FilePath();

    // Before the window is first shown: what the last run kept, where it kept anything.
    void Restore();
    // When the window closes.
    void Store() const;

private:
    QMainWindow& m_window;
    QList<ListView*> m_lists;
};

} // namespace kelvar
