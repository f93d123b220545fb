/*
 * Shows real message boxes through DesktopMessageBox and answers each one from a timer, recording
 * the icon, the buttons and the default button as the box came up. Each style number in the table
 * is checked for those three things and for the value Show returns after Return and after Escape.
 */
#include "platform/desktop/DesktopMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace vx::platform {
namespace {

// What the box looked like when it came up, then answered with Return (its default button) or Escape.
struct Seen {
    // Each field keeps the value it gets when nothing was seen, so a box that never showed fails
    // the comparisons.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Show blocks in the box's modal loop, so the key press has to come from a timer that runs inside
// that loop.
int ShowAndAnswer(int style, Qt::Key key, Seen& seen)
{
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The first ticks may come before the box is active or visible; the lambda then waits for
        // the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopping first makes sure the box gets exactly one key.
        answer.stop();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.push_back(box->standardButton(button));
        // Return presses the button that is the default when the box comes up.
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->isDefault())
                seen.defaultButton = box->standardButton(button);
        QTest::keyClick(box, key);
    });
    // Started before Show, because Show does not return until the box is answered.
    answer.start();
    DesktopMessageBox boxes;
    return boxes.Show(QStringLiteral("text"), QStringLiteral("Voxtera"), style);
}

TEST(DesktopMessageBox, StyleChoosesIconButtonsAndDefaultButton)
{
    using B = QMessageBox::StandardButton;
    using I = QMessageBox::Icon;
    const std::vector<B> ok{B::Ok};
    const std::vector<B> yesNo{B::Yes, B::No};
    const struct {
        int style;
        I icon;
        std::vector<B> buttons;
        B defaultButton;
        int returnAnswer;
    } cases[] = {
        {0, I::NoIcon, ok, B::Ok, 1},        {16, I::Critical, ok, B::Ok, 1},
        {48, I::Warning, ok, B::Ok, 1},      {64, I::Information, ok, B::Ok, 1},
        {20, I::Critical, yesNo, B::Yes, 6}, {36, I::Question, yesNo, B::Yes, 6},
        {52, I::Warning, yesNo, B::Yes, 6},  {36 + 256, I::Question, yesNo, B::No, 7},
        {4, I::NoIcon, yesNo, B::Yes, 6},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(ShowAndAnswer(c.style, Qt::Key_Return, seen), c.returnAnswer) << "style " << c.style;
        EXPECT_EQ(seen.icon, c.icon) << "style " << c.style;
        EXPECT_EQ(seen.buttons, c.buttons) << "style " << c.style;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << "style " << c.style;
        // Escape is expected to give 1 for a box with a single button and 7 for a Yes/No box,
        // whichever button is the default.
        EXPECT_EQ(ShowAndAnswer(c.style, Qt::Key_Escape, seen), c.buttons.size() == 1 ? 1 : 7)
            << "style " << c.style << ", Escape";
    }
}

} // namespace
} // namespace vx::platform
