// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "CommandRegistry.h"

// Subsystem windows are registered here as they arrive, for example:
//   #include "Municipios.h"
//   registry.registerWindow<administracao::TFormMunicipio>(QStringLiteral("Municpio1"));
//   registry.registerChooser<processo::TFormEscolherProcesso>(QString::fromLatin1(CommandRegistry::ChooserProcesso));
//   registry.registerWindow<processo::TFormMovimentarProcesso>(QStringLiteral("MovimentarProcesso1"));

namespace orvel::app {

void registerProgramWindows(CommandRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace orvel::app
