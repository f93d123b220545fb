#pragma once
// A loaded, shown lesson window whose sound runs on SDL's disk driver at real speed: the output goes to out.raw
// in the test's folder, the capture device reads in.raw, and the clock and the event pump are the desktop's.
#include "tests/lesson/SpeechFixture.h"

#include "platform/desktop/DesktopBasics.h"
#include "platform/desktop/SdlAudioServices.h"
#include "tests/common/SdlDiskAudio.h"

#include <QFile>
#include <QThread>

#include <cstdint>
#include <memory>
#include <vector>

namespace vx::test {

class SdlSpeechFixture : public SpeechFixture {
protected:
    void SetUp() override
    {
        SpeechFixture::SetUp();
        outPath = folder_.path() + QStringLiteral("/out.raw");
        inPath = folder_.path() + QStringLiteral("/in.raw");
        UseSdlDiskDriver(outPath, inPath);
        WriteCapture({});
        audio = std::make_unique<platform::SdlAudioServices>();
        InstallSdlAudio(fake_, *audio);
        fake_.services.clock = &clock;
        fake_.services.events = &events;
        fake_.Install();
        ASSERT_TRUE(EnsureRecordingElement());
        Form().Parts().Speech().BlockingSleep = [](std::uint32_t ms) { QThread::msleep(ms); };
    }
    void TearDown() override
    {
        RestoreFakes();
        SpeechFixture::TearDown();
    }
    // The fakes back in place; closing the real devices completes the output file.
    void RestoreFakes()
    {
        fake_.services.waveOut = &fake_.waveOut;
        fake_.services.mci = &fake_.mci;
        fake_.services.codecs = &fake_.codecs;
        fake_.services.clock = &fake_.clock;
        fake_.services.events = &fake_.events;
        fake_.Install();
        audio.reset();
    }
    // The capture device reads the file from its start each time it opens, which every recording does.
    void WriteCapture(const std::vector<std::int16_t>& samples)
    {
        QFile in(inPath);
        ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * 2));
    }

    QString outPath;
    QString inPath;
    platform::DesktopTickClock clock;
    platform::DesktopEventPump events;
    std::unique_ptr<platform::SdlAudioServices> audio;
};

} // namespace vx::test
