// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"

#include <QString>

namespace orvel::data {

/// A connection opened only when it is first needed. The session's second PostgreSQL database
/// (dbquorim, read by some document variables) is one: its settings are given at start and
/// nothing reaches the server until a window asks for it.
///
///     data::Connection &c = sessao.quorim(); // opens it the first time (framework::Sessao)
class LazyConnection
{
public:
    /// `name` names the database in error messages ("dbquorim").
    explicit LazyConnection(QString name);
    LazyConnection(const LazyConnection &) = delete;
    LazyConnection &operator=(const LazyConnection &) = delete;

    /// Where to connect; closes a connection already open.
    void setParams(const ConnectionParams &params);
    const ConnectionParams &params() const { return m_connection.params(); }

    /// The open connection. The first call opens it, and so does the next one after a failed
    /// attempt or close(). Throws DatabaseError ("Não foi possível conectar ao banco ...", with
    /// the server and the client library's reason) when the database cannot be reached.
    Connection &connection();
    bool isOpen() const { return m_connection.isOpen(); }
    void close() { m_connection.close(); }

private:
    QString m_name;
    Connection m_connection;
};

} // namespace orvel::data
