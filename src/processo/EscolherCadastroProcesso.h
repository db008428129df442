// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EscolherBasico.h"

namespace orvel::processo {

/// The process chooser of the registration windows: finds processes by number and lists them
/// under the root entry "Protocolos Recebidos". A single hit is preselected and the window stays
/// open. Any entry with a process id may be chosen; outside the protocol division (sectors 1344
/// and 1313) only a process that was sent to the user's sector (a protocol addressed to it, sent
/// or received).
class TFormEscolherCadastroProcesso : public TFormEscolherBasico
{
    Q_OBJECT

public:
    TFormEscolherCadastroProcesso(QWidget *parent, framework::Sessao &sessao);
    ~TFormEscolherCadastroProcesso() override;

    /// "&Listar todos", kept in its place but out of use.
    QToolButton *ListarTodos() const { return m_listarTodos; }
    data::Query *SqlProcessosSetor() const { return m_sqlProcessosSetor; }

    // Handlers.
    void EscolherClick() override;

protected:
    std::optional<qlonglong> pesquisa(const QString &texto) override;
    bool depoisDaPesquisa(qlonglong encontrados) override;
    void buscaMais(const QModelIndex &) override { }

private:
    QToolButton *m_listarTodos;
    data::Query *m_sqlProcessosSetor;
};

} // namespace orvel::processo
