// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CadastrarProcesso.h"

namespace orvel::processo {

/// "Cadastrar Processo Excepcional": registers a process whose number and entry date the clerk
/// types (a process numbered outside the counter). "&Novo" only prepares the fields; "&Salvar"
/// registers the process with its opening protocol and movement in one transaction, and refuses
/// a number that a process of the órgão already has.
class TFormCadastrarProcessoExcepcional : public TFormCadastrarProcesso
{
    Q_OBJECT

public:
    TFormCadastrarProcessoExcepcional(QWidget *parent, framework::Sessao &s);
    ~TFormCadastrarProcessoExcepcional() override;

    void InserirClick() override;
    void SalvarClick() override;

protected:
    bool numeroAutomatico() const override { return false; }
    bool verificaCampos() override;
};

} // namespace orvel::processo
