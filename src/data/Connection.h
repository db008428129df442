// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Params.h"
#include "Result.h"
#include "SqlExecutor.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct pg_conn;

namespace orvel::data {

/// Where and as whom to connect.
struct ConnectionParams
{
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 5;

    /// Reads a libpq connection string ("host=... port=... dbname=... user=... password=...") or
    /// URI into the fields above; anything else it names is kept and passed on as it is.
    static ConnectionParams fromConnectionString(const QString &conninfo);
    QString extraOptions; // further libpq "key=value" settings
};

/// A session with a PostgreSQL server (libpq). Statements commit on their own (auto-commit)
/// unless a Transaction is open. Every value reaches the server as a bound parameter. The session
/// reads dates day-first (DateStyle ISO, DMY) and talks UTF-8. Errors throw DatabaseError with the
/// server's message.
class Connection : public SqlExecutor
{
public:
    Connection();
    explicit Connection(const ConnectionParams &params);
    ~Connection() override;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setParams(const ConnectionParams &params);
    const ConnectionParams &params() const { return m_params; }

    void open();
    void close();
    bool isOpen() const;

    /// Runs a statement with named parameters (":name"); values are matched ignoring case and
    /// unset ones are NULL. An empty statement (blanks and comments only) is a no-op.
    Result exec(const QString &sql, const Params &params = {}) override;
    /// Runs a statement with $1..$n placeholders.
    Result execPositional(const QString &sql, const std::vector<QVariant> &values);
    /// Runs a script of several statements without parameters (schema files).
    void execScript(const QString &sql);
    /// First column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transactionDepth > 0; }

    /// The server's current time (now()).
    QDateTime serverNow();

    /// A text as an SQL string literal, quoted by libpq for this session's encoding. Only for the
    /// few statements that cannot take bound values (ALTER ROLE ...); needs an open connection.
    QString quoteLiteral(const QString &text);
    /// A name as a quoted SQL identifier, by libpq; needs an open connection.
    QString quoteIdentifier(const QString &name);
    /// The password in the form the server keeps for `role` (its password_encryption, computed by
    /// libpq on this side), so that the clear text never travels in a statement.
    QString encryptPassword(const QString &password, const QString &role);

    pg_conn *handle() const { return m_conn; }

    /// Statements are prepared once per session and reused, keyed by their text and the types of
    /// their values (the planning of the wide views costs more than running them). The limit
    /// bounds how many a session keeps; past it the oldest are forgotten. 0 turns preparing off.
    /// Pattern matches (LIKE, ILIKE, SIMILAR TO) are planned at every run instead: their best plan
    /// depends on the pattern.
    void setPreparedLimit(int limit);
    int preparedCount() const { return int(m_prepared.size()); }

private:
    Result check(struct pg_result *result, const QString &sql);
    void ensureOpen();
    /// Runs a statement without preparing it (transaction control, one-off texts).
    Result execUnprepared(const QString &sql, const std::vector<QVariant> &values);
    void forgetPrepared();
    /// Whether a statement is planned at every run rather than prepared once.
    bool plannedPerValue(const QString &sql);

    ConnectionParams m_params;
    pg_conn *m_conn = nullptr;
    int m_transactionDepth = 0;
    struct Prepared
    {
        QByteArray name;
        quint64 lastUse = 0;
    };
    QHash<QByteArray, Prepared> m_prepared;
    QHash<QString, bool> m_perValue;
    quint64 m_useCounter = 0;
    quint64 m_nameCounter = 0;
    int m_preparedLimit = 256;
};

/// Runs a block as one transaction: rolled back unless commit() is called before it ends.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

/// Text a value is sent as, and its type OID (0 = let the server infer it from the statement).
struct BoundText
{
    QByteArray text;
    bool isNull = true;
    unsigned int typeOid = 0;
};
BoundText bindValue(const QVariant &value);

} // namespace orvel::data
