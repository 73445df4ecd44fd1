#include "ui/WindowTitle.h"

#include "core/SlotDocument.h"

#include <QWidget>

namespace kelvar {

WindowTitle::WindowTitle(QWidget* window, SlotDocument& document)
    : QObject(window), m_window(window), m_document(document), m_documentAlive(document.AliveToken())
{
    // Told after every edit, load, save and revert.
    m_token = m_document.AddPendingObserver([this](bool) { Update(); });
    Update();
}

WindowTitle::~WindowTitle()
{
    // The main window's document may be gone before its children are.
    if (m_documentAlive.expired())
        return;
    m_document.RemoveObserver(m_token);
}

QString WindowTitle::Caption(const QString& slotName)
{
    // Qt reads a doubled placeholder as the literal one.
    QString name = slotName;
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return name + QStringLiteral("[*] - Kelvar");
}

void WindowTitle::Update()
{
    if (!m_document.Loaded()) {
        m_window->setWindowModified(false);
        m_window->setWindowTitle(QStringLiteral("Kelvar"));
        return;
    }
    m_window->setWindowTitle(Caption(QString::fromStdString(m_document.SlotName())));
    m_window->setWindowModified(m_document.IsPending());
}

} // namespace kelvar
