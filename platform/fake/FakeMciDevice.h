#pragma once
#include "platform/MciDevice.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace vx::platform {

// Records every command; answers from `replies` (by command text) and `errors` (by command text).
// `onCommand` runs before the answer is read, so a test can change state in reply to a command.
class FakeMciDevice : public MciDevice {
public:
    std::uint32_t SendString(const QString& command, QString* reply) override
    {
        commands << command;
        if (onCommand)
            onCommand(command);
        if (reply)
            *reply = replies.value(command);
        return errors.value(command, defaultError);
    }
    QString ErrorText(std::uint32_t error) override
    {
        return error ? QStringLiteral("error %1").arg(error) : QString();
    }
    std::uint32_t DeviceId(const QString& alias) override { return ids.value(alias, 0); }
    bool CanRecord(std::uint32_t deviceId, std::uint32_t* error) override
    {
        capsAsked << deviceId;
        if (error)
            *error = 0;
        return canRecord;
    }

    std::vector<std::int16_t> RecordedSamples(const QString& alias) override
    {
        recordedAsked << alias;
        return recorded;
    }

    QStringList commands;
    QMap<QString, QString> replies;
    QMap<QString, std::uint32_t> errors;
    QMap<QString, std::uint32_t> ids;
    std::uint32_t defaultError = 0;
    std::function<void(const QString&)> onCommand;
    bool canRecord = true;
    QList<std::uint32_t> capsAsked;
    std::vector<std::int16_t> recorded;
    QStringList recordedAsked;
};

} // namespace vx::platform
