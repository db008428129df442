// SPDX-License-Identifier: GPL-3.0-or-later
// Orvel: protocol and document tracking. The program takes no arguments.
#include "CommandRegistry.h"
#include "OrvelApplication.h"
#include "Principal.h"
#include "ProgramWindows.h"
#include "Startup.h"

#include <QScreen>

int main(int argc, char *argv[])
{
    orvel::app::OrvelApplication app(argc, argv);
    orvel::app::OrvelApplication::configure();
    orvel::app::registerProgramWindows(orvel::framework::CommandRegistry::instance());

    orvel::app::Startup startup;
    std::unique_ptr<orvel::app::TFormPrincipal> principal = startup.run();
    if (!principal)
        return 0;
    // Maximised; without a window manager to honour that, it still covers the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        principal->setGeometry(screen->availableGeometry());
    principal->showMaximized();
    return app.exec();
}
