/*
 * Advances the lesson by one press of the step button, in the way of the current stage. Step
 * repeats StepOnce while StepPending is set, and StepBusy turns away calls that arrive while a
 * step runs, such as ones from events processed during a blocking speech. StepOnce disables the
 * step button and dispatches on the stage: the introduction walks each card through steps 0 to
 * kLastIntroStep, the two choice stages pass the press to the label choice, typing alternates
 * between judging an answer and asking the next card, and speaking follows the phrase step plan.
 * Each path raises StepsDone and the progress bar, and hands the end of a pass, stage or unit to
 * the lesson flow.
 */
#include "lesson/StepEngine.h"

#include "audio/SoundSystem.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/CueImages.h"
#include "lesson/LessonColours.h"
#include "lesson/LessonForm.h"
#include "lesson/SharedUnits.h"
#include "lesson/SpeechControl.h"
#include "platform/ClipboardService.h"
#include "platform/EventPump.h"
#include "platform/KeyboardLayouts.h"
#include "platform/Platform.h"
#include "practice/ClozeBuilder.h"
#include "practice/LessonStages.h"
#include "practice/LetterSet.h"
#include "practice/PhraseStepPlan.h"
#include "practice/ProgressWidths.h"
#include "practice/TypedAnswerJudge.h"
#include "support/Globals.h"
#include "support/StageOptions.h"
#include "support/SystemKit.h"
#include "text/Catalog.h"

namespace vx {
namespace {

// IntroStep runs 0 to 4 and wraps back to 0; step 4 is the default branch that moves on to the
// next card.
constexpr int kLastIntroStep = 4;
// A white answer box means an answer is awaited: TypingStep reads this colour to tell whether a
// press judges the answer or moves on.
const QColor kAnswerAwaited = Qt::white;
const QColor kAnswerWrong = BgrColour(0x0000FF);
const QColor kAnswerRight = BgrColour(0x00FF00);
const QColor kAnswerLate = BgrColour(0x80FFFF);

void ProcessPendingEvents()
{
    if (auto* events = platform::Platform().events)
        events->ProcessPending();
}

} // namespace

void StepEngine::Step()
{
    LessonState& s = form_.State;
    // StepPending is cleared before each StepOnce, so the loop runs again only if it was set
    // during that step.
    if (s.StepBusy)
        return;
    do {
        s.StepPending = false;
        StepOnce();
    } while (s.StepPending);
}

void StepEngine::StepOnce()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    // The button is disabled and repainted at once, so it looks disabled before the blocking work
    // of the step.
    f.ToolBar().SetStepEnabled(false);
    f.ToolBar().Repaint(ToolItem::Step);
    s.StepBusy = true;
    f.StepStarted();
    f.Bottom().HideCloze();

    switch (form_.Session.Stage) {
    case kIntroStage: IntroStep(); break;
    case kPhraseChoiceStage:
    case kWordChoiceStage:
        f.ToolBar().SetStepEnabled(false);
        // The choice stages leave the press to the label choice and always re-enable the step
        // button afterwards.
        f.ChooseLabel(kStepButtonLabel, true, 0, 0);
        f.ToolBar().SetStepEnabled(true);
        break;
    case kTypingStage: TypingStep(); break;
    default: SpeakingStep(); break;
    }

    // Queued events are processed while StepBusy is still set, so any Step call they make returns
    // at once.
    ProcessPendingEvents();
    s.StepBusy = false;
}

void StepEngine::SetProgressWidth(int pixels)
{
    form_.ToolBar().ShowProgress(pixels);
}

void StepEngine::PutOnClipboard(const QString& text)
{
    if (auto* clipboard = platform::Platform().clipboard)
        clipboard->SetText(text);
}

void StepEngine::IntroStep()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    const int unit = form_.Session.Unit;
    // StepsDone rises before the bar width is computed, so the bar includes this press.
    s.StepsDone = static_cast<std::int16_t>(s.StepsDone + 1);
    SetProgressWidth(IntroBarWidth(f.ToolBar().TrackWidth(), s.StepsDone, s.CardsInPlay()));

    switch (s.IntroStep) {
    case 0:
        // Setting IntroStep to 2 skips the phrase steps: the increment at the end makes it 3, so
        // the next press checks the gap.
        if (s.ReturnStage == kWordChoiceStage) {
            // A relearning pass for stage 2 goes straight to the gap exercise.
            f.Bottom().SetClozeFont(f.CardRow().CardLineFont());
            s.SpeakWhich = 1;
            s.IntroStep = 2;
            BuildCloze();
            break;
        }
        s.SpeakWhich = 1;
        f.SetCardLineText(form_.Session.Text(CardKind::Phrase));
        PutOnClipboard(f.CardRow().CardLineText());
        f.Speak();
        break;
    case 1:
        f.SetCardLineText(form_.Session.Text(CardKind::PhraseTranslation));
        f.Bottom().SetClozeFont(f.CardRow().CardLineFont());
        PutOnClipboard(form_.Session.Text(CardKind::Phrase));
        f.Speak();
        break;
    case 2: BuildCloze(); break;
    case 3:
        // Answering No repeats the gap: IntroStep goes back to 2 and StepsDone undoes this press's
        // increment, and the increment at the end brings IntroStep to 3 again.
        if (!s.ClozeTyped &&
            ShowMessage(texts::GapNotTyped, box::YesNo | box::Question | box::SecondDefault) == Answer::No) {
            s.IntroStep = 2;
            s.StepsDone = static_cast<std::int16_t>(s.StepsDone - 1);
            BuildCloze();
            break;
        }
        // Only a card index in range gets a done mark.
        if (form_.Session.Card >= 0 && form_.Session.Card < kCardCount)
            f.Cards().ShowDoneMark(form_.Session.Card);
        s.SpeakWhich = 0;
        f.Speak();
        f.ToolBar().FocusStep();
        break;
    default: {
        if (form_.Session.Card >= 0 && form_.Session.Card < kCardCount)
            f.Cards().SetWordLabelColour(form_.Session.Card, Qt::black);
        form_.Session.Card = static_cast<std::int16_t>(s.NextIntroCard(form_.Session.Card));
        // The return skips the IntroStep advance and the button update below, leaving the pass to
        // the flow.
        if (form_.Session.Card >= kCardCount) {
            // Every card of the pass is done: on to the next stage, or back to the stage left for relearning.
            f.ToolBar().SetStepEnabled(false);
            f.Flow().EndIntroPass();
            return;
        }
        f.Cards().SetWordLabelColour(form_.Session.Card, Qt::black);
        f.Bottom().SetBottomText(QStringLiteral("   ") + form_.Session.Text(CardKind::Word) + QStringLiteral(" -  ") +
                                 form_.Session.Text(CardKind::Translation));
        f.SetWordBoxText(form_.Session.Text(CardKind::Word));
        PutOnClipboard(f.CardRow().WordBoxText());
        f.SetCardLineText(form_.Session.Text(CardKind::Translation));
        s.SpeakWhich = 0;
        f.Speak();
        break;
    }
    }

    // A step may have ended in another stage or unit (a dialog answered during the speech, for instance).
    if (form_.Session.Stage != kIntroStage || form_.Session.Unit != unit)
        return;
    // For example, step 4 wraps to 0 and step 2 goes to 3.
    s.IntroStep = static_cast<std::int16_t>(s.IntroStep >= kLastIntroStep ? 0 : s.IntroStep + 1);
    // The button stays enabled unless the card is past the last one and the intro has reached its
    // last step.
    f.ToolBar().SetStepEnabled(form_.Session.Card < kCardCount || s.IntroStep < kLastIntroStep);
    // Stage information is shown after each intro step while option flag 1 is on.
    if (TheStageOptions && TheStageOptions->FlagOn(1))
        f.ShowStageInfo();
}

void StepEngine::BuildCloze()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    PutOnClipboard(form_.Session.Text(CardKind::Phrase));
    const ClozeBuilder builder{LetterSet(texts::LetterSet())};
    // The gap line is built from the phrase translation, the translation and the gap target, with
    // the catalog's letter set.
    const Cloze cloze =
        builder.Build(form_.Session.Text(CardKind::PhraseTranslation), form_.Session.Text(CardKind::Translation),
                      form_.Session.Text(CardKind::GapTarget));
    s.ClozeCaretPos = cloze.CaretPos;
    s.ClozeLetter = cloze.Letter;
    // A phrase without a word to hide asks for no letter: the next press goes on as after a typed one.
    s.ClozeTyped = !cloze.HasGap;
    f.Speak();
    f.Bottom().ShowCloze(cloze.Line);
    f.Bottom().ClearBottomText();
    f.Bottom().RepaintCloze();
    f.SetCardLineText(form_.Session.Text(CardKind::Phrase));
    // The keyboard layout is switched for typing the gap letter.
    SwitchLayout(platform::kRussianLayout);
    // An answer is recorded as asked only when the phrase has a gap, since only then is a letter
    // expected.
    if (cloze.HasGap) {
        // The asked answer is recorded against the unit and card AnswerOrigin gives for the
        // session's unit and card.
        const auto [unit, card] = s.AnswerOrigin(form_.Session.Unit, form_.Session.Card);
        f.Answers.Asked(unit, card, form_.Session.Text(CardKind::Word), form_.Session.Stage, AnswerKind::GapLetter);
    }
}

void StepEngine::TypingStep()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    PlayCue(f.Cues().Step);
    const int card = s.NextCard;
    // NextCard may be out of range; the card's tag is then neither read nor written.
    const bool known = card >= 0 && card < kCardCount;
    if (known)
        s.StepsDone = static_cast<std::int16_t>(TypedAnswerJudge::StepsAfterPress(s.StepsDone, f.WordLabelTags[card]));
    // The sum of all word label tags is the denominator of the typing bar.
    int tagSum = 0;
    for (const int tag : f.WordLabelTags)
        tagSum += tag;
    SetProgressWidth(TypingBarWidth(f.ToolBar().TrackWidth(), s.StepsDone, tagSum));

    // A box still awaiting an answer is judged on this press; otherwise the press moves on.
    if (f.CardRow().AnswerColour() == kAnswerAwaited) {
        f.CardRow().SetAnswerEnabled(false);
        // Without a known card, judging starts from kTypedStartTag.
        const int tag = known ? f.WordLabelTags[card] : kTypedStartTag;
        const TypedJudgement judgement = TypedAnswerJudge::Judge(
            f.CardRow().AnswerText(), form_.Session.Text(CardKind::Word), tag, s.AnswerTimedOut);
        f.Answers.Judged(judgement.Verdict);
        switch (judgement.Verdict) {
        case TypedVerdict::Wrong:
            f.SetCardLineText(form_.Session.Text(CardKind::Word));
            f.CardRow().RepaintCardLine();
            f.CardRow().SetAnswerColour(kAnswerWrong, TypedVerdict::Wrong);
            PlayCue(f.Cues().Wrong);
            break;
        case TypedVerdict::RightLate:
            f.CardRow().SetAnswerColour(kAnswerLate, TypedVerdict::RightLate);
            f.SetCardLineText(form_.Session.Text(CardKind::Phrase));
            f.CardRow().RepaintCardLine();
            PlayCue(f.Cues().Step);
            break;
        case TypedVerdict::Right:
            f.CardRow().SetAnswerColour(kAnswerRight, TypedVerdict::Right);
            PlayCue(f.Cues().Step);
            // A card is marked done only if the judge says so and the card index is in range.
            if (judgement.CardDone && known) {
                s.CardDone[card] = true;
                f.Cards().ShowDoneMark(card);
            }
            // The phrase sound is spoken for this answer only; SpeakWhich returns to 0 for the
            // next card.
            s.SpeakWhich = 1;
            f.SetCardLineText(form_.Session.Text(CardKind::Phrase));
            f.CardRow().RepaintCardLine();
            f.Speak();
            s.SpeakWhich = 0;
            break;
        }
        // The judge's new tag replaces the card's tag and feeds the next press's step count.
        if (known)
            f.WordLabelTags[card] = judgement.Tag;
        f.ToolBar().SetStepEnabled(true);
        f.ToolBar().FocusStep();
        f.CardRow().SetAnswerEnabled(true);
        return;
    }

    // A wrong or late answer asks the same card again.
    if (f.CardRow().AnswerColour() != kAnswerRight) {
        AskTyped(form_.Session.Card);
        return;
    }
    f.PickNextCard();
    // A next card below kNoCard is asked; otherwise the typing stage ends.
    if (s.NextCard < kNoCard) {
        AskTyped(s.NextCard);
    } else {
        f.Flow().EndTypingStage(SharedUnits());
    }
}

void StepEngine::AskTyped(int card)
{
    LessonForm& f = form_;
    form_.Session.Card = static_cast<std::int16_t>(card);
    f.SetCardLineText(form_.Session.Text(CardKind::Translation));
    f.CardRow().RepaintCardLine();
    f.CardRow().ClearAnswer();
    f.CardRow().SetAnswerColour(kAnswerAwaited);
    f.CardRow().SetAnswerEnabled(true);
    f.CardRow().FocusAnswer();
    // The keyboard layout is switched for the typed answer, and the timed-out flag is reset for
    // the new answer clock.
    SwitchLayout(platform::kEnglishLayout);
    f.State.AnswerTimedOut = false;
    f.State.SpeakWhich = 0;
    f.Speak();
    // The typed answer is recorded against the unit and card AnswerOrigin gives.
    const auto [unit, kept] = f.State.AnswerOrigin(form_.Session.Unit, card);
    f.Answers.Asked(unit, kept, form_.Session.Text(CardKind::Word), form_.Session.Stage, AnswerKind::Typed);
}

void StepEngine::SpeakingStep()
{
    LessonForm& f = form_;
    LessonState& s = f.State;
    // Any recording or replay is stopped and the clock halted before the line is cleared, so the
    // step starts from rest.
    f.StopSpeech();
    f.Speech().StopClock();
    f.SetCardLineText(QString());
    f.CardRow().RepaintCardLine();

    s.StepsDone = static_cast<std::int16_t>(s.StepsDone + 1);
    SetProgressWidth(SpeakingBarWidth(f.ToolBar().TrackWidth(), s.StepsDone));

    // The phrase step decides which sound is spoken, the card line's tag and whether this press
    // finishes the card.
    const PhraseStepPlan plan = PlanPhraseStep(s.PhraseStep);
    s.SpeakWhich = static_cast<std::int16_t>(plan.SpeakWhich);
    f.CardLineTag = plan.Tag;
    if (!plan.FinishesCard) {
        f.SetCardLineText(form_.Session.Text(plan.LineKind));
    } else {
        if (form_.Session.Card >= 0 && form_.Session.Card < kCardCount) {
            // When the speaking stage was skipped, the card is marked done without its done mark
            // being shown.
            if (!s.SpeakingStageSkipped)
                f.Cards().ShowDoneMark(form_.Session.Card);
            s.CardDone[form_.Session.Card] = true;
        }
        f.PickNextCard();
        // Past the last card the phrase step starts again at 0 and the unit ends.
        if (s.NextCard >= kCardCount) {
            s.PhraseStep = 0;
            EndOfUnit(kSpeakingStage);
            return;
        }
        form_.Session.Card = s.NextCard;
        f.SetWordBoxText(form_.Session.Text(CardKind::Word));
        f.SetCardLineText(form_.Session.Text(plan.LineKind));
    }
    // The phrase step advances before speaking, so the next press follows the plan's next step.
    s.PhraseStep = static_cast<std::int16_t>(NextPhraseStep(s.PhraseStep));
    f.Speak();
}

void StepEngine::EndOfUnit(int stage)
{
    // The lesson flow finishes the unit for the given stage, reading units through the shared
    // library.
    form_.Flow().FinishUnit(stage, SharedUnits());
}

} // namespace vx
