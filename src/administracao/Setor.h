// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The list of active sectors. Sectors are kept in step with the personnel directory outside the
/// program: this window only browses, finds and prints them (the print lists inactive ones too).
class TFormSetor : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormSetor(QWidget *parent, framework::Sessao &s);

    void ImprimirClick() override;
};

} // namespace orvel::administracao
