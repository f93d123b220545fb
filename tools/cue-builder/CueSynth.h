#pragma once
// The four cue sounds, synthesised, and the cue file that holds them byte-inverted at fixed offsets.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::cue {

using Bytes = std::vector<std::uint8_t>;

struct CueBlock {
    const char* name;
    std::size_t offset;
    std::size_t length; // the whole wave image, header included
    int sampleRate;
};

// The cue file's layout, as the lesson window reads it.
inline constexpr CueBlock kKeyCue{"KeyCue", 57, 9208, 44100};
inline constexpr CueBlock kStepCue{"StepCue", 9265, 2600, 11025};
inline constexpr CueBlock kWrongCue{"WrongCue", 11865, 6076, 11025};
inline constexpr CueBlock kTestCue{"TestCue", 17941, 2722, 8000};
inline constexpr CueBlock kBlocks[4] = {kKeyCue, kStepCue, kWrongCue, kTestCue};
inline constexpr std::size_t kHeaderBytes = 57;
inline constexpr std::size_t kFileBytes = 17941 + 2722;

inline constexpr std::size_t kWaveHeaderBytes = 44;

// A complete 16-bit mono PCM wave image of these samples.
Bytes WaveImage(int sampleRate, const std::vector<std::int16_t>& samples);

// Each cue as a wave image of exactly its block's length.
Bytes KeyClick();
Bytes AcceptTick();
Bytes WrongBuzz();
Bytes TestChime();

// The whole cue file.
Bytes CueFile();

} // namespace vx::cue
