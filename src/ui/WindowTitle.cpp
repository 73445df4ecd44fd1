/*
 * Keeps the window's title in step with the session. Each connected signal leads to Update, which
 * reads the document afresh.
 */
#include "ui/WindowTitle.h"

#include "models/SlotSession.h"

#include <QWidget>

namespace kelvar {

WindowTitle::WindowTitle(QWidget* window, const SlotSession& session)
    : QObject(window), m_window(window), m_session(session)
{
    connect(&m_session, &SlotSession::loaded, this, &WindowTitle::Update);
    connect(&m_session, &SlotSession::cleared, this, &WindowTitle::Update);
    connect(&m_session, &SlotSession::modifiedChanged, this, &WindowTitle::Update);
    Update();
}

QString WindowTitle::Caption(const QString& slotName)
{
    // Qt reads a doubled placeholder as the literal one.
    QString name = slotName;
    // A name "a[*]" becomes "a[*][*]", and the mark added next makes three: the pair shows
    // literally, the last is the mark.
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return name + QStringLiteral("[*] - Kelvar");
}

void WindowTitle::Update()
{
    if (!m_session.Document().Loaded()) {
        m_window->setWindowModified(false);
        m_window->setWindowTitle(QStringLiteral("Kelvar"));
        return;
    }
    m_window->setWindowTitle(Caption(QString::fromStdString(m_session.Document().SlotName())));
    // Set after the title, since Qt warns when a window is marked modified under a title without
    // "[*]".
    m_window->setWindowModified(m_session.Document().IsPending());
}

} // namespace kelvar
