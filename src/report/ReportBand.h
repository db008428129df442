// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportItem.h"

#include <vector>

namespace orvel::report {

/**
 * A horizontal strip of the page with its items. A band is printed whole:
 * a page break never falls inside it, unless the band is taller than the
 * room of a whole page (a detail with a very long wrapped text); such a band
 * is cut across pages between its lines. Wrapped items make it grow.
 */
struct ReportBand
{
    double height = 0; ///< millimetres (the least height when items wrap)
    std::vector<ReportItem> items;
    std::optional<FontSpec> font; ///< unset: the report's font
    Condition printWhen;          ///< unset: always printed

    ReportBand &add(ReportItem item);
    /// A band with no height and no items is not printed at all.
    bool isEmpty() const;
};

} // namespace orvel::report
