// The menus and the tool bar of the main window, with their captions, keys, icons and tooltips.
#include "ui/MainMenus.h"

#include "ui/ToolIcons.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace kelvar {

namespace {

// AddButton stores a button's key under this property name and KeyOf reads it back, so both have
// to go through the constant.
constexpr char kKeyProperty[] = "kelvarKey";

// The menu owns the action it returns. The name is decoded as UTF-8 because one of them,
// mnuFrançais, is not plain ASCII.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

} // namespace

// The tool bar is created in the initialiser list because AddButton needs it. Commands that depend
// on a slot, an edit or a comparison start disabled, and the parts that are handed these actions
// switch them on later.
MainMenus::MainMenus(QMainWindow* window, QWidget* toolBarParent)
    : QObject(window), m_toolBar(new QToolBar(toolBarParent))
{
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->setObjectName("mnuFile");
    m_save = AddItem(file, "mnuSave", tr("&Save"));
    m_restoreBackup = AddItem(file, "mnuRestoreBackup", tr("&Restore Backup..."));
    m_history = AddItem(file, "mnuHistory", tr("&History..."));
    m_history->setEnabled(false);
    m_recentFolders = file->addMenu(tr("Recent &Folders"));
    m_recentFolders->setObjectName("mnuRecentFolders");
    // A submenu is two objects, the QMenu and the action that stands for it in File. Both carry
    // the name, so a search by either type finds it.
    m_recentFolders->menuAction()->setObjectName("mnuRecentFolders");
    m_recentFolders->setEnabled(false);
    m_save->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_S));
    m_quit = AddItem(file, "mnuQuit", tr("&Quit"));
    m_quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    // Within this menu each English access key is used once, which is why some captions mark an
    // inner letter: C belongs to Configuration, so Clear Criminal Record takes L. A new entry
    // needs a free letter.
    QMenu* edition = bar->addMenu(tr("&Edition"));
    edition->setObjectName("mnuEdition");
    // The captions and states of Undo and Redo follow the edit history.
    m_undo = AddItem(edition, "mnuUndo", tr("&Undo"));
    m_undo->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    m_undo->setEnabled(false);
    m_redo = AddItem(edition, "mnuRedo", tr("&Redo"));
    // The first sequence is the one the menu displays; Ctrl+Y works as well.
    m_redo->setShortcuts({ QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z),
        QKeySequence(Qt::ControlModifier | Qt::Key_Y) });
    m_redo->setEnabled(false);
    edition->addSeparator();
    // Ctrl+A chooses every row of the page shown; in a text field it stays the field's own.
    m_selectAll = AddItem(edition, "mnuSelectAll", tr("Select &All"));
    m_selectAll->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_A));
    m_revertToFile = AddItem(edition, "mnuRevertToFile", tr("Revert &to File"));
    m_revertToFile->setEnabled(false);
    m_pendingChanges = AddItem(edition, "mnuPendingChanges", tr("&Pending Changes..."));
    m_pendingChanges->setEnabled(false);
    m_clearCriminalRecord = AddItem(edition, "mnuClearCriminalRecord", tr("C&lear Criminal Record..."));
    m_clearCriminalRecord->setEnabled(false);
    // Comparing the slot with another side, and taking its values across.
    edition->addSeparator();
    m_compareWith = AddItem(edition, "mnuCompareWith", tr("Compare &With..."));
    m_compareWith->setEnabled(false);
    m_stopComparing = AddItem(edition, "mnuStopComparing", tr("St&op Comparing"));
    m_stopComparing->setEnabled(false);
    m_onlyDiffering = AddItem(edition, "mnuOnlyDiffering", tr("Only Rows That &Differ"));
    m_onlyDiffering->setCheckable(true);
    m_onlyDiffering->setEnabled(false);
    m_takeChosen = AddItem(edition, "mnuTakeChosen", tr("Ta&ke Their Values"));
    m_takeChosen->setEnabled(false);
    m_takeAll = AddItem(edition, "mnuTakeAll", tr("Take &Every Differing Value"));
    m_takeAll->setEnabled(false);
    edition->addSeparator();
    m_find = AddItem(edition, "mnuFind", tr("&Find"));
    m_find->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_F));
    edition->addSeparator();
    m_configuration = AddItem(edition, "mnuConfiguration", tr("&Configuration"));
    m_configuration->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_O));
    m_music = AddItem(edition, "mnuMusic", tr("&Music"));
    // The window starts and stops the music on toggled, which setChecked emits too, so code that
    // only wants to set the mark has to block the signals first, as Startup does.
    m_music->setCheckable(true);
    QMenu* help = bar->addMenu(tr("&Help"));
    help->setObjectName("mnuHelp");
    m_helpTopics = AddItem(help, "mnuHelpTopics", tr("Help &Topics"));
    m_helpTopics->setEnabled(false); // no help file: it stays disabled and does nothing
    m_english = AddItem(help, "mnuEnglish", tr("&Readme"));
    m_french = AddItem(help, "mnuFrançais", tr("&Lisezmoi"));
    // F1 opens the readme written in the interface's language.
    //: The readme that F1 opens: Readme.txt (English) or Lisezmoi.txt (French).
    const bool frenchReadme = tr("Readme.txt") == QLatin1String("Lisezmoi.txt");
    (frenchReadme ? m_french : m_english)->setShortcut(QKeySequence(Qt::Key_F1));
    m_about = AddItem(help, "mnuAbout", tr("&About"));

    m_toolBar->setObjectName("tblMenus");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // This is the one button kept in a member, because SaveState is given it together with the
    // Save menu entry. The others are known by their key alone.
    m_saveButton = AddButton(QStringLiteral("Save"), 1, tr("Save changes in file \"Savevars.dat\""));
    m_toolBar->addSeparator();
    AddButton(QStringLiteral("DaggerPath"), 2, tr("Choose Daggerfall Directory"));
    m_toolBar->addSeparator();
    AddButton(QStringLiteral("FrenchRead"), 3, tr("Read the French readme"));
    AddButton(QStringLiteral("EnglishRead"), 4, tr("Read the English readme"));
    // One connection serves all the buttons. Pressing the second one emits "DaggerPath", which
    // OnToolButton compares with its own literals, so a new button needs a branch there too.
    connect(m_toolBar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (!action->isSeparator())
            emit ToolButtonClicked(KeyOf(action));
    });
}

// The button has to be in the bar before its widget can be looked up, since the bar creates that
// widget when the action is added.
QAction* MainMenus::AddButton(const QString& key, int icon, const QString& tooltip)
{
    QAction* button = m_toolBar->addAction(ToolIcons().Icon(icon), QString());
    button->setObjectName(QStringLiteral("tblMenus_") + key);
    button->setProperty(kKeyProperty, key);
    button->setToolTip(tooltip);
    // An icon-only button has no text of its own to be named by.
    if (QWidget* widget = m_toolBar->widgetForAction(button))
        widget->setAccessibleName(tooltip);
    return button;
}

void MainMenus::AddToToolBar(QWidget* field)
{
    auto* gap = new QWidget(m_toolBar);
    gap->setObjectName(QStringLiteral("tblMenus_gap"));
    // The empty widget takes up the spare width and so pushes the field to the right end. A second
    // call would add a second gap, and the two would share that width.
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(gap);
    m_toolBar->addWidget(field);
}

void MainMenus::SetRecentFolders(const QList<WindowSettings::RecentFolder>& folders)
{
    // Clearing deletes the old entries along with their connections, so repeated calls leave no
    // stale entries behind.
    m_recentFolders->clear();
    for (int i = 0; i < folders.size(); ++i) {
        const WindowSettings::RecentFolder& folder = folders.at(i);
        // The folder is shown as it is: an '&' in its name is a character, not an access key.
        QString shown = folder.Folder;
        // A folder "R&D" becomes "R&&D", which the menu draws as "R&D".
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString kind = folder.ModernEngine ? tr("modern engine") : tr("classic");
        // The path and the kind go in with a single arg call, so a folder name that itself
        // contains "%3" is left as it is. The first entry reads "&1 path (classic)".
        QAction* entry = m_recentFolders->addAction(tr("&%1 %2 (%3)").arg(i + 1).arg(shown, kind));
        entry->setObjectName(QStringLiteral("mnuRecentFolder%1").arg(i + 1));
        // The handler keeps its own copy, because the reference points into the caller's list,
        // which may be gone when the entry is clicked. It is the plain path, without the doubled
        // '&'.
        const QString chosen = folder.Folder;
        connect(entry, &QAction::triggered, this, [this, chosen] { emit RecentFolderChosen(chosen); });
    }
    m_recentFolders->setEnabled(!folders.isEmpty());
}

// An action without the property gives an empty string, which matches no branch in OnToolButton.
// The pointer must not be null.
QString MainMenus::KeyOf(const QAction* button) { return button->property(kKeyProperty).toString(); }

} // namespace kelvar
