// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orvel::framework {

/// The result tree of the choosers (processes, documents): entries are the fixed-width lines the
/// database builds, an entry that can be chosen ending in "|" and the record's id. An entry may
/// hold a key of its own (the party, sector or description it groups) and may be incomplete: its
/// further children are read page by page by the fetcher when the window asks for them (an
/// expanded group scrolled into sight), so a search over tens of thousands of records shows its
/// first screen at once. The model leaves canFetchMore() alone on purpose: a tree view fetches
/// every group it expands, and expanding the whole result must not read every record of it.
class ArvoreLinhas : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// Reads the next page of children of an incomplete entry (append them, then say whether
    /// the entry is complete).
    using Fetcher = std::function<void(const QModelIndex &parent)>;

    explicit ArvoreLinhas(QObject *parent = nullptr);
    ~ArvoreLinhas() override;

    void setFetcher(Fetcher fetcher) { m_fetcher = std::move(fetcher); }
    void clear();

    /// Appends entries under parent (the invalid index is the top level); returns the index of
    /// the first one appended.
    QModelIndex append(const QModelIndex &parent, const QStringList &texts, const QVariantList &keys = {});
    QModelIndex appendOne(const QModelIndex &parent, const QString &text, const QVariant &key = {})
    {
        return append(parent, {text}, {key});
    }
    /// Marks whether every child of the entry has been read.
    void setComplete(const QModelIndex &parent, bool complete);
    bool isComplete(const QModelIndex &parent) const;

    QString text(const QModelIndex &index) const;
    QVariant key(const QModelIndex &index) const;
    /// 0 for a top-level entry, 1 below it, and so on.
    static int level(const QModelIndex &index);
    /// The id after the first "|" of the entry, trimmed; -1 when there is no valid one.
    static qlonglong idOf(const QString &text);

    /// SQL of a fixed-width field of an entry line: the value padded with blanks on the right and
    /// cut to the width; a missing value leaves blanks instead of blanking the whole line.
    static QString campo(const QString &expressao, int largura);
    /// SQL of the end of an entry line: "|" and the id padded to 12.
    static QString fimDaLinha(const QString &coluna);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

    /// Whether the entry (the invalid index: the top level) has children still to read.
    bool canFetch(const QModelIndex &parent) const;
    /// Reads the next page of the entry's children through the fetcher.
    void fetch(const QModelIndex &parent);

private:
    struct Node
    {
        QString text;
        QVariant key;
        Node *parent = nullptr;
        int row = 0;
        bool complete = true;
        std::vector<std::unique_ptr<Node>> children;
    };
    Node *node(const QModelIndex &index) const;

    Node m_root;
    Fetcher m_fetcher;
    bool m_fetching = false;
};

} // namespace orvel::framework
