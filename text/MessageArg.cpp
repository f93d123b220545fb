/*
 * Turns a message argument into the text that replaces its placeholder: a text as it stands, a
 * number in plain decimal, an absent argument as empty.
 */
#include "MessageArg.h"

#include <cmath>

namespace vx {

QString MessageArg::ToText() const
{
    if (const auto* text = std::get_if<QString>(&value_))
        return *text;
    if (const auto* number = std::get_if<double>(&value_)) {
        const double d = *number;
        // Whole values below 9e18 print as integers, so 3.0 gives "3"; others, such as 2.5, print
        // with up to 15 significant digits.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return {};
}

} // namespace vx
