/*
 * Checks CaretBlink::Tick, which returns a new line only when the caret character should change
 * and nothing otherwise. It takes a time in milliseconds, whether the line is shown, the current
 * text and the caret position.
 */
#include "practice/CaretBlink.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

const QString kLine = QStringLiteral("I like ___.");
// Positions count from 1: 10 changes the tenth character, index 9, as the expected lines show.
constexpr int kCaret = 10; // the last underscore

TEST(CaretBlink, TheCaretAlternatesBarAndDotAtTheHiddenLetterEvery600Ms)
{
    CaretBlink caret;
    std::vector<std::pair<std::int64_t, QString>> changes;
    QString text = kLine;
    // With ticks every 100 ms, a change comes at each multiple of 600 ms, alternating bar and dot.
    for (std::int64_t t = 0; t <= 2400; t += 100) {
        if (auto line = caret.Tick(t, true, text, kCaret)) {
            text = *line;
            changes.emplace_back(t, text);
        }
    }
    const std::vector<std::pair<std::int64_t, QString>> expected = {{600, "I like __|."},
                                                                    {1200, "I like __.."},
                                                                    {1800, "I like __|."},
                                                                    {2400, "I like __.."}};
    EXPECT_EQ(changes, expected);
}

TEST(CaretBlink, TheCaretWaitsWhileTheLineIsHidden)
{
    CaretBlink caret;
    caret.Tick(0, true, kLine, kCaret);
    caret.Tick(300, true, kLine, kCaret);
    // However long the line stays hidden, a hidden tick returns nothing.
    for (std::int64_t t = 400; t <= 5000; t += 100)
        EXPECT_FALSE(caret.Tick(t, false, kLine, kCaret)) << t;
    // Each visible tick counts the time since the tick before it.
    EXPECT_FALSE(caret.Tick(5100, true, kLine, kCaret));
    EXPECT_FALSE(caret.Tick(5200, true, kLine, kCaret));
    EXPECT_TRUE(caret.Tick(5300, true, kLine, kCaret)) << "300 ms shown before the pause, 300 after";
}

TEST(CaretBlink, APositionOutsideTheTextChangesNothingButTheBlinkGoesOn)
{
    // The line has 11 characters, so 0, -1, 12 and 100 lie outside positions 1 to 11; the phase
    // still flips at 600 ms.
    for (int pos : {0, -1, 12, 100}) {
        CaretBlink caret;
        caret.Tick(0, true, kLine, pos);
        EXPECT_FALSE(caret.Tick(600, true, kLine, pos)) << pos;
        EXPECT_TRUE(caret.Phase());
    }
    CaretBlink edge;
    edge.Tick(0, true, kLine, 11);
    // Position 11 is the last character, so the full stop itself becomes the bar.
    EXPECT_EQ(edge.Tick(600, true, kLine, 11), QString("I like ___|"));
}

} // namespace
} // namespace vx
