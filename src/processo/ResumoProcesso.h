// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

#include <QList>

class QPlainTextEdit;
class QTabWidget;

namespace orvel::data {
class Query;
}

namespace orvel::framework {
class DataEdit;
class DataGrid;
struct Sessao;
} // namespace orvel::framework

namespace orvel::processo {

/// "Resumo Processo": one process read-only on four tabs - its data and where it is now, its
/// protocols, its parties and its movements (newest first, with the selected movement's text).
/// The opener runs openRecord(id) and shows the window only when the process exists; a window
/// shown for an id without a process says "Processo não cadastrado" and stays empty.
class TFormResumoProcesso : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormResumoProcesso(QWidget *parent, framework::Sessao &sessao);
    ~TFormResumoProcesso() override;

    /// Runs the process query for the id; true when the process exists.
    bool openRecord(qlonglong id);

    QTabWidget *PageControl1() const { return m_paginas; }
    QToolButton *Imprimir() const { return m_imprimir; }
    framework::DataGrid *GridProtocolo() const { return m_gridProtocolo; }
    framework::DataGrid *GridRequerente() const { return m_gridRequerente; }
    framework::DataGrid *GridMovimentacao() const { return m_gridMovimentacao; }
    /// The selected movement's text ("Observação:").
    QPlainTextEdit *strmovimentacao() const { return m_strmovimentacao; }
    /// A field of the process by its column name.
    QWidget *campo(const QString &coluna) const;

    data::Query *SqlPrincipal() const { return m_sqlPrincipal; }
    data::Query *SqlRequerente() const { return m_sqlRequerente; }
    data::Query *SqlProtocolo() const { return m_sqlProtocolo; }
    data::Query *SqlMovimentacao() const { return m_sqlMovimentacao; }

    // Handlers.
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    /// "&Imprimir (F11)".
    void ImprimirClick();
    void SqlMovimentacaoAfterScroll();

private:
    void limpa();
    void preenche();

    framework::Sessao &m_sessao;
    QTabWidget *m_paginas;
    QToolButton *m_imprimir;
    QList<QWidget *> m_campos;
    framework::DataGrid *m_gridProtocolo;
    framework::DataGrid *m_gridRequerente;
    framework::DataGrid *m_gridMovimentacao;
    QPlainTextEdit *m_strmovimentacao;
    data::Query *m_sqlPrincipal;
    data::Query *m_sqlRequerente;
    data::Query *m_sqlProtocolo;
    data::Query *m_sqlMovimentacao;
};

} // namespace orvel::processo
