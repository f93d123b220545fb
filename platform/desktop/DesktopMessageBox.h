#pragma once
#include "platform/MessageBoxService.h"

namespace vx::platform {

class DesktopMessageBox : public MessageBoxService {
public:
    int Show(const QString& text, const QString& caption, int style) override;
};

} // namespace vx::platform
