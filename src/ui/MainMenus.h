// The main window's menus and its tool bar tblMenus, with the actions behind them. The tool bar
// reports its buttons by key; the window compares the key itself.
#pragma once

#include "ui/WindowSettings.h"

#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

namespace kelvar {

class MainMenus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainMenus)

public:
    MainMenus(QMainWindow* window, QWidget* toolBarParent);

    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* SaveButton() const { return m_saveButton; }
    QAction* MenuSave() const { return m_save; }
    QAction* MenuQuit() const { return m_quit; }
    QAction* MenuRestoreBackup() const { return m_restoreBackup; }
    QAction* MenuUndo() const { return m_undo; }
    QAction* MenuRedo() const { return m_redo; }
    QAction* MenuFind() const { return m_find; }
    QAction* MenuSelectAll() const { return m_selectAll; }
    QAction* MenuRevertToFile() const { return m_revertToFile; }
    QAction* MenuPendingChanges() const { return m_pendingChanges; }
    QAction* MenuClearCriminalRecord() const { return m_clearCriminalRecord; }
    QAction* MenuConfiguration() const { return m_configuration; }
    // Comparing with another side, and the slot's history.
    QAction* MenuHistory() const { return m_history; }
    QAction* MenuCompareWith() const { return m_compareWith; }
    QAction* MenuStopComparing() const { return m_stopComparing; }
    QAction* MenuOnlyDiffering() const { return m_onlyDiffering; }
    QAction* MenuTakeChosen() const { return m_takeChosen; }
    QAction* MenuTakeAll() const { return m_takeAll; }
    QAction* MenuMusic() const { return m_music; }
    QMenu* MenuRecentFolders() const { return m_recentFolders; }
    QAction* MenuHelpTopics() const { return m_helpTopics; }
    QAction* MenuEnglish() const { return m_english; }
    QAction* MenuFrench() const { return m_french; }
    QAction* MenuAbout() const { return m_about; }

    static QString KeyOf(const QAction* button);

    // Puts a field at the tool bar's right-hand end, after its buttons.
    void AddToToolBar(QWidget* field);

    // One entry per folder, newest first, numbered as its access key; none leaves the menu
    // disabled.
    void SetRecentFolders(const QList<WindowSettings::RecentFolder>& folders);

signals:
    // ButtonClick of the tool bar, with the pressed button's key.
    void ToolButtonClicked(const QString& key);
    void RecentFolderChosen(const QString& folder);

private:
    QAction* AddButton(const QString& key, int icon, const QString& tooltip);

    QToolBar* m_toolBar;
    QAction* m_saveButton;
    QAction* m_save;
    QAction* m_quit;
    QAction* m_restoreBackup;
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_find;
    QAction* m_selectAll;
    QAction* m_revertToFile;
    QAction* m_pendingChanges;
    QAction* m_clearCriminalRecord;
    QAction* m_configuration;
    QAction* m_history;
    QAction* m_compareWith;
    QAction* m_stopComparing;
    QAction* m_onlyDiffering;
    QAction* m_takeChosen;
    QAction* m_takeAll;
    QAction* m_music;
    QMenu* m_recentFolders;
    QAction* m_helpTopics;
    QAction* m_english;
    QAction* m_french;
    QAction* m_about;
};

} // namespace kelvar
