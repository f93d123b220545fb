/*
 * Turns bytes into upper-case hexadecimal MD5 text through the platform's digest service, or empty
 * text when the service is absent or fails.
 */
#include "FieldCodec.h"

#include "platform/Md5Digest.h"
#include "platform/Platform.h"

namespace vx {

QString Md5Hex(const QByteArray& bytes)
{
    platform::Md5Digest* service = platform::Platform().md5;
    if (!service)
        return {};
    const std::optional<QByteArray> digest = service->Digest(bytes);
    if (!digest || digest->size() != 16)
        return {};
    return QString::fromLatin1(digest->toHex()).toUpper();
}

} // namespace vx
