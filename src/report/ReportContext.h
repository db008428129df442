// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace orvel::report {

/// Counters and sums of one scope: the whole report or one group level.
struct ScopeTotals
{
    int count = 0;
    QHash<QString, double> sums;
};

/// One row read from a source, with its field map shared by all rows of the source.
struct RowData
{
    std::shared_ptr<const QHash<QString, int>> fields; ///< lower-case name -> index
    QVariantList values;

    QVariant value(const QString &name) const;
    bool isNull() const { return !fields; }
};

/**
 * What computed items, conditions and sub-list factories see while a band
 * is printed: the band's row, the master row, the page number, the printing
 * time, and the counts and sums of the band's scope.
 *
 * Scope: a group footer (and header) counts its group; the summary, the
 * page bands and the title count the whole report; the detail and the
 * sub-lists count the report so far (running totals).
 */
class ReportContext
{
public:
    /// A field of the band's row (a sub-list band: the sub-list's row).
    QVariant value(const QString &field) const;
    /// A field of the master (detail) row, also inside a sub-list.
    QVariant masterValue(const QString &field) const;

    int pageNumber() const { return m_pageNumber; }
    /// The report's number of pages when the report counts them (Report::countPages),
    /// else 0; also 0 while the pages are being counted.
    int pageCount() const { return m_pageCount; }
    QDateTime printedAt() const { return m_printedAt; }

    /// Detail lines in the band's scope.
    int count() const;
    /// Running sum of a SumSpec in the band's scope.
    double sum(const QString &name) const;
    int reportCount() const;
    double reportSum(const QString &name) const;
    /// Level 0 is the outermost group.
    int groupCount(int level) const;
    double groupSum(const QString &name, int level) const;
    /// The group level of the band being printed, or -1.
    int groupLevel() const { return m_groupLevel; }
    /// Index of the row within its sub-list (0 for the first), or -1 outside sub-lists.
    int subRowIndex() const { return m_subRowIndex; }

private:
    friend class ReportEngine;
    const ScopeTotals *scope(int level) const;

    const RowData *m_row = nullptr;
    const RowData *m_master = nullptr;
    const std::vector<ScopeTotals> *m_scopes = nullptr; ///< [0] report, [1 + level] groups
    int m_scopeIndex = 0;
    int m_groupLevel = -1;
    int m_subRowIndex = -1;
    int m_pageNumber = 0;
    int m_pageCount = 0;
    QDateTime m_printedAt;
};

} // namespace orvel::report
