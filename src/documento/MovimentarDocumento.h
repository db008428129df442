// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoDocumento.h"
#include "ParCodigoLookup.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;

namespace orvel::framework {
class DataGrid;
class DateTimePicker;
class LookupCombo;
} // namespace orvel::framework

namespace orvel::documento {

/// "Movimentar Documento": the movement history of one document and, for the sector that holds
/// it, a new movement that dispatches the document to a destination sector when its type creates
/// a protocol. It also receives a document sent to the user's sector and corrects the complement
/// of a manual movement recorded the same day. A dispatch (its protocol and its movement) is
/// written in one transaction, after checking again, with the document locked, that the sector
/// may still move it.
class TFormMovimentarDocumento : public TFormBasicoDocumento
{
    Q_OBJECT

public:
    TFormMovimentarDocumento(QWidget *parent, framework::Sessao &s);
    ~TFormMovimentarDocumento() override;

    /// Longest complement accepted.
    static constexpr int TamanhoComplemento = 2990;

    QTabWidget *PageControl() const { return m_paginas; }
    QWidget *tabMovimentacoes() const { return m_tabMovimentacoes; }
    QWidget *tabCadastrar() const { return m_tabCadastrar; }
    framework::DataGrid *dbgMovimentacoes() const { return m_grid; }
    framework::LookupCombo *intDocumentoTipoMovimentacaoId() const { return m_tipo; }
    framework::DateTimePicker *dtaMovimentacao() const { return m_data; }
    QTextEdit *strMovimentacao() const { return m_complemento; }
    QLineEdit *intsetor() const { return m_intsetor; }
    framework::LookupCombo *intSetorDestinoId() const { return m_destino; }
    framework::DataEdit *intdocumentomovimentacaoid() const { return m_intMovimentacaoId; }
    QToolButton *ToolButton1() const { return m_receber; }

    data::Query *sqlDocumentoTipoMovimentacao() const { return m_sqlTipo; }
    data::Query *Sqlsetor() const { return m_sqlSetor; }

    /// Whether the sector may record movements for the document, as last read.
    bool podeMovimentar() const { return m_podeMovimentar; }

    // Handlers.
    void FormShow() override;
    void InserirClick() override;
    void SalvarClick() override;
    void ApagarClick() override;
    void PreencheCampos() override;
    void ToolButton1Click();
    void tabCadastrarEnter();
    void intDocumentoTipoMovimentacaoIdChange();
    void intsetorExit();
    void intSetorDestinoIdChange();
    void intSetorDestinoIdExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The rule of who may move the document: the sector that received its latest protocol, or,
    /// for a document never dispatched, the sector that registered it or to which its number was
    /// released, while nothing but the registration has been recorded. Reads on the session
    /// connection (inside the save's transaction when one is open).
    bool permitido();
    void SqlPrincipalAfterOpen();
    void abreMovimentacoes();
    void mostraMovimentacoes();
    int linhaTipo() const;
    QVariant tipoValor(const QString &field) const;
    bool novaMovimentacao() const;
    enum class Gravacao { Gravada, Falhou, ForaDoSetor };
    Gravacao grava(bool geraProtocolo);
    void gravaMovimentacao(data::Query *comando);
    void perguntaSalvar();
    void limitaComplemento();

    QTabWidget *m_paginas;
    QWidget *m_tabMovimentacoes;
    QWidget *m_tabCadastrar;
    framework::DataGrid *m_grid;
    framework::LookupCombo *m_tipo;
    framework::DateTimePicker *m_data;
    QTextEdit *m_complemento;
    QLineEdit *m_intsetor;
    framework::LookupCombo *m_destino;
    framework::ParCodigoLookup m_parDestino;
    QLabel *m_rotuloDestino = nullptr;
    framework::DataEdit *m_intMovimentacaoId;
    framework::DataEdit *m_intsetorid;
    framework::DataEdit *m_intprotocoloid;
    QToolButton *m_receber;

    data::Query *m_sqlTipo;
    data::Query *m_sqlSetor;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlUltimaMovimentacao;
    data::Query *m_sqlDocumentoSetor;
    data::Query *m_sqlTrava;
    data::Query *m_sqlGerarProtocolo;
    data::Query *m_sqlData;
    data::Query *m_sqlDataAtual;
    data::Query *m_sqlNaoRecebido;
    data::Query *m_sqlReceber;

    bool m_podeMovimentar = false;
    bool m_preenchendo = false;
    bool m_perguntando = false;
};

} // namespace orvel::documento
