// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvel::framework {
class CommandRegistry;
}

namespace orvel::app {

using framework::CommandRegistry;

/// Registers every window the program has with the main window's commands. Each subsystem adds
/// its lines to ProgramWindows.cpp (and its library to the program's link list).
void registerProgramWindows(CommandRegistry &registry);

} // namespace orvel::app
