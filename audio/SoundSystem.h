#pragma once
// Card and cue sounds played from memory, the check for an output device that can record, the diagnosis of a
// card sound that will not play, and waiting while the window stays responsive.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vx {

// The run's sound: what the run has learnt of it (flags false at start, never stored) and the sounds played with
// that knowledge. One is made at start and handed to whoever plays a sound; tests make their own.
class SoundSystem {
public:
    bool CuesOn = false; // the lesson's cue toggle
    bool Disabled = false; // sound is off for the run
    bool WarningsOff = false; // no diagnosis after a failed card sound
    bool Declined = false; // the learner chose to go on without sound
    // "-1" when the codec search found no decoder of the course's sound format, else the text of the hint.
    QString CodecHint;
    // Card sounds that failed and were reported since the last one that played.
    std::int16_t Failures = 0;

    // Plays the cue to its end when cue sounds are on and sound is not off for the run.
    void PlayCue(const QByteArray& cue);
    // Plays the cue to its end unless sound is off for the run; true when it played.
    bool TryCue(const QByteArray& cue);
    // Plays a card's sound (a wave image) to its end and returns its length in tenths of a second, rounded
    // half up, plus 10; 10 when sound is off or the sound does not play (none counts as a sound that does
    // not play).
    std::int16_t Speak(const QByteArray* sound);
    // Looks for the decoder named by the short name CourseSoundCodec among the installed ones and sets
    // CodecHint when found.
    void SearchCodecs();
    // Tells the learner (SoundOffForRun) and turns sound off for the run.
    void Disable();
};

// Stops a sound played from memory; harmless when none plays.
void StopCue();
// 0 no output device; 1 output, but the voice device cannot record; 2 it can record.
int SoundCapability();
// Returns after `seconds` (rounded to whole milliseconds) of the tick count, processing window events.
void Wait(float seconds);

// How long SoundCapability waits for the device it opened to get an id before it gives the answer 1.
inline constexpr std::uint32_t kDeviceIdWaitMilliseconds = 2000;

// The wave file the voice device opens (program folder + short name 150). Writes a short silent one when it
// is missing, so that the device can open; false when there is none and none could be written.
bool EnsureRecordingElement();

} // namespace vx
