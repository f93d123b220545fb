#pragma once
// The four cue sounds of the lesson: complete wave images, read once from the cue file when the lesson
// window opens and kept for the run, where the sound system plays them from.
#include <QByteArray>
#include <QString>

namespace vx {

class FileStore;

inline QByteArray KeyCue; // a key typed into the answer box
inline QByteArray StepCue; // input accepted, or an answer judged right
inline QByteArray WrongCue; // an answer judged wrong
inline QByteArray TestCue; // played when cue sounds are switched on

// A shorter cue file is damaged (or not ours).
inline constexpr qint64 kCueFileMinimumLength = 15000;

// Reads the four blocks of the cue file at `path` into the cues above, inverting every byte back. A block
// that runs past the end of the file keeps only the bytes that are there. False when the file cannot be read.
bool ReadCueImages(FileStore& store, const QString& path);

} // namespace vx
