// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Basico.h"

class QLabel;

namespace orvel::framework {
class DataGrid;
}

namespace orvel::distribuicao {

/// "Receber/Despachar Processos": the employee's side of a distribution. The upper list holds
/// what was distributed to the user in the user's sector and is still to be acknowledged, the
/// lower one what was acknowledged, dispatched back or not. Receber and Despachar stamp the
/// server's time on exactly the distribution row at the cursor, and only while that row is still
/// as the list shows it: a row another workstation deleted, received or dispatched meanwhile is
/// reported and left alone.
class TFormReceberDistribuicao : public framework::TFormBasico
{
    Q_OBJECT

public:
    TFormReceberDistribuicao(QWidget *parent, framework::Sessao &s);
    ~TFormReceberDistribuicao() override;

    QToolButton *Despachar() const { return m_despachar; }
    framework::DataGrid *dbgAReceber() const { return m_dbgAReceber; }
    framework::DataGrid *dbgRecebidos() const { return m_dbgRecebidos; }
    data::Query *SqlRecebidos() const { return m_sqlRecebidos; }
    /// The dispatch stamp (the receipt stamp is SqlSalvar).
    data::Query *SqlDespachar() const { return m_sqlDespachar; }

    // Handlers.
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// Receber.
    void SalvarClick() override;
    void DespacharClick();
    void LocalizarClick() override;
    void dbgAReceberEnter();
    void dbgRecebidosEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abre(data::Query *lista);
    /// Runs a stamp on one row in its own transaction; false when no row was stamped.
    bool carimba(data::Query *carimbo, const data::Params &linha);
    static void mostraFalha(const std::exception &error);

    data::Query *m_sqlRecebidos;
    data::Query *m_sqlDespachar;
    QToolButton *m_despachar;
    framework::DataGrid *m_dbgAReceber;
    framework::DataGrid *m_dbgRecebidos;
};

} // namespace orvel::distribuicao
