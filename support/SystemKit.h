#pragma once
// Operating-system services for the lesson: the keyboard layout, versions, opening documents and addresses.
#include <QString>
#include <cstdint>

namespace vx {

// Activates the layout (0x04190419 Russian, 0x04090409 English US) until it is current, giving up after
// 1000 ms. Returns the previous layout reported by the last activation, or 0 when none was needed.
std::uint32_t SwitchLayout(std::uint32_t layout);

// Whether SwitchLayout can really make the layout current: false without a keyboard service, without an X
// display (offscreen, Wayland) or where the desktop has no such layout. Where it is false, keys are best read
// by their place (text/KeyPosition.h).
bool LayoutSwitchWorks(std::uint32_t layout);
// The desktop's keyboard is known and cannot switch to `layout`: the program must not claim that it did, and
// the learner's keys are read by their place instead. Without a keyboard service (tests) nothing is known.
bool LayoutSwitchFails(std::uint32_t layout);

// Major version of the desktop's document opener; 0 when there is none.
int ShellUtilityVersion();

// Opens a web address in the browser or a document with its program; when that fails, offers to put the
// address on the clipboard (OpenFailed). Never fails towards the caller.
void OpenDocument(const QString& target);

// The text's Windows-1251 bytes with all but letters, digits and "/-.=?_" written as %XX (a space as %20);
// empty for a text of spaces only.
QString UrlEncode(const QString& text);

} // namespace vx
