// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaInstaller.h"

#include "Connection.h"
#include "DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <map>

namespace orvel::data {

namespace {

QString folder(SchemaInstaller::Kind kind)
{
    switch (kind) {
    case SchemaInstaller::Kind::Perivo: return QStringLiteral("perivo");
    case SchemaInstaller::Kind::Directory: return QStringLiteral("directory");
    case SchemaInstaller::Kind::Quorim: return QStringLiteral("quorim");
    }
    return {};
}

// Numbered migrations: "0003_documentos.sql" is version 3.
std::map<int, QString> migrations(SchemaInstaller::Kind kind)
{
    std::map<int, QString> files;
    static const QRegularExpression number(QStringLiteral("^(\\d+)_.*\\.sql$"));
    const QDir dir(QStringLiteral(":/db/") + folder(kind) + QStringLiteral("/migrations"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = number.match(name);
        if (m.hasMatch())
            files[m.captured(1).toInt()] = dir.filePath(name);
    }
    return files;
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Arquivo de esquema não encontrado: ") + path);
    return QString::fromUtf8(file.readAll());
}

} // namespace

SchemaInstaller::SchemaInstaller(Connection &connection)
    : m_connection(connection)
{
}

QString SchemaInstaller::kindName(Kind kind)
{
    return folder(kind);
}

int SchemaInstaller::latestVersion(Kind kind)
{
    const auto files = migrations(kind);
    return files.empty() ? 0 : files.rbegin()->first;
}

void SchemaInstaller::runFile(const QString &resourcePath)
{
    m_connection.execScript(readResource(resourcePath));
}

int SchemaInstaller::installedVersion()
{
    const QVariant exists = m_connection.scalar(
        QStringLiteral("select to_regclass('public.tblversaoesquema') is not null"));
    if (!exists.toBool())
        return 0;
    return m_connection.scalar(QStringLiteral("select coalesce(max(intversao), 0) from tblversaoesquema"))
        .toInt();
}

SchemaInstaller::Report SchemaInstaller::install(Kind kind, bool withRoles)
{
    Report report;
    const auto files = migrations(kind);
    const int latest = files.empty() ? 0 : files.rbegin()->first;

    // Roles belong to the cluster; the file re-asserts them idempotently. Installs into other
    // databases of the same cluster may touch the same roles at the same moment: try again then.
    if (withRoles && QFile::exists(QStringLiteral(":/db/roles.sql"))) {
        for (int attempt = 0;; ++attempt) {
            try {
                Transaction t(m_connection);
                runFile(QStringLiteral(":/db/roles.sql"));
                t.commit();
                break;
            } catch (const DatabaseError &e) {
                if (attempt >= 10 || (e.sqlState() != u"XX000" && e.sqlState() != u"40001"
                                      && e.sqlState() != u"23505"))
                    throw;
                QThread::msleep(50 * (attempt + 1));
            }
        }
    }

    {
        Transaction t(m_connection);
        m_connection.exec(QStringLiteral("select pg_advisory_xact_lock(74280002)"));
        m_connection.execScript(QStringLiteral(
            "create table if not exists public.tblversaoesquema ("
            " intversao integer primary key,"
            " dtaaplicacao timestamp not null default now())"));
        t.commit();
    }
    report.fromVersion = installedVersion();
    if (report.fromVersion > latest)
        throw DatabaseError(QStringLiteral("O banco de dados está na versão %1 do esquema (%2), mais "
                                           "nova que a versão %3 que este programa conhece. "
                                           "Atualize o programa.")
                                .arg(report.fromVersion)
                                .arg(folder(kind))
                                .arg(latest));

    for (const auto &[version, path] : files) {
        if (version <= report.fromVersion)
            continue;
        Transaction t(m_connection);
        m_connection.exec(QStringLiteral("select pg_advisory_xact_lock(74280002)"));
        // Another installer may have applied it while we waited for the lock.
        const bool done = m_connection
                              .scalar(QStringLiteral("select count(*) from tblversaoesquema "
                                                     "where intversao = :v"),
                                      Params{{QStringLiteral("v"), version}})
                              .toInt()
                          > 0;
        if (!done) {
            try {
                runFile(path);
            } catch (const DatabaseError &e) {
                throw DatabaseError(QFileInfo(path).fileName() + QStringLiteral(": ") + e.message(),
                                    e.sqlState(), e.detail());
            }
            m_connection.exec(QStringLiteral("insert into tblversaoesquema (intversao) values (:v)"),
                              Params{{QStringLiteral("v"), version}});
            report.applied.append(QFileInfo(path).fileName());
        }
        t.commit();
    }

    const QDir always(QStringLiteral(":/db/") + folder(kind) + QStringLiteral("/always"));
    {
        Transaction t(m_connection);
        m_connection.exec(QStringLiteral("select pg_advisory_xact_lock(74280002)"));
        for (const QString &name : always.entryList(QDir::Files, QDir::Name)) {
            try {
                runFile(always.filePath(name));
            } catch (const DatabaseError &e) {
                throw DatabaseError(name + QStringLiteral(": ") + e.message(), e.sqlState(),
                                    e.detail());
            }
        }
        t.commit();
    }
    report.toVersion = installedVersion();
    return report;
}

void SchemaInstaller::loadDemo(Kind kind)
{
    const QString path = QStringLiteral(":/db/demo/") + folder(kind) + QStringLiteral(".sql");
    if (!QFile::exists(path))
        return;
    Transaction t(m_connection);
    runFile(path);
    t.commit();
}

int SchemaInstaller::generate(int processes, int documents)
{
    runFile(QStringLiteral(":/db/generate/common.sql"));
    runFile(QStringLiteral(":/db/generate/perivo.sql"));
    return m_connection
        .scalar(QStringLiteral("select orvel_gerar_dados(cast(:p as integer), cast(:d as integer))"),
                Params{{QStringLiteral("p"), processes}, {QStringLiteral("d"), documents}})
        .toInt();
}

void SchemaInstaller::generateDirectory(int employees)
{
    runFile(QStringLiteral(":/db/generate/common.sql"));
    runFile(QStringLiteral(":/db/generate/directory.sql"));
    m_connection.exec(QStringLiteral("select orvel_gerar_funcionarios(cast(:n as integer))"),
                      Params{{QStringLiteral("n"), employees}});
}

} // namespace orvel::data
