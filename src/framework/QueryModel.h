// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>

#include "Query.h"

namespace orvel::framework {

/// One column of a grid or a lookup list: the field shown, its width in characters (0 = fitted to
/// the heading) and its heading. A check-box column shows a tick for true, "S", "T" or non-zero.
struct GridColumn
{
    QString field;
    int width = 0;
    QString title;
    bool checkBox = false;
};

/// A read-only table model over a dataset's rows, refreshed whenever the dataset opens, closes or
/// changes its filter. Dates read "dd/mm/yyyy", timestamps "dd/mm/yyyy hh:nn:ss".
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit QueryModel(data::Query *query, QObject *parent = nullptr);

    data::Query *query() const { return m_query; }
    /// Declares the columns; with none declared every field of the dataset is shown.
    void setColumns(const QList<GridColumn> &columns);
    /// The declared columns, or one per field of the open dataset.
    QList<GridColumn> columns() const;
    /// Index of a model column's field in the dataset, -1 when the dataset lacks it.
    int fieldIndex(int column) const;
    /// Model column showing a field (ignoring case), -1 when none.
    int columnOf(const QString &field) const;
    /// Re-reads the dataset (after a change the model cannot see).
    void reload();

    /// The text a cell shows.
    static QString cellText(const QVariant &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void onScroll();

    QPointer<data::Query> m_query;
    QList<GridColumn> m_declared;
    int m_rows = 0;
    bool m_filtered = false;
};

} // namespace orvel::framework
