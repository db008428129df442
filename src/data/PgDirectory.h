// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"
#include "Directory.h"

namespace orvel::data {

/// The personnel directory kept in a PostgreSQL database (the embedded installation's default,
/// "dba_comum"): the same operations and result columns as the institution's SQL Server.
class PgDirectory : public Directory
{
public:
    explicit PgDirectory(const ConnectionParams &params);

    void open() override;
    void close() override;
    bool isOpen() const override;
    QString statement(Operation operation) const override;
    Result exec(const QString &sql, const Params &params = {}) override;

    Connection &connection() { return m_connection; }

private:
    Connection m_connection;
};

} // namespace orvel::data
