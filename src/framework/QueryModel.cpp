// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueryModel.h"

#include "Query.h"

namespace orvel::framework {

QueryModel::QueryModel(data::Query *query, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
{
    // A null dataset gives an empty model with no connections; m_query is a QPointer, so a dataset
    // deleted later also reads as null.
    if (!query)
        return;
    // Open and close rebuild the model, while scrolls are checked in onScroll() because a new
    // filter reports only a scroll.
    connect(query, &data::Query::afterOpen, this, &QueryModel::reload);
    connect(query, &data::Query::afterClose, this, &QueryModel::reload);
    connect(query, &data::Query::afterScroll, this, &QueryModel::onScroll);
    reload();
}

void QueryModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_declared = columns;
    endResetModel();
}

QList<GridColumn> QueryModel::columns() const
{
    if (!m_declared.isEmpty())
        return m_declared;
    // With no declared columns, each field is listed with width 0 and its own name as the heading.
    QList<GridColumn> all;
    if (m_query) {
        for (const QString &name : m_query->fieldNames())
            all.append({name, 0, name, false});
    }
    return all;
}

int QueryModel::fieldIndex(int column) const
{
    if (!m_query || column < 0)
        return -1;
    // Undeclared: model column n is field n. Declared: the field is looked up by name, giving -1
    // when the dataset lacks it.
    if (m_declared.isEmpty())
        return column < m_query->fieldCount() ? column : -1;
    if (column >= m_declared.size())
        return -1;
    return m_query->fieldIndex(m_declared.at(column).field);
}

int QueryModel::columnOf(const QString &field) const
{
    const auto cols = columns();
    for (int c = 0; c < cols.size(); ++c) {
        // The comparison ignores case, and the first match wins when a field is declared twice.
        if (cols.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void QueryModel::reload()
{
    beginResetModel();
    // Only the row count and the filter flag are cached; cells are read from the dataset on each
    // data() call, and a closed dataset shows zero rows.
    m_rows = m_query && m_query->isOpen() ? m_query->rowCount() : 0;
    m_filtered = m_query && m_query->isFiltered();
    endResetModel();
}

void QueryModel::onScroll()
{
    // A new filter changes the rows without reopening; the dataset then only reports a scroll.
    // A filter replaced by another of the same size needs reload() from its caller.
    if (!m_query)
        return;
    const int rows = m_query->isOpen() ? m_query->rowCount() : 0;
    // For example, 10 rows filtered down to 4 change the count and reload; 10 rows filtered to 10
    // reload only if the filter flag changed.
    if (rows != m_rows || m_query->isFiltered() != m_filtered)
        reload();
}

QString QueryModel::cellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    // Doubles use up to 15 significant digits with a comma as the decimal mark: 1234.5 shows
    // "1234,5".
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    default: return data::displayText(value);
    }
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_declared.isEmpty())
        return int(m_declared.size());
    return m_query ? m_query->fieldCount() : 0;
}

namespace {

// Unset is unticked, numbers are ticked when non-zero, and text is ticked when, trimmed and
// upper-cased, it is S, T, TRUE or 1: " s " is ticked, "N" is not.
bool ticked(const QVariant &value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double: return value.toDouble() != 0;
    default: {
        const QString t = value.toString().trimmed().toUpper();
        return t == u"S" || t == u"T" || t == u"TRUE" || t == u"1";
    }
    }
}

} // namespace

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the cached count are refused even if the dataset has grown since the last
    // reload().
    if (!m_query || !index.isValid() || index.row() >= m_rows || index.column() >= columnCount())
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    const bool checkBox = !m_declared.isEmpty() && m_declared.at(index.column()).checkBox;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: // what an editable combo box shows and completes
    case Qt::ToolTipRole:
        // A check-box column shows no text, only its check state.
        if (checkBox)
            return {};
        return cellText(m_query->valueAt(index.row(), field));
    case Qt::CheckStateRole:
        if (!checkBox)
            return {};
        return ticked(m_query->valueAt(index.row(), field)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const data::FieldType type = m_query->result().columnType(field);
        // The numeric test comes first, so an integer check-box column is right-aligned, not
        // centred.
        if (type == data::FieldType::Integer || type == data::FieldType::Float)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (checkBox)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headings count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    const auto cols = columns();
    if (section < 0 || section >= cols.size())
        return {};
    return cols.at(section).title;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // There is no ItemIsEditable flag, so views cannot edit the cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace orvel::framework
