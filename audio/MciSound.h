#pragma once
// The voice device: one wave file opened under a fixed alias, recorded into, replayed, sought, stopped and
// closed by command words. It shows nothing and never throws; every outcome is left in LastError and
// LastErrorText or returned.
#include <QString>
#include <cstdint>

namespace vx {

class MciSound {
public:
    // Part of every command, so that what one routine opens is what the next one stops, asks or closes.
    static inline const QString kAlias = QStringLiteral("vziyVSDQ9421");

    std::int32_t LastError() const { return lastError_; }
    QString LastErrorText() const { return lastErrorText_; }
    QString DeviceType() const { return deviceType_; }
    void SetDeviceType(const QString& type) { deviceType_ = type; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& path) { fileName_ = path; }

    // The command for a word: the word, one space and the word's tail (nothing for a word it does not know).
    QString Command(const QString& word) const;
    // Sends the word's command; LastError receives the result and LastErrorText its text (empty on success).
    void Send(const QString& word);
    // 1..8 for the device's mode name (short names 340..410), 0 for another reply, 9 when the query fails
    // (nothing open under the alias). Sets LastError; leaves LastErrorText alone.
    int Mode();
    // The id of the device open under the alias; 0 when none is.
    std::uint32_t DeviceId() const;
    // The form of the path to put into a command. This platform has no short names: the path itself when the
    // file exists, else empty (and the open then fails on the empty element).
    static QString ShortPath(const QString& path);

private:
    std::int32_t lastError_ = 0;
    QString lastErrorText_;
    QString deviceType_;
    QString fileName_;
};

// The run's one instance: the lesson window, the sound tests and the capability check all use it.
MciSound& TheMciSound();

} // namespace vx
