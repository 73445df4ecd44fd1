// The "Regions" page: the region list and the reputation box under it.
#pragma once

#include <QFrame>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace kelvar {

class LegalRecordControls;
class ListView;
class MeaningLabel;
class ReputationEditor;
class SetToMenu;
class TwipsGeometry;
class SlotSession;

class RegionPage final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RegionPage)

public:
    RegionPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent);

    ListView* List() const { return m_list; }
    QLabel* Label() const { return m_label; }
    QLineEdit* Box() const { return m_box; }
    MeaningLabel* Meaning() const { return m_meaning; }
    SetToMenu* RowMenu() const { return m_rowMenu; }
    // The punishment of the chosen regions and the pending crime.
    LegalRecordControls* Record() const { return m_record; }
    // Those controls, for the layout to move with the box.
    QList<QWidget*> BelowList() const;

    // The row choice (ItemClick): the selected row's value into the box.
    void ChooseSelectedRow();
    // The list shows no row: nothing chosen, the box locked and empty.
    void ShowNoRow();
    // The value the box was last set to or last accepted from.
    std::int16_t Current() const;

private:
    SlotSession& m_session;
    ListView* m_list;
    QLabel* m_label;
    QLineEdit* m_box;
    ReputationEditor* m_editor;
    MeaningLabel* m_meaning;
    SetToMenu* m_rowMenu;
    LegalRecordControls* m_record;
};

} // namespace kelvar
