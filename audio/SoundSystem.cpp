#include "SoundSystem.h"

#include "audio/MciSound.h"
#include "audio/SoundErrorForm.h"
#include "platform/CodecList.h"
#include "platform/EventPump.h"
#include "platform/MciDevice.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "platform/WaveOutput.h"
#include "support/Globals.h"
#include "support/SystemKit.h"
#include "support/WaveImage.h"
#include "text/Catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vx {

namespace {

std::uint32_t Now()
{
    return platform::Platform().clock->Ticks();
}

// Processes window events until `end` on the tick count, sleeping in the event wait rather than spinning.
// The difference, not the plain comparison, keeps this right when the count wraps.
void WaitUntil(std::uint32_t end)
{
    platform::EventPump& events = *platform::Platform().events;
    for (;;) {
        events.ProcessPending();
        const auto left = static_cast<std::int32_t>(end - Now());
        if (left <= 0)
            return;
        events.WaitForEvents(static_cast<std::uint32_t>(left));
    }
}

bool PlayImage(const QByteArray& image)
{
    return platform::Platform().waveOut->PlaySync(image);
}

// A tenth of a second of silence, 16 kHz mono 16-bit PCM: the format recordings are made in.
QByteArray SilentWave()
{
    return PcmWaveImage(std::vector<std::int16_t>(1600, 0));
}

} // namespace

void StopCue()
{
    platform::Platform().waveOut->Stop();
}

void SoundSystem::PlayCue(const QByteArray& cue)
{
    if (CuesOn && !Disabled)
        PlayImage(cue);
}

bool SoundSystem::TryCue(const QByteArray& cue)
{
    if (Disabled)
        return false;
    return PlayImage(cue);
}

std::int16_t SoundSystem::Speak(const QByteArray* sound)
{
    if (Disabled)
        return 10;

    bool played = false;
    std::uint32_t t0 = 0;
    for (int attempt = 0; attempt < 3 && !played; ++attempt) {
        t0 = Now();
        played = sound && PlayImage(*sound);
        if (played)
            Failures = 0;
        else
            WaitUntil(t0 + 300);
    }

    if (played || WarningsOff) {
        // Tenths of a second, rounded half up.
        const std::uint32_t tenths = (Now() - t0 + 50) / 100;
        return static_cast<std::int16_t>(std::min<std::uint32_t>(tenths, 32767 - 10) + 10);
    }

    if (SoundCapability() == 0) {
        if (ShowMessage(texts::NoOutputDevice, box::YesNo | box::Exclamation) == Answer::Yes)
            WarningsOff = true;
        return 10;
    }
    CodecHint = QStringLiteral("-1");
    SearchCodecs();
    if (CodecHint == QStringLiteral("-1")) {
        ShowSoundErrorForm(*this);
        return 10;
    }
    ShowMessage(texts::CardSoundFailed, box::Exclamation, CodecHint);
    ++Failures;
    if (Failures <= 2)
        return 10;
    if (ShowMessage(texts::CardSoundFailsAgain, box::YesNo | box::Stop | box::SecondDefault) == Answer::Yes)
        Disable();
    Failures = 0;
    return 10;
}

void SoundSystem::SearchCodecs()
{
    const QString wanted = ShortName(Short::CourseSoundCodec);
    if (wanted.isEmpty())
        return;
    // Every driver is looked at, so the last one that matches decides.
    for (const platform::CodecDriver& driver : platform::Platform().codecs->Drivers()) {
        const QString block = driver.shortName + QChar(0) + driver.longName + QChar(0) + driver.details;
        if (!block.contains(wanted, Qt::CaseInsensitive))
            continue;
        if (driver.enabled)
            CodecHint = texts::CodecPresent();
        else
            CodecHint = texts::CodecDisabled();
    }
}

int SoundCapability()
{
    if (platform::Platform().waveOut->OutputDeviceCount() == 0)
        return 0;

    platform::MciDevice& mci = *platform::Platform().mci;
    MciSound& device = TheMciSound();
    bool canRecord = false;
    std::uint32_t error = 0;
    if (device.Mode() == 9) {
        device.SetDeviceType(QStringLiteral("waveaudio"));
        device.SetFileName(ProgramFolder() + ShortName(Short::RecordingElement));
        EnsureRecordingElement();
        device.Send(ShortName(Short::OpenWord));
        // A device that never opens would keep this wait going for ever: after the bound, the output device
        // is known to be there and recording is taken as unavailable. The open is synchronous, so one that
        // failed will bring no id at all.
        const bool opened = device.LastError() == 0;
        const std::uint32_t start = Now();
        std::uint32_t id = device.DeviceId();
        platform::EventPump& events = *platform::Platform().events;
        while (opened && id == 0 && Now() - start < kDeviceIdWaitMilliseconds) {
            events.ProcessPending();
            events.WaitForEvents(std::min<std::uint32_t>(20, kDeviceIdWaitMilliseconds - (Now() - start)));
            id = device.DeviceId();
        }
        if (id != 0)
            canRecord = mci.CanRecord(id, &error);
        device.Send(ShortName(Short::CloseWord));
    } else {
        canRecord = mci.CanRecord(device.DeviceId(), &error);
    }
    return canRecord && error == 0 ? 2 : 1;
}

void Wait(float seconds)
{
    const double ms = 1000.0 * static_cast<double>(seconds);
    if (!(ms > 0))
        return;
    const auto span = static_cast<std::uint32_t>(std::min(ms + 0.5, 2147483647.0));
    WaitUntil(Now() + span);
}

void SoundSystem::Disable()
{
    ShowMessage(texts::SoundOffForRun, box::Information);
    Disabled = true;
}

bool EnsureRecordingElement()
{
    const QString path = ProgramFolder() + ShortName(Short::RecordingElement);
    if (QFileInfo::exists(path))
        return true;
    if (ProgramFolder().isEmpty() || ShortName(Short::RecordingElement).isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray wave = SilentWave();
    return file.write(wave) == wave.size() && file.flush();
}

} // namespace vx
