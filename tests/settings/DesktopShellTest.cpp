/*
 * Tests DesktopShell against a fake xdg-open placed in a temporary folder that becomes the whole
 * PATH. The script answers "--version" with a version line. Any other call writes its argument
 * count and first argument to a file beside it, then exits with a chosen code. Each test reads
 * that file to see whether the opener ran and what it got. They check how the version is found,
 * that a target is passed as one argument, and which targets are refused without starting the
 * opener.
 */
#include "platform/desktop/DesktopShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <gtest/gtest.h>

namespace vx::platform {
namespace {

// A stand-in xdg-open on a PATH of its own, recording its arguments and ending with a chosen code.
class DesktopOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin_.isValid());
        // PATH is replaced rather than extended, so no installed opener can be found; TearDown
        // puts the saved value back.
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin_.path()));
    }
    void TearDown() override { qputenv("PATH", savedPath_); }

    void InstallOpener(int exitCode)
    {
        QFile script(bin_.path() + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments file is written only when the script runs for a target, so its absence
        // means Open never started the opener.
        QTextStream(&script) << "#!/bin/sh\n"
                             << "if [ \"$1\" = --version ]; then echo 'xdg-open 1.1.3'; exit 0; fi\n"
                             << "printf '%s\\n' \"$#\" \"$1\" > '" << ArgumentsFile() << "'\n"
                             << "exit " << exitCode << "\n";
        script.close();
        // Without the owner execute bit a PATH search would not run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // An empty string means the opener was never run for a target.
    QString ArgumentsFile() const { return bin_.path() + "/arguments"; }
    QString Recorded() const
    {
        QFile file(ArgumentsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Folder() const { return bin_.path(); }

private:
    QTemporaryDir bin_;
    QByteArray savedPath_;
};

// The fixture's PATH holds only the empty temporary folder here, so there is no opener to find.
TEST_F(DesktopOpener, NoOpenerMeansVersionZeroAndFailure)
{
    DesktopShell shell;
    EXPECT_EQ(shell.UtilityVersion(), 0);
    EXPECT_FALSE(shell.Open("http://example.com/"));
}

TEST_F(DesktopOpener, GetsTheTargetAsOneArgumentThatNoShellReads)
{
    InstallOpener(0);
    DesktopShell shell;
    EXPECT_EQ(shell.UtilityVersion(), 1);
    // The target is full of shell metacharacters and is created as a real file, since only
    // documents that exist are opened.
    const QString target = Folder() + "/a b; touch pwned $(touch pwned2) `touch pwned3` \"q'";
    QFile document(target);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.close();
    EXPECT_TRUE(shell.Open(target));
    // "1" and then the exact target show that the opener got one unchanged argument.
    EXPECT_EQ(Recorded(), "1\n" + target + "\n");
    EXPECT_FALSE(QFile::exists("pwned") || QFile::exists("pwned2") || QFile::exists("pwned3"));
}

TEST_F(DesktopOpener, TellsTheVersionFromTheOpenersTextWithoutRunningIt)
{
    const struct {
        QByteArray script;
        int version;
    } cases[] = {
        {"#!/bin/sh\necho \"xdg-open 2.4.1\"\n", 2},
        {"#!/bin/sh\nusage: xdg-open { --help | --version }\n", 1},
        {"\x7f"
         "ELF binary",
         1},
    };
    for (const auto& c : cases) {
        QFile script(Folder() + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each script ends by touching the arguments file, so the file would exist if finding the
        // version had run it.
        script.write(c.script + "touch '" + QFile::encodeName(ArgumentsFile()) + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        DesktopShell shell;
        EXPECT_EQ(shell.UtilityVersion(), c.version) << c.script.constData();
        EXPECT_FALSE(QFile::exists(ArgumentsFile())) << "the opener was started";
    }
}

TEST_F(DesktopOpener, ReportsTheOpenersFailureAndRefusesOptionLikeTargets)
{
    InstallOpener(4);
    DesktopShell shell;
    EXPECT_FALSE(shell.Open("https://example.com/a.html"));
    // The option-like target must be refused before the opener is started; the recorded file still
    // holds only the first target.
    EXPECT_FALSE(shell.Open("--help"));
    EXPECT_EQ(Recorded(), "1\nhttps://example.com/a.html\n");
}

TEST_F(DesktopOpener, OpensOnlyWebAndMailAddressesAndExistingDocuments)
{
    InstallOpener(0);
    const QString document = Folder() + "/guide.html";
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString target;
        bool opened;
    } cases[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com/a?b=c", true},
        {"mailto:author@example.com", true},
        {document, true},
        {QUrl::fromLocalFile(document).toString(), true},
        {Folder() + "/missing.html", false},
        {"file:///no/such/document.html", false},
        {"smb://server/share/setup.exe", false},
        {"ftp://example.com/file", false},
        {"javascript:alert(1)", false},
        {"vnc://example.com", false},
        {"", false},
    };
    DesktopShell shell;
    for (const auto& c : cases) {
        // Removing the file before each case lets its existence tell whether this case ran the
        // opener.
        QFile::remove(ArgumentsFile());
        EXPECT_EQ(shell.Open(c.target), c.opened) << c.target.toStdString();
        EXPECT_EQ(QFile::exists(ArgumentsFile()), c.opened) << "opener run for " << c.target.toStdString();
        if (!c.opened) {
            // Browse must refuse every target that Open refuses.
            EXPECT_FALSE(shell.Browse(c.target)) << c.target.toStdString();
        }
    }
}

} // namespace
} // namespace vx::platform
