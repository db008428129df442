// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportBand.h"
#include "report/RowSource.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

#include <memory>

namespace orvel::report {

/// The paper: A4 in either orientation, margins in millimetres.
struct PageSetup
{
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const; ///< millimetres, oriented
    double bandWidth() const; ///< printable width in millimetres
    QPageLayout pageLayout() const;
};

/// Group bands around runs of rows that share the values of the key fields.
struct ReportGroup
{
    QStringList keys;
    ReportBand header;
    ReportBand footer;
    /// Print the header again at the top of a page the group continues on.
    bool repeatHeaderOnNewPage = false;
};

/// Opens the rows of a sub-list for the master row in the context.
using SourceFactory = std::function<std::unique_ptr<RowSource>(const ReportContext &)>;

/**
 * A list printed under every detail line from rows of its own (the
 * process sheet's parties, movements and protocols). Without a source the
 * detail band is printed once with the master row: a section such as the
 * observation that prints only under a condition. The header is kept with
 * the first line and printed again at the top of every page the list
 * continues on.
 */
struct SubDetail
{
    QString name;
    SourceFactory source;
    ReportBand header;
    ReportBand detail;
    ReportBand footer;
    bool headerWhenEmpty = false; ///< print header and footer even with no rows
};

/// A running sum kept per report and per group, read with ReportContext::sum().
struct SumSpec
{
    QString name;
    QString field;       ///< the field summed ...
    ValueFunction value; ///< ... or a computed value, if set
};

/**
 * The description of a banded report. Bands, in printing order:
 * page header (every page), title (first page), column header (every page),
 * group headers, detail with its sub-lists, group footers, summary (after
 * the last detail) and page footer (at the foot of every page).
 */
struct Report
{
    QString title; ///< document title (PDF metadata, preview window)
    PageSetup page;
    FontSpec font; ///< the report's own font
    ReportBand pageHeader;
    ReportBand titleBand;
    ReportBand columnHeader;
    ReportBand detail;
    ReportBand summary;
    ReportBand pageFooter;
    std::vector<ReportGroup> groups;   ///< outermost first
    std::vector<SubDetail> subDetails; ///< printed in order after each detail line
    std::vector<SumSpec> sums;
    bool columnHeaderOnEveryPage = true;
    /// Lay the report out twice, the first time only to count its pages, so
    /// that ReportContext::pageCount() knows the total ("Página N de M").
    /// Items that print the total must not change the height of their band.
    bool countPages = false;
};

} // namespace orvel::report
