/*
 * Maps a voice verdict's band and hint to their catalog texts for showing the result; both
 * functions are plain lookups with no state.
 */
#include "voice/VoiceVerdict.h"

namespace vx {

Message<0> BandMessage(VoiceBand band)
{
    switch (band) {
    case VoiceBand::Close: return texts::VoiceBandClose;
    case VoiceBand::Fair: return texts::VoiceBandFair;
    case VoiceBand::Far: return texts::VoiceBandFar;
    // NoVoice lands here, as would any value outside the listed ones, so a verdict without a score
    // still gets a text.
    default: return texts::VoiceBandNone;
    }
}

Message<0> HintMessage(VoiceHint hint)
{
    switch (hint) {
    case VoiceHint::WellDone: return texts::VoiceHintWellDone;
    case VoiceHint::IntonationFlat: return texts::VoiceHintIntonationFlat;
    case VoiceHint::IntonationDifferent: return texts::VoiceHintIntonationDifferent;
    case VoiceHint::SpeakSlower: return texts::VoiceHintSpeakSlower;
    case VoiceHint::SpeakFaster: return texts::VoiceHintSpeakFaster;
    case VoiceHint::RhythmUneven: return texts::VoiceHintRhythmUneven;
    case VoiceHint::PartMissing: return texts::VoiceHintPartMissing;
    // CheckMicrophone, the hint given when no voice was found, is reached only through this
    // default.
    default: return texts::VoiceHintCheckMicrophone;
    }
}

} // namespace vx
