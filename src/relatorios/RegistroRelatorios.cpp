// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroRelatorios.h"

#include "CommandRegistry.h"

namespace orvel::relatorios {

void registerWindows(framework::CommandRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace orvel::relatorios
