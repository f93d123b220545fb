#include "lesson/VoiceFeedback.h"

#include "audio/MciSound.h"
#include "lesson/CardArea.h"
#include "lesson/ContourPanel.h"
#include "lesson/SpeechControl.h"
#include "platform/MciDevice.h"
#include "platform/Platform.h"
#include "practice/LessonFlow.h"
#include "voice/ContourOption.h"
#include "voice/VoiceJudge.h"
#include "voice/WaveDecoder.h"

#include <QCoreApplication>

namespace vx {

namespace {

// The panel covers the lower part of the paper and the empty strip under it: in the speaking stage the word
// labels are only a list, and the card line and the step button above stay in sight.
constexpr double kPaperShareAbove = 0.46;
constexpr int kInset = 8;

} // namespace

VoiceFeedback::VoiceFeedback(QWidget& window, const CardArea& cards, const LessonFlow& flow,
                             std::function<bool()> recordingUnavailable)
    : QObject(&window),
      window_(window),
      cards_(cards),
      flow_(flow),
      recordingUnavailable_(std::move(recordingUnavailable)),
      panel_(new ContourPanel(&window))
{
}

VoiceFeedback::~VoiceFeedback()
{
    JoinWorker();
}

void VoiceFeedback::JoinWorker()
{
    if (worker_.joinable())
        worker_.join();
}

bool VoiceFeedback::Enabled() const
{
    return ContourOption::On() && !(recordingUnavailable_ && recordingUnavailable_());
}

void VoiceFeedback::RecordingStopped()
{
    // The last picture stays through the replay of a repeated cycle, until the new one replaces it.
    if (!Enabled()) {
        Clear();
        return;
    }
    // Nothing to judge in this turn: the last turn's picture goes when the replay ends, as a new one would
    // replace it there.
    turnJudged_ = false;
    ++generation_;
    haveVerdict_ = false;
    const QByteArray* model = flow_.Session.Sound(flow_.State.SpeakWhich);
    platform::MciDevice* device = platform::Platform().mci;
    if (!model || model->isEmpty() || !device)
        return;
    // A device that keeps no samples says nothing about the microphone; a silent one gives zeros.
    std::vector<std::int16_t> recording = device->RecordedSamples(MciSound::kAlias);
    if (recording.empty())
        return;
    Analyse(*model, std::move(recording), platform::MciDevice::kRecordingRate);
}

void VoiceFeedback::Analyse(const QByteArray& modelImage, std::vector<std::int16_t> recording, int rate)
{
    JoinWorker();
    const unsigned generation = ++generation_;
    haveVerdict_ = false;
    replayEnded_ = false;
    turnJudged_ = true;
    worker_ = std::thread([this, generation, modelImage, recording = std::move(recording), rate] {
        const DecodedWave model = DecodeWave(modelImage);
        VoiceVerdict verdict;
        if (model.Ok())
            verdict = VoiceJudge::Judge(model.samples, model.rate, SamplesToFloat(recording), rate);
        // Queued to this object's thread; Qt drops it if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, generation, verdict] { Delivered(generation, verdict); }, Qt::QueuedConnection);
    });
}

void VoiceFeedback::FinishAnalysis()
{
    JoinWorker();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void VoiceFeedback::Delivered(unsigned generation, const VoiceVerdict& verdict)
{
    // A model without voice (a card sound that is only noise) gives nothing to show.
    if (generation != generation_ || !verdict.modelVoiced)
        return;
    verdict_ = verdict;
    haveVerdict_ = true;
    if (replayEnded_)
        ShowPanel();
}

void VoiceFeedback::ReplayEnded()
{
    if (!turnJudged_) {
        Clear();
        return;
    }
    replayEnded_ = true;
    if (haveVerdict_)
        ShowPanel();
}

void VoiceFeedback::ShowPanel()
{
    // Turned off since the recording stopped (during the replay, say): no picture.
    if (!Enabled()) {
        Clear();
        return;
    }
    PlacePanel();
    panel_->ShowVerdict(verdict_);
    panel_->show();
    panel_->raise();
    // Painted now: the window is about to wait out its pause.
    panel_->repaint();
    haveVerdict_ = false;
    if (verdict_.Scored())
        emit Judged(verdict_);
}

void VoiceFeedback::PlacePanel()
{
    const QWidget* paper = cards_.Item(CardItem::Paper);
    const QRect area = paper ? paper->geometry() : window_.rect();
    const int top = area.top() + static_cast<int>(area.height() * kPaperShareAbove);
    panel_->setGeometry(area.left() + kInset, top, area.width() - 2 * kInset, window_.height() - kInset - top);
}

void VoiceFeedback::Clear()
{
    ++generation_;
    haveVerdict_ = false;
    replayEnded_ = false;
    turnJudged_ = false;
    panel_->hide();
}

bool VoiceFeedback::PanelShowing() const
{
    // In the window's own terms: a panel of a window not yet shown still counts.
    return !panel_->isHidden();
}

} // namespace vx
