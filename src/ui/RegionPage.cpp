/*
 * Builds the page that joins a region list, a reputation box and the helpers that work on both. A
 * chosen row, whether from the list's signal or the row menu's callback, runs through
 * ChooseSelectedRow, which updates the editor first and then has the meaning label and the legal
 * record refresh. The helpers share one session, so the page itself keeps no copy of a value.
 */
#include "ui/RegionPage.h"

#include "models/SlotSession.h"
#include "ui/CaptionFit.h"
#include "ui/ImageList.h"
#include "ui/LegalRecordControls.h"
#include "ui/ListView.h"
#include "ui/MeaningLabel.h"
#include "ui/ReputationEditor.h"
#include "ui/SetToMenu.h"
#include "ui/TwipsGeometry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kelvar {

RegionPage::RegionPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent)
    : QFrame(parent), m_session(session), m_list(new ListView(this)), m_label(new QLabel(tr("Reputation:"), this)),
      m_box(new QLineEdit(this))
{
    setObjectName("fraOptions_0");
    setFrameShape(QFrame::NoFrame);
    m_list->setObjectName("lvwRegions");
    m_label->setObjectName("lblRegRep");
    m_box->setObjectName("txtRegRep");
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setReadOnly(true);
    m_label->setBuddy(m_box);
    m_list->setAccessibleName(tr("Regions"));
    SlotTableModel* table = m_session.Table(Area::Regions);
    table->SetIcons(ReputationIcons().Icons());
    m_list->SetTable(table);
    m_list->SetColumnWidths(SlotTableModel::DesignedWidths(Area::Regions));

    // The list leaves a line above the reputation box for the legal record.
    geometry.Place(m_list, 120, 240, 7935, 3615);
    geometry.Place(m_label, 240, 4440, 855, 255);
    geometry.Place(m_box, 1200, 4410, 1215, 285);
    FitCaption(geometry, m_label, m_box);

    m_editor = new ReputationEditor(m_box, m_list, m_session, Area::Regions, this);
    // QRect::right() is the last column inside the list, hence the + 1: at left 8 and width 529 it
    // gives 536, and the result is 537. The lambda measures at each call, so it follows a resized
    // list.
    m_meaning = new MeaningLabel(
        m_box, m_list, m_session, Area::Regions, [this] { return m_list->geometry().right() + 1; }, this);
    m_rowMenu = new SetToMenu(
        m_list, m_session, Area::Regions, [this] { ChooseSelectedRow(); }, this);
    m_record = new LegalRecordControls(m_session, m_list, geometry, this);
    // Connected last because the slot uses the editor, the meaning label and the record, which
    // must exist by then.
    connect(m_list, &ListView::RowChosen, this, &RegionPage::ChooseSelectedRow);
}

QList<QWidget*> RegionPage::BelowList() const
{
    return { m_record->PunishmentLabel(), m_record->Punishment(), m_record->CrimeLabel(), m_record->Crime() };
}

void RegionPage::ChooseSelectedRow()
{
    m_editor->TakeSelectedRow();
    m_meaning->Refresh();
    m_record->Refresh();
}

void RegionPage::ShowNoRow()
{
    m_editor->ShowNoRow();
    m_meaning->Refresh();
    m_record->Refresh();
}

// ShowNoRow empties the box without resetting this, so the last value stays readable here.
std::int16_t RegionPage::Current() const { return m_editor->Current(); }

} // namespace kelvar
