#include "ui/ProgressWindow.h"

#include "ui/CentreOnScreen.h"

#include <QProgressBar>

#include <chrono>
#include <ctime>

namespace kelvar {

namespace {

// A repaint costs more than reading a record; one per frame is all the eye can see.
constexpr qint64 kRepaintIntervalMs = 15;

// Milliseconds on the system's coarse monotonic clock. A load asks at every record it reads, and
// the fine clock's read weighs on a record as much as decoding it; the coarse clock's grain of a
// few milliseconds is nothing beside the wait before the window shows.
qint64 CoarseMs()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now {};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
#endif
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_bar(new QProgressBar(this))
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
    if (m_startedMs < 0)
        m_startedMs = CoarseMs();
    if (m_window) {
        m_window->SetCaption(m_caption);
        m_window->SetRange(0, maximum);
    }
}

void ProgressDisplay::Step(int value)
{
    if (!m_window && m_startedMs >= 0 && CoarseMs() - m_startedMs >= kShowAfterMs) {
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
    m_startedMs = -1;
    delete m_window.data();
}

} // namespace kelvar
