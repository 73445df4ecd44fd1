// The window on the synthetic game folder at its designed size, at 1920 x 1080 and at the smallest
// size it allows, in English and in French (and, run again by ctest, with the interface scaled
// by 1.5 or a 144 dpi font): no text cut where its list has room for it, no control outside its
// page or under another, every caption whole, every list's frame whole, and the six slot tabs
// inside their strip at the designed size. KELVAR_FIT_SCREENSHOTS names a folder that receives a picture of each case.
#include "app/Translations.h"
#include "ui/AboutWindow.h"
#include "ui/PagesFixture.h"
#include "ui/ReloadBar.h"
#include "ui/StatusLine.h"
#include "ui/TextFitChecks.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QImage>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

namespace kelvar::test {
namespace {

enum class Size { Designed, FullHd, Smallest };

struct FitCase {
    const char* name;
    bool french;
    Size size;
};

// The record the documentation shows: an individual with allies, enemies and a portrait.
int ShowcaseRecord(const gm::SavevarsPlan& plan)
{
    constexpr int kIndividual = 4;
    const auto count = [](const std::array<std::int16_t, 3>& words) {
        return std::count_if(words.begin(), words.end(), [](std::int16_t w) { return w > 0; });
    };
    for (int k = 0; k < gm::kFactionCount; ++k) {
        const gm::FactionFields& f = plan.factions[static_cast<std::size_t>(k)];
        if (f.type == kIndividual && count(f.allies) >= 2 && count(f.enemies) >= 1 && f.face > 0)
            return k;
    }
    return -1;
}

std::string Rect(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

class WindowFit : public LoadedWindow, public testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        if (GetParam().french) {
            m_french.emplace(QLocale(QLocale::French, QLocale::France));
            ASSERT_TRUE(m_french->Translated());
        }
        LoadedWindow::SetUp();
        if (HasFatalFailure())
            return;
        switch (GetParam().size) {
        case Size::Designed:
            break;
        case Size::FullHd:
            Window().resize(1920, 1080);
            break;
        case Size::Smallest:
            Window().resize(1, 1); // as small as the window lets itself be made
            break;
        }
        QTest::qWait(20);
    }
    void TearDown() override
    {
        LoadedWindow::TearDown();
        m_french.reset();
    }

    // The faction page with the showcase individual chosen: allies, enemies and a portrait.
    void ShowShowcase()
    {
        ShowPage(Page::Factions);
        const int record = ShowcaseRecord(m_plan);
        ASSERT_GE(record, 0);
        const int row = RowOfRecord(record);
        Factions().SetSelectedRow(row);
        Factions().ScrollRowIntoView(row);
        FactionPageOf(Window()).ChooseSelectedRow();
        QTest::qWait(20);
        ASSERT_FALSE(Face().pixmap().isNull());
    }

    void Picture(const char* page)
    {
        const QString folder = qEnvironmentVariable("KELVAR_FIT_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString file = QStringLiteral("%1/%2-%3.png")
                                 .arg(folder, QString::fromLatin1(GetParam().name), QString::fromLatin1(page));
        EXPECT_TRUE(Window().grab().toImage().save(file, "PNG")) << Str(file);
    }

    // Every control of the page lies inside it, the page inside the window's client area and
    // above the slot tabs. (UnfitCaptions finds a control over a caption.)
    Misfits OutOfPlace(const QWidget& page)
    {
        Misfits misfits;
        const QRect inside = page.rect();
        const QWidget& client = *page.parentWidget();
        const QRect pageInClient = page.geometry();
        if (!client.rect().contains(pageInClient))
            misfits.push_back(
                Str(page.objectName()) + " " + Rect(pageInClient) + " outside the client area " + Rect(client.rect()));
        const QWidget& slotTabs = Find<QWidget>("tbsSavegames");
        if (pageInClient.bottom() >= slotTabs.geometry().top())
            misfits.push_back(Str(page.objectName()) + " reaches under the slot tabs");
        const auto controls = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            if (!control->isVisible() || control->size().isEmpty())
                continue;
            if (!inside.contains(control->geometry()))
                misfits.push_back(Str(control->objectName()) + " " + Rect(control->geometry()) + " outside "
                    + Str(page.objectName()) + " " + Rect(inside));
        }
        return misfits;
    }

    // The lists' right and bottom borders as the window shows them: on a screen scaled by a
    // fraction a list's viewport can paint over them.
    Misfits MissingBorders(std::initializer_list<const char*> names)
    {
        Misfits misfits;
        const QImage shown = Window().grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const auto dark = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < shown.width() && y < shown.height() && qGray(shown.pixel(x, y)) < 215;
        };
        for (const char* name : names) {
            const QWidget& list = Find<QWidget>(name);
            const QPoint at = list.mapTo(&Window(), QPoint(0, 0));
            const int right = static_cast<int>(std::ceil((at.x() + list.width()) * ratio));
            const int bottom = static_cast<int>(std::ceil((at.y() + list.height()) * ratio));
            const int middleY = static_cast<int>((at.y() + list.height() / 2) * ratio);
            const int thirdX = static_cast<int>((at.x() + list.width() / 3) * ratio);
            bool hasRight = false;
            bool hasBottom = false;
            for (int d = -3; d <= 0; ++d) {
                hasRight = hasRight || dark(right + d, middleY);
                hasBottom = hasBottom || dark(thirdX, bottom + d);
            }
            if (!hasRight)
                misfits.push_back(std::string(name) + " has no right border");
            if (!hasBottom)
                misfits.push_back(std::string(name) + " has no bottom border");
        }
        return misfits;
    }

    std::optional<Translations> m_french;
};

TEST_P(WindowFit, everyTextShowsWholeWhereItHasRoom_andEveryControlLiesInItsPage)
{
    const QSize client = Find<QWidget>("clientArea").size();
    RecordProperty("client", std::to_string(client.width()) + "x" + std::to_string(client.height()));
    ShowPage(Page::Regions);
    QTest::qWait(20);
    const QWidget& regions = Find<QWidget>("fraOptions_0");
    EXPECT_EQ(CutCellsWithRoom(Regions()), Misfits {});
    EXPECT_EQ(UnfitHeaders(Regions()), Misfits {});
    EXPECT_EQ(UnfitCaptions(regions), Misfits {});
    EXPECT_EQ(OutOfPlace(regions), Misfits {});
    EXPECT_EQ(MissingBorders({ "lvwRegions" }), Misfits {});
    Picture("regions");

    ShowShowcase();
    const QWidget& factions = Find<QWidget>("fraOptions_1");
    EXPECT_EQ(CutCellsWithRoom(Factions()), Misfits {});
    EXPECT_EQ(UnfitHeaders(Factions()), Misfits {});
    EXPECT_EQ(UnfitCaptions(factions), Misfits {});
    EXPECT_EQ(OutOfPlace(factions), Misfits {});
    EXPECT_EQ(MissingBorders({ "lvwFactions", "lstAllies", "lstEnemies" }), Misfits {});
    // The lists of allies and enemies show their names whole, the portrait all of itself.
    for (QListWidget* names : { &Allies(), &Enemies() })
        for (int i = 0; i < names->count(); ++i)
            EXPECT_TRUE(names->viewport()->rect().contains(names->visualItemRect(names->item(i))))
                << Str(names->objectName()) << " " << Str(names->item(i)->text());
    EXPECT_EQ(Face().size(), Face().pixmap().size());
    Picture("factions");
}

// The bar that says the game saved the slot takes its own room at the top of the page shown:
// the list starts below it with its header whole, nothing lies under the bar or leaves the
// page, and Dismiss gives every control back its place.
TEST_P(WindowFit, theReloadBarTakesItsOwnRoomAndGivesItBack)
{
    auto& bar = Find<ReloadBar>("fraGameSaved");
    const auto placesOf = [](const QWidget& page) {
        std::map<std::string, QRect> places;
        for (const QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            places[Str(control->objectName())] = control->geometry();
        return places;
    };
    const auto check = [&](Page shown, const char* pageName, ListView& list) {
        SCOPED_TRACE(pageName);
        const QWidget& page = Find<QWidget>(pageName);
        const auto before = placesOf(page);
        bar.Tell(QStringLiteral("The game saved Ravenna at Wayrest at 15:02."));
        QTest::qWait(20);
        ASSERT_TRUE(bar.isVisible());
        const QWidget& client = Find<QWidget>("clientArea");
        const QRect barInClient = bar.geometry();
        EXPECT_TRUE(client.rect().contains(barInClient)) << Rect(barInClient);
        // The buttons keep their captions whole; the sentence keeps its time.
        for (const QPushButton* button : { bar.ReloadButton(), bar.DismissButton() }) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << Str(button->text());
            EXPECT_TRUE(QRect(QPoint(0, 0), bar.size()).contains(button->geometry())) << Str(button->text());
        }
        EXPECT_TRUE(bar.ShownText().endsWith(QStringLiteral("15:02."))) << Str(bar.ShownText());
        EXPECT_EQ(bar.TextLabel()->toolTip(), bar.Text());
        // Whole at the designed size and wider: on a second line where one is too short.
        if (GetParam().size != Size::Smallest) {
            EXPECT_EQ(bar.ShownText(), bar.Text());
        }

        // The list's header: shown whole, below the bar.
        const QHeaderView& header = *list.header();
        ASSERT_TRUE(header.isVisible());
        const QRect headerInClient(header.mapTo(&client, QPoint(0, 0)), header.size());
        EXPECT_GT(headerInClient.top(), barInClient.bottom()) << Rect(headerInClient) << " under " << Rect(barInClient);
        EXPECT_GE(header.height(), header.sizeHint().height());
        EXPECT_TRUE(list.rect().contains(header.geometry())) << Rect(header.geometry());
        // Room for rows still: the topmost one shown is whole under the header.
        const QModelIndex topmost = list.indexAt(QPoint(1, 1));
        ASSERT_TRUE(topmost.isValid());
        const QRect firstRow = list.visualRect(topmost);
        EXPECT_TRUE(list.viewport()->rect().contains(firstRow)) << Rect(firstRow);

        // Nothing lies under the bar; only the list moved, its bottom kept.
        const QRect barInPage(page.mapFrom(&client, barInClient.topLeft()), barInClient.size());
        for (const QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible() || control->size().isEmpty())
                continue;
            EXPECT_FALSE(barInPage.intersects(control->geometry()))
                << Str(control->objectName()) << " " << Rect(control->geometry()) << " under the bar "
                << Rect(barInPage);
            if (control == &list)
                continue;
            EXPECT_EQ(Rect(control->geometry()), Rect(before.at(Str(control->objectName()))))
                << Str(control->objectName());
            EXPECT_FALSE(list.geometry().intersects(control->geometry())) << Str(control->objectName());
        }
        const QRect listBefore = before.at(Str(list.objectName()));
        EXPECT_EQ(list.geometry().bottom(), listBefore.bottom());
        EXPECT_EQ(list.geometry().left(), listBefore.left());
        EXPECT_EQ(list.geometry().width(), listBefore.width());
        EXPECT_EQ(OutOfPlace(page), Misfits {});
        EXPECT_EQ(UnfitCaptions(page), Misfits {});
        EXPECT_EQ(UnfitHeaders(list), Misfits {});
        EXPECT_EQ(
            MissingBorders({ Str(list.objectName()) == "lvwRegions" ? "lvwRegions" : "lvwFactions" }), Misfits {});
        Picture(shown == Page::Regions ? "regions-bar" : "factions-bar");

        QTest::mouseClick(bar.DismissButton(), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_FALSE(bar.isVisible());
        EXPECT_EQ(placesOf(page), before);
    };
    ShowPage(Page::Regions);
    QTest::qWait(20);
    check(Page::Regions, "fraOptions_0", Regions());
    ShowShowcase();
    check(Page::Factions, "fraOptions_1", Factions());
}

// A long sentence in the status bar (a modern save's path) keeps its end, the file's name,
// stays clear of the count of edited rows at the right, and shows itself whole in the tip.
TEST_P(WindowFit, theStatusBarKeepsTheEndOfALongSentenceApartFromTheCount)
{
    ChooseRowOfFive(Page::Regions);
    RegionBox().setText(QStringLiteral("6"));
    auto& status = static_cast<StatusLine&>(*StatusOf(Window()));
    const QLabel& count = Find<QLabel>("lblPendingCount");
    ASSERT_TRUE(count.isVisible());
    const QString sentence = QStringLiteral("Saved 1 value to /home/someone/.config/unity3d/Daggerfall Workshop/"
                                            "Daggerfall Unity/Saves/SAVE12/SaveData.txt");
    status.showMessage(sentence);
    QTest::qWait(20);
    EXPECT_TRUE(status.ShownMessage().endsWith(QStringLiteral("SaveData.txt"))) << Str(status.ShownMessage());
    EXPECT_TRUE(status.ShownMessage().startsWith(QStringLiteral("Sav"))) << Str(status.ShownMessage());
    const QRect countInBar(count.mapTo(&status, QPoint(0, 0)), count.size());
    EXPECT_LE(status.MessageRect().right() + StatusLine::kGap, countInBar.left())
        << Rect(status.MessageRect()) << " against " << Rect(countInBar);
    EXPECT_GE(count.width(), count.sizeHint().width()) << Str(count.text());
    EXPECT_TRUE(status.rect().contains(countInBar)) << Rect(countInBar);
    EXPECT_EQ(status.toolTip(), sentence);
    if (GetParam().size == Size::FullHd) {
        EXPECT_EQ(status.ShownMessage(), sentence);
    }
}

TEST_P(WindowFit, theSixSlotTabsLieInsideTheirStripAtTheDesignedSize)
{
    if (GetParam().size != Size::Designed)
        GTEST_SKIP() << "only the designed size promises all six";
    QTabBar* bar = SlotTabsOf(Window()).Bar();
    ASSERT_EQ(bar->count(), 6);
    for (const QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isVisible()) << "the strip scrolls";
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_GE(bar->tabRect(i).left(), 0) << i;
        EXPECT_LE(bar->tabRect(i).right(), bar->width() - 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFit,
    testing::Values(FitCase { "englishDesigned", false, Size::Designed },
        FitCase { "englishFullHd", false, Size::FullHd }, FitCase { "englishSmallest", false, Size::Smallest },
        FitCase { "frenchDesigned", true, Size::Designed }, FitCase { "frenchFullHd", true, Size::FullHd },
        FitCase { "frenchSmallest", true, Size::Smallest }),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The About window in either language: every line whole, clear of the window's edges, above the
// Close button.
class AboutFit : public testing::TestWithParam<bool> {};

TEST_P(AboutFit, everyLineShowsWholeInsideTheWindow)
{
    std::optional<Translations> french;
    if (GetParam())
        french.emplace(QLocale(QLocale::French, QLocale::France));
    // Started as the installed program is, whose working folder links to the packaged readme.
    TempDir work;
    std::filesystem::create_symlink("/usr/share/kelvar/Readme.txt", work / "Readme.txt");
    ScopedWorkingDir working(work.path());
    ui::AboutWindow window(nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect inside = window.rect().adjusted(8, 8, -8, -8);
    const auto* close = window.findChild<QWidget*>(QStringLiteral("cmdClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(inside.contains(close->geometry()));
    const auto labels = window.findChildren<QLabel*>();
    EXPECT_EQ(labels.size(), 10);
    for (const QLabel* label : labels) {
        SCOPED_TRACE(Str(label->objectName()) + ": " + Str(label->text()));
        EXPECT_GE(label->contentsRect().width(), WholePixels(label->font(), label->text()));
        EXPECT_TRUE(inside.contains(label->geometry()));
        EXPECT_LT(label->geometry().bottom(), close->y());
    }
    if (GetParam()) {
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label8"))->text(),
            QString::fromUtf8("Debian, GIFLIB et GoogleTest\u00a0: paquets, portraits, tests"));
    }
    const QString folder = qEnvironmentVariable("KELVAR_FIT_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        const QString file = QStringLiteral("%1/%2-about.png").arg(folder, GetParam() ? "french" : "english");
        EXPECT_TRUE(window.grab().toImage().save(file, "PNG")) << Str(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AboutFit, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "french" : "english"); });

} // namespace
} // namespace kelvar::test
