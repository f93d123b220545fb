/*
 * Splits the cue file into the four cue images at fixed offsets and lengths, inverting each byte.
 */
#include "lesson/CueImages.h"

#include "support/FileStore.h"

namespace vx {

namespace {
struct CueBlock {
    QByteArray* cue;
    qsizetype offset;
    qsizetype length;
};

QByteArray Inverted(const QByteArray& file, qsizetype offset, qsizetype length)
{
    // mid clips at the end of the file, so a short file gives short or empty blocks.
    QByteArray block = file.mid(offset, length);
    for (auto& byte : block)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    return block;
}
} // namespace

bool ReadCueImages(FileStore& store, const QString& path, CueImages& cues)
{
    QByteArray file;
    // A nonzero result from ReadAllBytes means failure, and the cues are then left untouched.
    if (store.ReadAllBytes(path, file) != 0)
        return false;
    const CueBlock blocks[] = {{&cues.Key, 57, 9208},
                               {&cues.Step, 9265, 2600},
                               {&cues.Wrong, 11865, 6076},
                               {&cues.Test, 17941, 2722}};
    for (const auto& b : blocks)
        *b.cue = Inverted(file, b.offset, b.length);
    return true;
}

} // namespace vx
