// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"
#include "MarcacaoListas.h"

#include <QList>

class QLineEdit;
class QStatusBar;

namespace orvel::framework {
class DataGrid;
}

namespace orvel::processo {

/// "Receber Processos": the processes other sectors sent to the user's sector ("A Receber") and
/// those the clerk marked for receipt ("Recebidos"), moved between the two lists by Enter, a
/// double click or a label's bar code read into "Código de barras". Saving receives every marked
/// process in one transaction: one update of the protocols still awaiting receipt and one
/// automatic receipt movement per process actually received. A protocol another workstation
/// received or cancelled meanwhile is left alone, and the clerk is told its number.
class TFormReceberProcesso : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormReceberProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormReceberProcesso() override;

    framework::DataGrid *dbgAReceber() const { return m_gridAReceber; }
    framework::DataGrid *dbgRecebidos() const { return m_gridRecebidos; }
    QLineEdit *edtCodigoBarras() const { return m_codigoBarras; }
    QStatusBar *StatusBar() const { return m_status; }
    QToolButton *Processo() const { return m_processo; }

    data::Query *SqlAReceber() const { return SqlPrincipal(); }
    data::Query *SqlRecebidos() const { return m_sqlRecebidos; }
    data::Query *SqlReceberProtocolos() const { return m_sqlReceberProtocolos; }
    data::Query *SqlMovimentacoes() const { return m_sqlMovimentacoes; }

    /// Process ids marked for receipt, in the order they were marked.
    QList<qlonglong> marcados() const { return m_marcacao.marcados(); }
    /// How many times the window beeped at a bar code it could not use.
    int bipes() const { return m_marcacao.bipes(); }

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void SalvarClick() override;
    void ProcessoClick();
    /// Enter or double click in "A Receber": the current process is marked for receipt.
    void dbgAReceberMarca();
    /// Enter or double click in "Recebidos": the current process goes back to "A Receber".
    void dbgRecebidosDesmarca();
    /// Enter in "Código de barras": the pending process of that number is marked.
    void edtCodigoBarrasEnter();

private:
    /// The distinct pending processes (ids) of a process number, in the order listed.
    QList<qlonglong> processosDoNumero(qlonglong numero) const;

    framework::DataGrid *m_gridAReceber;
    framework::DataGrid *m_gridRecebidos;
    QLineEdit *m_codigoBarras;
    QStatusBar *m_status;
    QToolButton *m_processo;
    data::Query *m_sqlRecebidos;
    data::Query *m_sqlReceberProtocolos;
    data::Query *m_sqlMovimentacoes;

    framework::MarcacaoListas m_marcacao;
};

} // namespace orvel::processo
