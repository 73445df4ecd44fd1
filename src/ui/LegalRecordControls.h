// The legal record on the region page: the chosen regions' punishment and the slot's pending
// crime, each a list of the game's words to choose from. A choice goes to the session as one
// step the user can undo; the lists follow the document (an undo, a load, a pardon).
#pragma once

#include <QObject>

class QComboBox;
class QLabel;

namespace kelvar {

class ListView;
class SlotSession;
class TwipsGeometry;

class LegalRecordControls final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LegalRecordControls)

public:
    // The controls go on a line of their own under the list, above the reputation box.
    LegalRecordControls(SlotSession& session, ListView* list, TwipsGeometry& geometry, QWidget* page);

    QComboBox* Punishment() const { return m_punishment; }
    QComboBox* Crime() const { return m_crime; }
    QLabel* PunishmentLabel() const { return m_punishmentLabel; }
    QLabel* CrimeLabel() const { return m_crimeLabel; }

    // The list's choice changed, or the document did: both lists show what it holds now.
    void Refresh();
    // Lays the line out again after the window's layout pass moved the list's edge.
    void Arrange();

private:
    void ShowPunishment();
    void ShowCrime();
    void OnPunishmentChosen(int index);
    void OnCrimeChosen(int index);

    SlotSession& m_session;
    ListView* m_list;
    TwipsGeometry& m_geometry;
    QLabel* m_punishmentLabel;
    QComboBox* m_punishment;
    QLabel* m_crimeLabel;
    QComboBox* m_crime;
    bool m_showing = false; // the program fills the lists: no choice of the user's
};

} // namespace kelvar
