// A real unit file with patches: on its inflated data, on that data packed again (so the stream stays
// valid and the end scramble, the inflate and the data are all reached), or on the file image itself.
// The unit is the file named by VOXTERA_FUZZ_UNIT.
//
// Input: a mode byte, then patches of a 3-byte little-endian offset (modulo the length + 1), a length
// byte and that many bytes, which overwrite and may extend the buffer; a length of 0 cuts it there.
#include "UnitWriter.h"
#include "course/UnitFile.h"
#include "course/UnitLibrary.h"
#include "course/UnitLoader.h"
#include "support/ZCodec.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

enum Mode : std::uint8_t { PatchData = 0, PatchDataRepacked = 1, PatchImage = 2, kModes = 3 };

struct RealUnit {
    QByteArray image;
    QByteArray plain;
};

RealUnit ReadUnit()
{
    const QByteArray path = qgetenv("VOXTERA_FUZZ_UNIT");
    QFile file(QString::fromLocal8Bit(path));
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "VOXTERA_FUZZ_UNIT must name a unit file\n");
        std::exit(EXIT_FAILURE);
    }
    RealUnit unit{file.readAll(), {}};
    unit.plain = unit.image;
    vx::ScrambleFileEnds(unit.plain.data(), unit.plain.size());
    vx::ZCodec codec;
    codec.Inflate(unit.plain);
    QByteArray check = unit.plain;
    if (codec.ErrorNumber() != 0 || vx::UnitLibrary({}).LoadData(check).result != vx::UnitLoaded) {
        std::fprintf(stderr, "%s does not load\n", path.constData());
        std::exit(EXIT_FAILURE);
    }
    return unit;
}

const RealUnit& Unit()
{
    static const RealUnit unit = ReadUnit();
    return unit;
}

void ApplyPatches(QByteArray& buffer, const std::uint8_t* p, const std::uint8_t* end)
{
    while (end - p >= 4) {
        const std::uint32_t raw = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        const qsizetype offset = static_cast<qsizetype>(raw % static_cast<std::uint32_t>(buffer.size() + 1));
        const qsizetype length = std::min<qsizetype>(p[3], end - p - 4);
        p += 4;
        if (length == 0 && p[-1] == 0) {
            buffer.truncate(offset);
            continue;
        }
        if (offset + length > buffer.size())
            buffer.resize(offset + length);
        std::copy(p, p + length, buffer.begin() + offset);
        p += length;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Unit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Mode mode = static_cast<Mode>(data[0] % kModes);
    const std::uint8_t* end = data + size;
    if (mode == PatchImage) {
        QByteArray image = Unit().image;
        ApplyPatches(image, data + 1, end);
        vx::UnitLibrary({}).LoadImage(std::move(image), 1);
        return 0;
    }
    QByteArray plain = Unit().plain;
    ApplyPatches(plain, data + 1, end);
    if (mode == PatchData)
        vx::UnitLibrary({}).LoadData(plain);
    else
        vx::UnitLibrary({}).LoadImage(vx::PackUnitFile(plain, 0), 1);
    return 0;
}
