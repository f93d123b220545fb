#pragma once
#include <QString>
#include <vector>

namespace vx {

// The index of the word of `s` most like `word`. `ends` holds the 1-based positions in `s` where its words
// end; word k runs from position 2 (k = 0) or ends[k - 1] + 2 up to ends[k], trimmed of spaces. A word
// scores one for each position at which it and `word` have the same character, case ignored, over the
// shorter of the two. The first word with the highest score wins; 0 when nothing scores or there is no word.
int BestMatchingWord(const QString& s, const QString& word, const std::vector<int>& ends);

} // namespace vx
