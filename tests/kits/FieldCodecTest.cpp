/*
 * Checks Md5Hex, which gives the MD5 digest of bytes as uppercase hex through the platform's md5
 * service, and gives an empty text when that service fails or is absent.
 */
#include "support/FieldCodec.h"

#include "platform/fake/FakePlatform.h"

#include <gtest/gtest.h>

namespace vx {

TEST(Md5Hex, GivesTheRfc1321SuiteInUpperCaseHex)
{
    platform::FakePlatform fakes;
    // Known inputs with their digests, from the empty input up to an 80-character one.
    const std::pair<QByteArray, QString> suite[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // Each failure prints its input, so it is clear which pair differed.
    for (const auto& [input, digest] : suite)
        EXPECT_EQ(Md5Hex(input), digest) << input.constData();
}

TEST(Md5Hex, GivesTheEmptyTextWhenTheServiceFails)
{
    platform::FakePlatform fakes;
    // The fake md5 service is made to fail, and the failure shows only as an empty result.
    fakes.md5.fail = true;
    EXPECT_EQ(Md5Hex("abc"), "");
}

TEST(Md5Hex, GivesTheEmptyTextWithoutAService)
{
    platform::FakePlatform fakes;
    fakes.services.md5 = nullptr;
    fakes.Install();
    EXPECT_EQ(Md5Hex("abc"), "");
}

} // namespace vx
