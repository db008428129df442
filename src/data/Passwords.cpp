// SPDX-License-Identifier: GPL-3.0-or-later
#include "Passwords.h"

#include "SqlExecutor.h"
#include "Text.h"

namespace orvel::data {

bool storePassword(SqlExecutor &connection, qlonglong matricula, const QString &senha)
{
    // The server computes the md5 from the same plain value; the cast gives the untyped parameter
    // a text type for md5.
    const Result r = connection.exec(
        QStringLiteral("Update tblusuario set strpassword = :strpassword, "
                       "strsenhamd5 = md5(cast(:senha as varchar)) Where intmatriculaid = :intmatriculaid"),
        {{QStringLiteral("strpassword"), passwordDigest(senha)},
         {QStringLiteral("senha"), senha},
         {QStringLiteral("intmatriculaid"), matricula}});
    // Zero rows changed means no user has that registration number.
    return r.affectedRows() > 0;
}

} // namespace orvel::data
