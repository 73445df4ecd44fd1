#include "ui/MeaningLabel.h"

#include "core/GameRules.h"
#include "core/NumberText.h"
#include "models/MeaningText.h"
#include "models/SlotSession.h"
#include "ui/ListView.h"

#include <QEvent>
#include <QLineEdit>

namespace kelvar {

MeaningLabel::MeaningLabel(
    QLineEdit* box, ListView* list, SlotSession& session, Area area, std::function<int()> rightEdge, QWidget* parent)
    : QLabel(parent), m_box(box), m_list(list), m_session(session), m_area(area), m_rightEdge(std::move(rightEdge))
{
    setObjectName(QStringLiteral("lblMeaning"));
    // The words are the program's own, never a file's: still shown as plain text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_box, &QLineEdit::textChanged, this, &MeaningLabel::Refresh);
    // An undo, a redo or an edit of several rows changes the value without typing.
    connect(m_list->Table(), &QAbstractItemModel::dataChanged, this, &MeaningLabel::Refresh);
    connect(m_list->Table(), &QAbstractItemModel::modelReset, this, &MeaningLabel::Refresh);
    m_box->installEventFilter(this);
    m_list->installEventFilter(this);
    Place();
}

void MeaningLabel::Refresh()
{
    m_line.clear();
    m_warns = false;
    const int source = m_list->SourceRow(m_list->SelectedRow());
    const std::string typed = m_box->text().toStdString();
    // An empty box stands for 0 only once typed into: shown empty, it is no value.
    const auto value = typed.empty() ? std::nullopt : ReputationFromEntry(typed);
    if (source >= 0 && value && !m_box->isReadOnly()) {
        const ValueMeaning meaning = MeaningOf(m_session.Document(), m_area, source, *value);
        m_line = MeaningLine(meaning);
        m_warns = meaning.Warns();
    }
    ShowLine();
}

bool MeaningLabel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_box || watched == m_list) && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Place();
    return QLabel::eventFilter(watched, event);
}

void MeaningLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ShowLine();
}

void MeaningLabel::Place()
{
    // Beside the box, on its line, as high as it; the room ends where the page's other controls
    // or the list's edge begin.
    const QRect box = m_box->geometry();
    const int gap = box.height() / 2;
    const int left = box.right() + 1 + gap;
    const int right = m_rightEdge ? m_rightEdge() : left;
    setGeometry(left, box.top(), std::max(0, right - left), box.height());
}

void MeaningLabel::ShowLine()
{
    const QString shown = fontMetrics().elidedText(m_line, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == m_line ? QString() : m_line);
    setAccessibleName(m_line);
}

} // namespace kelvar
