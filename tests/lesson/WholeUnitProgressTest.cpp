/*
 * Walks the window from unit 1 to unit 2 through its own controls, noting each answer the test
 * gives, then compares those notes with what the progress store kept. Each pass of the loop reads
 * the session's stage and the window state and chooses one action: a start click, a gap letter, a
 * label click, a typed word or a step click. Give appends to given_ before the action it
 * describes, so the notes follow the order in which answers were given. Three deliberate mistakes,
 * in stages 0, 1 and 3, produce the wrong verdicts, and a cap of 1500 actions stops a walk that
 * never leaves unit 1.
 */
#include "tests/lesson/SpeechFixture.h"

#include "progress/FakeProgressClock.h"
#include "progress/ProgressStore.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::test {
namespace {

// The learner's way through a whole unit, as in the whole-unit walk, with a progress store in a temporary
// folder and a few mistakes on the way: a wrong gap letter, a wrong label in stage 2 (so the round sends the
// card back to stage 1 and returns), a wrong word in stage 4. The store must hold exactly the answers given,
// with their verdicts, and each stage's end and the unit's.
class WholeUnitProgressTest : public SpeechFixture {
protected:
    // One answer, either as the test gave it or as the store kept it; the defaulted == compares
    // all four fields, so kept and given records can be compared item by item.
    struct Given {
        QString word;
        StudyStage stage;
        AnswerKind kind;
        AnswerVerdict verdict;
        bool operator==(const Given&) const = default;
    };
    // Clicks the centre of the widget, so the click falls inside it whatever its size.
    void Click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, widget->height() / 2));
    }
    // Press and release carry the upper-case code point as the key and the letter itself as text,
    // so a Cyrillic letter arrives as the typed character.
    void Key(QWidget* widget, QChar c)
    {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    // Called just before each answer, so the word and stage come from the card being answered and
    // not from a card the session moves to afterwards.
    void Give(AnswerKind kind, AnswerVerdict verdict)
    {
        given_.push_back({Form().Session.Text(CardKind::Word), StudyStageOf(Form().Session.Stage), kind, verdict});
    }
    std::vector<Given> given_;
};

TEST_F(WholeUnitProgressTest, StoreHoldsExactlyTheAnswersGivenWithTheirVerdicts)
{
    // Units 1 and 2 of the sample course, as the build wrote them into the program folder.
    UseBuiltUnits(QStringLiteral(VOXTERA_PROGRAM_FOLDER), {1, 2});
    // A fatal failure inside the helper only leaves the helper, so the test has to stop here
    // itself.
    if (HasFatalFailure())
        return;
    // The store's database lives inside this folder, which is removed when the test ends.
    QTemporaryDir data;
    FakeProgressClock clock;
    ProgressStore store({data.path() + QStringLiteral("/voxtera/progress.sqlite"), &clock, {}});
    ASSERT_TRUE(store.Ready());

    form_.reset();
    // The store is attached before Load, so every answer of the walk, from the first stage onward,
    // can reach it.
    Form().Answers.UseStore(&store);
    ASSERT_TRUE(Load());
    Form().show();
    // Speech pauses advance the fake clock instead of blocking, so the walk takes no real waiting
    // time.
    Form().Parts().Speech().BlockingSleep = [this](std::uint32_t ms) { fake_.clock.Advance(ms); };
    LessonForm& f = Form();
    QWidget* step = f.ToolBar().Item(ToolItem::Step);

    bool wrongLetterGiven = false;
    bool wrongLabelGiven = false;
    bool wrongWordGiven = false;
    int actions = 0;
    // The loop ends as soon as the session's unit changes; the cap turns a stuck walk into the
    // failed assertion below instead of a hang.
    while (Form().Session.Unit == 1 && actions < 1500) {
        ++actions;
        // A start button is shown at the beginning of each stage and must be clicked before that
        // stage takes answers.
        if (f.ToolBar().Item(ToolItem::Start)->isVisible() || f.ToolBar().Item(ToolItem::StartFlash)->isVisible()) {
            Click(f.ToolBar().Item(ToolItem::Start)->isVisible() ? f.ToolBar().Item(ToolItem::Start)
                                                                 : f.ToolBar().Item(ToolItem::StartFlash));
            continue;
        }
        switch (Form().Session.Stage) {
        case 0:
            // The gap wants a letter only while the line is visible and nothing has been typed
            // into it yet; otherwise a step click moves stage 0 on.
            if (f.Bottom().Item(BottomItem::ClozeLine)->isVisible() && !f.State.ClozeTyped) {
                const QChar letter = f.State.ClozeLetter.at(0);
                // With more than two answers already noted, the wrong letter goes to the fourth
                // gap, since stage 0 records nothing but gap answers.
                if (!wrongLetterGiven && given_.size() > 2) {
                    wrongLetterGiven = true;
                    // The wrong letter always differs from the right one: ж when the right letter
                    // is щ, щ otherwise.
                    const QChar wrong = letter.toLower() == QChar(u'щ') ? QChar(u'ж') : QChar(u'щ');
                    Give(AnswerKind::GapLetter, AnswerVerdict::Wrong);
                    Key(step, wrong); // the first letter is the answer; the right one after it is not another
                } else
                    Give(AnswerKind::GapLetter, AnswerVerdict::Right);
                Key(step, letter);
                continue;
            }
            Click(step);
            break;
        case 1:
        case 2:
            if (f.State.HighlightWaiting) {
                Click(step); // acknowledges the right label shown: no answer
                break;
            }
            // The wrong label is given only once, in stage 1; the loop below takes the
            // lowest-numbered active label that is not the asked card.
            if (!wrongLabelGiven && Form().Session.Stage == 1) {
                int wrong = -1;
                for (int i = 0; i < kCardCount && wrong < 0; ++i)
                    if (i != Form().Session.Card && f.State.LabelActive[static_cast<std::size_t>(i)])
                        wrong = i;
                ASSERT_GE(wrong, 0);
                wrongLabelGiven = true;
                Give(AnswerKind::ChoiceByEar, AnswerVerdict::Wrong);
                Click(f.Cards().Item(CardItem::WordLabel, wrong));
                break;
            }
            Give(AnswerKind::ChoiceByEar, AnswerVerdict::Right);
            Click(f.Cards().Item(CardItem::WordLabel, Form().Session.Card));
            break;
        // The first typed answer is wrong and every later one right; Return in the answer box
        // sends the word, and Return on the step button moves on.
        case 3: {
            const bool wrong = !wrongWordGiven;
            wrongWordGiven = true;
            Give(AnswerKind::Typed, wrong ? AnswerVerdict::Wrong : AnswerVerdict::Right);
            QTest::keyClicks(&f.CardRow().AnswerBox(),
                             wrong ? QStringLiteral("qwerty") : Form().Session.Text(CardKind::Word));
            QTest::keyClick(&f.CardRow().AnswerBox(), Qt::Key_Return);
            QTest::keyClick(step, Qt::Key_Return);
            break;
        }
        // The speaking stage takes no answers, so only step clicks are made there.
        default: Click(step); break;
        }
    }
    ASSERT_EQ(Form().Session.Unit, 2) << "the walk reached the next unit";
    ASSERT_TRUE(wrongLetterGiven && wrongLabelGiven && wrongWordGiven);

    std::vector<Given> kept;
    // Answers come back in stored order, and each is compared with the note at the same position.
    for (const AnswerRecord& a : store.Answers()) {
        EXPECT_EQ(a.unit, 1);
        EXPECT_GE(a.responseMs, 0);
        kept.push_back({a.word, a.stage, a.kind, a.verdict});
    }
    EXPECT_EQ(kept.size(), given_.size());
    // The loop runs to the shorter length, so the items still get compared even when the size
    // check above fails.
    for (std::size_t i = 0; i < std::min(kept.size(), given_.size()); ++i) {
        EXPECT_EQ(kept[i], given_[i]) << "answer " << i << ": kept " << kept[i].word.toStdString() << " "
                                      << static_cast<int>(kept[i].verdict) << ", given " << given_[i].word.toStdString()
                                      << " " << static_cast<int>(given_[i].verdict);
    }
    using Done = std::pair<int, std::optional<StudyStage>>;
    // The test expects each stage of unit 1 exactly once, then one entry with no stage for the
    // unit's end, even though the wrong label sends the walk back through stage 0.
    EXPECT_EQ(store.Completions(), (std::vector<Done>{{1, StudyStage::Intro},
                                                      {1, StudyStage::PhraseChoice},
                                                      {1, StudyStage::WordChoice},
                                                      {1, StudyStage::Typing},
                                                      {1, StudyStage::Speaking},
                                                      {1, std::nullopt}}));
}

} // namespace
} // namespace vx::test
