#pragma once
// Named words for the standard message box: its buttons, icon and default button, and the answers.
// The values are the button-and-icon word the box service takes, so a style is a combination of them.

namespace vx {

enum class BoxStyle : int {};

constexpr BoxStyle operator|(BoxStyle a, BoxStyle b)
{
    return static_cast<BoxStyle>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr int StyleWord(BoxStyle style)
{
    return static_cast<int>(style);
}

namespace box {
inline constexpr BoxStyle OkOnly{0};
inline constexpr BoxStyle YesNo{4};
inline constexpr BoxStyle Stop{16};
inline constexpr BoxStyle Question{32};
inline constexpr BoxStyle Exclamation{48};
inline constexpr BoxStyle Information{64};
inline constexpr BoxStyle SecondDefault{256}; // No is the default of a Yes/No box
inline constexpr BoxStyle NoIsLater{0x10000}; // the No button of a Yes/No box reads "Later"; the answer is No
} // namespace box

enum class Answer : int { Ok = 1, Yes = 6, No = 7 };

} // namespace vx
