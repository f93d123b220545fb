/*
 * Checks LessonFlow, which moves a lesson between its five stages, runs choice rounds, typing and
 * gap steps, and swaps reviews in and out. The flow is driven through two recording fakes:
 * FakeView turns each screen call into a short string, and FakeAnswers does the same for each ask
 * and verdict. Tests compare those lists in full, so the order of calls is checked too.
 * LessonFlowTest sets unit and stage directly and calls one method; LessonFlowWorkTest starts a
 * three-word review and then drives StartWork, ChooseLabel and Step in the order the window would.
 */
#include "practice/LessonFlow.h"
#include "platform/fake/FakeFileSearch.h"
#include "practice/LessonStages.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

#include <initializer_list>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// Records what the flow asks of the screen, as one line per call.
class FakeView : public LessonView {
public:
    void ShowStage() override
    {
        // Records first and then runs onShow, so work the window does after its layout, such as
        // PrepareStage in the work tests, lands after the "show" entry.
        calls.push_back("show");
        if (onShow)
            onShow();
    }
    void PressEffect(StageButton button) override
    {
        calls.push_back(button == StageButton::Next ? "press next" : "press previous");
    }
    bool AskLeaveStage() override
    {
        calls.push_back("ask");
        // The learner's answer to leaving a stage while its answers are at risk; false by default,
        // so the stage is kept.
        return leave;
    }
    void SetStageButtons(bool previousOn, bool nextOn) override
    {
        // Written as "buttons " followed by P or - for the previous button and N or - for the
        // next, e.g. "buttons P-" when only going back is allowed.
        calls.push_back(std::string("buttons ") + (previousOn ? "P" : "-") + (nextOn ? "N" : "-"));
    }
    void StageFinished(int unit, int stage) override
    {
        calls.push_back("finished " + std::to_string(unit) + "/" + std::to_string(stage));
    }
    void UnitFinished(int unit, int lastStage) override
    {
        calls.push_back("unit finished " + std::to_string(unit) + "/" + std::to_string(lastStage));
    }
    void StopSpeech() override { calls.push_back("stop speech"); }
    void TellReviewDone(int words) override { calls.push_back("review done " + std::to_string(words)); }
    void TellRoundOver(int right, int cards) override
    {
        calls.push_back("round over " + std::to_string(right) + "/" + std::to_string(cards));
    }

    void ShowStageInfo() override { calls.push_back("stage info"); }
    void ShowWorkStarted() override { calls.push_back("work started"); }
    void ShowSpeakingControls() override { }
    void SetStepEnabled(bool) override { }
    void RepaintStepButton() override { }
    void FocusStep() override { }
    // A fixed track width of 220, so progress and result bar widths do not depend on a real
    // window.
    int ProgressTrackWidth() const override { return 220; }
    void ShowProgress(int) override { }
    void ShowResultBars(int knownWidth, int, int badWidth) override
    {
        calls.push_back("bars " + std::to_string(knownWidth) + "/" + std::to_string(badWidth));
    }
    void ShowDoneMark(int card) override { calls.push_back("done " + std::to_string(card)); }
    void ShowLabelPlain(int) override { }
    void RepaintLabel(int) override { }
    void ShowHighlight(int label, unsigned, bool right) override
    {
        calls.push_back("highlight " + std::to_string(label) + (right ? " right" : " wrong"));
    }
    void HideHighlight() override { }
    void SetHighlightHand() override { }
    void ResetLabelPointers() override { }
    void ActivateColumn(int) override { }
    void EnableLabel(int, bool) override { }
    void ShowKeyFrame(int label) override { calls.push_back("frame " + std::to_string(label)); }
    void HideKeyFrame() override { calls.push_back("frame off"); }
    void SetCardLine(const QString& text) override { cardLine = text; }
    QString CardLine() const override { return cardLine; }
    void RepaintCardLine() override { }
    void SetWordBox(const QString& text) override { wordBox = text; }
    QString WordBox() const override { return wordBox; }
    void SetBottomText(const QString&) override { }
    void MatchClozeFont() override { }
    // Written as "gap " and then the line: four characters before the line itself, which the gap
    // test cuts off again.
    void ShowCloze(const QString& line) override { calls.push_back("gap " + line.toStdString()); }
    void FillCloze(const QString&) override { }
    void HideCloze() override { }
    // A fixed Cyrillic alphabet is given as the window's gap letters.
    QString ClozeLetters() override { return QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"); }
    void OpenAnswerBox() override { }
    // Records the word box's text at the moment of asking, so a test sees which word was awaited.
    void AwaitAnswer() override { calls.push_back("await " + wordBox.toStdString()); }
    void SetAnswerEnabled(bool) override { }
    QString AnswerText() const override { return typed; }
    void ShowVerdict(TypedVerdict verdict) override
    {
        calls.push_back(verdict == TypedVerdict::Right       ? "verdict right"
                        : verdict == TypedVerdict::RightLate ? "verdict late"
                                                             : "verdict wrong");
    }
    void Speak() override { }
    // Records the word being spoken as the word box text SetWordBox last left.
    void SayWord() override { calls.push_back("say " + wordBox.toStdString()); }
    void PlayCue(CueSound) override { }
    void StepStarted() override { }
    void WorkStarting() override { }
    void PlaybackCheck() override { }
    void StartAnswerClock(int ticks) override { calls.push_back("clock " + std::to_string(ticks)); }
    void StopClock() override { }
    void Pause(int) override { }
    void ProcessPending() override { }
    void Copy(const QString&) override { }
    void UseLayout(TypingLayout layout) override
    {
        calls.push_back(layout == TypingLayout::Russian ? "layout ru" : "layout en");
    }
    bool ConfirmGapSkipped() override
    {
        calls.push_back("confirm gap");
        // Whether the learner goes on past an empty gap; false keeps the card, and the gap is
        // built again.
        return skipGap;
    }
    bool ConfirmRestartCard() override
    {
        calls.push_back("confirm restart");
        // A restart is always confirmed here.
        return true;
    }

    // Only the calls that start with one of `prefixes`.
    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const
    {
        // A call is kept once for each prefix it starts with, in the order recorded; rfind at
        // position 0 is a starts-with test.
        std::vector<std::string> kept;
        for (const std::string& c : calls)
            for (const char* p : prefixes)
                if (c.rfind(p, 0) == 0)
                    kept.push_back(c);
        return kept;
    }

    std::vector<std::string> calls;
    // What the window does while it shows a stage, after its own layout.
    std::function<void()> onShow;
    bool leave = false;
    bool skipGap = false;
    QString cardLine;
    QString wordBox;
    QString typed;
};

// Records the asks and judgements, as one line per call.
class FakeAnswers : public AnswerSink {
public:
    void Asked(int unit, int card, const QString& word, int stage, AnswerKind) override
    {
        // Written as "ask unit/card word sStage", e.g. "ask 4/11 w1 s2" for card 11 of unit 4 in
        // stage 2.
        calls.push_back("ask " + std::to_string(unit) + "/" + std::to_string(card) + " " + word.toStdString() + " s" +
                        std::to_string(stage));
    }
    void Judged(AnswerVerdict verdict) override { calls.push_back(Name(verdict)); }
    void Judged(ChoiceVerdict verdict) override
    {
        switch (verdict) {
        case ChoiceVerdict::Right: calls.push_back("right"); break;
        case ChoiceVerdict::RightTooLate: calls.push_back("late"); break;
        // A wrong label and a word not known both read "wrong". An acknowledgement records
        // nothing, so the step that closes a highlight adds no line.
        case ChoiceVerdict::WrongLabel:
        case ChoiceVerdict::NotKnown: calls.push_back("wrong"); break;
        case ChoiceVerdict::Acknowledged: break;
        }
    }
    void Judged(TypedVerdict verdict) override
    {
        calls.push_back(verdict == TypedVerdict::Right       ? "right"
                        : verdict == TypedVerdict::RightLate ? "late"
                                                             : "wrong");
    }
    static std::string Name(AnswerVerdict v)
    {
        return v == AnswerVerdict::Right ? "right" : v == AnswerVerdict::RightLate ? "late" : "wrong";
    }
    std::vector<std::string> calls;
};

class LessonFlowTest : public ::testing::Test {
protected:
    void At(int stage)
    {
        // Unit 3 is the one the "finished 3/…" and "unit finished 3/…" entries expect.
        flow.Session.Unit = 3;
        flow.Session.Stage = static_cast<std::int16_t>(stage);
    }

    FakeView view;
    LessonFlow flow{view};
};

TEST_F(LessonFlowTest, TheStageButtonsAnswerWhereAMoveLeadsSomewhere)
{
    const struct {
        bool review;
        int stage;
        bool speakingSkipped;
        const char* buttons;
    } cases[] = {
        {false, kIntroStage, false, "buttons -N"},
        {false, kPhraseChoiceStage, false, "buttons PN"},
        {false, kTypingStage, false, "buttons PN"},
        {false, kTypingStage, true, "buttons P-"}, // after the recording fallback the unit ends with typing
        {false, kSpeakingStage, false, "buttons P-"},
        {true, kIntroStage, false, "buttons --"}, // a review's relearning pass goes back by itself
        {true, kWordChoiceStage, false, "buttons -N"},
        {true, kTypingStage, false, "buttons P-"},
    };
    // Each row gets a fresh view and flow, so the only recorded call is the one UpdateStageButtons
    // makes.
    for (const auto& c : cases) {
        FakeView v;
        LessonFlow f(v);
        f.Session.Stage = static_cast<std::int16_t>(c.stage);
        f.State.SpeakingStageSkipped = c.speakingSkipped;
        if (c.review)
            f.State.Review.emplace();
        f.UpdateStageButtons();
        EXPECT_EQ(v.calls, std::vector<std::string>{c.buttons})
            << (c.review ? "review, " : "course, ") << "stage " << c.stage;
    }
}

TEST_F(LessonFlowTest, MovingOnClearsTheRoundAndShowsTheNextStageUpToTheLast)
{
    for (int stage = kIntroStage; stage <= kSpeakingStage; ++stage) {
        At(stage);
        view.calls.clear();
        flow.State.CardResult.fill(kAnsweredWrong);
        flow.State.ReturnStage = kWordChoiceStage;
        flow.State.StageInfoShown = true;
        // Every round field is set first, so the test sees NextStage clear the card results,
        // ReturnStage and the stage info flag; from the speaking stage the stage stays at the
        // last.
        flow.NextStage();
        EXPECT_EQ(flow.Session.Stage, std::min(stage + 1, kSpeakingStage));
        EXPECT_EQ(flow.State.ReturnStage, -1);
        EXPECT_FALSE(flow.State.HasWrongCard());
        EXPECT_FALSE(flow.State.StageInfoShown);
        EXPECT_EQ(view.calls, (std::vector<std::string>{"press next", "show"}));
    }
}

TEST_F(LessonFlowTest, GoingBackKeepsTheResultsOnlyForARelearningPass)
{
    for (const bool clear : {false, true}) {
        At(kWordChoiceStage);
        view.calls.clear();
        flow.State.CardResult[4] = kAnsweredWrong;
        // clear false keeps the wrong card for a relearning pass; true wipes the round as a move
        // forward does.
        flow.PrevStage(clear);
        EXPECT_EQ(flow.Session.Stage, kPhraseChoiceStage);
        EXPECT_EQ(flow.State.HasWrongCard(), !clear);
        EXPECT_EQ(view.calls, (std::vector<std::string>{"press previous", "show"}));
    }
    At(kIntroStage);
    flow.PrevStage(true);
    EXPECT_EQ(flow.Session.Stage, kIntroStage) << "there is no stage before the first";
}

TEST_F(LessonFlowTest, AFinishedCourseStageIsToldButAReviewsIsNot)
{
    At(kTypingStage);
    flow.FinishStage();
    // A course stage reports itself finished before moving on; a review moves from word choice to
    // typing without that report.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"finished 3/3", "press next", "show"}));
    EXPECT_EQ(flow.Session.Stage, kSpeakingStage);

    FakeView reviewView;
    LessonFlow review(reviewView);
    review.Session.Stage = kWordChoiceStage;
    review.State.Review.emplace();
    review.FinishStage();
    EXPECT_EQ(reviewView.calls, (std::vector<std::string>{"press next", "show"}));
    EXPECT_EQ(review.Session.Stage, kTypingStage);
}

TEST_F(LessonFlowTest, AStageButtonAsksBeforeLosingTheRoundsAnswersAndNoKeepsTheStage)
{
    const struct {
        bool atRisk;
        bool leave;
        bool moved;
        std::vector<std::string> calls;
    } cases[] = {
        {false, false, true, {"press next", "press next", "show"}},
        {true, false, false, {"press next", "ask"}},
        {true, true, true, {"press next", "ask", "press next", "show"}},
    };
    for (const auto& c : cases) {
        FakeView v;
        v.leave = c.leave;
        LessonFlow f(v);
        f.Session.Stage = kPhraseChoiceStage;
        if (c.atRisk)
            f.State.CardResult[2] = kAnsweredWrong;
        // With no wrong card nothing is at risk, so the click's own press is recorded and then
        // NextStage's press and show. With a wrong card the view is asked first, and a No stops
        // right after the ask.
        f.NextStageClick();
        EXPECT_EQ(f.Session.Stage, c.moved ? kWordChoiceStage : kPhraseChoiceStage);
        EXPECT_EQ(v.calls, c.calls) << "at risk " << c.atRisk << ", leave " << c.leave;
        EXPECT_EQ(f.State.HasWrongCard(), c.atRisk && !c.moved) << "No keeps the round's results";
    }
}

TEST_F(LessonFlowTest, ARoundWithWrongCardsSendsThemBackThroughTheIntroductionAndItsEndReturns)
{
    const struct {
        int stage;
        RoundStep step;
        int stageAfter;
        std::vector<std::string> calls;
    } rounds[] = {
        {kPhraseChoiceStage, RoundStep::NextStage, kWordChoiceStage, {"finished 3/1", "press next", "show"}},
        {kPhraseChoiceStage, RoundStep::Relearn, kIntroStage, {"round over 20/22", "press previous", "show"}},
        // From the word choice by way of the phrase choice: one step back lands on the introduction.
        {kWordChoiceStage, RoundStep::Relearn, kIntroStage, {"round over 20/22", "press previous", "show"}},
    };
    for (const auto& r : rounds) {
        FakeView v;
        LessonFlow f(v);
        f.Session.Unit = 3;
        f.Session.Stage = static_cast<std::int16_t>(r.stage);
        f.State.CardResult[7] = kAnsweredWrong;
        // A relearning row starts with ReturnStage at the round's own stage, the stage
        // EndIntroPass goes back to; other rows have -1.
        f.State.ReturnStage = static_cast<std::int16_t>(r.step == RoundStep::Relearn ? r.stage : -1);
        // The decision carries the step and 20 right answers, and the round over entry reports
        // them against the 22 cards.
        f.EndChoiceRound(RoundDecision{r.step, 20});
        EXPECT_EQ(f.Session.Stage, r.stageAfter) << "from stage " << r.stage;
        EXPECT_EQ(v.calls, r.calls) << "from stage " << r.stage;
        if (r.step == RoundStep::Relearn) {
            EXPECT_TRUE(f.State.HasWrongCard()) << "the results say which cards to introduce again";
            // The end of that pass goes back to the stage left, once.
            v.calls.clear();
            // Ending that introduction pass returns to the stage left and clears ReturnStage.
            f.EndIntroPass();
            EXPECT_EQ(f.Session.Stage, r.stage);
            EXPECT_EQ(f.State.ReturnStage, -1);
            EXPECT_EQ(v.calls, (std::vector<std::string>{"press next", "show"}));
        }
    }
    // An ordinary introduction pass ends in the next stage, told as finished.
    At(kIntroStage);
    flow.EndIntroPass();
    EXPECT_EQ(flow.Session.Stage, kPhraseChoiceStage);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"finished 3/0", "press next", "show"}));
}

// A deck of `count` review words from units 2 and 5, their cards named after them.
ReviewDeck DeckOf(int count)
{
    ReviewDeck deck;
    for (int i = 0; i < count; ++i) {
        const QString word = QStringLiteral("word %1").arg(i);
        deck.cards[static_cast<std::size_t>(i)].Word = word;
        // Even positions come from unit 2 and odd ones from unit 5; each card keeps its own index
        // and word, so card 1 is word 1 of unit 5.
        deck.held.push_back(ReviewCard{i % 2 ? 5 : 2, i, word});
    }
    return deck;
}

TEST_F(LessonFlowTest, AReviewTakesItsCardsAndGoesBackToTheCourseStageItLeft)
{
    At(kPhraseChoiceStage);
    flow.State.CardResult[0] = kAnsweredWrong;
    flow.State.LastLoadedUnit = 3;
    // Refused without a single screen call.
    EXPECT_FALSE(flow.StartReview(DeckOf(0))) << "an empty deck is no review";
    EXPECT_TRUE(view.calls.empty());

    // A wrong answer in the round: leaving it asks first, as the stage buttons do; No keeps it.
    EXPECT_FALSE(flow.StartReview(DeckOf(5)));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ask"}));
    EXPECT_FALSE(flow.State.Review.has_value());
    EXPECT_TRUE(flow.State.HasWrongCard());
    view.calls.clear();
    view.leave = true;
    ASSERT_TRUE(flow.StartReview(DeckOf(5)));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"ask", "stop speech", "show"}));
    EXPECT_EQ(flow.Session.Stage, kWordChoiceStage);
    EXPECT_EQ(flow.Session.Unit, 3) << "a review never changes the course unit";
    EXPECT_EQ(flow.Session.Cards[4].Word, QStringLiteral("word 4"));
    // Five cards fill places 0 to 4, so place 5 is absent, and the round's wrong answer was
    // dropped. The answer at place 1 is traced back to unit 5, card 1, from the deck.
    EXPECT_TRUE(flow.State.CardAbsent(5));
    EXPECT_FALSE(flow.State.HasWrongCard());
    EXPECT_EQ(flow.State.AnswerOrigin(3, 1), (std::pair<int, int>{5, 1}));

    // A second review started from the first keeps the course stage of the first.
    flow.Session.Stage = kTypingStage;
    ASSERT_TRUE(flow.StartReview(DeckOf(3)));
    view.calls.clear();
    // Ending the nested review reports its 3 words and returns to the course stage saved by the
    // first review, not the typing stage the first had reached.
    flow.EndReview();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"review done 3", "show"}));
    EXPECT_FALSE(flow.State.Review.has_value());
    EXPECT_EQ(flow.Session.Stage, kPhraseChoiceStage);
    EXPECT_EQ(flow.State.LastLoadedUnit, 0) << "the course unit is read again";

    view.calls.clear();
    flow.EndReview();
    EXPECT_TRUE(view.calls.empty()) << "no review, nothing to end";

    // A unit chosen during a review drops the review and opens that unit from its start.
    ASSERT_TRUE(flow.StartReview(DeckOf(2)));
    view.calls.clear();
    // Choosing a unit mid-review stops speech and shows that unit at its introduction, with no
    // review-done report.
    flow.ChooseUnit(7);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"stop speech", "show"}));
    EXPECT_FALSE(flow.State.Review.has_value());
    EXPECT_EQ(flow.Session.Unit, 7);
    EXPECT_EQ(flow.Session.Stage, kIntroStage);
    EXPECT_EQ(flow.State.LastLoadedUnit, 0);
}

TEST_F(LessonFlowTest, AFinishedUnitIsToldAndTheNextExistingUnitOpensAtItsFirstStage)
{
    QTemporaryDir folder;
    platform::FakeFileSearch search;
    const auto nameOf = [&](int n) {
        return folder.path() + FixedName(Fixed::UnitFilePrefix) + ThreeDigits(n) + FixedName(Fixed::UnitFileExtension);
    };
    // Only the files of units 3 and 6 are created, each named from the fixed prefix, the number in
    // three digits and the fixed extension.
    for (const int n : {3, 6}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(nameOf(n)).absolutePath()));
        QFile file(nameOf(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The library gets the folder and the file search; its other services are left empty.
    const UnitLibrary units(UnitLibrary::Services{folder.path(), nullptr, nullptr, &search, {}});

    // Typing done: the speaking stage comes, unless the recording fallback skipped it.
    At(kTypingStage);
    flow.EndTypingStage(units);
    EXPECT_EQ(flow.Session.Stage, kSpeakingStage);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"finished 3/3", "press next", "show"}));
    At(kTypingStage);
    flow.State.SpeakingStageSkipped = true;
    view.calls.clear();
    flow.EndTypingStage(units);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unit finished 3/3", "show"}));
    EXPECT_EQ(flow.Session.Unit, 4) << "after typing, the next number, whose file the loader then looks for";
    flow.State.SpeakingStageSkipped = false;

    view.calls.clear();
    At(kSpeakingStage);
    flow.FinishUnit(kSpeakingStage, units);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unit finished 3/4", "show"}));
    EXPECT_EQ(flow.Session.Unit, 6) << "units 4 and 5 have no files";
    EXPECT_EQ(flow.Session.Stage, kIntroStage);

    flow.Session.Stage = kSpeakingStage;
    flow.FinishUnit(kSpeakingStage, units);
    EXPECT_EQ(flow.Session.Unit, 6) << "the last unit opens again";
}

// The flow on its own, as the window drives it: a review of three words, whose cards are named after them.
class LessonFlowWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers go to the recording sink, so asks and verdicts can be checked.
        flow.UseAnswers(&answers);
        // Label after label: 0, 1, 2, ... 21, 0, ...
        flow.CardRandom = [n = 0]() mutable { return (n++ % kCardCount) / double(kCardCount - 1); };
        flow.Units = [] { return UnitLibrary(UnitLibrary::Services{}); };
        // PrepareStage runs inside each ShowStage, as after the window's own layout.
        view.onShow = [this] { flow.PrepareStage(); };
        ReviewDeck deck;
        for (int i = 0; i < 3; ++i) {
            WordCard& card = deck.cards[static_cast<std::size_t>(i)];
            card.Word = QString("w%1").arg(i);
            card.Translation = QString("слово%1").arg(i);
            card.Phrase = QString("the w%1 phrase").arg(i);
            // Each card is held as card 10 + i of unit 4, so asks read "ask 4/10 w0", "ask 4/11
            // w1" and so on.
            deck.held.push_back(ReviewCard{4, 10 + i, card.Word});
        }
        // The assertion stops the test if the review does not start; the setup's calls are then
        // cleared so each test sees only its own.
        ASSERT_TRUE(flow.StartReview(std::move(deck)));
        view.calls.clear();
    }

    static LabelRelease ClickOn(int label) { return LabelRelease::Inside(label); }

    FakeView view;
    FakeAnswers answers;
    LessonFlow flow{view};
};

TEST_F(LessonFlowWorkTest, AChoiceRoundAsksEachWordOnceJudgesEachClickAndMovesOnWhenAllAreRight)
{
    flow.StartWork();
    // The picker passes over the card in focus at the stage's start: 1, 2, then 0.
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"ask 4/11 w1 s2"})) << "the first word, under its own unit";
    // Clicking the asked label each time answers right, so no highlight waits and the next word
    // comes at once.
    for (int round = 0; round < 3; ++round) {
        const int asked = flow.Session.Card;
        flow.ChooseLabel(ClickOn(asked));
        EXPECT_FALSE(flow.State.HighlightWaiting);
    }
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"ask 4/11 w1 s2", "right", "ask 4/12 w2 s2", "right",
                                                       "ask 4/10 w0 s2", "right"}));
    EXPECT_EQ(view.Only({"say", "clock"}), (std::vector<std::string>{"say w2", "clock 150", "say w0", "clock 150"}))
        << "each later word is spoken and then timed";
    EXPECT_EQ(flow.Session.Stage, kTypingStage) << "all right: on to typing";
}

TEST_F(LessonFlowWorkTest, AWrongClickHoldsTheRightLabelUntilTheStepAcknowledgesIt)
{
    flow.StartWork();
    const int asked = flow.Session.Card;
    // Another of the three held cards, never the asked one.
    const int other = (asked + 1) % 3;
    flow.ChooseLabel(ClickOn(other));
    EXPECT_TRUE(flow.State.HighlightWaiting);
    // A wrong click shows the clicked label as wrong and then the asked one as right.
    EXPECT_EQ(view.Only({"highlight"}), (std::vector<std::string>{"highlight " + std::to_string(other) + " wrong",
                                                                  "highlight " + std::to_string(asked) + " right"}));
    const std::size_t judged = answers.calls.size();
    flow.ChooseLabel(ClickOn(asked));
    EXPECT_EQ(answers.calls.size(), judged) << "while the highlight waits, a label is no second answer";

    flow.Step(); // acknowledged
    EXPECT_FALSE(flow.State.HighlightWaiting);
    // The step closes the highlight and leaves the card marked wrong in the round's results.
    EXPECT_EQ(flow.State.CardResult[static_cast<std::size_t>(asked)], kAnsweredWrong);
    EXPECT_NE(flow.Session.Card, asked) << "the next word is asked";
    EXPECT_EQ(answers.calls.back().rfind("ask", 0), 0u);
}

TEST_F(LessonFlowWorkTest, TypedAnswersAreJudgedRightLateAndWrongAndARightOneMovesOn)
{
    flow.ChooseLabel(ClickOn(0)); // not started: ignored
    // The typing stage is shown before StartWork so PrepareStage lays it out; work starts with a
    // white box and the English layout.
    flow.Session.Stage = kTypingStage;
    flow.ShowStage();
    flow.StartWork();
    EXPECT_EQ(flow.AnswerBox(), AnswerBoxState::White);
    EXPECT_EQ(view.Only({"layout"}), (std::vector<std::string>{"layout en"}));

    const struct {
        const char* typed;
        bool timedOut;
        const char* verdict;
        bool sameCardNext;
    } steps[] = {
        {"nonsense", false, "verdict wrong", true},
        {" W0 ", true, "verdict late", true}, // trimmed and without case, but after the clock ran out
        {"w0", false, "verdict right", false},
    };
    const int first = flow.Session.Card;
    const std::string word = "w" + std::to_string(first);
    const std::string ask = "ask 4/" + std::to_string(10 + first) + " " + word + " s3";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_EQ(flow.Session.Card, first);
        // The placeholder w0 in each row becomes the word actually asked first, so the rows fit
        // whichever card the picker chose.
        view.typed = QString::fromStdString(step.typed)
                         .replace(QStringLiteral("w0"), QString::fromStdString(word), Qt::CaseInsensitive);
        // Set by hand as if the answer clock had run out before this judgement.
        flow.State.AnswerTimedOut = step.timedOut;
        view.calls.clear();
        // Step alternates: with a white box it judges, and with a judged box it asks the next word
        // and reopens the white box.
        flow.Step(); // judge
        EXPECT_EQ(view.Only({"verdict"}), (std::vector<std::string>{step.verdict}));
        EXPECT_EQ(flow.AnswerBox(), AnswerBoxState::Judged);
        view.calls.clear();
        flow.Step(); // the next ask
        // Exactly one await follows each judged step, whatever the verdict.
        EXPECT_EQ(view.Only({"await"}).size(), 1u);
        EXPECT_EQ(flow.AnswerBox(), AnswerBoxState::White);
        if (step.sameCardNext) {
            EXPECT_EQ(flow.Session.Card, first) << "a word not typed right is asked again at once";
        }
    }
    EXPECT_NE(flow.Session.Card, first);
    // Three asks and three verdicts, then the ask of the next word after the right answer.
    ASSERT_EQ(answers.calls.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(answers.calls.begin(), answers.calls.begin() + 6),
              (std::vector<std::string>{ask, "wrong", ask, "late", ask, "right"}));
}

TEST_F(LessonFlowWorkTest, AGapLeftEmptyIsBuiltAgainUnlessTheLearnerGoesOn)
{
    // Leaving the review puts the flow back on the course cards, whose card 0 is then filled with
    // a gap target.
    flow.LeaveReview();
    flow.Session.Stage = kIntroStage;
    flow.Session.Cards[0].Word = QStringLiteral("deploy");
    flow.Session.Cards[0].Translation = QStringLiteral("выкатить");
    flow.Session.Cards[0].PhraseTranslation = QStringLiteral("Мы решили выкатить релиз.");
    flow.Session.Cards[0].ClozeTarget = QStringLiteral("выкатить");
    flow.ShowStage();
    flow.StartWork();
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "goes on" : "stays");
        view.skipGap = goOn;
        view.calls.clear();
        // IntroStep 2 is set before each pass, so both passes start at the same gap.
        flow.State.IntroStep = 2;
        flow.Step(); // the gap
        ASSERT_EQ(view.Only({"gap"}).size(), 1u);
        // A gap in a Russian phrase switches typing to the Russian layout.
        EXPECT_EQ(view.Only({"layout"}), (std::vector<std::string>{"layout ru"}));
        view.calls.clear();
        flow.Step(); // no letter typed
        // Left empty, the gap asks for confirmation. Declining shows the same gap line again (the
        // text after "gap "), and accepting marks card 0 done.
        EXPECT_EQ(view.Only({"confirm gap", "gap", "done"}),
                  goOn ? (std::vector<std::string>{"confirm gap", "done 0"})
                       : (std::vector<std::string>{"confirm gap", "gap " + view.Only({"gap"}).front().substr(4)}));
    }
}

TEST_F(LessonFlowTest, TheArrowKeysFrameOnlyLabelsThatAnswerWithinAndAcrossTheColumns)
{
    using M = LabelMove;
    // Active: 0, 2, 3 in the left column and 12, 20 in the right (rows 1 and 9).
    const struct {
        std::vector<M> moves;
        int framed;
    } cases[] = {
        {{M::Down}, 0}, // the first key shows the frame on the first label that answers
        {{M::Down, M::Down}, 2}, // label 1 does not answer: passed over
        {{M::Down, M::Down, M::Down, M::Down, M::Down}, 3}, // the column's end holds it
        {{M::Down, M::Up}, 0},
        {{M::Down, M::Right}, 12}, // row 0 has no right label: the nearest row that has one
        {{M::Down, M::Down, M::Down, M::Right}, 12},
        {{M::Down, M::Right, M::Down}, 20},
        {{M::Down, M::Right, M::Right}, 12}, // no third column
        {{M::Down, M::Right, M::Down, M::Left}, 3}, // row 9: the nearest left label is row 3
    };
    for (const auto& c : cases) {
        At(kWordChoiceStage);
        flow.ShowStage();
        // After ShowStage the active labels are replaced by exactly the listed ones, so only those
        // can take the frame.
        flow.State.LabelActive = {};
        for (const int i : {0, 2, 3, 12, 20})
            flow.State.LabelActive[static_cast<std::size_t>(i)] = true;
        for (const M move : c.moves)
            flow.MoveKeyFrame(move);
        EXPECT_TRUE(flow.KeyFrameShown());
        EXPECT_EQ(flow.KeyFrame(), c.framed) << c.moves.size() << " moves";
    }

    // Outside the choice stages the arrows frame nothing, and Enter picks nothing.
    At(kTypingStage);
    flow.ShowStage();
    flow.MoveKeyFrame(M::Down);
    EXPECT_FALSE(flow.KeyFrameShown());
    // With no frame shown, PickKeyFrame returns false and leaves Enter to its usual role.
    EXPECT_FALSE(flow.PickKeyFrame());
}

TEST_F(LessonFlowWorkTest, EnterOnTheFramedLabelIsJudgedAsAClickAndTheFrameStepsAsideUntilTheNextArrow)
{
    flow.StartWork();
    const int asked = flow.Session.Card;
    EXPECT_FALSE(flow.PickKeyFrame()) << "no frame yet: Enter is the step key";
    flow.MoveKeyFrame(LabelMove::Down); // label 0
    // Down steps through the active labels in order until it reaches the asked card.
    while (flow.KeyFrame() != asked)
        flow.MoveKeyFrame(LabelMove::Down);
    view.calls.clear();
    ASSERT_TRUE(flow.PickKeyFrame());
    // The first entry is the ask; the pick adds its verdict as the second.
    EXPECT_EQ(answers.calls.at(1), "right");
    EXPECT_FALSE(flow.KeyFrameShown());
    // Picking hides the frame once, with no other frame call.
    EXPECT_EQ(view.Only({"frame"}), (std::vector<std::string>{"frame off"}));
    flow.MoveKeyFrame(LabelMove::Up);
    EXPECT_EQ(flow.KeyFrame(), asked) << "the next arrow shows the frame where it was";
}

} // namespace
} // namespace vx
