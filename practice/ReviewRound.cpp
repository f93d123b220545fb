/*
 * Lists a review's source units; the set sorts and drops duplicates, so units 3, 1, 3, 4 give "1,
 * 3, 4".
 */
#include "practice/ReviewRound.h"

#include <QStringList>

#include <set>

namespace vx {

QString ReviewUnits(const ReviewRound& round)
{
    std::set<int> units;
    for (const ReviewCard& c : round.cards)
        units.insert(c.unit);
    QStringList names;
    for (const int unit : units)
        names << QString::number(unit);
    return names.join(QStringLiteral(", "));
}

} // namespace vx
