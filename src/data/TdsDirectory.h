// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Directory.h"

struct tds_dblib_dbprocess;

namespace orvel::data {

/// The institution's personnel database on SQL Server, reached with FreeTDS (db-lib) as the login
/// "externo", on the configured server ("host", "host:port" or a freetds.conf name) and catalogue,
/// without encryption. Values are bound through sp_executesql, never spliced into the text.
///
/// Dates: the session reads date texts day first (SET DATEFORMAT dmy, sent on open), as the
/// program writes them; bound dates travel as 'yyyyMMdd' texts, which SQL Server reads alike
/// under every DATEFORMAT and language ('yyyy-MM-dd' is read year-day-month under dmy).
class TdsDirectory : public Directory
{
public:
    /// A value as a parameter of sp_executesql: the type it is declared with, the db-lib type
    /// it is sent as, and its bytes (integers as 8 bytes, everything else as UTF-8 text).
    struct Parameter
    {
        QString declaredType;
        int tdsType = 0;
        QByteArray bytes;
        bool isNull = true;
    };
    static Parameter parameter(const QVariant &value);
    /// Sent once the session is open.
    static constexpr const char *SessionSettings = "SET DATEFORMAT dmy";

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
