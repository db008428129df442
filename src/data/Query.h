// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Params.h"
#include "Result.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace orvel::data {

class SqlExecutor;
class Query;

/// Read access to one row of a Query while it is being filtered.
class RowRef
{
public:
    RowRef(const Query &query, int rawRow)
        : m_query(query)
        , m_row(rawRow)
    {
    }
    QVariant value(const QString &field) const;
    QVariant value(int column) const;

private:
    const Query &m_query;
    int m_row;
};

/// A dataset over one statement: named parameters, open/close, a cursor with the usual
/// beginning/end flags, fields by name ignoring case, locate and a row filter. Grids, lookup
/// combos and the record-editing windows bind to it.
///
/// Cursor rules: after opening, the cursor is on the first row and bof() is true; next() on the
/// last row sets eof() and stays; prior() on the first row sets bof() and stays; first() sets
/// bof(), last() sets eof(). An empty dataset is at bof() and eof() at once.
class Query : public QObject
{
    Q_OBJECT

public:
    /// The connection is the session's database or the personnel directory.
    explicit Query(SqlExecutor *connection = nullptr, QObject *parent = nullptr);
    ~Query() override;

    void setConnection(SqlExecutor *connection) { m_connection = connection; }
    SqlExecutor *connection() const { return m_connection; }

    /// Replaces the statement (closes the dataset; parameters keep values of names still used).
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    /// The statement's parameter names in order of first appearance.
    QStringList paramNames() const;

    void setParam(const QString &name, const QVariant &value);
    void unsetParam(const QString &name);
    bool isParamSet(const QString &name) const;
    QVariant param(const QString &name) const;
    void clearParams();

    /// Runs the statement and keeps its rows; the cursor goes to the first row.
    void open();
    void close();
    /// Closes and opens again, then returns to the same row number when there is one.
    void refresh();
    /// Runs the statement without keeping rows (insert, update, delete, function calls).
    int execute();
    bool isOpen() const { return m_open; }

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    /// 1-based number of the current row, 0 when there is none.
    int recNo() const { return isEmpty() ? 0 : m_pos + 1; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }

    void first();
    void last();
    void next();
    void prior();
    /// Moves by n rows (negative backwards), stopping at either end; returns the rows moved.
    int moveBy(int n);
    /// Goes to a 1-based row number.
    bool setRecNo(int recNo);

    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;
    FieldType fieldType(const QString &name) const;
    /// Declared length of a character column, or -1.
    int fieldSize(const QString &name) const;
    /// Value of a field in the current row; throws DatabaseError when the field does not exist.
    QVariant value(const QString &name) const;
    QVariant value(int column) const;
    /// Value at a visible row (0-based) without moving the cursor.
    QVariant valueAt(int row, int column) const;
    QString text(const QString &name) const;
    qlonglong intValue(const QString &name) const;
    double doubleValue(const QString &name) const;
    QDateTime dateTimeValue(const QString &name) const;
    bool isNull(const QString &name) const;

    enum LocateOption { NoLocateOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    /// Moves to the first row whose field equals the value (PartialKey: begins with it);
    /// returns false and stays when there is none.
    bool locate(const QString &field, const QVariant &value, LocateOptions options = {});

    /// Keeps only the rows the predicate accepts (applied now and at every open).
    void setFilter(std::function<bool(const RowRef &)> filter);
    void clearFilter();
    bool isFiltered() const { return bool(m_filter); }

    /// Raw access for adapters: rows before filtering.
    const Result &result() const { return m_result; }

Q_SIGNALS:
    void afterOpen();
    void afterClose();
    /// After every change of the current row, and after opening (on the first row).
    void afterScroll();

private:
    friend class RowRef;
    void applyFilter();
    int rawRow(int visibleRow) const;
    void moveTo(int pos);
    void requireOpen() const;
    int requireField(const QString &name) const;

    SqlExecutor *m_connection = nullptr;
    QString m_sql;
    Params m_params;
    Result m_result;
    std::function<bool(const RowRef &)> m_filter;
    std::vector<int> m_visible; // raw row numbers that pass the filter, when filtered
    bool m_open = false;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Query::LocateOptions)

} // namespace orvel::data
