// What a value means in the game, on a real window in English and in French: lblMeaning beside
// each edit box as the value is typed, the reputation cell's tooltip, the warning on a modern
// save's value the game will not read as written, the rows' "Set to" menu as one undo step, and
// the find field's terms on a column and comparisons on a number column.
#include "ui/UnityWindowFixture.h"
#include "app/Translations.h"
#include "core/GameRules.h"
#include "models/SlotTableModel.h"
#include "ui/MeaningLabel.h"
#include "ui/PagesFixture.h"
#include "ui/SetToMenu.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace kelvar::test {
namespace {

const QLocale kFrench(QLocale::French, QLocale::France);

QString U(const char* text) { return QString::fromUtf8(text); }

// The texts a language shows for the cases below.
struct Language {
    const char* name;
    bool french;
    const char* magesAt50;     // a Mages Guild row at 50
    const char* magesAtMinus5; // ... at -5
    const char* magesAtDash;   // ... while the box holds "-"
    const char* guardsRegion;  // a region at -11
    const char* likesVeryMuch; // "Set to" entries
    const char* rank5;
    const char* guardsChoice;
    const char* readsAs; // a modern save's region at -150
    const char* setTo;
    const char* findTipStart;
    const char* typeTerm;  // the faction type column, as a user of this language names it
    const char* separator; // between the facts of a line
};

const Language kEnglish { "english", false, "Likes very much: a warm greeting by name; Mages Guild: rank 5, Enchanter",
    "Dislikes: a hostile greeting; Mages Guild: expels the player",
    "Neutral: a neutral greeting; Mages Guild: rank 0, Apprentice",
    "Guards may be sent (5 % a game minute); a guilty verdict banishes: 15 %", "Likes very much (30)",
    "Rank 5, Enchanter (50)", "Guards may be sent (-11)", "\u26a0 the game reads this as -100", "Set to",
    "Find rows by their name, or by a column", "type:temple", "; " };

const Language kFrenchTexts { "french", true,
    "Apprécie beaucoup\u00a0: un accueil chaleureux, par votre nom\u00a0; Guilde des mages\u00a0: rang 5, Enchanteur",
    "N’aime pas\u00a0: un accueil hostile\u00a0; Guilde des mages\u00a0: vous exclut",
    "Neutre\u00a0: un accueil neutre\u00a0; Guilde des mages\u00a0: rang 0, Apprenti",
    "Des gardes peuvent venir (5\u00a0% par minute de jeu)\u00a0; un verdict de culpabilité bannit\u00a0: 15\u00a0%",
    "Apprécie beaucoup (30)", "Rang 5, Enchanteur (50)", "Des gardes peuvent venir (-11)",
    "\u26a0 le jeu lit cette valeur comme -100", "Mettre à", "Chercher des lignes par leur nom", "typedefaction:temple",
    "\u00a0; " };

class Meaning : public LoadedWindow, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        if (GetParam().french) {
            m_french.emplace(kFrench);
            ASSERT_TRUE(m_french->Translated());
        }
        LoadedWindow::SetUp();
    }
    void TearDown() override
    {
        LoadedWindow::TearDown();
        m_french.reset();
    }

    MeaningLabel& MeaningOn(Page page)
    {
        return page == Page::Regions ? *RegionPageOf(Window()).Meaning() : *FactionPageOf(Window()).Meaning();
    }

    // Record kMages becomes the Mages Guild's faction (id 40) and is chosen with a click.
    int ChooseMages()
    {
        ShowPage(Page::Factions);
        SlotDocument& doc = Session().Document();
        const int row = RowOfRecord(kMages);
        const int source = Factions().SourceRow(row);
        SlotDocument::Builder planted { doc };
        planted.Factions().at(static_cast<std::size_t>(source)).Fields.Id = 40;
        PlantValue(Page::Factions, source, 50);
        ClickRow(Factions(), row);
        return row;
    }

    void Type(Page page, const QString& text)
    {
        QLineEdit& box = Box(page);
        box.setFocus();
        box.selectAll();
        if (text.isEmpty())
            QTest::keyClick(&box, Qt::Key_Delete);
        else
            QTest::keyClicks(&box, text);
    }

    // The tooltip a real hover over the cell shows.
    static QString HoverTip(ListView& list, int row, int column)
    {
        list.ScrollRowIntoView(row);
        const QRect cell = list.visualRect(list.model()->index(row, column));
        QHelpEvent event(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list.viewport(), &event);
        return QToolTip::text();
    }

    static constexpr int kMages = 40;
    std::optional<Translations> m_french;
};

TEST_P(Meaning, theLineFollowsTheValueAsItIsTyped)
{
    ChooseMages();
    MeaningLabel& line = MeaningOn(Page::Factions);
    EXPECT_EQ(line.Line(), U(GetParam().magesAt50));
    EXPECT_FALSE(line.Warns());
    Type(Page::Factions, QStringLiteral("-"));
    EXPECT_EQ(line.Line(), U(GetParam().magesAtDash));
    QTest::keyClicks(&FactionBox(), QStringLiteral("5"));
    EXPECT_EQ(line.Line(), U(GetParam().magesAtMinus5));
    // The words are all in the label or, cut short, in its tooltip.
    EXPECT_TRUE(line.text() == line.Line() || line.toolTip() == line.Line());
    EXPECT_EQ(line.accessibleName(), line.Line());

    ShowPage(Page::Regions);
    const int row = RowOfRegion(gm::RegionLandmarks::kOne);
    PlantValue(Page::Regions, Regions().SourceRow(row), -11);
    ClickRow(Regions(), row);
    EXPECT_EQ(MeaningOn(Page::Regions).Line(), U(GetParam().guardsRegion));
    // Beside its box, inside the page.
    const QRect box = RegionBox().geometry();
    EXPECT_GT(MeaningOn(Page::Regions).geometry().left(), box.right());
    EXPECT_EQ(MeaningOn(Page::Regions).geometry().top(), box.top());
    EXPECT_TRUE(RegionPageOf(Window()).rect().contains(MeaningOn(Page::Regions).geometry()));
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(Meaning, theReputationCellsTooltipSaysWhatTheValueDoes)
{
    const int row = ChooseMages();
    const QString tip = HoverTip(Factions(), row, 1);
    EXPECT_EQ(tip.split(QLatin1Char('\n')).join(U(GetParam().separator)), U(GetParam().magesAt50));
    // Other columns keep their own tooltips (none for a text shown whole).
    EXPECT_FALSE(Factions().model()->index(row, 3).data(Qt::ToolTipRole).isValid());
}

TEST_P(Meaning, setToGivesTheBandsAndRanksAndSetsEveryChosenRowInOneStep)
{
    const int row = ChooseMages();
    SetToMenu& rowMenu = *FactionPageOf(Window()).RowMenu();
    QMenu* menu = rowMenu.OpenAt(Factions().RowRect(row).center());
    ASSERT_NE(menu, nullptr);
    auto* setTo = menu->findChild<QMenu*>(QStringLiteral("mnuSetTo"));
    ASSERT_NE(setTo, nullptr);
    EXPECT_EQ(setTo->title(), U(GetParam().setTo));
    QStringList entries;
    QAction* rank5 = nullptr;
    for (QAction* action : setTo->actions()) {
        if (action->isSeparator())
            continue;
        entries << action->text();
        if (action->text() == U(GetParam().rank5))
            rank5 = action;
    }
    EXPECT_EQ(entries.size(), 5 + kGuildRankCount);
    EXPECT_TRUE(entries.contains(U(GetParam().likesVeryMuch))) << entries.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(rank5, nullptr) << entries.join(QLatin1Char('|')).toStdString();
    menu->close();
    PlantValue(Page::Factions, Factions().SourceRow(row), 3);
    ClickRow(Factions(), row);
    rank5->trigger();
    EXPECT_EQ(Session().Document().Value(Area::Factions, Factions().SourceRow(row)), 50);
    EXPECT_EQ(FactionBox().text(), QStringLiteral("50"));
    EXPECT_EQ(MeaningOn(Page::Factions).Line(), U(GetParam().magesAt50));

    // Three regions chosen, the menu opened on one of them: one value into all, one step back.
    ShowPage(Page::Regions);
    const QList<int> chosen { 5, 6, 7 };
    std::vector<std::int16_t> before;
    for (const int r : chosen)
        before.push_back(Session().Document().Value(Area::Regions, Regions().SourceRow(r)));
    Regions().SetSelectedRows(chosen);
    RegionPageOf(Window()).ChooseSelectedRow();
    QMenu* regionMenu = RegionPageOf(Window()).RowMenu()->OpenAt(Regions().RowRect(6).center());
    ASSERT_NE(regionMenu, nullptr);
    QAction* guards = nullptr;
    for (QAction* action : regionMenu->findChild<QMenu*>(QStringLiteral("mnuSetTo"))->actions())
        if (action->text() == U(GetParam().guardsChoice))
            guards = action;
    ASSERT_NE(guards, nullptr);
    regionMenu->close();
    guards->trigger();
    for (const int r : chosen)
        EXPECT_EQ(Session().Document().Value(Area::Regions, Regions().SourceRow(r)), -11) << r;
    Session().Undo();
    for (qsizetype i = 0; i < chosen.size(); ++i)
        EXPECT_EQ(Session().Document().Value(Area::Regions, Regions().SourceRow(chosen[i])),
            before[static_cast<std::size_t>(i)])
            << chosen[i];
    EXPECT_EQ(BoxesAsked(), 0u);
}

TEST_P(Meaning, theFindFieldTakesAColumnsValueAndComparisons)
{
    FindField& field = FindFieldOf(Window());
    EXPECT_TRUE(field.toolTip().startsWith(U(GetParam().findTipStart))) << field.toolTip().toStdString();
    ShowPage(Page::Factions);
    const SlotDocument& doc = Session().Document();
    int temples = 0;
    for (int r = 0; r < doc.FactionCount(); ++r)
        temples += doc.Faction(r).Fields.Type == 9 ? 1 : 0;
    ASSERT_GT(temples, 1);

    // Every temple to 30: a find, Ctrl+A and one typed value.
    field.setText(U(GetParam().typeTerm));
    ASSERT_EQ(Factions().RowCount(), temples);
    Factions().setFocus();
    QTest::keyClick(&Factions(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(Factions().SelectedRows().size(), temples);
    Type(Page::Factions, QStringLiteral("30"));
    for (int r = 0; r < doc.FactionCount(); ++r) {
        if (doc.Faction(r).Fields.Type == 9) {
            EXPECT_EQ(doc.Value(Area::Factions, r), 30) << r;
        }
    }

    field.setText(QStringLiteral("rep<0"));
    int negative = 0;
    for (int r = 0; r < doc.FactionCount(); ++r)
        negative += doc.Value(Area::Factions, r) < 0 ? 1 : 0;
    EXPECT_EQ(Factions().RowCount(), negative);
    for (int row = 0; row < Factions().RowCount(); ++row)
        EXPECT_LT(doc.Value(Area::Factions, Factions().SourceRow(row)), 0);
    // Rows the find chose stay when a value typed takes them out of its terms, sorted or not.
    Factions().setFocus();
    QTest::keyClick(&Factions(), Qt::Key_A, Qt::ControlModifier);
    Type(Page::Factions, QStringLiteral("5"));
    EXPECT_EQ(Factions().RowCount(), negative);
    Factions().SortRows(1, SortKind::Number, Qt::AscendingOrder);
    EXPECT_EQ(Factions().RowCount(), negative);
    Session().Undo();
    // The regions narrowed by the same comparison.
    int negativeRegions = 0;
    for (int r = 0; r < doc.RegionCount(); ++r)
        negativeRegions += doc.Value(Area::Regions, r) < 0 ? 1 : 0;
    EXPECT_EQ(Regions().RowCount(), negativeRegions);
    field.setText(QStringLiteral("rep>=30"));
    for (int row = 0; row < Factions().RowCount(); ++row)
        EXPECT_GE(doc.Value(Area::Factions, Factions().SourceRow(row)), 30);
    EXPECT_GE(Factions().RowCount(), temples);
    field.clear();
    EXPECT_EQ(Factions().RowCount(), gm::kFactionCount);
    EXPECT_EQ(BoxesAsked(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, Meaning, testing::Values(kEnglish, kFrenchTexts),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// A modern save's legal reputation of -150: the game reads -100, and the row says so.
class UnityMeaning : public UnityWindowFixture, public testing::WithParamInterface<Language> {};

TEST_P(UnityMeaning, aValueTheGameWillNotReadAsWrittenIsMarkedAndExplained)
{
    std::optional<Translations> french;
    if (GetParam().french)
        french.emplace(kFrench);
    MBoxTestSeam::PresetAnswers(std::vector<std::int16_t>(8, 0));
    MainWindow& w = Start(data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    SlotTabsOf(w).SelectTab(0);
    ASSERT_EQ(SessionOf(w).Document().Format(), SlotFormat::Unity);
    ListView& regions = PartOf<ListView>(w, "lvwRegions");
    const QString name = QString::fromStdString(StandardNameTables().RegionNames[unitysave::RegionLandmarks::kOutside]);
    int row = -1;
    for (int r = 0; r < regions.RowCount(); ++r)
        if (regions.RowText(r) == name)
            row = r;
    ASSERT_GE(row, 0);
    const QModelIndex value = regions.model()->index(row, 1);
    EXPECT_TRUE(value.data(SlotTableModel::WarnsRole).toBool());
    EXPECT_TRUE(value.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(value.data(Qt::ToolTipRole).toString().startsWith(U(GetParam().readsAs)));
    // A screen reader hears it too, without the mark.
    EXPECT_EQ(
        regions.model()->index(row, 0).data(Qt::AccessibleDescriptionRole).toString(), U(GetParam().readsAs).mid(2));
    EXPECT_FALSE(regions.model()->index(row == 0 ? 1 : 0, 1).data(SlotTableModel::WarnsRole).toBool());

    regions.SetSelectedRow(row);
    RegionPageOf(w).ChooseSelectedRow();
    const MeaningLabel& line = *RegionPageOf(w).Meaning();
    EXPECT_TRUE(line.Warns());
    EXPECT_TRUE(line.Line().startsWith(U(GetParam().readsAs))) << line.Line().toStdString();
    EXPECT_TRUE(MBoxTestSeam::AskedBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, UnityMeaning, testing::Values(kEnglish, kFrenchTexts),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// Every word of the game's rules table has its French: a band, a guild or a title added without
// one fails here.
TEST(FrenchTranslation, holdsEveryWordOfTheGamesRules)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translations/kelvar_fr.qm")));
    const auto expect = [&french](
                            const char* text) { EXPECT_FALSE(french.translate("GameRules", text).isEmpty()) << text; };
    for (const ReactionBand& band : kReactionBands) {
        expect(band.Caption);
        expect(band.Effect);
    }
    for (const LegalBandInfo& band : kLegalBands)
        expect(band.Caption);
    for (const GuildRules& guild : kGuilds) {
        expect(guild.Caption);
        for (const char* title : guild.RankTitles)
            expect(title);
    }
}

} // namespace
} // namespace kelvar::test
