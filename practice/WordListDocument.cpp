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
    qsizetype from = 0;
    for (auto it = kPlaceholder.globalMatch(templateText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString replacement;
        if (m.capturedLength(1) == 0) {
            replacement = EscapeHtml(unit);
        } else {
            const auto card = static_cast<std::size_t>(m.captured(2).toInt());
            if (card >= cards.size() || card >= static_cast<std::size_t>(kCardCount))
                continue; // not a placeholder of this unit: left as it is
            const CardTexts& texts = cards[card];
            const QChar which = m.captured(1).at(0);
            const QString& text = which == u'n' ? texts.word : which == u'e' ? texts.phrase : texts.translation;
            replacement = EscapeHtml(text);
        }
        out += QStringView(templateText).mid(from, m.capturedStart() - from);
        out += replacement;
        from = m.capturedEnd();
    }
    out += QStringView(templateText).mid(from);
    return out;
}

QString WordListDocument::EscapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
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
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool WordListDocument::Write(const QString& path, const QString& text)
{
    const QFileInfo info(path);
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
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace vx
