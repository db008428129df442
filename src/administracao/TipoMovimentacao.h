// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The movement-type catalogue: the description, whether the type is only used by automatic
/// movements, whether it sends the process on (creates a protocol) and the status it gives the
/// process. Types are added and changed, never deleted here; the deadline and judge flags
/// (bolPrazo, bolDistribuicao) are kept outside this window.
class TFormTipoMovimentacao : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormTipoMovimentacao(QWidget *parent, framework::Sessao &s);

    void ImprimirClick() override;
};

} // namespace orvel::administracao
