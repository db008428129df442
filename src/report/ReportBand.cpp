// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportBand.h"

namespace orvel::report {

ReportBand &ReportBand::add(ReportItem item)
{
    items.push_back(std::move(item));
    return *this;
}

bool ReportBand::isEmpty() const
{
    // A band with items but zero height is not empty and is still printed.
    return height <= 0 && items.empty();
}

} // namespace orvel::report
