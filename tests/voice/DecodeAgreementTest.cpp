// The analysis reads the course's sounds with its own decoder; the player reads them with SDL's. Both must
// give the same samples, or the analysis would judge a different sound from the one the learner heard.
#include "platform/desktop/SdlAudio.h"
#include "tests/voice/VoiceSounds.h"
#include "voice/WaveDecoder.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

TEST(DecodeAgreementTest, TheCourseSoundsDecodeToSdlsSamplesExactly)
{
    for (const char* name : {"001/01-phrase", "004/07-word", "010/22-phrase2"}) {
        SCOPED_TRACE(name);
        QFile file(SourcePath(QStringLiteral("content/course/sounds/%1.wav").arg(QString::fromLatin1(name))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.readAll();
        const auto sdl = platform::SdlAudio::Decode(image);
        if (!sdl)
            GTEST_SKIP() << "SDL2 cannot be loaded here";
        const DecodedWave ours = DecodeWave(image);
        ASSERT_TRUE(ours.Ok());
        ASSERT_EQ(ours.samples.size(), sdl->size());
        EXPECT_EQ(ours.samples, SamplesToFloat(*sdl));
    }
}

} // namespace
} // namespace vx::test
