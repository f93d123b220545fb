#pragma once
// Inflates the zlib streams of unit files, in place, into at most 12,000,000 bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace vx {

class ZCodec {
public:
    // zlib's uncompress(dest, &destLen, source, sourceLen).
    using InflateCall = int (*)(unsigned char* dest, unsigned long* destLength, const unsigned char* source,
                                unsigned long sourceLength);

    // The inflated data must be shorter than this; data that fills it counts as a failure.
    static constexpr std::int64_t kOutputLimit = 12'000'000;
    // The error number of an inflate that produced nothing.
    static constexpr std::int32_t kNoOutput = -10000;
    // The error number of a call made with no inflate routine bound.
    static constexpr std::int32_t kNotBound = 9;

    // Bound to the linked zlib.
    ZCodec();
    // Bound to `call`; a null call makes every Inflate a binding fault (tests of the fatal path use it).
    explicit ZCodec(InflateCall call);

    // Replaces `buffer` with its inflated data on success; leaves it unchanged otherwise.
    void Inflate(QByteArray& buffer);
    // 0 after a success, kNoOutput after a damaged stream or one that fills the limit, positive after a
    // binding fault.
    std::int32_t ErrorNumber() const { return bindingError_ + ownError_; }
    // Bound to the linked zlib, as a codec made with the plain constructor is.
    bool UsesZlib() const;

private:
    InflateCall call_;
    std::int32_t bindingError_ = 0;
    std::int32_t ownError_ = 0;
};

// Runs codec.Inflate. A positive error number is fatal: it is reported (place code, error number as the
// point, detail) and the program ends through the fatal-exit hook. Otherwise returns 0 or kNoOutput.
std::int32_t InflateOrFail(ZCodec& codec, QByteArray& buffer, int placeCode, const QString& detail);

// How a fatal condition ends the process. The default ends it at once; tests install a hook that records
// the call and returns, so the caller's next steps can be checked.
using FatalExitHook = std::function<void()>;
void SetFatalExitHook(FatalExitHook hook);
// Calls the hook in force (the default when none is set).
void ExitAfterFatal();

} // namespace vx
