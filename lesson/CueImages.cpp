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
    QByteArray block = file.mid(offset, length);
    for (auto& byte : block)
        byte = static_cast<char>(~static_cast<unsigned char>(byte));
    return block;
}
} // namespace

bool ReadCueImages(FileStore& store, const QString& path)
{
    QByteArray file;
    if (store.ReadAllBytes(path, file) != 0)
        return false;
    const CueBlock blocks[] = {{&KeyCue, 57, 9208},
                               {&StepCue, 9265, 2600},
                               {&WrongCue, 11865, 6076},
                               {&TestCue, 17941, 2722}};
    for (const auto& b : blocks)
        *b.cue = Inverted(file, b.offset, b.length);
    return true;
}

} // namespace vx
