// Temporary stand-in until the enciphered catalog is generated; replaced by the real catalog.
#include "Catalog.h"
#include "Cp1251.h"
#include "FixedNames.h"

#include <QMap>

namespace vx {

QString MessageArg::ToText() const
{
    // A text is used as it is. A double is written with up to 17 significant digits, enough to
    // read back the same value. Anything else gives the empty text.
    if (const auto* t = std::get_if<QString>(&value_))
        return *t;
    if (const auto* d = std::get_if<double>(&value_))
        return QString::number(*d, 'g', 17);
    return {};
}

QString MessageText(int code, const MessageArg& arg1, const MessageArg& arg2)
{
    QString t = code == 0 ? QStringLiteral("0") : QStringLiteral("msg%1 %1 %2").arg(code);
    return t.replace("%1", arg1.ToText()).replace("%2", arg2.ToText());
}

// Every message box answers 1 without showing anything.
int ShowMessage(int, int, const MessageArg&, const MessageArg&) { return 1; }

QString ShortName(int code)
{
    // A code not listed here gives an empty string through QMap::value.
    static const QMap<int, QString> names{{10, "Open"}, {20, "Close"}, {30, "Play"}, {50, "Stop"}, {70, "wait"},
        {80, "seek"}, {90, "waveaudio"}, {130, "record"}, {140, "Software\\Voxtera Learning\\"},
        {150, "/data/voice.wav"}, {160, "/docs/guide.html"}, {190, "/wordlist.html"},
        {210, "/docs/wordlist-template.html"}, {230, "IMA ADPCM"}, {270, ".dat"}, {280, "/data/cue-"}};
    return names.value(code);
}

void ReportFatal(int, std::int32_t, const QString&) {}
void LoadOverrides(const QString&, const QString&) {}
void DumpCatalog(const QString&) {}

QString FixedName(Fixed name)
{
    // StageHelpDocument has no case here, so it falls through to the empty name.
    switch (name) {
    case Fixed::UnitFilePrefix: return "/units/unit";
    case Fixed::UnitFileExtension: return ".vxu";
    case Fixed::SoundHelpDocument: return "/docs/sound-help.html";
    case Fixed::DumpSwitch: return "/dumpcatalog";
    case Fixed::DumpFileName: return "/catalog-dump.txt";
    case Fixed::OverrideFileName: return "/texts.txt";
    }
    return {};
}

QString OverrideSalt() { return "Vx7mQ2pL"; }

// The bytes are read as Latin-1, so Cyrillic bytes come out as Latin-1 characters.
QString AnsiToUnicode(QByteArrayView bytes) { return QString::fromLatin1(bytes); }
QByteArray UnicodeToAnsi(QStringView text, bool* ok)
{
    // This reports every text as fitting. toLatin1 itself turns characters outside Latin-1 into
    // '?'.
    if (ok)
        *ok = true;
    return text.toLatin1();
}

} // namespace vx
