// The box's buttons draw their own focus mark and describe themselves to assistive technology,
// since a picture area alone would be announced as a picture.
#include "mbox/PictureButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPolygon>

namespace kelvar::mbox {
namespace {

class AccessiblePictureButton final : public QAccessibleWidget {
public:
    explicit AccessiblePictureButton(PictureButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->CaptionText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    // The caption is the button's name, not a second text inside it.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (button()->isEnabled() && button()->isVisible())
            emit button()->PressRequested();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return { QStringLiteral("Space") };
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(PictureButton::staticMetaObject.className()))
        if (auto* button = qobject_cast<PictureButton*>(object))
            return new AccessiblePictureButton(button);
    return nullptr;
}

} // namespace

PictureButton::PictureButton(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Reached by the keyboard only: a click answers the box at once, and must not leave a
    // focus mark behind on the way.
    setFocusPolicy(Qt::TabFocus);
}

PictureButton::~PictureButton() = default;

void PictureButton::SetCaption(QLabel* caption) { m_caption = caption; }

QString PictureButton::CaptionText() const { return m_caption ? m_caption->text() : QString(); }

void PictureButton::SetDown(bool down)
{
    if (m_down == down)
        return;
    m_down = down;
    QAccessible::State changed;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureButton::SetFocusMarked(bool marked)
{
    if (m_focusMarked == marked)
        return;
    m_focusMarked = marked;
    update();
}

// The classic focus rectangle: every other pixel along the edge of the caption area, in the
// caption's colour, so it follows the caption when the button is pressed.
void PictureButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_focusMarked || m_caption == nullptr)
        return;
    const QRect area = m_caption->geometry();
    QPolygon dots;
    auto dot = [&](int x, int y) {
        if ((x - area.left() + y - area.top()) % 2 == 0)
            dots << QPoint(x, y);
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        dot(x, area.top());
        dot(x, area.bottom());
    }
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        dot(area.left(), y);
        dot(area.right(), y);
    }
    QPainter painter(this);
    painter.setPen(QPen(m_caption->palette().color(QPalette::WindowText), 0));
    painter.drawPoints(dots);
}

} // namespace kelvar::mbox
