// Every text the learner reads comes from the catalog: no Cyrillic string literal may sit in the
// program's code, apart from the few captions that windows show exactly as written.
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace vx {
namespace {

// Matched exactly, double spaces included.
const QSet<QString> kAllowed{
    QStringLiteral("запоминаемое английское слово"),
    QStringLiteral("запоминаемое слово или фраза с его использованием"),
    QStringLiteral("Тестирование  редких окон"),
    QStringLiteral("значок  текущего этапа работы с уроком"),
};

struct Literal {
    QString text;
    // Line on which the literal opens, counted from 1.
    int line;
};

// A quote inside a number (1'000), as opposed to one that opens a character literal (u'x', L'x').
bool IsDigitSeparator(const QString& source, qsizetype at)
{
    // Walks back over letters, digits and underscores. The quote is a separator only if that token
    // starts with a digit: in 1'000 it starts at "1", but in u'x' it starts at "u".
    qsizetype start = at;
    while (start > 0 && (source[start - 1].isLetterOrNumber() || source[start - 1] == u'_'))
        --start;
    return start < at && source[start].isDigit();
}

// String literals of a C++ source (ordinary, prefixed and raw), with comments and character
// literals skipped. Escapes \uXXXX are decoded, so an escaped Cyrillic letter counts too.
std::vector<Literal> StringLiterals(const QString& source)
{
    std::vector<Literal> literals;
    const qsizetype n = source.size();
    int line = 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source[i];
        if (c == u'\n') {
            ++line;
        } else if (source.mid(i, 2) == u"//") {
            while (i < n && source[i] != u'\n')
                ++i;
            --i;
        } else if (source.mid(i, 2) == u"/*") {
            // An unclosed block comment runs to the end of the source. Its newlines are added to
            // line.
            const qsizetype end = source.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += static_cast<int>(source.mid(i, stop - i).count(u'\n'));
            i = stop - 1;
        } else if (c == u'\'' && !IsDigitSeparator(source, i)) {
            // Skips a character literal. A backslash skips the next character, so '\'' does not
            // end early.
            for (++i; i < n && source[i] != u'\'' && source[i] != u'\n'; ++i)
                if (source[i] == u'\\')
                    ++i;
        } else if (c == u'"') {
            // A raw literal is recognized only by an "R" just before the quote.
            const bool raw = i > 0 && source[i - 1] == u'R';
            Literal literal{{}, line};
            if (raw) {
                const qsizetype open = source.indexOf(u'(', i);
                // The closing sequence is ")" followed by the delimiter between the quote and "(",
                // then a quote.
                const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = source.indexOf(close, open);
                const qsizetype stop = end < 0 ? n : end;
                literal.text = source.mid(open + 1, stop - open - 1);
                line += static_cast<int>(literal.text.count(u'\n'));
                // Leaves i on the final quote, so the loop's ++i moves past the literal.
                i = stop + close.size() - 1;
            } else {
                // An ordinary literal ends at its closing quote or at the end of the line.
                for (++i; i < n && source[i] != u'"' && source[i] != u'\n'; ++i) {
                    if (source[i] == u'\\' && i + 1 < n) {
                        if (source[i + 1] == u'u' && i + 5 < n) {
                            literal.text += QChar(source.mid(i + 2, 4).toUShort(nullptr, 16));
                            i += 5;
                            continue;
                        }
                        // Other escapes keep the backslash and the escaped character, so \" does
                        // not end the literal.
                        literal.text += source[i];
                        ++i;
                    }
                    literal.text += source[i];
                }
            }
            literals.push_back(literal);
        }
    }
    return literals;
}

bool HasCyrillic(const QString& text)
{
    // U+0400 to U+04FF, the basic Cyrillic block.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

TEST(VisibleTextScan, FindsCyrillicLiteralsOutsideCommentsAndDecodesEscapes)
{
    const QString source = QStringLiteral(
        "// Привет\n/* мир */ auto a = \"Да\"; char q = '\"'; auto n = 1'000; auto b = R\"x(Нет)x\";\n"
        "char16_t w = u'\"'; auto c = u\"\\u0416\"; auto d = \"Тестирование  редких окон\"; auto e = \"ok\";");
    const auto literals = StringLiterals(source);
    // "Да", "Нет", the decoded "Ж", the allowed caption and "ok". The comments, the character
    // literals and 1'000 yield none.
    ASSERT_EQ(literals.size(), 5u);
    EXPECT_EQ(literals[0].text, QStringLiteral("Да"));
    // The literal opens on the second line, after the line comment.
    EXPECT_EQ(literals[0].line, 2);
    EXPECT_EQ(literals[1].text, QStringLiteral("Нет"));
    EXPECT_EQ(literals[2].text, QStringLiteral("Ж"));
    EXPECT_TRUE(kAllowed.contains(literals[3].text));
    EXPECT_FALSE(HasCyrillic(literals[4].text));
}

TEST(VisibleTextScan, ProgramCodeHoldsNoCyrillicTextOutsideTheCatalog)
{
    QStringList found;
    int files = 0;
    for (const char* folder :
         {"app", "lesson", "dialogs", "audio", "support", "course", "text", "platform", "practice", "widgets"}) {
        // The folders are searched below the source directory given by VOXTERA_SOURCE_DIR,
        // including subfolders.
        QDirIterator it(QStringLiteral(VOXTERA_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            ++files;
            // Sources are read as UTF-8.
            for (const Literal& literal : StringLiterals(QString::fromUtf8(file.readAll())))
                if (HasCyrillic(literal.text) && !kAllowed.contains(literal.text))
                    found << QStringLiteral("%1:%2: \"%3\"").arg(file.fileName()).arg(literal.line).arg(literal.text);
        }
    }
    // Guards against a wrong source directory, which would otherwise pass with nothing scanned.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(found.isEmpty()) << "texts the learner may read belong in text/catalog.ru.txt:\n"
                                 << qPrintable(found.join('\n'));
}

} // namespace
} // namespace vx
