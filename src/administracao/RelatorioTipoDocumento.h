// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RelatorioCatalogo.h"

namespace orvel::administracao {

/// The printed list of document types.
class TFormRelatorioTipoDocumento : public TFormRelatorioCatalogo
{
public:
    TFormRelatorioTipoDocumento(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::administracao
