// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RelatorioCatalogo.h"

namespace orvel::administracao {

/// The printed list of sectors, inactive ones included.
class TFormRelatorioSetor : public TFormRelatorioCatalogo
{
public:
    TFormRelatorioSetor(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
