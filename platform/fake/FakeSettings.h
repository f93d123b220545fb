/*
 * Holds settings in a map and counts every Write, and every flushed Write separately, so tests can
 * check how often values were saved.
 */
#pragma once
#include "platform/SettingsBackend.h"

#include <QMap>

namespace vx::platform {

// Settings in memory, keyed by "keyPath|valueName".
class FakeSettings : public SettingsBackend {
public:
    std::optional<QByteArray> Read(const QString& keyPath, const QString& valueName) override
    {
        const auto it = values.find(keyPath + '|' + valueName);
        if (it == values.end())
            return std::nullopt;
        return it.value();
    }
    bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool flush) override
    {
        ++writes;
        if (flush)
            ++flushes;
        // The counters above still advance when failing, and a failed write leaves any earlier
        // value for the key in place.
        if (failWrites)
            return false;
        values[keyPath + '|' + valueName] = value;
        return true;
    }
    QMap<QString, QByteArray> values;
    int writes = 0;
    int flushes = 0;
    bool failWrites = false;
};

} // namespace vx::platform
