#pragma once
#include <QString>

namespace vx::platform {

// The captions of the box's buttons, in the learner's language.
struct BoxButtons {
    QString yes;
    QString no;
    QString later; // the No button of a box whose style has kNoIsLater
};

inline constexpr int kNoIsLater = 0x10000;

// The standard message box. `style` is the Windows button-and-icon word: 16 stop, 32 question,
// 48 exclamation, 64 information, +4 Yes/No, +256 second button default, and our own kNoIsLater.
// Returns 1 OK, 6 Yes, 7 No.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const QString& text, const QString& caption, int style) = 0;
    // The captions for the boxes that follow; a box without any shows the toolkit's own.
    virtual void UseButtonTexts(const BoxButtons&) { }
};

inline bool IsYesNoStyle(int style)
{
    return (style & 0xF) == 4;
}

// The answer of the style's default button: OK, or Yes unless the second button is the default.
inline int DefaultAnswer(int style)
{
    if (!IsYesNoStyle(style))
        return 1;
    return (style & 256) ? 7 : 6;
}

} // namespace vx::platform
