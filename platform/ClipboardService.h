#pragma once
#include <QString>

namespace vx::platform {

// The system clipboard, as text.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() = 0;
    virtual void Clear() = 0;
};

} // namespace vx::platform
