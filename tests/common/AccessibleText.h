#pragma once
// What a screen reader is told about a widget, read through Qt's accessibility interface as an assistive
// tool reads it (an explicit name, or the text a button or label shows).
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

namespace vx::test {

inline QString AccessibleText(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

inline QString AccessibleName(QWidget* widget)
{
    return AccessibleText(widget, QAccessible::Name);
}

inline QString AccessibleDescription(QWidget* widget)
{
    return AccessibleText(widget, QAccessible::Description);
}

// The widgets under `top` a learner acts on or reads: buttons, boxes, lists, tables, texts and pictures
// (anything that draws more than a frame, a line or a layout's room), as far as they show with `top`. A
// label that shows nothing yet and has no name of its own, and the corner of a table's headers, are
// nothing to read.
inline QList<QWidget*> ReadableControls(QWidget* top, const QStringList& pictureClasses)
{
    QList<QWidget*> controls;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top) || w->inherits("QTableCornerButton"))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(w);
            label && label->text().isEmpty() && label->pixmap().isNull() && label->accessibleName().isEmpty())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face)
            continue;
        switch (face->role()) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::StaticText:
        case QAccessible::Graphic:
        case QAccessible::Table:
        case QAccessible::ProgressBar:
        case QAccessible::Grouping:
        case QAccessible::PageTabList: controls << w; break;
        default:
            if (pictureClasses.contains(QString::fromLatin1(w->metaObject()->className())))
                controls << w;
        }
    }
    return controls;
}

} // namespace vx::test
