#pragma once
// The 22 word labels as the unit's word list: filling them for a stage, which of them answer to the mouse,
// and fitting the texts of the labels, the card line and the word box when they change.
#include <QString>

namespace vx {

class LessonForm;

class WordList {
public:
    explicit WordList(LessonForm& form) : form_(form) { }

    void FillWordList();
    // In stage 1 only the column of the card's label answers to the mouse.
    void ActivateColumn(int card);
    // Every word label gets the default pointer; whether it answers stays as it is.
    void ResetLabelPointers();

    void SetWordLabelText(int index, const QString& text);
    void SetCardLineText(const QString& text);
    // The word box's frame follows the box.
    void SetWordBoxText(const QString& text);

private:
    void SetLabelActive(int index, bool active);

    LessonForm& form_;
};

} // namespace vx
