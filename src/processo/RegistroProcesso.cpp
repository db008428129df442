// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroProcesso.h"

#include "AlterarProcesso.h"
#include "CadastrarProcesso.h"
#include "CadastrarProcessoExcepcional.h"
#include "CancelarProtocolo.h"
#include "CommandRegistry.h"
#include "EscolherCadastroProcesso.h"
#include "EscolherProcesso.h"
#include "MovimentarProcesso.h"
#include "ReceberProcesso.h"
#include "ResumoProcesso.h"

namespace orvel::processo {

// Binds each window class to a name so that CommandRegistry can create it on request. The process
// chooser and the process summary are keyed by registry constants. ReceberProcesso looks up the
// summary through SummaryProcesso, so its "Processo" button works only after this registration has
// run.
void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormCadastrarProcesso>(QStringLiteral("CadastrarProcesso1"));
    registry.registerWindow<TFormAlterarProcesso>(QStringLiteral("AlterarProcesso1"));
    registry.registerWindow<TFormCadastrarProcessoExcepcional>(QStringLiteral("ProcessoExcepcional1"));
    registry.registerWindow<TFormMovimentarProcesso>(QStringLiteral("MovimentarProcesso1"));
    registry.registerWindow<TFormReceberProcesso>(QStringLiteral("ReceberProcesso1"));
    registry.registerWindow<TFormCancelarProtocolo>(QStringLiteral("CancelarProtocolo1"));
    registry.registerChooser<TFormEscolherProcesso>(
        QString::fromLatin1(framework::CommandRegistry::ChooserProcesso));
    registry.registerChooser<TFormEscolherCadastroProcesso>(QStringLiteral("TFormEscolherCadastroProcesso"));
    registry.registerSummary<TFormResumoProcesso>(
        QString::fromLatin1(framework::CommandRegistry::SummaryProcesso));
}

} // namespace orvel::processo
