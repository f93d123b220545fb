#pragma once
// What the progress store keeps. The enums' numbers are what the file holds: never renumber them.
#include "practice/AnswerKinds.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {

// How close the learner's repetition came to the speaker's, as the pronunciation feedback judges it.
enum class SpeakingBand {
    Close = 1,
    Fair = 2,
    Far = 3,
};

// The stages as the learner counts them.
enum class StudyStage {
    Intro = 1,
    PhraseChoice = 2,
    WordChoice = 3,
    Typing = 4,
    Speaking = 5,
};

// The lesson counts its stages 0 to 4.
inline StudyStage StudyStageOf(int lessonStage)
{
    return static_cast<StudyStage>(lessonStage + 1);
}

struct AnswerRecord {
    qint64 id = 0; // given by the store
    QDateTime time; // UTC, stamped by the store
    int unit = 0;
    int card = 0; // 0-based place of the card in its unit
    QString word; // the English word, so that a changed course still reads
    StudyStage stage = StudyStage::Intro;
    AnswerKind kind = AnswerKind::GapLetter;
    AnswerVerdict verdict = AnswerVerdict::Right;
    int responseMs = 0; // from the ask to the judgement

    bool operator==(const AnswerRecord&) const = default;
};

// A word in the review schedule, as the memory model last left it. The word names it, as in the answers.
struct ScheduleRecord {
    QString word;
    int unit = 0; // where its card lies, for the review that asks it
    int card = 0;
    double stability = 0;
    double difficulty = 0;
    qint64 lastReview = 0; // seconds since 1970, UTC
    qint64 due = 0; // seconds since 1970, UTC

    bool operator==(const ScheduleRecord&) const = default;
};

// The names the export writes: stable identifiers for other programs, not texts for the learner.
QString KindName(AnswerKind kind);
QString VerdictName(AnswerVerdict verdict);
std::optional<AnswerKind> KindFromName(const QString& name);
std::optional<AnswerVerdict> VerdictFromName(const QString& name);

// The time as the file and the export write it: ISO 8601, UTC, milliseconds ("2026-03-02T09:00:00.000Z").
QString IsoTime(const QDateTime& time);
QDateTime FromIsoTime(const QString& text);

} // namespace vx
