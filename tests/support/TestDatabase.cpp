// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDatabase.h"

#include "DatabaseError.h"
#include "SchemaInstaller.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

#include <cstdlib>

namespace orvel::test {

namespace {

QString env(const char *name, const char *fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

QString suffix(TestDatabase::Kind kind)
{
    switch (kind) {
    case TestDatabase::Kind::Perivo: return QStringLiteral("perivo");
    case TestDatabase::Kind::Directory: return QStringLiteral("directory");
    case TestDatabase::Kind::Quorim: return QStringLiteral("quorim");
    }
    return {};
}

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

TestDatabase::TestDatabase(const QString &name)
    : m_socket(env("ORVEL_TEST_SOCKET", ""))
    , m_port(env("ORVEL_TEST_PORT", "54329").toInt())
{
    if (m_socket.isEmpty())
        throw data::DatabaseError(QStringLiteral(
            "ORVEL_TEST_SOCKET is not set: run the tests through ctest (scripts/test.sh)"));
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(8);
    m_prefix = QStringLiteral("t_") + name.toLower() + u'_' + unique;

    data::Connection admin(superuser(Kind::Perivo));
    {
        data::ConnectionParams p = admin.params();
        p.database = QStringLiteral("postgres");
        admin.setParams(p);
    }
    admin.open();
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
    try {
        data::ConnectionParams p = superuser(Kind::Perivo);
        p.database = QStringLiteral("postgres");
        data::Connection admin(p);
        admin.open();
        for (Kind kind : {Kind::Perivo, Kind::Directory, Kind::Quorim})
            admin.exec(QStringLiteral("drop database if exists \"%1\" with (force)")
                           .arg(databaseName(kind)));
    } catch (...) {
        // A database left behind is removed by the next run of scripts/test-db.sh.
    }
}

QString TestDatabase::databaseName(Kind kind) const
{
    return m_prefix + u'_' + suffix(kind);
}

data::ConnectionParams TestDatabase::superuser(Kind kind) const
{
    data::ConnectionParams p;
    p.host = m_socket;
    p.port = m_port;
    p.user = QStringLiteral("postgres");
    p.database = databaseName(kind);
    return p;
}

data::ConnectionParams TestDatabase::session() const
{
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
    data::ConnectionParams p;
    p.host = QStringLiteral("localhost");
    p.port = m_port;
    p.user = QStringLiteral("usupgweb");
    p.password = QStringLiteral("#4kp9w2rqx6ya51b%");
    p.database = databaseName(Kind::Quorim);
    return p;
}

} // namespace orvel::test
