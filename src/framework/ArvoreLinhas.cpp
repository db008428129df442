// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArvoreLinhas.h"

namespace orvel::framework {

ArvoreLinhas::ArvoreLinhas(QObject *parent)
    : QAbstractItemModel(parent)
{
}

ArvoreLinhas::~ArvoreLinhas() = default;

// The invalid index stands for the hidden root, so the top level is addressed with QModelIndex();
// the const_cast lets const methods return the member root.
ArvoreLinhas::Node *ArvoreLinhas::node(const QModelIndex &index) const
{
    if (!index.isValid())
        return const_cast<Node *>(&m_root);
    return static_cast<Node *>(index.internalPointer());
}

// The root is left complete, so an empty tree offers nothing to fetch; the fetcher is kept.
void ArvoreLinhas::clear()
{
    beginResetModel();
    m_root.children.clear();
    m_root.complete = true;
    endResetModel();
}

// With texts empty nothing is inserted and the invalid index is returned. Keys shorter than texts
// leave null keys. Example: a parent with 3 children given 2 texts gets rows 3 and 4, and the
// index of row 3 is returned.
QModelIndex ArvoreLinhas::append(const QModelIndex &parent, const QStringList &texts,
                                 const QVariantList &keys)
{
    Node *p = node(parent);
    if (texts.isEmpty())
        return {};
    const int first = int(p->children.size());
    beginInsertRows(parent, first, first + int(texts.size()) - 1);
    p->children.reserve(p->children.size() + size_t(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        auto n = std::make_unique<Node>();
        n->text = texts.at(i);
        n->key = i < keys.size() ? keys.at(i) : QVariant();
        n->parent = p;
        // The stored row lets parent() build an index without searching the grandparent's
        // children.
        n->row = first + i;
        p->children.push_back(std::move(n));
    }
    endInsertRows();
    return index(first, 0, parent);
}

void ArvoreLinhas::setComplete(const QModelIndex &parent, bool complete)
{
    Node *p = node(parent);
    // An unchanged value emits nothing; for the root (invalid index) no signal is sent either.
    if (p->complete == complete)
        return;
    p->complete = complete;
    // The expansion mark of an entry without children depends on it.
    if (parent.isValid())
        Q_EMIT dataChanged(parent, parent);
}

bool ArvoreLinhas::isComplete(const QModelIndex &parent) const
{
    return node(parent)->complete;
}

QString ArvoreLinhas::text(const QModelIndex &index) const
{
    return index.isValid() ? node(index)->text : QString();
}

QVariant ArvoreLinhas::key(const QModelIndex &index) const
{
    return index.isValid() ? node(index)->key : QVariant();
}

int ArvoreLinhas::level(const QModelIndex &index)
{
    // Counts the valid ancestors: a top-level entry loops once and gives 0.
    int depth = -1;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++depth;
    return depth;
}

qlonglong ArvoreLinhas::idOf(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return -1;
    bool ok = false;
    // "ABC | 42 " gives 42; "ABC|" gives -1 because the empty text does not convert; a negative id
    // also gives -1.
    const qlonglong id = text.mid(bar + 1).trimmed().toLongLong(&ok);
    return ok && id >= 0 ? id : -1;
}

QString ArvoreLinhas::campo(const QString &expressao, int largura)
{
    // The expression goes into the SQL verbatim; campo("nome", 30) gives
    // "coalesce(rpad(nome,30),rpad('',30))".
    return QStringLiteral("coalesce(rpad(%1,%2),rpad('',%2))").arg(expressao).arg(largura);
}

QString ArvoreLinhas::fimDaLinha(const QString &coluna)
{
    return QStringLiteral("'|' || rpad(%1,12)").arg(coluna);
}

QModelIndex ArvoreLinhas::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 exists; a row past the parent's children gives an invalid index.
    if (column != 0 || row < 0)
        return {};
    const Node *p = node(parent);
    if (size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex ArvoreLinhas::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const Node *p = node(child)->parent;
    // Children of the root report the invalid parent, as the model requires for top-level items.
    if (!p || p == &m_root)
        return {};
    return createIndex(p->row, 0, const_cast<Node *>(p));
}

int ArvoreLinhas::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(node(parent)->children.size());
}

int ArvoreLinhas::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ArvoreLinhas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return node(index)->text;
    return {};
}

bool ArvoreLinhas::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    const Node *p = node(parent);
    // An incomplete entry shows the expansion mark even before any child has been read.
    return !p->children.empty() || !p->complete;
}

bool ArvoreLinhas::canFetch(const QModelIndex &parent) const
{
    // Refused while a fetch is running, so a request made while rows are being inserted does not
    // start a second read.
    return parent.column() <= 0 && !node(parent)->complete && m_fetcher && !m_fetching;
}

void ArvoreLinhas::fetch(const QModelIndex &parent)
{
    if (!canFetch(parent))
        return;
    // The window may ask again while the rows of this page are being inserted.
    m_fetching = true;
    // The destructor clears the flag on every exit, including when the fetcher throws.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_fetching};
    m_fetcher(parent);
}

} // namespace orvel::framework
