// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PagePainter.h"

#include <QPainter>

namespace orvel::report {

// Keeps a reference to the document, so the document must outlive this painter; dotsPerMm
// multiplies every millimetre value drawn.
PagePainter::PagePainter(const Document &resources, double dotsPerMm)
    : m_resources(resources)
    , m_scale(dotsPerMm)
{
}

QRectF PagePainter::toDevice(const QRectF &mm) const
{
    // Position and size are scaled alike; e.g. at 1200 dpi (about 47.24 dots per mm) a box 10 mm
    // wide becomes about 472 device units wide.
    return QRectF(mm.x() * m_scale, mm.y() * m_scale, mm.width() * m_scale, mm.height() * m_scale);
}

const QFont &PagePainter::font(int index)
{
    // Fonts are built once per index and kept for the life of this painter.
    auto it = m_fonts.find(index);
    if (it == m_fonts.end()) {
        // An index outside Document::fonts falls back to a default-constructed FontSpec instead of
        // failing.
        const FontSpec spec = index >= 0 && index < int(m_resources.fonts.size())
                                  ? m_resources.fonts[std::size_t(index)]
                                  : FontSpec{};
        // QHash::insert returns an iterator to the new entry, whose font is returned by reference.
        it = m_fonts.insert(index, spec.toQFont());
    }
    return *it;
}

void PagePainter::paint(QPainter &painter, const Page &page)
{
    // save() here and restore() at the end leave the caller's painter state as it was before the
    // page.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::black);
    // Starts at -1, so the first text run with a non-negative font index sets its font; later runs
    // change the font only when the index differs.
    int currentFont = -1;
    for (const Primitive &primitive : page.items) {
        if (const auto *t = std::get_if<TextRun>(&primitive)) {
            if (t->font != currentFont) {
                painter.setFont(font(t->font));
                currentFont = t->font;
            }
            // Line and frame runs replace the pen, so every text run sets plain black again.
            painter.setPen(Qt::black);
            // The run's alignment is combined with AlignTop because the rect's top is the text's
            // top; TextDontClip keeps text that reaches past the box visible.
            painter.drawText(toDevice(t->rect),
                             int(t->alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             t->text);
        } else if (const auto *l = std::get_if<LineRun>(&primitive)) {
            // The width is in millimetres and is scaled like the coordinates; FlatCap stops the
            // stroke at its end points.
            QPen pen(Qt::black, l->width * m_scale, Qt::SolidLine, Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(l->from.x() * m_scale, l->from.y() * m_scale),
                             QPointF(l->to.x() * m_scale, l->to.y() * m_scale));
        } else if (const auto *r = std::get_if<RectRun>(&primitive)) {
            if (r->filled) {
                // A filled box uses fillRect, which draws no outline.
                painter.fillRect(toDevice(r->rect), Qt::black);
            } else {
                painter.setPen(QPen(Qt::black, r->width * m_scale));
                // No brush, so only the outline is painted.
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(toDevice(r->rect));
            }
        } else if (const auto *i = std::get_if<ImageRun>(&primitive)) {
            // An image index outside Document::images draws nothing.
            if (i->image >= 0 && i->image < m_resources.images.size())
                painter.drawImage(toDevice(i->rect), m_resources.images.at(i->image));
        } else if (const auto *b = std::get_if<BarcodeRun>(&primitive)) {
            // Bars edge to edge without antialiasing seams between them.
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const QRectF &bar : b->bars)
                painter.fillRect(toDevice(bar), Qt::black);
            // Antialiasing is switched back on for the items after the bar code.
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
    }
    painter.restore();
}

} // namespace orvel::report
