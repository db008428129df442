// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageSetup.h"

#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include <cmath>

namespace orvel::rtf {

namespace {

// 1440 twips per inch divided by 72 points per inch.
constexpr double kTwipsPerPoint = 20.0;

} // namespace

PageSetup PageSetup::rtfDefaults()
{
    PageSetup p;
    // US Letter is 8.5 by 11 inches. 1800 twips is a 1.25-inch side margin, 1440 is one inch and
    // 720 is half an inch.
    p.paperWidth = 12240;
    p.paperHeight = 15840;
    p.marginLeft = 1800;
    p.marginRight = 1800;
    p.marginTop = 1440;
    p.marginBottom = 1440;
    p.headerDistance = 720;
    p.footerDistance = 720;
    return p;
}

int PageSetup::textWidth() const
{
    const int width = paperWidth - marginLeft - marginRight;
    // Margins that leave no width, such as 7000 each on 12240, give the whole paper width rather
    // than a negative size.
    return width > 0 ? width : paperWidth;
}

QPageLayout PageSetup::toPageLayout() const
{
    // RTF states the paper as it lies (width > height in landscape); QPageLayout wants the
    // portrait size plus an orientation.
    const bool wide = paperWidth > paperHeight;
    const double shortSide = (wide ? paperHeight : paperWidth) / kTwipsPerPoint;
    const double longSide = (wide ? paperWidth : paperHeight) / kTwipsPerPoint;
    // FuzzyMatch lets a size close to a standard paper take that size. A landscape A4 of 16838 by
    // 11906 twips becomes 595.3 by 841.9 points.
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    const QMarginsF margins(marginLeft / kTwipsPerPoint, marginTop / kTwipsPerPoint,
                            marginRight / kTwipsPerPoint, marginBottom / kTwipsPerPoint);
    QPageLayout layout(size, (wide || landscape) ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
    // In full page mode, the margins set next are not held to a printer's minimum margins.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    return layout;
}

PageSetup PageSetup::fromPageLayout(const QPageLayout &layout)
{
    PageSetup p;
    // The full rect follows the orientation, so a landscape page comes back wider than tall, as
    // RTF states it. Header and footer distances keep their defaults.
    const QSizeF size = layout.fullRect(QPageLayout::Point).size();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    p.paperWidth = static_cast<int>(std::lround(size.width() * kTwipsPerPoint));
    p.paperHeight = static_cast<int>(std::lround(size.height() * kTwipsPerPoint));
    p.marginLeft = static_cast<int>(std::lround(m.left() * kTwipsPerPoint));
    p.marginRight = static_cast<int>(std::lround(m.right() * kTwipsPerPoint));
    p.marginTop = static_cast<int>(std::lround(m.top() * kTwipsPerPoint));
    p.marginBottom = static_cast<int>(std::lround(m.bottom() * kTwipsPerPoint));
    p.landscape = layout.orientation() == QPageLayout::Landscape;
    return p;
}

} // namespace orvel::rtf
