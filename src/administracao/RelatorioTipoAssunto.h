// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RelatorioCatalogo.h"

namespace orvel::administracao {

/// The printed list of subject types.
class TFormRelatorioTipoAssunto : public TFormRelatorioCatalogo
{
public:
    TFormRelatorioTipoAssunto(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
