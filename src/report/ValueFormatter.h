// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace orvel::report {

/**
 * Turns typed values into printed text, in Brazilian Portuguese.
 *
 * Date formats use the program's letters: d, dd, ddd, dddd, m, mm, mmm, mmmm,
 * yy, yyyy, h, hh, n, nn (minutes), s, ss, zzz, and quoted literals
 * ('de' or "de"); "m"/"mm" right after an hour means minutes.
 * Number formats: "0", "0.00", "#,##0", "#,##0.00" (thousands with ".", decimals with ",").
 * Without a format: dates "dd/mm/yyyy", date-times "dd/mm/yyyy hh:nn:ss",
 * integers as plain digits, booleans "Sim"/"Não", null as empty text.
 */
class ValueFormatter
{
public:
    static QString format(const QVariant &value, const QString &format = {});
    static QString formatDateTime(const QDateTime &value, const QString &format);
    static QString formatNumber(double value, const QString &format);
};

} // namespace orvel::report
