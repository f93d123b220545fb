#pragma once
// The four cue sounds of the lesson: complete wave images, read once from the cue file when the lesson
// window opens and kept by the window for the run, where the sound system plays them from.
#include <QByteArray>
#include <QString>

namespace vx {

class FileStore;

struct CueImages {
    QByteArray Key; // a key typed into the answer box
    QByteArray Step; // input accepted, or an answer judged right
    QByteArray Wrong; // an answer judged wrong
    QByteArray Test; // played when cue sounds are switched on
};

// A shorter cue file is damaged (or not ours).
inline constexpr qint64 kCueFileMinimumLength = 15000;

// Reads the four blocks of the cue file at `path` into `cues`, inverting every byte back. A block that runs
// past the end of the file keeps only the bytes that are there. False when the file cannot be read.
bool ReadCueImages(FileStore& store, const QString& path, CueImages& cues);

} // namespace vx
