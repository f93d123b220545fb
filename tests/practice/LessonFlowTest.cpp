#include "practice/LessonFlow.h"
#include "platform/fake/FakeFileSearch.h"
#include "practice/LessonStages.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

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
    void ShowStage() override { calls.push_back("show"); }
    void PressEffect(StageButton button) override
    {
        calls.push_back(button == StageButton::Next ? "press next" : "press previous");
    }
    bool AskLeaveStage() override
    {
        calls.push_back("ask");
        return leave;
    }
    void SetStageButtons(bool previousOn, bool nextOn) override
    {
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

    std::vector<std::string> calls;
    bool leave = false;
};

class LessonFlowTest : public ::testing::Test {
protected:
    void At(int stage)
    {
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
        f.State.ReturnStage = static_cast<std::int16_t>(r.step == RoundStep::Relearn ? r.stage : -1);
        f.EndChoiceRound(RoundDecision{r.step, 20});
        EXPECT_EQ(f.Session.Stage, r.stageAfter) << "from stage " << r.stage;
        EXPECT_EQ(v.calls, r.calls) << "from stage " << r.stage;
        if (r.step == RoundStep::Relearn) {
            EXPECT_TRUE(f.State.HasWrongCard()) << "the results say which cards to introduce again";
            // The end of that pass goes back to the stage left, once.
            v.calls.clear();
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
        deck.held.push_back(ReviewCard{i % 2 ? 5 : 2, i, word});
    }
    return deck;
}

TEST_F(LessonFlowTest, AReviewTakesItsCardsAndGoesBackToTheCourseStageItLeft)
{
    At(kPhraseChoiceStage);
    flow.State.CardResult[0] = kAnsweredWrong;
    flow.State.LastLoadedUnit = 3;
    EXPECT_FALSE(flow.StartReview(DeckOf(0))) << "an empty deck is no review";
    EXPECT_TRUE(view.calls.empty());

    ASSERT_TRUE(flow.StartReview(DeckOf(5)));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"stop speech", "show"}));
    EXPECT_EQ(flow.Session.Stage, kWordChoiceStage);
    EXPECT_EQ(flow.Session.Unit, 3) << "a review never changes the course unit";
    EXPECT_EQ(flow.Session.Cards[4].Word, QStringLiteral("word 4"));
    EXPECT_TRUE(flow.State.CardAbsent(5));
    EXPECT_FALSE(flow.State.HasWrongCard());
    EXPECT_EQ(flow.State.AnswerOrigin(3, 1), (std::pair<int, int>{5, 1}));

    // A second review started from the first keeps the course stage of the first.
    flow.Session.Stage = kTypingStage;
    ASSERT_TRUE(flow.StartReview(DeckOf(3)));
    view.calls.clear();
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
    for (const int n : {3, 6}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(nameOf(n)).absolutePath()));
        QFile file(nameOf(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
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

} // namespace
} // namespace vx
