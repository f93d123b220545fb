/*
 * Reads the keyboard's XKB groups from an X display, either Qt's or one passed in, and switches
 * layouts by locking the group whose layout name matches. GroupLayouts first tries the rules-names
 * property on the root window and falls back to parsing the symbols name. HandleOf and LayoutOf
 * translate between layout handles and the names "ru" and "us". When Activate cannot switch, it
 * stores the requested layout in reported_, and Current returns that value until a later Activate
 * manages a real switch.
 */
#include "X11Keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace vx::platform {

namespace {

// Any name other than "ru" or "us" gives 0, so Current can report 0 for a group holding another
// layout.
std::uint32_t HandleOf(const QString& layout)
{
    if (layout == QLatin1String("ru"))
        return kRussianLayout;
    if (layout == QLatin1String("us"))
        return kEnglishLayout;
    return 0;
}

// An unknown handle gives an empty name, which GroupOf treats as matching no group.
QString LayoutOf(std::uint32_t handle)
{
    if (handle == kRussianLayout)
        return QStringLiteral("ru");
    if (handle == kEnglishLayout)
        return QStringLiteral("us");
    return {};
}

Display* QtDisplay()
{
    // Offscreen and Wayland have no X11 interface, or one without a display: both are checked.
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A null display fails here, so every public method degrades to empty or nullopt without asking
// the server.
bool HasXkb(Display* display)
{
    if (!display)
        return false;
    // major and minor go in as the version this code was built for and come back as the server's
    // version.
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    return XkbQueryExtension(display, &opcode, &event, &error, &major, &minor);
}

// "rules\0model\0layout\0variant\0options": the layouts as setxkbmap set them, in group order.
QStringList LayoutsFromRulesNames(Display* display)
{
    // True means only_if_exists: when nothing ever set the property, this returns None instead of
    // creating the atom.
    const Atom atom = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (atom == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads up to 1024 32-bit units (4096 bytes) from offset 0 without deleting the property; for
    // 8-bit data, count is the byte count.
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, 1024, False, XA_STRING, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
        return {};
    // The bytes are copied here, so the checks below can run after XFree. Field 2 is the layout
    // list.
    const QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count)).split('\0');
    XFree(data);
    if (type != XA_STRING || format != 8 || fields.size() < 3 || fields[2].isEmpty())
        return {};
    QStringList layouts;
    // For example, "us, ru" gives ["us", "ru"], with the space trimmed.
    for (const QByteArray& layout : fields[2].split(','))
        layouts << QString::fromLatin1(layout).trimmed();
    return layouts;
}

// "pc+us+ru:2+inet(evdev)": the first layout after the model part is group 1; others say ":n".
QStringList LayoutsFromSymbols(Display* display)
{
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return {};
    QStringList layouts;
    if (XkbGetNames(display, XkbSymbolsNameMask, desc) == Success && desc->names && desc->names->symbols) {
        char* name = XGetAtomName(display, desc->names->symbols);
        const QStringList parts = QString::fromLatin1(name ? name : "").split('+');
        if (name)
            XFree(name);
        // For "pc+us+ru:2+inet(evdev)", part 0 ("pc") is skipped, "us" is group 1, "ru:2" is group
        // 2, and "inet(evdev)" has no colon, so it gets group 0 and is dropped.
        for (int i = 1; i < parts.size(); ++i) {
            QString part = parts[i];
            int group = i == 1 ? 1 : 0;
            if (const qsizetype colon = part.indexOf(':'); colon >= 0) {
                // Non-numeric text after the colon parses as 0 and is skipped by the range check.
                group = part.mid(colon + 1).toInt();
                part.truncate(colon);
            }
            if (group < 1 || group > XkbNumKbdGroups)
                continue;
            if (const qsizetype variant = part.indexOf('('); variant >= 0)
                part.truncate(variant);
            // Pads with empty names so that a layout given a higher group before the lower ones
            // still lands at index group - 1.
            while (layouts.size() < group)
                layouts << QString();
            layouts[group - 1] = part;
        }
    }
    // True frees the description itself along with all its components.
    XkbFreeKeyboard(desc, 0, True);
    return layouts;
}

} // namespace

X11Keyboard::X11Keyboard() : display_(QtDisplay()) { }

X11Keyboard::X11Keyboard(Display* display) : display_(display) { }

QStringList X11Keyboard::GroupLayouts()
{
    if (!HasXkb(display_))
        return {};
    QStringList layouts = LayoutsFromRulesNames(display_);
    if (layouts.isEmpty())
        layouts = LayoutsFromSymbols(display_);
    // Only XkbNumKbdGroups groups exist, so extra names could never be locked.
    if (layouts.size() > XkbNumKbdGroups)
        layouts = layouts.mid(0, XkbNumKbdGroups);
    return layouts;
}

std::optional<int> X11Keyboard::LockedGroup()
{
    if (!HasXkb(display_))
        return std::nullopt;
    // locked_group is 0-based, which is the same index GroupLayouts uses.
    XkbStateRec state{};
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success)
        return std::nullopt;
    return state.locked_group;
}

std::optional<int> X11Keyboard::GroupOf(std::uint32_t layout)
{
    // A layout we have no name for must not match a group whose name was not found either.
    const QString name = LayoutOf(layout);
    if (name.isEmpty())
        return std::nullopt;
    // The 0-based list index is passed straight to XkbLockGroup as the group number.
    const qsizetype group = GroupLayouts().indexOf(name);
    if (group < 0)
        return std::nullopt;
    return static_cast<int>(group);
}

bool X11Keyboard::CanActivate(std::uint32_t layout)
{
    // LockedGroup is checked as well, so that a display whose state cannot be read is not offered
    // for switching.
    return GroupOf(layout) && LockedGroup();
}

std::uint32_t X11Keyboard::Current()
{
    if (reported_)
        return *reported_;
    const auto group = LockedGroup();
    const QStringList layouts = GroupLayouts();
    // An unreadable group, or one beyond the known layouts, is reported as English.
    if (!group || *group >= layouts.size())
        return kEnglishLayout;
    return HandleOf(layouts[*group]);
}

std::uint32_t X11Keyboard::Activate(std::uint32_t layout)
{
    // Read before switching, so it includes any pending reported_ layout.
    const std::uint32_t previous = Current();
    const auto group = GroupOf(layout);
    if (!group || !LockedGroup()) {
        // Returns 0 to mean no switch happened; Current reports the requested layout from now on.
        reported_ = layout;
        return 0;
    }
    // Cleared even if the lock call below fails, so Current goes back to reading the server.
    reported_.reset();
    if (!XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(*group)))
        return 0;
    // Waits until the server has processed the lock, so an immediate LockedGroup sees the new
    // group.
    XSync(display_, False);
    return previous;
}

void X11Keyboard::Pause(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace vx::platform
