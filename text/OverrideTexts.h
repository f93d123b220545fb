#pragma once
// Texts of the override file that replace built-in messages for the run. Entry lines are
// "[CODE]{TEXT}"; the file ends with a check line of 32 hexadecimal digits.
//
// The table is keyed by the codes actually present, so no number read from the file sizes anything;
// the texts stay as views into the one copy of the file's text.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace vx {

class OverrideTexts {
public:
    // The table of the run, filled by LoadOverrides.
    static OverrideTexts& Shared();

    // Splits a whole file's text: the final two characters (the line end) are dropped, the last 32
    // (or all, when fewer) are the check value and the rest is the body. False for a text of 20
    // characters or fewer.
    static bool SplitCheck(QStringView text, QStringView& body, QStringView& check);
    // The bytes whose MD5 digest is the check value: UTF-16LE of the body, then of the salt.
    static QByteArray CheckInput(QStringView body, QStringView salt);
    // One entry line of 8 characters or more: the decimal code between the first "[" and the first
    // "]" (0 to 2^31 - 1, digits only) and the text between the first "{" and the last "}".
    static bool ReadLine(QStringView line, std::int32_t& code, QStringView& text);
    // Calls `each(line)` for every line of the body; CR LF, CR and LF each end a line.
    template <typename Each> static void ForEachLine(QStringView body, Each each);

    // Makes the well-formed lines of the first `bodyLength` characters of `text` the table; a later
    // line with the same code replaces an earlier one.
    void Take(QString text, qsizetype bodyLength);
    void Clear();
    bool IsLoaded() const { return loaded_; }
    qsizetype Count() const { return static_cast<qsizetype>(entries_.size()); }
    // The text for the code; empty when the file has none.
    QStringView Find(std::int32_t code) const;

private:
    struct Entry {
        std::int32_t code;
        std::uint32_t offset; // the file is far below 4 G characters
        std::uint32_t length;
    };
    QString text_;
    std::vector<Entry> entries_; // sorted by code, one per code
    bool loaded_ = false;
};

template <typename Each> void OverrideTexts::ForEachLine(QStringView body, Each each)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\r' && c != u'\n')
            continue;
        each(body.sliced(start, i - start));
        if (c == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < body.size())
        each(body.sliced(start));
}

} // namespace vx
