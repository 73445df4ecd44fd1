// frmProgressBar: the small tool window that counts records while a load or the save runs its
// loop without returning to the event loop. One window at a time: the first use creates it
// centred on the screen, a caller may take over the one still open, and closing destroys it.
// An operation reports through Begin/Step/End, and the window appears only once the operation
// has lasted long enough to be seen (as QProgressDialog does): a load of a few milliseconds
// shows nothing, instead of a window that flashes.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QProgressBar;

namespace kelvar {

class ProgressWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressWindow)

public:
    // The open window, created (and centred) when there is none.
    static ProgressWindow& Instance();
    static ProgressWindow* Existing();

    void SetCaption(const QString& caption);
    void SetRange(int minimum, int maximum); // also sets the value to the minimum
    void ShowModeless();
    void SetValue(int value);
    int Value() const;
    int Maximum() const;
    // Closes and destroys the window; the next use creates it afresh.
    static void CloseWindow();

    // An operation's progress: its caption and range, each count, its end. The window is made
    // and shown only when the operation is still running kShowAfterMs after Begin.
    static constexpr int kShowAfterMs = 200;
    static void Begin(const QString& caption, int maximum);
    static void Step(int value);
    static void End();

    // For tests: told of every value the bar takes, with the window's caption.
    static void SetObserver(std::function<void(const QString& caption, int value, int maximum)> observer);

private:
    explicit ProgressWindow(QWidget* parent = nullptr);
    void Paint(bool force);

    QProgressBar* m_bar;
    qint64 m_lastPaint = -1;
    static QPointer<ProgressWindow> s_window;
};

} // namespace kelvar
