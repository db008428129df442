// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroDocumento.h"

#include "CadastrarDocumento.h"
#include "CommandRegistry.h"
#include "DocumentoGrupo.h"
#include "DocumentoModelo.h"
#include "DocumentoVariavel.h"
#include "LiberarNumero.h"

namespace orvel::documento {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormCadastrarDocumento>(QStringLiteral("CadastrarDocumento1"));
    registry.registerWindow<TFormLiberarNumero>(QStringLiteral("LiberarNumeroDocumento1"));
    registry.registerWindow<TFormDocumentoGrupo>(QStringLiteral("Grupos1"));
    registry.registerWindow<TFormDocumentoVariavel>(QStringLiteral("Variveis1"));
    registry.registerWindow<TFormDocumentoModelo>(QStringLiteral("Modelos1"));
}

} // namespace orvel::documento
