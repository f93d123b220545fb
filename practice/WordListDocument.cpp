/*
 * Builds the word-list document from parts the caller strings together: CollectCards gathers each
 * card's three texts, ReadTemplate decodes the template, Fill substitutes the placeholders and
 * Write saves the result. When fewer than kCardCount cards are given, Fill first drops the
 * template lines that only name absent cards. It then makes a single left-to-right regex pass, so
 * inserted text is never scanned again. Every inserted text goes through EscapeHtml.
 */
#include "WordListDocument.h"

#include "course/CardKind.h"
#include "course/CardText.h"
#include "practice/LessonState.h"
#include "support/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace vx {

std::vector<WordListDocument::CardTexts> WordListDocument::CollectCards(const UnitCards& cards, int translationIndex)
{
    // Entry i is what the placeholders numbered i read, so the order of `cards` is kept.
    std::vector<CardTexts> texts;
    texts.reserve(cards.size());
    for (const WordCard& card : cards)
        texts.push_back({CardText(card, CardKind::Word, translationIndex),
                         CardText(card, CardKind::Phrase, translationIndex),
                         CardText(card, CardKind::Translation, translationIndex)});
    return texts;
}

QString WordListDocument::Fill(const QString& templateText, const std::vector<CardTexts>& cards, int unit)
{
    return Fill(templateText, cards, QString::number(unit));
}

QString WordListDocument::Fill(const QString& templateText, const std::vector<CardTexts>& cards, const QString& unit)
{
    // Case-sensitive; the trailing "%" keeps card 1's placeholders apart from those of cards 10 to 19.
    static const QRegularExpression kPlaceholder(QStringLiteral("%(?:([ner])(0|[1-9][0-9]?)|l)%"));
    QString out;
    out.reserve(templateText.size() * 2);
    // A line is kept unless it names cards and each card it names is missing from the list.
    const auto missing = [&cards](std::size_t card) {
        return card >= cards.size() && card < static_cast<std::size_t>(kCardCount);
    };
    const auto keepLine = [&](QStringView line) {
        // With 20 cards, "%n20% %r21%" is dropped, while "%l% %n3%" is kept, since %l% names no
        // card.
        bool namesCards = false;
        for (auto it = kPlaceholder.globalMatch(line.toString()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength(1) == 0)
                continue;
            const auto card = static_cast<std::size_t>(m.captured(2).toInt());
            if (!missing(card))
                return true;
            namesCards = true;
        }
        return !namesCards;
    };
    QString kept;
    if (cards.size() < static_cast<std::size_t>(kCardCount)) {
        kept.reserve(templateText.size());
        // Each line keeps its own newline, and a last line without one ends at the end of the
        // text.
        for (qsizetype start = 0; start < templateText.size();) {
            const qsizetype newline = templateText.indexOf(QLatin1Char('\n'), start);
            const qsizetype end = newline < 0 ? templateText.size() : newline + 1;
            const QStringView line = QStringView(templateText).mid(start, end - start);
            if (keepLine(line))
                kept += line;
            start = end;
        }
    }
    const QString& source = cards.size() < static_cast<std::size_t>(kCardCount) ? kept : templateText;
    qsizetype from = 0;
    for (auto it = kPlaceholder.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString replacement;
        if (m.capturedLength(1) == 0) {
            replacement = EscapeHtml(unit);
        } else {
            const auto card = static_cast<std::size_t>(m.captured(2).toInt());
            // `from` stays where it is, so the unmatched text is copied along with the next
            // segment.
            if (card >= static_cast<std::size_t>(kCardCount))
                continue; // not a placeholder of a unit: left as it is
            // A missing card leaves the replacement empty, so its placeholder disappears.
            if (card < cards.size()) {
                const CardTexts& texts = cards[card];
                const QChar which = m.captured(1).at(0);
                // 'r' is the only other letter the pattern allows, so it reads the translation.
                const QString& text = which == u'n' ? texts.word : which == u'e' ? texts.phrase : texts.translation;
                replacement = EscapeHtml(text);
            }
        }
        out += QStringView(source).mid(from, m.capturedStart() - from);
        out += replacement;
        from = m.capturedEnd();
    }
    out += QStringView(source).mid(from);
    return out;
}

QString WordListDocument::EscapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Works one character at a time, so the '&' of an inserted reference is never escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString WordListDocument::DataFolder()
{
    return LearnerDataFolder();
}

std::optional<QString> WordListDocument::ReadTemplate(const QString& path)
{
    QFile file(path);
    // The isFile check turns away a directory or a missing path before the open.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Stateless, so one call decodes the whole text and hasError reports any invalid sequence in
    // it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // A leading byte order mark is dropped so that it does not reach the document.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool WordListDocument::Write(const QString& path, const QString& text)
{
    const QFileInfo info(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // QSaveFile writes beside the target and renames over it on commit; a failed write removes its file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString whole = text;
    if (!whole.endsWith(QLatin1String("\r\n")))
        whole += QLatin1String("\r\n");
    const QByteArray bytes = whole.toUtf8();
    // A short write cancels, so the commit discards the temporary file and leaves any existing
    // target untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    // The result of commit counts too: a failed rename gives false.
    return file.commit();
}

} // namespace vx
