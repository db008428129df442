// SPDX-License-Identifier: GPL-3.0-or-later
#include "FichaProcesso.h"

#include "CommandRegistry.h"
#include "Dialogs.h"

namespace orvel::processo {

void imprimeFichaProcesso(QWidget *parent, framework::Sessao &sessao, qlonglong intprocessoid)
{
    using framework::CommandRegistry;
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString ficha = QString::fromLatin1(CommandRegistry::ReportProcesso);
    // When no summary is registered under the process sheet's name, the clerk gets the registry's
    // not-available notice and no preview is created.
    if (!registry.hasSummary(ficha)) {
        framework::Dialogs::instance().message(CommandRegistry::notAvailableMessage(),
                                               framework::Dialogs::applicationTitle(),
                                               framework::Dialogs::Icon::Information);
        return;
    }
    framework::Summary preview = registry.createSummary(ficha, parent, sessao);
    // The preview opens modally only when loading the given process id succeeds; otherwise nothing
    // is shown.
    if (preview.load(intprocessoid))
        framework::Dialogs::instance().execModal(preview.window.get());
}

} // namespace orvel::processo
