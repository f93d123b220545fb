/*
 * Scores each word of the padded phrase against the card's translation, position by position, and
 * returns the index of the best one.
 */
#include "practice/BestMatchingWord.h"

#include "course/CardText.h"

#include <algorithm>

namespace vx {

namespace {

int Score(const QString& candidate, const QString& word)
{
    const qsizetype shorter = std::min(candidate.size(), word.size());
    int score = 0;
    for (qsizetype j = 0; j < shorter; ++j)
        score += candidate[j].toCaseFolded() == word[j].toCaseFolded() ? 1 : 0;
    return score;
}

} // namespace

int BestMatchingWord(const QString& s, const QString& word, const std::vector<int>& ends)
{
    int best = 0;
    int bestScore = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const int from = k == 0 ? 2 : ends[k - 1] + 2;
        // Position `from` is string index from - 1, so in " ab cd " with ends {3, 6} the words
        // read are "ab" and "cd".
        const QString candidate = TrimSpaces(s.mid(from - 1, std::max(0, ends[k] - from + 1)));
        const int score = Score(candidate, word);
        if (score > bestScore) {
            bestScore = score;
            best = static_cast<int>(k);
        }
    }
    return best;
}

} // namespace vx
