// Saves pictures of the lesson window on unit 1 for docs/screenshots:
//   stage-shots PROGRAM_FOLDER OUTPUT_FOLDER            the five stage previews, stage-1.png .. stage-5.png
//   stage-shots PROGRAM_FOLDER OUTPUT_FOLDER --lesson   moments of work: lesson-gap.png,
//       lesson-choice-wrong-flash.png, lesson-choice-wrong.png, lesson-typing-wrong.png,
//       lesson-speaking-phrase.png
// PROGRAM_FOLDER holds the built course. Needs a display; take-stage-shots.sh beside this file starts one.
// Every service but the files is faked (sounds play at once on a fake clock, message boxes take their default
// answer) and the card choice is fixed, so the pictures depend only on the program and the course.
#include "course/CardKind.h"
#include "lesson/BottomStrip.h"
#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"
#include "lesson/LabelClicks.h"
#include "lesson/LessonForm.h"
#include "lesson/SpeechControl.h"
#include "lesson/ToolBarControl.h"
#include "platform/fake/FakePlatform.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/RunServices.h"
#include "support/StageOptions.h"
#include "support/ZCodec.h"
#include "tools/shots/ShotWriter.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRandomGenerator>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

using namespace vx;

constexpr int kIntroStage = 0;
constexpr int kPhraseChoiceStage = 1;
constexpr int kTypingStage = 3;
constexpr int kSpeakingStage = 4;

// A fixed card choice: two runs give the same pictures, so a change shows as a difference.
LessonState::RandomSource FixedRandom()
{
    return [random = QRandomGenerator(1)]() mutable { return random.generateDouble(); };
}

void TakeStagePreviews(ShotWriter& shots, const RunServices& services)
{
    LessonForm form;
    form.UseServices(services);
    form.Flow().CardRandom = FixedRandom();
    if (!form.Load()) {
        shots.Fail("the lesson window did not load");
        return;
    }
    form.show();
    for (int stage = kIntroStage; stage <= kSpeakingStage; ++stage) {
        form.Session.Stage = static_cast<std::int16_t>(stage);
        form.Flow().ShowStage();
        SettleWindows();
        shots.Save(form, QStringLiteral("stage-%1").arg(stage + 1));
    }
}

// A fresh lesson window on unit 1 with work started in `stage`, as after a click on the start picture.
std::unique_ptr<LessonForm> StartedIn(int stage, platform::FakePlatform& fake, const RunServices& services)
{
    auto form = std::make_unique<LessonForm>();
    form->UseServices(services);
    form->Session.Stage = static_cast<std::int16_t>(stage);
    form->Flow().CardRandom = FixedRandom();
    if (!form->Load())
        return nullptr;
    form->show();
    form->State.RecordingChecked = true;
    form->Parts().Speech().BlockingSleep = [&fake](std::uint32_t ms) { fake.clock.Advance(ms); };
    // The pointer is away from the window: no hover frame in the pictures.
    ToolBarControl& bar = form->Parts().ToolBarActions();
    bar.PointerPixels = [] { return QPoint(-10000, -10000); };
    bar.MousePressed = [] { return false; };
    bar.WindowInFront = [] { return true; };
    form->Session.Stage = static_cast<std::int16_t>(stage);
    form->Flow().ShowStage();
    form->Flow().StartWork();
    SettleWindows();
    return form;
}

// Stage 0 after the gap step: the phrase's translation with one word hidden, the caret on its letter.
void TakeGap(ShotWriter& shots, platform::FakePlatform& fake, const RunServices& services)
{
    auto form = StartedIn(kIntroStage, fake, services);
    if (!form)
        return shots.Fail("the lesson window did not load for the gap");
    while (form->State.IntroStep < 3 && form->Session.Stage == kIntroStage)
        form->Flow().Step(); // phrase, its translation, the gap
    const int caret = form->State.ClozeCaretPos;
    auto caretShown = [&] {
        const QString line = form->Bottom().ClozeText();
        return caret >= 1 && caret <= line.size() && line[caret - 1] == QLatin1Char('|');
    };
    // The caret blinks on the hover timer's clock.
    for (int tick = 0; tick < 4 && !caretShown(); ++tick) {
        form->Parts().ToolBarActions().HoverTick();
        fake.clock.Advance(CaretBlink::kPeriodMs);
        form->Parts().ToolBarActions().HoverTick();
    }
    if (!form->Bottom().Item(BottomItem::ClozeLine)->isVisible() || !caretShown())
        shots.Fail("the gap line or its caret is not shown");
    SettleWindows();
    shots.Save(*form, QStringLiteral("lesson-gap"));
}

// Stage 1, a label of the answering column that is not the card asked: the red flash on it, then the right
// label in dark blue until the learner acknowledges it.
void TakeChoiceWrong(ShotWriter& shots, platform::FakePlatform& fake, const RunServices& services)
{
    auto form = StartedIn(kPhraseChoiceStage, fake, services);
    if (!form)
        return shots.Fail("the lesson window did not load for the choice");
    const int asked = form->Session.Card;
    const int first = asked <= kLeftColumnLast ? 0 : kLeftColumnLast + 1;
    const int last = asked <= kLeftColumnLast ? kLeftColumnLast : kCardCount - 1;
    int wrong = -1;
    for (int i = first; i <= last && wrong < 0; ++i)
        if (i != asked && form->State.LabelActive[i] && !form->Cards().WordLabelText(i).isEmpty())
            wrong = i;
    if (wrong < 0)
        return shots.Fail("no wrong label to choose in stage 1");

    // The flash lasts inside a wait that pumps events: take it there.
    bool flashTaken = false;
    fake.events.onPump = [&] {
        if (!flashTaken && form->Cards().Item(CardItem::Highlight)->isVisible() && !form->State.HighlightWaiting) {
            flashTaken = true;
            shots.Save(*form, QStringLiteral("lesson-choice-wrong-flash"));
        }
    };
    const QSize size = form->Cards().WordLabelSize(wrong);
    form->Flow().ChooseLabel(
        LabelClicks::ReleaseAt(form->Cards(), wrong, true, QPoint(size.width() / 2, size.height() / 2)));
    fake.events.onPump = nullptr;
    if (!flashTaken)
        shots.Fail("the wrong label's flash was not seen");
    if (!form->State.HighlightWaiting || !form->Cards().Item(CardItem::Highlight)->isVisible())
        shots.Fail("the right label is not highlighted after a wrong choice");
    SettleWindows();
    shots.Save(*form, QStringLiteral("lesson-choice-wrong"));
}

// Stage 3, the English word typed with its last letter missing and judged.
void TakeTypingWrong(ShotWriter& shots, platform::FakePlatform& fake, const RunServices& services)
{
    auto form = StartedIn(kTypingStage, fake, services);
    if (!form)
        return shots.Fail("the lesson window did not load for typing");
    const QString word = form->Session.Text(CardKind::Word);
    form->CardRow().AnswerBox().setText(word.size() > 1 ? word.chopped(1) : word + word);
    form->Flow().Step();
    SettleWindows();
    shots.Save(*form, QStringLiteral("lesson-typing-wrong"));
}

// Stage 4 after the first step: the card's first phrase shown and spoken.
void TakeSpeakingPhrase(ShotWriter& shots, platform::FakePlatform& fake, const RunServices& services)
{
    auto form = StartedIn(kSpeakingStage, fake, services);
    if (!form)
        return shots.Fail("the lesson window did not load for speaking");
    form->Flow().Step();
    SettleWindows();
    shots.Save(*form, QStringLiteral("lesson-speaking-phrase"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool lesson = arguments.size() == 4 && arguments[3] == QLatin1String("--lesson");
    if (arguments.size() != 3 && !lesson) {
        std::fputs("usage: stage-shots PROGRAM_FOLDER OUTPUT_FOLDER [--lesson]\n", stderr);
        return 2;
    }
    const QString program = QDir(arguments[1]).absolutePath();
    const QString out = arguments[2];
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "stage-shots: cannot make %s\n", qPrintable(out));
        return 1;
    }

    RegisterFontSubstitutions();
    platform::FakePlatform fake;
    fake.screen.width = 1280;
    fake.screen.height = 1024;
    SetProgramFolder(program);
    FileStore store;
    ZCodec codec;
    StageOptions options;
    // No stage information on entry, no listening offer at a unit's end.
    for (int flag = 1; flag <= 6; ++flag)
        options.ClearFlag(flag);
    const RunServices services{&store, &options, &codec};

    ShotWriter shots("stage-shots", out);
    if (lesson) {
        TakeGap(shots, fake, services);
        TakeChoiceWrong(shots, fake, services);
        TakeTypingWrong(shots, fake, services);
        TakeSpeakingPhrase(shots, fake, services);
    } else {
        TakeStagePreviews(shots, services);
    }
    SetLessonWindow(nullptr);
    SetProgramFolder(QString());
    return shots.Failures() == 0 ? 0 : 1;
}
