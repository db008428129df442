// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueryRowSource.h"

#include "Query.h"

namespace orvel::report {

// Borrowing constructor: m_owned stays empty, and the caller's query must outlive this source.
QueryRowSource::QueryRowSource(data::Query &query)
    : m_query(query)
{
}

// m_owned is declared before m_query, so it is initialised first and m_query binds to the moved-in
// query; reordering the members would dereference an empty pointer.
QueryRowSource::QueryRowSource(std::unique_ptr<data::Query> query)
    : m_owned(std::move(query))
    , m_query(*m_owned)
{
}

QueryRowSource::~QueryRowSource() = default;

QStringList QueryRowSource::fieldNames() const
{
    return m_query.fieldNames();
}

// Replaces the base class's scan with the query's own lookup, so name matching follows
// data::Query.
int QueryRowSource::fieldIndex(const QString &name) const
{
    return m_query.fieldIndex(name);
}

void QueryRowSource::first()
{
    m_query.first();
}

void QueryRowSource::next()
{
    m_query.next();
}

bool QueryRowSource::eof() const
{
    // An empty dataset reads as eof whatever the query's own eof state is.
    return m_query.isEmpty() || m_query.eof();
}

QVariant QueryRowSource::value(int index) const
{
    // Eof and the index range are checked here so bad reads return a null QVariant, as the base
    // contract requires.
    if (eof() || index < 0 || index >= m_query.fieldCount())
        return {};
    return m_query.value(index);
}

int QueryRowSource::rowCount() const
{
    return m_query.rowCount();
}

} // namespace orvel::report
