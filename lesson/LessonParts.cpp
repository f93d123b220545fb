/*
 * Gives the window's layout scale per axis: the card row's strip width and the card paper's
 * height, each divided by its design size.
 */
#include "lesson/LessonParts.h"

#include "lesson/CardArea.h"
#include "lesson/CardLineRow.h"

namespace vx {

namespace {

constexpr double kDesignPaperHeight = 3660;

} // namespace

double LessonParts::LayoutScaleX() const
{
    return row->StripWidth() / kLessonDesignWidth;
}

double LessonParts::LayoutScaleY() const
{
    return cards->PaperHeight() / kDesignPaperHeight;
}

} // namespace vx
