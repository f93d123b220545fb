#include "lesson/StatisticsButton.h"

#include "lesson/DesignControls.h"
#include "lesson/RoundedShape.h"
#include "text/CatalogCodes.h"
#include "widgets/FormKit.h"
#include "widgets/PictureControl.h"

namespace vx {

StatisticsButton::StatisticsButton(QWidget& window, std::function<void()> open)
{
    // The panels' colours and the middle panel's picture size; 45 twips clear of the panels either side.
    panel_ = MakeShape(&window, 645, 60, 465, 495, QColor(0xE4, 0xE8, 0xEC), 6);
    panel_->SetBorder(QColor(0x2C, 0x3E, 0x4E), 2);
    picture_ = MakePicture(&window, QStringLiteral("statistics"), 690, 120, 375, 360);
    // Named before the tip: the catalog text read last stays the one it was (it keys the shared generator).
    picture_->setAccessibleName(texts::A11yStatistics());
    SetToolTipByCode(picture_, texts::TipStatistics);
    SetHandCursor(picture_);
    QObject::connect(picture_, &PictureControl::Clicked, &window, [open = std::move(open)] { open(); });
}

} // namespace vx
