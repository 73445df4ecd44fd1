// The box's pictures, drawn in code: the nine icons of its icon list and the raised and
// pressed button bars.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstdint>

namespace kelvar::mbox {

inline constexpr QSize kButtonPictureSize { 84, 25 };
inline constexpr QSize kIconSize { 32, 32 };
inline constexpr std::int32_t kIconCount = 9;

// Dark-blue bar lit along its top and left edges.
QPixmap RaisedButtonPicture();
// The same bar lit along its bottom and right edges, as if pushed in.
QPixmap PressedButtonPicture();

// 1 question, 2 information, 3 no entry, 4 alert, 5 computer, 6 folder, 7 printer, 8 skull,
// 9 waste bin; 32 x 32 with transparency. Any other index gives a null pixmap.
QPixmap IconPicture(std::int32_t index);
// What icon `index` means, in the user's language, for assistive technology: "Question",
// "Information", "Error", "Warning"...; empty for an index without a picture.
QString IconMeaning(std::int32_t index);

} // namespace kelvar::mbox
