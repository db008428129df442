// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvel::framework {
class CommandRegistry;
}

namespace orvel::distribuicao {

/// Registers the internal distribution windows with the main window's commands, choosers and summaries.
void registerWindows(framework::CommandRegistry &registry);

} // namespace orvel::distribuicao
