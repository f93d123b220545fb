/*
 * Builds a plain window titled like the main window, with the program's name centred in it;
 * closing it ends the program.
 */
#include "app/PlaceholderWindow.h"

#include "app/MainModule.h"
#include "app/StartupForm.h"
#include "support/Shutdown.h"
#include "text/Catalog.h"
#include "widgets/FormKit.h"

#include <QCloseEvent>
#include <QLabel>

namespace vx {

PlaceholderWindow::PlaceholderWindow()
{
    setWindowTitle(kMainWindowTitle);
    setWindowIcon(TheStartupForm().windowIcon());
    auto* name = new QLabel(kAppTitle, this);
    name->setTextFormat(Qt::PlainText); // catalog and course texts are never markup
    name->setAlignment(Qt::AlignCenter);
    // The window and the label share one twips rectangle, so the name is centred over the whole
    // window.
    SetTwipsGeometry(this, 0, 0, 7905, 5520);
    SetTwipsGeometry(name, 0, 0, 7905, 5520);
    CentreOverLessonWindow(this);
}

void PlaceholderWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    ShutDownProgram();
}

} // namespace vx
