#pragma once
// What every dialog can be opened with in a test: a unit of 22 named cards with sounds, the learner's settings,
// the run's sound and a progress store with 20 days of history.
#include "audio/SoundSystem.h"
#include "platform/fake/FakePlatform.h"
#include "practice/LessonSession.h"
#include "progress/FakeProgressClock.h"
#include "progress/GeneratedHistory.h"
#include "progress/ProgressStore.h"
#include "support/StageOptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vx {

class DialogsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        for (std::size_t i = 0; i < session_.Cards.size(); ++i) {
            WordCard& card = session_.Cards[i];
            card.WordSound = card.PhraseSound = card.Phrase2Sound = QByteArray("sound");
            card.Word = QStringLiteral("word%1").arg(i);
            card.Phrase = QStringLiteral("phrase %1").arg(i);
            card.Translation = QStringLiteral("tr%1").arg(i);
        }
        store_ = std::make_unique<ProgressStore>(
            ProgressStore::Options{folder_.path() + QStringLiteral("/progress.sqlite"), &clock_, {}});
        ASSERT_TRUE(store_->AddHistory(GeneratedHistory::Make(clock_.NowUtc(), 20, 600, 5)));
    }

    platform::FakePlatform fake_;
    StageOptions options_;
    LessonSession session_;
    QTemporaryDir folder_;
    FakeProgressClock clock_{QDateTime(QDate(2026, 3, 2), QTime(15, 0), Qt::UTC), 3 * 3600};
    std::unique_ptr<ProgressStore> store_;
    SoundSystem sound_;
};

} // namespace vx
