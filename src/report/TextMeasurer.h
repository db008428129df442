// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/FontSpec.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <memory>

namespace orvel::report {

/**
 * Measures text in millimetres on a fixed 1200 dpi reference device, so
 * the layout is the same whatever screen or printer is attached.
 */
class TextMeasurer
{
public:
    TextMeasurer();

    double widthMm(const FontSpec &font, const QString &text);
    double lineHeightMm(const FontSpec &font);
    /// Lines of text wrapped at word boundaries to fit the width (words longer
    /// than the width are broken); explicit line breaks are kept.
    QStringList wrap(const FontSpec &font, const QString &text, double widthMm);
    /// The longest start of the text that fits the width.
    QString clip(const FontSpec &font, const QString &text, double widthMm);

private:
    QFontMetricsF &metrics(const FontSpec &font);

    QImage m_device;
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
    QString m_lastKey;
    QFontMetricsF *m_last = nullptr;
};

} // namespace orvel::report
