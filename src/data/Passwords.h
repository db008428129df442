// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace orvel::data {

class SqlExecutor;

/// Gives the user both stored forms of a new password: the program's digest
/// (strpassword) and the database's md5 (strsenhamd5). Returns false when no
/// user has that registration number; database errors are thrown.
bool storePassword(SqlExecutor &connection, qlonglong matricula, const QString &senha);

} // namespace orvel::data
