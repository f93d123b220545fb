/*
 * Builds command strings from catalog command words and the fixed alias, sends them through the
 * platform's MCI device and keeps the outcome. Every command names the same alias, so the open has
 * to come before play, stop, seek, record, the mode query and close. Mode turns the device's text
 * reply into a number, and the run shares the single instance from TheMciSound.
 */
#include "MciSound.h"

#include "platform/MciDevice.h"
#include "platform/Platform.h"
#include "text/Catalog.h"

#include <QFileInfo>

namespace vx {

QString MciSound::Command(const QString& word) const
{
    const QString space = QStringLiteral(" ");
    const QString wait = ShortName(Short::WaitFlag);
    // Stays empty for a word no branch matches, so the command is that word plus one space. For
    // the open word with device type waveaudio, the result is the open word, then
    // waveaudio!"<path>" alias, the alias and the wait flag.
    QString tail;
    // Matching is exact and case-sensitive, in this order.
    if (word == ShortName(Short::OpenWord))
        tail = deviceType_ + '!' + '"' + ShortPath(fileName_) + '"' + space + QStringLiteral("alias") + space + kAlias +
               space + wait;
    else if (word == ShortName(Short::PlayWord))
        tail = kAlias;
    else if (word == ShortName(Short::StopWord))
        tail = kAlias + space + wait;
    else if (word == ShortName(Short::CloseWord))
        tail = kAlias + space + wait;
    else if (word == ShortName(Short::RecordWord))
        tail = kAlias;
    else if (word == ShortName(Short::SeekWord))
        tail = kAlias + space + QStringLiteral("to start") + space + wait;
    // The command stays in Unicode: the device takes paths as the file system has them.
    return word + space + tail;
}

void MciSound::Send(const QString& word)
{
    platform::MciDevice& device = *platform::Platform().mci;
    const std::uint32_t result = device.SendString(Command(word), nullptr);
    lastError_ = static_cast<std::int32_t>(result);
    // Capped at 127 characters and cleared on success, so an earlier error text never outlives a
    // command that worked.
    lastErrorText_ = result != 0 ? device.ErrorText(result).left(127) : QString();
}

int MciSound::Mode()
{
    platform::MciDevice& device = *platform::Platform().mci;
    QString reply;
    const std::uint32_t result =
        device.SendString(QStringLiteral("status ") + kAlias + QStringLiteral(" mode"), &reply);
    if (result != 0) {
        lastError_ = static_cast<std::int32_t>(result);
        // SoundCapability reads 9 as "nothing open under the alias" and then opens the device
        // itself.
        return 9;
    }
    lastError_ = 0;
    // The reply can carry a terminating NUL and whatever follows it; cutting there lets the exact
    // comparison below match.
    const qsizetype nul = reply.indexOf(QChar(0));
    if (nul >= 0)
        reply.truncate(nul);
    // The modes in the order that numbers them 1 to 8.
    static constexpr Short kModes[] = {Short::ModeNotReady, Short::ModePaused, Short::ModePlaying,
                                       Short::ModeStopped,  Short::ModeOpen,   Short::ModeRecording,
                                       Short::ModeSeeking,  Short::ModeParked};
    // The index plus one is the mode number: a reply equal to ModePlaying's name, at index 2,
    // gives 3.
    for (int i = 0; i < 8; ++i) {
        const QString name = ShortName(kModes[i]);
        // An empty catalog name is skipped, so an empty reply never counts as that mode.
        if (!name.isEmpty() && reply == name)
            return i + 1;
    }
    return 0;
}

std::uint32_t MciSound::DeviceId() const
{
    return platform::Platform().mci->DeviceId(kAlias);
}

QString MciSound::ShortPath(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    return path;
}

MciSound& TheMciSound()
{
    // A function-local static, made on the first call and shared by every caller after that.
    static MciSound sound;
    return sound;
}

} // namespace vx
