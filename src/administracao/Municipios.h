// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The municipality catalogue: municipalities come from outside the program and can only be
/// renamed here (the update goes through viewmunicipio).
class TFormMunicipio : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormMunicipio(QWidget *parent, framework::Sessao &s);

    void ImprimirClick() override;
};

} // namespace orvel::administracao
