#include "voice/VoiceVerdict.h"

namespace vx {

Msg BandMessage(VoiceBand band)
{
    switch (band) {
    case VoiceBand::Close: return Msg::VoiceBandClose;
    case VoiceBand::Fair: return Msg::VoiceBandFair;
    case VoiceBand::Far: return Msg::VoiceBandFar;
    default: return Msg::VoiceBandNone;
    }
}

Msg HintMessage(VoiceHint hint)
{
    switch (hint) {
    case VoiceHint::WellDone: return Msg::VoiceHintWellDone;
    case VoiceHint::IntonationFlat: return Msg::VoiceHintIntonationFlat;
    case VoiceHint::IntonationDifferent: return Msg::VoiceHintIntonationDifferent;
    case VoiceHint::SpeakSlower: return Msg::VoiceHintSpeakSlower;
    case VoiceHint::SpeakFaster: return Msg::VoiceHintSpeakFaster;
    case VoiceHint::RhythmUneven: return Msg::VoiceHintRhythmUneven;
    case VoiceHint::PartMissing: return Msg::VoiceHintPartMissing;
    default: return Msg::VoiceHintCheckMicrophone;
    }
}

} // namespace vx
