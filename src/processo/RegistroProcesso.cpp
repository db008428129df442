// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroProcesso.h"

#include "CommandRegistry.h"
#include "EscolherCadastroProcesso.h"
#include "EscolherProcesso.h"

namespace orvel::processo {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerChooser<TFormEscolherProcesso>(QString::fromLatin1(framework::CommandRegistry::ChooserProcesso));
    registry.registerChooser<TFormEscolherCadastroProcesso>(QStringLiteral("TFormEscolherCadastroProcesso"));
}

} // namespace orvel::processo
