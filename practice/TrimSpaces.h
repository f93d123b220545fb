#pragma once
// Trimming as the lesson's texts are trimmed: spaces only, never tabs or line breaks.
#include <QString>

namespace vx {

inline QString TrimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace vx
