// What a key handler can read of the key's place: the X11 keycode travels in QKeyEvent::nativeScanCode.
#include "text/KeyPosition.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vx {
namespace {

// Records the place and text of each key press, and what the learner meant by it in a Cyrillic answer.
class KeyRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            scanCodes.push_back(key->nativeScanCode());
            meant += KeyPosition::AsMeant(key->text(), key->nativeScanCode(),
                                          key->modifiers().testFlag(Qt::ShiftModifier), KeyScript::Cyrillic);
        }
        return false;
    }
    std::vector<quint32> scanCodes;
    QString meant;
};

class KeyEventPlace : public ::testing::Test {
protected:
    void SetUp() override { edit.installEventFilter(&recorder); }
    QLineEdit edit;
    KeyRecorder recorder;
};

TEST_F(KeyEventPlace, AnEventBuiltWithAScanCodeCarriesItToTheWidget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &press);
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_BraceLeft, Qt::ShiftModifier, 34, 0x7B, 1, QStringLiteral("{"));
    QApplication::sendEvent(&edit, &shifted);

    EXPECT_EQ(recorder.scanCodes, (std::vector<quint32>{38, 34}));
    EXPECT_EQ(recorder.meant, QString::fromUtf8("фХ"));
}

// QTest's key clicks carry no place: handlers under test see keycode 0 and keep the typed character, so
// tests that need the place build their events as above.
TEST_F(KeyEventPlace, QTestKeyClicksCarryNoScanCode)
{
    QTest::keyClick(&edit, Qt::Key_A);
    QTest::keyClicks(&edit, "b[");

    EXPECT_EQ(recorder.scanCodes, (std::vector<quint32>{0, 0, 0}));
    EXPECT_EQ(recorder.meant, QStringLiteral("ab["));
    EXPECT_EQ(edit.text(), QStringLiteral("ab["));
}

} // namespace
} // namespace vx
