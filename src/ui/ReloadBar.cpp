#include "ui/ReloadBar.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kelvar {

ReloadBar::ReloadBar(QWidget* parent)
    : QFrame(parent), m_text(new QLabel(this)), m_reload(new QPushButton(tr("&Reload, keeping my edits"), this)),
      m_dismiss(new QPushButton(tr("&Dismiss"), this))
{
    setObjectName("fraGameSaved");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    m_text->setObjectName("lblGameSaved");
    m_text->setTextFormat(Qt::PlainText);
    m_text->setForegroundRole(QPalette::ToolTipText);
    // The buttons keep their whole captions; the sentence takes the room left, and where that is
    // too little for it, keeps its two ends (the slot's name begins it, the time ends it) and
    // shows itself whole in its tool tip.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->installEventFilter(this);
    m_reload->setObjectName("cmdReloadKeepingEdits");
    m_dismiss->setObjectName("cmdDismiss");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_dismiss);
    // A click on a button takes the focus into the bar; when the bar goes it gives the focus
    // back to where the user was, not to the next control in the chain (the slot tabs).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && isAncestorOf(now) && old && old != this && !isAncestorOf(old) && old->window() == window())
            m_focusBefore = old;
    });
    connect(m_reload, &QPushButton::clicked, this, [this] {
        hide();
        emit ReloadChosen();
    });
    connect(m_dismiss, &QPushButton::clicked, this, [this] {
        hide();
        emit Dismissed();
    });
    hide();
}

void ReloadBar::Tell(const QString& text)
{
    m_sentence = text;
    ShowSentence();
    m_text->setToolTip(text);
    setAccessibleName(tr("The game saved the slot"));
    setAccessibleDescription(text);
    m_text->setAccessibleName(text);
    show();
    raise();
    // A screen reader says it as it appears, as it would a message box.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

int ReloadBar::TextRoom(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(layout()->spacing(), 0);
    return width - 2 * frameWidth() - margins.left() - margins.right() - 2 * spacing - m_reload->sizeHint().width()
        - m_dismiss->sizeHint().width();
}

bool ReloadBar::FitsOnOneLine(int width) const
{
    return m_text->fontMetrics().horizontalAdvance(m_sentence) <= TextRoom(width) - 2 * m_text->margin();
}

int ReloadBar::WrappedHeight(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    const QRect lines = m_text->fontMetrics().boundingRect(
        QRect(0, 0, std::max(TextRoom(width) - 2 * m_text->margin(), 1), 1 << 16), Qt::TextWordWrap, m_sentence);
    const int buttons = std::max(m_reload->sizeHint().height(), m_dismiss->sizeHint().height());
    return std::max(lines.height() + 2 * m_text->margin(), buttons) + margins.top() + margins.bottom()
        + 2 * frameWidth();
}

void ReloadBar::SetWrapped(bool wrapped)
{
    if (m_wrapped == wrapped)
        return;
    m_wrapped = wrapped;
    m_text->setWordWrap(wrapped);
    ShowSentence();
}

void ReloadBar::ShowSentence()
{
    if (m_wrapped) {
        m_text->setText(m_sentence);
        return;
    }
    const int room = m_text->contentsRect().width();
    m_text->setText(room > 0 ? m_text->fontMetrics().elidedText(m_sentence, Qt::ElideMiddle, room) : m_sentence);
}

bool ReloadBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::Resize)
        ShowSentence();
    return QFrame::eventFilter(watched, event);
}

void ReloadBar::setVisible(bool visible)
{
    const bool was = isHidden();
    QWidget* focus = QApplication::focusWidget();
    if (!visible && focus && isAncestorOf(focus) && m_focusBefore && m_focusBefore->isVisible()
        && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    QFrame::setVisible(visible);
    if (isHidden() != was)
        emit ShownOrHidden();
}

QString ReloadBar::Text() const { return m_sentence; }

QString ReloadBar::ShownText() const { return m_text->text(); }

} // namespace kelvar
