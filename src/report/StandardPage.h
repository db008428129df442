// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Installation.h"
#include "report/ReportDefinition.h"

namespace orvel::report {

/**
 * The common page of the program's reports: A4, 10 mm margins, Arial
 * 10 pt; a page header with the emblem, the two heading lines and the
 * report title; a title band closed by a 2-point rule; a page footer with
 * the address line, "Impresso em" and "Página".
 */
class StandardPage
{
public:
    /// Applies page, font, page header, title band and page footer to the report.
    static void apply(Report &report, const Installation &installation, const QString &title,
                      QPageLayout::Orientation orientation = QPageLayout::Portrait);

    static ReportBand pageHeader(const Installation &installation, const QString &title, double bandWidth,
                                 double height = 28.3, double titleTop = 21.2);
    static ReportBand titleBand(double height = 14.8);
    static ReportBand pageFooter(const Installation &installation, double bandWidth);
    /// The footer's page number, right-aligned in the band: "Página N", or
    /// with the total "Página N de M" (for a report that counts its pages).
    static ReportItem pageNumber(double bandWidth, bool withPageCount = false);
    /// Prints "Página N de M" in the report's standard footer and makes the report count its pages.
    static void showPageCount(Report &report);

    /// "Impresso em " and the printing date and time.
    static QString printedAtText(const QDateTime &when);
};

} // namespace orvel::report
