/*
 * Small helpers the program's dialogs share: fixed window flags, the design font, twip client
 * sizes, catalog texts turned into label texts, a file-save prompt and button face colours.
 */
#include "DialogLook.h"

#include "text/Catalog.h"
#include "widgets/FormKit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QWidget>

namespace vx {

namespace {

// Where a button keeps the face colour it was given, so that the look and the state read the same.
constexpr const char* kFaceProperty = "vxFaceColour";

// "\r\n" is replaced first, so it becomes one line feed rather than two; a lone "\r" then becomes
// "\n", as in "a\r\nb\rc" giving "a\nb\nc".
QString WithLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

Qt::WindowFlags FixedDialogFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QFont DialogFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

void SetFixedClientTwips(QWidget* form, double width, double height)
{
    form->setFixedSize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

QString AskSavePath(QWidget* parent, const QString& title, const QString& fileName, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, QDir::homePath() + QLatin1Char('/') + fileName, filter);
}

QString LabelText(Message<0> message)
{
    return WithLineFeeds(message());
}

QString LabelText(Message<1> message, const MessageArg& arg1)
{
    return WithLineFeeds(message(arg1));
}

// The colour asked for is kept as a property as well, so FaceColour returns it, even an invalid
// one, while the palette holds the system face.
void SetFaceColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour.isValid() ? colour : QApplication::palette().color(QPalette::Button));
    button->setPalette(palette);
    button->setProperty(kFaceProperty, colour);
    button->update();
}

QColor FaceColour(const QPushButton* button)
{
    return button->property(kFaceProperty).value<QColor>();
}

// The low byte is red: 0x0000FF gives red 255, green 0, blue 0.
QColor WindowsColour(unsigned value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace vx
