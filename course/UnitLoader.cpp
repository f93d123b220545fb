/*
 * Turns inflated unit data into 22 cards. ParseUnitData reads the seven-character length fields at
 * the end, checks that the sections fit before them, then unscrambles each section where it lies
 * and has ParseSection read its three sound blocks and eight texts in file order. ReadBlob and
 * ReadText share one offset per section and move it past each field; the first malformed field
 * ends the parse with nothing.
 */
#include "UnitLoader.h"

#include "course/UnitCards.h"
#include "course/UnitFile.h"
#include "support/ByteKit.h"
#include "text/StrKit.h"

#include <bit>
#include <cstring>

namespace vx {

namespace {

std::optional<qint32> ReadLength(QByteArrayView section, qsizetype offset)
{
    // Fewer than four bytes left fails; on a section under four bytes the bound is negative, so
    // every offset fails.
    if (offset < 0 || offset > section.size() - 4)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(section.data() + offset);
    // Built byte by byte, so host byte order does not matter; a set top bit gives a negative
    // length, which both readers refuse.
    const quint32 raw = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    return static_cast<qint32>(raw);
}

// Fills `card` from an unscrambled section; false on the first malformed field.
bool ParseSection(QByteArrayView section, WordCard& card)
{
    qsizetype offset = 0;
    QByteArray* const blobs[UnitFile::kBlobFields] = {&card.WordSound, &card.PhraseSound, &card.Phrase2Sound};
    for (QByteArray* blob : blobs) {
        std::optional<QByteArray> b = ReadBlob(section, offset);
        if (!b)
            return false;
        *blob = std::move(*b);
    }
    const auto texts = TextFields(card);
    for (QString* text : texts) {
        std::optional<QString> t = ReadText(section, offset);
        if (!t)
            return false;
        *text = std::move(*t);
    }
    return true;
}

} // namespace

std::optional<QByteArray> ReadBlob(QByteArrayView section, qsizetype& offset)
{
    const std::optional<qint32> length = ReadLength(section, offset);
    if (!length || *length < 0 || *length > section.size() - 1)
        return std::nullopt;
    const qsizetype start = offset + 4;
    const qsizetype next = start + *length;
    // Example: in a 10-byte section at offset 0, a 5-byte block ends at 9 and passes; a 6-byte one
    // would end at 10 and fails.
    if (next >= section.size())
        return std::nullopt;
    offset = next;
    return QByteArray(section.data() + start, *length);
}

std::optional<QString> ReadText(QByteArrayView section, qsizetype& offset)
{
    const std::optional<qint32> length = ReadLength(section, offset);
    if (!length || *length < 0)
        return std::nullopt;
    const qsizetype start = offset + 4;
    if (*length > section.size() - start)
        return std::nullopt;
    // UTF-16LE; a stray odd byte at the end carries no character.
    QString text(*length / 2, Qt::Uninitialized);
    // Example: a length of 5 copies two characters (four bytes), yet offset still moves past all
    // five.
    std::memcpy(text.data(), section.data() + start, static_cast<std::size_t>(text.size()) * 2);
    if constexpr (std::endian::native == std::endian::big) {
        for (QChar& c : text)
            c = QChar(static_cast<char16_t>((c.unicode() >> 8) | (c.unicode() << 8)));
    }
    offset = start + *length;
    return text;
}

std::optional<UnitCards> ParseUnitData(QByteArray& plain)
{
    const qsizetype plainSize = plain.size();
    if (plainSize < UnitFile::kDirectoryBytes)
        return std::nullopt;
    const qsizetype directory = plainSize - UnitFile::kDirectoryBytes;
    qint64 lengths[UnitFile::kCards];
    qint64 total = 0;
    for (int i = 0; i < UnitFile::kCards; ++i) {
        const std::optional<qint64> length = ParseDirectoryField(
            QByteArrayView(plain.constData() + directory + i * UnitFile::kFieldWidth, UnitFile::kFieldWidth));
        if (!length)
            return std::nullopt;
        lengths[i] = *length;
        total += *length;
    }
    // Every section must end by the directory; any bytes between the last section and the
    // directory are ignored.
    if (total > directory)
        return std::nullopt;

    // The plain buffer is ours alone: sections are unscrambled where they lie and the fields copied out.
    char* data = plain.data();
    qint64 offset = 0;
    UnitCards cards;
    for (int i = 0; i < UnitFile::kCards; ++i) {
        // The unscramble comes before the parse and is done even for a section that then fails, so
        // a failed parse leaves the caller's buffer partly changed.
        UnscrambleSection(data + offset, lengths[i]);
        if (!ParseSection(QByteArrayView(data + offset, static_cast<qsizetype>(lengths[i])),
                          cards[static_cast<std::size_t>(i)]))
            return std::nullopt;
        offset += lengths[i];
    }
    return cards;
}

} // namespace vx
