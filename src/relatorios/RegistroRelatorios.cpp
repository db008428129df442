// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroRelatorios.h"

#include "CommandRegistry.h"
#include "EstatisticaProcesso.h"
#include "GeradorEtiqueta.h"
#include "ProtocoloEncaminhamento.h"
#include "RelatorioDocumento.h"
#include "RelatorioProcesso.h"
#include "Relatorios.h"

namespace orvel::relatorios {

void registerWindows(framework::CommandRegistry &registry)
{
    registry.registerWindow<TFormRelatorios>(QStringLiteral("Relatrios2"));
    registry.registerWindow<TFormRelatorioDocumento>(QStringLiteral("Relatrios1"));
    // The document summary prints a document's record through it: openRecord(id), then shown.
    registry.registerWindow<TFormRelatorioDocumento>(QStringLiteral("TFormRelatorioDocumento"));
    registry.registerSummary<TFormRelatorioDocumento>(QStringLiteral("TFormRelatorioDocumento"));
    registry.registerWindow<TFormProtocoloEncaminhamento>(QStringLiteral("ProtocolodeEncaminhamento1"));
    registry.registerWindow<TFormGeradorEtiqueta>(QStringLiteral("GeradordeEtiquetas1"));
    // Opened by the process movement window's "Estatística" button.
    registry.registerWindow<TFormEstatisticaProcesso>(QStringLiteral("TFormEstatisticaProcesso"));
    // Printed from the process summary and the process chooser: their windows load it for the
    // process and show it, as they would a summary.
    registry.registerSummary<TFormVisualizarRelatorioProcesso>(
        QString::fromLatin1(framework::CommandRegistry::ReportProcesso));
}

} // namespace orvel::relatorios
