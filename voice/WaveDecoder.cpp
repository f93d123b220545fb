/*
 * Decodes a WAV file held in memory into floats at full scale 1.0, along with its sample rate.
 * DecodeWave checks the RIFF header, lets FindChunks collect the fmt, data and fact chunks in one
 * pass, and checks the format. It then converts the data either as 16-bit PCM or block by block as
 * IMA ADPCM through ImaState. Any failure returns at once with a WaveProblem set and rate left at
 * 0, so a caller checks Ok before using the samples.
 */
#include "voice/WaveDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace vx {

namespace {

// Format tags as read from the first two bytes of the fmt chunk.
constexpr int kPcm = 1;
constexpr int kImaAdpcm = 0x11;

// Little-endian readers; the caller keeps at+3 (or at+1 for Le16) inside the view, which the size
// checks on the fmt chunk, the data loop and the block loop provide.
std::uint32_t Le32(QByteArrayView b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

int Le16(QByteArrayView b, qsizetype at)
{
    return int(std::uint8_t(b[at])) | int(std::uint8_t(b[at + 1])) << 8;
}

struct Chunks {
    std::optional<QByteArrayView> fmt;
    std::optional<QByteArrayView> data;
    std::optional<std::uint32_t> factSamples;
};

// Walks the chunks after the 12-byte RIFF/WAVE header, each an 8-byte id and size followed by its
// body. A later chunk with the same id replaces an earlier one, and a fact chunk shorter than 4
// bytes is ignored.
Chunks FindChunks(QByteArrayView image)
{
    Chunks found;
    qsizetype at = 12;
    while (at + 8 <= image.size()) {
        const QByteArrayView id = image.sliced(at, 4);
        // A truncated last chunk keeps what is there, as players do with a cut recording.
        const qsizetype size = std::min<qsizetype>(Le32(image, at + 4), image.size() - at - 8);
        const QByteArrayView body = image.sliced(at + 8, size);
        if (id == "fmt ")
            found.fmt = body;
        else if (id == "data")
            found.data = body;
        else if (id == "fact" && size >= 4)
            found.factSamples = Le32(body, 0);
        // A body of odd size is followed by one pad byte: a 7-byte chunk starting at 12 moves the
        // walk to 12 + 8 + 7 + 1 = 28.
        at += 8 + size + (size & 1);
    }
    return found;
}

// Indexed by ImaState::index, which Next and DecodeImaBlock keep within 0..88, the table's 89
// entries.
constexpr std::array<int, 89> kStepTable = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> kIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState {
    int predictor = 0;
    int index = 0;
    // Adds the nibble's bits 1, 2 and 4 as a quarter, a half and a whole step on top of step/8,
    // with bit 8 as the sign. From index 0 (step 7), nibble 5 adds 0 + 7 + 1 = 8 to the predictor
    // and moves the index to 4.
    std::int16_t Next(int nibble)
    {
        const int step = kStepTable[static_cast<std::size_t>(index)];
        int diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        // Clamping keeps the predictor a valid 16-bit sample when a step overshoots.
        predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexTable[static_cast<std::size_t>(nibble)], 0, 88);
        return static_cast<std::int16_t>(predictor);
    }
};

// A block starts with a 4-byte header: the first sample as a signed 16-bit value, the step index
// in byte 2, and byte 3 unread. Each later byte gives two samples, low nibble first, so a 256-byte
// block yields 1 + 2 × 252 = 505 samples.
void DecodeImaBlock(QByteArrayView block, std::vector<float>& out)
{
    ImaState state;
    state.predictor = static_cast<std::int16_t>(Le16(block, 0));
    // An index byte above 88 is clamped so the step table lookup stays in range.
    state.index = std::clamp(int(std::uint8_t(block[2])), 0, 88);
    out.push_back(static_cast<float>(state.predictor) / 32768.0f);
    for (qsizetype i = 4; i < block.size(); ++i) {
        const int byte = std::uint8_t(block[i]);
        out.push_back(static_cast<float>(state.Next(byte & 0x0F)) / 32768.0f);
        out.push_back(static_cast<float>(state.Next(byte >> 4)) / 32768.0f);
    }
}

} // namespace

// Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0, the same scale
// DecodeWave uses.
std::vector<float> SamplesToFloat(const std::vector<std::int16_t>& samples)
{
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return out;
}

DecodedWave DecodeWave(QByteArrayView image)
{
    DecodedWave wave;
    if (image.size() < 12 || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE") {
        wave.problem = WaveProblem::NotRiff;
        return wave;
    }
    const Chunks chunks = FindChunks(image);
    // The fmt fields read below reach byte 15, so a shorter fmt chunk counts as missing.
    if (!chunks.fmt || chunks.fmt->size() < 16) {
        wave.problem = WaveProblem::NoFormat;
        return wave;
    }
    if (!chunks.data) {
        wave.problem = WaveProblem::NoData;
        return wave;
    }
    const QByteArrayView fmt = *chunks.fmt;
    const int tag = Le16(fmt, 0);
    const int channels = Le16(fmt, 2);
    const auto rate = static_cast<int>(Le32(fmt, 4));
    const int blockAlign = Le16(fmt, 12);
    const int bits = Le16(fmt, 14);
    if (channels != 1) {
        wave.problem = WaveProblem::NotMono;
        return wave;
    }
    // Only single-channel files at 4 kHz to 192 kHz get this far; any other tag or bit depth is
    // refused below.
    if (rate < 4000 || rate > 192000) {
        wave.problem = WaveProblem::UnsupportedFormat;
        return wave;
    }
    const QByteArrayView data = *chunks.data;
    if (tag == kPcm && bits == 16) {
        wave.samples.reserve(static_cast<std::size_t>(data.size() / 2));
        // An odd trailing byte of the data is dropped.
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            wave.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le16(data, i))) / 32768.0f);
    } else if (tag == kImaAdpcm && bits == 4) {
        // A block of 4 bytes or fewer holds no sample byte, and a step of zero or less would never
        // move the loop forward.
        if (blockAlign <= 4) {
            wave.problem = WaveProblem::BadBlockSize;
            return wave;
        }
        wave.samples.reserve(static_cast<std::size_t>(data.size() * 2));
        // A short last block still holds whole samples.
        for (qsizetype at = 0; at + 4 <= data.size(); at += blockAlign)
            DecodeImaBlock(data.sliced(at, std::min<qsizetype>(blockAlign, data.size() - at)), wave.samples);
        // The fact count only shortens the output, cutting the samples the last block decodes
        // beyond it; a count above what was decoded is ignored.
        if (chunks.factSamples && *chunks.factSamples < wave.samples.size())
            wave.samples.resize(*chunks.factSamples);
    } else {
        wave.problem = WaveProblem::UnsupportedFormat;
        return wave;
    }
    // The rate is set only on success, so a failed decode keeps rate 0.
    wave.rate = rate;
    return wave;
}

} // namespace vx
