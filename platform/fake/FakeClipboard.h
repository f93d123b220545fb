/*
 * Keeps clipboard text in memory and counts the SetText calls. Clear empties the text without
 * counting as a set.
 */
#pragma once
#include "platform/ClipboardService.h"

namespace vx::platform {

class FakeClipboard : public ClipboardService {
public:
    void SetText(const QString& t) override
    {
        text = t;
        ++sets;
    }
    QString Text() override { return text; }
    void Clear() override { text.clear(); }
    QString text;
    int sets = 0;
};

} // namespace vx::platform
