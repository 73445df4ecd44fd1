// Drives real message boxes from a test: opens one with MBox, looks at it while it is open and
// modal, then answers it with a mouse press and release or with keys, the way a user would.
#pragma once

#include "mbox/FrmMBox.h"
#include "mbox/MBox.h"
#include "support/AskBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace kelvar::test {

struct Answer {
    int index = 0;
    Qt::MouseButton button = Qt::LeftButton;
    bool onCaption = false;             // press and release on Label3(i) instead of But1(i)
    std::optional<QPoint> releaseAt {}; // relative to the pressed control; its centre if omitted
    std::function<void(QDialog&)> whilePressed {};
    std::function<void(QDialog&)> afterRelease {}; // the window is closed but not yet destroyed
    // When given, these keys are typed into the box instead, through its window as the window
    // system delivers them; afterKey looks at the box after each key that left it open.
    std::vector<QKeyCombination> keys {};
    std::function<void(QDialog&, std::size_t)> afterKey {};
    // A letter answers only once the box has been up a moment (FrmMBox::kLetterGuard): the
    // driver waits that long before the first letter, as a reader would, unless told not to.
    bool lettersAtOnce = false;
};

// What a box looked like while it was open.
struct BoxView {
    QSize client;
    QPoint position;
    QRect label1, label2, image1;
    QRect but1[3];
    bool but1Shown[3] {};
    QString label1Text, label2Text, captions[3];
    bool hasIcon = false;
    QImage picture;
};

inline QLabel* Control(QDialog& box, const QString& name)
{
    auto* control = box.findChild<QLabel*>(name);
    EXPECT_NE(control, nullptr) << qPrintable(name);
    return control;
}

inline BoxView Look(QDialog& box)
{
    BoxView view;
    view.client = box.size();
    view.position = box.geometry().topLeft();
    view.label1 = Control(box, "Label1")->geometry();
    view.label2 = Control(box, "Label2")->geometry();
    view.image1 = Control(box, "Image1")->geometry();
    view.label1Text = Control(box, "Label1")->text();
    view.label2Text = Control(box, "Label2")->text();
    view.hasIcon = !Control(box, "Image1")->pixmap().isNull();
    for (int i = 0; i < 3; ++i) {
        QLabel* button = Control(box, QStringLiteral("But1_%1").arg(i));
        view.but1[i] = button->geometry();
        view.but1Shown[i] = button->isVisible();
        view.captions[i] = Control(box, QStringLiteral("Label3_%1").arg(i))->text();
    }
    view.picture = box.grab().toImage();
    return view;
}

// Once the next box is open: runs `inspect` on it, then answers it as `answer` says, unless
// `inspect` already did.
inline void AnswerNextBox(std::function<void(QDialog&)> inspect, Answer answer = {})
{
    QTimer::singleShot(0, [inspect = std::move(inspect), answer] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() != QLatin1String("frmMBox")) {
            ADD_FAILURE() << "no message box was open";
            return;
        }
        if (inspect)
            inspect(*box);
        if (!box->isVisible())
            return;
        if (!answer.keys.empty()) {
            for (std::size_t i = 0; i < answer.keys.size(); ++i) {
                if (!box->isVisible()) {
                    ADD_FAILURE() << "the box closed before key " << i;
                    break;
                }
                const int key = answer.keys[i].key();
                if (!answer.lettersAtOnce && key >= Qt::Key_A && key <= Qt::Key_Z)
                    QTest::qWait(static_cast<int>(mbox::FrmMBox::kLetterGuard.count()) + 50);
                QTest::keyClick(box->windowHandle(), answer.keys[i].key(), answer.keys[i].keyboardModifiers());
                if (answer.afterKey && box->isVisible())
                    answer.afterKey(*box, i);
            }
        } else if (QLabel* target = Control(
                       *box, QStringLiteral("%1_%2").arg(answer.onCaption ? "Label3" : "But1").arg(answer.index))) {
            QTest::mousePress(target, answer.button);
            if (answer.whilePressed)
                answer.whilePressed(*box);
            const QPoint at = answer.releaseAt.value_or(target->rect().center());
            QTest::mouseRelease(target, answer.button, {}, at);
            if (answer.afterRelease)
                answer.afterRelease(*box);
        }
        if (box->isVisible()) {
            ADD_FAILURE() << "the box stayed open after the answer";
            box->done(0);
        }
    });
}

struct BoxCall {
    QString message = QStringLiteral("One line.");
    std::optional<QString> title = QStringLiteral("Kelvar");
    std::int32_t buttonSet = 0;
    std::int32_t icon = 0;
    std::optional<double> left {};
    std::optional<double> top {};
};

// Opens a real box, records how it looked and answers it.
inline BoxView ShowBox(const BoxCall& call, Answer answer = {})
{
    BoxView view;
    AnswerNextBox([&view](QDialog& box) { view = Look(box); }, std::move(answer));
    AskBox(call.message, call.title, call.buttonSet, call.icon, call.left, call.top);
    return view;
}

// The box's rounding of fractional pixels, halves upwards.
inline int HalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

} // namespace kelvar::test
