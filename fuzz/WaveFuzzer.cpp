// The card sounds a course author hands the unit writer: its RIFF/WAVE header reader.
#include "FuzzCheck.h"
#include "WaveInfo.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString why;
    const std::optional<vx::WaveInfo> info = vx::WaveInfo::Parse(image, &why);
    // Accepted: the sound lies inside the file and its figures are the ones checked.
    if (info) {
        VX_FUZZ_CHECK(info->dataBytes > 0 && info->dataBytes <= image.size());
        VX_FUZZ_CHECK(info->channels == 1 || info->channels == 2);
        VX_FUZZ_CHECK(info->seconds >= 0.05 && info->seconds <= 60.0);
    } else {
        VX_FUZZ_CHECK(!why.isEmpty());
    }
    return 0;
}
