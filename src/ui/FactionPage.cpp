#include "ui/FactionPage.h"

#include "models/SlotSession.h"
#include "ui/CaptionFit.h"
#include "ui/GamePortrait.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/MeaningLabel.h"
#include "ui/ReputationEditor.h"
#include "ui/SetToMenu.h"
#include "ui/TwipsGeometry.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include <algorithm>
#include <functional>

namespace kelvar {

namespace {

// pctFace takes its picture's size; no picture (none chosen, missing or unreadable) shows nothing.
void ShowPicture(QLabel* face, const QPixmap& picture)
{
    if (picture.isNull()) {
        face->clear();
        face->resize(0, 0);
        return;
    }
    face->setPixmap(picture);
    face->resize(picture.size());
}

// lstAllies and lstEnemies: every entry is a jump to that faction's row. The user selects an
// entry with a click, or with the keyboard (arrows, Home, End, Space, Enter). A jump refills the
// list, so the second press of a double click would fall on another faction's entry: it counts
// for nothing.
class JumpList final : public QListWidget {
public:
    JumpList(std::function<void(const QString&)> jump, QWidget* parent) : QListWidget(parent), m_jump(std::move(jump))
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Jump(item); });
        connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Jump(item); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QListWidgetItem* before = currentItem();
        const bool wasSelected = before && before->isSelected();
        QListWidget::keyPressEvent(event);
        // A jump from inside the key handling (Enter) has refilled the list: no current entry.
        QListWidgetItem* now = currentItem();
        if (now && now->isSelected() && (now != before || !wasSelected))
            Jump(now);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    void Jump(QListWidgetItem* item)
    {
        // The jump gets a copy of the text: the item dies with the refill the jump brings.
        if (item)
            m_jump(item->text());
    }

    std::function<void(const QString&)> m_jump;
};

} // namespace

FactionPage::FactionPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent)
    : QFrame(parent), m_session(session), m_list(new ListView(this)), m_repLabel(new QLabel(tr("Reputation:"), this)),
      m_box(new QLineEdit(this)), m_alliesLabel(new QLabel(tr("Allies:"), this)),
      m_allies(new JumpList([this](const QString& name) { JumpTo(name); }, this)),
      m_enemiesLabel(new QLabel(tr("Enemies:"), this)),
      m_enemies(new JumpList([this](const QString& name) { JumpTo(name); }, this)),
      m_faceLabel(new QLabel(tr("  Face:"), this)), m_face(new QLabel(this))
{
    setObjectName("fraOptions_1");
    setFrameShape(QFrame::NoFrame);
    m_list->setObjectName("lvwFactions");
    m_repLabel->setObjectName("lblFacRep");
    m_box->setObjectName("txtFacRep");
    m_alliesLabel->setObjectName("lblAllies");
    m_allies->setObjectName("lstAllies");
    m_enemiesLabel->setObjectName("lblEnemies");
    m_enemies->setObjectName("lstEnemies");
    m_faceLabel->setObjectName("lblFace");
    // The designed caption's leading blanks place it on the page; read aloud they are noise.
    m_faceLabel->setAccessibleName(m_faceLabel->text().trimmed());
    m_face->setObjectName("pctFace");
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setReadOnly(true);
    m_faceLabel->setAlignment(Qt::AlignCenter);
    m_face->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_repLabel->setBuddy(m_box);
    m_alliesLabel->setBuddy(m_allies);
    m_enemiesLabel->setBuddy(m_enemies);
    // An item view's accessible name never comes from a buddy label.
    m_allies->setAccessibleName(tr("Allies"));
    m_enemies->setAccessibleName(tr("Enemies"));
    m_list->setAccessibleName(tr("Factions"));
    m_face->setAccessibleName(tr("Face"));
    SlotTableModel* table = m_session.Table(Area::Factions);
    table->SetIcons(ReputationIcons().Icons());
    m_list->SetTable(table);
    m_list->SetColumnWidths(SlotTableModel::DesignedWidths(Area::Factions));

    geometry.Place(m_list, 120, 120, 7935, 2895);
    geometry.Place(m_repLabel, 360, 3150, 975, 255);
    geometry.Place(m_box, 1320, 3120, 1335, 285);
    geometry.Place(m_alliesLabel, 360, 3600, 975, 255);
    geometry.Place(m_allies, 360, 3840, 2655, 840);
    geometry.Place(m_enemiesLabel, 3480, 3600, 975, 255);
    geometry.Place(m_enemies, 3480, 3840, 2665, 840);
    geometry.Place(m_faceLabel, 6700, 3240, 855, 255);
    geometry.Place(m_face, 6700, 3600, 1020, 1020);
    FitCaption(geometry, m_repLabel, m_box);
    FitCaption(geometry, m_alliesLabel);
    FitCaption(geometry, m_enemiesLabel);
    FitCaption(geometry, m_faceLabel);

    m_editor = new ReputationEditor(m_box, m_list, m_session, Area::Factions, this);
    // Its room ends before the portrait's column.
    m_meaning = new MeaningLabel(
        m_box, m_list, m_session, Area::Factions,
        [this] { return std::min(m_faceLabel->x(), m_face->x()) - m_box->height() / 2; }, this);
    m_rowMenu = new SetToMenu(
        m_list, m_session, Area::Factions, [this] { ChooseSelectedRow(); }, this);
    connect(m_list, &ListView::RowChosen, this, &FactionPage::ChooseSelectedRow);
}

QList<QWidget*> FactionPage::Controls() const
{
    return { m_list, m_repLabel, m_box, m_alliesLabel, m_allies, m_enemiesLabel, m_enemies, m_faceLabel, m_face };
}

void FactionPage::ShowNoRow()
{
    ChooseSelectedRow(); // with no row selected: no allies, no enemies, no portrait
    m_editor->ShowNoRow();
    m_meaning->Refresh();
}

std::int16_t FactionPage::Current() const { return m_editor->Current(); }

void FactionPage::ChooseSelectedRow()
{
    m_editor->TakeSelectedRow();
    m_meaning->Refresh();
    m_allies->clear();
    m_enemies->clear();
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source < 0 || source >= m_session.Document().FactionCount()) {
        ShowPicture(m_face, QPixmap());
        return;
    }
    FillRelations(m_allies, m_session.Document().AllyIds(source));
    FillRelations(m_enemies, m_session.Document().EnemyIds(source));
    ShowPortrait(m_session.Document().PortraitFace(source));
}

void FactionPage::FillRelations(QListWidget* target, const std::vector<std::int16_t>& ids)
{
    for (const std::int16_t id : ids) {
        // Of the factions that carry the id, the one highest in the list's current order; an id
        // no faction carries names nobody and is left out.
        int best = -1;
        int bestPosition = 0;
        for (const int row : m_session.Document().FactionRowsWithId(id)) {
            const int position = m_list->Proxy()->OrderPosition(row);
            if (best < 0 || position < bestPosition) {
                best = row;
                bestPosition = position;
            }
        }
        if (best >= 0)
            target->addItem(m_list->Table()->Text(best, 0));
    }
}

void FactionPage::ShowPortrait(std::optional<int> face)
{
    QPixmap picture;
    if (face) {
        // The game's own portrait where its files hold one, else ours.
        picture = QPixmap::fromImage(GamePortraitImage(m_session.GameFolder(), *face));
        if (picture.isNull()) {
            QImageReader reader(QStringLiteral("faces/face%1.gif").arg(*face + 1));
            reader.setDecideFormatFromContent(true);
            picture = QPixmap::fromImage(reader.read());
        }
    }
    ShowPicture(m_face, picture);
}

void FactionPage::JumpTo(const QString& name)
{
    // The first faction of that name in the list's order, shown or hidden by the filter.
    int target = -1;
    int targetPosition = 0;
    for (int row = 0; row < m_session.Document().FactionCount(); ++row) {
        if (m_list->Table()->Text(row, 0) != name)
            continue;
        const int position = m_list->Proxy()->OrderPosition(row);
        if (target < 0 || position < targetPosition) {
            target = row;
            targetPosition = position;
        }
    }
    if (target < 0)
        return; // a name no row carries (another slot was loaded since): nothing to jump to
    if (m_list->RowOfSource(target) < 0)
        emit FilterMustClear();
    const int r = m_list->RowOfSource(target);
    if (r < 0)
        return;
    m_list->setFocus();
    m_list->SetSelectedRow(r);
    m_list->ScrollRowIntoView(r);
    ChooseSelectedRow();
}

} // namespace kelvar
