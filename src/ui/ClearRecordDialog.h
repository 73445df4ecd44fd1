// Edition -> Clear Criminal Record...: what a pardon will change, line by line (each region with
// a negative reputation or a punishment, with its reputation and punishment now and after, and
// the pending crime), before OK makes it one step of the edit history.
#pragma once

#include <QDialog>

#include <vector>

class QPushButton;
class QTreeWidget;

namespace kelvar {

class SlotSession;

class ClearRecordDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClearRecordDialog)

public:
    // `rows`: the regions to pardon among (document rows); empty for every region.
    ClearRecordDialog(SlotSession& session, std::vector<int> rows, QWidget* parent = nullptr);

    QTreeWidget* Lines() const { return m_lines; }
    QPushButton* Ok() const { return m_ok; }

    // OK: the pardon, as one step.
    void accept() override;

private:
    SlotSession& m_session;
    std::vector<int> m_rows;
    QTreeWidget* m_lines;
    QPushButton* m_ok;
};

} // namespace kelvar
