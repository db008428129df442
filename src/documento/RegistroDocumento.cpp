// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroDocumento.h"

#include "CadastrarDocumento.h"
#include "CommandRegistry.h"
#include "LiberarNumero.h"

namespace orvel::documento {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormCadastrarDocumento>(QStringLiteral("CadastrarDocumento1"));
    registry.registerWindow<TFormLiberarNumero>(QStringLiteral("LiberarNumeroDocumento1"));
}

} // namespace orvel::documento
