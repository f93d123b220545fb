/*
 * Maps an answer's kind and verdict to a grade, giving none for kinds that test no recall.
 */
#include "review/AnswerRating.h"

namespace vx::review {

std::optional<Rating> AnswerRating(AnswerKind kind, Verdict verdict)
{
    switch (kind) {
    case AnswerKind::GapLetter:
    case AnswerKind::Speaking: return std::nullopt;
    case AnswerKind::ChoiceByEar:
    case AnswerKind::Typed: break;
    }
    switch (verdict) {
    case Verdict::Right: return Rating::Good;
    case Verdict::RightLate: return Rating::Hard;
    case Verdict::Wrong: return Rating::Again;
    }
    // Reached only for a verdict outside the listed values.
    return std::nullopt;
}

} // namespace vx::review
