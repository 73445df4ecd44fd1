#include "ui/RegionPage.h"

#include "ui/CaptionFit.h"
#include "ui/EditorState.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/ReputationEditor.h"
#include "ui/TwipsGeometry.h"

#include <QLabel>
#include <QLineEdit>

namespace kelvar {

RegionPage::RegionPage(EditorState& state, TwipsGeometry& geometry, QWidget* parent)
    : QFrame(parent), m_state(state), m_list(new ListView(this)), m_label(new QLabel(tr("Reputation:"), this)),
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
    auto* table = new SlotTableModel(m_state.Document, Area::Regions, this);
    table->SetIcons(ReputationIcons().Icons());
    m_list->SetTable(table);
    m_list->SetColumnWidths({ 2600, 1200, 1600 });

    geometry.Place(m_list, 120, 240, 7935, 3975);
    m_list->SetSpareRoomColumn(0);
    geometry.Place(m_label, 240, 4440, 855, 255);
    geometry.Place(m_box, 1200, 4410, 1215, 285);
    FitCaption(geometry, m_label, m_box);

    m_editor = new ReputationEditor(m_box, m_list, m_state.Document, Area::Regions, m_state.CurrentRegionRep, this);
    connect(m_list, &ListView::RowChosen, this, &RegionPage::ChooseSelectedRow);
}

void RegionPage::ChooseSelectedRow() { m_editor->TakeSelectedRow(); }

void RegionPage::ShowNoRow() { m_editor->ShowNoRow(); }

void RegionPage::SetHistory(EditHistory* history) { m_editor->SetHistory(history); }

} // namespace kelvar
