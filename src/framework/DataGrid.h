// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QueryModel.h"

#include <QTableView>

namespace orvel::framework {

/// A read-only grid over a dataset: declared column headings and widths (in characters), the
/// current row following the dataset's cursor and moving it when the clerk picks a row, and
/// optionally several marked rows (each click marks or unmarks a row).
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);
    explicit DataGrid(const QString &name, QWidget *parent = nullptr);

    void setQuery(data::Query *query);
    data::Query *query() const;
    QueryModel *queryModel() const { return m_model; }

    void setColumns(const QList<GridColumn> &columns);

    /// Turns on marking several rows; the marks are cleared whenever the dataset reopens.
    void setMultiSelection(bool on);
    bool multiSelection() const { return m_multi; }
    /// Marked rows (0-based, ascending); with marking off, the current row.
    QList<int> markedRows() const;
    void setMarked(int row, bool marked);
    void markAll();
    void clearMarks();

    /// Pixel width of a column of so many characters in this grid's font.
    int widthForCharacters(int characters) const;

private:
    void applyWidths();
    void followCursor();
    void onCurrentRowChanged(const QModelIndex &current);

    QueryModel *m_model = nullptr;
    bool m_multi = false;
    bool m_syncing = false;
};

} // namespace orvel::framework
