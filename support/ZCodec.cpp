#include "ZCodec.h"

#include "text/Catalog.h"

#include <zlib.h>

#include <cstdlib>
#include <type_traits>
#include <utility>

namespace vx {

namespace {

static_assert(std::is_same_v<ZCodec::InflateCall, decltype(&::uncompress)>,
              "InflateCall must have the signature of zlib's uncompress");

FatalExitHook& Hook()
{
    static FatalExitHook hook;
    return hook;
}

} // namespace

ZCodec::ZCodec() : call_(&::uncompress) { }

ZCodec::ZCodec(InflateCall call) : call_(call) { }

bool ZCodec::UsesZlib() const
{
    return call_ == &::uncompress;
}

void ZCodec::Inflate(QByteArray& buffer)
{
    ownError_ = 0;
    bindingError_ = 0;
    if (!call_) {
        bindingError_ = kNotBound;
        return;
    }
    // One byte more than the room announced to zlib, as the format has it. Left uninitialised: zlib writes
    // what it returns, and only that is kept.
    QByteArray output(static_cast<qsizetype>(kOutputLimit + 1), Qt::Uninitialized);
    unsigned long length = static_cast<unsigned long>(kOutputLimit);
    const int rc =
        call_(reinterpret_cast<unsigned char*>(output.data()), &length,
              reinterpret_cast<const unsigned char*>(buffer.constData()), static_cast<unsigned long>(buffer.size()));
    // Output that fills the limit may have been cut short, so it is refused whatever zlib says.
    if (rc != Z_OK || length >= static_cast<unsigned long>(kOutputLimit)) {
        ownError_ = kNoOutput;
        return;
    }
    // Shrinking keeps the allocation: no copy of the data, and pages never written stay unused.
    output.resize(static_cast<qsizetype>(length));
    buffer = std::move(output);
}

std::int32_t InflateOrFail(ZCodec& codec, QByteArray& buffer, int placeCode, const QString& detail)
{
    codec.Inflate(buffer);
    const std::int32_t error = codec.ErrorNumber();
    if (error > 0) {
        ReportFatal(placeCode, error, detail);
        ExitAfterFatal();
    }
    return error;
}

void SetFatalExitHook(FatalExitHook hook)
{
    Hook() = std::move(hook);
}

void ExitAfterFatal()
{
    if (Hook()) {
        Hook()();
        return;
    }
    // At once, without unwinding windows one by one.
    std::_Exit(EXIT_FAILURE);
}

} // namespace vx
