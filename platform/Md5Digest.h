#pragma once
#include <QByteArray>
#include <optional>

namespace vx::platform {

// The system's MD5 service (RFC 1321). Returns the 16-byte digest, or nothing when the service fails.
class Md5Digest {
public:
    virtual ~Md5Digest() = default;
    virtual std::optional<QByteArray> Digest(const QByteArray& bytes) = 0;
};

} // namespace vx::platform
