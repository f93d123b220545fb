/*
 * Turns mouse releases on the card area into choice-stage answers. The event filter catches
 * releases on the highlight and on the word labels. A label release goes through ChooseLabel,
 * where DecideRelease chooses between ignoring it, offering to restart the card, and judging it. A
 * judged release shows its highlights, the result bars, and then either the round's end or the
 * next ask through AskChoice. The flags HighlightBusy and HighlightWaiting in the form's
 * LessonState are shared with the rest of the lesson: busy keeps clicks out, and waiting leaves
 * the rest of a judgement to the step.
 */
#include "lesson/ChoiceStages.h"

#include "audio/SoundSystem.h"
#include "course/CardKind.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonForm.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "practice/ChoiceRound.h"
#include "practice/JudgeChoice.h"
#include "practice/LabelRelease.h"
#include "practice/LessonStages.h"
#include "practice/ProgressWidths.h"
#include "text/Catalog.h"

#include <QEvent>
#include <QMouseEvent>

namespace vx {
namespace {

constexpr float kAskPauseSeconds = 0.5f;
constexpr int kAnswerTicks = 150; // 15 seconds of the answer clock

// Lets queued events run when the platform offers an event pump; with none, nothing happens.
void ProcessPendingEvents()
{
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

} // namespace

ChoiceStages::ChoiceStages(LessonForm& form) : form_(form)
{
    // Registers this object with the card area so that the clicks on its controls reach
    // eventFilter.
    form_.Cards().WatchClicks(this);
}

bool ChoiceStages::eventFilter(QObject* watched, QEvent* event)
{
    // Every path returns false, so each event still reaches its control; only releases are acted
    // on.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const CardArea& cards = form_.Cards();
    if (watched == cards.Item(CardItem::Highlight)) {
        // Clicking the highlight acknowledges it, as the step button does.
        if (IsChoiceStage(form_.Session.Stage) && form_.State.HighlightWaiting)
            form_.Step();
        return false;
    }
    for (int i = 0; i < kCardCount; ++i) {
        if (watched == cards.Item(CardItem::WordLabel, i)) {
            const QPoint at = mouse->position().toPoint();
            // The release's point is in the label's own coordinates; any button other than the
            // left counts as not left.
            ChooseLabel(i, mouse->button() == Qt::LeftButton, at.x(), at.y());
            return false;
        }
    }
    return false;
}

void ChoiceStages::ChooseLabel(int index, bool leftButton, int x, int y)
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    LabelRelease release;
    release.Index = index;
    release.LeftButton = leftButton;
    release.X = x;
    release.Y = y;
    // Only a real label has a size; any other index keeps LabelRelease's default width and height.
    if (index >= 0 && index < kCardCount) {
        const QSize size = f.Cards().WordLabelSize(index);
        release.Width = size.width();
        release.Height = size.height();
    }
    switch (DecideRelease(s, form_.Session.Stage, form_.Session.Card, release)) {
    case ReleaseOutcome::Ignored: return;
    case ReleaseOutcome::AskRestartCard:
        if (ShowMessage(texts::RestartCard, box::YesNo | box::Question) == Answer::Yes) {
            RestartIntroCard(s);
            f.ToolBar().ShowProgress(IntroBarWidth(f.ToolBar().TrackWidth(), s.StepsDone, s.CardsInPlay()));
            s.SpeakWhich = 0;
            f.Bottom().HideCloze();
            f.ToolBar().FocusStep();
            // Queued events, the progress bar's repaint among them, run before the card is spoken
            // again.
            ProcessPendingEvents();
            f.Speak();
        }
        return;
    case ReleaseOutcome::Judge: break;
    }

    // The step stays disabled while the judgement is shown. Each path below enables it again, and
    // Highlight does so itself for a highlight that waits.
    f.ToolBar().SetStepEnabled(false);
    // Kept because AskChoice below moves Session.Card on to the next card.
    const int asked = form_.Session.Card;
    const ChoiceJudgement judgement = JudgeChoice(s, index, asked);
    f.Answers.Judged(judgement.Verdict);
    switch (judgement.Verdict) {
    case ChoiceVerdict::Acknowledged: f.Cards().HideHighlight(); break;
    case ChoiceVerdict::NotKnown:
        f.ResetLabelPointers();
        f.Cards().SetHighlightHand();
        for (const ChoiceHighlight& h : judgement.Highlights)
            Highlight(h.Label, h.Colour, h.Milliseconds);
        f.ResetLabelPointers();
        f.ToolBar().SetStepEnabled(true);
        break;
    case ChoiceVerdict::WrongLabel:
        f.ResetLabelPointers();
        for (std::size_t i = 0; i < judgement.Highlights.size(); ++i) {
            const ChoiceHighlight& h = judgement.Highlights[i];
            // The hand cursor is set only before the highlight that waits for acknowledgement.
            if (h.Milliseconds == kUntilAcknowledged)
                f.Cards().SetHighlightHand();
            Highlight(h.Label, h.Colour, h.Milliseconds);
        }
        break;
    case ChoiceVerdict::RightTooLate:
    case ChoiceVerdict::Right:
        for (const ChoiceHighlight& h : judgement.Highlights)
            Highlight(h.Label, h.Colour, h.Milliseconds);
        break;
    }
    // A waiting highlight ends the judgement here: the step, or a click on the highlight, takes
    // the lesson on.
    if (s.HighlightWaiting)
        return;

    ShowResultBars();
    const RoundDecision decision = ChoiceRound::AfterJudgement(s, form_.Session.Stage, asked, f.CardRandom);
    // NextCard at or past kNoCard means the round has no card left to ask.
    if (s.NextCard >= kNoCard) {
        f.ToolBar().SetStepEnabled(true);
        f.Flow().EndChoiceRound(decision);
        return;
    }
    AskChoice();
    f.ToolBar().SetStepEnabled(true);
}

void ChoiceStages::ShowResultBars()
{
    LessonForm& f = form_;
    const ChoiceBars bars = ChoiceBarWidths(f.ToolBar().TrackWidth(), f.State.CountResults(kAnsweredRight),
                                            f.State.CountResults(kAnsweredWrong), f.State.CardsInPlay());
    f.ToolBar().ShowResultBars(bars.KnownWidth, bars.BadLeft, bars.BadWidth);
}

void ChoiceStages::Highlight(int label, unsigned colour, int milliseconds)
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    if (label < 0 || label >= kCardCount)
        return;
    // Only a wrong click is marked wrong; every other highlight shows the right label.
    f.Cards().ShowHighlight(label, BgrColour(colour), colour != kWrongClickColour);
    s.HighlightBusy = true;
    // An acknowledged highlight stays up with HighlightBusy still set; only the timed one clears
    // it below.
    if (milliseconds == kUntilAcknowledged) {
        s.HighlightWaiting = true;
        f.ToolBar().SetStepEnabled(true);
        return;
    }
    // Blocking wait in seconds: 1500 milliseconds becomes 1.5.
    Wait(static_cast<float>(milliseconds) / 1000.0f);
    s.HighlightBusy = false;
    f.Cards().HideHighlight();
    if (form_.Session.Card >= 0 && form_.Session.Card < kCardCount)
        f.Cards().RepaintWordLabel(form_.Session.Card);
}

void ChoiceStages::AskChoice()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    form_.Session.Card = s.NextCard;
    f.SetWordBoxText(form_.Session.Text(CardKind::Word));
    if (form_.Session.Stage == kPhraseChoiceStage) {
        f.ActivateColumn(form_.Session.Card);
        f.SetCardLineText(form_.Session.Text(CardKind::Phrase));
        f.CardRow().RepaintCardLine();
    }
    // Until the word has been heard there is nothing to answer: clicks in the pause before it are kept out.
    s.HighlightBusy = true;
    Wait(kAskPauseSeconds);
    f.ToolBar().Show(ToolItem::SpeakingIndicator, true);
    f.ToolBar().Repaint(ToolItem::SpeakingIndicator);
    // The card's first sound is spoken while the indicator shows.
    SpeakSound(form_.Session.Sound(0));
    f.ToolBar().Show(ToolItem::SpeakingIndicator, false);
    s.HighlightBusy = false;
    // The timeout flag is cleared before the clock starts again with 150 ticks, so a timeout from
    // the previous ask does not carry over.
    s.AnswerTimedOut = false;
    f.StartAnswerClock(kAnswerTicks);
    // The recorded origin comes from AnswerOrigin rather than straight from the session's unit and
    // card.
    const auto [unit, card] = s.AnswerOrigin(form_.Session.Unit, form_.Session.Card);
    f.Answers.Asked(unit, card, form_.Session.Text(CardKind::Word), form_.Session.Stage, AnswerKind::ChoiceByEar);
}

} // namespace vx
