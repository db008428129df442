// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportDefinition.h"

namespace orvel::report {

QSizeF PageSetup::paperSize() const
{
    // The fixed A4 size in millimetres, with width and height swapped in landscape.
    return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

double PageSetup::bandWidth() const
{
    // E.g. portrait with 10 mm side margins: 210 − 10 − 10 = 190 mm.
    return paperSize().width() - margins.left() - margins.right();
}

QPageLayout PageSetup::pageLayout() const
{
    // The layout has zero margins: the engine itself offsets everything by the margins kept in
    // PageSetup.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace orvel::report
