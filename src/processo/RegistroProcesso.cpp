// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroProcesso.h"

#include "CommandRegistry.h"
#include "EscolherCadastroProcesso.h"
#include "EscolherProcesso.h"
#include "ResumoProcesso.h"

namespace orvel::processo {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerChooser<TFormEscolherProcesso>(QString::fromLatin1(framework::CommandRegistry::ChooserProcesso));
    registry.registerChooser<TFormEscolherCadastroProcesso>(QStringLiteral("TFormEscolherCadastroProcesso"));
    registry.registerSummary<TFormResumoProcesso>(QString::fromLatin1(framework::CommandRegistry::SummaryProcesso));
}

} // namespace orvel::processo
