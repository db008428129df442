// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroProcesso.h"

#include "CommandRegistry.h"

namespace orvel::processo {

void registerWindows(framework::CommandRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace orvel::processo
