#pragma once
// The picture after a replay in the speaking stage: the model's and the learner's pitch contours on one time
// axis, each from its own median (unvoiced frames left empty), with the band and the hint beside them. With
// no voice in the recording it shows only the band's place taken by the microphone text.
#include "voice/VoiceVerdict.h"

#include <QWidget>

namespace vx {

class ContourPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kModelColour = QColor(0x1f, 0x5f, 0xbf);
    static inline const QColor kLearnerColour = QColor(0xe0, 0x6a, 0x10);
    // Semitones above and below the median that the picture shows; a contour beyond them is clipped.
    static constexpr float kReachSemitones = 6.0f;

    explicit ContourPanel(QWidget* parent);

    void ShowVerdict(const VoiceVerdict& verdict);
    const VoiceVerdict& Verdict() const { return verdict_; }
    QString BandText() const;
    QString HintText() const;
    // The plot's rectangle inside the panel, and where a contour point falls in it.
    QRectF PlotArea() const;
    QPointF PointAt(const ContourPoint& point) const;
    double AxisSeconds() const;

signals:
    // After each paint: the picture is on screen.
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawContour(QPainter& painter, const std::vector<ContourPoint>& points, const QPen& pen) const;
    void DrawKey(QPainter& painter) const;

    VoiceVerdict verdict_;
};

} // namespace vx
