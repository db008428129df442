// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTreeView;

namespace orvel::framework {
struct Sessao;
}

namespace orvel::documento {

/// "Modelos": the templates by group, to pick one. Enter or a double click closes with the chosen
/// flag set, Esc with it clear. Each template node's text is the title, 200 blanks and the
/// template's key, which the caller reads back with chaveDoTexto(); a group node is the group's
/// name and 200 blanks, and yields no key. The tree shows titles and group names only.
class TFormDocumentoArvoreModelo : public QDialog
{
    Q_OBJECT

public:
    TFormDocumentoArvoreModelo(QWidget *parent, framework::Sessao &s);
    ~TFormDocumentoArvoreModelo() override;

    /// The text a node carries (title or group, 200 blanks, key).
    static constexpr int TextoNoRole = Qt::UserRole + 1;

    QTreeView *TreeView1() const { return m_arvore; }
    QLabel *Titulo() const { return m_titulo; }
    bool escolhido() const { return m_escolhido; }
    /// The selected node's text, empty when none is selected.
    QString textoSelecionado() const;
    /// The template key of the selected node, -1 for a group node or none.
    qlonglong chaveModelo() const { return chaveDoTexto(textoSelecionado()); }
    /// The last 10 characters of a node's text, trimmed, as an integer; -1 when they are not one.
    static qlonglong chaveDoTexto(const QString &texto);

    // Handlers.
    void FormShow();
    void TreeView1DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    framework::Sessao &m_sessao;
    QLabel *m_titulo;
    QTreeView *m_arvore;
    QStandardItemModel *m_modelo;
    bool m_escolhido = false;
};

} // namespace orvel::documento
