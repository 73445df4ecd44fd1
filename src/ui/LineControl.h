// A one-pixel horizontal rule in a system colour: with a second one below it, the etched line
// under the tool bar.
#pragma once

#include <QPalette>
#include <QWidget>

namespace kelvar {

class LineControl final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineControl)

public:
    LineControl(QPalette::ColorRole role, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPalette::ColorRole m_role;
};

} // namespace kelvar
