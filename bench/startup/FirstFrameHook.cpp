#include "FirstFrameHook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kelvar::bench {

namespace {

long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The top-level window's own paint comes first in a frame, its children's after it, then the
// flush; a call queued from the paint runs once the whole frame is done.
// KELVAR_PROBE_PAINTS lists on stderr, after the first frame, how long each widget's paint of
// that frame took (from its paint event to the next one, the last to the end of the frame).
struct PaintMark {
    qint64 startNs;
    std::string widget;
};

class FirstFrameFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_logPaints && !m_reported && event->type() == QEvent::Paint) {
            const std::string name = watched->objectName().toStdString();
            m_paints.push_back(
                { m_clock.nsecsElapsed(), std::string(watched->metaObject()->className()) + " " + name });
        }
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow() && qobject_cast<QMainWindow*>(watched)) {
            m_seen = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

    FirstFrameFilter() { m_clock.start(); }

private:
    void Report()
    {
        m_reported = true;
        m_paints.push_back({ m_clock.nsecsElapsed(), {} });
        for (std::size_t i = 0; i + 1 < m_paints.size(); ++i)
            std::fprintf(stderr, "paint %8.3f ms  %s\n", double(m_paints[i + 1].startNs - m_paints[i].startNs) / 1e6,
                m_paints[i].widget.c_str());
        std::printf("first-frame %ld %ld %ld %ld\n", StatusKb("VmHWM"), StatusKb("VmRSS"), StatusKb("RssAnon"),
            StatusKb("RssFile"));
        std::fflush(stdout);
        // KELVAR_PROBE_LINGER_MS keeps the program running that long after its first frame, so
        // what it starts in the background (the tune's set-up) shows in its peak memory.
        const char* linger = std::getenv("KELVAR_PROBE_LINGER_MS");
        QTimer::singleShot(
            linger ? std::atoi(linger) : 0, Qt::PreciseTimer, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    bool m_seen = false;
    bool m_reported = false;
    const bool m_logPaints = std::getenv("KELVAR_PROBE_PAINTS") != nullptr;
    QElapsedTimer m_clock;
    std::vector<PaintMark> m_paints;
};

FirstFrameFilter* g_filter = nullptr;

// A pre-routine runs inside every application object's construction.
void Install() { QCoreApplication::instance()->installEventFilter(g_filter); }

} // namespace

void WatchForFirstFrame()
{
    g_filter = new FirstFrameFilter;
    qAddPreRoutine(&Install);
}

} // namespace kelvar::bench
