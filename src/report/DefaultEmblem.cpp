// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DefaultEmblem.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace orvel::report {

namespace {

// Paints the emblem into a transparent image in one dark ink: an outer 10 px ring, an inner 4 px
// ring 44 px further in, 27 small five-pointed stars between them, and a scales figure built from
// filled shapes and 4 px strokes.
QImage draw()
{
    // 22.8 x 21.2 mm at about 700 dpi.
    const int width = 630;
    const int height = 586;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(width / 2.0, height / 2.0);
    // radius = 586 / 2 - 6 = 287; the 6 px inset keeps the outer ring's 10 px stroke, which
    // spreads 5 px outward, inside the image.
    const double radius = height / 2.0 - 6;
    const QColor ink(20, 20, 20);

    // Seal: two rings with a band of small stars between them.
    p.setPen(QPen(ink, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ink, 4));
    p.drawEllipse(centre, radius - 44, radius - 44);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const int stars = 27; // one for each federative unit
    for (int i = 0; i < stars; ++i) {
        // Starting at -pi/2 puts the first star at the top (y grows downward); neighbours are
        // 2*pi/27 apart.
        const double angle = 2 * std::numbers::pi * i / stars - std::numbers::pi / 2;
        // radius - 22 is the circle halfway between the outer ring (radius) and the inner ring
        // (radius - 44).
        const QPointF c = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius - 22);
        QPainterPath star;
        for (int k = 0; k < 10; ++k) {
            // Ten vertices pi/5 apart, alternating radius 11 and 4.5, with k = 0 pointing up, form
            // the star.
            const double r = (k % 2 == 0) ? 11.0 : 4.5;
            const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
            if (k == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
    }

    // Scales of justice: column, beam, strings and pans.
    const double top = centre.y() - 150;
    const double beamY = top + 40;
    p.setBrush(ink);
    p.drawEllipse(QPointF(centre.x(), top + 8), 14, 14);
    p.drawRect(QRectF(centre.x() - 7, top + 14, 14, 250));
    p.drawRect(QRectF(centre.x() - 150, beamY - 6, 300, 12));
    p.drawRoundedRect(QRectF(centre.x() - 60, top + 258, 120, 18), 6, 6);
    p.drawRoundedRect(QRectF(centre.x() - 85, top + 276, 170, 16), 6, 6);
    p.setPen(QPen(ink, 4));
    for (const double side : {-1.0, 1.0}) {
        const QPointF hook(centre.x() + side * 140, beamY + 6);
        const QPointF left(hook.x() - 60, beamY + 120);
        const QPointF right(hook.x() + 60, beamY + 120);
        p.drawLine(hook, left);
        p.drawLine(hook, right);
        // The pen is cleared so the pan fills without an outline, then restored for the next
        // side's strings.
        p.setPen(Qt::NoPen);
        QPainterPath pan;
        pan.moveTo(left - QPointF(8, 0));
        // Starting at 180 degrees and sweeping 180 traces the lower half of a 136 x 100 ellipse
        // centred at the string ends' height, so closing the path gives a bowl 8 px wider than the
        // strings on each side.
        pan.arcTo(QRectF(left.x() - 8, beamY + 70, 136, 100), 180, 180);
        pan.closeSubpath();
        p.drawPath(pan);
        p.setPen(QPen(ink, 4));
    }
    p.end();
    return image;
}

} // namespace

QImage DefaultEmblem::image()
{
    // A function-local static, so draw() runs only on the first call and later calls return the
    // same shared image.
    static const QImage emblem = draw();
    return emblem;
}

} // namespace orvel::report
