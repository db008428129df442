// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/RowSource.h"

#include <QHash>
#include <QList>

#include <memory>

namespace orvel::report {

/// Rows held in memory: for tests, samples and reports computed in the program.
class MemoryRowSource : public RowSource
{
public:
    explicit MemoryRowSource(const QStringList &fieldNames, QList<QVariantList> rows = {});

    void addRow(const QVariantList &row);
    void reserve(qsizetype rows);

    QStringList fieldNames() const override;
    int fieldIndex(const QString &name) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    using RowSource::value;
    QVariant value(int index) const override;
    int rowCount() const override;

    /// A new source with the rows whose field equals the given value (for sub-lists).
    std::unique_ptr<MemoryRowSource> filtered(const QString &field, const QVariant &value) const;

private:
    QStringList m_fieldNames;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace orvel::report
