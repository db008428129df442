// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/TextMeasurer.h"

namespace orvel::report {

namespace {
// At 1200 dpi one device pixel is 25.4 / 1200 ≈ 0.02117 mm; all results are converted with this
// factor.
constexpr double ReferenceDpi = 1200.0;
constexpr double MmPerPixel = 25.4 / ReferenceDpi;
} // namespace

// The small image serves only as the paint device whose resolution the font metrics read.
TextMeasurer::TextMeasurer()
    : m_device(8, 8, QImage::Format_ARGB32)
{
    // QImage stores resolution in dots per metre: 1200 / 0.0254 ≈ 47244.09, rounded to 47244.
    const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

// Repeated requests for the same font hit m_last without a hash lookup. Metrics live behind
// shared_ptr, so m_last stays valid when an insert makes the hash move its entries.
QFontMetricsF &TextMeasurer::metrics(const FontSpec &font)
{
    const QString key = font.key();
    if (m_last && key == m_lastKey)
        return *m_last;
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font.toQFont(), &m_device));
    m_lastKey = key;
    m_last = it->get();
    return *m_last;
}

double TextMeasurer::widthMm(const FontSpec &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text) * MmPerPixel;
}

double TextMeasurer::lineHeightMm(const FontSpec &font)
{
    return metrics(font).height() * MmPerPixel;
}

QString TextMeasurer::clip(const FontSpec &font, const QString &text, double widthMm)
{
    QFontMetricsF &fm = metrics(font);
    // The width is converted to device pixels; e.g. 50 mm becomes about 2362 px.
    const double limit = widthMm / MmPerPixel;
    if (fm.horizontalAdvance(text) <= limit)
        return text;
    // Binary search on the length: widths grow with the prefix.
    qsizetype lo = 0;
    qsizetype hi = text.size();
    while (lo < hi) {
        // Rounding the midpoint up keeps lo = mid from looping forever. The loop keeps the prefix
        // of length lo fitting and every length above hi too wide; the result is empty when even
        // the first character is too wide.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= limit)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

QStringList TextMeasurer::wrap(const FontSpec &font, const QString &text, double widthMm)
{
    QFontMetricsF &fm = metrics(font);
    const double limit = widthMm / MmPerPixel;
    QStringList lines;
    // CRLF is normalised first so a Windows line break yields one line, not a trailing carriage
    // return. Empty paragraphs fit and are kept as blank lines.
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (fm.horizontalAdvance(paragraph) <= limit) {
            lines << paragraph;
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '));
        for (const QString &word : words) {
            // Words are split on single spaces, so runs of spaces produce empty words that are
            // joined back as spaces.
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than the box is broken where it overflows.
            QString rest = word;
            while (!rest.isEmpty() && fm.horizontalAdvance(rest) > limit) {
                QString piece = clip(font, rest, widthMm);
                // If even one character is wider than the box, clip returns empty; forcing one
                // character keeps the loop advancing.
                if (piece.isEmpty())
                    piece = rest.left(1);
                lines << piece;
                rest = rest.mid(piece.size());
            }
            line = rest;
        }
        // The last partial line is always appended, even when it is empty.
        lines << line;
    }
    return lines;
}

} // namespace orvel::report
