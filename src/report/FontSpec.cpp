// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FontSpec.h"

namespace orvel::report {

FontSpec FontSpec::withSize(double size) const
{
    FontSpec f = *this;
    f.pointSize = size;
    return f;
}

FontSpec FontSpec::withBold(bool on) const
{
    FontSpec f = *this;
    f.bold = on;
    return f;
}

FontSpec FontSpec::withItalic(bool on) const
{
    FontSpec f = *this;
    f.italic = on;
    return f;
}

FontSpec FontSpec::withUnderline(bool on) const
{
    FontSpec f = *this;
    f.underline = on;
    return f;
}

QFont FontSpec::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Layout measures on one device and paints on another (PDF, printer,
    // preview); unhinted metrics keep the widths the same everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString FontSpec::key() const
{
    return family + QLatin1Char('|') + QString::number(pointSize) + QLatin1Char('|')
           + QLatin1Char(bold ? 'b' : '-') + QLatin1Char(italic ? 'i' : '-')
           + QLatin1Char(underline ? 'u' : '-');
}

} // namespace orvel::report
