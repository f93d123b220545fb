/*
 * Maps the answer enums to the export's fixed names and back, and converts times to and from ISO
 * 8601 UTC text with milliseconds.
 */
#include "progress/ProgressRecords.h"

namespace vx {

QString KindName(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::GapLetter: return QStringLiteral("gap_letter");
    case AnswerKind::ChoiceByEar: return QStringLiteral("choice_by_ear");
    case AnswerKind::Typed: return QStringLiteral("typed");
    }
    // A value outside the enum's cases gets an empty name, which no reverse lookup matches.
    return {};
}

QString VerdictName(AnswerVerdict verdict)
{
    switch (verdict) {
    case AnswerVerdict::Right: return QStringLiteral("right");
    case AnswerVerdict::RightLate: return QStringLiteral("right_late");
    case AnswerVerdict::Wrong: return QStringLiteral("wrong");
    }
    return {};
}

std::optional<AnswerKind> KindFromName(const QString& name)
{
    // The reverse lookups compare against the forward names, so each name lives in one place.
    // Matching is case-sensitive, and an unknown name gives nullopt.
    for (AnswerKind k : {AnswerKind::GapLetter, AnswerKind::ChoiceByEar, AnswerKind::Typed})
        if (KindName(k) == name)
            return k;
    return std::nullopt;
}

std::optional<AnswerVerdict> VerdictFromName(const QString& name)
{
    for (AnswerVerdict v : {AnswerVerdict::Right, AnswerVerdict::RightLate, AnswerVerdict::Wrong})
        if (VerdictName(v) == name)
            return v;
    return std::nullopt;
}

QString IsoTime(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime FromIsoTime(const QString& text)
{
    // An offset in the text is honoured and then converted to UTC. Text that does not parse gives
    // an invalid QDateTime.
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

} // namespace vx
