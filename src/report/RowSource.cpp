// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/RowSource.h"

namespace orvel::report {

RowSource::~RowSource() = default;

// Compares each name from fieldNames() case-insensitively and returns the first match, so two
// fields differing only in case resolve to the lower index.
int RowSource::fieldIndex(const QString &name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSource::value(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? QVariant() : value(index);
}

// The base class cannot count without reading, so it always reports -1; sources that know their
// size override this.
int RowSource::rowCount() const
{
    return -1;
}

} // namespace orvel::report
