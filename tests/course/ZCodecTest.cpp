/*
 * Tests ZCodec, which inflates a zlib stream in the buffer it is given. A whole stream whose
 * output stays under the limit replaces the buffer and sets ErrorNumber to 0. Empty, damaged,
 * cut-off or oversized input leaves the buffer untouched and reports kNoOutput. Streams are made
 * here with zlib's compress2, so the codec is checked against the library's own output.
 * InflateOrFail passes these results through, but for a codec built without an inflate routine it
 * shows a message and calls the fatal-exit hook; the fixture supplies a fake message box and a
 * counting hook so the test process survives.
 */
#include "support/ZCodec.h"

#include "platform/Platform.h"
#include "platform/fake/FakeMessageBox.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>

namespace vx {
namespace {

// compressBound gives the largest size compress2 can write, and the buffer is then cut to the
// length it reports. A failed compression is recorded, but the test goes on.
QByteArray Deflate(const QByteArray& plain, int level = 1)
{
    uLongf length = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                        reinterpret_cast<const Bytef*>(plain.constData()), static_cast<uLong>(plain.size()), level),
              Z_OK);
    out.resize(static_cast<qsizetype>(length));
    return out;
}

// Bytes come from the index, and i >> 9 changes the pattern every 512 bytes. For example, i = 512
// gives 3584 ^ 1 = 3585, stored as its low byte 0x01.
QByteArray Pattern(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7) ^ (i >> 9));
    return data;
}

TEST(ZCodec, InflatesAStreamInPlace)
{
    const QByteArray plain = Pattern(100'000);
    QByteArray buffer = Deflate(plain);
    ZCodec codec;
    codec.Inflate(buffer);
    EXPECT_EQ(codec.ErrorNumber(), 0);
    EXPECT_EQ(buffer, plain);
}

// The limit: data must be shorter than 12,000,000 bytes; data that fills it is refused, whatever zlib says.
TEST(ZCodec, AcceptsDataJustUnderTheLimitAndRefusesDataThatFillsIt)
{
    struct Case {
        qsizetype size;
        std::int32_t error;
    };
    for (const Case c :
         {Case{11'999'999, 0}, Case{12'000'000, ZCodec::kNoOutput}, Case{12'000'001, ZCodec::kNoOutput}}) {
        SCOPED_TRACE(c.size);
        const QByteArray plain(c.size, 'v');
        const QByteArray stream = Deflate(plain);
        QByteArray buffer = stream;
        ZCodec codec;
        codec.Inflate(buffer);
        EXPECT_EQ(codec.ErrorNumber(), c.error);
        // On refusal the buffer still holds the compressed stream, not partial output.
        EXPECT_EQ(buffer, c.error == 0 ? plain : stream);
    }
}

TEST(ZCodec, RefusesWhatIsNotAWholeStreamAndLeavesTheBuffer)
{
    const QByteArray stream = Deflate(Pattern(50'000));
    QByteArray damaged = stream;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    // Empty input, text that is no stream, a stream one byte short, only its first two bytes, and
    // a stream with a middle byte flipped.
    const QByteArray cases[] = {QByteArray(), QByteArray("not a zlib stream at all"), stream.left(stream.size() - 1),
                                stream.left(2), damaged};
    for (const QByteArray& input : cases) {
        QByteArray buffer = input;
        ZCodec codec;
        codec.Inflate(buffer);
        EXPECT_EQ(codec.ErrorNumber(), ZCodec::kNoOutput) << input.size();
        EXPECT_EQ(buffer, input);
    }
}

TEST(ZCodec, ErrorNumberDescribesOnlyTheLastCall)
{
    ZCodec codec;
    QByteArray bad("xx");
    codec.Inflate(bad);
    ASSERT_EQ(codec.ErrorNumber(), ZCodec::kNoOutput);
    QByteArray good = Deflate("abc");
    codec.Inflate(good);
    EXPECT_EQ(codec.ErrorNumber(), 0);
    EXPECT_EQ(good, "abc");
}

// Swaps in a fake message box for the platform services and a hook that counts fatal exits, so a
// fault is seen here instead of ending the test run. TearDown removes the hook first, then the
// services.
class InflateOrFailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services_.messageBox = &messages_;
        scoped_ = std::make_unique<platform::ScopedServices>(services_);
        SetFatalExitHook([this] { ++exits_; });
    }
    void TearDown() override
    {
        SetFatalExitHook({});
        scoped_.reset();
    }

    platform::Services services_;
    platform::FakeMessageBox messages_;
    std::unique_ptr<platform::ScopedServices> scoped_;
    int exits_ = 0;
};

TEST_F(InflateOrFailTest, ReturnsTheCodecResultWithoutEndingTheProgram)
{
    ZCodec codec;
    QByteArray good = Deflate("abc");
    EXPECT_EQ(InflateOrFail(codec, good, 14, "3"), 0);
    QByteArray bad("xx");
    EXPECT_EQ(InflateOrFail(codec, bad, 14, "3"), ZCodec::kNoOutput);
    EXPECT_EQ(exits_, 0);
    EXPECT_TRUE(messages_.shown.empty());
}

// Without an inflate routine the call cannot be made: a fault that reports place and point and ends the run.
TEST_F(InflateOrFailTest, ABindingFaultIsReportedWithPlaceAndDetailThenEndsTheProgram)
{
    ZCodec codec(nullptr);
    QByteArray buffer = Deflate("abc");
    const QByteArray before = buffer;
    EXPECT_EQ(InflateOrFail(codec, buffer, 14, "3"), ZCodec::kNotBound);
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(buffer, before);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.contains("14000009")) << messages_.shown[0].text.toStdString();
    EXPECT_EQ(messages_.shown[0].style, 16);
}

// No hook is set outside the fixture, so the death test's child process exits with EXIT_FAILURE.
TEST(FatalExit, WithoutAHookTheProcessEndsAtOnce)
{
    EXPECT_EXIT(ExitAfterFatal(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace
} // namespace vx
