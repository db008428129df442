// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvel::framework {
class CommandRegistry;
}

namespace orvel::app {

using framework::CommandRegistry;

/// Registers every window the program has with the main window's commands: each subsystem library
/// registers its own.
void registerProgramWindows(CommandRegistry &registry);

} // namespace orvel::app
