// SPDX-License-Identifier: GPL-3.0-or-later
#include "OrvelApplication.h"

#include "AppInfo.h"
#include "ErrorHandler.h"

#include <QIcon>
#include <QLocale>

namespace orvel::app {

OrvelApplication::OrvelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool OrvelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorHandler::reportCurrent(receiver);
    }
    return false;
}

void OrvelApplication::configure()
{
    QCoreApplication::setApplicationName(AppInfo::tituloInicial());
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEL_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrel"));
    // Brazilian Portuguese everywhere: short dates "dd/MM/yyyy", decimal comma.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Outside a desktop session Qt knows no icon theme; the freedesktop one installed with the
    // program's packages serves, and every icon has a built-in fallback.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor")
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace orvel::app
