// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDatabase.h"

#include "DatabaseError.h"
#include "SchemaInstaller.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QUuid>

#include <cstdlib>

namespace orvel::test {

namespace {

// Gives each kind the tail of its database name, which also picks the template it is copied from
// (orvel_tpl_ plus this tail); the empty return is reached only for a value outside the enum.
QString suffix(TestDatabase::Kind kind)
{
    switch (kind) {
    case TestDatabase::Kind::Perivo: return QStringLiteral("perivo");
    case TestDatabase::Kind::Directory: return QStringLiteral("directory");
    case TestDatabase::Kind::Quorim: return QStringLiteral("quorim");
    }
    return {};
}

// Translates a test kind into the installer's own enum; a value outside the enum falls back to the
// application schema.
data::SchemaInstaller::Kind installerKind(TestDatabase::Kind kind)
{
    switch (kind) {
    case TestDatabase::Kind::Perivo: return data::SchemaInstaller::Kind::Perivo;
    case TestDatabase::Kind::Directory: return data::SchemaInstaller::Kind::Directory;
    case TestDatabase::Kind::Quorim: return data::SchemaInstaller::Kind::Quorim;
    }
    return data::SchemaInstaller::Kind::Perivo;
}

} // namespace

TestDatabase::Cluster TestDatabase::cluster()
{
    const QString path = qEnvironmentVariable("ORVEL_TEST_CLUSTER_FILE");
    if (path.isEmpty())
        throw data::DatabaseError(QStringLiteral(
            "ORVEL_TEST_CLUSTER_FILE is not set: run the tests through ctest (scripts/test.sh)"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw data::DatabaseError(QStringLiteral("%1 cannot be read: the test set-up db_templates "
                                                 "has not run (scripts/test.sh runs it)")
                                      .arg(path));
    Cluster c;
    // A line without '=' gives eq of -1, so left and mid both return the whole line, and it
    // matches no key. A later line with the same key overrides an earlier one. For example,
    // "port=5433" gives key "port" and value 5433.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1)).trimmed();
        if (key == "socket")
            c.socket = value;
        else if (key == "port")
            c.port = value.toInt();
    }
    // A port that is not a number reads as 0 from toInt, so it is rejected here as well.
    if (c.socket.isEmpty() || c.port <= 0)
        throw data::DatabaseError(path + QStringLiteral(" names no socket and port"));
    return c;
}

TestDatabase::TestDatabase(const QString &name)
{
    const Cluster where = cluster();
    m_socket = where.socket;
    m_port = where.port;
    // The prefix comes from the first 8 hex digits of a random UUID. A fixture named "Janela" gets
    // databases such as t_janela_<8 hex>_perivo, so parallel executables never share names.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(8);
    m_prefix = QStringLiteral("t_") + name.toLower() + u'_' + unique;

    // The superuser connects to the postgres maintenance database, because none of the copies
    // exist yet.
    data::Connection admin(superuser(Kind::Perivo));
    {
        data::ConnectionParams p = admin.params();
        p.database = QStringLiteral("postgres");
        admin.setParams(p);
    }
    admin.open();
    // Each copy is created and then reinstalled before the next kind is made. A failure part way
    // through leaves the earlier copies for the destructor to drop.
    for (Kind kind : {Kind::Perivo, Kind::Directory, Kind::Quorim}) {
        const QString sql = QStringLiteral("create database \"%1\" template orvel_tpl_%2")
                                .arg(databaseName(kind), suffix(kind));
        // Two copies of one template cannot start at the same instant; wait and try again.
        for (int attempt = 0;; ++attempt) {
            try {
                admin.exec(sql);
                break;
            } catch (const data::DatabaseError &) {
                if (attempt >= 50)
                    throw;
                // The wait grows from 100 ms on the first failure to 1080 ms on the fiftieth. The
                // fifty-first failure is rethrown.
                QThread::msleep(100 + 20 * attempt);
            }
        }
        // Database-level settings (search path) are not copied from a template: re-assert them.
        data::Connection c(superuser(kind));
        c.open();
        data::SchemaInstaller(c).install(installerKind(kind), false);
    }
}

TestDatabase::~TestDatabase()
{
    // Every error is swallowed, because an exception leaving a destructor would terminate the test
    // executable. The "with (force)" option disconnects sessions that are still open so the drop
    // can proceed.
    try {
        data::ConnectionParams p = superuser(Kind::Perivo);
        p.database = QStringLiteral("postgres");
        data::Connection admin(p);
        admin.open();
        for (Kind kind : {Kind::Perivo, Kind::Directory, Kind::Quorim})
            admin.exec(QStringLiteral("drop database if exists \"%1\" with (force)").arg(databaseName(kind)));
    } catch (...) {
        // A database left behind is removed by the next run of scripts/test-db.sh.
    }
}

// The name is the per-object prefix plus the kind's tail, for example t_janela_<8 hex>_quorim.
QString TestDatabase::databaseName(Kind kind) const
{
    return m_prefix + u'_' + suffix(kind);
}

data::ConnectionParams TestDatabase::superuser(Kind kind) const
{
    data::ConnectionParams p;
    // The socket folder is passed as the host, so the superuser reaches the cluster through its
    // Unix socket rather than over TCP.
    p.host = m_socket;
    p.port = m_port;
    p.user = QStringLiteral("postgres");
    p.database = databaseName(kind);
    return p;
}

data::ConnectionParams TestDatabase::session() const
{
    // The program's login goes over TCP to localhost on the cluster's port with a password, as the
    // application itself would, and it opens the application database.
    data::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.user = QStringLiteral("orvelperfil");
    p.password = QString::fromLatin1(SessionPassword);
    p.database = databaseName(Kind::Perivo);
    return p;
}

data::ConnectionParams TestDatabase::directory() const
{
    // The directory reader uses the same TCP route as the session login, but opens the directory
    // copy.
    data::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.user = QStringLiteral("externo");
    p.password = QStringLiteral("kv8605");
    p.database = databaseName(Kind::Directory);
    return p;
}

data::ConnectionParams TestDatabase::quorim() const
{
    // The dbquorim reader uses the same TCP route as well, but opens the dbquorim copy.
    data::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.user = QStringLiteral("usupgweb");
    p.password = QStringLiteral("#4kp9w2rqx6ya51b%");
    p.database = databaseName(Kind::Quorim);
    return p;
}

} // namespace orvel::test
