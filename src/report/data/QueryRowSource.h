// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/RowSource.h"

#include <memory>

namespace orvel::data {
class Query;
}

namespace orvel::report {

/// Reads an open dataset of the data layer as a report's row source.
class QueryRowSource : public RowSource
{
public:
    /// Reads a dataset the caller keeps (the report's main query).
    explicit QueryRowSource(data::Query &query);
    /// Reads and owns a dataset (a sub-list opened per master row).
    explicit QueryRowSource(std::unique_ptr<data::Query> query);
    ~QueryRowSource() override;

    QStringList fieldNames() const override;
    int fieldIndex(const QString &name) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    using RowSource::value;
    QVariant value(int index) const override;
    int rowCount() const override;

private:
    std::unique_ptr<data::Query> m_owned;
    data::Query &m_query;
};

} // namespace orvel::report
