#include "ui/ReputationEditor.h"

#include "core/NumberText.h"
#include "mbox/MBox.h"
#include "ui/EditHistory.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace kelvar {

ReputationEditor::ReputationEditor(QLineEdit* box, ListView* list, SlotDocument& document, Area area,
    std::int16_t& current, QObject* parent)
    : QObject(parent), m_box(box), m_list(list), m_document(document), m_area(area), m_current(current)
{
    connect(m_box, &QLineEdit::textChanged, this, &ReputationEditor::OnTextChanged);
}

void ReputationEditor::TakeSelectedRow()
{
    if (m_history)
        m_history->EndStep();
    m_box->setReadOnly(false);
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source < 0)
        return;
    m_current = m_document.Value(m_area, source);
    // Equal to the remembered value, so the change handling finds nothing to do.
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
}

void ReputationEditor::ShowNoRow()
{
    if (m_history)
        m_history->EndStep();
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
    if (*value == m_current)
        return;
    // A modern save's values stay within what the game keeps them in.
    if (*value < m_document.MinimumValue() || *value > m_document.MaximumValue()) {
        Refuse();
        return;
    }
    const int source = m_list->SourceRow(m_list->SelectedRow());
    const bool set = source >= 0
        && (m_history ? m_history->Apply(m_area, source, *value) : m_document.SetValue(m_area, source, *value));
    if (!set) {
        Refuse();
        return;
    }
    m_current = *value;
}

void ReputationEditor::Refuse()
{
    MBox(tr("Please enter a number between %1 and %2.")
             .arg(m_document.MinimumValue())
             .arg(m_document.MaximumValue()),
        QStringLiteral("Kelvar"), 0, 4);
    // Only the box goes back: the values accepted before stay edited, and Save with them.
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
}

} // namespace kelvar
