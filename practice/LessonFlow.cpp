/*
 * Runs the lesson's stages over Session (unit, stage, card, cards) and State (card results, step
 * counters, highlight flags), while view_ does the drawing, speech and dialogs. ShowStage opens a
 * stage, PrepareStage picks its first card, StartWork activates the labels and asks the first
 * word, and Step hands each step press to the intro sub-steps, a choice judgement, the typing
 * judgement or the speaking plan. Many view calls let window events through, so the stage can
 * change in the middle of a call. ShowStage bumps stagesShown_, and callers take a snapshot first
 * and stop once StageKept rejects it.
 */
#include "practice/LessonFlow.h"

#include "course/ClozeText.h"
#include "practice/ClozeBuilder.h"
#include "practice/JudgeChoice.h"
#include "practice/LessonStages.h"
#include "practice/LetterSet.h"
#include "practice/NextUnit.h"
#include "practice/PhraseStepPlan.h"
#include "practice/ProgressWidths.h"
#include "practice/StagePlan.h"

#include <algorithm>
#include <utility>

namespace vx {

namespace {

// IntroStep runs 0 to 4 for each card and wraps from this value back to 0 when the next card
// opens.
constexpr int kLastIntroStep = 4;
constexpr int kAskPauseMilliseconds = 500; // the word is heard a moment after the card shows
constexpr int kAnswerTicks = 150; // 15 seconds of the answer clock

} // namespace

void LessonFlow::ShowStage()
{
    // Each stage shown bumps the counter, so a snapshot taken before a call that lets events
    // through stops matching once a new stage opens during it.
    ++stagesShown_;
    answerBox_ = AnswerBoxState::Grey;
    keyFrame_ = -1;
    // exchange reads and clears the flag in one step: the frame is hidden only if it showed, and
    // keyFrame_ at -1 makes the next arrow key place it afresh.
    if (std::exchange(keyFrameShown_, false))
        view_.HideKeyFrame();
    // The card of the stage left has no clock in the preview of the next.
    view_.StopClock();
    view_.ShowStage();
}

bool LessonFlow::EventsKeepStage()
{
    // Snapshot before the pending events run; true when none of them showed another stage.
    const unsigned shown = stagesShown_;
    view_.ProcessPending();
    return StageKept(shown);
}

bool LessonFlow::WorkAtRisk() const
{
    return State.WorkAtRisk(Session.Stage);
}

void LessonFlow::FinishStage()
{
    // A review's stages are no stage of the unit on screen.
    if (!State.Review)
        view_.StageFinished(Session.Unit, Session.Stage);
    NextStage();
}

void LessonFlow::NextStage()
{
    view_.PressEffect(StageButton::Next);
    // Clamped at kSpeakingStage, so from that stage the number stays put.
    Session.Stage = static_cast<std::int16_t>(std::min(Session.Stage + 1, kSpeakingStage));
    // Going forward drops any pending relearning return and clears the results of the stage left.
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    ShowStage();
}

void LessonFlow::PrevStage(bool clear)
{
    view_.PressEffect(StageButton::Previous);
    Session.Stage = static_cast<std::int16_t>(std::max(Session.Stage - 1, kIntroStage));
    // EndChoiceRound passes false: the relearning pass keeps the choice results so that the return
    // can ask the wrong cards first.
    if (clear)
        State.ClearResults();
    State.StageInfoShown = false;
    ShowStage();
}

void LessonFlow::GoToStage(int stage)
{
    // Unlike NextStage this keeps the results; EndIntroPass uses it to go back to the stage being
    // relearnt.
    view_.PressEffect(StageButton::Next);
    Session.Stage = static_cast<std::int16_t>(stage);
    State.StageInfoShown = false;
    ShowStage();
}

void LessonFlow::NextStageClick()
{
    view_.PressEffect(StageButton::Next);
    // The learner is asked only when work is at risk; a refusal leaves the stage as it is.
    if (!WorkAtRisk() || view_.AskLeaveStage())
        NextStage();
}

void LessonFlow::PrevStageClick()
{
    view_.PressEffect(StageButton::Previous);
    if (!WorkAtRisk() || view_.AskLeaveStage())
        PrevStage(true);
}

void LessonFlow::UpdateStageButtons()
{
    const int stage = Session.Stage;
    if (State.Review) {
        // A review holds the word choice and the typing; its relearning pass goes back by itself.
        view_.SetStageButtons(stage == kTypingStage, stage == kWordChoiceStage);
        return;
    }
    // Back is off at the intro; forward is off in the speaking stage, and in typing once the
    // speaking stage was skipped.
    view_.SetStageButtons(stage != kIntroStage,
                          !(stage == kSpeakingStage || (stage == kTypingStage && State.SpeakingStageSkipped)));
}

void LessonFlow::EndIntroPass()
{
    // ChoiceRound sets ReturnStage when a round ends with wrong cards; after the relearning intro
    // pass it sends the lesson back to that choice stage with the results kept.
    if (State.ReturnStage == kPhraseChoiceStage || State.ReturnStage == kWordChoiceStage) {
        const int back = State.ReturnStage;
        State.ReturnStage = -1;
        GoToStage(back);
        return;
    }
    FinishStage();
}

void LessonFlow::EndChoiceRound(const RoundDecision& decision)
{
    if (decision.Step == RoundStep::NextStage) {
        FinishStage();
        return;
    }
    view_.TellRoundOver(decision.RightCards, State.CardsInPlay());
    // Dropping to phrase choice first makes PrevStage's single step back land on the intro from
    // either choice stage; ReturnStage still names the stage to return to.
    if (Session.Stage == kWordChoiceStage)
        Session.Stage = kPhraseChoiceStage;
    PrevStage(false);
}

void LessonFlow::EndTypingStage(const UnitLibrary& units)
{
    // A review goes back to where it began; a skipped speaking stage makes typing the unit's last
    // stage.
    if (State.Review)
        EndReview();
    else if (State.SpeakingStageSkipped)
        FinishUnit(kTypingStage, units);
    else
        FinishStage();
}

void LessonFlow::FinishUnit(int lastStage, const UnitLibrary& units)
{
    // NextUnit picks the unit to follow from the stage this one ended in, the library's last unit
    // and the numbers that exist; the new unit opens at the intro.
    view_.UnitFinished(Session.Unit, lastStage);
    const int lastUnit = units.FindLast();
    Session.Unit = static_cast<std::int16_t>(
        NextUnit(lastStage, Session.Unit, lastUnit, [&units](int n) { return units.Exists(n); }));
    Session.Stage = kIntroStage;
    ShowStage();
}

bool LessonFlow::StartReview(ReviewDeck deck)
{
    // An empty deck starts nothing and changes nothing; work at risk needs the learner's consent
    // first.
    if (deck.held.empty())
        return false;
    if (WorkAtRisk() && !view_.AskLeaveStage())
        return false;
    view_.StopSpeech();
    // A review begun inside a review keeps the first one's return stage, so ending it goes back to
    // the stage the learner left.
    const int returnStage = State.Review ? State.Review->returnStage : Session.Stage;
    State.Review = ReviewRound{std::move(deck.held), returnStage};
    // The deck's cards replace the session's cards until LeaveReview has the course unit read
    // again.
    Session.Cards = std::move(deck.cards);
    Session.Stage = kWordChoiceStage;
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    ShowStage();
    return true;
}

void LessonFlow::EndReview()
{
    if (!State.Review)
        return;
    // Both are read before LeaveReview resets State.Review, which holds them.
    const int words = static_cast<int>(State.Review->cards.size());
    const int back = State.Review->returnStage;
    view_.TellReviewDone(words);
    LeaveReview();
    Session.Stage = static_cast<std::int16_t>(back);
    State.ReturnStage = -1;
    State.ClearResults();
    State.StageInfoShown = false;
    ShowStage();
}

void LessonFlow::ChooseUnit(int unit)
{
    // A chosen unit ends any review and always starts at the intro with no results.
    LeaveReview();
    Session.Unit = static_cast<std::int16_t>(unit);
    Session.Stage = kIntroStage;
    State.ClearResults();
    view_.StopSpeech();
    ShowStage();
}

void LessonFlow::LeaveReview()
{
    State.Review.reset();
    // The review's cards fill the unit in memory: the course unit is read again.
    State.LastLoadedUnit = 0;
}

// --- Work and steps -------------------------------------------------------------------------------------------

void LessonFlow::TellAsked(AnswerKind kind)
{
    // Without a sink nothing is reported; otherwise the unit and card come from
    // State.AnswerOrigin, not straight from Session.
    if (!answers_)
        return;
    const auto [unit, card] = State.AnswerOrigin(Session.Unit, Session.Card);
    answers_->Asked(unit, card, Session.Text(CardKind::Word), Session.Stage, kind);
}

void LessonFlow::PickNextCard()
{
    State.PickNextCard(Session.Stage, Session.Card, CardRandom);
}

void LessonFlow::PrepareStage()
{
    LessonState& s = State;
    const int stage = Session.Stage;
    // Each label starts inactive until StartWork; absent cards, and in the intro cards already
    // answered right, count as done before the stage begins.
    for (int i = 0; i < kCardCount; ++i) {
        s.LabelActive[i] = false;
        s.CardDone[i] = s.CardAbsent(i) || (stage == kIntroStage && s.CardResult[i] == kAnsweredRight);
        // Typing tags start at kTypedStartTag for each present card and 0 for absent ones;
        // TypingStep sums them for its progress bar.
        if (stage == kTypingStage)
            LabelTags[i] = s.CardAbsent(i) ? 0 : kTypedStartTag;
    }
    Session.Card = 0;
    if (stage == kIntroStage) {
        State.IntroStep = 0;
        // Starting from -1 makes the search begin before card 0.
        Session.Card = static_cast<std::int16_t>(State.NextIntroCard(-1));
        return;
    }
    // The wrong cards are queued while the results still mark them; clearing first would leave
    // nothing marked wrong.
    if (PlanStage(Session.Stage).QueuesWrongCards) {
        State.QueueWrongCards();
        State.ClearResults();
    }
    PickNextCard();
    Session.Card = State.NextCard;
}

void LessonFlow::StartWork()
{
    const unsigned shown = stagesShown_;
    // Work starts with the card's word, whichever sound the learner last heard.
    State.SpeakWhich = 0;
    view_.WorkStarting();
    view_.ShowWorkStarted();

    const int stage = Session.Stage;
    // Typing uses no word labels; every other stage activates each present card's label, skipping
    // in the intro the cards already right.
    if (stage != kTypingStage) {
        for (int i = 0; i < kCardCount; ++i) {
            // Cards already known are not relearnt in the introduction.
            if ((stage == kIntroStage && State.CardResult[i] == kAnsweredRight) || State.CardAbsent(i))
                continue;
            view_.EnableLabel(i, stage == kWordChoiceStage);
            State.LabelActive[i] = true;
        }
    }

    switch (stage) {
    case kIntroStage:
        view_.Copy(view_.WordBox());
        if (CardInFocus())
            view_.ShowLabelPlain(Session.Card);
        view_.SetStepEnabled(true);
        view_.FocusStep();
        break;
    // Phrase choice starts with only the current card's column answering the mouse.
    case kPhraseChoiceStage: view_.ActivateColumn(Session.Card); break;
    case kTypingStage:
        view_.UseLayout(TypingLayout::English);
        view_.OpenAnswerBox();
        // A white box means the next step press judges what was typed.
        answerBox_ = AnswerBoxState::White;
        break;
    case kSpeakingStage:
        State.PhraseStep = 0;
        view_.ShowSpeakingControls();
        break;
    default: break;
    }

    // The column's activation and the check let the window's events through.
    view_.PlaybackCheck();
    // The playback check may have let a stage change through; a stage no longer shown gets nothing
    // more.
    if (!StageKept(shown))
        return;
    // Cleared before the word is spoken, so a timeout left from before does not judge this word
    // late.
    State.AnswerTimedOut = false;
    // The answer limit of the stage and the clock's start follow the word's own limit (the speech part).
    view_.Speak();
    // The first word of a choice or typing stage is asked here; the stage asks the later ones.
    if (IsChoiceStage(stage) || stage == kTypingStage)
        TellAsked(stage == kTypingStage ? AnswerKind::Typed : AnswerKind::ChoiceByEar);
}

void LessonFlow::Step()
{
    // A step already running, whose events are being processed, drops this call; a caller that
    // must step sets StepPending first, and the running loop takes it.
    if (State.StepBusy)
        return;
    do {
        // Cleared before each pass, so only a request made during this StepOnce repeats the loop.
        State.StepPending = false;
        StepOnce();
    } while (State.StepPending);
}

void LessonFlow::StepOnce()
{
    const unsigned shown = stagesShown_;
    // The button stays disabled, and StepBusy stays set, until the pending events are processed at
    // the end, so Step calls during the step are dropped.
    view_.SetStepEnabled(false);
    view_.RepaintStepButton();
    State.StepBusy = true;
    view_.StepStarted();
    view_.HideCloze();

    switch (Session.Stage) {
    case kIntroStage: IntroStep(); break;
    case kPhraseChoiceStage:
    case kWordChoiceStage: {
        view_.SetStepEnabled(false);
        // A step press in a choice stage counts as a release on the step-button label: it shows
        // the right label, or acknowledges one already waiting.
        ChooseLabel(LabelRelease::Inside(kStepButtonLabel));
        if (StageKept(shown))
            view_.SetStepEnabled(true);
        break;
    }
    case kTypingStage: TypingStep(); break;
    // Any other stage number runs the speaking step.
    default: SpeakingStep(); break;
    }

    view_.ProcessPending();
    // Cleared only after those events ran, so none of them could start another step.
    State.StepBusy = false;
}

void LessonFlow::ShowIntroProgress()
{
    view_.ShowProgress(IntroBarWidth(view_.ProgressTrackWidth(), State.StepsDone, State.CardsInPlay()));
}

void LessonFlow::IntroStep()
{
    LessonState& s = State;
    const unsigned shown = stagesShown_;
    // Each sub-step counts one, five a card with IntroStep 0 to 4, which is what RestartIntroCard
    // rounds down to.
    s.StepsDone = static_cast<std::int16_t>(s.StepsDone + 1);
    ShowIntroProgress();

    switch (s.IntroStep) {
    case 0:
        // Set to 2 here, the end of the step advances IntroStep to 3, the letter question,
        // skipping the phrase and its translation.
        if (s.ReturnStage == kWordChoiceStage) {
            // A relearning pass for the word choice goes straight to the gap exercise.
            view_.MatchClozeFont();
            s.SpeakWhich = 1;
            s.IntroStep = 2;
            BuildCloze();
            break;
        }
        s.SpeakWhich = 1;
        view_.SetCardLine(Session.Text(CardKind::Phrase));
        view_.Copy(view_.CardLine());
        view_.Speak();
        break;
    case 1:
        view_.SetCardLine(Session.Text(CardKind::PhraseTranslation));
        view_.MatchClozeFont();
        view_.Copy(Session.Text(CardKind::Phrase));
        view_.Speak();
        break;
    case 2: BuildCloze(); break;
    case 3:
        // No letter typed and the skip not confirmed: IntroStep 2 and one step taken back, so
        // after the end-of-step advance the gap is asked again at sub-step 3 with the progress
        // unchanged.
        if (!s.ClozeTyped && !view_.ConfirmGapSkipped()) {
            s.IntroStep = 2;
            s.StepsDone = static_cast<std::int16_t>(s.StepsDone - 1);
            BuildCloze();
            break;
        }
        // The gap is settled: the card gets its done mark and its word is spoken.
        if (CardInFocus())
            view_.ShowDoneMark(Session.Card);
        s.SpeakWhich = 0;
        view_.Speak();
        view_.FocusStep();
        break;
    default: {
        if (CardInFocus())
            view_.ShowLabelPlain(Session.Card);
        // Sub-step 4 closes the card and opens the next one not done; a number past the last card
        // ends the pass.
        Session.Card = static_cast<std::int16_t>(s.NextIntroCard(Session.Card));
        if (Session.Card >= kCardCount) {
            // Every card of the pass is done: on to the next stage, or back to the stage left for relearning.
            view_.SetStepEnabled(false);
            EndIntroPass();
            return;
        }
        view_.ShowLabelPlain(Session.Card);
        view_.SetBottomText(QStringLiteral("   ") + Session.Text(CardKind::Word) + QStringLiteral(" -  ") +
                            Session.Text(CardKind::Translation));
        view_.SetWordBox(Session.Text(CardKind::Word));
        view_.Copy(view_.WordBox());
        view_.SetCardLine(Session.Text(CardKind::Translation));
        s.SpeakWhich = 0;
        view_.Speak();
        break;
    }
    }

    // A step may have ended in another stage or unit (a dialog answered during the speech, for instance).
    if (!StageKept(shown))
        return;
    // 3 becomes 4, and 4 wraps to 0 for the card just opened.
    s.IntroStep = static_cast<std::int16_t>(s.IntroStep >= kLastIntroStep ? 0 : s.IntroStep + 1);
    view_.SetStepEnabled(Session.Card < kCardCount || s.IntroStep < kLastIntroStep);
    if (StageInfoWanted && StageInfoWanted(kIntroStage))
        view_.ShowStageInfo();
}

void LessonFlow::BuildCloze()
{
    LessonState& s = State;
    view_.Copy(Session.Text(CardKind::Phrase));
    const ClozeBuilder builder{LetterSet(view_.ClozeLetters())};
    const Cloze cloze = builder.Build(Session.Text(CardKind::PhraseTranslation), Session.Text(CardKind::Translation),
                                      Session.Text(CardKind::GapTarget));
    s.ClozeCaretPos = cloze.CaretPos;
    s.ClozeLetter = cloze.Letter;
    // A phrase without a word to hide asks for no letter: the next press goes on as after a typed one.
    s.ClozeTyped = !cloze.HasGap;
    view_.Speak();
    view_.ShowCloze(cloze.Line);
    view_.SetCardLine(Session.Text(CardKind::Phrase));
    view_.UseLayout(TypingLayout::Russian);
    // Only a real gap is reported as a question.
    if (cloze.HasGap)
        TellAsked(AnswerKind::GapLetter);
}

void LessonFlow::TypingStep()
{
    LessonState& s = State;
    view_.PlayCue(CueSound::Step);
    // The typed card is NextCard; outside the card range no tag or done flag is touched and the
    // judgement uses the starting tag.
    const int card = s.NextCard;
    const bool known = card >= 0 && card < kCardCount;
    // StepsAfterPress recomputes the step count from the card's tag before the bar is drawn
    // against the sum of all tags.
    if (known)
        s.StepsDone = static_cast<std::int16_t>(TypedAnswerJudge::StepsAfterPress(s.StepsDone, LabelTags[card]));
    int tagSum = 0;
    for (const int tag : LabelTags)
        tagSum += tag;
    view_.ShowProgress(TypingBarWidth(view_.ProgressTrackWidth(), s.StepsDone, tagSum));

    // A white box means an answer waits: this press judges it, and the following press moves on.
    if (answerBox_ == AnswerBoxState::White) {
        view_.SetAnswerEnabled(false);
        const int tag = known ? LabelTags[card] : kTypedStartTag;
        const TypedJudgement judgement =
            TypedAnswerJudge::Judge(view_.AnswerText(), Session.Text(CardKind::Word), tag, s.AnswerTimedOut);
        if (answers_)
            answers_->Judged(judgement.Verdict);
        answerBox_ = AnswerBoxState::Judged;
        lastVerdict_ = judgement.Verdict;
        switch (judgement.Verdict) {
        case TypedVerdict::Wrong:
            // A wrong answer shows the right word on the card line.
            view_.SetCardLine(Session.Text(CardKind::Word));
            view_.RepaintCardLine();
            view_.ShowVerdict(TypedVerdict::Wrong);
            view_.PlayCue(CueSound::Wrong);
            break;
        case TypedVerdict::RightLate:
            view_.ShowVerdict(TypedVerdict::RightLate);
            view_.SetCardLine(Session.Text(CardKind::Phrase));
            view_.RepaintCardLine();
            view_.PlayCue(CueSound::Step);
            break;
        case TypedVerdict::Right:
            view_.ShowVerdict(TypedVerdict::Right);
            view_.PlayCue(CueSound::Step);
            // The card is done only when the judge says so for a known card; the phrase is then
            // spoken with SpeakWhich 1, which is set back to 0.
            if (judgement.CardDone && known) {
                s.CardDone[card] = true;
                view_.ShowDoneMark(card);
            }
            s.SpeakWhich = 1;
            view_.SetCardLine(Session.Text(CardKind::Phrase));
            view_.RepaintCardLine();
            view_.Speak();
            s.SpeakWhich = 0;
            break;
        }
        if (known)
            LabelTags[card] = judgement.Tag;
        view_.SetStepEnabled(true);
        view_.FocusStep();
        view_.SetAnswerEnabled(true);
        return;
    }

    // After a wrong or late answer, or with no judgement yet, the same card is asked again.
    if (answerBox_ != AnswerBoxState::Judged || lastVerdict_ != TypedVerdict::Right) {
        AskTyped(Session.Card);
        return;
    }
    // Only a right answer moves on, to the next card or, with none left, to the end of the stage.
    PickNextCard();
    if (s.NextCard < kNoCard)
        AskTyped(s.NextCard);
    else
        EndTypingStage(Units());
}

void LessonFlow::AskTyped(int card)
{
    Session.Card = static_cast<std::int16_t>(card);
    view_.SetCardLine(Session.Text(CardKind::Translation));
    view_.RepaintCardLine();
    view_.AwaitAnswer();
    answerBox_ = AnswerBoxState::White;
    view_.UseLayout(TypingLayout::English);
    State.AnswerTimedOut = false;
    State.SpeakWhich = 0;
    view_.Speak();
    TellAsked(AnswerKind::Typed);
}

void LessonFlow::SpeakingStep()
{
    LessonState& s = State;
    // Speech and the answer clock stop, and the line is cleared, before the next phrase step.
    view_.StopSpeech();
    view_.StopClock();
    view_.SetCardLine(QString());
    view_.RepaintCardLine();

    s.StepsDone = static_cast<std::int16_t>(s.StepsDone + 1);
    view_.ShowProgress(SpeakingBarWidth(view_.ProgressTrackWidth(), s.StepsDone));

    // The plan for the current phrase step decides what is spoken, the line's tag and whether the
    // card is finished.
    const PhraseStepPlan plan = PlanPhraseStep(s.PhraseStep);
    s.SpeakWhich = static_cast<std::int16_t>(plan.SpeakWhich);
    CardLineTag = plan.Tag;
    if (!plan.FinishesCard) {
        view_.SetCardLine(Session.Text(plan.LineKind));
    } else {
        if (CardInFocus()) {
            // A skipped stage marks cards done without showing the marks.
            if (!s.SpeakingStageSkipped)
                view_.ShowDoneMark(Session.Card);
            s.CardDone[Session.Card] = true;
        }
        PickNextCard();
        // No card left: the phrase step returns to 0 and the unit ends after its speaking stage.
        if (s.NextCard >= kCardCount) {
            s.PhraseStep = 0;
            FinishUnit(kSpeakingStage, Units());
            return;
        }
        Session.Card = s.NextCard;
        view_.SetWordBox(Session.Text(CardKind::Word));
        view_.SetCardLine(Session.Text(plan.LineKind));
    }
    // Not reached when the unit finished above.
    s.PhraseStep = static_cast<std::int16_t>(NextPhraseStep(s.PhraseStep));
    view_.Speak();
}

// --- The choice stages ----------------------------------------------------------------------------------------

void LessonFlow::ChooseLabel(const LabelRelease& release)
{
    LessonState& s = State;
    const int index = release.Index;
    switch (DecideRelease(s, Session.Stage, Session.Card, release)) {
    case ReleaseOutcome::Ignored: return;
    case ReleaseOutcome::AskRestartCard:
        // On Yes the card's sub-steps are undone, and its word is spoken again unless the events
        // after focusing opened another stage.
        if (view_.ConfirmRestartCard()) {
            RestartIntroCard(s);
            ShowIntroProgress();
            s.SpeakWhich = 0;
            view_.HideCloze();
            view_.FocusStep();
            if (EventsKeepStage())
                view_.Speak();
        }
        return;
    case ReleaseOutcome::Judge: break;
    }

    const unsigned shown = stagesShown_;
    view_.SetStepEnabled(false);
    const int asked = Session.Card;
    // The card asked is kept apart, since AskChoice later replaces Session.Card.
    const ChoiceJudgement judgement = JudgeChoice(s, index, asked);
    if (answers_)
        answers_->Judged(judgement.Verdict);
    switch (judgement.Verdict) {
    // The acknowledgement hides the waiting highlight and goes on below to the next card.
    case ChoiceVerdict::Acknowledged: view_.HideHighlight(); break;
    // The right label waits under a hand pointer with the step button enabled for the
    // acknowledgement; the check below then stops, as HighlightWaiting is set.
    case ChoiceVerdict::NotKnown:
        view_.ResetLabelPointers();
        view_.SetHighlightHand();
        for (const ChoiceHighlight& h : judgement.Highlights)
            if (!Highlight(h.Label, h.Colour, h.Milliseconds))
                return;
        view_.ResetLabelPointers();
        view_.SetStepEnabled(true);
        break;
    case ChoiceVerdict::WrongLabel:
        view_.ResetLabelPointers();
        for (const ChoiceHighlight& h : judgement.Highlights) {
            // The flash on the clicked label comes first; the hand shows only for the right label
            // that waits.
            if (h.Milliseconds == kUntilAcknowledged)
                view_.SetHighlightHand();
            // False means the stage changed during the flash; nothing more is done.
            if (!Highlight(h.Label, h.Colour, h.Milliseconds))
                return;
        }
        break;
    case ChoiceVerdict::RightTooLate:
    case ChoiceVerdict::Right:
        for (const ChoiceHighlight& h : judgement.Highlights)
            if (!Highlight(h.Label, h.Colour, h.Milliseconds))
                return;
        break;
    }
    // A waiting highlight holds the round until the step press acknowledges it.
    if (s.HighlightWaiting || !StageKept(shown))
        return;

    ShowResultBars();
    // Bars first, then the decision, whose RightCards comes from the same results.
    const RoundDecision decision = ChoiceRound::AfterJudgement(s, Session.Stage, asked, CardRandom);
    // No next card: the round ends in the next stage or in relearning.
    if (s.NextCard >= kNoCard) {
        view_.SetStepEnabled(true);
        EndChoiceRound(decision);
        return;
    }
    // AskChoice returns false when the stage changed during its pause; the button is then left as
    // the new stage set it.
    if (AskChoice())
        view_.SetStepEnabled(true);
}

void LessonFlow::MoveKeyFrame(LabelMove move)
{
    if (!IsChoiceStage(Session.Stage))
        return;
    const auto active = [this](int i) { return i >= 0 && i < kCardCount && State.LabelActive[i]; };
    // Labels 0..10 are the left column and 11..21 the right, so label 14 is column 1, row 3.
    const int columnSize = kLeftColumnLast + 1;
    int target = -1;
    // The first arrow press, or one after the frame's label stopped answering, only places the
    // frame.
    if (!keyFrameShown_ || !active(keyFrame_)) {
        // Back where it was, or on the first label that answers.
        target = active(keyFrame_) ? keyFrame_ : -1;
        for (int i = 0; target < 0 && i < kCardCount; ++i)
            if (active(i))
                target = i;
    } else {
        const int column = keyFrame_ / columnSize;
        const int row = keyFrame_ % columnSize;
        switch (move) {
        case LabelMove::Up:
            // Up and down take the nearest active label that way within the column; with none the
            // frame stays.
            for (int r = row - 1; target < 0 && r >= 0; --r)
                if (active(column * columnSize + r))
                    target = column * columnSize + r;
            break;
        case LabelMove::Down:
            for (int r = row + 1; target < 0 && r < columnSize; ++r)
                if (active(column * columnSize + r))
                    target = column * columnSize + r;
            break;
        case LabelMove::Left:
        case LabelMove::Right: {
            // From label 14 going left, row 3 of the left column is tried, then rows 2 and 4, then
            // 1 and 5, taking the first active one.
            const int other = move == LabelMove::Left ? column - 1 : column + 1;
            if (other < 0 || other > 1)
                break;
            // The same row in the other column, or the nearest that answers.
            for (int distance = 0; target < 0 && distance < columnSize; ++distance)
                for (const int r : {row - distance, row + distance})
                    if (target < 0 && r >= 0 && r < columnSize && active(other * columnSize + r))
                        target = other * columnSize + r;
            break;
        }
        }
    }
    if (target < 0)
        return;
    keyFrame_ = target;
    keyFrameShown_ = true;
    view_.ShowKeyFrame(target);
}

bool LessonFlow::PickKeyFrame()
{
    // Without a shown frame the key is not used here, and false says so.
    if (!keyFrameShown_ || !IsChoiceStage(Session.Stage))
        return false;
    keyFrameShown_ = false;
    view_.HideKeyFrame();
    // The right label held after a wrong answer: acknowledged, as a click on it acknowledges it.
    if (State.HighlightWaiting) {
        HighlightClicked();
        return true;
    }
    // A release inside the label, with the left button: judged exactly as a click.
    ChooseLabel(LabelRelease::Inside(keyFrame_));
    return true;
}

void LessonFlow::SkipSpeakingStage()
{
    // PhraseStep 2 and every card done are set before the step; StepPending makes a step already
    // running take this one too.
    State.PhraseStep = 2;
    State.CardDone.fill(true);
    State.SpeakingStageSkipped = true;
    State.StepPending = true;
    Step();
}

void LessonFlow::HighlightClicked()
{
    // The press is judged as the step-button label, which with HighlightWaiting set acknowledges
    // the highlight and counts the card wrong.
    if (IsChoiceStage(Session.Stage) && State.HighlightWaiting)
        Step();
}

void LessonFlow::ShowResultBars()
{
    const ChoiceBars bars = ChoiceBarWidths(view_.ProgressTrackWidth(), State.CountResults(kAnsweredRight),
                                            State.CountResults(kAnsweredWrong), State.CardsInPlay());
    view_.ShowResultBars(bars.KnownWidth, bars.BadLeft, bars.BadWidth);
}

bool LessonFlow::Highlight(int label, unsigned colour, int milliseconds)
{
    LessonState& s = State;
    const unsigned shown = stagesShown_;
    if (label < 0 || label >= kCardCount)
        return true;
    // Only a wrong click is marked wrong; every other highlight shows the right label.
    view_.ShowHighlight(label, colour, colour != kWrongClickColour);
    // While busy, DecideRelease ignores label releases; a waiting highlight stays busy until it is
    // acknowledged.
    s.HighlightBusy = true;
    if (milliseconds == kUntilAcknowledged) {
        s.HighlightWaiting = true;
        view_.SetStepEnabled(true);
        return true;
    }
    // Events run during the pause; a stage change returns false and callers stop at once.
    view_.Pause(milliseconds);
    if (!StageKept(shown))
        return false;
    s.HighlightBusy = false;
    view_.HideHighlight();
    if (CardInFocus())
        view_.RepaintLabel(Session.Card);
    return true;
}

bool LessonFlow::AskChoice()
{
    LessonState& s = State;
    const unsigned shown = stagesShown_;
    Session.Card = s.NextCard;
    // Until the word has been heard there is nothing to answer: clicks and keys let through before it (the
    // column's activation, the pause) are kept out.
    s.HighlightBusy = true;
    view_.SetWordBox(Session.Text(CardKind::Word));
    // Making the asked card's column answer lets events through, hence the check that follows.
    if (Session.Stage == kPhraseChoiceStage) {
        view_.ActivateColumn(Session.Card);
        if (!StageKept(shown))
            return false;
        view_.SetCardLine(Session.Text(CardKind::Phrase));
        view_.RepaintCardLine();
    }
    // The word is said only if the stage lasted through the pause.
    view_.Pause(kAskPauseMilliseconds);
    if (!StageKept(shown))
        return false;
    view_.SayWord();
    // Label releases count again only from here, and the answer clock starts afresh.
    s.HighlightBusy = false;
    s.AnswerTimedOut = false;
    view_.StartAnswerClock(kAnswerTicks);
    TellAsked(AnswerKind::ChoiceByEar);
    return true;
}

} // namespace vx
