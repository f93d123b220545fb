#pragma once
// Card and cue sounds played from memory, the check for an output device that can record, the diagnosis of a
// card sound that will not play, and waiting while the window stays responsive.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vx {

// Flags of the run: false at start, never stored.
inline bool CueSoundsOn = false; // the lesson's cue toggle
inline bool SoundDisabled = false; // sound is off for the run
inline bool SoundWarningsOff = false; // no diagnosis after a failed card sound
inline bool SoundDeclined = false; // the learner chose to go on without sound

// "-1" when the codec search found no decoder of the course's sound format, else the text of the hint.
inline QString AcmHint;
// Card sounds that failed and were reported since the last one that played.
inline std::int16_t SoundFailures = 0;

// Stops a sound played from memory; harmless when none plays.
void StopCue();
// Plays the cue to its end when cue sounds are on and sound is not off for the run.
void PlayCue(const QByteArray& cue);
// Plays the cue to its end unless sound is off for the run; true when it played.
bool TryCue(const QByteArray& cue);
// Plays a card's sound (a wave image) to its end and returns its length in tenths of a second, rounded half
// up, plus 10; 10 when sound is off or the sound does not play (none counts as a sound that does not play).
std::int16_t SpeakSound(const QByteArray* sound);
// 0 no output device; 1 output, but the voice device cannot record; 2 it can record.
int SoundCapability();
// Looks for the decoder named by the short name CourseSoundCodec among the installed ones and sets AcmHint when found.
void SearchCodecs();
// Returns after `seconds` (rounded to whole milliseconds) of the tick count, processing window events.
void Wait(float seconds);
// Tells the learner (SoundOffForRun) and turns sound off for the run.
void DisableSound();

// How long SoundCapability waits for the device it opened to get an id before it gives the answer 1.
inline constexpr std::uint32_t kDeviceIdWaitMilliseconds = 2000;

// The wave file the voice device opens (program folder + short name 150). Writes a short silent one when it
// is missing, so that the device can open; false when there is none and none could be written.
bool EnsureRecordingElement();

} // namespace vx
