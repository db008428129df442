// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connection.h"

#include "DatabaseError.h"
#include "DateText.h"
#include "NamedSql.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>

#include <libpq-fe.h>

namespace orvel::data {

namespace {

// Turns a libpq message into a QString and strips the trailing newline and blanks that libpq
// messages carry.
QString errorText(const char *raw)
{
    return QString::fromUtf8(raw).trimmed();
}

// Notice processor that drops server notices and warnings instead of letting libpq print them to
// stderr.
void ignoreNotice(void *, const char *) { }

// Parsed statements are kept: windows run the same texts again and again.
NamedSql parsed(const QString &sql)
{
    // These statics are shared by every Connection, and the mutex makes the lookup and the insert
    // one step when several threads parse at once. Each result is returned by value, so a caller
    // never holds a reference into the hash.
    static QMutex mutex;
    static QHash<QString, NamedSql> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(sql);
    if (it != cache.constEnd())
        return *it;
    NamedSql named(sql);
    // Once more than 2000 distinct texts are held, the whole cache is dropped rather than trimmed;
    // later runs simply parse again.
    if (cache.size() > 2000)
        cache.clear();
    cache.insert(sql, named);
    return named;
}

} // namespace

// Starts from the struct defaults (port 5432, 5 s timeout) and overwrites only what the string
// sets.
ConnectionParams ConnectionParams::fromConnectionString(const QString &conninfo)
{
    ConnectionParams p;
    char *err = nullptr;
    // PQconninfoParse fills err on failure; both the options array and err are libpq allocations
    // released with libpq's own calls.
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &err);
    if (!options) {
        const QString message = err ? errorText(err) : QStringLiteral("invalid connection string");
        PQfreemem(err);
        throw DatabaseError(QStringLiteral("Texto de conexão inválido: ") + message);
    }
    QStringList extra;
    // The array ends at an entry with a null keyword; entries the string did not set have a null
    // val and are skipped.
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString key = QString::fromUtf8(o->keyword);
        const QString val = QString::fromUtf8(o->val);
        // Both keys land in host, so when a string sets both, whichever comes later in libpq's
        // list wins. A port or timeout that is not a number becomes 0 through toInt.
        if (key == u"host" || key == u"hostaddr")
            p.host = val;
        else if (key == u"port")
            p.port = val.toInt();
        else if (key == u"dbname")
            p.database = val;
        else if (key == u"user")
            p.user = val;
        else if (key == u"password")
            p.password = val;
        else if (key == u"connect_timeout")
            p.connectTimeoutSeconds = val.toInt();
        else {
            // Any other key is quoted again in conninfo syntax so that open() can parse it back.
            // Backslashes are doubled first, so the ones added for quotes are not doubled again: a
            // value it's becomes key='it\'s'.
            QString escaped = val;
            escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
            extra.append(key + QStringLiteral("='") + escaped + u'\'');
        }
    }
    PQconninfoFree(options);
    // The pieces are joined with single spaces into one conninfo fragment, which open() hands to
    // PQconninfoParse.
    p.extraOptions = extra.join(u' ');
    return p;
}

// A default BoundText is NULL with OID 0, so an invalid or null QVariant reaches the server as SQL
// NULL and the statement decides its type.
BoundText bindValue(const QVariant &value)
{
    BoundText b;
    if (!value.isValid() || value.isNull())
        return b;
    b.isNull = false;
    // Dates and times go as ISO text with an explicit type OID. Every other branch leaves the OID
    // at 0, so the server infers those parameters' types from where they are used.
    switch (value.typeId()) {
    case QMetaType::QDate:
        b.text = DateText::isoDate(value.toDate()).toUtf8();
        b.typeOid = 1082;
        break;
    case QMetaType::QDateTime:
        b.text = DateText::isoDateTime(value.toDateTime()).toUtf8();
        b.typeOid = 1114;
        break;
    case QMetaType::QTime:
        b.text = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
        b.typeOid = 1083;
        break;
    case QMetaType::Bool: b.text = value.toBool() ? "true" : "false"; break;
    case QMetaType::Double:
    // 17 significant digits let a double be read back as the same value; a float is widened to
    // double first.
    case QMetaType::Float: b.text = QByteArray::number(value.toDouble(), 'g', 17); break;
    case QMetaType::QByteArray: b.text = value.toByteArray(); break;
    // Every remaining type, integers and strings included, goes as its QVariant text in UTF-8.
    default: b.text = value.toString().toUtf8(); break;
    }
    return b;
}

Connection::Connection() = default;

Connection::Connection(const ConnectionParams &params)
    : m_params(params)
{
}

Connection::~Connection()
{
    close();
}

void Connection::setParams(const ConnectionParams &params)
{
    // Closing first means new parameters never apply to a live session; open() has to be called
    // again.
    close();
    m_params = params;
}

void Connection::open()
{
    // Reopening drops any previous session along with its transaction depth and prepared
    // statements.
    close();
    // These byte arrays own the text that the key/value pointers below point into, so they must
    // live until PQconnectdbParams returns.
    const QByteArray host = m_params.host.toUtf8();
    const QByteArray port = QByteArray::number(m_params.port);
    const QByteArray db = m_params.database.toUtf8();
    const QByteArray user = m_params.user.toUtf8();
    const QByteArray password = m_params.password.toUtf8();
    // A timeout of 0 or less is raised to 1 second, so a zero from a connection string never means
    // waiting without limit.
    const QByteArray timeout = QByteArray::number(qMax(1, m_params.connectTimeoutSeconds));
    // Empty values are left out so that libpq's defaults (environment, socket) apply.
    std::vector<const char *> keys;
    std::vector<const char *> values;
    // Only non-empty values are added, so an empty host leaves "host" out altogether. The port is
    // always added, because the text of a number is never empty.
    auto add = [&](const char *key, const char *value) {
        if (value && *value) {
            keys.push_back(key);
            values.push_back(value);
        }
    };
    add("host", host.constData());
    add("port", port.constData());
    add("dbname", db.constData());
    add("user", user.constData());
    add("password", password.constData());
    add("connect_timeout", timeout.constData());
    add("client_encoding", "UTF8");
    add("application_name", "orvel");
    add("options", "-c DateStyle=ISO,DMY");
    // Further settings of a connection string (sslmode ...) come through a parse of their own.
    PQconninfoOption *extra = nullptr;
    if (!m_params.extraOptions.isEmpty()) {
        char *err = nullptr;
        // If the extra fragment fails to parse, extra is null, the loop adds nothing, and the
        // connection is made without those settings.
        extra = PQconninfoParse(m_params.extraOptions.toUtf8().constData(), &err);
        PQfreemem(err);
        for (PQconninfoOption *o = extra; o && o->keyword; ++o)
            add(o->keyword, o->val);
    }
    // Both arrays end with a null entry, as PQconnectdbParams expects. The final 0 stops libpq
    // from expanding dbname as a connection string.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    // This is freed only after connecting, because the pointers added from extra point into this
    // array.
    if (extra)
        PQconninfoFree(extra);
    if (!conn)
        throw DatabaseError(QStringLiteral("Sem memória para abrir a conexão."), QStringLiteral("08001"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString message = errorText(PQerrorMessage(conn));
        PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    // The handle is stored only after every check has passed, so a failed open leaves m_conn null,
    // as close() set it.
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    m_conn = conn;
    m_transactionDepth = 0;
    // A new session has no prepared statements, so the client-side map starts empty again.
    forgetPrepared();
}

void Connection::close()
{
    // A second close() finds m_conn null and only resets the counters.
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_transactionDepth = 0;
    forgetPrepared();
}

void Connection::forgetPrepared()
{
    // This clears only the client-side map. Callers either end or reset the session, or deallocate
    // on the server first.
    m_prepared.clear();
}

void Connection::setPreparedLimit(int limit)
{
    // A negative limit counts as 0, which sends every statement through execUnprepared.
    m_preparedLimit = qMax(0, limit);
    // When the new limit is below the number already held, every prepared statement is dropped at
    // once. In a failed transaction DEALLOCATE would be refused, so the map is then left as it is.
    if (m_prepared.size() > m_preparedLimit && m_conn && PQtransactionStatus(m_conn) != PQTRANS_INERROR) {
        PGresult *r = PQexec(m_conn, "DEALLOCATE ALL");
        PQclear(r);
        forgetPrepared();
    }
}

bool Connection::isOpen() const
{
    // A handle can exist while the session is broken; only CONNECTION_OK counts as open.
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void Connection::ensureOpen()
{
    if (!m_conn)
        throw DatabaseError(QStringLiteral("A conexão com o banco de dados não está aberta."),
                            QStringLiteral("08003"));
    // Inside a transaction, resetting would lose the open work, so a broken session is left as it
    // is and check() reports the failure of the statement.
    if (PQstatus(m_conn) != CONNECTION_OK && m_transactionDepth == 0) {
        // A dropped session comes back once by itself outside a transaction; the new session has
        // none of the old one's prepared statements.
        forgetPrepared();
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DatabaseError(errorText(PQerrorMessage(m_conn)), QStringLiteral("08006"));
    }
}

Result Connection::check(pg_result *result, const QString &sql)
{
    // A null result means libpq could not build one at all, so the connection's own message is
    // used.
    if (!result)
        throw DatabaseError(errorText(PQerrorMessage(m_conn)), QStringLiteral("08006"));
    const ExecStatusType status = PQresultStatus(result);
    // An empty statement counts as success, like a command or a query.
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY)
        return Result(result);
    const char *primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char *detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
    // The server's primary message comes first, then the whole result message, then the
    // connection's message, so the thrown text is empty only when all three are.
    QString message = primary ? errorText(primary) : errorText(PQresultErrorMessage(result));
    if (message.isEmpty())
        message = errorText(PQerrorMessage(m_conn));
    const QString sqlState = state ? QString::fromLatin1(state) : QString();
    const QString detailText = detail ? errorText(detail) : QString();
    // The result is cleared before throwing, since nothing else holds it on this path.
    PQclear(result);
    Q_UNUSED(sql);
    throw DatabaseError(message, sqlState, detailText);
}

Result Connection::exec(const QString &sql, const Params &params)
{
    // positional() is the text with each name turned into a $n placeholder, and the value for
    // names()[i] binds to $(i+1).
    const NamedSql named = parsed(sql);
    if (named.isEmpty())
        return Result();
    std::vector<QVariant> values;
    values.reserve(named.names().size());
    for (const QString &name : named.names())
        values.push_back(params.value(name));
    return execPositional(named.positional(), values);
}

Result Connection::execUnprepared(const QString &sql, const std::vector<QVariant> &values)
{
    ensureOpen();
    const int n = int(values.size());
    std::vector<BoundText> bound;
    // reserve keeps bound from reallocating while texts already points into its earlier elements.
    bound.reserve(n);
    std::vector<const char *> texts(n);
    std::vector<Oid> types(n);
    for (int i = 0; i < n; ++i) {
        bound.push_back(bindValue(values[i]));
        // A null pointer in texts is how libpq receives SQL NULL; an OID of 0 lets the server type
        // that parameter.
        texts[i] = bound[i].isNull ? nullptr : bound[i].text.constData();
        types[i] = bound[i].typeOid;
    }
    const QByteArray text = sql.toUtf8();
    PGresult *r = PQexecParams(m_conn, text.constData(), n, types.data(), texts.data(), nullptr, nullptr, 0);
    return check(r, sql);
}

bool Connection::plannedPerValue(const QString &sql)
{
    // A pattern match is planned for its pattern: "%silva%" and "%zz%" want different plans, and a
    // kept generic plan is slower than planning again (the name searches of the choosers).
    static const QRegularExpression pattern(QStringLiteral("\\b(i?like|similar\\s+to)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto known = m_perValue.constFind(sql);
    if (known != m_perValue.constEnd())
        return *known;
    const bool perValue = pattern.match(sql).hasMatch();
    // Like the parse cache, this map is dropped whole once it passes a size tied to the prepared
    // limit: 4 × 256 + 64 = 1088 texts with the default.
    if (m_perValue.size() > 4 * m_preparedLimit + 64)
        m_perValue.clear();
    m_perValue.insert(sql, perValue);
    return perValue;
}

Result Connection::execPositional(const QString &sql, const std::vector<QVariant> &values)
{
    // With preparing off, or for a pattern-match statement, nothing is prepared or recorded in
    // m_prepared.
    if (m_preparedLimit == 0 || plannedPerValue(sql))
        return execUnprepared(sql, values);
    ensureOpen();
    const int n = int(values.size());
    std::vector<BoundText> bound;
    bound.reserve(n);
    std::vector<const char *> texts(n);
    std::vector<Oid> types(n);
    const QByteArray text = sql.toUtf8();
    // The key is the text, a NUL separator, then each parameter's OID followed by a comma. For
    // example, "select $1" with one bool gives "select $1\0" then "0,". A bool and a string both
    // have OID 0, so they share one prepared statement, while a QDate gets its own.
    QByteArray key = text;
    key.append('\0');
    for (int i = 0; i < n; ++i) {
        bound.push_back(bindValue(values[i]));
        texts[i] = bound[i].isNull ? nullptr : bound[i].text.constData();
        types[i] = bound[i].typeOid;
        key.append(QByteArray::number(types[i])).append(',');
    }

    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        // No entry is created while the transaction is aborted, so preparing is tried again once
        // the transaction has ended.
        if (PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            return execUnprepared(sql, values); // the server reports the aborted transaction
        // The eviction scans the whole map for the smallest lastUse and removes one entry per new
        // statement, so a full map keeps its size.
        if (m_prepared.size() >= m_preparedLimit) {
            // Forget the least recently used statement.
            auto oldest = m_prepared.begin();
            for (auto i = m_prepared.begin(); i != m_prepared.end(); ++i)
                if (i->lastUse < oldest->lastUse)
                    oldest = i;
            const QByteArray dealloc = QByteArray("DEALLOCATE ") + oldest->name;
            PQclear(PQexec(m_conn, dealloc.constData()));
            m_prepared.erase(oldest);
        }
        // m_nameCounter is never reset, not even by open() or close(), so a name is not reused
        // within the object's life.
        const QByteArray name = QByteArray("orvel_s") + QByteArray::number(++m_nameCounter);
        PGresult *p = PQprepare(m_conn, name.constData(), text.constData(), n, types.data());
        // The returned Result is discarded; only the throw matters. When it throws, no entry is
        // added, and the next call tries to prepare again.
        check(p, sql); // throws on a syntax error or a missing table, as running it would
        it = m_prepared.insert(key, Prepared{name, 0});
    }
    // Each run stamps a fresh value from the counter, and the eviction above compares these
    // stamps.
    it->lastUse = ++m_useCounter;
    const QByteArray name = it->name;
    PGresult *r = PQexecPrepared(m_conn, name.constData(), n, texts.data(), nullptr, nullptr, 0);
    // The retry happens only for this SQLSTATE with no transaction open at all. Any other failure,
    // including a null result, goes to check() and throws.
    if (r && PQresultStatus(r) == PGRES_FATAL_ERROR) {
        const char *state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // A table changed under a kept plan ("cached plan must not change result type"): prepare
        // again once, outside a failed transaction only.
        if (state && qstrcmp(state, "0A000") == 0 && PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
            PQclear(r);
            PQclear(PQexec(m_conn, QByteArray("DEALLOCATE " + name).constData()));
            m_prepared.remove(key);
            // This run goes unprepared. Since the key is gone, the next call with the same text
            // and types prepares a new plan.
            return execUnprepared(sql, values);
        }
    }
    return check(r, sql);
}

void Connection::execScript(const QString &sql)
{
    ensureOpen();
    // PQexec is used here because, unlike PQexecParams, it accepts several statements in one text.
    PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
    check(r, sql);
    // PQexec keeps only the last result of a script; errors stop the script and are reported above.
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    const Result r = exec(sql, params);
    // A statement with no row or no column gives a null QVariant rather than an error.
    if (r.rowCount() == 0 || r.columnCount() == 0)
        return QVariant();
    return r.value(0, 0);
}

void Connection::begin()
{
    // The outermost begin opens a real transaction, and nested ones become savepoints named by the
    // depth before it rises: the second begin makes orvel_sp1, the third orvel_sp2. If the
    // statement throws, the depth is not raised.
    if (m_transactionDepth == 0)
        execUnprepared(QStringLiteral("BEGIN"), {});
    else
        execUnprepared(QStringLiteral("SAVEPOINT orvel_sp%1").arg(m_transactionDepth), {});
    ++m_transactionDepth;
}

void Connection::commit()
{
    if (m_transactionDepth == 0)
        return;
    // The depth is lowered before the statement so that the name matches the one begin() made: at
    // depth 2, commit releases orvel_sp1 and leaves depth 1. If the statement throws, the depth
    // stays lowered.
    --m_transactionDepth;
    if (m_transactionDepth == 0)
        execUnprepared(QStringLiteral("COMMIT"), {});
    else
        execUnprepared(QStringLiteral("RELEASE SAVEPOINT orvel_sp%1").arg(m_transactionDepth), {});
}

void Connection::rollback()
{
    if (m_transactionDepth == 0)
        return;
    --m_transactionDepth;
    // With no usable session there is nothing to roll back on the server, so the whole nesting is
    // abandoned at once.
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        m_transactionDepth = 0;
        return;
    }
    if (m_transactionDepth == 0)
        execUnprepared(QStringLiteral("ROLLBACK"), {});
    else
        execUnprepared(QStringLiteral("ROLLBACK TO SAVEPOINT orvel_sp%1").arg(m_transactionDepth), {});
}

QDateTime Connection::serverNow()
{
    // This asks for localtimestamp, the server's time in its own zone with no offset attached.
    return scalar(QStringLiteral("select localtimestamp")).toDateTime();
}

QString Connection::quoteLiteral(const QString &text)
{
    ensureOpen();
    const QByteArray raw = text.toUtf8();
    // libpq quotes according to the session's client encoding. A null return means it failed, and
    // the text it returns is released with PQfreemem.
    char *quoted = PQescapeLiteral(m_conn, raw.constData(), size_t(raw.size()));
    if (!quoted)
        throw DatabaseError(errorText(PQerrorMessage(m_conn)));
    const QString result = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return result;
}

QString Connection::quoteIdentifier(const QString &name)
{
    ensureOpen();
    const QByteArray raw = name.toUtf8();
    char *quoted = PQescapeIdentifier(m_conn, raw.constData(), size_t(raw.size()));
    if (!quoted)
        throw DatabaseError(errorText(PQerrorMessage(m_conn)));
    const QString result = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return result;
}

QString Connection::encryptPassword(const QString &password, const QString &role)
{
    ensureOpen();
    char *encrypted =
        PQencryptPasswordConn(m_conn, password.toUtf8().constData(), role.toUtf8().constData(), nullptr);
    if (!encrypted)
        throw DatabaseError(errorText(PQerrorMessage(m_conn)));
    const QString result = QString::fromUtf8(encrypted);
    PQfreemem(encrypted);
    return result;
}

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
{
    // The transaction begins during construction. If begin() throws, the object is never built and
    // its destructor does not run.
    m_connection.begin();
}

Transaction::~Transaction()
{
    // A destructor must not throw, so a failing rollback is swallowed here.
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (...) {
            // Nothing sensible to do while unwinding; the server rolls back a broken session.
        }
    }
}

void Transaction::commit()
{
    // m_done is set before committing, so if commit() throws, the destructor does not also try a
    // rollback; the connection's depth is already lowered by then.
    m_done = true;
    m_connection.commit();
}

} // namespace orvel::data
