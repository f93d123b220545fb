#pragma once
// The lesson window's bottom strip: the line under the paper with the card's word and translation, the gap
// line of stage 0 and the status of a sound test. It builds and owns them as children of the window, which
// places everything in design twips; the rest of the lesson goes through what it offers here.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace vx {

class PictureControl;

// The strip's controls that others name: to look at in a test.
enum class BottomItem {
    ClozeLine,
    BottomLine,
    StatusLabel,
};

class BottomStrip {
public:
    explicit BottomStrip(QWidget& window);

    QWidget* Item(BottomItem item) const;

    // The start sequence.
    void SetStripPicture(const PictureControl& picture);
    void SetBottomLineTip(const QString& tip);
    // Names a screen reader says for the lines; each is described by the text it shows.
    void SetAccessibleTexts();
    void SendStripBack();
    // The window-wide strip is the slowest picture to draw: drawn on a worker while the start goes on.
    void DrawStripAhead();

    // The gap line. Showing in the window's own terms: a line of a window not yet shown still counts.
    void ShowCloze(const QString& line);
    void HideCloze();
    bool ClozeShowing() const;
    void SetClozeText(const QString& line);
    QString ClozeText() const;
    void SetClozeFont(const QFont& font);
    void RepaintCloze();
    // Centred in the strip, a little left of the middle of a window `windowWidth` twips wide.
    void CentreCloze(double windowWidth, double scaleX);

    void SetBottomText(const QString& text);
    void ClearBottomText();
    QString BottomText() const;
    void SetBottomColour(const QColor& colour);

    // A sound test's status stands in for the bottom line until it is hidden again, fitted from `points`.
    void ShowStatus(const QString& text, double points);
    void HideStatus();
    QString StatusText() const;

private:
    PictureControl* strip_ = nullptr;
    QLabel* clozeLine_ = nullptr;
    QLabel* bottomLine_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    bool bottomShownBeforeStatus_ = false;
};

} // namespace vx
