// frmKelvar: builds the designed controls, runs the startup and shutdown, and routes the
// page key, the page switch and the commands to the parts that carry them out.
#include "ui/MainWindow.h"

#include "mbox/MBox.h"
#include "core/GameFolderCheck.h"
#include "core/GameFolderConfig.h"
#include "core/GamePaths.h"
#include "core/SaveTree.h"
#include "core/RestoreSources.h"
#include "core/SlotBackups.h"
#include "core/SlotLoad.h"
#include "core/UnitySaves.h"
#include "models/ProblemText.h"
#include "models/SlotSession.h"
#include "ui/SlotStrip.h"
#include "ui/StatusLine.h"
#include "ui/AboutWindow.h"
#include "ui/ColumnSorter.h"
#include "ui/CompareCommands.h"
#include "ui/EditHistory.h"
#include "ui/FactionPage.h"
#include "ui/FindField.h"
#include "ui/GuildPage.h"
#include "ui/FolderPicker.h"
#include "ui/GameFollow.h"
#include "ui/ReloadBar.h"
#include "ui/ReviewCommands.h"
#include "ui/KelvarStyle.h"
#include "ui/LegalRecordControls.h"
#include "ui/LineControl.h"
#include "ui/ListView.h"
#include "ui/MainMenus.h"
#include "ui/ProgressWindow.h"
#include "ui/Music.h"
#include "ui/ReadmeWindow.h"
#include "ui/RegionPage.h"
#include "ui/RestoreBackupDialog.h"
#include "ui/SaveCommand.h"
#include "ui/SaveState.h"
#include "ui/TabListAccessible.h"
#include "ui/TabStrip.h"
#include "ui/Twips.h"
#include "ui/WindowLayout.h"
#include "ui/WindowSettings.h"
#include "ui/WindowTitle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStringList>
#include <QTimer>

#include <utility>
#include <QUrl>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace kelvar {

namespace {

constexpr double kClientWidthTwips = 8415;
constexpr double kClientHeightTwips = 6135;
constexpr double kPageInView = 120;
constexpr double kPageOutOfView = -20000;
const char* const kIniFile = "Kelvar.ini";
// The rows a list keeps in view under a reload bar that grows to show its sentence whole.
constexpr int kRowsUnderTheBar = 6;

} // namespace

MainWindow::MainWindow(QWidget* parent, std::optional<std::string> gameFolderForThisRun)
    : QMainWindow(parent), m_session(std::make_unique<SlotSession>(this)), m_client(std::make_unique<QWidget>())
{
    setObjectName("frmKelvar");
    setWindowTitle(QStringLiteral("Kelvar"));
    setAcceptDrops(true);
    KelvarStyle::Install();
    InstallTabListAccessibility();
    BuildControls();
    BuildDesktopParts();
    Connect();
    Startup(std::move(gameFolderForThisRun));
    m_windowSettings->Restore();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The comparison watches the session's document and its lists: it goes while both are whole.
    delete m_compare;
}

void MainWindow::BuildControls()
{
    m_client->setObjectName("clientArea");
    setCentralWidget(m_client.get());
    m_menus = new MainMenus(this, m_client.get());
    m_saveState = std::make_unique<SaveState>(m_menus->SaveButton(), m_menus->MenuSave());
    m_saveState->Follow(*m_session);
    m_progress = new ProgressDisplay(*m_session, this);

    m_menus->ToolBar()->setGeometry(0, 0, TwipsToPixels(kClientWidthTwips), TwipsToPixels(360));
    m_line2 = new LineControl(QPalette::Dark, m_client.get());
    m_line2->setObjectName("Line2");
    m_geometry.Place(m_line2, 0, 360, 8410, 15);
    m_line1 = new LineControl(QPalette::Light, m_client.get());
    m_line1->setObjectName("Line1");
    m_geometry.Place(m_line1, 0, 370, 8410, 15);

    m_pageTabs = new TabStrip({ tr("Regions"), tr("Factions"), tr("Guilds") }, true, m_client.get(),
        { QStringLiteral("Group1"), QStringLiteral("Group2"), QStringLiteral("Group3") });
    m_pageTabs->setObjectName("tbsOptions");
    m_geometry.Place(m_pageTabs, 0, 480, 8415, 5295);

    m_regionPage = new RegionPage(*m_session, m_geometry, m_client.get());
    m_geometry.Place(m_regionPage, kPageInView, 840, 8175, 4815);
    m_factionPage = new FactionPage(*m_session, m_geometry, m_client.get());
    m_geometry.Place(m_factionPage, kPageOutOfView, 840, 8175, 4815);
    m_factionPage->setEnabled(false);
    m_factionPage->hide();
    m_guildPage = new GuildPage(*m_session, m_geometry, m_client.get());
    m_geometry.Place(m_guildPage, kPageOutOfView, 840, 8175, 4815);
    m_guildPage->setEnabled(false);
    m_guildPage->hide();
    m_regionPage->raise();
    m_factionPage->raise();
    m_guildPage->raise();
    m_reloadBar = new ReloadBar(m_client.get());
    connect(m_reloadBar, &ReloadBar::ShownOrHidden, this, &MainWindow::PlaceReloadBar);
    // The bar lies at the top of the page: Tab reaches it before the page's controls.
    QWidget::setTabOrder(m_pageTabs->Bar(), m_reloadBar->ReloadButton());
    QWidget::setTabOrder(m_reloadBar->ReloadButton(), m_reloadBar->DismissButton());

    QStringList slotCaptions;
    for (int k = 0; k < 6; ++k)
        slotCaptions << QStringLiteral("Save%1").arg(k);
    m_slotTabs = new TabStrip(slotCaptions, false, m_client.get());
    m_slotTabs->setObjectName("tbsSavegames");
    m_geometry.Place(m_slotTabs, 0, 5760, 8415, 375);

    m_regionSorter = ColumnSorter::ForRegions(*m_regionPage->List());
    m_factionSorter = ColumnSorter::ForFactions(*m_factionPage->List());
    m_saveCommand = std::make_unique<SaveCommand>(*m_session);
    // Before the load's first row is chosen, so that it is the first row of the order shown.
    connect(m_session.get(), &SlotSession::loaded, this, [this] {
        m_regionPage->List()->SortAsBefore();
        m_factionPage->List()->SortAsBefore();
    });

    QList<QWidget*> belowFactions;
    for (const char* name :
        { "lblFacRep", "txtFacRep", "lblAllies", "lblEnemies", "lstAllies", "lstEnemies", "lblFace", "pctFace" })
        belowFactions << m_factionPage->findChild<QWidget*>(QString::fromLatin1(name));
    m_layout = std::make_unique<WindowLayout>(m_geometry,
        WindowLayout::Controls { m_line1, m_line2, m_pageTabs, m_slotTabs, m_regionPage, m_factionPage,
            m_regionPage->List(), m_regionPage->Label(), m_regionPage->Box(), m_factionPage->List(), belowFactions,
            m_regionPage->BelowList() });

    m_slots = new SlotStrip(*m_session,
        SlotStrip::Parts { m_slotTabs, m_pageTabs, [this] { FocusFirstRow(); }, [this] { return MayLeaveSlot(); } },
        this);

    // Under the slot tabs: what the last load or save did.
    m_status = new StatusLine(this);
    setStatusBar(m_status);

    const int menuHeight = menuBar()->sizeHint().height() + m_status->sizeHint().height();
    // The layout has no lower bound of its own: the window is kept as large as the controls
    // below the faction list need in this font, with three rows of the list above them.
    m_client->setMinimumSize(
        m_layout->SmallestClient({ kClientWidthTwips, kClientHeightTwips }, m_factionPage->List()->HeightForRows(3)));
    resize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips) + menuHeight);
}

void MainWindow::Connect()
{
    connect(m_menus, &MainMenus::ToolButtonClicked, this, &MainWindow::OnToolButton);
    connect(m_menus->MenuSave(), &QAction::triggered, this, [this] { RunSave(); });
    connect(m_menus->MenuQuit(), &QAction::triggered, this, &QWidget::close);
    connect(m_menus->MenuRestoreBackup(), &QAction::triggered, this, &MainWindow::RunRestoreBackup);
    // Asked once the load has settled, not from inside it: the answer may put a backup back.
    connect(m_session.get(), &SlotSession::loaded, this,
        [this] { QTimer::singleShot(0, this, &MainWindow::NoticeUnfinishedSave); });
    connect(m_menus->MenuConfiguration(), &QAction::triggered, this, &MainWindow::RunConfiguration);
    connect(m_menus->MenuEnglish(), &QAction::triggered, this, [this] { ui::ShowEnglishReadme(this); });
    connect(m_menus->MenuFrench(), &QAction::triggered, this, [this] { ui::ShowFrenchReadme(this); });
    connect(m_menus->MenuAbout(), &QAction::triggered, this, [this] { ui::ShowAbout(this); });
    connect(m_pageTabs, &TabStrip::Clicked, this, &MainWindow::SwitchPage);
    // An undo or redo of a rank shows its membership, on the Guilds page.
    connect(m_session.get(), &SlotSession::guildRestored, this, [this](int row) {
        if (m_pageTabs->SelectedTab() != 2)
            m_pageTabs->SelectTab(2);
        m_guildPage->ShowRow(row);
    });
    connect(m_slots, &SlotStrip::Status, this, &MainWindow::ShowStatus);
    connect(m_menus->MenuMusic(), &QAction::toggled, this, [](bool on) {
        WindowSettings::KeepMusicOn(on);
        if (on)
            music::PlayMusic("Kelvar.Mid");
        else
            music::StopMusic("Kelvar.Mid");
    });
    connect(m_menus, &MainMenus::RecentFolderChosen, this, [this](const QString& folder) {
        // As a pick in Configuration: a folder that no longer holds slots is refused.
        if (const auto accepted = AcceptGameChoice(folder.toStdString()))
            ChangeGameFolder(accepted->Folder, accepted->Slot);
    });
    qApp->installEventFilter(this);
}

void MainWindow::BuildDesktopParts()
{
    m_history = new EditHistory(*m_session, this);
    m_history->SetActions(m_menus->MenuUndo(), m_menus->MenuRedo());

    m_find = new FindField(m_menus->ToolBar());
    m_menus->AddToToolBar(m_find);
    m_find->SetTargets({ { m_regionPage->List(), [this] { m_regionPage->ChooseSelectedRow(); },
                             [this] { m_regionPage->ShowNoRow(); } },
        { m_factionPage->List(), [this] { m_factionPage->ChooseSelectedRow(); },
            [this] { m_factionPage->ShowNoRow(); } } });
    m_find->SetListInFront(
        [this] { return m_pageTabs->SelectedTab() == 1 ? m_factionPage->List() : m_regionPage->List(); });
    connect(m_menus->MenuFind(), &QAction::triggered, m_find, &FindField::Focus);
    connect(m_factionPage, &FactionPage::FilterMustClear, m_find, &FindField::ClearFilter);
    m_history->SetParts({ m_pageTabs, m_regionPage, m_factionPage, [this] { m_find->ClearFilter(); } });
    for (QWidget* box : { static_cast<QWidget*>(m_regionPage->Box()), static_cast<QWidget*>(m_factionPage->Box()),
             static_cast<QWidget*>(m_find) })
        m_history->TakeUndoKeys(box);

    m_pageTabs->Bar()->setAccessibleName(tr("Pages"));
    m_slotTabs->Bar()->setAccessibleName(tr("Save slots"));
    m_title = new WindowTitle(this, *m_session);

    m_follow = new GameFollow(*m_session,
        { m_slots, m_slotTabs, m_regionPage, m_factionPage, m_reloadBar,
            [this](const QString& text) { ShowStatus(text); }, [this] { return MayLeaveSlot(); } },
        this);
    m_saveCommand->SetReloadKeepingEdits([this] { m_follow->ReloadKeepingEdits(); });
    auto* count = new QLabel(m_status);
    count->setObjectName("lblPendingCount");
    count->setTextFormat(Qt::PlainText);
    m_status->addPermanentWidget(count);
    m_review = new ReviewCommands(*m_session,
        { m_pageTabs, m_regionPage, m_factionPage, m_history, m_menus->MenuRevertToFile(),
            m_menus->MenuPendingChanges(), count, this, [this] { return RunSave(); },
            m_menus->MenuClearCriminalRecord(), m_guildPage },
        this);
    connect(m_menus->MenuClearCriminalRecord(), &QAction::triggered, m_review, &ReviewCommands::ClearCriminalRecord);
    connect(m_menus->MenuSelectAll(), &QAction::triggered, m_review, &ReviewCommands::SelectAll);
    connect(m_menus->MenuRevertToFile(), &QAction::triggered, m_review, &ReviewCommands::RevertToFile);
    connect(m_menus->MenuPendingChanges(), &QAction::triggered, m_review, &ReviewCommands::ShowPendingChanges);
    m_windowSettings = std::make_unique<WindowSettings>(
        *this, QList<ListView*> { m_regionPage->List(), m_factionPage->List() });

    auto* differences = new QLabel(m_status);
    differences->setObjectName("lblDifferences");
    differences->setTextFormat(Qt::PlainText);
    m_status->addPermanentWidget(differences);
    m_compare = new CompareCommands(*m_session,
        { m_pageTabs, m_regionPage, m_factionPage, m_find, m_menus->MenuCompareWith(), m_menus->MenuStopComparing(),
            m_menus->MenuOnlyDiffering(), m_menus->MenuTakeChosen(), m_menus->MenuTakeAll(), m_menus->MenuHistory(),
            differences, this,
            [this] {
                QStringList folders;
                for (const WindowSettings::RecentFolder& folder : m_windowSettings->RecentFolders())
                    folders << folder.Folder;
                return folders;
            },
            [this] {
                const int position = m_slots->PositionOf(m_session->Document().Slot());
                return position >= 0 ? m_slotTabs->Caption(position)
                                     : QString::fromStdString(m_session->Document().SlotName());
            },
            [this](const QString& text) { ShowStatus(text); }, [this] { return MayLeaveSlot(); },
            [this] {
                const int position = m_slots->PositionOf(m_session->Document().Slot());
                if (position >= 0) {
                    m_session->Clear();
                    m_slotTabs->SelectTab(position);
                }
            } },
        this);
}

void MainWindow::Startup(std::optional<std::string> gameFolderForThisRun)
{
    const bool music = WindowSettings::MusicOn();
    {
        const QSignalBlocker quiet(m_menus->MenuMusic());
        m_menus->MenuMusic()->setChecked(music);
    }
    if (music)
        music::PlayMusic("Kelvar.Mid");

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QPointF topLeft = CentredTopLeft(
            QSizeF(PixelsToTwips(area.width()), PixelsToTwips(area.height())), QSizeF(OuterTwips()));
        move(area.x() + TwipsToPixels(topLeft.x()), area.y() + TwipsToPixels(topLeft.y()));
    }
    m_layout->Remember(OuterTwips());

    GameFolderPrompts prompts;
    prompts.confirm = [](const std::string& found) {
        return MBox(tr("Kelvar has found Daggerfall in %1.\r\nIs this correct?").arg(QString::fromStdString(found)),
                   QStringLiteral("Kelvar"), MBoxButtons::YesNo, MBoxIcon::Question)
            == MBoxAnswer::Yes;
    };
    prompts.browse = [this] { return PickGameFolder(this, {}).value_or(std::string()); };
    prompts.usual = []() -> std::optional<std::string> {
        if (const auto data = FindUsualUnityDataFolder())
            return data->string();
        return std::nullopt;
    };
    int namedSlot = -1;
    if (gameFolderForThisRun) {
        // The command line's folder, a slot's folder or a file in it (what a file manager passes).
        const CheckedGameFolder checked = CheckGameFolder(*gameFolderForThisRun);
        m_session->SetGameFolder(checked.Folder);
        namedSlot = checked.Slot;
        if (!checked.HasSlots)
            m_startProblem = UnusableFolderText(*gameFolderForThisRun);
    } else {
        m_session->SetGameFolder(EstablishGameFolder(kIniFile, WindowsFolder(), prompts));
        m_iniToMake = m_session->GameFolder().empty();
    }

    m_slots->ReadSaveNames(false);
    m_follow->Rewatch();

    if (!m_session->GameFolder().empty() && CheckGameFolder(m_session->GameFolder()).HasSlots)
        KeepRecentFolder(m_session->GameFolder());
    else
        m_menus->SetRecentFolders(m_windowSettings->RecentFolders());

    // The slot the command line named, else the one chosen last, where this folder has it, is
    // chosen; nothing loads yet.
    if (const int named = m_slots->PositionOf(namedSlot); namedSlot >= 0 && named >= 0) {
        const QSignalBlocker quiet(m_slotTabs);
        m_slotTabs->SelectTab(named);
    } else if (const auto last = WindowSettings::LastSlot()) {
        if (const int position = m_slots->PositionOf(*last); position >= 0) {
            const QSignalBlocker quiet(m_slotTabs);
            m_slotTabs->SelectTab(position);
        }
    }
    // The chosen tab's slot is on screen from the start, when there is one to show: loaded right
    // after the window's first frame, so the window itself appears as soon as it can.
    const int first = m_slotTabs->SelectedTab();
    m_title->Update();
    if (!m_startProblem.isEmpty())
        ShowStatus(m_startProblem);
    else if (m_slots->SlotThere(first))
        m_startLoad = first;
    else
        ShowStatus(m_slots->MissingText(first));
}

QString MainWindow::UnusableFolderText(const std::string& given)
{
    const QString path = QString::fromStdString(given);
    const QString hint = tr(
        "Choose Daggerfall's folder with Edition > Configuration (Ctrl+O), or drop it on this window.");
    if (!PathExists(ResolveGamePath(given)))
        return tr("%1 does not exist. %2").arg(path, hint);
    return tr("%1 holds no savegame folder (SAVE0 to SAVE5) and no save of Daggerfall Unity. %2").arg(path, hint);
}

void MainWindow::FinishStartup()
{
    const int position = std::exchange(m_startLoad, -1);
    // Nothing to do when the user (or a test) chose a slot in the meantime.
    if (position < 0 || m_session->Document().Loaded() || m_slotTabs->SelectedTab() != position)
        return;
    m_slots->ReloadSlot(position);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (m_startLoad >= 0 && !m_startLoadQueued) {
        m_startLoadQueued = true;
        QTimer::singleShot(0, this, &MainWindow::FinishStartup);
    }
}

void MainWindow::ShowStatus(const QString& text)
{
    // Texts from files (slot and folder names) are shown as they are: a status bar has no markup.
    m_statusText = text;
    m_status->showMessage(text);
}

bool MainWindow::event(QEvent* event)
{
    // Menu entries and tool buttons without a tip of their own send an empty one as the pointer
    // passes over them, on the way to a question: the window's own sentence comes back instead.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_status->showMessage(tip.isEmpty() ? m_statusText : tip);
        return true;
    }
    return QMainWindow::event(event);
}

QSize MainWindow::OuterTwips() const
{
    // The window's own size, menu bar included; the frame the window manager adds around it does
    // not change with resizing, so the differences are the same.
    return { static_cast<int>(PixelsToTwips(width())), static_cast<int>(PixelsToTwips(height())) };
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RunLayoutPass();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A window keeps its size while minimised here, and a restore to that size brings no resize
    // event; a size change that arrived while minimised is laid out now. Otherwise nothing moves.
    if (event->type() == QEvent::WindowStateChange)
        RunLayoutPass();
}

void MainWindow::RunLayoutPass()
{
    m_menus->ToolBar()->resize(m_client->width(), m_menus->ToolBar()->height());
    if (isMinimized())
        return;
    m_layout->Pass(OuterTwips(), m_client->size());
    PlaceGuildPage();
    m_regionPage->Record()->Arrange();
    PlaceReloadBar();
}

void MainWindow::PlaceGuildPage()
{
    // The guild page takes the room the layout gives the faction page, in view or out of it.
    QRect room = m_factionPage->geometry();
    room.moveLeft(TwipsToPixels(m_pageTabs->SelectedTab() == 2 ? kPageInView : kPageOutOfView));
    m_guildPage->setGeometry(room);
}

void MainWindow::PlaceReloadBar()
{
    const int tab = m_pageTabs->SelectedTab();
    const QWidget* page = tab == 1 ? static_cast<QWidget*>(m_factionPage)
        : tab == 2                 ? static_cast<QWidget*>(m_guildPage)
                                   : m_regionPage;
    // One line where the sentence fits beside the buttons; else the sentence wrapped whole where
    // the lists keep room for several rows under it, and one line with its ends kept where not.
    m_reloadBar->SetWrapped(false);
    int height = m_reloadBar->sizeHint().height();
    if (!m_reloadBar->FitsOnOneLine(page->width())) {
        const int wrapped = m_reloadBar->WrappedHeight(page->width());
        const int roomNow = TwipsToPixels(m_layout->RoomAtTop());
        bool roomy = true;
        for (ListView* list : { m_regionPage->List(), m_factionPage->List() })
            roomy = roomy && list->height() + roomNow - wrapped >= list->HeightForRows(kRowsUnderTheBar);
        if (roomy) {
            m_reloadBar->SetWrapped(true);
            height = wrapped;
        }
    }
    m_reloadBar->setGeometry(page->x(), page->y(), page->width(), height);
    m_reloadBar->raise();
    // A chosen row the user could see stays in sight when the lists give room to the bar.
    std::vector<std::pair<ListView*, int>> inSight;
    for (ListView* list : { m_regionPage->List(), m_factionPage->List() }) {
        const int row = list->SelectedRow();
        if (row >= 0 && list->viewport()->rect().contains(list->RowRect(row)))
            inSight.emplace_back(list, row);
    }
    // The bar takes its own room: the lists move down below it rather than lose their headers.
    m_layout->KeepRoomAtTop(m_reloadBar->isHidden() ? 0 : PixelsToTwips(height));
    for (const auto& [list, row] : inSight)
        list->ScrollRowIntoView(row);
}

bool MainWindow::RunSave()
{
    const bool saved = m_saveCommand->Run();
    const SaveReport& report = m_saveCommand->LastReport();
    const QString target = QString::fromStdString(report.Target.string());
    if (saved && report.Status == SaveStatus::Saved)
        ShowStatus(report.Written == 1 ? tr("Saved 1 value to %1").arg(target)
                                       : tr("Saved %1 values to %2").arg(report.Written).arg(target));
    else if (saved)
        ShowStatus(tr("Nothing to save: %1 holds every value shown").arg(target));
    else if (report.Status != SaveStatus::ChangedOnDisk)
        ShowStatus(tr("Not saved: %1").arg(SaveCommand::ProblemText(report)));
    return saved;
}

QString MainWindow::SaveQuestion() const
{
    // The slot's name as its tab shows it, so the user knows which edits are meant.
    return tr("Save changes made to %1?").arg(QString::fromStdString(m_session->Document().SlotName()));
}

bool MainWindow::MayLeaveSlot()
{
    if (!m_session->IsModified())
        return true;
    switch (MBox(SaveQuestion(), QStringLiteral("Kelvar"), MBoxButtons::YesNoCancel, MBoxIcon::Question)) {
    case MBoxAnswer::Yes:
        return RunSave();
    case MBoxAnswer::No:
        m_session->Revert();
        return true;
    default:
        return false;
    }
}

void MainWindow::RunRestoreBackup()
{
    // The slot on screen, every file of it; or the one whose tab is chosen when none could be shown.
    RestoreSources sources = RestoreSourcesOf(BackupRoot(), m_session->Document(), m_session->Saves(),
        m_session->GameFolder(), m_slots->SlotOf(m_slotTabs->SelectedTab()));
    const int slot = sources.Slot;
    const std::string folder = sources.Folder;
    const std::string gameFolder = m_session->GameFolder();
    const int position = m_slots->PositionOf(slot);
    const QString caption = position >= 0 ? m_slotTabs->Caption(position) : QString();
    // The dialog, the question and the reload each move the focus: it goes back where it was.
    const auto giveFocusBack = qScopeGuard([focus = FocusToGiveBack(), this] { GiveFocusBack(focus); });
    RestoreBackupDialog dialog(
        std::move(sources.Files), caption.isEmpty() ? QStringLiteral("SAVE%1").arg(slot) : caption, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen() || !MayLeaveSlot())
        return;
    const RestoreBackupDialog::Choice choice = *dialog.Chosen();
    const RestoreReport result = RestoreBackupInto(choice.From.Folder, folder, choice.Backup, choice.From.Target);
    const bool restored = result.Done();
    const QString message = RestoreBackupDialog::ResultText(result);
    // The slot is read again before the box waits, so that the watcher, which hears the write
    // meanwhile, finds the files as the window knows them and takes nothing for the game's save.
    if (restored && gameFolder == m_session->GameFolder() && position >= 0) {
        m_session->Clear();
        m_slotTabs->SelectTab(position);
    }
    ShowStatus(message);
    MBox(message, QStringLiteral("Kelvar"), MBoxButtons::Ok, restored ? MBoxIcon::None : MBoxIcon::NoEntry);
}

void MainWindow::NoticeUnfinishedSave()
{
    const SlotDocument& doc = m_session->Document();
    if (!doc.Loaded())
        return;
    const auto unfinished = FindUnfinishedSave(SlotBackupFolder(BackupRoot(), doc.GameFolder(), doc.Slot()));
    if (unfinished && unfinished->Unreadable) {
        const QString message = tr(
            "Kelvar cannot tell whether the last save of this slot finished: its note %1 cannot be read%2.")
                                    .arg(QString::fromStdString(unfinished->Unreadable.Path.string()),
                                        ErrorEnding(unfinished->Unreadable));
        ShowStatus(message);
        MBox(message, QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::Alert);
        return;
    }
    if (!unfinished || unfinished->Files.empty())
        return;
    QStringList files;
    for (const UnfinishedSave::File& file : unfinished->Files)
        files << (file.Backup.empty()
                ? tr("%1 may hold part of it; Kelvar has no backup of it.")
                      .arg(QString::fromStdString(file.Path.string()))
                : tr("%1 may hold part of it; the backup %2 holds it as it was before.")
                      .arg(QString::fromStdString(file.Path.string()), QString::fromStdString(file.Backup.string())));
    const QString message = tr("The last save of this slot did not finish.\r\n%1\r\nRestore a backup now?")
                                .arg(files.join(QStringLiteral("\r\n")));
    ShowStatus(tr("The last save of this slot did not finish."));
    if (MBox(message, QStringLiteral("Kelvar"), MBoxButtons::YesNo, MBoxIcon::Alert) == MBoxAnswer::Yes)
        RunRestoreBackup();
}

QPointer<QWidget> MainWindow::FocusToGiveBack() const
{
    // A command chosen from the menus by the keyboard runs while the menu bar holds the focus;
    // the user's place is the page, not the menu bar, which would leave the arrows dead.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this || qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus))
        return nullptr;
    return focus;
}

void MainWindow::GiveFocusBack(const QPointer<QWidget>& focus)
{
    if (focus && focus->window() == this && focus->isVisible() && focus->isEnabled()) {
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    ListView* list = m_pageTabs->SelectedTab() == 1 ? m_factionPage->List() : m_regionPage->List();
    list->setFocus(Qt::OtherFocusReason);
}

void MainWindow::RunConfiguration()
{
    const auto giveFocusBack = qScopeGuard([focus = FocusToGiveBack(), this] { GiveFocusBack(focus); });
    // Cancel keeps the folder there is, in memory and in Kelvar.ini.
    if (const auto picked = PickGameChoice(this, m_session->GameFolder()))
        ChangeGameFolder(picked->Folder, picked->Slot);
}

void MainWindow::ChangeGameFolder(const std::string& folder, int slot)
{
    const bool moves = folder != m_session->GameFolder();
    if (moves && !MayLeaveSlot())
        return;
    m_session->SetGameFolder(folder);
    // A first run whose picker was cancelled left no Kelvar.ini: the first folder chosen makes it.
    if (WriteGameFolderConfig(kIniFile, m_session->GameFolder(), std::exchange(m_iniToMake, false)))
        m_slots->ReadSaveNames(true);
    m_follow->Rewatch();
    KeepRecentFolder(folder);
    // A slot named with the folder (its own folder, a file in it) is the one shown, asked about
    // like a tab choice when the folder stays and another slot is on screen.
    if (const int named = m_slots->PositionOf(slot); slot >= 0 && named >= 0) {
        const SlotDocument& doc = m_session->Document();
        if (!moves && doc.Loaded() && doc.Slot() == slot)
            return;
        if (m_slots->SlotThere(named)) {
            m_slotTabs->SelectTab(named);
            return;
        }
        if (!moves && doc.Loaded() && !MayLeaveSlot())
            return;
        m_session->Clear();
        m_pageTabs->setEnabled(false);
        m_slots->SelectQuietly(named);
        ShowStatus(m_slots->MissingText(named));
        return;
    }
    if (!moves && m_session->Document().Loaded())
        return;
    // The rows on screen belong to the folder they came from: the same slot of the new folder
    // takes their place, or nothing when it has no file. With nothing on screen yet (the first
    // folder was refused or never found), the chosen tab's slot is loaded.
    const int position = m_session->Document().Loaded() ? m_slots->PositionOf(m_session->Document().Slot())
                                                        : m_slotTabs->SelectedTab();
    if (m_slots->SlotThere(position)) {
        m_slotTabs->SelectTab(position);
    } else {
        m_session->Clear();
        m_pageTabs->setEnabled(false);
        ShowStatus(m_slots->MissingText(position));
    }
}

void MainWindow::KeepRecentFolder(const std::string& folder)
{
    // The folder is the session's, resolved already.
    const bool modern = folder == m_session->GameFolder() ? m_session->Saves().Kind == SlotFormat::Unity
                                                          : LocateSaves(folder).Kind == SlotFormat::Unity;
    m_windowSettings->UseFolder({ QString::fromStdString(folder), modern });
    m_menus->SetRecentFolders(m_windowSettings->RecentFolders());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() && QFileInfo(urls.front().toLocalFile()).isDir())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    if (const auto accepted = AcceptGameChoice(urls.front().toLocalFile().toStdString()))
        ChangeGameFolder(accepted->Folder, accepted->Slot);
}

void MainWindow::OnToolButton(const QString& key)
{
    if (key == QLatin1String("Save"))
        RunSave();
    else if (key == QLatin1String("DaggerPath"))
        RunConfiguration();
    else if (key == QLatin1String("FrenchRead"))
        ui::ShowFrenchReadme(this);
    else if (key == QLatin1String("EnglishRead"))
        ui::ShowEnglishReadme(this);
}

void MainWindow::SwitchPage(int position)
{
    QWidget* frames[] = { m_regionPage, m_factionPage };
    for (int i = 0; i < 2; ++i) {
        const bool inView = i == position;
        m_geometry.SetLeft(frames[i], inView ? kPageInView : kPageOutOfView);
        frames[i]->setEnabled(inView);
        // Out of view by position alone is not enough once the window is wider than the offset:
        // the frame grows with the window and would reach back into sight.
        frames[i]->setVisible(inView);
    }
    m_guildPage->setEnabled(position == 2);
    m_guildPage->setVisible(position == 2);
    PlaceGuildPage();
    PlaceReloadBar();
    FocusPageInView();
}

void MainWindow::FocusPageInView()
{
    // Each page keeps its chosen rows, its current row and its scroll across a switch: the user
    // comes back to where they were. Only a page with no row chosen yet starts at its first row.
    const bool regions = m_pageTabs->SelectedTab() == 0;
    ListView* list = regions ? m_regionPage->List() : m_factionPage->List();
    if (list->SelectedRow() < 0) {
        FocusFirstRow();
        return;
    }
    list->setFocus();
    // The box shows the chosen rows' value as it is now: an undo may have changed it meanwhile.
    if (regions)
        m_regionPage->ChooseSelectedRow();
    else
        m_factionPage->ChooseSelectedRow();
}

void MainWindow::FocusFirstRow()
{
    if (m_pageTabs->SelectedTab() == 2) {
        m_guildPage->FocusFirstRow();
        return;
    }
    const bool regions = m_pageTabs->SelectedTab() == 0;
    ListView* list = regions ? m_regionPage->List() : m_factionPage->List();
    list->setFocus();
    if (list->RowCount() < 1)
        return;
    list->SetSelectedRow(0);
    list->ScrollRowIntoView(0);
    if (regions)
        m_regionPage->ChooseSelectedRow();
    else
        m_factionPage->ChooseSelectedRow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (widget && widget->window() == this && key->key() == Qt::Key_Tab && modifiers == Qt::ControlModifier) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            event->accept();
            m_pageTabs->SelectTab(m_pageTabs->SelectedTab() == 1 ? 0 : 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_session->IsModified()) {
        const MBoxAnswer answer = MBox(
            SaveQuestion(), QStringLiteral("Kelvar"), MBoxButtons::YesNoCancel, MBoxIcon::Question);
        // Cancel (Escape) keeps the window and the edits; so does a save that fails, so the edits
        // are not lost with it. No closes without writing.
        if (answer == MBoxAnswer::Cancel || (answer == MBoxAnswer::Yes && !RunSave())) {
            event->ignore();
            return;
        }
    }
    music::StopMusic("kelvar.mid");
    // The slot on screen; with none, the one kept by an earlier run stays.
    const SlotDocument& doc = m_session->Document();
    m_windowSettings->Store(doc.Loaded() ? std::optional(doc.Slot()) : std::nullopt);
    event->accept();
}

} // namespace kelvar
