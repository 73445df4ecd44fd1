#include "ui/FactionPage.h"

#include "core/NumberText.h"
#include "core/Standing.h"
#include "ui/ReputationSaver.h"
#include "core/SavevarsFile.h"
#include "ui/TableLoaders.h"
#include "ui/EditorState.h"
#include "ui/ListView.h"
#include "ui/ReputationEditor.h"
#include "ui/TwipsGeometry.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include <functional>

namespace kelvar {

namespace {

constexpr int kTypeCell = 3;
constexpr int kIdCell = 10;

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

FactionPage::FactionPage(EditorState& state, SaveState& save, TwipsGeometry& geometry, QWidget* parent)
    : QFrame(parent), m_state(state), m_list(new ListView(this)),
      m_repLabel(new QLabel(QStringLiteral("Reputation:"), this)), m_box(new QLineEdit(this)),
      m_alliesLabel(new QLabel(QStringLiteral("Allies:"), this)),
      m_allies(new JumpList([this](const QString& name) { JumpTo(name); }, this)),
      m_enemiesLabel(new QLabel(QStringLiteral("Enemies:"), this)),
      m_enemies(new JumpList([this](const QString& name) { JumpTo(name); }, this)),
      m_faceLabel(new QLabel(QStringLiteral("  Face:"), this)), m_face(new QLabel(this))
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
    m_face->setObjectName("pctFace");
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setReadOnly(true);
    m_faceLabel->setAlignment(Qt::AlignCenter);
    m_face->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetupFactionColumns(*m_list);

    geometry.Place(m_list, 120, 120, 7935, 2895);
    geometry.Place(m_repLabel, 360, 3150, 975, 255);
    geometry.Place(m_box, 1320, 3120, 1335, 285);
    geometry.Place(m_alliesLabel, 360, 3600, 975, 255);
    geometry.Place(m_allies, 360, 3840, 2655, 840);
    geometry.Place(m_enemiesLabel, 3480, 3600, 975, 255);
    geometry.Place(m_enemies, 3480, 3840, 2665, 840);
    geometry.Place(m_faceLabel, 6700, 3240, 855, 255);
    geometry.Place(m_face, 6700, 3600, 1020, 1020);

    m_editor = new ReputationEditor(m_box, m_list, m_state.CurrentFactionRep, save,
        [this](int row, std::int16_t value) {
            m_list->SetCellText(row, 1, QString::fromStdString(ReputationText(value)));
            m_list->SetSmallIcon(row, IconIndex(value));
        },
        this);
    connect(m_list, &ListView::RowChosen, this, &FactionPage::ChooseSelectedRow);
}

QList<QWidget*> FactionPage::Controls() const
{
    return { m_list, m_repLabel, m_box, m_alliesLabel, m_allies, m_enemiesLabel, m_enemies, m_faceLabel, m_face };
}

std::optional<int> FactionPage::RecordOfRow(int row) const
{
    // The record the row was read from, which tells apart two factions of the same name.
    return FactionRecordOfRow(*m_list, row, m_state.FactionNames);
}

void FactionPage::ChooseSelectedRow()
{
    m_editor->TakeSelectedRow();
    m_allies->clear();
    m_enemies->clear();
    const int row = m_list->SelectedRow();
    const auto k = row ? RecordOfRow(row) : std::nullopt;
    const auto record = k ? ReadFactionRecord(m_state.SavevarsPath(), *k) : std::nullopt;
    if (!record) {
        // Nothing to show for a row we cannot trace back to a readable record.
        ShowPicture(m_face, QPixmap());
        return;
    }
    FillRelations(m_allies, record->Allies);
    FillRelations(m_enemies, record->Enemies);
    ShowPortrait(row, record->Face);
}

void FactionPage::FillRelations(QListWidget* target, const std::array<std::int16_t, 6>& words)
{
    for (std::size_t w = 0; w < words.size(); w += 2) {
        const std::int16_t id = words[w];
        if (id <= 0)
            continue;
        // An id no row carries names nobody: it is left out.
        for (int r = 1; r <= m_list->RowCount(); ++r) {
            const auto rowId = NumberValue(m_list->SubItemText(r, kIdCell).toStdString());
            if (rowId && *rowId == id) {
                target->addItem(m_list->RowText(r));
                break;
            }
        }
    }
}

void FactionPage::ShowPortrait(int row, int face)
{
    QPixmap picture;
    if (m_list->SubItemText(row, kTypeCell) == QLatin1String("Individual")) {
        QImageReader reader(QStringLiteral("faces/face%1.gif").arg(face + 1));
        reader.setDecideFormatFromContent(true);
        picture = QPixmap::fromImage(reader.read());
    }
    ShowPicture(m_face, picture);
}

void FactionPage::JumpTo(const QString& name)
{
    for (int r = 1; r <= m_list->RowCount(); ++r) {
        if (m_list->RowText(r) == name) {
            m_list->setFocus();
            m_list->SetSelectedRow(r);
            m_list->ScrollRowIntoView(r);
            ChooseSelectedRow();
            return;
        }
    }
    // A name no row carries (another slot was loaded since): nothing to jump to.
}

} // namespace kelvar
