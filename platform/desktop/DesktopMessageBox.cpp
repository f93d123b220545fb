/*
 * Shows a modal QMessageBox from a style word. The icon, buttons and default button all come from
 * that word, and the result is reported as 1, 6 or 7.
 */
#include "DesktopMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vx::platform {

int DesktopMessageBox::Show(const QString& text, const QString& caption, int style)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // Message texts use a carriage return as their line break.
    QString shown = text;
    // CRLF is replaced first, so that it becomes one break rather than two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    box.setTextFormat(Qt::PlainText);
    box.setText(shown);

    // 0x70 keeps only the icon bits: style 36 (32 + 4) gives 32, a question icon.
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }

    if (IsYesNoStyle(style)) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        const QString& noText = (style & kNoIsLater) ? buttons_.later : buttons_.no;
        // An empty caption leaves the toolkit's own button text.
        if (!buttons_.yes.isEmpty())
            yes->setText(buttons_.yes);
        if (!noText.isEmpty())
            no->setText(noText);
        box.setDefaultButton((style & 256) ? no : yes);
        // Escape, or closing the box, counts as pressing No.
        box.setEscapeButton(no);
        box.exec();
        // Any way out other than Yes returns 7.
        return box.clickedButton() == yes ? 6 : 7;
    }
    // Every style that is not Yes/No gets a single OK button and always returns 1.
    box.addButton(QMessageBox::Ok);
    box.exec();
    return 1;
}

} // namespace vx::platform
