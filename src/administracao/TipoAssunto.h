// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The subject-type catalogue: subject types are added and renamed, never deleted here.
class TFormTipoAssunto : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormTipoAssunto(QWidget *parent, framework::Sessao &s);

    void ImprimirClick() override;
};

} // namespace orvel::administracao
