/*
 * Passes ClipboardService calls to the toolkit's clipboard. When no clipboard is available,
 * setting and clearing do nothing and reading gives an empty string.
 */
#include "DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vx::platform {

void DesktopClipboard::SetText(const QString& text)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString DesktopClipboard::Text()
{
    auto* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void DesktopClipboard::Clear()
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

} // namespace vx::platform
