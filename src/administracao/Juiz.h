// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The judge catalogue: judges are added, renamed and deleted; it has no printed list.
class TFormJuiz : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormJuiz(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
