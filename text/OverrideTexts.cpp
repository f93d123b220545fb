/*
 * Parses and holds the override file's texts. SplitCheck separates the body from its trailing
 * check value, CheckInput builds the bytes the check is taken over, and Take reads each
 * well-formed line of the body into a table sorted by code. The table owns one copy of the file
 * text and stores only offsets and lengths into it, so the views Find returns last until the next
 * Take or Clear. Shared gives the one table of the run.
 */
#include "OverrideTexts.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace vx {

OverrideTexts& OverrideTexts::Shared()
{
    static OverrideTexts table;
    return table;
}

bool OverrideTexts::SplitCheck(QStringView text, QStringView& body, QStringView& check)
{
    if (text.size() <= 20)
        return false;
    // A text too short to hold a whole check value has an empty body and a check that cannot match.
    const QStringView rest = text.chopped(2);
    // For a 100-character text the rest is 98 characters, the check is characters 66 to 97 and the
    // body is the first 66.
    check = rest.last(std::min<qsizetype>(32, rest.size()));
    body = rest.chopped(check.size());
    return true;
}

QByteArray OverrideTexts::CheckInput(QStringView body, QStringView salt)
{
    // Two bytes per UTF-16 unit, written little-endian whatever the host's byte order, so the
    // input bytes are the same on every platform.
    QByteArray bytes((body.size() + salt.size()) * 2, Qt::Uninitialized);
    char* out = bytes.data();
    for (const QStringView part : {body, salt}) {
        for (const QChar c : part) {
            qToLittleEndian<quint16>(c.unicode(), out);
            out += 2;
        }
    }
    return bytes;
}

bool OverrideTexts::ReadLine(QStringView line, std::int32_t& code, QStringView& text)
{
    if (line.size() < 8)
        return false;
    const qsizetype open = line.indexOf(u'[');
    const qsizetype close = line.indexOf(u']');
    // A close bracket before the open one, or right after it as in "[]", leaves no digits and
    // rejects the line.
    if (open < 0 || close <= open + 1)
        return false;
    std::int64_t value = 0;
    for (const QChar c : line.sliced(open + 1, close - open - 1)) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
        // Checked after every digit, so a long run of digits cannot overflow; 2147483648 is
        // rejected.
        if (value > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    const qsizetype first = line.indexOf(u'{');
    const qsizetype last = line.lastIndexOf(u'}');
    if (first < 0 || last <= first)
        return false;
    code = static_cast<std::int32_t>(value);
    text = line.sliced(first + 1, last - first - 1);
    return true;
}

void OverrideTexts::Take(QString text, qsizetype bodyLength)
{
    Clear();
    // Offsets and lengths are stored in 32 bits, so a longer text leaves the table empty and not
    // loaded.
    if (text.size() > static_cast<qsizetype>(std::numeric_limits<std::uint32_t>::max()))
        return;
    text_ = std::move(text);
    // bodyLength is clamped to the text, so a value past its end reads the whole text.
    const QStringView body = QStringView(text_).first(std::min(bodyLength, text_.size()));
    ForEachLine(body, [&](QStringView line) {
        std::int32_t code = 0;
        QStringView entry;
        if (ReadLine(line, code, entry))
            entries_.push_back({code, static_cast<std::uint32_t>(entry.data() - text_.constData()),
                                static_cast<std::uint32_t>(entry.size())});
    });
    // Keep the last line of each code.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
    std::vector<Entry> unique;
    unique.reserve(entries_.size());
    // stable_sort keeps file order within one code, so the last entry of each run is the latest
    // line; codes 5, 5, 7 keep the second 5 and the 7.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (i + 1 == entries_.size() || entries_[i + 1].code != entries_[i].code)
            unique.push_back(entries_[i]);
    entries_ = std::move(unique);
    loaded_ = true;
}

void OverrideTexts::Clear()
{
    text_.clear();
    // squeeze and shrink_to_fit give the memory back instead of only emptying the containers.
    text_.squeeze();
    entries_.clear();
    entries_.shrink_to_fit();
    loaded_ = false;
}

QStringView OverrideTexts::Find(std::int32_t code) const
{
    // The binary search relies on entries_ being sorted and one per code, as Take leaves it.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), code,
                                     [](const Entry& e, std::int32_t c) { return e.code < c; });
    if (it == entries_.end() || it->code != code)
        return {};
    return QStringView(text_).sliced(it->offset, it->length);
}

} // namespace vx
