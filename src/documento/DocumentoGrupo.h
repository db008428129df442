// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

namespace orvel::documento {

/// "Grupo de Documentos": the catalogue of template groups, a name and an observation each.
class TFormDocumentoGrupo : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormDocumentoGrupo(QWidget *parent, framework::Sessao &s);
};

} // namespace orvel::documento
