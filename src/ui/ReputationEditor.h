// The edit box under each list: choosing a row puts its reputation in the box; every change of
// the box's text, typed or set, is either written into the document's value for the selected
// row at once or refused with a message, the rows and the box put back to what they held before
// the typing began. Save follows the document, so a refusal never drops an edit made before.
#pragma once

#include "core/SlotDocument.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace kelvar {

class ListView;
class SlotSession;

class ReputationEditor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReputationEditor)

public:
    // Accepted values go to the session, as steps the user can undo.
    ReputationEditor(QLineEdit* box, ListView* list, SlotSession& session, Area area, QObject* parent = nullptr);

    // The value the box was last set to or last accepted from.
    std::int16_t Current() const { return m_current; }

    // The row choice's first steps: unlock the box, remember the selected row's value, show it.
    // With several rows chosen, the value they share, or an empty box when they differ; a value
    // typed then goes to every one of them.
    void TakeSelectedRow();
    // The list shows no row at all (a filter matches none): the box is locked and empty, as
    // before the first choice, until a row is chosen again.
    void ShowNoRow();

private:
    void OnTextChanged(const QString& text);
    void Refuse();

    QLineEdit* m_box;
    ListView* m_list;
    SlotSession& m_session;
    Area m_area;
    std::int16_t m_current = 0;
    // The chosen rows hold different values: the box is empty, and any value typed is new.
    bool m_mixed = false;
    QString m_tip; // the box's own tooltip, given back when a row that takes an edit is chosen
};

} // namespace kelvar
