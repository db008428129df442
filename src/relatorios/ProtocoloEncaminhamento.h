// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"
#include "Query.h"
#include "Session.h"

#include "report/Document.h"

#include <QDateTime>
#include <QList>

class QDateEdit;
class QLineEdit;
class QToolButton;

namespace orvel::framework {
class DataGrid;
}

namespace orvel::relatorios {

/// "Protocolo de Encaminhamento": the dispatches that left the user's sector in a month; the
/// clerk marks some (space bar or click) and prints the forwarding sheet of the marked processes,
/// every dispatch of theirs from this sector, whatever the month.
class TFormProtocoloEncaminhamento : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormProtocoloEncaminhamento(QWidget *parent, framework::Sessao &sessao);
    ~TFormProtocoloEncaminhamento() override;

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// Reloads the list for the month of `dtPeriodo`.
    void CarregaLista();
    /// Enter in `txtProcesso`: positions the list on the typed number.
    void txtProcessoEnter();
    /// "&Imprimir": the sheet of the marked processes in a preview; the marks are cleared.
    void ImprimirClick();

    /// Process numbers of the marked rows, in the order they were marked, each once.
    QList<qlonglong> processosMarcados() const;
    /// The sheet of the given processes, laid out (what the preview shows).
    report::Document folha(const QList<qlonglong> &processos) const;
    /// Fixes the printing time shown in the sheet's footer (tests).
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

    framework::DataGrid *grid() const { return m_grid; }
    data::Query &sqlProcesso() { return m_sqlProcesso; }

private:
    void onMarksChanged();

    framework::Sessao &m_sessao;
    data::Query m_sqlProcesso;
    QDateEdit *m_dtPeriodo = nullptr;
    QLineEdit *m_txtProcesso = nullptr;
    framework::DataGrid *m_grid = nullptr;
    QToolButton *m_imprimir = nullptr;
    QList<qlonglong> m_marcados; ///< process numbers in marking order (one per marked row)
    QList<int> m_linhasMarcadas; ///< the rows behind m_marcados
    QDateTime m_printedAt;
};

} // namespace orvel::relatorios
