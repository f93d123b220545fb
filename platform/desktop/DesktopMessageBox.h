/*
 * A desktop MessageBoxService whose UseButtonTexts stores a copy of the given button texts, each
 * call replacing the last.
 */
#pragma once
#include "platform/MessageBoxService.h"

namespace vx::platform {

class DesktopMessageBox : public MessageBoxService {
public:
    int Show(const QString& text, const QString& caption, int style) override;
    void UseButtonTexts(const BoxButtons& buttons) override { buttons_ = buttons; }

private:
    BoxButtons buttons_;
};

} // namespace vx::platform
