// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::administracao {

/// The document-type catalogue: types are added and renamed, never deleted here; whether a type
/// serves internal documents (boldocumento) is kept outside this window.
class TFormTipoDocumento : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormTipoDocumento(QWidget *parent, framework::Sessao &s);

    void ImprimirClick() override;
};

} // namespace orvel::administracao
