// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvel::framework {
class CommandRegistry;
}

namespace orvel::relatorios {

/// Registers the report windows with the main window's commands, choosers and summaries.
void registerWindows(framework::CommandRegistry &registry);

} // namespace orvel::relatorios
