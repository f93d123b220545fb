#pragma once
// Compares the learner's recording with the model: aligns the two in time over their MFCC frames, derives the
// melody, rhythm and coverage figures, and turns them into a band and a hint. A recording without voice gets
// no figures at all.
#include "voice/VoiceTrack.h"
#include "voice/VoiceVerdict.h"

namespace vx {

class VoiceJudge {
public:
    // Shorter than this, a recording cannot hold a phrase or a word.
    static constexpr double kShortestSeconds = 0.4;
    // The loudest 20 ms of a recording quieter than this is silence, whatever the pitch tracker finds in it.
    static constexpr float kQuietestPeakDb = -50.0f;
    // Fewer voiced frames than this (150 ms) is no voice; nor is a loud part that is hardly ever voiced.
    static constexpr std::size_t kFewestVoicedFrames = 15;
    static constexpr double kLeastVoicedShare = 0.15;
    // Recordings longer than this are judged on their beginning: the alignment grows with the square.
    static constexpr double kLongestSeconds = 20.0;

    static VoiceVerdict Judge(const VoiceTrack& model, const VoiceTrack& learner);
    static VoiceVerdict Judge(const std::vector<float>& model, int modelRate, const std::vector<float>& learner,
                              int learnerRate);

    // The band and the hint for a set of figures.
    static VoiceBand BandFor(const VoiceFigures& figures);
    static VoiceHint HintFor(const VoiceFigures& figures);
};

} // namespace vx
