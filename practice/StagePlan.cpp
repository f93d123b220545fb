#include "practice/StagePlan.h"

#include "platform/KeyboardLayouts.h"
#include "practice/LessonStages.h"

namespace vx {

// Starts from StagePlan's defaults and overrides only what each listed stage changes; any other
// stage number gets the defaults unchanged.
StagePlan PlanStage(int stage)
{
    StagePlan plan;
    switch (stage) {
    case kIntroStage:
        // With no tag, SwitchedCardLine gives None after a replay, so the line is left as it is.
        plan.CardLineTag = CardKind::None;
        plan.BottomLine = true;
        plan.Layout = platform::kRussianLayout;
        break;
    case kPhraseChoiceStage:
        plan.CardLineKind = CardKind::Phrase;
        // The line shows the phrase while its tag names the translation.
        plan.CardLineTag = CardKind::PhraseTranslation;
        plan.StepTip = texts::TipDontKnow;
        plan.LabelKind = CardKind::Translation;
        plan.QueuesWrongCards = true;
        break;
    case kWordChoiceStage:
        plan.WordBox = WordBoxPlace::Centred;
        plan.CardLine = CardLinePlace::Hidden;
        plan.StepTip = texts::TipDontKnow;
        plan.LabelKind = CardKind::Translation;
        plan.QueuesWrongCards = true;
        break;
    case kTypingStage:
        plan.WordBox = WordBoxPlace::Hidden;
        plan.CardLine = CardLinePlace::Left;
        // The typing stage keeps whatever tag the card line already has.
        plan.KeepsTag = true;
        plan.AnswerBox = true;
        plan.CueToggle = true;
        plan.Layout = platform::kEnglishLayout;
        plan.LabelKind = CardKind::Translation;
        break;
    default: break;
    }
    return plan;
}

} // namespace vx
