// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "CommandRegistry.h"
#include "RegistroAdministracao.h"
#include "RegistroDistribuicao.h"
#include "RegistroDocumento.h"
#include "RegistroProcesso.h"
#include "RegistroRelatorios.h"

namespace orvel::app {

// Hands the registry to each subsystem's own registerWindows in turn, so every subsystem adds its
// own windows to the main window's commands.
void registerProgramWindows(CommandRegistry &registry)
{
    processo::registerWindows(registry);
    distribuicao::registerWindows(registry);
    documento::registerWindows(registry);
    administracao::registerWindows(registry);
    relatorios::registerWindows(registry);
}

} // namespace orvel::app
