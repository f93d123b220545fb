/*
 * Builds a synthetic answer history from one seeded QRandomGenerator, so the order of draws fixes
 * the result: word difficulties first, then the days worked, then each day's answers with the
 * clock moving on by each answer's response time and pause. A word's difficulty raises its wrong
 * chance and response time. Practice, the day's place in the period from 0 to 1, lowers the wrong
 * chance and moves later days to higher units.
 */
#include "progress/GeneratedHistory.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace vx {

namespace {

// Our own sample of the course's kind of words, six units of ten.
const QStringList& Words()
{
    static const QStringList words = {
        "merge request", "code review",   "to commit",   "branch",          "to rebase",     "technical debt",
        "readable",      "edge case",     "nitpick",     "to deprecate",    "incident",      "outage",
        "to escalate",   "on-call",       "postmortem",  "root cause",      "to mitigate",   "rollback",
        "alert",         "severity",      "estimate",    "backlog",         "sprint",        "stakeholder",
        "deadline",      "to prioritise", "milestone",   "roadmap",         "blocker",       "scope creep",
        "vulnerability", "to encrypt",    "credentials", "least privilege", "to revoke",     "audit trail",
        "threat model",  "to sanitise",   "token",       "breach",          "schema",        "to migrate",
        "query",         "index",         "throughput",  "latency",         "to normalise",  "replica",
        "to shard",      "pipeline",      "container",   "to provision",    "load balancer", "to scale out",
        "region",        "availability",  "to deploy",   "configuration",   "cluster",       "failover",
    };
    return words;
}

} // namespace

std::vector<AnswerRecord> GeneratedHistory::Make(const QDateTime& endUtc, int days, int answers, quint32 seed)
{
    QRandomGenerator random(seed);
    const QStringList& words = Words();
    const int wordCount = static_cast<int>(words.size());
    // Some words stay hard: each word gets a difficulty from 0 (easy) to 1 (hard).
    std::vector<double> difficulty(static_cast<std::size_t>(wordCount));
    for (double& d : difficulty)
        d = random.generateDouble() < 0.2 ? 0.55 + 0.35 * random.generateDouble() : 0.3 * random.generateDouble();

    // Most days have a session or two; the answers spread over the days worked.
    std::vector<int> worked;
    for (int day = 0; day < days; ++day)
        if (random.generateDouble() < 0.8)
            worked.push_back(day);
    // When no day is drawn, the last day is worked, so the division below never divides by zero.
    if (worked.empty())
        worked.push_back(days - 1);
    // For example, 1000 answers over 25 worked days gives 40 a day.
    const int perDay = std::max(1, answers / static_cast<int>(worked.size()));

    std::vector<AnswerRecord> history;
    // A day can take up to 1.3 times perDay answers, so the total only comes near `answers`; the
    // extra perDay is room for that.
    history.reserve(static_cast<std::size_t>(answers) + static_cast<std::size_t>(perDay));
    const QDate lastDay = endUtc.date();
    for (int day : worked) {
        const double practice = static_cast<double>(day) / std::max(1, days - 1); // 0 at the start, 1 at the end
        // Day index days - 1 falls on endUtc's date. The first answer comes between 07:00 and
        // 16:59 UTC.
        QDateTime at(lastDay.addDays(day - (days - 1)), QTime(7 + random.bounded(10), random.bounded(60)), Qt::UTC);
        // With perDay 40 this is 28 + bounded(25), so 28 to 52 answers.
        const int count = std::max(1, perDay * 7 / 10 + random.bounded(perDay * 6 / 10 + 1));
        // Practice 0 gives unit 1, 0.5 gives unit 4, and 1 is capped at unit 6.
        const int unit = 1 + std::min(5, static_cast<int>(practice * 6));
        for (int i = 0; i < count; ++i) {
            const int card = random.bounded(10);
            // Ten words a unit across six units gives indexes 0 to 59, the whole list.
            const int wordIndex = (unit - 1) * 10 + card;
            const double d = difficulty[static_cast<std::size_t>(wordIndex)];
            // Stages are drawn from 1 to 4 only, so no generated answer has the speaking stage.
            const int stage = 1 + random.bounded(4);
            AnswerRecord a;
            a.time = at;
            a.unit = unit;
            a.card = card;
            a.word = words[wordIndex];
            a.stage = static_cast<StudyStage>(stage);
            a.kind = stage == 1 ? AnswerKind::GapLetter : stage == 4 ? AnswerKind::Typed : AnswerKind::ChoiceByEar;
            // For a word with d = 0.7, the wrong chance is 0.43 on the first day and 0.28 on the
            // last.
            const double wrongChance = std::clamp(0.08 + 0.5 * d - 0.15 * practice, 0.02, 0.9);
            const double roll = random.generateDouble();
            // The next 5% after the wrong chance is right but late.
            a.verdict = roll < wrongChance          ? AnswerVerdict::Wrong
                        : roll < wrongChance + 0.05 ? AnswerVerdict::RightLate
                                                    : AnswerVerdict::Right;
            a.responseMs = 1200 + random.bounded(5000) + static_cast<int>(d * 4000);
            // A long pause now and then splits the day into sessions.
            const qint64 next =
                a.responseMs + 2000 + random.bounded(6000) + (random.generateDouble() < 0.02 ? 40 * 60 * 1000 : 0);
            history.push_back(std::move(a));
            at = at.addMSecs(next);
        }
    }
    return history;
}

} // namespace vx
