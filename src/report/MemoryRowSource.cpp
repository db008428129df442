// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/MemoryRowSource.h"

namespace orvel::report {

// Names are indexed in lower case, which makes fieldIndex case-insensitive; if two names differ
// only in case, the later index wins.
MemoryRowSource::MemoryRowSource(const QStringList &fieldNames, QList<QVariantList> rows)
    : m_fieldNames(fieldNames)
    , m_rows(std::move(rows))
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_index.insert(m_fieldNames.at(i).toLower(), i);
}

void MemoryRowSource::addRow(const QVariantList &row)
{
    m_rows.append(row);
}

void MemoryRowSource::reserve(qsizetype rows)
{
    m_rows.reserve(rows);
}

QStringList MemoryRowSource::fieldNames() const
{
    return m_fieldNames;
}

int MemoryRowSource::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

void MemoryRowSource::first()
{
    m_current = 0;
}

void MemoryRowSource::next()
{
    // Stops at rowCount, so eof stays true once reached until first() rewinds to row 0.
    if (m_current < m_rows.size())
        ++m_current;
}

bool MemoryRowSource::eof() const
{
    return m_current >= m_rows.size();
}

QVariant MemoryRowSource::value(int index) const
{
    // Past the end, a negative index, or an index beyond a short row each give an invalid
    // QVariant.
    if (eof() || index < 0)
        return {};
    const QVariantList &row = m_rows.at(m_current);
    return index < row.size() ? row.at(index) : QVariant();
}

int MemoryRowSource::rowCount() const
{
    return int(m_rows.size());
}

// An unknown field gives an empty source with the same field names; rows match by QVariant
// equality, and rows too short to hold the field are skipped.
std::unique_ptr<MemoryRowSource> MemoryRowSource::filtered(const QString &field, const QVariant &value) const
{
    auto result = std::make_unique<MemoryRowSource>(m_fieldNames);
    const int index = fieldIndex(field);
    if (index < 0)
        return result;
    for (const QVariantList &row : m_rows) {
        if (index < row.size() && row.at(index) == value)
            result->addRow(row);
    }
    return result;
}

} // namespace orvel::report
