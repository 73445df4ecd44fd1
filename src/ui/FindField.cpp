#include "ui/FindField.h"

#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QKeyEvent>

namespace kelvar {

FindField::FindField(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("txtFind"));
    setPlaceholderText(tr("Find a name"));
    setAccessibleName(tr("Find a name"));
    setToolTip(tr("Find rows by their name, or by a column:\n"
                  "type:temple (contains), region=Daggerfall (is),\n"
                  "rep<0, rep>=30, power>100 (compares a number).\n"
                  "Terms together must all hold. Ctrl+A then chooses\n"
                  "every row found, and a value typed goes to each."));
    setClearButtonEnabled(true);
    setFixedWidth(TwipsToPixels(2400));
    connect(this, &QLineEdit::textChanged, this, &FindField::Apply);
}

void FindField::Focus()
{
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void FindField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        clear();
        if (ListView* list = m_listInFront ? m_listInFront() : nullptr)
            list->setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FindField::Apply(const QString& text)
{
    Narrow([&text](ListView* list) { list->Proxy()->SetFilterText(text); });
}

void FindField::Narrow(const std::function<void(ListView*)>& narrow)
{
    for (Target& target : m_targets) {
        ListView* list = target.List;
        const int chosen = list->SourceRow(list->SelectedRow());
        const bool hadRow = chosen >= 0 || target.Emptied;
        narrow(list);
        // The narrowing starts the list afresh: its chosen row is chosen again where it is still
        // shown; otherwise the edit box must not go on showing a row that is not on screen, so
        // the first row shown is chosen, or none.
        const int shown = list->RowOfSource(chosen);
        target.Emptied = false;
        if (shown >= 0) {
            list->SetSelectedRow(shown);
            list->ScrollRowIntoView(shown);
        } else if (hadRow && list->RowCount() > 0) {
            list->SetSelectedRow(0);
            list->ScrollRowIntoView(0);
            target.ChooseSelectedRow();
        } else if (hadRow) {
            target.Emptied = true;
            target.ShowNoRow();
        }
    }
}

} // namespace kelvar
