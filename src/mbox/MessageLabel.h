// The message label Label2: keeps the message exactly as given as its text, and paints it
// wrapped the box's way (at spaces and at the message's own line breaks), fitted to the room
// the screen leaves.
#pragma once

#include <QLabel>
#include <QStringList>

namespace kelvar::mbox {

class MessageLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageLabel)

public:
    explicit MessageLabel(QWidget* parent = nullptr);
    ~MessageLabel() override;

    // Takes the message and returns the size of the block it lays out to at wrapWidth, which
    // is never larger than `room` (see FitMessage).
    QSize Assign(const QString& message, int wrapWidth, QSize room);

    // The lines as painted.
    const QStringList& lines() const { return m_lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString LaidOutText() const;

    QStringList m_lines;
};

} // namespace kelvar::mbox
