// SPDX-License-Identifier: GPL-3.0-or-later
#include "Query.h"

#include "DatabaseError.h"
#include "NamedSql.h"
#include "SqlExecutor.h"

namespace orvel::data {

QVariant RowRef::value(const QString &field) const
{
    // An unknown field gives column -1, which Result::value answers with an invalid QVariant
    // rather than throwing; the row is raw, before filtering.
    return m_query.m_result.value(m_row, m_query.m_result.columnIndex(field));
}

QVariant RowRef::value(int column) const
{
    return m_query.m_result.value(m_row, column);
}

Query::Query(SqlExecutor *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
}

Query::~Query() = default;

void Query::setSql(const QString &sql)
{
    // Closing first emits afterClose and drops the old rows, so no row of the old statement stays
    // visible under the new text.
    if (m_open)
        close();
    m_sql = sql;
    // Parameter values of names the new text still uses are kept, as a designer would keep them.
    const NamedSql named(sql);
    // Values are copied into a fresh set, so names the new text no longer uses are dropped; a kept
    // name takes the new text's spelling.
    Params kept;
    for (const QString &name : named.names()) {
        if (m_params.isSet(name))
            kept.set(name, m_params.value(name));
    }
    m_params = kept;
}

QStringList Query::paramNames() const
{
    return NamedSql(m_sql).names();
}

void Query::setParam(const QString &name, const QVariant &value)
{
    m_params.set(name, value);
}

void Query::unsetParam(const QString &name)
{
    m_params.unset(name);
}

bool Query::isParamSet(const QString &name) const
{
    return m_params.isSet(name);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name);
}

void Query::clearParams()
{
    m_params.clear();
}

void Query::open()
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("Consulta sem conexão."));
    // Reopening goes through close, so listeners see afterClose before afterOpen.
    if (m_open)
        close();
    m_result = m_connection->exec(m_sql, m_params);
    m_open = true;
    // The filter must run before rowCount below, which counts only visible rows when filtered.
    applyFilter();
    m_pos = 0;
    m_bof = true;
    m_eof = rowCount() == 0;
    // afterScroll follows afterOpen even though moveTo is not called, since the cursor now sits on
    // a new first row.
    Q_EMIT afterOpen();
    Q_EMIT afterScroll();
}

void Query::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_result = Result();
    m_visible.clear();
    m_pos = 0;
    m_bof = m_eof = true;
    Q_EMIT afterClose();
}

void Query::refresh()
{
    // Example: on row 7 of a result that comes back with 5 rows, the cursor ends on row 5; an
    // empty new result leaves recNo at 0 because setRecNo rejects 0.
    const int keep = recNo();
    open();
    // Row 1 needs no move, since open already leaves the cursor there.
    if (keep > 1)
        setRecNo(qMin(keep, rowCount()));
}

int Query::execute()
{
    if (!m_connection)
        throw DatabaseError(QStringLiteral("Comando sem conexão."));
    // Rows are not kept, and the dataset's open state and cursor are untouched.
    return m_connection->exec(m_sql, m_params).affectedRows();
}

int Query::rowCount() const
{
    if (!m_open)
        return 0;
    return m_filter ? int(m_visible.size()) : m_result.rowCount();
}

int Query::rawRow(int visibleRow) const
{
    // With a filter, visible rows index into m_visible, which holds raw row numbers in ascending
    // order.
    return m_filter ? m_visible[visibleRow] : visibleRow;
}

void Query::applyFilter()
{
    m_visible.clear();
    // Without a filter, m_visible stays empty and rowCount uses the raw count.
    if (!m_filter || !m_open)
        return;
    const int n = m_result.rowCount();
    for (int r = 0; r < n; ++r) {
        if (m_filter(RowRef(*this, r)))
            m_visible.push_back(r);
    }
}

void Query::moveTo(int pos)
{
    // afterScroll fires only when the position really changes, so first() on the first row stays
    // silent.
    const bool changed = pos != m_pos;
    m_pos = pos;
    if (changed)
        Q_EMIT afterScroll();
}

void Query::first()
{
    m_bof = true;
    m_eof = rowCount() == 0;
    moveTo(0);
}

void Query::last()
{
    const int n = rowCount();
    m_eof = true;
    m_bof = n == 0;
    moveTo(n > 0 ? n - 1 : 0);
}

void Query::next()
{
    const int n = rowCount();
    // At the end the flag is set but no signal is sent, since the row did not change.
    if (n == 0 || m_pos >= n - 1) {
        m_eof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    moveTo(m_pos + 1);
}

void Query::prior()
{
    const int n = rowCount();
    if (n == 0 || m_pos <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    moveTo(m_pos - 1);
}

int Query::moveBy(int n)
{
    const int count = rowCount();
    if (count == 0 || n == 0)
        return 0;
    // Example: with 10 rows at position 8, moveBy(5) targets 13, stops at 9, sets eof and returns
    // 1; moveBy(-20) from 8 stops at 0 and returns -8.
    int target = m_pos + n;
    if (target >= count) {
        target = count - 1;
        m_eof = true;
        m_bof = false;
    } else if (target < 0) {
        target = 0;
        m_bof = true;
        m_eof = false;
    } else {
        m_bof = m_eof = false;
    }
    const int moved = target - m_pos;
    moveTo(target);
    return moved;
}

bool Query::setRecNo(int recNo)
{
    // An empty dataset fails for every number.
    if (recNo < 1 || recNo > rowCount())
        return false;
    m_bof = m_eof = false;
    moveTo(recNo - 1);
    return true;
}

int Query::fieldCount() const
{
    // After close m_result is an empty Result, so field information reports no columns.
    return m_result.columnCount();
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (int c = 0; c < m_result.columnCount(); ++c)
        names.append(m_result.columnName(c));
    return names;
}

int Query::fieldIndex(const QString &name) const
{
    return m_result.columnIndex(name);
}

FieldType Query::fieldType(const QString &name) const
{
    // An unknown name gives -1, which columnType answers with FieldType::String.
    return m_result.columnType(fieldIndex(name));
}

int Query::fieldSize(const QString &name) const
{
    const int c = fieldIndex(name);
    return c < 0 ? -1 : m_result.columnSize(c);
}

void Query::requireOpen() const
{
    if (!m_open)
        throw DatabaseError(QStringLiteral("A consulta não está aberta."));
}

int Query::requireField(const QString &name) const
{
    requireOpen();
    const int c = m_result.columnIndex(name);
    if (c < 0)
        throw DatabaseError(QStringLiteral("Campo não encontrado: ") + name);
    return c;
}

QVariant Query::value(const QString &name) const
{
    return value(requireField(name));
}

QVariant Query::value(int column) const
{
    requireOpen();
    // An open but empty dataset answers with an invalid QVariant instead of throwing.
    if (rowCount() == 0)
        return QVariant();
    return m_result.value(rawRow(m_pos), column);
}

QVariant Query::valueAt(int row, int column) const
{
    if (!m_open || row < 0 || row >= rowCount())
        return QVariant();
    return m_result.value(rawRow(row), column);
}

QString Query::text(const QString &name) const
{
    return displayText(value(name));
}

qlonglong Query::intValue(const QString &name) const
{
    return value(name).toLongLong();
}

double Query::doubleValue(const QString &name) const
{
    return value(name).toDouble();
}

QDateTime Query::dateTimeValue(const QString &name) const
{
    const QVariant v = value(name);
    // A date column becomes midnight of that day, so callers always get a QDateTime.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool Query::isNull(const QString &name) const
{
    return value(name).isNull();
}

bool Query::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    const int c = requireField(field);
    const Qt::CaseSensitivity cs =
        options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Matching is on display text, so numbers, dates and booleans are compared in their formatted
    // form.
    const QString wanted = displayText(value);
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        const QVariant cell = m_result.value(rawRow(r), c);
        // A NULL cell is skipped unless the wanted value is null too; then the empty text matches
        // NULL and empty-string cells alike.
        if (cell.isNull() && !value.isNull())
            continue;
        const QString have = displayText(cell);
        const bool match =
            options.testFlag(PartialKey) ? have.startsWith(wanted, cs) : have.compare(wanted, cs) == 0;
        if (match) {
            m_bof = r == 0;
            m_eof = false;
            moveTo(r);
            return true;
        }
    }
    return false;
}

void Query::setFilter(std::function<bool(const RowRef &)> filter)
{
    m_filter = std::move(filter);
    if (m_open) {
        applyFilter();
        // The cursor returns to the first visible row, and afterScroll is sent even when the
        // position was already 0, since the row under it may have changed.
        m_pos = 0;
        m_bof = true;
        m_eof = rowCount() == 0;
        Q_EMIT afterScroll();
    }
}

void Query::clearFilter()
{
    // Without a filter nothing changes and no signal is sent.
    if (!m_filter)
        return;
    m_filter = nullptr;
    m_visible.clear();
    if (m_open) {
        m_pos = 0;
        m_bof = true;
        m_eof = rowCount() == 0;
        Q_EMIT afterScroll();
    }
}

} // namespace orvel::data
