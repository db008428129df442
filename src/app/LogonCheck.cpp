// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogonCheck.h"

#include "AppInfo.h"
#include "ConnectionSettings.h"
#include "DatabaseError.h"
#include "Text.h"

namespace orvel::app {

LogonCheck::LogonCheck(data::Connection &connection)
    : m_connection(connection)
{
}

std::optional<int> LogonCheck::toInteger(const QString &text)
{
    bool ok = false;
    // Base-10 conversion after trimming: " 0123 " gives 123, while "12a", "" or a value outside
    // int range gives empty.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

data::ConnectionParams LogonCheck::connectionParams(const data::ConnectionSettings &settings)
{
    // The port is stored as text; "5432" becomes 5432, while "54x" throws DatabaseError before any
    // field is filled.
    const auto port = toInteger(settings.porta);
    if (!port)
        throw data::DatabaseError(QStringLiteral("'%1' não é um número de porta válido").arg(settings.porta));
    data::ConnectionParams p;
    p.host = settings.servidor;
    p.database = settings.database;
    p.port = *port;
    p.user = AppInfo::loginVerificacao();
    // An installation may give the login a password of its own; a copy of the program taken
    // elsewhere then no longer opens its database.
    p.password = settings.senhaPrograma.isEmpty() ? AppInfo::senhaVerificacao() : settings.senhaPrograma;
    return p;
}

bool LogonCheck::verify(int matricula, const QString &senha)
{
    // The first check uses the password as typed; the refresh below uses it trimmed.
    const data::Result user = m_connection.exec(
        QStringLiteral("Select tblusuario.*, md5(cast(:senha as varchar)) as senhamd5calc "
                       "from tblusuario  where intmatriculaid = :intmatriculaid"),
        data::Params{{QStringLiteral("senha"), senha}, {QStringLiteral("intmatriculaid"), matricula}});
    // No row for the registration number is a rejection, not an error.
    if (user.rowCount() == 0)
        return false;
    const QString stored = user.value(0, QStringLiteral("strpassword")).toString();
    // A blank strpassword rejects the user even if the md5 column would match.
    if (stored.trimmed().isEmpty())
        return false;
    const QVariant storedMd5 = user.value(0, QStringLiteral("strsenhamd5"));
    const QVariant typedMd5 = user.value(0, QStringLiteral("senhamd5calc"));
    // Two separate matches are accepted: the local digest of the typed password against
    // strpassword, or the server-computed md5 against strsenhamd5; a NULL strsenhamd5 only turns
    // off the second.
    const bool digestMatches = stored == data::passwordDigest(senha);
    const bool md5Matches = !storedMd5.isNull() && storedMd5.toString() == typedMd5.toString();
    if (!digestMatches && !md5Matches)
        return false;

    // The refresh binds the trimmed password, so after typing "abc " the stored md5 becomes that
    // of "abc".
    const data::Params refresh{{QStringLiteral("senha"), senha.trimmed()},
                               {QStringLiteral("intmatriculaid"), matricula}};
    const data::Result stale =
        m_connection.exec(QStringLiteral("Select intmatriculaid from tblusuario where strsenhamd5 <> "
                                         "md5(cast(:senha as varchar)) and intmatriculaid = :intmatriculaid"),
                          refresh);
    // The update runs only when the stored md5 differs; with a NULL strsenhamd5 the SQL <>
    // comparison is unknown, no row comes back and nothing is updated.
    if (stale.rowCount() > 0)
        m_connection.exec(QStringLiteral("Update tblusuario set strsenhamd5 = md5(cast(:senha as varchar)) "
                                         "Where intmatriculaid = :intmatriculaid"),
                          refresh);
    return true;
}

} // namespace orvel::app
