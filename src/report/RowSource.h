// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QVariant>

namespace orvel::report {

/**
 * A forward cursor over typed rows: what a report reads.
 *
 * Values are typed QVariants (qlonglong, double, bool, QDate, QDateTime,
 * QString) or null. Field names are matched case-insensitively, as the
 * database returns them in lower case while reports spell them freely.
 */
class RowSource
{
public:
    virtual ~RowSource();

    virtual QStringList fieldNames() const = 0;
    /// Index of a field (case-insensitive), or -1.
    virtual int fieldIndex(const QString &name) const;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    /// Value of the current row by index; null when out of range or at eof.
    virtual QVariant value(int index) const = 0;
    /// Value of the current row by name; null when the field is unknown.
    QVariant value(const QString &name) const;
    /// Number of rows, or -1 when the source cannot tell without reading.
    virtual int rowCount() const;
};

} // namespace orvel::report
