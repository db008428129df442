// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

#include "Params.h"

#include <QModelIndex>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace orvel::data {
class Query;
}

namespace orvel::framework {
class ArvoreLinhas;
struct Sessao;
} // namespace orvel::framework

namespace orvel::processo {

/// What the two process choosers share: the search box `edtPesquisa` with its label `lblTitulo`,
/// the result tree `Lista` of fixed-width entry lines with the column captions above it, the
/// result line `Label1`, the waiting line `Label10`, the buttons "Expandir" and "Reduzir", the
/// chosen id (-1 for none, reset at every showing) and the flag set only by "&Fechar"/F12.
///
/// The tree is filled lazily: a search reads the first page of top-level entries; the processes
/// under an expanded group are read page by page as the clerk scrolls them into sight
/// (fillVisible), so a broad search shows its first screen at once. The number of processes found
/// is counted meanwhile on a connection of its own, off the window's thread, and fills the
/// result line when it arrives; a newer search discards an older count.
class TFormEscolherBasico : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormEscolherBasico(QWidget *parent, framework::Sessao &sessao);
    ~TFormEscolherBasico() override;

    /// The process chosen, or -1 for none.
    qlonglong chosenId() const { return m_chosenId; }
    /// Set only when the window was closed with "&Fechar" (F12).
    bool closedFlag() const { return m_closed; }

    QLineEdit *edtPesquisa() const { return m_edtPesquisa; }
    QLabel *lblTitulo() const { return m_lblTitulo; }
    QTreeView *Lista() const { return m_lista; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label10() const { return m_label10; }
    /// The column captions above the tree.
    QLabel *lblColunas() const { return m_lblColunas; }
    QPushButton *SpeedButton1() const { return m_expandir; }
    QPushButton *SpeedButton2() const { return m_reduzir; }
    QToolButton *Pesquisar() const { return m_pesquisar; }
    QToolButton *Selecionar() const { return m_selecionar; }
    framework::ArvoreLinhas *arvore() const { return m_arvore; }

    /// Entries read per page (top-level entries and processes under a group alike).
    void setPageSize(int rows) { m_pageSize = rows > 0 ? rows : 1; }
    int pageSize() const { return m_pageSize; }

    /// The fixed-width field of an entry line: the value padded with blanks on the right and cut
    /// to the width; a missing value (a process not yet received anywhere ...) leaves blanks
    /// instead of blanking the whole line.
    static QString campo(const QString &expressao, int largura);
    /// The process id that closes every entry line (the column qualified when a join needs it).
    static QString fimDaLinha(const QString &coluna = QStringLiteral("intprocessoid"));

    // Handlers.
    void FormShow() override;
    void FecharClick() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// "&Pesquisar (F8)".
    virtual void PesquisarClick();
    /// "&Selecionar (F9)", double-click or Enter on an entry.
    virtual void EscolherClick() = 0;
    /// "Expandir": the whole tree.
    void SpeedButton1Click();
    /// "Reduzir": the whole tree.
    void SpeedButton2Click();

    /// Reads the entries that the visible part of the tree (and one screen below it) still
    /// lacks: further processes of expanded groups and further groups at the end.
    void fillVisible();
    /// Whether the count of the last search is still running.
    bool counting() const { return m_counting; }

protected:
    framework::Sessao &sessao() const { return m_sessao; }

    /// Runs the search of the current mode for the trimmed text: fills the tree's first page
    /// and returns the number of processes found, or Contando when countInBackground() was asked
    /// to count them; nullopt when the text was refused (a message was shown).
    virtual std::optional<qlonglong> pesquisa(const QString &texto) = 0;
    static constexpr qlonglong Contando = -1;
    /// Counts the search's processes with the statement (a single count) on a connection of its
    /// own; the result line shows the number when it arrives.
    void countInBackground(const QString &sql, const data::Params &params);
    /// Called after a search with its count (the number mode's single hit ...); true when the
    /// window has closed.
    virtual bool depoisDaPesquisa(qlonglong encontrados)
    {
        Q_UNUSED(encontrados);
        return false;
    }
    /// Reads the next page of children of the entry (the invalid index: more top-level entries).
    virtual void buscaMais(const QModelIndex &parent) = 0;

    /// The number search shared by both windows: the entries of the number's processes under
    /// parent. Returns nullopt for a text that is not a whole number ("Valor inválido").
    std::optional<qlonglong> pesquisaNumero(const QString &texto, const QModelIndex &parent);
    /// The entry selected in the tree.
    QModelIndex selecionado() const;
    /// Holds fillVisible() back while a page is being put in place (expanding its groups would
    /// otherwise read their processes one group at a time); returns the previous state.
    bool holdFill(bool hold)
    {
        const bool antes = m_filling;
        m_filling = hold;
        return antes;
    }
    /// Puts the captions above the tree in the columns of the mode's entry lines.
    void setColunas(const QList<QPair<QString, int>> &colunas);
    void setChosenId(qlonglong id) { m_chosenId = id; }
    /// Appends a page of entries under parent and expands the top-level ones.
    void acrescenta(const QModelIndex &parent, const QStringList &textos, const QVariantList &chaves,
                    bool completo);
    QToolButton *addModeButton(const QString &name, const QString &caption, std::function<void()> handler);

    data::Query *m_sqlNumero;

private:
    void showCount(qlonglong encontrados);
    /// The next entry to read children for, within the rows the clerk may see.
    std::optional<QModelIndex> proximaBusca() const;

    framework::Sessao &m_sessao;
    QLineEdit *m_edtPesquisa;
    QLabel *m_lblTitulo;
    QLabel *m_lblColunas;
    QTreeView *m_lista;
    QLabel *m_label1;
    QLabel *m_label10;
    QPushButton *m_expandir;
    QPushButton *m_reduzir;
    QToolButton *m_pesquisar;
    QToolButton *m_selecionar;
    framework::ArvoreLinhas *m_arvore;
    qlonglong m_chosenId = -1;
    bool m_closed = false;
    bool m_filling = false;
    bool m_counting = false;
    quint64 m_searchSerial = 0;
    /// The serial of the latest search, read by the counts waiting to start: a count whose
    /// search is no longer the latest does not run.
    std::shared_ptr<std::atomic<quint64>> m_latestSerial = std::make_shared<std::atomic<quint64>>(0);
    int m_pageSize = 100;
};

} // namespace orvel::processo
