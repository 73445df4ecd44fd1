// Secondary windows place themselves in the middle of the screen when they are created.
#pragma once

class QWidget;

namespace kelvar::ui {

// Moves a window to the middle of the screen its owner is on (or the primary screen), by its
// size, without resizing it.
void CentreOnScreen(QWidget& window, const QWidget* owner);

} // namespace kelvar::ui
