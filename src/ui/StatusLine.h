// The status bar under the slot tabs: what the last load or save did. A sentence too long for
// the line keeps its two ends (a path's file name is at its end), is kept apart from the
// permanent counts at the right, and is shown whole in the tool tip.
#pragma once

#include <QStatusBar>

namespace kelvar {

class StatusLine final : public QStatusBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Where the sentence is drawn, and the sentence as drawn there.
    QRect MessageRect() const;
    QString ShownMessage() const;

    // The room kept between the sentence and the counts at the right, in pixels.
    static constexpr int kGap = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvar
