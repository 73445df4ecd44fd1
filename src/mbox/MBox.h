// The program's one message box: every question and warning is asked through MBox, and the
// index of the button that closed the last box is left in MBoxResult.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace kelvar {

// Index of the button that answered the last box that closed, counted from the left: 0 for the
// left or only button, 1 for the next, 2 for the third. 0 before the first box; MBox never
// resets it.
extern std::int16_t MBoxResult;

// Shows the modal box and returns once one of its buttons has answered it. buttonSet picks the
// captions (0..12, see the table in MBox.cpp; anything else gives one blank button), icon is
// 1..9 (anything else: no icon).
// left and top are screen positions in twips; an omitted one centres the box on that axis,
// inside the part of the screen that windows may use. The box grows with its message up to
// that part of the screen; a message too big for it is broken or shortened (see FitMessage).
void MBox(const QString& message, const std::optional<QString>& title = std::nullopt, std::int32_t buttonSet = 0,
    std::int32_t icon = 0, std::optional<double> leftTwips = std::nullopt,
    std::optional<double> topTwips = std::nullopt);

// The shaded title band over rows 4 to 29, its outermost rows in (red, green, blue) and each
// step inwards 10 lighter. Any surface with a client width and a line primitive: pass a
// QPainter and the width.
void DrawTitleBar(QPainter& surface, int clientWidth, std::int16_t red, std::int16_t green, std::int16_t blue);

} // namespace kelvar
