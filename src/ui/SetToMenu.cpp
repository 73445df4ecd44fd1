/*
 * Turns a right click on a list row into a value written to the session. OpenAt settles which rows
 * are chosen and builds a fresh menu, Fill adds one action for each choice offered for those rows,
 * and a triggered action calls Set. Set asks the list for the chosen rows again, so an action
 * carries only its value.
 */
#include "ui/SetToMenu.h"

#include "core/GameRules.h"
#include "models/MeaningText.h"
#include "models/SlotSession.h"
#include "ui/ListView.h"

#include <QMenu>

namespace kelvar {

SetToMenu::SetToMenu(ListView* list, SlotSession& session, Area area, std::function<void()> chosen, QObject* parent)
    : QObject(parent), m_list(list), m_session(session), m_area(area), m_chosen(std::move(chosen))
{
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { OpenAt(pos); });
}

QMenu* SetToMenu::OpenAt(const QPoint& pos)
{
    const QModelIndex at = m_list->indexAt(pos);
    if (!at.isValid() || !m_session.Document().Loaded())
        return nullptr;
    // A click beside the chosen rows is about the row clicked alone, which becomes the chosen one.
    if (!m_list->SelectedRows().contains(at.row())) {
        m_list->SetSelectedRow(at.row());
        if (m_chosen)
            m_chosen();
    }
    // The menu before goes with its submenu and actions, so a pointer got earlier from OpenAt or
    // Menu is dead from here on. On the first call this deletes nullptr, which does nothing.
    delete m_menu;
    m_menu = new QMenu(m_list);
    m_menu->setObjectName(QStringLiteral("mnuRowContext"));
    QMenu* setTo = m_menu->addMenu(tr("Set to"));
    setTo->setObjectName(QStringLiteral("mnuSetTo"));
    Fill(setTo);
    // popup returns at once, unlike exec, so the caller gets the menu while it is open.
    m_menu->popup(m_list->viewport()->mapToGlobal(pos));
    return m_menu;
}

void SetToMenu::Fill(QMenu* setTo)
{
    const std::vector<int> rows = m_list->SelectedSourceRows();
    for (const SetChoice& choice : SetChoices(m_session.Document(), m_area, rows)) {
        if (choice.What == SetChoice::Rank && choice.RankNumber == 0)
            setTo->addSeparator();
        QAction* action = setTo->addAction(SetChoiceText(choice));
        // Copied because choice refers to an element of a list that is gone when the action is
        // triggered.
        const int value = choice.Value;
        connect(action, &QAction::triggered, this, [this, value] { Set(value); });
    }
}

void SetToMenu::Set(int value)
{
    const std::vector<int> rows = m_list->SelectedSourceRows();
    if (rows.empty())
        return;
    // A step of its own: neither joined to the typing before it nor to the typing after.
    m_session.EndStep();
    const auto v = static_cast<std::int16_t>(value);
    if (rows.size() > 1)
        m_session.EditRows(m_area, rows, v);
    else
        m_session.Edit(m_area, rows.front(), v);
    m_session.EndStep();
    if (m_chosen)
        m_chosen();
}

} // namespace kelvar
