// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportDefinition.h"

#include <QDateTime>
#include <QStringList>

class QIODevice;

namespace orvel::report {

/**
 * Writes the detail lines of any report as CSV for a spreadsheet:
 * semicolon separated, UTF-8 (with a byte-order mark, so that spreadsheet
 * programs read the accents), one line per detail line, values as printed.
 *
 * Columns: the values printed by each group header (outermost first), then
 * the detail line's values, left to right. Headings are the texts printed
 * over each detail column (column header, group header or title band), or
 * the label printed before a group value; an item's csvHeading wins.
 */
class CsvExporter
{
public:
    explicit CsvExporter(const Report &report);

    QStringList headings() const;
    bool write(RowSource &rows, QIODevice &device) const;
    bool writeFile(RowSource &rows, const QString &path) const;
    static QString quote(const QString &value);

private:
    struct Column
    {
        int level = -1;    ///< group level, or -1 for the detail band
        int itemIndex = 0; ///< index of the item in its band
        QString heading;
    };

    const Report m_report;
    std::vector<Column> m_columns;
};

} // namespace orvel::report
