// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace orvel::report {

/**
 * Code 39 symbols from zint, as bars in units of the narrow bar.
 * zint draws Code 39 with a wide-to-narrow ratio of 2:1, so every
 * character is 12 modules plus a 1-module gap.
 */
class Code39
{
public:
    struct Symbol
    {
        QList<QPair<double, double>> bars; ///< (left, width) in modules, no quiet zones
        int modules = 0;                   ///< total width in modules
        QString error;                     ///< set when the data cannot be encoded
        bool isValid() const { return error.isEmpty() && modules > 0; }
    };

    /// Encodes the data (digits, upper-case letters, space and - . $ / + %),
    /// with the start and stop characters and no check character.
    static Symbol encode(const QString &data);
};

} // namespace orvel::report
