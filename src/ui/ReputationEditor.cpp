#include "ui/ReputationEditor.h"

#include "core/NumberText.h"
#include "mbox/MBox.h"
#include "ui/ListView.h"
#include "ui/SaveState.h"

#include <QLineEdit>

namespace kelvar {

ReputationEditor::ReputationEditor(QLineEdit* box, ListView* list, std::int16_t& current, SaveState& save,
    std::function<void(int, std::int16_t)> applyToRow, QObject* parent)
    : QObject(parent), m_box(box), m_list(list), m_current(current), m_save(save), m_applyToRow(std::move(applyToRow))
{
    connect(m_box, &QLineEdit::textChanged, this, &ReputationEditor::OnTextChanged);
}

void ReputationEditor::TakeSelectedRow()
{
    m_box->setReadOnly(false);
    const int row = m_list->SelectedRow();
    if (row == 0)
        return;
    // The cell holds what a load or an accepted edit put there: always a whole number in range.
    if (const auto value = ToReputation(m_list->SubItemText(row, 1).toStdString()))
        m_current = *value;
    // Equal to the remembered value, so the change handling finds nothing to do.
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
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
    const int row = m_list->SelectedRow();
    if (row == 0) {
        Refuse();
        return;
    }
    m_applyToRow(row, *value);
    m_current = *value;
    m_save.SetEnabled(true);
}

void ReputationEditor::Refuse()
{
    MBox(QStringLiteral("Please enter a number between -32768 and 32767."), QStringLiteral("Kelvar"), 0, 4);
    m_box->setText(QString::fromStdString(ReputationText(m_current)));
    m_save.SetEnabled(false);
}

} // namespace kelvar
