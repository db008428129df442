// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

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

namespace orvel::documento {

/// "Escolher Documento": finds documents by number, by sector or by party and hands the key of the
/// one chosen to the main window's loops (dispatch, cancellation, consultation).
///
/// Each search lists its items (numbers, sectors, parties) at the top level with their documents
/// beneath; only a document line may be chosen. In consultation (Sessao::bolconsultadocumento)
/// every document is listed; for movement only the documents of the working sector: its own, those
/// last sent to it and those whose number was released to it.
class TFormEscolherDocumento : public framework::TFormModelo
{
    Q_OBJECT

public:
    enum class Modo { Numero, Setor, Funcionario };

    TFormEscolherDocumento(QWidget *parent, framework::Sessao &sessao);
    ~TFormEscolherDocumento() override;

    /// The document chosen, or -1 for none.
    qlonglong chosenId() const { return m_chosenId; }
    /// Set only when the window was closed with "&Fechar (F12)".
    bool closedFlag() const { return m_closed; }
    Modo modo() const { return m_modo; }

    /// Completes a number typed without its separators: "1232005DIA" and "1232005-DIA" become
    /// "123/2005-DIA"; a text whose last digit comes before the fifth character is left alone.
    static QString TrataNumeroDoc(const QString &texto);

    QToolButton *Numero() const { return m_numero; }
    QToolButton *Setor() const { return m_setor; }
    QToolButton *Funcionario() const { return m_funcionario; }
    QToolButton *Documento() const { return m_documento; }
    QToolButton *Pesquisar() const { return m_pesquisar; }
    QToolButton *Escolher() const { return m_escolher; }
    QToolButton *Imprimir() const { return m_imprimir; }
    QLineEdit *edtPesquisa() const { return m_edtPesquisa; }
    QLabel *lblTitulo() const { return m_lblTitulo; }
    QLabel *Label8() const { return m_label8; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label10() const { return m_label10; }
    QLabel *lblColunas() const { return m_lblColunas; }
    QTreeView *Lista() const { return m_lista; }
    QPushButton *SpeedButton1() const { return m_reduzir; }
    QPushButton *SpeedButton2() const { return m_expandir; }
    framework::ArvoreLinhas *arvore() const { return m_arvore; }
    data::Query *SqlPrincipal() const { return m_sqlPrincipal; }
    data::Query *SqlNo() const { return m_sqlNo; }

    // Handlers.
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void FecharClick() override;
    void NumeroClick();
    void SetorClick();
    void FuncionarioClick();
    void PesquisarClick();
    void EscolherClick();
    /// "&Imprimir (F11)" has no action.
    void ImprimirClick() { }
    /// "Reduzir": the whole tree.
    void SpeedButton1Click();
    /// "Expandir": the whole tree.
    void SpeedButton2Click();

private:
    void setModo(Modo modo);

    framework::Sessao &m_sessao;
    Modo m_modo = Modo::Numero;
    bool m_pesquisou = false;
    qlonglong m_chosenId = -1;
    bool m_closed = false;
    QToolButton *m_numero;
    QToolButton *m_setor;
    QToolButton *m_funcionario;
    QToolButton *m_documento;
    QToolButton *m_pesquisar;
    QToolButton *m_escolher;
    QToolButton *m_imprimir;
    QLineEdit *m_edtPesquisa;
    QLabel *m_lblTitulo;
    QLabel *m_label8;
    QLabel *m_label1;
    QLabel *m_label10;
    QLabel *m_lblColunas;
    QTreeView *m_lista;
    QPushButton *m_expandir;
    QPushButton *m_reduzir;
    framework::ArvoreLinhas *m_arvore;
    data::Query *m_sqlPrincipal;
    data::Query *m_sqlNo;
};

} // namespace orvel::documento
