// The edit box under each list: choosing a row puts its reputation in the box; every change of
// the box's text, typed or set, is either written into the selected row at once (and makes Save
// available) or refused with a message, the last accepted value put back and Save withdrawn.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QLineEdit;

namespace kelvar {

class ListView;
class SaveState;

class ReputationEditor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReputationEditor)

public:
    // applyToRow writes an accepted value into the row's cells (value, and whatever else the
    // page shows for it). current is the page's remembered value.
    ReputationEditor(QLineEdit* box, ListView* list, std::int16_t& current, SaveState& save,
        std::function<void(int row, std::int16_t value)> applyToRow, QObject* parent = nullptr);

    // The row choice's first steps: unlock the box, remember the selected row's value, show it.
    void TakeSelectedRow();

private:
    void OnTextChanged(const QString& text);
    void Refuse();

    QLineEdit* m_box;
    ListView* m_list;
    std::int16_t& m_current;
    SaveState& m_save;
    std::function<void(int, std::int16_t)> m_applyToRow;
};

} // namespace kelvar
