/*
 * A ClipboardService that works on the toolkit's clipboard.
 */
#pragma once
#include "platform/ClipboardService.h"

namespace vx::platform {

class DesktopClipboard : public ClipboardService {
public:
    void SetText(const QString& text) override;
    QString Text() override;
    void Clear() override;
};

} // namespace vx::platform
