// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Directory.h"

struct tds_dblib_dbprocess;

namespace orvel::data {

/// The institution's personnel database on SQL Server, reached with FreeTDS (db-lib) as the login
/// "externo", on the configured server ("host", "host:port" or a freetds.conf name) and catalogue,
/// without encryption. Values are bound through sp_executesql, never spliced into the text.
class TdsDirectory : public Directory
{
public:
    TdsDirectory(const QString &server, const QString &catalogue, int loginTimeoutSeconds = 5);
    ~TdsDirectory() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    QString statement(Operation operation) const override;
    /// Runs a statement with ":name" parameters (rewritten as "@name").
    Result exec(const QString &sql, const Params &params = {}) override;

private:
    QString m_server;
    QString m_catalogue;
    int m_loginTimeout;
    tds_dblib_dbprocess *m_proc = nullptr;
};

} // namespace orvel::data
