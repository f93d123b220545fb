#pragma once
// What the program's small dialogs share: their window flags, their bold design face, fixed client sizes in
// twips, catalog texts as label texts and the face colour of a button.
#include "text/Catalog.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>

class QPushButton;
class QWidget;

namespace vx {

// A fixed single border with a close box and no minimise or maximise buttons.
Qt::WindowFlags FixedDialogFlags();
// "MS Sans Serif" 8.25 (mapped to an installed face with Cyrillic glyphs), bold unless told otherwise.
QFont DialogFont(bool bold = true);
// Gives the window a fixed client area of the given twips.
void SetFixedClientTwips(QWidget* form, double width, double height);
// Catalog texts break lines with a carriage return; labels break them with a line feed.
QString LabelText(Message<0> message);
QString LabelText(Message<1> message, const MessageArg& arg1);
// The face colour of a button; an invalid colour gives back the system button face.
void SetFaceColour(QPushButton* button, const QColor& colour);
QColor FaceColour(const QPushButton* button);
// The learner picks where to save a file, starting in the home folder with `fileName`; empty when cancelled.
QString AskSavePath(QWidget* parent, const QString& title, const QString& fileName, const QString& filter);
// A Windows colour value &H00BBGGRR.
QColor WindowsColour(unsigned value);

} // namespace vx
