#pragma once
// A temporary home for the settings file, with the real file store installed over the fake platform.
#include "platform/desktop/DesktopSettings.h"
#include "platform/fake/FakePlatform.h"
#include "support/RegistryStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace vx {

// The real store, counting the writes that reach it.
class CountingSettings : public platform::DesktopSettings {
public:
    using DesktopSettings::DesktopSettings;
    bool Write(const QString& keyPath, const QString& valueName, const QByteArray& value, bool flush) override
    {
        ++writes;
        return DesktopSettings::Write(keyPath, valueName, value, flush);
    }
    int writes = 0;
};

class SettingsHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        savedXdg_ = qgetenv("XDG_CONFIG_HOME");
        hadXdg_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
        Restart();
    }
    void TearDown() override
    {
        if (hadXdg_)
            qputenv("XDG_CONFIG_HOME", savedXdg_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // As a new run of the program: a store that reads the file afresh.
    void Restart()
    {
        store = std::make_unique<CountingSettings>();
        fake.services.settings = store.get();
        fake.Install();
    }
    QString Folder() const { return home_.path() + "/voxtera"; }
    QString FilePath() const { return Folder() + "/settings.ini"; }
    // Raw bytes of a value as the file on disk holds them.
    static std::optional<QByteArray> OnDisk(const QString& valueName)
    {
        platform::DesktopSettings fresh;
        return fresh.Read(SettingsKeyPath(), valueName);
    }
    static void PutOnDisk(const QString& valueName, const QByteArray& bytes)
    {
        platform::DesktopSettings other;
        ASSERT_TRUE(other.Write(SettingsKeyPath(), valueName, bytes, true));
    }
    QByteArray FileBytes() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    platform::FakePlatform fake;
    std::unique_ptr<CountingSettings> store;

private:
    QTemporaryDir home_;
    QByteArray savedXdg_;
    bool hadXdg_ = false;
};

} // namespace vx
