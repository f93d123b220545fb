#pragma once
// Windows-1251, the code page of texts on disk and in the settings, to Unicode and back.
// The one conversion table of the program; byte 0x98 (unassigned) maps to U+0098 so every byte
// survives a round trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace vx {

QString AnsiToUnicode(QByteArrayView bytes);
// Characters outside the code page become '?'; `ok` (if given) tells whether all fitted.
QByteArray UnicodeToAnsi(QStringView text, bool* ok = nullptr);

// The character of one byte.
QChar AnsiCharOf(unsigned char byte);
// The byte of one character, or -1 when the code page lacks it.
int AnsiByteOf(QChar character);

} // namespace vx
