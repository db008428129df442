// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RelatorioCatalogo.h"

namespace orvel::administracao {

/// The printed list of municipalities.
class TFormRelatorioMunicipio : public TFormRelatorioCatalogo
{
public:
    TFormRelatorioMunicipio(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
