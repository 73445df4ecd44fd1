// frmProgressBar: the small tool window that counts records while a load or the save runs its
// loop without returning to the event loop, and the display that follows a session's progress
// with it. The window appears only once an operation has lasted long enough to be seen (as
// QProgressDialog does): a load of a few milliseconds shows nothing, instead of a window that
// flashes. It closes, and is destroyed, when the operation ends.
#pragma once

#include "models/SlotSession.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

class QProgressBar;

namespace kelvar {

class ProgressWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressWindow)

public:
    // Centred on the screen.
    explicit ProgressWindow(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    void SetRange(int minimum, int maximum); // also sets the value to the minimum
    void ShowModeless();
    void SetValue(int value);
    int Value() const;
    int Maximum() const;

private:
    void Paint(bool force);

    QProgressBar* m_bar;
    QElapsedTimer m_sincePaint;
};

// Shows a session's loads and saves in a progress window of its own, made when an operation
// is still running kShowAfterMs after it began.
class ProgressDisplay final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressDisplay)

public:
    static constexpr int kShowAfterMs = 200;

    // The window, when made, is owned by `owner`.
    ProgressDisplay(const SlotSession& session, QWidget* owner);

    // The caption of a stage, in the user's language.
    static QString Caption(SlotSession::Stage stage);
    // The window while one is shown, else null.
    ProgressWindow* Window() const { return m_window.data(); }

private:
    void Begin(SlotSession::Stage stage, int maximum);
    void Step(int value);
    void End();

    QWidget* m_owner;
    QPointer<ProgressWindow> m_window;
    QString m_caption;
    int m_maximum = 0;
    qint64 m_startedMs = -1; // on the coarse clock; -1 between operations
};

} // namespace kelvar
