// GoogleTest main for widget tests: one QApplication for the whole program, on the offscreen
// platform unless the caller chose another. A modal window that no test answers (a message box
// a planted fault brought up, a dialog left open) fails the test it appeared in within seconds
// and is closed, so the run goes on instead of waiting for the test command's timeout.
#include "TestHome.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

namespace {

class UnansweredWindowWatch final : public QObject {
public:
    explicit UnansweredWindowWatch(std::chrono::milliseconds patience) : m_patience(patience)
    {
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, &UnansweredWindowWatch::Look);
        m_timer.start();
    }

private:
    // The window a user would have to answer now: the active modal one, or a message box.
    static QWidget* Waiting()
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String("frmMBox"))
                return top;
        return nullptr;
    }

    static QString TextOf(const QWidget* window)
    {
        QStringList texts { window->objectName(), window->windowTitle() };
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts.join(QStringLiteral(" | "));
    }

    void Look()
    {
        QWidget* waiting = Waiting();
        if (waiting != m_seen) {
            m_seen = waiting;
            m_since = std::chrono::steady_clock::now();
            return;
        }
        if (!waiting || std::chrono::steady_clock::now() - m_since < m_patience)
            return;
        ADD_FAILURE() << "a window no test answered was left waiting: " << TextOf(waiting).toStdString();
        m_seen = nullptr;
        // Escape answers a message box with its last button and rejects a dialog.
        if (auto* dialog = qobject_cast<QDialog*>(waiting))
            dialog->reject();
        else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(waiting, &press);
            QApplication::sendEvent(waiting, &release);
        }
    }

    std::chrono::milliseconds m_patience;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    std::chrono::steady_clock::time_point m_since;
};

} // namespace

int main(int argc, char** argv)
{
    kelvar::test::UseTestHome(KELVAR_TEST_HOME);
    // The window's settings (the slot chosen last among them) are read at every start: each test
    // program keeps its own, so that tests running side by side do not start from each other's.
    const QTemporaryDir config(QDir::tempPath() + QStringLiteral("/kelvar-test-config-XXXXXX"));
    if (config.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KELVAR_SOURCE_DIR"))
        qputenv("KELVAR_SOURCE_DIR", KELVAR_DEFAULT_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("KELVAR_BINARY_DIR"))
        qputenv("KELVAR_BINARY_DIR", KELVAR_DEFAULT_BINARY_DIR);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Long enough for a test that shows a real box and answers it from a timer, even under the
    // sanitizers; short enough that a box nobody answers costs seconds.
    const UnansweredWindowWatch watch(std::chrono::seconds(5));
    return RUN_ALL_TESTS();
}
