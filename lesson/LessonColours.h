#pragma once
#include <QColor>
#include <QLabel>
#include <QPalette>

namespace vx {

// A colour written as the program's colour values, 0x00BBGGRR.
inline QColor BgrColour(unsigned value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

inline QColor TextColour(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

// Colours of the lesson window.
inline const QColor kPreviewGrey = BgrColour(0xC0C0C0);
inline const QColor kWindowGrey = BgrColour(0x808080);

} // namespace vx
