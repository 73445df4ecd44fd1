#include "ui/ReputationEditor.h"

#include "core/NumberText.h"
#include "mbox/MBox.h"
#include "models/SlotSession.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace kelvar {

ReputationEditor::ReputationEditor(QLineEdit* box, ListView* list, SlotSession& session, Area area, QObject* parent)
    : QObject(parent), m_box(box), m_list(list), m_session(session), m_area(area)
{
    connect(m_box, &QLineEdit::textChanged, this, &ReputationEditor::OnTextChanged);
}

void ReputationEditor::TakeSelectedRow()
{
    m_session.EndStep();
    m_box->setReadOnly(false);
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source < 0)
        return;
    m_current = m_session.Document().Value(m_area, source);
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
    if (*value == m_current)
        return;
    // A modern save's values stay within what the game keeps them in.
    const SlotDocument& document = m_session.Document();
    if (*value < document.MinimumValue() || *value > document.MaximumValue()) {
        Refuse();
        return;
    }
    const int source = m_list->SourceRow(m_list->SelectedRow());
    if (source < 0 || !m_session.Edit(m_area, source, *value)) {
        Refuse();
        return;
    }
    m_current = *value;
}

void ReputationEditor::Refuse()
{
    MBox(tr("Please enter a number between %1 and %2.")
             .arg(m_session.Document().MinimumValue())
             .arg(m_session.Document().MaximumValue()),
        QStringLiteral("Kelvar"), 0, 4);
    // Only the box goes back: the values accepted before stay edited, and Save with them.
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
}

} // namespace kelvar
