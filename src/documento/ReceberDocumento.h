// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"
#include "MarcacaoListas.h"

class QLineEdit;
class QStatusBar;

namespace orvel::framework {
class DataGrid;
}

namespace orvel::documento {

/// "Receber Documentos": the documents other sectors sent to the user's sector ("A Receber") and
/// those the clerk marked for receipt ("Recebidos"), moved between the two lists by Enter, a
/// double click or a number read into "Código de barras". Saving receives every marked document
/// in one transaction: one update of the protocols still awaiting receipt and one automatic
/// receipt movement per document actually received. A protocol another workstation received or
/// cancelled meanwhile is left alone, and the clerk is told its number.
class TFormReceberDocumento : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormReceberDocumento(QWidget *parent, framework::Sessao &s);
    ~TFormReceberDocumento() override;

    framework::DataGrid *dbgAReceber() const { return m_gridAReceber; }
    framework::DataGrid *dbgRecebidos() const { return m_gridRecebidos; }
    QLineEdit *edtCodigoBarras() const { return m_codigoBarras; }
    QStatusBar *StatusBar() const { return m_status; }
    QToolButton *Documento() const { return m_documento; }

    data::Query *sqlRecebidos() const { return m_sqlRecebidos; }

    /// Document ids marked for receipt, in the order they were marked.
    QList<qlonglong> marcados() const { return m_marcacao.marcados(); }
    /// How many times the window beeped at a bar code it could not use.
    int bipes() const { return m_marcacao.bipes(); }

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void SalvarClick() override;
    void LocalizarClick() override { }
    /// "&Receber": marks the current row of "A Receber", as Enter does there.
    void ImprimirClick() override { Receber(); }
    void DocumentoClick();
    /// Enter or double click in "A Receber": the current document is marked for receipt.
    void Receber();
    /// Enter or double click in "Recebidos": the current document goes back to "A Receber".
    void Devolver();
    /// Enter in "Código de barras": the pending document of that number is marked.
    void edtCodigoBarrasEnter();

private:
    framework::DataGrid *m_gridAReceber;
    framework::DataGrid *m_gridRecebidos;
    QLineEdit *m_codigoBarras;
    QStatusBar *m_status;
    QToolButton *m_documento;
    data::Query *m_sqlRecebidos;
    data::Query *m_sqlReceberProtocolos;
    data::Query *m_sqlMovimentacoes;
    framework::MarcacaoListas m_marcacao;
};

} // namespace orvel::documento
