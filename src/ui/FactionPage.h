// The "Factions" page: the faction list, the reputation box, the chosen faction's allies and
// enemies (each a jump to that faction's row) and, for individuals, a portrait.
#pragma once

#include <QFrame>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kelvar {

class ListView;
class MeaningLabel;
class ReputationEditor;
class SetToMenu;
class TwipsGeometry;
class SlotSession;

class FactionPage final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FactionPage)

public:
    FactionPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent);

    ListView* List() const { return m_list; }
    QLineEdit* Box() const { return m_box; }
    MeaningLabel* Meaning() const { return m_meaning; }
    SetToMenu* RowMenu() const { return m_rowMenu; }
    QListWidget* Allies() const { return m_allies; }
    QListWidget* Enemies() const { return m_enemies; }
    QLabel* Face() const { return m_face; }
    QList<QWidget*> Controls() const; // every control of the page, for the layout pass

    // The row choice (ItemClick): box, allies, enemies and portrait of the selected row.
    void ChooseSelectedRow();
    // The ally or enemy jump: the first row of that name, in display order, becomes the chosen
    // row. A name no row carries (the list was reloaded since) changes nothing.
    void JumpTo(const QString& name);
    // The list shows no row: nothing chosen, the box locked and empty.
    void ShowNoRow();
    // The value the box was last set to or last accepted from.
    std::int16_t Current() const;

signals:
    // A jump goes to a row the filter hides: the filter must be cleared first.
    void FilterMustClear();

private:
    void FillRelations(QListWidget* target, const std::vector<std::int16_t>& ids);
    void ShowPortrait(std::optional<int> face);

    SlotSession& m_session;
    ListView* m_list;
    QLabel* m_repLabel;
    QLineEdit* m_box;
    QLabel* m_alliesLabel;
    QListWidget* m_allies;
    QLabel* m_enemiesLabel;
    QListWidget* m_enemies;
    QLabel* m_faceLabel;
    QLabel* m_face;
    ReputationEditor* m_editor;
    MeaningLabel* m_meaning;
    SetToMenu* m_rowMenu;
};

} // namespace kelvar
