#pragma once
// Letters by the place of the key, whatever layout the desktop has active: where the layout cannot be switched,
// the learner still gets the letter of the key pressed on the layout the exercise wants.
#include <QChar>
#include <QString>
#include <cstdint>

namespace vx {

enum class KeyScript { Cyrillic, Latin };

// The 33 keys of the letter rows that carry the Russian letters: the 26 Latin letter keys and ` [ ] ; ' , .
// Keys are X11 keycodes, as QKeyEvent::nativeScanCode() gives them on xcb (evdev code + 8, e.g. 38 for A).
class KeyPosition {
public:
    // The character at the key's place on the standard Russian (ЙЦУКЕН) layout; a null QChar for any other key.
    static QChar Russian(std::uint32_t keycode, bool shift);
    // The character at the key's place on the US (QWERTY) layout; a null QChar for any key but those 33.
    static QChar English(std::uint32_t keycode, bool shift);

    // The character the learner meant when the key gave `typed`. A Cyrillic answer takes the place's letter
    // when a Latin letter or one of ` [ ] ; ' , . (or their shifted forms) came; a Latin answer takes the
    // place's character only when a Cyrillic one came, so digits, spaces, hyphens and apostrophes typed on
    // purpose stay. A letter keeps the case it was typed in (Caps Lock included); an unknown key (0, or not
    // one of the 33) leaves `typed` as it came.
    static QChar AsMeant(QChar typed, std::uint32_t keycode, bool shift, KeyScript wanted);
    // The same for a key event's text: only a text of one character can change.
    static QString AsMeant(const QString& typed, std::uint32_t keycode, bool shift, KeyScript wanted);
};

} // namespace vx
