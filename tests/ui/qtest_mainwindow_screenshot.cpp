// The picture of the main window for the documentation: a slot of the synthetic game folder
// loaded, an individual with allies, enemies and a portrait chosen on the faction page.
// KELVAR_MAINWINDOW_SCREENSHOT names the file that receives it.
#include "MainWindowRun.h"
#include "ui/FactionPage.h"
#include "ui/ListView.h"
#include "ui/TabStrip.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <gtest/gtest.h>

namespace kelvar::test {
namespace {

namespace fs = std::filesystem;
namespace gm = gamemaker;

constexpr int kIndividual = 4;

int Count(const std::array<std::int16_t, 3>& words)
{
    return static_cast<int>(std::count_if(words.begin(), words.end(), [](std::int16_t w) { return w > 0; }));
}

// The first individual of the slot with two allies, an enemy and a portrait of its own.
int ShowcaseRecord(int slot)
{
    const gm::SavevarsPlan plan = gm::PlanSavevars(slot);
    for (int k = 0; k < gm::kFactionCount; ++k) {
        const gm::FactionFields& f = plan.factions[static_cast<std::size_t>(k)];
        if (f.type == kIndividual && Count(f.allies) >= 2 && Count(f.enemies) >= 1 && f.face > 0)
            return k;
    }
    return -1;
}

class ApplicationFont final {
public:
    explicit ApplicationFont(const QFont& font) : m_previous(QApplication::font()) { QApplication::setFont(font); }
    ~ApplicationFont() { QApplication::setFont(m_previous); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont m_previous;
};

TEST_F(MainWindowTest, screenshot_factionPageWithALoadedSlot)
{
    ApplicationFont font(QFont(QStringLiteral("DejaVu Sans"), 8));
    MainWindowRun run;
    const fs::path faces = fs::path(qEnvironmentVariable("KELVAR_BINARY_DIR").toStdString()) / "run" / "faces";
    ASSERT_TRUE(fs::is_directory(faces)) << faces;
    fs::create_directory_symlink(faces, run.WorkFolder() / "faces");

    MainWindow& window = run.StartShown();
    run.LoadSlot(1);
    PageTabsOf(window).SelectTab(1);
    const int record = ShowcaseRecord(1);
    ASSERT_GE(record, 0);
    ListView* list = FactionPageOf(window).List();
    ASSERT_EQ(list->SourceRow(record), record);
    list->SetSelectedRow(record);
    list->ScrollRowIntoView(record);
    FactionPageOf(window).ChooseSelectedRow();
    QTest::qWait(50);

    EXPECT_GE(FactionPageOf(window).Allies()->count(), 1);
    EXPECT_GE(FactionPageOf(window).Enemies()->count(), 1);
    ASSERT_FALSE(FactionPageOf(window).Face()->pixmap().isNull());

    const QImage picture = window.grab().toImage();
    ASSERT_EQ(picture.size(), window.size() * window.devicePixelRatio());
    const QString target = qEnvironmentVariable("KELVAR_MAINWINDOW_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(picture.save(target, "PNG")) << qPrintable(target);
    }
}

} // namespace
} // namespace kelvar::test
