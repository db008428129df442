// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvel::app {

/// Fixed values of the program: its titles, version and the logins it works under.
namespace AppInfo {

/// Title while the logon runs, and the one the main window and every caption carries afterwards.
inline QString tituloInicial()
{
    return QStringLiteral("orvel 2.5");
}
inline QString titulo()
{
    return QStringLiteral("Orvel 2.5");
}
/// Version shown in the status bar after an administrator picked a sector.
inline QString versaoCurta()
{
    return QStringLiteral("2.5");
}

/// The application database login every session runs under (the logon checks with it too), and
/// its default password; a workstation setting may carry the installation's own.
inline QString loginVerificacao()
{
    return QStringLiteral("orvelperfil");
}
inline QString senhaVerificacao()
{
    return QStringLiteral("&mwQ8vRPzu2093!");
}

/// The second PostgreSQL database (document-variable tests).
inline QString bancoQuorim()
{
    return QStringLiteral("dbquorim");
}
inline QString loginQuorim()
{
    return QStringLiteral("usupgweb");
}
inline QString senhaQuorim()
{
    return QStringLiteral("#4kp9w2rqx6ya51b%");
}
inline constexpr int portaQuorim = 5432;

} // namespace AppInfo
} // namespace orvel::app
