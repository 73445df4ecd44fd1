// frmKelvar, the program's one main window. It owns the session (the slot on screen), runs the
// startup while it is created and the shutdown when it closes, and hands everything else to its
// parts: the two pages, the slot strip, the menus and tool bar, the layout pass and the commands.
#pragma once

#include "ui/TwipsGeometry.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

class QStatusBar;

namespace kelvar {

class ColumnSorter;
class CompareCommands;
class EditHistory;
class FactionPage;
class FindField;
class GuildPage;
class LineControl;
class MainMenus;
class ProgressDisplay;
class RegionPage;
class SaveCommand;
class SaveState;
class SlotSession;
class SlotStrip;
class TabStrip;
class GameFollow;
class ReloadBar;
class ReviewCommands;
class WindowLayout;
class WindowSettings;
class WindowTitle;

class MainWindow final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Runs the startup: music, centring, the remembered size, the game folder (which may ask
    // and show the picker before the window is shown), the slot names and the name tables.
    // gameFolderForThisRun (the command line's folder) stands in for Kelvar.ini's for this run
    // only: the file is neither read nor written.
    explicit MainWindow(QWidget* parent = nullptr, std::optional<std::string> gameFolderForThisRun = std::nullopt);
    ~MainWindow() override;

    // The twips every control was placed at, and the size the last layout pass measured: the
    // window's own layout state, which no control carries.
    const TwipsGeometry& Geometry() const { return m_geometry; }
    const WindowLayout& Layout() const { return *m_layout; }

    // The commands behind the menus and the tool bar.
    bool RunSave();
    void RunConfiguration();
    void RunRestoreBackup();
    // A save of the slot just loaded that began writing and never finished (killed, or the power
    // lost) is told, with the backup of each file it wrote, and Restore Backup offered at once.
    void NoticeUnfinishedSave();
    // Makes `folder` the game folder, as a Configuration choice does: the question about edits on
    // screen first, then Kelvar.ini, the slot names, and the slot on screen from the new folder.
    // `slot`, when the choice named one (0 and up), is the one shown.
    void ChangeGameFolder(const std::string& folder, int slot = -1);
    // Before the slot on screen is replaced: with values pending, asks whether to save them.
    // Yes saves (false when the save fails), No drops them, Cancel keeps them (false).
    bool MayLeaveSlot();
    // The start's slot load, which otherwise runs right after the first frame; for callers that
    // need the started window whole at once.
    void FinishStartup();
    // Why the command line's folder cannot be used, or empty: the status bar shows it, and the
    // program says it on standard error too.
    const QString& StartProblem() const { return m_startProblem; }
    void OnToolButton(const QString& key);
    void SwitchPage(int position);
    void FocusFirstRow();
    // After a page switch: the page's own chosen rows, or its first row when it has none.
    void FocusPageInView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Connect();
    void Startup(std::optional<std::string> gameFolderForThisRun);
    void ShowStatus(const QString& text);
    // Whether to save the edits on screen, the slot named.
    QString SaveQuestion() const;
    static QString UnusableFolderText(const std::string& given);
    // Puts the folder first in File > Recent Folders, and in the settings for the next run.
    void KeepRecentFolder(const std::string& folder);
    // Undo and redo, the find field, the caption, accessible names and the kept geometry.
    void BuildDesktopParts();
    void RunLayoutPass();
    // The reload bar lies across the top of the page in view.
    void PlaceReloadBar();
    // The guild page lies where the layout puts the faction page.
    void PlaceGuildPage();
    QSize OuterTwips() const;
    // Where the focus goes back after a command's dialogs: where it was, or the page's list
    // when it was in the menus or that control is gone.
    QPointer<QWidget> FocusToGiveBack() const;
    void GiveFocusBack(const QPointer<QWidget>& focus);

    // The session outlives the controls that show it: members go in the reverse of this order,
    // and the client area, which holds every list, box and tab, goes before the session.
    std::unique_ptr<SlotSession> m_session;
    TwipsGeometry m_geometry;
    std::unique_ptr<QWidget> m_client;
    MainMenus* m_menus = nullptr;
    LineControl* m_line1 = nullptr;
    LineControl* m_line2 = nullptr;
    TabStrip* m_pageTabs = nullptr;
    TabStrip* m_slotTabs = nullptr;
    RegionPage* m_regionPage = nullptr;
    FactionPage* m_factionPage = nullptr;
    GuildPage* m_guildPage = nullptr;
    ColumnSorter* m_regionSorter = nullptr;
    ColumnSorter* m_factionSorter = nullptr;
    std::unique_ptr<SaveState> m_saveState;
    std::unique_ptr<SaveCommand> m_saveCommand;
    std::unique_ptr<WindowLayout> m_layout;
    SlotStrip* m_slots = nullptr;
    QStatusBar* m_status = nullptr;
    QString m_statusText; // what the last load or save did
    QString m_startProblem;
    bool m_iniToMake = false; // the start found no folder and wrote no Kelvar.ini
    int m_startLoad = -1;     // the slot tab the start shows once the first frame is out, or -1
    bool m_startLoadQueued = false;
    EditHistory* m_history = nullptr;
    FindField* m_find = nullptr;
    WindowTitle* m_title = nullptr;
    ProgressDisplay* m_progress = nullptr;
    ReloadBar* m_reloadBar = nullptr;
    GameFollow* m_follow = nullptr;
    ReviewCommands* m_review = nullptr;
    CompareCommands* m_compare = nullptr;
    std::unique_ptr<WindowSettings> m_windowSettings;
};

} // namespace kelvar
