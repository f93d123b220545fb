/*
 * Computes a real MD5 with QCryptographicHash, so results match true digests; setting `fail` makes
 * every call return no digest.
 */
#pragma once
#include "platform/Md5Digest.h"

#include <QCryptographicHash>

namespace vx::platform {

class FakeMd5Digest : public Md5Digest {
public:
    std::optional<QByteArray> Digest(const QByteArray& bytes) override
    {
        if (fail)
            return std::nullopt;
        return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    }
    bool fail = false;
};

} // namespace vx::platform
