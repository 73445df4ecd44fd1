#include "ui/ReputationEditor.h"

#include "core/NumberText.h"
#include "mbox/MBox.h"
#include "models/SlotSession.h"
#include "ui/ListView.h"

#include <QLineEdit>

#include <algorithm>
#include <QSignalBlocker>

namespace kelvar {

ReputationEditor::ReputationEditor(QLineEdit* box, ListView* list, SlotSession& session, Area area, QObject* parent)
    : QObject(parent), m_box(box), m_list(list), m_session(session), m_area(area)
{
    connect(m_box, &QLineEdit::textChanged, this, &ReputationEditor::OnTextChanged);
    m_tip = m_box->toolTip();
}

void ReputationEditor::TakeSelectedRow()
{
    m_session.EndStep();
    m_box->setReadOnly(false);
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source < 0)
        return;
    const SlotDocument& document = m_session.Document();
    // A row whose file holds no place for its value (a modern save's region without LegalRep,
    // which the game takes for 0) is shown and not edited, and the box says why.
    const std::vector<int> chosen = m_list->SelectedSourceRows();
    const bool locked = std::any_of(
        chosen.begin(), chosen.end(), [&](int row) { return !document.Editable(m_area, row); });
    m_box->setReadOnly(locked);
    m_box->setToolTip(locked
            ? tr("The save holds no value for this row that an edit could replace: the game takes it for 0.")
            : m_tip);
    m_current = document.Value(m_area, source);
    m_mixed = false;
    for (const int row : m_list->SelectedSourceRows())
        if (document.Value(m_area, row) != m_current)
            m_mixed = true;
    if (m_mixed) {
        // An empty box is a 0 when typed; shown for rows that differ, it is no entry.
        const QSignalBlocker quiet(m_box);
        m_box->clear();
        return;
    }
    // Equal to the remembered value, so the change handling finds nothing to do.
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
}

void ReputationEditor::ShowNoRow()
{
    m_session.EndStep();
    // No change handling for this emptying, which is no entry.
    const QSignalBlocker quiet(m_box);
    m_box->clear();
    m_box->setReadOnly(true);
}

void ReputationEditor::OnTextChanged(const QString& text)
{
    const auto value = ReputationFromEntry(text.toStdString());
    if (!value) {
        Refuse();
        return;
    }
    if (*value == m_current && !m_mixed)
        return;
    // A modern save's values stay within what the game keeps them in.
    const SlotDocument& document = m_session.Document();
    if (*value < document.MinimumValue() || *value > document.MaximumValue()) {
        Refuse();
        return;
    }
    const int source = m_list->SourceRow(m_list->SelectedRow());
    const std::vector<int> rows = m_list->SelectedSourceRows();
    const bool set = rows.size() > 1 ? m_session.EditRows(m_area, rows, *value)
                                     : source >= 0 && m_session.Edit(m_area, source, *value);
    if (!set) {
        Refuse();
        return;
    }
    m_current = *value;
    m_mixed = false;
}

void ReputationEditor::Refuse()
{
    MBox(tr("Please enter a number between %1 and %2.")
             .arg(m_session.Document().MinimumValue())
             .arg(m_session.Document().MaximumValue()),
        QStringLiteral("Kelvar"), MBoxButtons::Ok, MBoxIcon::Alert);
    // Nothing of a refused entry is written, not even the keystrokes before the one refused: the
    // rows go back to what they held before this typing began, and the box with them. Edits made
    // before it, on these rows or others, stay.
    m_session.TakeBackStep();
    const SlotDocument& document = m_session.Document();
    const std::vector<int> rows = m_list->SelectedSourceRows();
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source >= 0) {
        m_current = document.Value(m_area, source);
        m_mixed = false;
        for (const int row : rows)
            if (document.Value(m_area, row) != m_current)
                m_mixed = true;
    }
    if (m_mixed) {
        const QSignalBlocker quiet(m_box);
        m_box->clear();
        return;
    }
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
}

} // namespace kelvar
