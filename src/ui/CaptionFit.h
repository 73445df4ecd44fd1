// Labels sized to their captions in the font they are drawn in. The forms were laid out for a
// narrower font than most desktops use; a caption that does not fit its designed width widens
// its label, and the control after it on the same line moves right only as far as it must.
#pragma once

class QLabel;
class QWidget;

namespace kelvar {

class TwipsGeometry;

// The room kept between a caption and the control after it: what the forms left between
// "Reputation:" and its box.
inline constexpr double kCaptionGapTwips = 105;

// Widens `label` to its caption where the designed width is too narrow, and moves `next`
// (nullptr for none) to keep kCaptionGapTwips after the caption. Heights and tops stay.
void FitCaption(TwipsGeometry& geometry, QLabel* label, QWidget* next = nullptr);

} // namespace kelvar
