// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataGrid.h"

#include "Query.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace orvel::framework {

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
{
    // Read-only, one whole row at a time: the grid shows the query's rows and edits none of them.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Each row is the font height plus 8 pixels tall.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

DataGrid::DataGrid(const QString &name, QWidget *parent)
    : DataGrid(parent)
{
    setObjectName(name);
}

void DataGrid::setQuery(data::Query *query)
{
    QueryModel *old = m_model;
    // The new model is installed before the old one is deleted, so the view never points at a
    // freed model; on the first call the old model is null.
    m_model = new QueryModel(query, this);
    setModel(m_model);
    delete old;
    // setModel replaces the selection model, so this connection has to be made again for each new
    // model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { onCurrentRowChanged(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followCursor();
    });
    // With a null query the model still exists, so columns can be set before any query is
    // attached.
    if (query)
        connect(query, &data::Query::afterScroll, this, &DataGrid::followCursor);
    applyWidths();
    followCursor();
}

data::Query *DataGrid::query() const
{
    return m_model ? m_model->query() : nullptr;
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // Calling setColumns before setQuery first creates a model with no query.
    if (!m_model)
        setQuery(nullptr);
    m_model->setColumns(columns);
}

int DataGrid::widthForCharacters(int characters) const
{
    // The width is the advance of '0' times the character count plus 12 pixels; with a 7-pixel
    // '0', 10 characters give 82.
    return fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 12;
}

void DataGrid::applyWidths()
{
    if (!m_model)
        return;
    const auto cols = m_model->columns();
    const QFontMetrics headerMetrics(horizontalHeader()->font());
    for (int c = 0; c < cols.size(); ++c) {
        // Never narrower than the heading, so every heading stays readable.
        const int heading = headerMetrics.horizontalAdvance(cols.at(c).title) + 24;
        const int wanted =
            cols.at(c).width > 0 ? widthForCharacters(cols.at(c).width) : widthForCharacters(12);
        setColumnWidth(c, qMax(heading, wanted));
    }
}

void DataGrid::followCursor()
{
    data::Query *q = query();
    if (!q || !m_model || m_syncing)
        return;
    // recNo counts from 1 and rows from 0, so record 3 is row 2; an out-of-range record leaves the
    // grid as it is.
    const int row = q->recNo() - 1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex target = m_model->index(row, qMax(0, currentIndex().column()));
    // When the grid is already on that row, nothing is selected again and nothing scrolls.
    if (currentIndex().row() == row)
        return;
    // While m_syncing is set, onCurrentRowChanged does not write the row back to the query; the
    // guard restores the flag when the method returns.
    QScopedValueRollback guard(m_syncing, true);
    // Marks are the clerk's: moving the cursor never marks or unmarks a row.
    const auto flags = m_multi ? QItemSelectionModel::NoUpdate
                               : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(target, flags);
    scrollTo(target);
}

void DataGrid::onCurrentRowChanged(const QModelIndex &current)
{
    data::Query *q = query();
    if (!q || m_syncing || !current.isValid())
        return;
    QScopedValueRollback guard(m_syncing, true);
    // A row the clerk moves to becomes the query's current record (row 2 becomes recNo 3).
    q->setRecNo(current.row() + 1);
}

void DataGrid::setMultiSelection(bool on)
{
    m_multi = on;
    // Clearing the selection first means the row highlighted in single mode does not become a
    // mark.
    clearSelection(); // the single row selected so far is no mark
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

QList<int> DataGrid::markedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // Without multi-selection, the current row is the only mark.
    if (!m_multi) {
        if (currentIndex().isValid())
            rows.append(currentIndex().row());
        return rows;
    }
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows follows selection order, so the rows are sorted ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::setMarked(int row, bool marked)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // Selecting column 0 with the Rows flag marks or unmarks the whole row; rows out of range are
    // ignored.
    selectionModel()->select(m_model->index(row, 0),
                             (marked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                 | QItemSelectionModel::Rows);
}

void DataGrid::markAll()
{
    // Marking every row has an effect only in multi-selection mode.
    if (m_multi)
        selectAll();
}

void DataGrid::clearMarks()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

} // namespace orvel::framework
