/*
 * Drives the unit loader through the CourseFolder fixture. The tests build units from SampleCards,
 * write them into the program folder, load them back and compare cards and result codes. The
 * helpers turn cards into raw, unscrambled sections and reassemble plain data with a directory of
 * seven-digit section lengths. This lets a test plant bad length fields or directory entries
 * before packing. A table of damaged files must each give UnitUnreadable or UnitNotInflated, and
 * no case may record a fatal exit.
 */
#include "CourseFixture.h"

#include "text/Catalog.h"
#include "text/FixedNames.h"

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace vx::test {
namespace {

// The raw (unscrambled) sections of these cards.
std::vector<QByteArray> RawSections(const UnitCards& cards)
{
    // Each section is unscrambled here, so its eleven length fields can be read and edited as
    // plain little-endian integers.
    std::vector<QByteArray> raws;
    for (const WordCard& card : cards) {
        QByteArray s = EncodeSection(card);
        UnscrambleSection(s.data(), s.size());
        raws.push_back(s);
    }
    return raws;
}

// Plain data from raw sections; `fields` replaces directory fields by index.
QByteArray Assemble(const std::vector<QByteArray>& raws, const std::map<int, QByteArray>& fields = {})
{
    QByteArray plain;
    QByteArray directory;
    for (std::size_t i = 0; i < raws.size(); ++i) {
        QByteArray s = raws[i];
        // Unscrambling is its own inverse, so applying it again turns the edited raw section back
        // into the form the file stores.
        UnscrambleSection(s.data(), s.size());
        plain += s;
        // Each section's length is written zero-padded to the field width; a 1234-byte section
        // gives "0001234".
        directory += QByteArray::number(s.size()).rightJustified(UnitFile::kFieldWidth, '0');
    }
    // Field k starts at k × kFieldWidth, so an index names one card's directory entry.
    for (const auto& [index, text] : fields)
        directory.replace(index * UnitFile::kFieldWidth, UnitFile::kFieldWidth, text);
    // The plain data is all sections in card order followed by the directory.
    return plain + directory;
}

// Offsets of the eleven length fields of a raw section.
std::vector<qsizetype> FieldOffsets(const QByteArray& raw)
{
    std::vector<qsizetype> offsets;
    qsizetype at = 0;
    // A section has eleven fields, each a 4-byte length followed by that many bytes.
    for (int f = 0; f < 11; ++f) {
        offsets.push_back(at);
        qint32 length;
        std::memcpy(&length, raw.constData() + at, 4);
        // The next field starts after this field's 4-byte length and its bytes.
        at += 4 + length;
    }
    return offsets;
}

// Overwrites a 4-byte length in place, so a test can plant a value no section can hold.
void SetLength(QByteArray& raw, qsizetype at, qint32 value)
{
    std::memcpy(raw.data() + at, &value, 4);
}

class UnitLoaderTest : public CourseFolder {
protected:
    // A unit file of exactly `size` bytes: stored (level 0) deflate grows one byte per byte of data, so
    // the last card's word sound is lengthened until the file has the size.
    QByteArray ExactSizeImage(qint64 size, UnitCards& cards)
    {
        // Shrinking each second phrase sound to 200 bytes starts the image well below any target
        // size.
        cards = SampleCards();
        for (WordCard& c : cards)
            c.Phrase2Sound.truncate(200); // well under the size, then lengthened below
        // Only the last card's word sound is lengthened to tune the size.
        const QByteArray base = cards[21].WordSound;
        qint64 pad = 0;
        for (int attempt = 0; attempt < 20; ++attempt) {
            cards[21].WordSound = base + QByteArray(static_cast<qsizetype>(pad), 'p');
            const QByteArray image = PackUnitFile(PlainOf(cards), 0);
            // A stored stream is not exactly one byte per byte, because block headers come and go
            // as the data grows. So the pad is corrected by the remaining difference until a
            // match, up to 20 tries; an image 50 bytes short adds 50.
            if (image.size() == size)
                return image;
            pad += size - image.size();
        }
        ADD_FAILURE() << "no image of " << size << " bytes";
        return {};
    }
};

TEST_F(UnitLoaderTest, RoundTripKeepsEveryFieldOfEveryCard)
{
    const UnitCards cards = SampleCards();
    const UnitBuild build = BuildUnit(cards);
    ASSERT_TRUE(build.Ok()) << build.errors.join('\n').toStdString();
    WriteUnit(4, build.image);
    ASSERT_EQ(LoadIntoMemory(4), UnitLoaded);
    for (int i = 0; i < UnitFile::kCards; ++i)
        EXPECT_EQ(Loaded()[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(i)]) << "card " << i;
    // The "###" between alternatives survives the round trip as part of the text.
    EXPECT_EQ(Loaded()[0].Translation, QStringLiteral("слово 1###вариант 1"));
    // fatalExits_ is the fixture's count of fatal exits; a load failure must be returned, never
    // turned into an exit.
    EXPECT_EQ(fatalExits_, 0);
}

TEST_F(UnitLoaderTest, ALoadGivesTheUnitOrItsReasonAndChangesNothingElse)
{
    const UnitBuild build = BuildUnit(SampleCards());
    ASSERT_TRUE(build.Ok());
    WriteUnit(4, build.image);
    // Unit 3 was never written, so the load reports UnitUnreadable and carries no cards.
    const UnitLoad missing = LoadUnit(3);
    EXPECT_EQ(missing.result, UnitUnreadable);
    EXPECT_FALSE(missing.Loaded());
    const UnitLoad loaded = LoadUnit(4);
    EXPECT_EQ(loaded.result, UnitLoaded);
    ASSERT_TRUE(loaded.Loaded());
    EXPECT_EQ((*loaded.cards)[21], SampleCards()[21]);
}

TEST_F(UnitLoaderTest, FileNamesCarryTheUnitInThreeDigits)
{
    const QString prefix = ProgramFolder() + FixedName(Fixed::UnitFilePrefix);
    const QString extension = FixedName(Fixed::UnitFileExtension);
    // The number is zero-padded to three digits: 5 becomes "005", and 123 is unchanged.
    EXPECT_EQ(UnitFileName(5), prefix + "005" + extension);
    EXPECT_EQ(UnitFileName(123), prefix + "123" + extension);
    EXPECT_FALSE(extension.isEmpty());
}

TEST_F(UnitLoaderTest, FindLastUnitGivesTheHighestExistingUnitUpTo100)
{
    EXPECT_EQ(FindLastUnit(), 0);
    // The search skips gaps such as 3 to 6 and ignores 101, which is above 100. Only existence
    // counts here, since "x" is no valid unit.
    for (int n : {1, 2, 7, 101})
        WriteUnit(n, "x");
    EXPECT_TRUE(UnitExists(7));
    EXPECT_FALSE(UnitExists(3));
    EXPECT_EQ(FindLastUnit(), 7);
    // A folder of that name is not a unit file.
    ASSERT_TRUE(QDir().mkpath(UnitFileName(9)));
    EXPECT_FALSE(UnitExists(9));
    EXPECT_EQ(FindLastUnit(), 7);
}

TEST_F(UnitLoaderTest, TheMinimumFileSizeIs200000Bytes)
{
    UnitCards cards;
    const QByteArray smallest = ExactSizeImage(200'000, cards);
    ASSERT_EQ(smallest.size(), 200'000);
    WriteUnit(1, smallest);
    ASSERT_EQ(LoadIntoMemory(1), UnitLoaded);
    EXPECT_EQ(Loaded()[21], cards[21]);

    // A whole, valid stream one byte shorter is refused before it is read.
    const QByteArray tooSmall = ExactSizeImage(199'999, cards);
    ASSERT_EQ(tooSmall.size(), 199'999);
    WriteUnit(1, tooSmall);
    EXPECT_EQ(LoadIntoMemory(1), UnitUnreadable);
}

TEST_F(UnitLoaderTest, InflatedDataMustStayUnder12000000Bytes)
{
    // The two targets sit one byte under and exactly at the inflate limit. The branch below
    // expects the first to load and the second to be refused.
    for (const qint64 target : {qint64(11'999'999), qint64(12'000'000)}) {
        SCOPED_TRACE(target);
        UnitCards cards = SampleCards();
        // Two long sounds of silence: each section fits its 7-digit directory field.
        const qint64 extra = target - PlainOf(cards).size();
        cards[0].WordSound += QByteArray(static_cast<qsizetype>(extra / 2), '\0');
        cards[1].WordSound += QByteArray(static_cast<qsizetype>(extra - extra / 2), '\0');
        const QByteArray plain = PlainOf(cards);
        ASSERT_EQ(plain.size(), target);
        WriteUnit(1, Pack(plain, 1));
        if (target < ZCodec::kOutputLimit) {
            ASSERT_EQ(LoadIntoMemory(1), UnitLoaded);
            EXPECT_EQ(Loaded()[1], cards[1]);
        } else {
            EXPECT_EQ(LoadIntoMemory(1), UnitNotInflated);
        }
    }
    EXPECT_EQ(fatalExits_, 0);
}

TEST_F(UnitLoaderTest, DirectoryFieldsMayBePaddedWithSpacesOrZeros)
{
    UnitCards cards = SampleCards();
    cards[0].WordSound = QByteArray(100, 'a');
    cards[0].PhraseSound = QByteArray(100, 'b');
    cards[0].Phrase2Sound.clear();
    // Card 0's section is made exactly 1234 bytes, so its directory field can be written with each
    // kind of padding.
    cards[0].Phrase2Sound = QByteArray(1234 - EncodeSection(cards[0]).size(), 'c');
    ASSERT_EQ(EncodeSection(cards[0]).size(), 1234);
    for (const char* field : {" 001234", "0001234", "   1234"}) {
        SCOPED_TRACE(field);
        QByteArray plain = PlainOf(cards);
        // The directory starts kDirectoryBytes from the end, and card 0's field comes first.
        plain.replace(plain.size() - UnitFile::kDirectoryBytes, UnitFile::kFieldWidth, field);
        WriteUnit(1, Pack(plain));
        ASSERT_EQ(LoadIntoMemory(1), UnitLoaded);
        EXPECT_EQ(Loaded()[0], cards[0]);
        // Card 1 is checked too: a misread first field would shift where the second section
        // starts.
        EXPECT_EQ(Loaded()[1], cards[1]);
    }
}

TEST_F(UnitLoaderTest, SplashShowsTheShareOfSectionsRead)
{
    WriteUnit(2, BuildUnit(SampleCards()).image);
    QStringList shown;
    SetSplashStatusHandler([&](const QString& text) { shown << text; });
    ASSERT_EQ(LoadIntoMemory(2), UnitLoaded);
    QStringList expected;
    // One status is shown per section, before that section is read. The percent is round(100 × i /
    // 22) for i sections done: i = 1 gives 4.5, shown as 5, and i = 21 gives 95. No 100 is shown.
    for (const int percent : {0, 5, 9, 14, 18, 23, 27, 32, 36, 41, 45, 50, 55, 59, 64, 68, 73, 77, 82, 86, 91, 95})
        expected << texts::StatusUnitPercent(percent);
    EXPECT_EQ(shown, expected);
}

struct Damage {
    const char* name;
    std::function<void(QByteArray& image, std::vector<QByteArray>& raws)> apply;
    int expected;
    bool repack; // true: `apply` changes the raw sections, and the file is made again from them
};

TEST_F(UnitLoaderTest, DamagedFilesGive20Or50AndNeverCrash)
{
    const UnitCards cards = SampleCards();
    const QByteArray good = BuildUnit(cards).image;
    ASSERT_GE(good.size(), 200'000);
    const std::vector<QByteArray> goodRaws = RawSections(cards);
    // XOR with 0x21 changes exactly one byte at the given position.
    auto flip = [](QByteArray& b, qsizetype at) { b[at] = static_cast<char>(b[at] ^ 0x21); };
    // Card 5's size and field offsets place every planted length at a known spot in a middle
    // section.
    const qint32 card5Size = static_cast<qint32>(goodRaws[5].size());
    const std::vector<qsizetype> card5 = FieldOffsets(goodRaws[5]);

    // Cutting to exactly 200,000 bytes passes the size check, but the stream then ends early, so
    // the result is UnitNotInflated. Cuts below 200,000 are refused as unreadable before
    // inflating.
    const Damage damages[] = {
        {"missing", [](QByteArray& i, auto&) { i.clear(); }, UnitUnreadable, false},
        {"empty file", [](QByteArray& i, auto&) { i.clear(); }, UnitUnreadable, false},
        {"cut to 199,999 bytes", [](QByteArray& i, auto&) { i.truncate(199'999); }, UnitUnreadable, false},
        {"cut to 150,000 bytes", [](QByteArray& i, auto&) { i.truncate(150'000); }, UnitUnreadable, false},
        {"cut to 200,000 bytes", [](QByteArray& i, auto&) { i.truncate(200'000); }, UnitNotInflated, false},
        {"last byte cut", [](QByteArray& i, auto&) { i.chop(1); }, UnitNotInflated, false},
        {"last 100 bytes cut", [](QByteArray& i, auto&) { i.chop(100); }, UnitNotInflated, false},
        {"bytes appended", [](QByteArray& i, auto&) { i.append(500, 'z'); }, UnitNotInflated, false},
        {"zlib header damaged", [&](QByteArray& i, auto&) { flip(i, 0); }, UnitNotInflated, false},
        {"stream damaged in the middle", [&](QByteArray& i, auto&) { flip(i, i.size() / 2); }, UnitNotInflated, false},
        {"checksum damaged", [&](QByteArray& i, auto&) { flip(i, i.size() - 1); }, UnitNotInflated, false},
        {"all zeros", [](QByteArray& i, auto&) { i.fill('\0'); }, UnitNotInflated, false},
        {"data shorter than the directory",
         [](QByteArray& i, auto&) {
             // A whole stream of 100 bytes, then padding to the minimum size (zlib ignores what follows).
             i = PackUnitFile(QByteArray(100, '1'), 1) + QByteArray(UnitFile::kMinFileBytes, 'x');
             // The ends are scrambled over the whole padded image, so the 100-byte stream
             // inflates. Its output is too short to hold a directory, so the result is
             // UnitUnreadable rather than UnitNotInflated.
             ScrambleFileEnds(i.data(), i.size());
         },
         UnitUnreadable, false},
        {"directory field with a letter",
         [](QByteArray& i, auto& r) {
             i = Assemble(r, {{3, "00012a4"}});
         },
         UnitUnreadable, true},
        {"directory field of spaces",
         [](QByteArray& i, auto& r) {
             i = Assemble(r, {{0, "       "}});
         },
         UnitUnreadable, true},
        {"negative directory field",
         [](QByteArray& i, auto& r) {
             // Index 21 is the last card's directory entry.
             i = Assemble(r, {{21, "-000010"}});
         },
         UnitUnreadable, true},
        {"sections overrun the data",
         [](QByteArray& i, auto& r) {
             i = Assemble(r, {{21, "9999999"}});
         },
         UnitUnreadable, true},
        {"section of length 0",
         [](QByteArray& i, auto& r) {
             // A zero-length section cannot hold even its first 4-byte length.
             i = Assemble(r, {{3, "0000000"}});
         },
         UnitUnreadable, true},
        {"section shorter than its fields",
         [&](QByteArray& i, auto& r) {
             // The directory claims card 5 is 10 bytes shorter than its fields need.
             i = Assemble(r, {{5, QByteArray::number(card5Size - 10).rightJustified(7, '0')}});
         },
         UnitUnreadable, true},
        {"sound length negative",
         [&](QByteArray& i, auto& r) {
             // Offset 0 of card 5 is its word sound's length.
             SetLength(r[5], card5[0], -1);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"sound length most negative",
         [&](QByteArray& i, auto& r) {
             SetLength(r[5], card5[1], INT_MIN);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"sound length huge",
         [&](QByteArray& i, auto& r) {
             SetLength(r[5], card5[2], INT_MAX);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"sound length of the whole section",
         [&](QByteArray& i, auto& r) {
             // With its own 4-byte length in front, this sound reaches 3 bytes past the section's
             // end.
             SetLength(r[5], card5[0], card5Size - 1);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"sound ending at the section's end",
         [&](QByteArray& i, auto& r) {
             // Cutting at the fourth field's offset keeps the three sounds and drops every text
             // field.
             r[5].truncate(card5[3]);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"text length negative",
         [&](QByteArray& i, auto& r) {
             SetLength(r[5], card5[3], -2);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"text length huge",
         [&](QByteArray& i, auto& r) {
             SetLength(r[5], card5[6], INT_MAX);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"last text one byte past the section",
         [&](QByteArray& i, auto& r) {
             // One more than the bytes left after the last length field. In a 500-byte section
             // with that field at 480, 16 bytes remain and 17 are claimed.
             SetLength(r[5], card5[10], static_cast<qint32>(card5Size - card5[10] - 4 + 1));
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"section ends inside a length",
         [&](QByteArray& i, auto& r) {
             // The section now ends two bytes into the last field's 4-byte length.
             r[5].truncate(card5[10] + 2);
             i = Assemble(r);
         },
         UnitUnreadable, true},
        {"bytes after the eleventh field are ignored",
         [&](QByteArray& i, auto& r) {
             // Extra bytes after the eleventh field are not read, so the unit still loads.
             r[5].append("tail");
             i = Assemble(r);
         },
         UnitLoaded, true},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray image = good;
        std::vector<QByteArray> raws = goodRaws;
        d.apply(image, raws);
        // The repacked cases hand Assemble's plain data to Pack to get a complete file.
        if (d.repack)
            image = Pack(image);
        // Removing the previous case's file first is what leaves "missing" with no file at all.
        QFile::remove(UnitFileName(1));
        // "missing" and "empty file" both clear the image. Only "missing" skips writing, so the
        // other case leaves a zero-byte file on disk.
        if (!image.isEmpty() || std::string(d.name) != "missing")
            WriteUnit(1, image);
        EXPECT_EQ(LoadIntoMemory(1), d.expected);
    }
    EXPECT_EQ(fatalExits_, 0);
}

// Every length field of the first and the last section, set to values no section can hold.
TEST_F(UnitLoaderTest, ImpossibleFieldLengthsAnywhereGive20)
{
    const std::vector<QByteArray> goodRaws = RawSections(SampleCards());
    for (const std::size_t card : {std::size_t(0), std::size_t(21)}) {
        const std::vector<qsizetype> offsets = FieldOffsets(goodRaws[card]);
        const qint32 size = static_cast<qint32>(goodRaws[card].size());
        for (std::size_t f = 0; f < offsets.size(); ++f) {
            // One byte more than what remains after this field's 4-byte length. The value size is
            // never possible either, since the length itself takes 4 bytes.
            const qint32 pastEnd = static_cast<qint32>(size - offsets[f] - 4 + 1);
            for (const qint32 value : {-1, INT_MIN, INT_MAX, pastEnd, size}) {
                SCOPED_TRACE(testing::Message() << "card " << card << " field " << f << " length " << value);
                std::vector<QByteArray> raws = goodRaws;
                SetLength(raws[card], offsets[f], value);
                WriteUnit(1, Pack(Assemble(raws)));
                EXPECT_EQ(LoadIntoMemory(1), UnitUnreadable);
            }
        }
    }
}

TEST_F(UnitLoaderTest, AnInflateBindingFaultIsFatalWithTheUnitNumber)
{
    WriteUnit(12, BuildUnit(SampleCards()).image);
    // The fixture helper expects the fatal path and records the message shown; that message must
    // name unit 12.
    ExpectInflateBindingFault(12);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.contains("12"));
}

} // namespace
} // namespace vx::test
