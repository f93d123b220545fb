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

} // namespace vx::platform
