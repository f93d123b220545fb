#pragma once
// A program folder in a temporary directory with the file store, the codec and fake platform services in
// force, and the means to make unit files for it.
#include "UnitWriter.h"

#include "course/UnitCards.h"
#include "course/UnitFile.h"
#include "course/UnitLoader.h"
#include "course/UnitPrefetch.h"
#include "lesson/SharedUnits.h"
#include "platform/Platform.h"
#include "platform/fake/FakeFileSearch.h"
#include "platform/fake/FakeMessageBox.h"
#include "support/FileStore.h"
#include "support/Globals.h"
#include "support/SplashStatus.h"
#include "support/WaveImage.h"
#include "support/ZCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::test {

// The course as the tests reach it: under the program folder the fixture set, with a file store (which keeps no
// state), `codec` (none: the library's own) and `prefetch` (none: no read-ahead).
inline UnitLibrary TestUnits(ZCodec* codec = nullptr, UnitPrefetch* prefetch = nullptr)
{
    static FileStore store;
    return SharedUnits(RunServices{&store, nullptr, codec, nullptr, prefetch});
}
inline QString UnitFileName(int n)
{
    return TestUnits().FileName(n);
}
inline bool UnitExists(int n)
{
    return TestUnits().Exists(n);
}
inline UnitLoad LoadUnit(int n)
{
    return TestUnits().Load(n);
}
inline int FindLastUnit()
{
    return TestUnits().FindLast();
}

// The cards of the unit last loaded by LoadIntoMemory.
inline UnitCards& Loaded()
{
    static UnitCards cards;
    return cards;
}

// Loads unit n as the lesson does (taking `prefetch`'s read-ahead when it fits): its cards into Loaded() when
// they load. The loader's code.
inline int LoadIntoMemory(int n, UnitPrefetch* prefetch = nullptr)
{
    UnitLoad load = TestUnits(nullptr, prefetch).Load(n);
    if (load.cards)
        Loaded() = std::move(*load.cards);
    return load.result;
}

// A 16-bit mono PCM wave image of noise: it does not compress, so a few of them make a unit file of the
// minimum size.
inline QByteArray NoiseWave(int samples, std::uint32_t seed, int sampleRate = 8000)
{
    std::vector<std::int16_t> noise(static_cast<std::size_t>(samples));
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (std::int16_t& sample : noise) {
        x = x * 1664525u + 1013904223u;
        sample = static_cast<std::int16_t>(x >> 16);
    }
    return PcmWaveImage(noise, sampleRate);
}

// 22 cards with every field set, alternatives and Russian texts among them; about 220,000 bytes packed.
inline UnitCards SampleCards()
{
    UnitCards cards;
    for (int i = 0; i < UnitFile::kCards; ++i) {
        WordCard& c = cards[static_cast<std::size_t>(i)];
        const QString n = QString::number(i + 1);
        c.WordSound = NoiseWave(1000 + i, 3 * i + 1);
        c.PhraseSound = NoiseWave(1800 + 7 * i, 3 * i + 2);
        c.Phrase2Sound = NoiseWave(1900 + 5 * i, 3 * i + 3);
        c.Word = QStringLiteral("word ") + n;
        c.Translation = i % 3 == 0 ? QStringLiteral("слово %1###вариант %1").arg(n) : QStringLiteral("слово ") + n;
        c.Phrase = QStringLiteral("We use word %1 every day.").arg(n);
        c.Phrase2 = QStringLiteral("Word %1 is in the second phrase.").arg(n);
        c.Extra = i == 4 ? QString() : QStringLiteral("noun; note %1").arg(n);
        c.PhraseTranslation = QStringLiteral("Мы используем слово %1 каждый день.").arg(n);
        c.Phrase2Translation = i % 4 == 1 ? QStringLiteral("Ёлка %1###Ель %1").arg(n) : QStringLiteral("Ёж %1.").arg(n);
        c.ClozeTarget = QStringLiteral("слово");
    }
    return cards;
}

class CourseFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        SetProgramFolder(folder_.path());
        services_.fileSearch = &search_;
        services_.messageBox = &messages_;
        scoped_ = std::make_unique<platform::ScopedServices>(services_);
        SetFatalExitHook([this] { ++fatalExits_; });
        ASSERT_TRUE(QDir().mkpath(QFileInfo(UnitFileName(1)).absolutePath()));
    }

    void TearDown() override
    {
        SetFatalExitHook({});
        SetSplashStatusHandler({});
        scoped_.reset();
        SetProgramFolder(QString());
    }

    void WriteUnit(int n, const QByteArray& image)
    {
        QFile f(UnitFileName(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(image), image.size());
    }

    // Loads unit n with a codec that has no inflate routine: the load must fail with 50 and one fatal report
    // that names the binding fault.
    void ExpectInflateBindingFault(int n, UnitPrefetch* prefetch = nullptr)
    {
        ZCodec unbound(nullptr);
        EXPECT_EQ(TestUnits(&unbound, prefetch).Load(n).result, UnitNotInflated);
        EXPECT_EQ(fatalExits_, 1);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.shown[0].text.contains("14000009")) << messages_.shown[0].text.toStdString();
    }

    // A unit file from plain data, deflated fast (stored, by default).
    static QByteArray Pack(const QByteArray& plain, int level = 0) { return PackUnitFile(plain, level); }

    static QByteArray PlainOf(const UnitCards& cards)
    {
        std::optional<QByteArray> plain = BuildPlainData(cards);
        EXPECT_TRUE(plain.has_value());
        return plain.value_or(QByteArray());
    }

    QTemporaryDir folder_;
    platform::Services services_;
    platform::FakeFileSearch search_;
    platform::FakeMessageBox messages_;
    std::unique_ptr<platform::ScopedServices> scoped_;
    FileStore store_;
    ZCodec codec_;
    int fatalExits_ = 0;
};

} // namespace vx::test
