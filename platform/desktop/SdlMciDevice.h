#pragma once
// The voice device's string commands over SDL2: one wave element open under an alias at a time, recorded into
// memory from the capture device and replayed on the run's output device. The command words are the catalog's
// short names, the same ones the program builds its commands from.
//
//   <open> <type>!"<element>" alias <alias> [<wait>]     type: short name 90; the element must be a WAV file
//   <record> <alias>                                      replaces the data from the position onwards
//   <stop> <alias> [<wait>]
//   <seek> <alias> to start|end [<wait>]
//   <play> <alias> [<wait>]                               from the position to the end
//   <close> <alias> [<wait>]
//   status <alias> mode|length|position                   length and position in milliseconds
#include "platform/MciDevice.h"
#include "text/CatalogCodes.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vx::platform {

class SdlAudio;

class SdlMciDevice : public MciDevice {
public:
    // MCI's error numbers for the failures this device reports.
    enum Error : std::uint32_t {
        InvalidDeviceId = 257,
        UnrecognizedKeyword = 259,
        UnrecognizedCommand = 261,
        InvalidDeviceName = 263, // nothing open under the alias
        MissingCommandString = 267,
        MissingParameter = 273,
        FileNotFound = 275,
        DuplicateAlias = 289,
        MissingDeviceName = 292,
        NoClosingQuote = 294,
        InvalidFile = 296,
        OutputsInUse = 320,
        OutputsUnsuitable = 326,
        InputsUnsuitable = 328, // no capture device
    };

    explicit SdlMciDevice(SdlAudio& audio) : audio_(audio) { }
    ~SdlMciDevice() override;

    std::uint32_t SendString(const QString& command, QString* reply) override;
    QString ErrorText(std::uint32_t error) override;
    std::uint32_t DeviceId(const QString& alias) override;
    bool CanRecord(std::uint32_t deviceId, std::uint32_t* error) override;
    std::vector<std::int16_t> RecordedSamples(const QString& alias) override;

private:
    enum class State { Stopped, Playing, Recording };
    struct Element {
        QString alias;
        std::uint32_t id = 0;
        std::vector<std::int16_t> samples;
        std::size_t position = 0; // in samples
        std::size_t playStart = 0;
        State state = State::Stopped;
    };

    std::uint32_t Open(const QStringList& words);
    std::uint32_t Status(const QStringList& words, QString* reply);
    void Settle();
    void Halt();
    bool IsWord(const QString& word, Short shortName) const;
    bool IsWait(const QString& word) const;

    SdlAudio& audio_;
    std::optional<Element> open_;
    std::uint32_t nextId_ = 1;
};

} // namespace vx::platform
