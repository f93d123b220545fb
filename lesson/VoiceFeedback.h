#pragma once
// The voice against the model in the speaking stage: when the recording stops, the analysis of it against
// the card's sound starts on a worker thread; when the replay ends, the contour panel shows the verdict (at
// once, or as soon as the analysis is done); the next step or another stage clears it. Off when the learner
// turned it off or recording is unavailable.
#include "voice/VoiceVerdict.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace vx {

class CardArea;
class ContourPanel;
class LessonFlow;

class VoiceFeedback : public QObject {
    Q_OBJECT
public:
    // The panel lies in `window` over the paper of `cards`; `flow` gives the card and the sound compared;
    // `recordingUnavailable` says when the recorder does not work.
    VoiceFeedback(QWidget& window, const CardArea& cards, const LessonFlow& flow,
                  std::function<bool()> recordingUnavailable);
    ~VoiceFeedback() override;

    // The cycle's hooks: the recording has stopped (its replay starts), the replay has ended, a step starts.
    void RecordingStopped();
    void ReplayEnded();
    void Clear();

    // The analysis of `recording` (16-bit mono at `rate`) against the model's WAV image, on the worker.
    void Analyse(const QByteArray& modelImage, std::vector<std::int16_t> recording, int rate);
    // Whether the picture is wanted: the learner's option, and a recorder that works.
    bool Enabled() const;

    ContourPanel& Panel() { return *panel_; }
    bool PanelShowing() const;
    // Waits for the worker and delivers its verdict, for tests that need no event loop.
    void FinishAnalysis();

signals:
    // A recording with voice was judged and its picture shown: the band and the figures, for whoever keeps
    // them. A recording without voice is not reported: there is nothing to keep.
    void Judged(const vx::VoiceVerdict& verdict);

private:
    void Delivered(unsigned generation, const VoiceVerdict& verdict);
    void ShowPanel();
    void PlacePanel();
    void JoinWorker();

    QWidget& window_;
    const CardArea& cards_;
    const LessonFlow& flow_;
    std::function<bool()> recordingUnavailable_;
    ContourPanel* panel_ = nullptr;
    std::thread worker_;
    unsigned generation_ = 0; // each Analyse and Clear starts a new one; older verdicts are dropped
    bool haveVerdict_ = false;
    bool replayEnded_ = false;
    bool turnJudged_ = false; // the turn under way has a recording being judged (or judged)
    VoiceVerdict verdict_;
};

} // namespace vx
