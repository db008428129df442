// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RelatorioCatalogo.h"

namespace orvel::administracao {

/// The printed list of movement types with their flags ("Sim"/"Não") and status.
class TFormRelatorioTipoMovimentacao : public TFormRelatorioCatalogo
{
public:
    TFormRelatorioTipoMovimentacao(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
