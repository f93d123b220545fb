/*
 * Checks how word list documents are built and stored. CollectCards turns the shared lesson's
 * cards into texts, and Fill replaces placeholders such as %n3%, %e3%, %r3% and %l% in a template
 * with those texts. Write saves the result and ReadTemplate loads a template. The session is one
 * static object that every test shares, so SetUp fills its cards before each test and TearDown
 * clears them afterwards. DataFolder is checked against XDG_DATA_HOME.
 */
#include "practice/WordListDocument.h"
#include "practice/LessonSession.h"
#include "support/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vx {
namespace {

// The unit the dialogs show, as the lesson window's session would hand it over.
LessonSession& Lesson()
{
    // A function-local static, so every test in this file sees and changes the same session; the
    // fixture resets it around each test.
    static LessonSession session;
    return session;
}

class WordListDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives card i the texts wordi and phrase i, and two translation variants joined by ###.
        // For i = 3 the translation is tr3###alt3, so each expected output traces back to its
        // index.
        for (std::size_t i = 0; i < Lesson().Cards.size(); ++i) {
            WordCard card;
            card.Word = QStringLiteral("word%1").arg(i);
            card.Phrase = QStringLiteral("phrase %1").arg(i);
            card.Translation = QStringLiteral("tr%1###alt%1").arg(i);
            Lesson().Cards[i] = card;
        }
        // Index 0 picks the first variant of each translation; a test that wants another sets the
        // index itself.
        Lesson().TranslationIndex = 0;
    }
    void TearDown() override
    {
        // Clears the cards so texts set by one test cannot reach the next through the static
        // session.
        Lesson().Cards = {};
        Lesson().TranslationIndex = 0;
    }

    // Fills a template from the session's cards with the number 12 as the %l% text, which is why
    // the expected strings show 12 where %l% stood.
    static QString FillCards(const QString& text)
    {
        return WordListDocument::Fill(text, WordListDocument::CollectCards(Lesson().Cards, Lesson().TranslationIndex),
                                      12);
    }
};

TEST_F(WordListDocumentTest, PlaceholdersTakeTheirCardsTextsAndCard13IsNotCard1)
{
    // A placeholder is a letter and a card index between percent signs: n gives the word, e the
    // phrase and r the chosen translation variant.
    EXPECT_EQ(FillCards("%n3% - %r3%"), "word3 - tr3");
    // %n13% is read with both digits, so it gives card 13 rather than card 1 followed by a 3.
    EXPECT_EQ(FillCards("%n1%|%n13%|%e13%|%r13%"), "word1|word13|phrase 13|tr13");
    // Both %l% are replaced, and indices 0 and 21 are accepted at both ends of the range.
    EXPECT_EQ(FillCards("%n0% %n21% %l% %l%"), "word0 word21 12 12") << "every occurrence";
    // Not placeholders of this unit: left as they are.
    EXPECT_EQ(FillCards("%n22% %n03% %N3% %x3% 100% %n3"), "%n22% %n03% %N3% %x3% 100% %n3");
}

TEST_F(WordListDocumentTest, AReviewNamesTheUnitsItsWordsComeFrom)
{
    const std::vector<WordListDocument::CardTexts> cards =
        WordListDocument::CollectCards(Lesson().Cards, Lesson().TranslationIndex);
    // When %l% is given as text, its & comes out as &amp;, so the unit list is escaped like any
    // inserted text while the template's own tags stay.
    EXPECT_EQ(WordListDocument::Fill(QStringLiteral("<h1>%l%</h1>%n0%"), cards, QStringLiteral("1, 3 & 4")),
              QStringLiteral("<h1>1, 3 &amp; 4</h1>word0"));
}

TEST_F(WordListDocumentTest, AListOfFewerCardsLeavesOutTheRowsOfTheCardsItLacks)
{
    std::vector<WordListDocument::CardTexts> cards =
        WordListDocument::CollectCards(Lesson().Cards, Lesson().TranslationIndex);
    // Keeps only the texts of cards 0 to 4, so %n5%, %r5%, %n17% and %n21% name cards this list
    // lacks.
    cards.resize(5);
    const QString filled = WordListDocument::Fill(QStringLiteral("<h1>%l%</h1>\n"
                                                                 "<tr><td>1</td><td>%n0%</td><td>%r0%</td></tr>\n"
                                                                 "<tr><td>5</td><td>%n4%</td><td>%r4%</td></tr>\n"
                                                                 "<tr><td>6</td><td>%n5%</td><td>%r5%</td></tr>\n"
                                                                 "<p>%n4% %n17%</p>\n"
                                                                 "<tr><td>22</td><td>%n21%</td></tr>\r\n"
                                                                 "<p>%n22%</p>\n"
                                                                 "<p>100%</p>"),
                                                  cards, QStringLiteral("1, 3"));
    // The rows for cards 5 and 21 are dropped whole, the CRLF of the latter included. The
    // paragraph naming 4 and 17 stays, with %n17% emptied. %n22% is no placeholder, so its line
    // stays untouched.
    EXPECT_EQ(filled, QStringLiteral("<h1>1, 3</h1>\n"
                                     "<tr><td>1</td><td>word0</td><td>tr0</td></tr>\n"
                                     "<tr><td>5</td><td>word4</td><td>tr4</td></tr>\n"
                                     "<p>word4 </p>\n"
                                     "<p>%n22%</p>\n"
                                     "<p>100%</p>"))
        << "a line naming a card the list holds stays, the others' texts empty; one naming no card of a unit stays as "
           "it is";
}

TEST_F(WordListDocumentTest, TranslationIndexOneTakesTheFirstVariantOfAOneVariantTranslation)
{
    // With index 1, a card with two variants gives its second one, alt5, while a card with a
    // single variant falls back to that one.
    Lesson().TranslationIndex = 1;
    Lesson().Cards[4].Translation = QStringLiteral("only");
    EXPECT_EQ(FillCards("%r4% %r5%"), "only alt5");
}

TEST_F(WordListDocumentTest, InsertedTextsAreEscapedForHtmlAndNeverReadAsPlaceholders)
{
    Lesson().Cards[2].Word = QStringLiteral("a < b && \"c\" > 'd'");
    Lesson().Cards[2].Phrase = QStringLiteral("<script>%n3%</script>");
    // HTML special characters in a word become entities. The %n3% inside the inserted phrase stays
    // literal, so inserted text is not scanned again for placeholders.
    EXPECT_EQ(FillCards("<td>%n2%</td><td>%e2%</td>"), "<td>a &lt; b &amp;&amp; &quot;c&quot; &gt; &#39;d&#39;</td>"
                                                       "<td>&lt;script&gt;%n3%&lt;/script&gt;</td>");
}

TEST_F(WordListDocumentTest, TheDocumentIsWrittenWholeAsUtf8EndingInCrLfReplacingAnOldOne)
{
    QTemporaryDir dir;
    // The sub folder does not exist yet, so Write has to create it.
    const QString path = dir.path() + "/sub/wordlist.html";
    // A first version gives the second call an old file to replace.
    ASSERT_TRUE(WordListDocument::Write(path, QStringLiteral("old")));
    ASSERT_TRUE(WordListDocument::Write(path, QString::fromUtf8("<p>\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe</p>")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes come out as the same UTF-8 with CRLF added at the end, and nothing of the old text
    // remains.
    EXPECT_EQ(file.readAll(), QByteArray("<p>\xd1\x81\xd0\xbb\xd0\xbe\xd0\xb2\xd0\xbe</p>\r\n"));
    // Counting hidden files, only the target is in the folder, so no temporary or side file is
    // left behind.
    EXPECT_EQ(QDir(dir.path() + "/sub").entryList(QDir::Files | QDir::Hidden), QStringList{"wordlist.html"});
}

TEST_F(WordListDocumentTest, AnUnwritableFolderFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    // A plain file where the folder should be.
    QFile blocker(dir.path() + "/taken");
    // The blocking file only needs to exist, so it is created empty.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Write cannot make a folder where a file already stands, so it reports failure.
    EXPECT_FALSE(WordListDocument::Write(dir.path() + "/taken/wordlist.html", QStringLiteral("x")));
    // Only the blocker is left, so the failed write created no file or folder of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"taken"});
}

TEST_F(WordListDocumentTest, ATemplateIsReadAsUtf8AndAMissingOrBrokenOneGivesNothing)
{
    QTemporaryDir dir;
    // Writes raw bytes to a named file in the temporary folder and gives back its full path. The
    // file is closed when f leaves scope, before ReadTemplate opens it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.path() + '/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // A leading UTF-8 byte order mark is dropped from the text that is read.
    EXPECT_EQ(WordListDocument::ReadTemplate(write("good", "\xef\xbb\xbf<p>\xd0\xb0</p>")),
              QString::fromUtf8("<p>\xd0\xb0</p>"));
    // These bytes are not accepted as a UTF-8 template, so the read gives no value.
    EXPECT_FALSE(WordListDocument::ReadTemplate(write("cp1251", "<p>\xe0\xff</p>")).has_value());
    // A path that does not exist gives no value either.
    EXPECT_FALSE(WordListDocument::ReadTemplate(dir.path() + "/missing").has_value());
    EXPECT_FALSE(WordListDocument::ReadTemplate(dir.path()).has_value()) << "a folder is not a template";
}

TEST(WordListDataFolder, IsTheLearnersDataFolderNotTheProgramFolder)
{
    QTemporaryDir home;
    // Points the data home at a temporary folder, where the data folder is the program's name
    // under it. The variable is unset afterwards so later tests see the normal environment.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    EXPECT_EQ(WordListDocument::DataFolder(), home.path() + "/voxtera");
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace vx
