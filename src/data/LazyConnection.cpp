// SPDX-License-Identifier: GPL-3.0-or-later
#include "LazyConnection.h"

#include "DatabaseError.h"

namespace orvel::data {

LazyConnection::LazyConnection(QString name)
    : m_name(std::move(name))
{
}

void LazyConnection::setParams(const ConnectionParams &params)
{
    m_connection.setParams(params);
}

Connection &LazyConnection::connection()
{
    // An open connection is reused, so only the first call, or a call after a failure or close(),
    // reaches the server.
    if (m_connection.isOpen())
        return m_connection;
    try {
        m_connection.open();
    } catch (const DatabaseError &e) {
        const ConnectionParams &p = m_connection.params();
        // The client library's error is wrapped with the database name and address while keeping
        // its SQLSTATE. An empty host is shown as "localhost", and simplified() folds the reason
        // onto one line.
        throw DatabaseError(QStringLiteral("Não foi possível conectar ao banco %1 em %2:%3. Erro: %4")
                                .arg(m_name, p.host.isEmpty() ? QStringLiteral("localhost") : p.host)
                                .arg(p.port)
                                .arg(e.message().simplified()),
                            e.sqlState());
    }
    return m_connection;
}

} // namespace orvel::data
