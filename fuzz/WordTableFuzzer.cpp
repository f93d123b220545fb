// The learner's word table as the import reads it. The promises: every row with text is accounted for,
// as the header, an accepted card or a refused row, each once and in line order; a file refused whole
// lists no row; and every accepted card keeps the rules a unit file's card needs.
#include "FuzzCheck.h"

#include "course/ClozeText.h"
#include "course/WordTableImport.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdint>
#include <set>

namespace {

// Lines with text other than the separator, counted without the reader's record splitting: for input
// without quotes a record is exactly a line.
int LinesWithText(QByteArrayView bytes, QChar separator)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
    int count = 0;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        line.remove(separator);
        if (!line.trimmed().isEmpty())
            ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const vx::WordTableImport import({QStringLiteral("bug")}, {QStringLiteral("bug")});
    const vx::WordTableImport::Result result = import.Read(bytes);

    const bool rowsRead = !result.fileRefusal || *result.fileRefusal == vx::ImportRefusal::TooFewCards;
    if (!rowsRead) {
        VX_FUZZ_CHECK(result.accepted.empty() && result.refused.empty() && result.units.empty());
        return 0;
    }
    const std::size_t header = result.headerLine > 0 ? 1 : 0;
    VX_FUZZ_CHECK(result.accepted.size() + result.refused.size() + header == static_cast<std::size_t>(result.records));
    if (!bytes.contains('"'))
        VX_FUZZ_CHECK(result.records == LinesWithText(bytes, result.separator));

    std::set<int> lines;
    if (header)
        lines.insert(result.headerLine);
    for (const auto& row : result.accepted)
        VX_FUZZ_CHECK(lines.insert(row.line).second && row.line > result.headerLine);
    for (const auto& row : result.refused)
        VX_FUZZ_CHECK(lines.insert(row.line).second && row.line > result.headerLine);

    for (const auto& row : result.accepted) {
        const vx::WordCard& card = row.card;
        VX_FUZZ_CHECK(!card.Word.isEmpty() && !card.Translation.isEmpty());
        VX_FUZZ_CHECK(card.Phrase.isEmpty() == card.PhraseTranslation.isEmpty());
        // A phrase's gap is found where the gap exercise looks; no phrase, no gap.
        if (card.Phrase.isEmpty())
            VX_FUZZ_CHECK(card.ClozeTarget == QStringLiteral(" "));
        else
            VX_FUZZ_CHECK(vx::ClozeSearchText(card.PhraseTranslation).contains(card.ClozeTarget));
    }
    const std::size_t cards = result.accepted.size();
    VX_FUZZ_CHECK(result.units.size() == (cards < 22 ? 0 : (cards + 21) / 22));
    return 0;
}
