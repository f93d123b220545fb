#pragma once
// The verdict on one recording against the model: three figures, a band the learner understands and the one
// hint that fits what differs most; or no score at all when the recording holds no voice.
#include "text/CatalogCodes.h"

#include <vector>

namespace vx {

enum class VoiceBand { NoVoice, Close, Fair, Far };

enum class VoiceHint {
    CheckMicrophone, // no voice: silence, only noise, or too short
    WellDone,
    IntonationFlat,
    IntonationDifferent,
    SpeakSlower,
    SpeakFaster,
    RhythmUneven,
    PartMissing,
};

struct VoiceFigures {
    double melody = 0; // 0..1: 1 when the aligned pitch contours agree after each voice's median is removed
    double rhythm = 0; // 0..1: 1 when the alignment keeps to the diagonal and the lengths are equal
    double coverage = 0; // 0..1: the share of the model's voiced frames that the learner voiced
    double pitchDifference = 0; // mean difference of the aligned contours, semitones
    double lengthRatio = 1; // learner's speaking time over the model's
    double pathDeviation = 0; // mean distance of the path from the diagonal, share of the model's length
    double modelSpread = 0; // mean distance of each contour from its median, semitones
    double learnerSpread = 0;
    double soundDistance = 0; // mean cepstral distance of the frames the alignment pairs
};

// A contour to draw: seconds from the start of speech and semitones from the voice's median; unvoiced frames
// have no point, so gaps stay empty.
struct ContourPoint {
    float seconds;
    float semitones;
    bool voiced;
};

struct VoiceVerdict {
    VoiceBand band = VoiceBand::NoVoice;
    bool modelVoiced = true; // false when the model itself has no voiced frame: nothing to compare with
    VoiceHint hint = VoiceHint::CheckMicrophone;
    VoiceFigures figures;
    std::vector<ContourPoint> model;
    std::vector<ContourPoint> learner;

    bool Scored() const { return band != VoiceBand::NoVoice; }
};

// The catalog texts of a band and of a hint.
Message<0> BandMessage(VoiceBand band);
Message<0> HintMessage(VoiceHint hint);

} // namespace vx
