// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace orvel::app {

class TFormPrincipal;
class TFormSplash;

/// The program's entry sequence up to the message loop: the session log's first lines, the
/// splash, the logon, the main window with its connections. Every step writes its line to the
/// session log.
class Startup
{
public:
    Startup();
    ~Startup();

    /// Runs the sequence. Returns the main window, connected and ready to be shown, or nullptr
    /// when the program must end (logon failed or left, a connection refused).
    std::unique_ptr<TFormPrincipal> run();

private:
    std::unique_ptr<TFormSplash> m_splash;
};

} // namespace orvel::app
