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

} // namespace

ContourPanel::ContourPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ContourPanel"));
    hide();
}

void ContourPanel::ShowVerdict(const VoiceVerdict& verdict)
{
    verdict_ = verdict;
    update();
}

QString ContourPanel::BandText() const
{
    return MessageText(BandMessage(verdict_.band));
}

QString ContourPanel::HintText() const
{
    return MessageText(HintMessage(verdict_.hint));
}

QRectF ContourPanel::PlotArea() const
{
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Room under the plot for the seconds of the time axis.
    const double bottom = fontMetrics().height() + 4;
    return QRectF(inner.left() + 4, inner.top() + 4, inner.width() * kPlotShare - 8, inner.height() - 8 - bottom);
}

double ContourPanel::AxisSeconds() const
{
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
    const float st = std::clamp(point.semitones, -kReachSemitones, kReachSemitones);
    const double y = plot.center().y() - plot.height() / 2 * double(st / kReachSemitones);
    return {x, y};
}

void ContourPanel::DrawContour(QPainter& painter, const std::vector<ContourPoint>& points, const QColor& colour) const
{
    // One stroke per voiced run: an unvoiced frame ends it, so the gaps stay empty.
    QPainterPath path;
    bool inRun = false;
    for (const ContourPoint& p : points) {
        if (!p.voiced) {
            inRun = false;
            continue;
        }
        if (inRun)
            path.lineTo(PointAt(p));
        else
            path.moveTo(PointAt(p));
        inRun = true;
    }
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void ContourPanel::paintEvent(QPaintEvent* event)
{
    static_cast<void>(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    painter.setBrush(Qt::white);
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
    const double tick = seconds > 4 ? 1.0 : 0.5;
    for (double t = 0; t <= seconds + 1e-9; t += tick) {
        const double x = plot.left() + plot.width() * t / seconds;
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString label = QString::number(t, 'f', tick < 1 ? 1 : 0);
        painter.drawText(QRectF(x - 20, plot.bottom() + 4, 40, fontMetrics().height()), Qt::AlignCenter, label);
    }

    if (verdict_.Scored()) {
        DrawContour(painter, verdict_.model, kModelColour);
        DrawContour(painter, verdict_.learner, kLearnerColour);
    }

    // The verdict beside the plot: the band, the hint, and the key to the two colours.
    const QRectF inner = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double left = plot.right() + 16;
    QRectF text(left, inner.top(), inner.right() - left, inner.height());
    painter.setPen(BandColour(verdict_.band));
    painter.setFont(PanelFont(14, true));
    const QRectF bandBox = painter.boundingRect(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, BandText());
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, BandText());
    text.setTop(bandBox.bottom() + 6);
    painter.setPen(Qt::black);
    painter.setFont(PanelFont(11, false));
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, HintText());

    if (verdict_.Scored()) {
        painter.setFont(PanelFont(10, false));
        const double line = QFontMetricsF(painter.font()).height();
        double y = inner.bottom() - 2 * line;
        for (const auto& [colour, message] :
             {std::pair{kModelColour, Msg::VoiceLegendModel}, std::pair{kLearnerColour, Msg::VoiceLegendLearner}}) {
            painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(left, y + line / 2), QPointF(left + 24, y + line / 2));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(left + 32, y, text.width() - 32, line), Qt::AlignLeft | Qt::AlignVCenter,
                             MessageText(message));
            y += line;
        }
    }
    painter.end();
    emit Painted();
}

} // namespace vx
