// The program's one message box: every question and warning is asked through MBox, which
// returns the button that answered it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

namespace kelvar {

// The button rows a box can offer, left to right. A value outside these gives one blank button.
enum class MBoxButtons : std::int32_t {
    Ok = 0,
    OkNoWay = 1,
    OkCancel = 2,
    YesNo = 3,
    ExitNoWay = 4,
    SaveNoWay = 5,
    LoadNoWay = 6,
    PrintNoWay = 7,
    EnterLeave = 8,
    AgreeLeave = 9,
    Blank = 10, // one button without a caption
    YesNoCancel = 11,
    OverwriteReloadCancel = 12, // Enter, like Escape, answers Cancel
};

// The picture beside the message. A value outside these shows none.
enum class MBoxIcon : std::int32_t {
    None = 0,
    Question = 1,
    Information = 2,
    NoEntry = 3,
    Alert = 4,
    Computer = 5,
    Folder = 6,
    Printer = 7,
    Skull = 8,
    Bin = 9,
};

// The button that answered, by its caption.
enum class MBoxAnswer {
    Ok,
    NoWay,
    Cancel,
    Yes,
    No,
    Exit,
    Save,
    Load,
    Print,
    Enter,
    Leave,
    Agree,
    Overwrite,
    Reload,
    Blank
};

// The answer the button at `index` (0 = the left or only one) of a row gives.
MBoxAnswer AnswerAt(MBoxButtons buttons, int index);

// What a box was asked: its message, the title shown (the default filled in), its buttons and
// picture.
struct MBoxQuestion {
    QString message;
    QString title;
    MBoxButtons buttonSet;
    MBoxIcon icon;
};

// Where a box must not be shown (a window's tests answer its questions without a window or a
// timer), an interceptor is told of every question first and may answer it with the index of a
// button (0 = the left or only one); nullopt lets the box show.
class MBoxInterceptor {
public:
    virtual ~MBoxInterceptor() = default;
    virtual std::optional<std::int16_t> Intercept(const MBoxQuestion& question) = 0;
};

// Installs the interceptor every following MBox call consults (nullptr: none). The caller keeps
// it alive while installed.
void SetMBoxInterceptor(MBoxInterceptor* interceptor);

// Shows the modal box and returns the button that answered it.
// left and top are screen positions in twips; an omitted one centres the box on that axis,
// inside the part of the screen that windows may use. The box grows with its message up to
// that part of the screen; a message too big for it is broken or shortened (see FitMessage).
MBoxAnswer MBox(const QString& message, const std::optional<QString>& title = std::nullopt,
    MBoxButtons buttons = MBoxButtons::Ok, MBoxIcon icon = MBoxIcon::None,
    std::optional<double> leftTwips = std::nullopt, std::optional<double> topTwips = std::nullopt);

// The shaded title band over rows 4 to 29, its outermost rows in (red, green, blue) and each
// step inwards 10 lighter. Any surface with a client width and a line primitive: pass a
// QPainter and the width.
void DrawTitleBar(QPainter& surface, int clientWidth, std::int16_t red, std::int16_t green, std::int16_t blue);

} // namespace kelvar
