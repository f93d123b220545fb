/*
 * Checks HasFreeSpace against the free bytes that the fake disk-space probe reports for the
 * program folder. It is true only when strictly more bytes are free than required, and false when
 * the probe fails or none is installed.
 */
#include "support/DiskSpace.h"

#include "platform/fake/FakePlatform.h"
#include "support/Globals.h"

#include <gtest/gtest.h>

#include <optional>

namespace vx {

// freeBytes is what the fake probe reports, with nullopt standing for a failed probe; required is
// a 32-bit request.
struct FreeSpaceCase {
    const char* name;
    std::optional<std::uint64_t> freeBytes;
    std::uint32_t required;
    bool expected;
};

class HasFreeSpaceCases : public ::testing::TestWithParam<FreeSpaceCase> { };

TEST_P(HasFreeSpaceCases, IsTrueOnlyWhenStrictlyMoreIsFree)
{
    const FreeSpaceCase& c = GetParam();
    platform::FakePlatform fakes;
    SetProgramFolder("/opt/voxtera");
    fakes.diskSpace.freeBytes = c.freeBytes;
    EXPECT_EQ(HasFreeSpace(c.required), c.expected);
    // The probe must be asked about the program folder set just before.
    EXPECT_EQ(fakes.diskSpace.askedFolder, "/opt/voxtera");
}

// The free count is 64-bit, so 4,294,967,396 free bytes stays above 300,000 instead of wrapping to
// 100. Equal amounts, even 0 against 0, count as not enough.
INSTANTIATE_TEST_SUITE_P(
    DiskSpace, HasFreeSpaceCases,
    ::testing::Values(FreeSpaceCase{"ExactlyEnoughIsNotEnough", 300'000, 300'000, false},
                      FreeSpaceCase{"OneByteMoreIsEnough", 300'001, 300'000, true},
                      FreeSpaceCase{"LessIsNotEnough", 299'999, 300'000, false},
                      // Amounts that would wrap in 32 bits to less than what is needed.
                      FreeSpaceCase{"MoreThanFourGigabytes", 4'294'967'296ULL + 100, 300'000, true},
                      FreeSpaceCase{"TerabytesAgainstTheLargestRequest", 5'000'000'000'000ULL, 4'294'967'295U, true},
                      FreeSpaceCase{"LargestRequestExactlyFree", 4'294'967'295ULL, 4'294'967'295U, false},
                      FreeSpaceCase{"ProbeFailureCountsAsFull", std::nullopt, 0, false},
                      FreeSpaceCase{"NothingFreeAndNothingNeeded", 0, 0, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DiskSpace, NoProbeCountsAsFull)
{
    platform::FakePlatform fakes;
    // Removes the probe entirely, so HasFreeSpace must treat its absence as no free space.
    fakes.services.diskSpace = nullptr;
    fakes.Install();
    EXPECT_FALSE(HasFreeSpace(0));
}

} // namespace vx
