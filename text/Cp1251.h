#pragma once
// Windows-1251, the code page of texts on disk and in the settings, to Unicode and back.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vx {

QString AnsiToUnicode(QByteArrayView bytes);
// Characters outside the code page become '?'; `ok` (if given) tells whether all fitted.
QByteArray UnicodeToAnsi(QStringView text, bool* ok = nullptr);

} // namespace vx
