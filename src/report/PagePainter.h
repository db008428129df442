// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"

#include <QFont>
#include <QHash>

class QPainter;

namespace orvel::report {

/**
 * Paints laid-out pages onto any painter whose origin is the paper's
 * top-left corner (printer in full-page mode, PDF writer, preview).
 */
class PagePainter
{
public:
    /// dotsPerMm: device pixels per millimetre (resolution / 25.4).
    PagePainter(const Document &resources, double dotsPerMm);

    void paint(QPainter &painter, const Page &page);

private:
    QRectF toDevice(const QRectF &mm) const;
    const QFont &font(int index);

    const Document &m_resources;
    double m_scale;
    QHash<int, QFont> m_fonts;
};

} // namespace orvel::report
