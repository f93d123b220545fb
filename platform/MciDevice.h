#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace vx::platform {

// A string-command interpreter for the wave audio device, in the manner of MCI.
class MciDevice {
public:
    virtual ~MciDevice() = default;
    // Runs one command; returns 0 or an MCI-style error number; `reply` receives the command's answer.
    virtual std::uint32_t SendString(const QString& command, QString* reply) = 0;
    virtual QString ErrorText(std::uint32_t error) = 0;
    // The id of the device open under the alias, 0 when none is.
    virtual std::uint32_t DeviceId(const QString& alias) = 0;
    // Whether the device with this id can record; false for an unknown id.
    virtual bool CanRecord(std::uint32_t deviceId, std::uint32_t* error) = 0;

    // Recordings are 16-bit mono at this rate.
    static constexpr int kRecordingRate = 16000;
    // The samples of the element open under the alias, as recorded (for the voice analysis); empty when
    // nothing is open or the device keeps no samples.
    virtual std::vector<std::int16_t> RecordedSamples(const QString& alias)
    {
        static_cast<void>(alias);
        return {};
    }
};

} // namespace vx::platform
