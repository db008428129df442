// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegistroDistribuicao.h"

#include "CommandRegistry.h"

namespace orvel::distribuicao {

void registerWindows(framework::CommandRegistry &registry)
{
    Q_UNUSED(registry);
}

} // namespace orvel::distribuicao
