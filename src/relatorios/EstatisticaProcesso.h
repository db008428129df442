// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Session.h"

#include "report/Document.h"

#include <QDateTime>
#include <QDialog>

namespace orvel::framework {
class DateTimePicker;
}

namespace orvel::relatorios {

/// "Estatística de Processos": for every employee of the user's sector, how many of the processes
/// the employee received in a period have left the sector again ("Concluídos") and how many are
/// still there ("Pendentes"), counted in a temporary table of the session and printed as
/// "ESTATÍSTICA DE PROCESSOS POR SERVIDOR".
class TFormEstatisticaProcesso : public QDialog
{
    Q_OBJECT

public:
    TFormEstatisticaProcesso(QWidget *parent, framework::Sessao &sessao);
    ~TFormEstatisticaProcesso() override;

    framework::DateTimePicker *DataInicial() const { return m_dataInicial; }
    framework::DateTimePicker *DataFinal() const { return m_dataFinal; }

    /// "Imprimir": counts and previews the report.
    void btImprimirClick();
    /// Counts the receipts of the period into the session's temporary table (dropped and made
    /// again at each run).
    void EstatisticaProcesso();
    /// The report of the counts in the temporary table.
    report::Document relatorio() const;
    void setPrintedAt(const QDateTime &when) { m_printedAt = when; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    framework::Sessao &m_sessao;
    framework::DateTimePicker *m_dataInicial = nullptr;
    framework::DateTimePicker *m_dataFinal = nullptr;
    QDateTime m_printedAt;
};

} // namespace orvel::relatorios
