// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportContext.h"

namespace orvel::report {

// The exact name is tried first, then its lower case; the field map holds both spellings, so
// "Nome" and "nome" both find a column named "Nome".
QVariant RowData::value(const QString &name) const
{
    // A row without a field map reads every field as an invalid QVariant.
    if (!fields)
        return {};
    auto it = fields->constFind(name);
    if (it == fields->cend())
        it = fields->constFind(name.toLower());
    // An unknown name, or an index past the stored values, also gives an invalid QVariant.
    if (it == fields->cend() || *it >= values.size())
        return {};
    return values.at(*it);
}

QVariant ReportContext::value(const QString &field) const
{
    // Without a row, every field reads as invalid.
    return m_row ? m_row->value(field) : QVariant();
}

QVariant ReportContext::masterValue(const QString &field) const
{
    return m_master ? m_master->value(field) : QVariant();
}

const ScopeTotals *ReportContext::scope(int index) const
{
    // Missing scopes or an index out of range give null, which the callers below turn into 0.
    if (!m_scopes || index < 0 || index >= int(m_scopes->size()))
        return nullptr;
    return &m_scopes->at(index);
}

int ReportContext::count() const
{
    // m_scopeIndex is 0 for the whole report and 1 + level for a group.
    const ScopeTotals *s = scope(m_scopeIndex);
    return s ? s->count : 0;
}

double ReportContext::sum(const QString &name) const
{
    const ScopeTotals *s = scope(m_scopeIndex);
    return s ? s->sums.value(name) : 0.0;
}

int ReportContext::reportCount() const
{
    const ScopeTotals *s = scope(0);
    return s ? s->count : 0;
}

double ReportContext::reportSum(const QString &name) const
{
    const ScopeTotals *s = scope(0);
    return s ? s->sums.value(name) : 0.0;
}

int ReportContext::groupCount(int level) const
{
    // Group level 0 lives in scope 1, because scope 0 is the whole report.
    const ScopeTotals *s = scope(level + 1);
    return s ? s->count : 0;
}

double ReportContext::groupSum(const QString &name, int level) const
{
    const ScopeTotals *s = scope(level + 1);
    return s ? s->sums.value(name) : 0.0;
}

} // namespace orvel::report
