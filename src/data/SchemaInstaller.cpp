// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaInstaller.h"

#include "Connection.h"
#include "DatabaseError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

#include <map>

namespace orvel::data {

namespace {

// Each kind names its resource directory under :/db/; a value outside the enumerators yields an
// empty name.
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
    // The captured number is the version, so "0003_x.sql" and "3_x.sql" both count as 3; files
    // without a leading number are ignored.
    static const QRegularExpression number(QStringLiteral("^(\\d+)_.*\\.sql$"));
    const QDir dir(QStringLiteral(":/db/") + folder(kind) + QStringLiteral("/migrations"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const auto m = number.match(name);
        // The map is keyed numerically, so version 10 sorts after 9 whatever the padding; two
        // files with the same number leave only the later one in name order.
        if (m.hasMatch())
            files[m.captured(1).toInt()] = dir.filePath(name);
    }
    return files;
}

QString readResource(const QString &path)
{
    QFile file(path);
    // A missing or unreadable resource stops the install with a DatabaseError naming the path.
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
    // The highest key, or 0 when the kind has no migrations.
    return files.empty() ? 0 : files.rbegin()->first;
}

void SchemaInstaller::runFile(const QString &resourcePath)
{
    m_connection.execScript(readResource(resourcePath));
}

int SchemaInstaller::installedVersion()
{
    // to_regclass yields null for a missing table, so a fresh database reads as version 0 instead
    // of failing on the select.
    const QVariant exists =
        m_connection.scalar(QStringLiteral("select to_regclass('public.tblversaoesquema') is not null"));
    if (!exists.toBool())
        return 0;
    // coalesce makes an existing but empty version table read as 0.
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
        // Each attempt opens its own transaction and runs the whole roles file again.
        for (int attempt = 0;; ++attempt) {
            try {
                Transaction t(m_connection);
                runFile(QStringLiteral(":/db/roles.sql"));
                t.commit();
                break;
            } catch (const DatabaseError &e) {
                // Only XX000 (internal error), 40001 (serialization failure) and 23505 (unique
                // violation) are retried; once the attempt counter reaches 10, that is on the
                // eleventh try, the error is rethrown.
                if (attempt >= 10
                    || (e.sqlState() != u"XX000" && e.sqlState() != u"40001" && e.sqlState() != u"23505"))
                    throw;
                // The wait grows linearly: 50 ms after the first failure, 100 ms after the second,
                // up to 500 ms after the tenth.
                QThread::msleep(50 * (attempt + 1));
            }
        }
    }

    {
        Transaction t(m_connection);
        // A transaction-level advisory lock, released at commit, makes concurrent installers on
        // the same database take turns; every step below takes the same key, so all of them
        // exclude each other.
        m_connection.exec(QStringLiteral("select pg_advisory_xact_lock(74280002)"));
        // Creating the table under the lock keeps two installers from racing on the same create
        // statement.
        m_connection.execScript(QStringLiteral("create table if not exists public.tblversaoesquema ("
                                               " intversao integer primary key,"
                                               " dtaaplicacao timestamp not null default now())"));
        t.commit();
    }
    report.fromVersion = installedVersion();
    // A database ahead of the program is refused before any migration runs.
    if (report.fromVersion > latest)
        throw DatabaseError(QStringLiteral("O banco de dados está na versão %1 do esquema (%2), mais "
                                           "nova que a versão %3 que este programa conhece. "
                                           "Atualize o programa.")
                                .arg(report.fromVersion)
                                .arg(folder(kind))
                                .arg(latest));

    for (const auto &[version, path] : files) {
        // Versions up to the highest recorded one are skipped, so a lower number added later is
        // never applied.
        if (version <= report.fromVersion)
            continue;
        // Each migration gets its own transaction, so its script and its version row are committed
        // together below.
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
                // The file name is put in front of the message while state and detail are kept, so
                // the error says which migration failed.
                throw DatabaseError(QFileInfo(path).fileName() + QStringLiteral(": ") + e.message(),
                                    e.sqlState(), e.detail());
            }
            m_connection.exec(QStringLiteral("insert into tblversaoesquema (intversao) values (:v)"),
                              Params{{QStringLiteral("v"), version}});
            report.applied.append(QFileInfo(path).fileName());
        }
        // When another installer already applied the version, the commit only releases the lock.
        t.commit();
    }

    // Every file in always runs on each install, in name order and after the migrations, so these
    // scripts meet an already populated schema every time.
    const QDir always(QStringLiteral(":/db/") + folder(kind) + QStringLiteral("/always"));
    {
        Transaction t(m_connection);
        m_connection.exec(QStringLiteral("select pg_advisory_xact_lock(74280002)"));
        for (const QString &name : always.entryList(QDir::Files, QDir::Name)) {
            try {
                runFile(always.filePath(name));
            } catch (const DatabaseError &e) {
                throw DatabaseError(name + QStringLiteral(": ") + e.message(), e.sqlState(), e.detail());
            }
        }
        t.commit();
    }
    // Read again from the table, so versions applied by a concurrent installer count too.
    report.toVersion = installedVersion();
    return report;
}

void SchemaInstaller::setLoginPassword(const QString &role, const QString &password)
{
    // The check comes before anything is sent to the server.
    if (password.isEmpty())
        throw DatabaseError(QStringLiteral("A senha do usuário %1 não pode ser vazia.").arg(role));
    // ALTER ROLE takes no bound values: the role and the (already encrypted) password are quoted
    // by libpq instead.
    m_connection.execScript(QStringLiteral("ALTER ROLE ") + m_connection.quoteIdentifier(role)
                            + QStringLiteral(" WITH PASSWORD ")
                            + m_connection.quoteLiteral(m_connection.encryptPassword(password, role)));
}

void SchemaInstaller::loadDemo(Kind kind)
{
    const QString path = QStringLiteral(":/db/demo/") + folder(kind) + QStringLiteral(".sql");
    // A kind without demo data is skipped without error.
    if (!QFile::exists(path))
        return;
    Transaction t(m_connection);
    runFile(path);
    t.commit();
}

int SchemaInstaller::generate(int processes, int documents, const ProgressSink &progress, int batchSize)
{
    // The helper scripts are loaded first so that orvel_gerar_dados exists before the batches call
    // it.
    runFile(QStringLiteral(":/db/generate/common.sql"));
    runFile(QStringLiteral(":/db/generate/perivo.sql"));
    // A batch size below 1 becomes 1, so the loop always advances.
    batchSize = qMax(1, batchSize);
    GenerateProgress state;
    state.step = QStringLiteral("gerando processos e documentos");
    state.total = processes;
    // A first report with done at 0 goes out before any batch runs.
    if (progress)
        progress(state);
    QElapsedTimer timer;
    timer.start();
    int employees = 0;
    // qint64 keeps first + batchSize from overflowing near the int limit.
    for (qint64 first = 0; first < processes; first += batchSize) {
        const qint64 count = qMin<qint64>(batchSize, processes - first);
        // This batch's share of the documents, so that the shares add up to the total exactly.
        const qint64 documentsBefore = qint64(documents) * first / qMax(processes, 1);
        const qint64 documentsAfter = qint64(documents) * (first + count) / qMax(processes, 1);
        // Each call returns an employee count; only the last batch's value is kept and returned.
        employees = m_connection
                        .scalar(QStringLiteral("select orvel_gerar_dados(cast(:p as integer), "
                                               "cast(:d as integer), cast(:primeiro as integer), "
                                               "cast(:total as integer))"),
                                Params{{QStringLiteral("p"), count},
                                       {QStringLiteral("d"), documentsAfter - documentsBefore},
                                       {QStringLiteral("primeiro"), first},
                                       {QStringLiteral("total"), processes}})
                        .toInt();
        state.done = first + count;
        state.elapsedMs = timer.elapsed();
        // A linear estimate from the pace so far: 100 of 300 done in 20 s gives 40 s remaining.
        state.remainingMs = state.elapsedMs * (processes - state.done) / qMax<qint64>(state.done, 1);
        if (progress)
            progress(state);
    }
    // With zero processes the loop does not run and 0 is returned.
    return employees;
}

void SchemaInstaller::generateCourt(Connection &application, Connection &directory, int processes,
                                    int documents, const ProgressSink &progress, int batchSize)
{
    // These reports carry no total, so their text is just the step name with an ellipsis.
    const auto step = [&](const QString &what) {
        if (!progress)
            return;
        GenerateProgress p;
        p.step = what;
        progress(p);
    };
    // The synthetic court grows out of the demo court (sectors, catalogues, people).
    step(QStringLiteral("carregando os dados de demonstração"));
    // The order matters: demo data first, then the processes, whose employee count sizes the
    // synthetic staff in the directory, and planner statistics last.
    SchemaInstaller(directory).loadDemo(Kind::Directory);
    SchemaInstaller(application).loadDemo(Kind::Perivo);
    const int employees = SchemaInstaller(application).generate(processes, documents, progress, batchSize);
    step(QStringLiteral("gerando %1 funcionários sintéticos no cadastro de pessoal").arg(employees));
    SchemaInstaller(directory).generateDirectory(employees);
    step(QStringLiteral("atualizando as estatísticas do planejador"));
    application.exec(QStringLiteral("select orvel_gerar_estatisticas()"));
}

namespace {

QString duration(qint64 ms)
{
    // Rounded to the nearest second: 59499 ms shows as 59 s and 59500 ms as 1 min 00 s.
    const qint64 s = (ms + 500) / 1000;
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    // From one hour on, seconds are dropped: 3725 s shows as 1 h 02 min.
    return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s % 3600) / 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString SchemaInstaller::GenerateProgress::text() const
{
    if (total <= 0)
        return step + QStringLiteral("…");
    // Brazilian Portuguese formatting groups thousands with dots, as in 12.345.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    // The percentage is truncated: 2 of 3 shows 66%.
    QString line = step + QStringLiteral(": ") + pt.toString(done) + QStringLiteral(" de ")
                   + pt.toString(total) + QStringLiteral(" (") + QString::number(done * 100 / total)
                   + QStringLiteral("%)");
    if (done > 0)
        line += QStringLiteral(", ") + duration(elapsedMs) + QStringLiteral(" decorridos");
    // A finished run says pronto instead of giving an estimate; a negative remainingMs leaves the
    // estimate out.
    if (done >= total)
        line += QStringLiteral(", pronto");
    else if (remainingMs >= 0)
        line += QStringLiteral(", faltam cerca de ") + duration(remainingMs);
    return line;
}

void SchemaInstaller::generateDirectory(int employees)
{
    // Loads the shared helpers and the directory's generator before orvel_gerar_funcionarios is
    // called with the wanted count.
    runFile(QStringLiteral(":/db/generate/common.sql"));
    runFile(QStringLiteral(":/db/generate/directory.sql"));
    m_connection.exec(QStringLiteral("select orvel_gerar_funcionarios(cast(:n as integer))"),
                      Params{{QStringLiteral("n"), employees}});
}

} // namespace orvel::data
