/*
 * Paints the voice verdict panel. It draws a rounded frame and a plot in the left share of the
 * width, with the median line and a time axis. When the verdict is scored it adds the two pitch
 * contours and their key, and it places the band and hint texts in the column to the right.
 * PlotArea, AxisSeconds and PointAt recompute the geometry from the widget's current size on each
 * call, so painting and any other caller agree on where a point falls. ShowVerdict only stores the
 * verdict and schedules a repaint, and Painted follows each finished paint.
 */
#include "lesson/ContourPanel.h"

#include "text/Catalog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr double kPlotShare = 0.64; // of the width; the band and the hint take the rest
constexpr int kMargin = 10;

// Any band other than the three named ones is drawn in grey.
QColor BandColour(VoiceBand band)
{
    switch (band) {
    case VoiceBand::Close: return QColor(0x1e, 0x84, 0x3c);
    case VoiceBand::Fair: return QColor(0xb0, 0x70, 0x00);
    case VoiceBand::Far: return QColor(0xc0, 0x20, 0x20);
    default: return QColor(0x60, 0x60, 0x60);
    }
}

QFont PanelFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The key's line height comes from its 9-point font, so PlotArea reserves exactly the room DrawKey
// draws in.
double KeyHeight()
{
    return QFontMetricsF(PanelFont(9, false)).height();
}

} // namespace

ContourPanel::ContourPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContourPanel"));
    // Hidden until another part shows it.
    hide();
}

void ContourPanel::ShowVerdict(const VoiceVerdict& verdict)
{
    verdict_ = verdict;
    update();
}

QString ContourPanel::BandText() const
{
    // The message is looked up and called on each read, so the text follows the current verdict.
    return BandMessage(verdict_.band)();
}

QString ContourPanel::HintText() const
{
    return HintMessage(verdict_.hint)();
}

QRectF ContourPanel::PlotArea() const
{
    // For a 500 by 200 panel, the inner rectangle is 480 by 180 at (10, 10), and the plot starts
    // at x 14 with width 480 × 0.64 − 8 = 299.2.
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Room above the plot for the key and under it for the seconds of the time axis.
    const double top = KeyHeight() + 4;
    const double bottom = fontMetrics().height() + 4;
    return QRectF(inner.left() + 4, inner.top() + top, inner.width() * kPlotShare - 8,
                  inner.height() - top - 4 - bottom);
}

double ContourPanel::AxisSeconds() const
{
    // The axis is at least one second; otherwise it is the later of the two contours' last points
    // plus 0.05, so a contour ending at 2.3 s gives an axis of 2.35 s.
    double seconds = 1.0;
    for (const auto* points : {&verdict_.model, &verdict_.learner})
        if (!points->empty())
            seconds = std::max(seconds, double(points->back().seconds) + 0.05);
    return seconds;
}

QPointF ContourPanel::PointAt(const ContourPoint& point) const
{
    const QRectF plot = PlotArea();
    const double x = plot.left() + plot.width() * double(point.seconds) / AxisSeconds();
    // Values are clamped to ±6 semitones: +6 lands on the plot's top, 0 on its centre line and −6
    // on its bottom, while 3 falls a quarter of the height above the centre.
    const float st = std::clamp(point.semitones, -kReachSemitones, kReachSemitones);
    const double y = plot.center().y() - plot.height() / 2 * double(st / kReachSemitones);
    return {x, y};
}

void ContourPanel::DrawContour(QPainter& painter, const std::vector<ContourPoint>& points, const QPen& pen) const
{
    // One stroke per voiced run: an unvoiced frame ends it, so the gaps stay empty.
    QPainterPath path;
    bool inRun = false;
    for (const ContourPoint& p : points) {
        if (!p.voiced) {
            inRun = false;
            continue;
        }
        // moveTo opens a new subpath, so no line joins the end of one voiced run to the start of
        // the next.
        if (inRun)
            path.lineTo(PointAt(p));
        else
            path.moveTo(PointAt(p));
        inRun = true;
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void ContourPanel::DrawKey(QPainter& painter) const
{
    // The key to the two colours, in one line over the right end of the plot.
    const QRectF plot = PlotArea();
    painter.setFont(PanelFont(9, false));
    const QFontMetricsF metrics(painter.font());
    const double line = KeyHeight();
    const double top = plot.top() - line - 4;
    // Entries are laid out right to left from the plot's right edge. Each gets its text, then a
    // 20-pixel sample line ending 6 pixels before the text, then 14 pixels of space before the
    // next entry, so the learner's entry ends up rightmost.
    double x = plot.right();
    for (const auto& [pen, message] :
         {std::pair{QPen(kLearnerColour, 2.5, Qt::SolidLine, Qt::RoundCap), texts::VoiceLegendLearner},
          std::pair{QPen(kModelColour, 6, Qt::SolidLine, Qt::RoundCap), texts::VoiceLegendModel}}) {
        const QString text = message();
        const double width = metrics.horizontalAdvance(text);
        x -= width;
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x, top, width, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        x -= 26;
        painter.setPen(pen);
        painter.drawLine(QPointF(x, top + line / 2), QPointF(x + 20, top + line / 2));
        x -= 14;
    }
}

void ContourPanel::paintEvent(QPaintEvent* event)
{
    static_cast<void>(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    painter.setBrush(Qt::white);
    // Inset by one pixel so the 2-pixel frame stays inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);

    const QRectF plot = PlotArea();
    painter.setFont(PanelFont(9, false));
    // The median line and the time axis with a mark every half second.
    painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const double seconds = AxisSeconds();
    // Ticks fall every second on axes over four seconds and every half second otherwise, labelled
    // with one decimal; for 2.35 s that gives 0.0 to 2.0. The 1e-9 lets a tick exactly at the axis
    // end through despite summing error.
    const double tick = seconds > 4 ? 1.0 : 0.5;
    for (double t = 0; t <= seconds + 1e-9; t += tick) {
        const double x = plot.left() + plot.width() * t / seconds;
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString label = QString::number(t, 'f', tick < 1 ? 1 : 0);
        painter.drawText(QRectF(x - 20, plot.bottom() + 4, 40, fontMetrics().height()), Qt::AlignCenter, label);
    }

    // An unscored verdict shows only the axes and the texts.
    if (verdict_.Scored()) {
        // The model broad, the learner narrow on top of it: where they agree, both stay in sight.
        DrawContour(painter, verdict_.model, QPen(kModelColour, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The learner is drawn second so that it lies on top of the model.
        DrawContour(painter, verdict_.learner, QPen(kLearnerColour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        DrawKey(painter);
    }

    // The verdict beside the plot: the band and the hint.
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double left = plot.right() + 16;
    QRectF text(left, inner.top(), inner.right() - left, inner.height());
    painter.setPen(BandColour(verdict_.band));
    painter.setFont(PanelFont(14, true));
    // The wrapped band's height is measured so that the hint starts 6 pixels below it.
    const QRectF bandBox = painter.boundingRect(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, BandText());
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, BandText());
    text.setTop(bandBox.bottom() + 6);
    painter.setPen(Qt::black);
    painter.setFont(PanelFont(10, false));
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, HintText());

    // The painter is ended before Painted is emitted, so the picture is complete when a receiver
    // reacts.
    painter.end();
    emit Painted();
}

} // namespace vx
