#pragma once
// The MD5 digest of bytes as text, through the platform's digest service.
#include <QByteArray>
#include <QString>

namespace vx {

// 32 upper-case hexadecimal digits, or the empty text when the service fails (never equal to a digest).
QString Md5Hex(const QByteArray& bytes);

} // namespace vx
