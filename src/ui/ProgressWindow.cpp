#include "ui/ProgressWindow.h"

#include "ui/CentreOnScreen.h"

#include <QProgressBar>

namespace kelvar {

namespace {

// A repaint costs more than reading a record; one per frame is all the eye can see.
constexpr qint64 kRepaintIntervalMs = 15;

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_bar(new QProgressBar(this))
{
    setObjectName("frmProgressBar");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(282, 32); // 4230 x 480 twips of client area
    m_bar->setObjectName("prgReputation");
    m_bar->setGeometry(8, 8, 265, 17); // (120, 120), 3975 x 255 twips
    m_bar->setTextVisible(false);
    ui::CentreOnScreen(*this, nullptr);
}

void ProgressWindow::SetCaption(const QString& caption) { setWindowTitle(caption); }

void ProgressWindow::SetRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
    SetValue(minimum);
}

void ProgressWindow::ShowModeless()
{
    show();
    raise();
    Paint(true);
}

void ProgressWindow::SetValue(int value)
{
    m_bar->setValue(value);
    Paint(value == m_bar->maximum());
}

int ProgressWindow::Value() const { return m_bar->value(); }
int ProgressWindow::Maximum() const { return m_bar->maximum(); }

void ProgressWindow::Paint(bool force)
{
    if (!isVisible())
        return;
    if (!force && m_sincePaint.isValid() && m_sincePaint.elapsed() < kRepaintIntervalMs)
        return;
    m_sincePaint.start();
    // The caller's loop does not return to the event loop, so paint now.
    repaint();
}

ProgressDisplay::ProgressDisplay(const SlotSession& session, QWidget* owner) : QObject(owner), m_owner(owner)
{
    connect(&session, &SlotSession::progressStarted, this, &ProgressDisplay::Begin);
    connect(&session, &SlotSession::progressStepped, this, &ProgressDisplay::Step);
    connect(&session, &SlotSession::progressFinished, this, &ProgressDisplay::End);
}

QString ProgressDisplay::Caption(SlotSession::Stage stage)
{
    switch (stage) {
    case SlotSession::Stage::ReadingRegions:
        return tr("Reading Region Reputation");
    case SlotSession::Stage::ReadingFactions:
        return tr("Reading Faction Reputation");
    case SlotSession::Stage::Saving:
        return tr("Saving Reputation");
    }
    return {};
}

void ProgressDisplay::Begin(SlotSession::Stage stage, int maximum)
{
    m_caption = Caption(stage);
    m_maximum = maximum;
    // A second stage of the same operation (the factions after the regions) keeps its clock.
    if (!m_started.isValid())
        m_started.start();
    if (m_window) {
        m_window->SetCaption(m_caption);
        m_window->SetRange(0, maximum);
    }
}

void ProgressDisplay::Step(int value)
{
    if (!m_window && m_started.isValid() && m_started.elapsed() >= kShowAfterMs) {
        m_window = new ProgressWindow(m_owner);
        m_window->SetCaption(m_caption);
        m_window->SetRange(0, m_maximum);
        m_window->ShowModeless();
    }
    if (m_window)
        m_window->SetValue(value);
}

void ProgressDisplay::End()
{
    m_started.invalidate();
    delete m_window.data();
}

} // namespace kelvar
