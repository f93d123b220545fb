/*
 * Emulates a string-command wave audio device that holds one element at a time. SendString splits
 * a command, requires that it name the open element's alias, and moves the element between
 * Stopped, Playing and Recording over the shared SdlAudio. The element keeps its decoded samples
 * and a position. While playing, the live position is playStart plus what the Device voice has
 * played; while recording, it is position plus what has been captured. Settle notices a playback
 * that ran out, and Halt folds a running playback or recording back into the element, so both run
 * before any command changes state.
 */
#include "SdlMciDevice.h"

#include "SdlAudio.h"
#include "text/Catalog.h"

#include <QFile>

#include <chrono>
#include <thread>

namespace vx::platform {

namespace {

// Splits a command at spaces; a double-quoted part (an element path) may hold spaces and loses its quotes.
std::optional<QStringList> SplitCommand(const QString& command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    // any tells an empty quoted word, which is kept, from nothing between two spaces, which is
    // dropped.
    bool any = false;
    for (const QChar c : command) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (any)
        words << word;
    return words;
}

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Milliseconds(std::size_t samples)
{
    // The result truncates: 8000 samples at 16000 per second give 500.
    return QString::number(samples * 1000ULL / (SdlAudio::kRate * SdlAudio::kChannels));
}

} // namespace

SdlMciDevice::~SdlMciDevice()
{
    if (open_) {
        Halt();
        audio_.CloseCapture();
    }
}

bool SdlMciDevice::IsWord(const QString& word, Short shortName) const
{
    // Command words are matched without regard to case, as MCI does.
    const QString name = ShortName(shortName);
    // A name missing from the catalog, read as empty, matches no word.
    return !name.isEmpty() && Same(word, name);
}

bool SdlMciDevice::IsWait(const QString& word) const
{
    return IsWord(word, Short::WaitFlag);
}

void SdlMciDevice::Settle()
{
    if (open_ && open_->state == State::Playing && !audio_.Playing(SdlAudio::Voice::Device)) {
        // The voice ran out or its device was lost. For example, playStart 16000 and 8000 samples
        // played give position 24000, capped at the length.
        open_->position = std::min(open_->samples.size(), open_->playStart + audio_.Played(SdlAudio::Voice::Device));
        open_->state = State::Stopped;
    }
}

void SdlMciDevice::Halt()
{
    if (!open_)
        return;
    Element& e = *open_;
    if (e.state == State::Recording) {
        std::vector<std::int16_t> captured = audio_.StopCapture();
        // Recording replaces everything from the position on: 10000 samples at position 4000 with
        // 3000 captured leave 7000 samples, with the position at their end.
        e.samples.resize(e.position);
        e.samples.insert(e.samples.end(), captured.begin(), captured.end());
        e.position = e.samples.size();
    } else if (e.state == State::Playing) {
        audio_.Halt(SdlAudio::Voice::Device);
        e.position = std::min(e.samples.size(), e.playStart + audio_.Played(SdlAudio::Voice::Device));
    }
    e.state = State::Stopped;
}

std::uint32_t SdlMciDevice::SendString(const QString& command, QString* reply)
{
    if (reply)
        reply->clear();
    const std::optional<QStringList> split = SplitCommand(command);
    if (!split)
        return NoClosingQuote;
    const QStringList& words = *split;
    if (words.isEmpty())
        return MissingCommandString;
    const QString& verb = words[0];

    // open comes first because it names a file, not an open alias.
    if (IsWord(verb, Short::OpenWord))
        return Open(words);
    // status is matched literally; the other verbs go through catalog names.
    const bool isStatus = Same(verb, QStringLiteral("status"));
    const bool isCommand = isStatus || IsWord(verb, Short::CloseWord) || IsWord(verb, Short::PlayWord) ||
                           IsWord(verb, Short::StopWord) || IsWord(verb, Short::SeekWord) ||
                           IsWord(verb, Short::RecordWord);
    if (!isCommand)
        return UnrecognizedCommand;
    if (words.size() < 2)
        return MissingDeviceName;
    // Only one element can be open, so every other name is rejected.
    if (!open_ || !Same(words[1], open_->alias))
        return InvalidDeviceName;
    if (isStatus)
        return Status(words, reply);

    // The rest of the words: the seek target, then at most the wait flag.
    qsizetype next = 2;
    bool toEnd = false;
    if (IsWord(verb, Short::SeekWord)) {
        // Only "seek alias to start" and "seek alias to end" are accepted.
        if (words.size() < 4 || !Same(words[2], QStringLiteral("to")))
            return MissingParameter;
        if (Same(words[3], QStringLiteral("end")))
            toEnd = true;
        else if (!Same(words[3], QStringLiteral("start")))
            return UnrecognizedKeyword;
        next = 4;
    }
    bool wait = false;
    // wait is accepted after any command, but only play acts on it.
    if (next < words.size() && IsWait(words[next])) {
        wait = true;
        ++next;
    }
    if (next < words.size())
        return UnrecognizedKeyword;

    // The element is settled first, so a playback that has ended reads as stopped before the
    // command acts.
    Settle();
    Element& e = *open_;
    if (IsWord(verb, Short::CloseWord)) { // close
        Halt();
        audio_.CloseCapture();
        open_.reset();
    } else if (IsWord(verb, Short::StopWord)) { // stop
        Halt();
    } else if (IsWord(verb, Short::SeekWord)) { // seek
        Halt();
        e.position = toEnd ? e.samples.size() : 0;
    } else if (IsWord(verb, Short::RecordWord)) { // record
        Halt();
        // Recording resumes from the current position, so after a seek to end it appends to the
        // element.
        if (audio_.CaptureDevices() <= 0 || !audio_.StartCapture())
            return InputsUnsuitable;
        e.state = State::Recording;
    } else { // play
        Halt();
        // The voice gets only the samples from the position on, so Played counts from playStart.
        // At the end this vector is empty and the voice never starts.
        std::vector<std::int16_t> rest(e.samples.begin() + static_cast<std::ptrdiff_t>(e.position), e.samples.end());
        if (!audio_.Start(SdlAudio::Voice::Device, std::move(rest)))
            return OutputsUnsuitable;
        e.playStart = e.position;
        e.state = State::Playing;
        if (wait) {
            // Blocks the caller, polling every 5 ms, until the voice ends or its device is lost;
            // Settle then records the final position.
            while (audio_.Playing(SdlAudio::Voice::Device))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Settle();
        }
    }
    return 0;
}

std::uint32_t SdlMciDevice::Open(const QStringList& words)
{
    if (words.size() < 2)
        return MissingDeviceName;
    const qsizetype bang = words[1].indexOf('!');
    const QString type = bang < 0 ? words[1] : words[1].left(bang);
    const QString element = bang < 0 ? QString() : words[1].mid(bang + 1);
    if (!IsWord(type, Short::WaveDeviceType))
        return InvalidDeviceName;

    QString alias;
    // The form is open <type>!<path> alias <name>, where the type is the catalog's wave device
    // name; wait may appear among the options and is ignored.
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (Same(words[i], QStringLiteral("alias")) && i + 1 < words.size())
            alias = words[++i];
        else if (!IsWait(words[i]))
            return UnrecognizedKeyword;
    }
    if (alias.isEmpty())
        return MissingParameter;
    // A second open is refused: with the same alias it counts as taken, with another alias as the
    // device being busy.
    if (open_)
        return Same(open_->alias, alias) ? DuplicateAlias : OutputsInUse;

    if (element.isEmpty())
        return FileNotFound;
    QFile file(element);
    if (!file.exists())
        return FileNotFound;
    if (!file.open(QIODevice::ReadOnly))
        return InvalidFile;
    std::optional<std::vector<std::int16_t>> samples = SdlAudio::Decode(file.readAll());
    if (!samples)
        return InvalidFile;

    Element e;
    e.alias = alias;
    e.id = nextId_++;
    // Ids skip 0 on wraparound, since 0 is what DeviceId returns for no match and what CanRecord
    // rejects.
    if (nextId_ == 0)
        nextId_ = 1;
    e.samples = std::move(*samples);
    open_ = std::move(e);
    return 0;
}

std::uint32_t SdlMciDevice::Status(const QStringList& words, QString* reply)
{
    if (words.size() < 3)
        return MissingParameter;
    // The form is status <alias> <item> with an optional trailing wait; the items are mode, length
    // and position.
    if (words.size() > 3 && !(words.size() == 4 && IsWait(words[3])))
        return UnrecognizedKeyword;
    Settle();
    const Element& e = *open_;
    QString answer;
    if (Same(words[2], QStringLiteral("mode"))) {
        // The mode names of the catalog (short names 340 to 410): playing, stopped, recording.
        answer = ShortName(e.state == State::Playing     ? Short::ModePlaying
                           : e.state == State::Recording ? Short::ModeRecording
                                                         : Short::ModeStopped);
    } else if (Same(words[2], QStringLiteral("length"))) {
        // While recording, the captured samples are not yet in samples, so they are added to the
        // position.
        const std::size_t length =
            e.state == State::Recording ? e.position + audio_.CapturedSamples() : e.samples.size();
        answer = Milliseconds(length);
    } else if (Same(words[2], QStringLiteral("position"))) {
        std::size_t position = e.position;
        if (e.state == State::Recording)
            position += audio_.CapturedSamples();
        else if (e.state == State::Playing)
            position = std::min(e.samples.size(), e.playStart + audio_.Played(SdlAudio::Voice::Device));
        answer = Milliseconds(position);
    } else {
        return UnrecognizedKeyword;
    }
    if (reply)
        *reply = answer;
    return 0;
}

QString SdlMciDevice::ErrorText(std::uint32_t error)
{
    // The device's error texts are catalog messages, so translators reach them like every other text.
    switch (error) {
    case 0: return {};
    case InvalidDeviceId: return texts::DeviceBadId();
    case UnrecognizedKeyword: return texts::DeviceBadParameter();
    case UnrecognizedCommand: return texts::DeviceUnknownCommand();
    case InvalidDeviceName: return texts::DeviceNotOpen();
    case MissingCommandString: return texts::DeviceNoCommand();
    case MissingParameter: return texts::DeviceMissingParameter();
    case FileNotFound: return texts::DeviceFileNotFound();
    case DuplicateAlias: return texts::DeviceAliasTaken();
    case MissingDeviceName: return texts::DeviceNoName();
    case NoClosingQuote: return texts::DeviceNoQuote();
    case InvalidFile: return texts::DeviceBadFile();
    case OutputsInUse: return texts::DeviceOpenElsewhere();
    case OutputsUnsuitable: return texts::DeviceNoOutput();
    case InputsUnsuitable: return texts::DeviceNoInput();
    default: return texts::DeviceUnknownError(static_cast<double>(error));
    }
}

std::uint32_t SdlMciDevice::DeviceId(const QString& alias)
{
    return open_ && Same(alias, open_->alias) ? open_->id : 0;
}

bool SdlMciDevice::CanRecord(std::uint32_t deviceId, std::uint32_t* error)
{
    if (!open_ || deviceId == 0 || open_->id != deviceId) {
        if (error)
            *error = InvalidDeviceId;
        return false;
    }
    if (error)
        *error = 0;
    // error is 0 even when the result is false, because false then means only that no capture
    // device is present.
    return audio_.CaptureDevices() > 0;
}

std::vector<std::int16_t> SdlMciDevice::RecordedSamples(const QString& alias)
{
    static_assert(SdlAudio::kRate == kRecordingRate && SdlAudio::kChannels == 1, "recordings in the device format");
    // The result is empty while recording, since captured audio joins samples only when Halt runs;
    // otherwise it is a copy of the element's samples.
    if (!open_ || !Same(alias, open_->alias) || open_->state == State::Recording)
        return {};
    return open_->samples;
}

} // namespace vx::platform
