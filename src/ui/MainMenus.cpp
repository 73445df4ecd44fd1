// The menus and the tool bar of the main window, with their captions, keys, icons and tooltips.
#include "ui/MainMenus.h"

#include "ui/ToolIcons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace kelvar {

namespace {

    constexpr char kKeyProperty[] = "kelvarKey";

    QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
    {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromUtf8(name));
        return action;
    }

} // namespace

MainMenus::MainMenus(QMainWindow* window, QWidget* toolBarParent)
    : QObject(window)
    , m_toolBar(new QToolBar(toolBarParent))
{
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName("mnuFile");
    m_save = AddItem(file, "mnuSave", QStringLiteral("&Save"));
    m_restoreBackup = AddItem(file, "mnuRestoreBackup", QStringLiteral("&Restore Backup..."));
    m_quit = AddItem(file, "mnuQuit", QStringLiteral("&Quit"));
    QMenu* edition = bar->addMenu(QStringLiteral("&Edition"));
    edition->setObjectName("mnuEdition");
    m_configuration = AddItem(edition, "mnuConfiguration", QStringLiteral("&Configuration"));
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName("mnuHelp");
    m_helpTopics = AddItem(help, "mnuHelpTopics", QStringLiteral("Help &Topics"));
    m_helpTopics->setEnabled(false); // no help file: it stays disabled and does nothing
    m_english = AddItem(help, "mnuEnglish", QStringLiteral("&Readme"));
    m_french = AddItem(help, "mnuFrançais", QStringLiteral("&Lisezmoi"));
    m_about = AddItem(help, "mnuAbout", QStringLiteral("&About"));

    m_toolBar->setObjectName("tblMenus");
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_saveButton = AddButton(QStringLiteral("Save"), 1, QStringLiteral("Save changes in file \"Savevars.dat\""));
    m_toolBar->addSeparator();
    AddButton(QStringLiteral("DaggerPath"), 2, QStringLiteral("Choose Daggerfall Directory"));
    m_toolBar->addSeparator();
    AddButton(QStringLiteral("FrenchRead"), 3, QString::fromUtf8("Lire les informations en Français"));
    AddButton(QStringLiteral("EnglishRead"), 4, QStringLiteral("Read English informations"));
    connect(m_toolBar, &QToolBar::actionTriggered, this, [this](QAction* action) {
        if (!action->isSeparator())
            emit ToolButtonClicked(KeyOf(action));
    });
}

QAction* MainMenus::AddButton(const QString& key, int icon, const QString& tooltip)
{
    QAction* button = m_toolBar->addAction(ToolIcons().Icon(icon), QString());
    button->setObjectName(QStringLiteral("tblMenus_") + key);
    button->setProperty(kKeyProperty, key);
    button->setToolTip(tooltip);
    return button;
}

QString MainMenus::KeyOf(const QAction* button) { return button->property(kKeyProperty).toString(); }

} // namespace kelvar
