// SPDX-License-Identifier: GPL-3.0-or-later
#include "Result.h"

#include "DateText.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <libpq-fe.h>

namespace orvel::data {

namespace {

// Type OIDs of the built-in types we read (pg_type.h).
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    MoneyOid = 790,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

// Types not listed, including money, varchar and char, fall to String and keep the server's text.
FieldType typeOf(Oid oid)
{
    switch (oid) {
    case BoolOid: return FieldType::Boolean;
    case Int8Oid:
    case Int2Oid:
    case Int4Oid:
    case OidOid: return FieldType::Integer;
    case Float4Oid:
    case Float8Oid:
    // numeric becomes double, so values with more significant digits than a double holds lose
    // precision.
    case NumericOid: return FieldType::Float;
    case DateOid: return FieldType::Date;
    case TimeOid: return FieldType::Time;
    case TimestampOid:
    case TimestampTzOid: return FieldType::DateTime;
    case ByteaOid: return FieldType::Binary;
    default: return FieldType::String;
    }
}

// Callers check the span with allDigits first; each digit is taken as its offset from '0'.
int digits(const char *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

bool allDigits(const char *p, int n)
{
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
    }
    return true;
}

// "hh:mm:ss[.ffffff]" at p; returns the time and advances len.
QTime parseTime(const char *p, int len, int *used)
{
    // Positions 2 and 5 hold the separators and are not checked; only the digit pairs around them
    // are.
    if (len < 8 || !allDigits(p, 2) || !allDigits(p + 3, 2) || !allDigits(p + 6, 2))
        return {};
    int ms = 0;
    int i = 8;
    if (i < len && p[i] == '.') {
        ++i;
        // Only three fraction digits reach ms: ".5" gives 500 and ".123456" gives 123, since scale
        // drops to 0 after the third digit.
        int scale = 100;
        while (i < len && p[i] >= '0' && p[i] <= '9') {
            ms += (p[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    *used = i;
    // QTime rejects out-of-range parts such as hour 25, giving an invalid time that convertText
    // returns as text.
    return QTime(digits(p, 2), digits(p + 3, 2), digits(p + 6, 2), ms);
}

QDate parseIsoDate(const char *p, int len)
{
    if (len < 10 || !allDigits(p, 4) || p[4] != '-' || !allDigits(p + 5, 2) || p[7] != '-'
        || !allDigits(p + 8, 2))
        return {};
    // An impossible date such as month 13 gives an invalid QDate, which convertText returns as the
    // original text.
    return QDate(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
}

} // namespace

QVariant convertText(FieldType type, const char *text, int length)
{
    switch (type) {
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong v = QByteArray::fromRawData(text, length).toLongLong(&ok);
        // Text that does not parse comes back as the raw string rather than as 0.
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldType::Float: {
        bool ok = false;
        const double v = QByteArray::fromRawData(text, length).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(text, length));
    }
    // PostgreSQL's text form of a boolean is t or f, so only a leading t counts as true.
    case FieldType::Boolean: return QVariant(length > 0 && (text[0] == 't' || text[0] == 'T'));
    case FieldType::Date: {
        const QDate d = parseIsoDate(text, length);
        return d.isValid() ? QVariant(d) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldType::Time: {
        int used = 0;
        const QTime t = parseTime(text, length, &used);
        return t.isValid() ? QVariant(t) : QVariant(QString::fromUtf8(text, length));
    }
    case FieldType::DateTime: {
        const QDate d = parseIsoDate(text, length);
        // The time starts after the 10-character date and one separator, so at least 19 characters
        // are needed to hold hh:mm:ss.
        if (!d.isValid() || length < 19)
            return QVariant(QString::fromUtf8(text, length)); // infinity, BC dates
        int used = 0;
        const QTime t = parseTime(text + 11, length - 11, &used);
        if (!t.isValid())
            return QVariant(QString::fromUtf8(text, length));
        // timestamptz ("+hh", "+hh:mm" after the time) is read as the wall clock the server gave it
        // in, the court's time: the same clock as the timestamp columns the server fills itself
        // (localtimestamp), whatever the workstation's own time zone. Converting it to the
        // workstation's zone would store a movement dated hours away from the receipt the server
        // stamped a second later.
        return QVariant(QDateTime(d, t));
    }
    case FieldType::Binary:
    case FieldType::String: break;
    }
    return QVariant(QString::fromUtf8(text, length));
}

QString displayText(const QVariant &value)
{
    // NULL shows as empty text whatever the column's type.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate: return DateText::formatDate(value.toDate());
    case QMetaType::QDateTime: return DateText::formatDateTime(value.toDateTime());
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    // Up to 15 significant digits, so 0.1 prints as 0.1 rather than with binary noise.
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    // Booleans print as English words, so locate must be given True or False to match them as
    // text.
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value.toString();
    }
}

void Result::Deleter::operator()(pg_result *r) const
{
    // PQclear frees the libpq result when the owning unique_ptr lets it go, including when a
    // moved-in result replaces it.
    PQclear(r);
}

Result::Result() = default;
Result::~Result() = default;
Result::Result(Result &&) noexcept = default;
Result &Result::operator=(Result &&) noexcept = default;

Result::Result(pg_result *result)
    : m_result(result)
{
    // Names and kinds are read once here, so columnIndex and columnType work the same for server
    // and in-memory results.
    const int n = columnCount();
    m_names.reserve(n);
    m_types.reserve(n);
    for (int c = 0; c < n; ++c) {
        m_names.append(QString::fromUtf8(PQfname(result, c)));
        m_types.push_back(typeOf(PQftype(result, c)));
    }
}

Result::Result(const QStringList &names, const std::vector<FieldType> &types,
               std::vector<std::vector<QVariant>> rows)
    : m_names(names)
    , m_types(types)
    , m_rows(std::move(rows))
{
    // Missing kinds default to String and extra kinds are dropped, so m_types has one entry per
    // name.
    m_types.resize(m_names.size(), FieldType::String);
}

int Result::rowCount() const
{
    return m_result ? PQntuples(m_result.get()) : int(m_rows.size());
}

int Result::columnCount() const
{
    return m_result ? PQnfields(m_result.get()) : int(m_names.size());
}

QString Result::columnName(int column) const
{
    // QStringList::value gives an empty string for an out-of-range column.
    return m_names.value(column);
}

int Result::columnIndex(const QString &name) const
{
    // A linear scan; with duplicate names the first column wins.
    for (int c = 0; c < m_names.size(); ++c) {
        if (m_names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

FieldType Result::columnType(int column) const
{
    return column >= 0 && column < int(m_types.size()) ? m_types[column] : FieldType::String;
}

int Result::columnSize(int column) const
{
    if (!m_result)
        return -1;
    const Oid oid = PQftype(m_result.get(), column);
    const int mod = PQfmod(m_result.get(), column);
    // The type modifier of varchar and char includes a 4-byte header, so varchar(30) reports 34
    // and gives 30; unbounded columns report -1 and fall through.
    if ((oid == VarcharOid || oid == BpcharOid) && mod > 4)
        return mod - 4;
    return -1;
}

bool Result::isNull(int row, int column) const
{
    if (!m_result)
        return value(row, column).isNull();
    return PQgetisnull(m_result.get(), row, column) != 0;
}

QVariant Result::value(int row, int column) const
{
    // Out-of-range cells give an invalid QVariant before any libpq call.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    if (!m_result) {
        const auto &cells = m_rows[size_t(row)];
        // In-memory rows may be shorter than the column list; missing cells read as invalid.
        return size_t(column) < cells.size() ? cells[size_t(column)] : QVariant();
    }
    if (PQgetisnull(m_result.get(), row, column))
        return QVariant(QMetaType::fromType<QString>());
    return convertText(m_types[column], PQgetvalue(m_result.get(), row, column),
                       PQgetlength(m_result.get(), row, column));
}

QVariant Result::value(int row, const QString &column) const
{
    return value(row, columnIndex(column));
}

QString Result::text(int row, int column) const
{
    if (!m_result)
        return displayText(value(row, column));
    if (PQgetisnull(m_result.get(), row, column))
        return {};
    // The server's text is returned as is, so dates keep ISO form, unlike displayText.
    return QString::fromUtf8(PQgetvalue(m_result.get(), row, column),
                             PQgetlength(m_result.get(), row, column));
}

int Result::affectedRows() const
{
    // PQcmdTuples gives an empty string for commands that report no count, which converts to 0.
    return m_result ? QByteArray(PQcmdTuples(m_result.get())).toInt() : 0;
}

} // namespace orvel::data
