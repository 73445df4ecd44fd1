/*
 * Keeps a window's title and its unsaved mark in step with a slot session. Three session signals
 * lead to Update, which reads the session afresh each time and so depends on no earlier call.
 */
#include "ui/WindowTitle.h"

#include "models/SlotSession.h"

#include <QWidget>

namespace kelvar {

// The window, as parent, deletes this object; the session is only referred to and must exist
// whenever Update runs.
WindowTitle::WindowTitle(QWidget* window, const SlotSession& session)
    : QObject(window), m_window(window), m_session(session)
{
    connect(&m_session, &SlotSession::loaded, this, &WindowTitle::Update);
    connect(&m_session, &SlotSession::cleared, this, &WindowTitle::Update);
    connect(&m_session, &SlotSession::modifiedChanged, this, &WindowTitle::Update);
    Update();
}

// For example, slot "a[*]b" in folder "/g" gives "a[*][*]b[*] (/g) - Kelvar".
QString WindowTitle::Caption(const QString& slotName, const QString& gameFolder)
{
    // Qt reads a doubled placeholder as the literal one.
    const auto Literal = [](QString text) { return text.replace(QLatin1String("[*]"), QLatin1String("[*][*]")); };
    const QString folder = gameFolder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(Literal(gameFolder));
    return Literal(slotName) + QStringLiteral("[*]") + folder + QStringLiteral(" - Kelvar");
}

void WindowTitle::Update()
{
    const QString folder = QString::fromStdString(m_session.GameFolder());
    if (!m_session.Document().Loaded()) {
        m_window->setWindowModified(false);
        // No slot on screen: the folder alone, where there is one.
        QString shown = folder;
        shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
        m_window->setWindowTitle(folder.isEmpty() ? QStringLiteral("Kelvar") : shown + QStringLiteral(" - Kelvar"));
        return;
    }
    m_window->setWindowTitle(Caption(QString::fromStdString(m_session.Document().SlotName()), folder));
    // Set after the title, so that the placeholder is already there for the mark.
    m_window->setWindowModified(m_session.Document().IsPending());
}

} // namespace kelvar
