// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroProcesso.h"

#include "AlterarProcesso.h"
#include "CadastrarProcesso.h"
#include "CadastrarProcessoExcepcional.h"
#include "CommandRegistry.h"

namespace orvel::processo {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormCadastrarProcesso>(QStringLiteral("CadastrarProcesso1"));
    registry.registerWindow<TFormAlterarProcesso>(QStringLiteral("AlterarProcesso1"));
    registry.registerWindow<TFormCadastrarProcessoExcepcional>(QStringLiteral("ProcessoExcepcional1"));
}

} // namespace orvel::processo
