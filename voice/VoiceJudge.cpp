#include "voice/VoiceJudge.h"

#include "voice/TimeWarp.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx {

namespace {

// Frames within this of the loudest one (and above the floor) are speech; the rest, before the first and
// after the last of them, is the room before and after the phrase.
constexpr float kSpeechBelowPeakDb = 35.0f;
constexpr float kSpeechFloorDb = -55.0f;

// Figure scales, calibrated on the course's sounds (tests/voice; the figures of every case are in the test
// output). The course's voices move about 1.2 semitones around their median, a sox pitch shift of four
// semitones leaves 0.3 semitones of difference, another card's phrase 0.8 to 1.4: a mean difference of
// 2.5 semitones leaves no melody match.
constexpr double kMelodyScaleSemitones = 2.5;
// A frame pitched an octave off by the tracker counts as a plain miss, not as twelve semitones.
constexpr double kLargestDifference = 4.0;
// A contour that moves less than this share of the model's is flattened in proportion: a monotone copy of
// the model differs from it by no more than another phrase does, but its flatness is what is wrong.
constexpr double kFullSpreadShare = 0.6;
// Rhythm: a 25 % change of tempo costs 0.36; another card's phrase strays 0.03 to 0.2 of its length from the
// diagonal, a tempo change under 0.005.
constexpr double kRatioWeight = 1.6;
constexpr double kDeviationWeight = 8.0;

// Bands: close needs every figure at its close mark; any figure under its far mark, or a mean of the three
// under kFarMean, is far.
constexpr double kCloseMelody = 0.70;
constexpr double kCloseRhythm = 0.75;
constexpr double kCloseCoverage = 0.80;
constexpr double kFarMelody = 0.40;
constexpr double kFarRhythm = 0.40;
constexpr double kFarCoverage = 0.50;
constexpr double kFarMean = 0.70;
// A learner's contour spread under this share of the model's is a flat intonation.
constexpr double kFlatSpreadShare = 0.5;

struct Region {
    std::size_t from = 0;
    std::size_t to = 0; // past the last frame
    std::size_t Size() const { return to - from; }
};

Region SpeechRegion(const VoiceTrack& track, std::size_t limit)
{
    const std::size_t frames = std::min(track.Frames(), limit);
    Region region;
    if (frames == 0)
        return region;
    const float peak = *std::max_element(track.loudness.begin(), track.loudness.begin() + std::ptrdiff_t(frames));
    const float floor = std::max(kSpeechFloorDb, peak - kSpeechBelowPeakDb);
    std::size_t first = frames;
    std::size_t last = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (track.loudness[f] >= floor) {
            first = std::min(first, f);
            last = f;
        }
    }
    if (first == frames)
        return region;
    region.from = first;
    region.to = last + 1;
    return region;
}

float Median(std::vector<float> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Contour {
    float median = 0;
    double spread = 0;
    std::size_t voiced = 0;
};

Contour DescribeContour(const VoiceTrack& track, Region region)
{
    std::vector<float> pitches;
    for (std::size_t f = region.from; f < region.to; ++f)
        if (track.Voiced(f))
            pitches.push_back(track.pitch[f]);
    Contour c;
    c.voiced = pitches.size();
    c.median = Median(pitches);
    double sum = 0;
    for (const float p : pitches)
        sum += std::abs(p - c.median);
    c.spread = pitches.empty() ? 0 : sum / double(pitches.size());
    return c;
}

std::vector<ContourPoint> Points(const VoiceTrack& track, Region region, float median)
{
    std::vector<ContourPoint> points;
    points.reserve(region.Size());
    for (std::size_t f = region.from; f < region.to; ++f) {
        const float seconds = static_cast<float>(double(f - region.from) * VoiceTrack::kFrameSeconds);
        const bool voiced = track.Voiced(f);
        points.push_back({seconds, voiced ? track.pitch[f] - median : 0.0f, voiced});
    }
    return points;
}

// Each voice's cepstrum less its own mean over the phrase: the microphone and the room colour every frame
// alike, and the alignment should follow the sounds, not the channel.
std::vector<VoiceTrack::Cepstrum> NormalisedCepstra(const VoiceTrack& track, Region region)
{
    std::vector<VoiceTrack::Cepstrum> frames(track.mfcc.begin() + std::ptrdiff_t(region.from),
                                             track.mfcc.begin() + std::ptrdiff_t(region.to));
    VoiceTrack::Cepstrum mean{};
    for (const auto& c : frames)
        for (int k = 0; k < VoiceTrack::kCoefficients; ++k)
            mean[std::size_t(k)] += c[std::size_t(k)] / static_cast<float>(frames.size());
    for (auto& c : frames)
        for (int k = 0; k < VoiceTrack::kCoefficients; ++k)
            c[std::size_t(k)] -= mean[std::size_t(k)];
    return frames;
}

bool HasNoVoice(const VoiceTrack& learner, Region region)
{
    if (learner.Seconds() < VoiceJudge::kShortestSeconds || region.Size() == 0)
        return true;
    const float peak = *std::max_element(learner.loudness.begin(), learner.loudness.end());
    if (peak < VoiceJudge::kQuietestPeakDb)
        return true;
    std::size_t voiced = 0;
    for (std::size_t f = region.from; f < region.to; ++f)
        voiced += learner.Voiced(f) ? 1 : 0;
    return voiced < VoiceJudge::kFewestVoicedFrames ||
           double(voiced) < VoiceJudge::kLeastVoicedShare * double(region.Size());
}

double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

VoiceBand VoiceJudge::BandFor(const VoiceFigures& f)
{
    const double mean = (f.melody + f.rhythm + f.coverage) / 3;
    if (f.melody < kFarMelody || f.rhythm < kFarRhythm || f.coverage < kFarCoverage || mean < kFarMean)
        return VoiceBand::Far;
    if (f.melody >= kCloseMelody && f.rhythm >= kCloseRhythm && f.coverage >= kCloseCoverage)
        return VoiceBand::Close;
    return VoiceBand::Fair;
}

VoiceHint VoiceJudge::HintFor(const VoiceFigures& f)
{
    // The figure furthest under its close mark, as a share of that mark, decides what to say.
    const double melodyShort = (kCloseMelody - f.melody) / kCloseMelody;
    const double rhythmShort = (kCloseRhythm - f.rhythm) / kCloseRhythm;
    const double coverageShort = (kCloseCoverage - f.coverage) / kCloseCoverage;
    const double worst = std::max({melodyShort, rhythmShort, coverageShort});
    if (worst <= 0)
        return VoiceHint::WellDone;
    if (worst == coverageShort)
        return VoiceHint::PartMissing;
    if (worst == melodyShort) {
        const bool flat = f.learnerSpread < kFlatSpreadShare * f.modelSpread;
        return flat ? VoiceHint::IntonationFlat : VoiceHint::IntonationDifferent;
    }
    // A length within a tenth of the model's leaves the path's wandering as the fault.
    if (std::abs(std::log(f.lengthRatio)) < 0.1)
        return VoiceHint::RhythmUneven;
    return f.lengthRatio < 1 ? VoiceHint::SpeakSlower : VoiceHint::SpeakFaster;
}

VoiceVerdict VoiceJudge::Judge(const VoiceTrack& model, const VoiceTrack& learner)
{
    VoiceVerdict verdict;
    const auto limit = static_cast<std::size_t>(kLongestSeconds / VoiceTrack::kFrameSeconds);
    const Region modelRegion = SpeechRegion(model, limit);
    const Region learnerRegion = SpeechRegion(learner, limit);
    const Contour modelContour = DescribeContour(model, modelRegion);
    verdict.modelVoiced = modelContour.voiced > 0;
    if (HasNoVoice(learner, learnerRegion) || !verdict.modelVoiced)
        return verdict;
    const Contour learnerContour = DescribeContour(learner, learnerRegion);

    const auto a = NormalisedCepstra(model, modelRegion);
    const auto b = NormalisedCepstra(learner, learnerRegion);
    const WarpPath path = TimeWarp(a.size(), b.size(), [&](std::size_t i, std::size_t j) {
        float sum = 0;
        for (std::size_t k = 1; k < std::size_t(VoiceTrack::kCoefficients); ++k) {
            const float d = a[i][k] - b[j][k];
            sum += d * d;
        }
        return std::sqrt(sum);
    });

    VoiceFigures& f = verdict.figures;
    const double n = double(a.size());
    const double m = double(b.size());
    double differenceSum = 0;
    std::size_t pairs = 0;
    double deviationSum = 0;
    std::vector<bool> covered(a.size(), false);
    for (const WarpStep& step : path.steps) {
        const std::size_t i = modelRegion.from + step.model;
        const std::size_t j = learnerRegion.from + step.learner;
        deviationSum +=
            std::abs((n > 1 ? double(step.model) / (n - 1) : 0.0) - (m > 1 ? double(step.learner) / (m - 1) : 0.0));
        if (learner.Voiced(j))
            covered[step.model] = true;
        if (model.Voiced(i) && learner.Voiced(j)) {
            const float difference =
                (model.pitch[i] - modelContour.median) - (learner.pitch[j] - learnerContour.median);
            differenceSum += std::min(kLargestDifference, double(std::abs(difference)));
            ++pairs;
        }
    }
    std::size_t modelVoiced = 0;
    std::size_t coveredVoiced = 0;
    for (std::size_t s = 0; s < a.size(); ++s) {
        if (model.Voiced(modelRegion.from + s)) {
            ++modelVoiced;
            coveredVoiced += covered[s] ? 1 : 0;
        }
    }
    f.pitchDifference = pairs ? differenceSum / double(pairs) : kMelodyScaleSemitones;
    f.lengthRatio = m / n;
    f.pathDeviation = deviationSum / double(path.steps.size());
    f.soundDistance = path.meanDistance;
    f.modelSpread = modelContour.spread;
    f.learnerSpread = learnerContour.spread;
    const double spreadShare = f.modelSpread > 0 ? f.learnerSpread / (kFullSpreadShare * f.modelSpread) : 1.0;
    f.melody = Clamp01(1.0 - f.pitchDifference / kMelodyScaleSemitones) * Clamp01(spreadShare);
    f.rhythm = Clamp01(1.0 - kRatioWeight * std::abs(std::log(f.lengthRatio)) - kDeviationWeight * f.pathDeviation);
    f.coverage = modelVoiced ? double(coveredVoiced) / double(modelVoiced) : 0.0;

    verdict.band = BandFor(f);
    verdict.hint = HintFor(f);
    verdict.model = Points(model, modelRegion, modelContour.median);
    verdict.learner = Points(learner, learnerRegion, learnerContour.median);
    return verdict;
}

VoiceVerdict VoiceJudge::Judge(const std::vector<float>& model, int modelRate, const std::vector<float>& learner,
                               int learnerRate)
{
    return Judge(VoiceTrack::Analyse(model.data(), model.size(), modelRate),
                 VoiceTrack::Analyse(learner.data(), learner.size(), learnerRate));
}

} // namespace vx
