// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CadastrarProcesso.h"

namespace orvel::processo {

/// "Alterar Processo": corrects an existing process and its parties. The registration chooser
/// opens as soon as the window is shown; closing the chooser with "&Fechar" closes the window.
/// No new process is registered here.
class TFormAlterarProcesso : public TFormCadastrarProcesso
{
    Q_OBJECT

public:
    TFormAlterarProcesso(QWidget *parent, framework::Sessao &s);
    ~TFormAlterarProcesso() override;

    void FormShow() override;
    /// "&Novo" is hidden and does nothing.
    void InserirClick() override { }
};

} // namespace orvel::processo
