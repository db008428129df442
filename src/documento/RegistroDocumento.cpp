// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroDocumento.h"

#include "CadastrarDocumento.h"
#include "CancelarDocumento.h"
#include "CommandRegistry.h"
#include "DocumentoGrupo.h"
#include "DocumentoModelo.h"
#include "DocumentoVariavel.h"
#include "EscolherDocumento.h"
#include "LiberarNumero.h"
#include "MovimentarDocumento.h"
#include "ReceberDocumento.h"
#include "ResumoDocumento.h"

namespace orvel::documento {

// Binds each window class to the command name the registry will look it up by. A window is
// reachable only under the exact string given here, so renaming one of these literals changes
// which command opens it.
void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormCadastrarDocumento>(QStringLiteral("CadastrarDocumento1"));
    registry.registerWindow<TFormMovimentarDocumento>(QStringLiteral("MovimentarDocumento1"));
    registry.registerWindow<TFormReceberDocumento>(QStringLiteral("ReceberDocumento1"));
    registry.registerWindow<TFormCancelarDocumento>(QStringLiteral("CancelarProtocoloDocumento1"));
    registry.registerWindow<TFormLiberarNumero>(QStringLiteral("LiberarNumeroDocumento1"));
    registry.registerWindow<TFormDocumentoGrupo>(QStringLiteral("Grupos1"));
    registry.registerWindow<TFormDocumentoVariavel>(QStringLiteral("Variveis1"));
    registry.registerWindow<TFormDocumentoModelo>(QStringLiteral("Modelos1"));
    // The chooser and the summary take their keys from the registry's own constants, converted
    // from Latin-1, rather than from literals written here.
    registry.registerChooser<TFormEscolherDocumento>(
        QString::fromLatin1(framework::CommandRegistry::ChooserDocumento));
    registry.registerSummary<TFormResumoDocumento>(
        QString::fromLatin1(framework::CommandRegistry::SummaryDocumento));
}

} // namespace orvel::documento
