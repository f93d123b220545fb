/*
 * A table test of StripParentheses. It removes the text from the first "(" through the first ")"
 * after it, only when such a closing bracket exists. It then collapses runs of spaces to one
 * without trimming the ends.
 */
#include "course/ClozeText.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct StripCase {
    const char* name;
    const char16_t* text;
    const char16_t* stripped;
};

// Each table row becomes its own test, named by the row's name field.
class StripParenthesesCases : public ::testing::TestWithParam<StripCase> { };

TEST_P(StripParenthesesCases, RemovesTheFirstClosedPairOnceAndCollapsesSpaces)
{
    EXPECT_EQ(StripParentheses(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().stripped));
}

// The row "OnlyTheFirstPair" keeps a leading space, which shows that space runs are collapsed but
// the ends are not trimmed; in the nested row the removal ends at the first ")".
INSTANTIATE_TEST_SUITE_P(Table, StripParenthesesCases,
                         ::testing::Values(StripCase{"Closed", u"Он (не) прав", u"Он прав"},
                                           StripCase{"NoClosingBracket", u"Он (не прав", u"Он (не прав"},
                                           StripCase{"ClosingOnlyBeforeOpening", u"а) б (в", u"а) б (в"},
                                           StripCase{"OnlyTheFirstPair", u"(а) б (в)", u" б (в)"},
                                           StripCase{"NestedStopsAtFirstClose", u"а (б (в) г) д", u"а г) д"},
                                           StripCase{"NoBrackets", u"а    б  в", u"а б в"},
                                           StripCase{"Empty", u"", u""}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace vx
