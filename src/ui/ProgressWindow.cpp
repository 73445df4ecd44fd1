#include "ui/ProgressWindow.h"

#include "ui/CentreOnScreen.h"

#include <QElapsedTimer>
#include <QProgressBar>

namespace kelvar {

QPointer<ProgressWindow> ProgressWindow::s_window;

namespace {

std::function<void(const QString&, int, int)>& Observer()
{
    static std::function<void(const QString&, int, int)> observer;
    return observer;
}

QElapsedTimer& Clock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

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

ProgressWindow& ProgressWindow::Instance()
{
    if (!s_window)
        s_window = new ProgressWindow();
    return *s_window;
}

ProgressWindow* ProgressWindow::Existing() { return s_window.data(); }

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
    if (Observer())
        Observer()(windowTitle(), value, m_bar->maximum());
    Paint(value == m_bar->maximum());
}

int ProgressWindow::Value() const { return m_bar->value(); }
int ProgressWindow::Maximum() const { return m_bar->maximum(); }

void ProgressWindow::Paint(bool force)
{
    if (!isVisible())
        return;
    const qint64 now = Clock().elapsed();
    if (!force && m_lastPaint >= 0 && now - m_lastPaint < kRepaintIntervalMs)
        return;
    m_lastPaint = now;
    // The caller's loop does not return to the event loop, so paint now.
    repaint();
}

void ProgressWindow::CloseWindow()
{
    if (s_window) {
        ProgressWindow* window = s_window.data();
        s_window = nullptr;
        window->hide();
        delete window;
    }
}

namespace {

struct Operation {
    QString caption;
    int maximum = 0;
    qint64 startedAt = -1;
};

Operation& CurrentOperation()
{
    static Operation operation;
    return operation;
}

} // namespace

void ProgressWindow::Begin(const QString& caption, int maximum)
{
    Operation& op = CurrentOperation();
    op.caption = caption;
    op.maximum = maximum;
    // A second stage of the same operation (the factions after the regions) keeps its clock.
    if (op.startedAt < 0)
        op.startedAt = Clock().elapsed();
    if (s_window) {
        s_window->SetCaption(caption);
        s_window->SetRange(0, maximum);
    } else if (Observer()) {
        Observer()(caption, 0, maximum);
    }
}

void ProgressWindow::Step(int value)
{
    const Operation& op = CurrentOperation();
    if (!s_window && op.startedAt >= 0 && Clock().elapsed() - op.startedAt >= kShowAfterMs) {
        ProgressWindow& window = Instance();
        window.SetCaption(op.caption);
        window.m_bar->setRange(0, op.maximum);
        window.ShowModeless();
    }
    if (s_window)
        s_window->SetValue(value);
    else if (Observer())
        Observer()(op.caption, value, op.maximum);
}

void ProgressWindow::End()
{
    CurrentOperation().startedAt = -1;
    CloseWindow();
}

void ProgressWindow::SetObserver(std::function<void(const QString&, int, int)> observer)
{
    Observer() = std::move(observer);
}

} // namespace kelvar
