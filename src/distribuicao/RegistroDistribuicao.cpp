// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroDistribuicao.h"

#include "CommandRegistry.h"
#include "DistribuicaoProcesso.h"
#include "ReceberDistribuicao.h"

namespace orvel::distribuicao {

// Binds each distribution window class to the command name the registry creates it by.
void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormDistribuicaoProcesso>(QStringLiteral("DistribuirProcesso2"));
    registry.registerWindow<TFormReceberDistribuicao>(QStringLiteral("ReceberProcesso2"));
}

} // namespace orvel::distribuicao
