// The interface in French: the language follows the locale the program starts in, the window's
// own texts (menus, tool tips, captions, headers, standing words, faction types, messages, the
// status line, the message box's buttons) are French, the names read from the game's files are
// not, and both pages still show every text whole.
#include "app/Translations.h"
#include "support/AskBox.h"
#include "core/LegalRecord.h"
#include "models/GuildTableModel.h"
#include "support/FolderPickerTestSeam.h"
#include "core/NameTables.h"
#include "core/SlotColumns.h"
#include "core/Standing.h"
#include "mbox/FrmMBox.h"
#include "mbox/MBox.h"
#include "ui/AboutWindow.h"
#include "ui/MainMenus.h"
#include "ui/PagesFixture.h"
#include "ui/TextFitChecks.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace kelvar::test {
namespace {

const QLocale kFrench(QLocale::French, QLocale::France);

QString Fr(const char* text) { return QString::fromUtf8(text); }

class FrenchWindow : public LoadedWindow {
protected:
    void SetUp() override
    {
        m_french.emplace(kFrench);
        ASSERT_TRUE(m_french->Translated());
        LoadedWindow::SetUp();
    }
    void TearDown() override
    {
        LoadedWindow::TearDown();
        m_french.reset();
    }

    std::optional<Translations> m_french;
};

TEST_F(FrenchWindow, menusCaptionsHeadersAndStandingWordsAreFrench)
{
    EXPECT_EQ(Find<QMenu>("mnuFile").title(), Fr("&Fichier"));
    EXPECT_EQ(Find<QMenu>("mnuEdition").title(), Fr("É&dition"));
    EXPECT_EQ(Find<QAction>("mnuSave").text(), Fr("&Enregistrer"));
    EXPECT_EQ(Find<QAction>("mnuAbout").text(), Fr("À &propos"));
    EXPECT_EQ(Find<QMenu>("mnuRecentFolders").title(), Fr("Dossiers ré&cents"));
    EXPECT_TRUE(Find<QMenu>("mnuRecentFolders").actions().value(0)->text().endsWith(Fr(" (classique)")));
    EXPECT_EQ(Find<QAction>("mnuMusic").text(), Fr("&Musique"));
    EXPECT_EQ(Find<QAction>("tblMenus_DaggerPath").toolTip(), Fr("Choisir le dossier de Daggerfall"));
    EXPECT_EQ(PageTabsOf(Window()).Caption(0), Fr("Régions"));
    EXPECT_EQ(Find<QLabel>("lblRegRep").text(), Fr("Réputation\u00a0:"));
    EXPECT_EQ(Find<QLabel>("lblAllies").text(), Fr("Alliés\u00a0:"));

    EXPECT_EQ(Regions().ColumnCaption(1), Fr("Réputation"));
    EXPECT_EQ(Factions().ColumnCaption(3), Fr("Type de faction"));
    EXPECT_EQ(Factions().ColumnCaption(9), Fr("Souverain"));

    const int row = RowOfRegion(gm::RegionLandmarks::kOne);
    PlantValue(Page::Regions, Regions().SourceRow(row), 0);
    EXPECT_EQ(Regions().SubItemText(row, 2), Fr("simple citoyen"));
    PlantValue(Page::Regions, Regions().SourceRow(row), -100);
    EXPECT_EQ(Regions().SubItemText(row, 2), Fr("haï"));

    // The status line after the load, in French too.
    const QString status = Find<QStatusBar>("sbrStatus").currentMessage();
    EXPECT_TRUE(status.contains(Fr("chargé\u00a0: 62 régions, 366 factions"))) << status.toStdString();
}

// The guild page: its caption, headers, box and warning in French; the guild's name as the
// file has it.
TEST_F(FrenchWindow, theGuildPageIsFrench)
{
    EXPECT_EQ(PageTabsOf(Window()).Caption(2), Fr("Guildes"));
    PageTabsOf(Window()).SelectTab(2);
    EXPECT_EQ(Find<QLabel>("lblGuildRank").text(), Fr("Rang\u00a0:"));
    auto& table = Find<QTableView>("lvwGuilds");
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal).toString(), Fr("Guilde"));
    EXPECT_EQ(table.model()->headerData(5, Qt::Horizontal).toString(), Fr("Demande"));
    // The rank's title as the meaning line gives it.
    EXPECT_EQ(table.model()->index(0, GuildTableModel::TitleColumn).data().toString(), Fr("Défenseur"));
    table.selectionModel()->setCurrentIndex(
        table.model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString warning = Find<QLabel>("lblGuildWarning").text();
    EXPECT_EQ(warning,
        Fr("La réputation, 12, est sous les 50 que ce rang demande\u00a0: la guilde rétrograde à la prochaine visite."));
    // The warning shows whole at the designed size.
    auto& label = Find<QLabel>("lblGuildWarning");
    EXPECT_LE(label.heightForWidth(label.width()), label.height());
    EXPECT_EQ(Find<QPushButton>("cmdRaiseReputation").text(), Fr("Porter à 50"));
    EXPECT_TRUE(table.model()->index(2, 0).data().toString().endsWith(Fr(" (mise de côté)")));
}

// What the game's files hold is shown as it stands: region and faction names, slot names.
TEST_F(FrenchWindow, namesFromTheGameStayAsTheyAre)
{
    EXPECT_EQ(Regions().RowText(0), QString::fromStdString(StandardNameTables().RegionNames.front()));
    for (int row = 0; row < Factions().RowCount(); ++row)
        ASSERT_EQ(Factions().RowText(row), QString::fromStdString(Session().Document().FactionText(row, 0)));
    EXPECT_EQ(SlotTabsOf(Window()).Caption(0).toStdString(), Session().Document().SlotName());
}

TEST_F(FrenchWindow, aFactionOfTypeIndividualIsAnIndividu)
{
    ShowPage(Page::Factions);
    int individuals = 0;
    for (int row = 0; row < Factions().RowCount(); ++row) {
        const std::optional<int> face = Session().Document().PortraitFace(Factions().SourceRow(row));
        if (Factions().SubItemText(row, 3) == Fr("Individu")) {
            ++individuals;
            EXPECT_TRUE(face.has_value()) << row; // the portrait goes by the type, not by its caption
        }
    }
    EXPECT_GT(individuals, 0);
}

// F1 opens the readme of the interface's language.
TEST_F(FrenchWindow, f1OpensLisezmoi)
{
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    Regions().setFocus();
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::keyClick(&Regions(), Qt::Key_F1);
    EXPECT_EQ(opened, QStringLiteral("frmFrancais"));
}

TEST_F(FrenchWindow, refusedEntryIsAnsweredInFrench)
{
    ChooseRowOfFive(Page::Regions);
    const std::size_t before = BoxesAsked();
    QTest::keyClicks(&RegionBox(), "x");
    ASSERT_EQ(BoxesAsked(), before + 1);
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().message, Fr("Veuillez entrer un nombre entre -32768 et 32767."));
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().title, "Kelvar");
}

TEST_F(FrenchWindow, bothPagesShowEveryFrenchTextWhole)
{
    PlantWidestValues(Session().Document());
    for (const Page page : { Page::Regions, Page::Factions }) {
        SCOPED_TRACE(PageName(page));
        ShowPage(page);
        QTest::qWait(10);
        QWidget& frame = Find<QWidget>(page == Page::Regions ? "fraOptions_0" : "fraOptions_1");
        EXPECT_EQ(UnfitCaptions(frame), Misfits {});
        EXPECT_EQ(UnfitHeaders(List(page)), Misfits {});
        EXPECT_EQ(UnfitNumbers(List(page)), Misfits {});
    }
}

// Redo and Revert are told apart; the tool bar's readme tips, the closing question (which
// names the slot) and the About page's contact line are French too.
TEST_F(FrenchWindow, redoRevertTipsAndTheClosingQuestionSayWhatTheyDo)
{
    EXPECT_EQ(Find<QAction>("mnuRedo").text(), Fr("Ré&tablir"));
    EXPECT_EQ(Find<QAction>("mnuRevertToFile").text(), Fr("Revenir au &fichier"));
    EXPECT_EQ(Find<QAction>("tblMenus_FrenchRead").toolTip(), Fr("Lire les informations en français"));
    EXPECT_EQ(Find<QAction>("tblMenus_EnglishRead").toolTip(), Fr("Lire les informations en anglais"));

    ChooseRowOfFive(Page::Regions);
    RegionBox().setText(QStringLiteral("6"));
    MBoxTestSeam::PresetAnswers({ 2 }); // Annuler
    EXPECT_FALSE(Window().close());
    EXPECT_EQ(MBoxTestSeam::AskedBoxes().back().message,
        Fr("Enregistrer les modifications de %1 ?").arg(QString::fromStdString(Session().Document().SlotName())));

    WriteText(WorkDir() / "Lisezmoi.txt", "lisez-moi");
    ui::AboutWindow about(nullptr);
    const QString contact = about.findChild<QLabel*>(QStringLiteral("Label4"))->text();
    EXPECT_TRUE(contact.endsWith(QStringLiteral("Lisezmoi.txt"))) << contact.toStdString();
}

// With no folder to show, the window says in French what to do next; a path on the command
// line that cannot be used is refused in French.
TEST(FrenchStart, aCancelledPickerAndAnUnusablePathSayWhatToDoInFrench)
{
    MBoxTestSeam::Reset();
    FolderPickerTestSeam::Reset();
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    {
        MainWindowRun run({ .writeIni = false });
        FolderPickerTestSeam::PresetAnswers({ std::nullopt });
        MainWindow& window = run.StartShown();
        EXPECT_EQ(StatusOf(window)->currentMessage(),
            Fr("Aucun dossier de jeu choisi. Choisissez le dossier de Daggerfall avec Édition > Configuration "
               "(Ctrl+O), ou déposez-le sur cette fenêtre."));
    }
    {
        MainWindowRun run;
        const std::string nowhere = (run.GameFolder() / "nowhere").string();
        MainWindow& window = run.Start(nowhere);
        EXPECT_EQ(window.StartProblem(),
            QString::fromStdString(nowhere)
                + Fr(" n’existe pas. Choisissez le dossier de Daggerfall avec Édition > Configuration (Ctrl+O), ou "
                     "déposez-le sur cette fenêtre."));
        EXPECT_EQ(StatusOf(window)->currentMessage(), window.StartProblem());
    }
    MBoxTestSeam::Reset();
    FolderPickerTestSeam::Reset();
}

// A caption's first letter answers in French as in English: "N" for "Non", "A" for "Annuler".
TEST(FrenchMessageBox, aCaptionsFirstLetterAnswers)
{
    MBoxTestSeam::Reset();
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    for (const auto& [key, answer] : { std::pair { Qt::Key_N, MBoxAnswer::No },
             std::pair { Qt::Key_A, MBoxAnswer::Cancel }, std::pair { Qt::Key_O, MBoxAnswer::Yes } }) {
        // Letters answer once the box has been up a moment.
        QTimer::singleShot(mbox::FrmMBox::kLetterGuard + std::chrono::milliseconds(100), [key] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, key);
        });
        EXPECT_EQ(
            MBox(Fr("Enregistrer ?"), QStringLiteral("Kelvar"), MBoxButtons::YesNoCancel, MBoxIcon::Question), answer);
    }
    MBoxTestSeam::Reset();
}

// The real box, not its test seam: the captions its buttons show.
TEST(FrenchMessageBox, buttonsSayOuiAndNon)
{
    MBoxTestSeam::Reset();
    const Translations french(kFrench);
    ASSERT_TRUE(french.Translated());
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (const char* name : { "Label3_0", "Label3_1" })
            if (auto* caption = box->findChild<QLabel*>(QString::fromLatin1(name)))
                captions << caption->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    AskBox(Fr("Enregistrer les modifications de la réputation\u00a0?"), QStringLiteral("Kelvar"), 3, 1);
    EXPECT_EQ(captions, (QStringList { Fr("Oui"), Fr("Non") }));
    MBoxTestSeam::Reset();
}

// Every entry of the core's tables that the lists show, every column caption and every
// standing word has its French text: a table entry added without one fails here.
TEST(FrenchTranslation, holdsEveryWordOfTheCoresTables)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translations/kelvar_fr.qm")));
    const NameTables& names = StandardNameTables();
    const auto expectEvery = [&french](const char* context, const auto& table) {
        for (const std::string& entry : table) {
            if (!entry.empty()) {
                EXPECT_FALSE(french.translate(context, entry.c_str()).isEmpty()) << context << ": " << entry;
            }
        }
    };
    expectEvery("FactionTypes", names.FactionTypeNames);
    expectEvery("SocialGroups", names.SocialGroupNames);
    expectEvery("GuildGroups", names.GuildGroupNames);
    expectEvery("Races", names.RaceNames);
    for (const Area area : { Area::Regions, Area::Factions })
        for (const ColumnInfo& column : Columns(area))
            EXPECT_FALSE(french.translate("Columns", column.Caption).isEmpty()) << column.Caption;
    std::set<std::string> words;
    for (int value = -32768; value <= 32767; ++value)
        words.insert(LegalStatus(static_cast<std::int16_t>(value)));
    for (const std::string& word : words)
        EXPECT_FALSE(french.translate("Standing", word.c_str()).isEmpty()) << word;
    for (const char* word : kCrimeNames)
        EXPECT_FALSE(french.translate("LegalRecord", word).isEmpty()) << word;
    for (const char* word : { kBanishedText, kSentencedText })
        EXPECT_FALSE(french.translate("LegalRecord", word).isEmpty()) << word;
}

// The legal record in French: the punishment column, the punishment and crime lists.
TEST_F(FrenchWindow, theLegalRecordIsFrench)
{
    EXPECT_EQ(Regions().ColumnCaption(3), Fr("Punition"));
    EXPECT_EQ(Find<QLabel>("lblRegPunish").text(), Fr("Punition\u00a0:"));
    EXPECT_EQ(Find<QLabel>("lblCrime").text(), Fr("Crime\u00a0:"));
    EXPECT_EQ(Find<QAction>("mnuClearCriminalRecord").text(), Fr("Effacer le casier &judiciaire..."));
    const int row = RowOfRegion(gm::RegionLandmarks::kBoth);
    EXPECT_EQ(Regions().SubItemText(row, 3), Fr("banni, condamné à mort"));
    // The slot loaded is pursued for Criminal Conspiracy.
    EXPECT_EQ(Find<QComboBox>("cboCrime").currentText(), Fr("Association de malfaiteurs"));
    ClickRow(Regions(), RowOfRegion(gm::RegionLandmarks::kBanished));
    EXPECT_EQ(Find<QComboBox>("cboRegPunish").currentText(), Fr("banni"));
}

// lupdate marks a text it finds new as unfinished: none may ship that way.
TEST(FrenchTranslation, hasNoUnfinishedText)
{
    QFile ts(qEnvironmentVariable("KELVAR_SOURCE_DIR") + QStringLiteral("/assets/translations/kelvar_fr.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly)) << ts.fileName().toStdString();
    const QString text = QString::fromUtf8(ts.readAll());
    EXPECT_FALSE(text.contains(QLatin1String("type=\"unfinished\"")));
    EXPECT_FALSE(text.contains(QLatin1String("<translation></translation>")));
    EXPECT_TRUE(text.contains(QLatin1String("language=\"fr_FR\"")));
}

// Whether the locale the program starts in asks for French: the first of the languages it
// lists (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG) that is French or English decides; a
// language without a translation is passed over.
bool LocaleAsksForFrench()
{
    QStringList languages;
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty()) {
            languages = value.split(QLatin1Char(':'));
            break;
        }
    }
    for (const QString& language : languages) {
        if (language.startsWith(QLatin1String("fr")))
            return true;
        if (language.startsWith(QLatin1String("en")))
            return false;
    }
    return false;
}

// Run by ctest in a French and a German locale as well as in the one it was started in.
TEST(InterfaceLanguage, followsTheLocale)
{
    MBoxTestSeam::Reset();
    const bool french = LocaleAsksForFrench();
    const Translations translations;
    EXPECT_EQ(translations.Translated(), french) << qEnvironmentVariable("LANG").toStdString();
    MainWindowRun run;
    run.Start();
    auto* file = run.Find<QMenu>("mnuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), french ? Fr("&Fichier") : Fr("&File"));
    EXPECT_EQ(PageTabsOf(run.Window()).Caption(0), french ? Fr("Régions") : Fr("Regions"));
    MBoxTestSeam::Reset();
}

} // namespace
} // namespace kelvar::test
