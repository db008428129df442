// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArvoreProcessos.h"

namespace orvel::processo {

ArvoreProcessos::ArvoreProcessos(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ArvoreProcessos::~ArvoreProcessos() = default;

// An invalid index stands for the hidden root, so top-level calls (append, rowCount, fetch) act on
// m_root; a valid index carries its Node in the internal pointer that index() and parent() set.
ArvoreProcessos::Node *ArvoreProcessos::node(const QModelIndex &index) const
{
    if (!index.isValid())
        return const_cast<Node *>(&m_root);
    return static_cast<Node *>(index.internalPointer());
}

// The emptied root is marked complete, so the tree shows nothing to expand and a top-level fetch
// does nothing until setComplete(QModelIndex(), false).
void ArvoreProcessos::clear()
{
    beginResetModel();
    m_root.children.clear();
    m_root.complete = true;
    endResetModel();
}

// Appends one child per text under parent and pairs keys with texts by position; it returns the
// index of the first new row, or an invalid index when texts is empty.
QModelIndex ArvoreProcessos::append(const QModelIndex &parent, const QStringList &texts,
                                    const QVariantList &keys)
{
    Node *p = node(parent);
    if (texts.isEmpty())
        return {};
    // Each node records its own row so that parent() can build its index without searching; new
    // rows are numbered on from the current child count.
    const int first = int(p->children.size());
    beginInsertRows(parent, first, first + int(texts.size()) - 1);
    p->children.reserve(p->children.size() + size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        auto n = std::make_unique<Node>();
        n->text = texts.at(i);
        // Keys shorter than texts leave the rest keyless: three texts with two keys give the third
        // node an invalid QVariant.
        n->key = i < keys.size() ? keys.at(i) : QVariant();
        n->parent = p;
        n->row = first + i;
        p->children.push_back(std::move(n));
    }
    endInsertRows();
    return index(first, 0, parent);
}

void ArvoreProcessos::setComplete(const QModelIndex &parent, bool complete)
{
    Node *p = node(parent);
    // Setting the same completeness again changes nothing and emits nothing.
    if (p->complete == complete)
        return;
    p->complete = complete;
    // The expansion mark of an entry without children depends on it.
    if (parent.isValid())
        Q_EMIT dataChanged(parent, parent);
}

bool ArvoreProcessos::isComplete(const QModelIndex &parent) const
{
    return node(parent)->complete;
}

QString ArvoreProcessos::text(const QModelIndex &index) const
{
    return index.isValid() ? node(index)->text : QString();
}

QVariant ArvoreProcessos::key(const QModelIndex &index) const
{
    return index.isValid() ? node(index)->key : QVariant();
}

// Top-level entries are level 0: an invalid index gives -1, a top-level entry 0, and its child 1.
int ArvoreProcessos::level(const QModelIndex &index)
{
    int depth = -1;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++depth;
    return depth;
}

// Reads the id after the first '|': "Processo 12 | 345" gives 345, while text with no bar, a
// non-numeric tail or a negative number gives -1.
qlonglong ArvoreProcessos::idOf(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return -1;
    bool ok = false;
    const qlonglong id = text.mid(bar + 1).trimmed().toLongLong(&ok);
    return ok && id >= 0 ? id : -1;
}

QModelIndex ArvoreProcessos::index(int row, int column, const QModelIndex &parent) const
{
    // The tree has a single column, so any other column or a negative row has no index.
    if (column != 0 || row < 0)
        return {};
    const Node *p = node(parent);
    if (size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex ArvoreProcessos::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const Node *p = node(child)->parent;
    // Children of the root get an invalid parent index, which is how a Qt model marks top-level
    // items.
    if (!p || p == &m_root)
        return {};
    return createIndex(p->row, 0, const_cast<Node *>(p));
}

int ArvoreProcessos::rowCount(const QModelIndex &parent) const
{
    // Only column 0 carries children.
    if (parent.column() > 0)
        return 0;
    return int(node(parent)->children.size());
}

int ArvoreProcessos::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ArvoreProcessos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return node(index)->text;
    return {};
}

bool ArvoreProcessos::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    const Node *p = node(parent);
    // An incomplete node reports children even while it has none, so it keeps an expansion mark
    // until fetching marks it complete.
    return !p->children.empty() || !p->complete;
}

bool ArvoreProcessos::canFetch(const QModelIndex &parent) const
{
    // A fetch needs column 0 (or the root), an incomplete node, a fetcher set and no fetch already
    // running.
    return parent.column() <= 0 && !node(parent)->complete && m_fetcher && !m_fetching;
}

void ArvoreProcessos::fetch(const QModelIndex &parent)
{
    if (!canFetch(parent))
        return;
    // The window may ask again while the rows of this page are being inserted.
    m_fetching = true;
    // The guard clears m_fetching when fetch returns, and also when the fetcher throws, so a
    // failed fetch does not block later ones.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_fetching};
    // Completeness is left to the fetcher: unless it calls setComplete(parent, true), canFetch
    // stays true for this node.
    m_fetcher(parent);
}

} // namespace orvel::processo
