// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

struct pg_result;

namespace orvel::data {

/// Kind of a result column, from the server's type.
enum class FieldType { String, Integer, Float, Boolean, Date, DateTime, Time, Binary };

/// The rows a statement returned. Cells are converted to typed QVariants on demand: integers as
/// qlonglong, numeric and floating types as double, booleans as bool, date as QDate, timestamps
/// as QDateTime (local time), time as QTime, everything else as QString; NULL as a null QVariant.
class Result
{
public:
    Result();
    explicit Result(pg_result *result); // takes ownership
    /// Rows held in memory (results of the personnel directory, tests).
    Result(const QStringList &names, const std::vector<FieldType> &types,
           std::vector<std::vector<QVariant>> rows);
    ~Result();
    Result(Result &&) noexcept;
    Result &operator=(Result &&) noexcept;
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    /// Column index by name ignoring case, or -1.
    int columnIndex(const QString &name) const;
    FieldType columnType(int column) const;
    /// Declared character length (varchar(n)/char(n)), or -1 when the type has none.
    int columnSize(int column) const;
    bool isNull(int row, int column) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;
    /// The cell as the server sent it (text form); empty for NULL.
    QString text(int row, int column) const;
    /// Rows changed by an INSERT/UPDATE/DELETE.
    int affectedRows() const;

private:
    struct Deleter
    {
        void operator()(pg_result *r) const;
    };
    std::unique_ptr<pg_result, Deleter> m_result;
    QStringList m_names;
    std::vector<FieldType> m_types;
    std::vector<std::vector<QVariant>> m_rows; // when the rows are held in memory
};

/// Converts a cell's text form to the QVariant of its kind (used by Result and by tests).
QVariant convertText(FieldType type, const char *text, int length);
/// Formats a value as text: "dd/mm/yyyy" dates, "dd/mm/yyyy hh:nn:ss" timestamps.
QString displayText(const QVariant &value);

} // namespace orvel::data
