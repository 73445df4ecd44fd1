/*
 * Centres a window on its owner's screen, or on the primary screen without an owner; when there is
 * no screen, the window stays put.
 */
#include "ui/CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kelvar::ui {

void CentreOnScreen(QWidget& window, const QWidget* owner)
{
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
}

} // namespace kelvar::ui
