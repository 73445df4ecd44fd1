// The "Guilds" page: the player's guild memberships, the chosen one's rank in a box within the
// guild's ranks, and a warning where the reputation with the guild's faction is below what the
// rank needs, with the offer to raise it in the same undo step.
#pragma once

#include <QFrame>

#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace kelvar {

class GuildTableModel;
class SlotSession;
class TwipsGeometry;

class GuildPage final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuildPage)

public:
    GuildPage(SlotSession& session, TwipsGeometry& geometry, QWidget* parent);

    QTableView* List() const { return m_list; }
    QSpinBox* RankBox() const { return m_rank; }
    QLabel* Warning() const { return m_warning; }
    QPushButton* RaiseButton() const { return m_raise; }
    QLabel* NoneLabel() const { return m_none; }
    GuildTableModel* Model() const { return m_model; }

    // The first membership chosen, or the page's word that there is none.
    void FocusFirstRow();
    // The chosen membership's rank into the box, its warning under it.
    void ChooseSelectedRow();
    int SelectedRow() const;
    // Chooses a membership (an undo or redo changed it).
    void ShowRow(int row);
    // The chosen membership's rank back to the file's, as one undo step.
    void RevertChosen();

protected:
    void changeEvent(QEvent* event) override;
    // The list takes the room the window gives the page; the rank's row stays under it.
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowState();
    void RankTyped(int rank);
    void RaiseReputation();
    void Retranslate();

    SlotSession& m_session;
    GuildTableModel* m_model;
    QTableView* m_list;
    QLabel* m_label;
    QSpinBox* m_rank;
    QLabel* m_warning;
    QPushButton* m_raise;
    QLabel* m_none;
    bool m_filling = false;
    int m_keptRow = -1; // the row chosen before the slot was read again
    struct Designed {
        QWidget* Control;
        QRect Rect;
    };
    std::vector<Designed> m_designed; // each control's place at the page's designed size
    QSize m_designedSize;
};

} // namespace kelvar
