// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace orvel::report {

/// A font as a report describes it: family, size in points and style.
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    FontSpec withSize(double size) const;
    FontSpec withBold(bool on = true) const;
    FontSpec withItalic(bool on = true) const;
    FontSpec withUnderline(bool on = true) const;

    /// The QFont used both to measure and to paint (hinting off, so widths scale).
    QFont toQFont() const;
    /// A key that identifies the font in a document's font table.
    QString key() const;

    bool operator==(const FontSpec &other) const = default;
};

} // namespace orvel::report
