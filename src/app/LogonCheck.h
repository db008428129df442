// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"

#include <QString>

#include <optional>

namespace orvel::data {
struct ConnectionSettings;
}

namespace orvel::app {

/// The logon's check of a registration number and password against tblusuario, and the refresh
/// of the stored md5 of the password. Every typed value reaches the server as a bound value.
class LogonCheck
{
public:
    explicit LogonCheck(data::Connection &connection);

    /// True when the user exists, has a stored password, and either the password digest equals
    /// strpassword or the md5 of the password equals strsenhamd5. On success strsenhamd5 is brought
    /// up to date with the md5 of the trimmed password. Database errors throw.
    bool verify(int matricula, const QString &senha);

    /// Strict integer conversion of a typed number (blanks around it allowed); empty when the
    /// text is not a 32-bit integer.
    static std::optional<int> toInteger(const QString &text);
    /// Where the check (and then the session) connects: the configured server, database and port,
    /// as the fixed login with the workstation's program password, else the default one. Throws
    /// DatabaseError when the port is not an integer.
    static data::ConnectionParams connectionParams(const data::ConnectionSettings &settings);

private:
    data::Connection &m_connection;
};

} // namespace orvel::app
