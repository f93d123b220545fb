#pragma once
#include <QString>

namespace vx::platform {

// The standard message box. `style` is the Windows button-and-icon word: 16 stop, 32 question,
// 48 exclamation, 64 information, +4 Yes/No, +256 second button default. Returns 1 OK, 6 Yes, 7 No.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int Show(const QString& text, const QString& caption, int style) = 0;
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
