#pragma once
// The data half of a stage display: what the preview of a stage shows, before any widget is touched. The
// lesson window lays out the controls; this says which ones, with which card text and keyboard layout.
#include "course/CardKind.h"
#include "text/CatalogCodes.h"

#include <QString>
#include <cstdint>

namespace vx {

enum class WordBoxPlace { Hidden, FrameLeft, Centred };
enum class CardLinePlace { Hidden, Wide, Left };

struct StagePlan {
    WordBoxPlace WordBox = WordBoxPlace::FrameLeft;
    CardLinePlace CardLine = CardLinePlace::Wide;
    CardKind CardLineKind = CardKind::Translation;
    // What the line's tag says it shows, which decides the text a replay switches it to (none for the Russian
    // sentence of stage 1); kept as it is when KeepsTag.
    CardKind CardLineTag = CardKind::None;
    bool KeepsTag = false;
    bool AnswerBox = false; // grey and disabled until work starts
    bool CueToggle = false;
    bool BottomLine = false; // the word and its translation under the card
    std::uint32_t Layout = 0; // the keyboard layout asked for, 0 for none
    Message<0> StepTip = texts::TipStep; // the step button's tool tip
    CardKind LabelKind = CardKind::Word; // what the 22 word labels show
    bool QueuesWrongCards = false; // the wrong cards of the last round are asked first
};

StagePlan PlanStage(int stage);

} // namespace vx
