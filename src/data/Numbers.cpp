// SPDX-License-Identifier: GPL-3.0-or-later
#include "Numbers.h"

#include "Connection.h"

namespace orvel::data {

qlonglong composeProcessNumber(qlonglong sequence, int year)
{
    // The digits are joined as text and read back, so sequence 7 and year 2009 give "72009". If
    // the joined digits do not fit a qlonglong, toLongLong returns 0.
    return QString(QString::number(sequence) + QString::number(year)).toLongLong();
}

QString composeDocumentNumber(qlonglong counter, int year, const QString &abbreviation)
{
    // Counter 5, year 2024 and "DIA" give "5/2024-DIA".
    return QString::number(counter) + u'/' + QString::number(year) + u'-' + abbreviation;
}

qlonglong takeProcessNumber(Connection &connection)
{
    // The update has no where clause, so every row of tblsequencia advances and only the first row
    // returned is used. Each call sets the year to the current one without restarting the
    // sequence.
    const Result r = connection.exec(
        QStringLiteral("update tblsequencia set intsequenciaid = intsequenciaid + 1, "
                       "intano = extract(year from current_date) returning intsequenciaid, intano"));
    // When no row is returned, the result is 0.
    if (r.rowCount() == 0)
        return 0;
    return composeProcessNumber(r.value(0, 0).toLongLong(), r.value(0, 1).toInt());
}

DocumentNumber takeDocumentNumber(Connection &connection, int sectorId)
{
    // coalesce starts a null counter at -1, so the first number taken is 0. The year comes from
    // the server's clock, not the workstation's.
    const Result r =
        connection.exec(QStringLiteral("update tblconfiguracao set intnumerodocumento = "
                                       "coalesce(intnumerodocumento, -1) + 1 where intsetorid = :intsetorid "
                                       "returning intnumerodocumento, strabreveaturasetor, "
                                       "cast(to_char(now(), 'YYYY') as integer) as ano"),
                        Params{{QStringLiteral("intsetorid"), sectorId}});
    DocumentNumber n;
    // A sector without a configuration row leaves valid false and every field empty or zero.
    if (r.rowCount() == 0)
        return n;
    n.valid = true;
    n.counter = r.value(0, 0).toLongLong();
    n.abbreviation = r.value(0, 1).toString();
    n.year = r.value(0, 2).toInt();
    n.text = composeDocumentNumber(n.counter, n.year, n.abbreviation);
    return n;
}

} // namespace orvel::data
