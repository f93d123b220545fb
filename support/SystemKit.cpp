/*
 * Wraps the platform's service table for keyboard layouts, the shell opener, the tick clock and
 * the clipboard; each function checks the service pointer it needs and returns a neutral result
 * when it is absent. OpenDocument falls back from browsing, to opening, to offering the address on
 * the clipboard after asking the user, and it uses UrlEncode for web addresses.
 */
#include "SystemKit.h"

#include "platform/ClipboardService.h"
#include "platform/KeyboardLayouts.h"
#include "platform/Platform.h"
#include "platform/ShellOpener.h"
#include "platform/TickClock.h"
#include "text/Catalog.h"
#include "text/Cp1251.h"

namespace vx {

namespace {

constexpr std::uint32_t kSwitchLimitMs = 1000;
// Between attempts the thread sleeps this long instead of spinning.
constexpr std::uint32_t kSwitchPauseMs = 10;

} // namespace

std::uint32_t SwitchLayout(std::uint32_t layout)
{
    auto& services = platform::Platform();
    platform::KeyboardLayouts* keyboard = services.keyboard;
    platform::TickClock* clock = services.clock;
    if (!keyboard || !clock)
        return 0;
    const std::uint32_t start = clock->Ticks();
    std::uint32_t previous = 0;
    bool activated = false;
    // The check comes before each activation, so a layout that is already current returns 0
    // without any Activate call.
    for (;;) {
        // Unsigned difference: right across the tick count's wrap.
        if (keyboard->Current() == layout || clock->Ticks() - start > kSwitchLimitMs)
            return previous;
        // No pause before the first attempt, only between repeated ones.
        if (activated)
            keyboard->Pause(kSwitchPauseMs);
        // Each retry overwrites this, so the caller gets the value from the last attempt.
        previous = keyboard->Activate(layout);
        activated = true;
    }
}

bool LayoutSwitchWorks(std::uint32_t layout)
{
    platform::KeyboardLayouts* keyboard = platform::Platform().keyboard;
    return keyboard && keyboard->CanActivate(layout);
}

bool LayoutSwitchFails(std::uint32_t layout)
{
    // False without a keyboard service, so this is not simply the negation of LayoutSwitchWorks.
    return platform::Platform().keyboard && !LayoutSwitchWorks(layout);
}

int ShellUtilityVersion()
{
    auto* shell = platform::Platform().shell;
    return shell ? shell->UtilityVersion() : 0;
}

void OpenDocument(const QString& target)
{
    auto& services = platform::Platform();
    // Open is tried only when Browse reports failure.
    if (services.shell && (services.shell->Browse(target) || services.shell->Open(target)))
        return;
    // Nothing goes on the clipboard unless the user answers Yes.
    if (ShowMessage(texts::OpenFailed, box::YesNo | box::Stop, target) != Answer::Yes)
        return;
    if (!services.clipboard)
        return;
    if (platform::LooksLikeFilePath(target)) {
        // An absolute path shares its leading "/" with the prefix: "file:////x" would name a network host.
        const QString prefix = target.startsWith('/') ? QStringLiteral("file://") : QStringLiteral("file:///");
        services.clipboard->SetText(prefix + target);
        return;
    }
    QString address = target;
    address.remove(QStringLiteral("http://"), Qt::CaseSensitive);
    services.clipboard->SetText(QStringLiteral("http://") + UrlEncode(address));
}

QString UrlEncode(const QString& text)
{
    // Also catches the empty text, where both counts are 0.
    if (text.count(QLatin1Char(' ')) == text.size())
        return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    // Works on the converted bytes, so each non-plain character is encoded as one byte of the
    // converted text.
    for (const char byte : UnicodeToAnsi(text)) {
        const auto c = static_cast<unsigned char>(byte);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '=' || c == '?' || c == '_';
        if (plain)
            out += QLatin1Char(static_cast<char>(c));
        else if (c == ' ')
            out += QLatin1String("%20");
        else {
            out += QLatin1Char('%');
            // High nibble first, then low: '+' (0x2B) becomes "%2B".
            out += QLatin1Char(kHex[c >> 4]);
            out += QLatin1Char(kHex[c & 15]);
        }
    }
    return out;
}

} // namespace vx
