#include "app/ProgressSetup.h"
#include "platform/fake/FakePlatform.h"
#include "progress/FakeProgressClock.h"
#include "text/Catalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {
namespace {

AnswerRecord SomeAnswer(int i)
{
    AnswerRecord a;
    a.unit = 1;
    a.card = i % 22;
    a.word = QStringLiteral("word-%1").arg(i);
    a.kind = AnswerKind::Typed;
    a.stage = StudyStage::Typing;
    a.verdict = AnswerVerdict::Right;
    return a;
}

// The learner hears of trouble with the history once, in the catalog's words, after the step has run (the box
// waits for the event loop), and the answers keep coming.
TEST(ProgressSetupTest, TroubleIsToldOnceThroughTheMessageBoxAfterTheStep)
{
    platform::FakePlatform fake;
    QTemporaryDir folder;
    FakeProgressClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 30, 15), Qt::UTC));
    struct Case {
        const char* name;
        std::function<QString()> prepare; // returns the store's path
        std::function<QString()> expected;
    };
    const QString base = folder.path();
    const std::vector<Case> cases = {
        {"cannot open",
         [&] {
             QFile blocker(base + QStringLiteral("/blocked"));
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             return base + QStringLiteral("/blocked/voxtera/progress.sqlite");
         },
         [&] { return texts::ProgressCannotOpen(base + QStringLiteral("/blocked/voxtera/progress.sqlite")); }},
        {"damaged",
         [&] {
             EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/damaged")));
             QFile garbage(base + QStringLiteral("/damaged/progress.sqlite"));
             EXPECT_TRUE(garbage.open(QIODevice::WriteOnly));
             garbage.write(QByteArray(4096, 'x'));
             return base + QStringLiteral("/damaged/progress.sqlite");
         },
         [&] {
             return texts::ProgressDamaged(base + QStringLiteral("/damaged/progress-damaged-2026-04-01-083015.sqlite"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messageBox.shown.clear();
        auto store = OpenProgressStore(clock, c.prepare());
        for (int i = 0; i < 3; ++i)
            store->RecordAnswer(SomeAnswer(i));
        EXPECT_TRUE(fake.messageBox.shown.empty()) << "not in the middle of the step";
        QCoreApplication::processEvents();
        ASSERT_EQ(fake.messageBox.shown.size(), 1u);
        EXPECT_EQ(fake.messageBox.shown[0].text, c.expected());
        EXPECT_EQ(fake.messageBox.shown[0].style, StyleWord(box::Exclamation));
        store->RecordAnswer(SomeAnswer(9));
        QCoreApplication::processEvents();
        EXPECT_EQ(fake.messageBox.shown.size(), 1u) << "once";
    }
}

} // namespace
} // namespace vx
