// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-admin: installs Orvel's databases on a PostgreSQL server and fills them with demo or
// synthetic data. Every failure ends with one line on standard error and a non-zero exit.

#include "Connection.h"
#include "DatabaseError.h"
#include "SchemaInstaller.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <memory>
#include <optional>

using orvel::data::Connection;
using orvel::data::ConnectionParams;
using orvel::data::DatabaseError;
using orvel::data::SchemaInstaller;

namespace {

// Both streams are function-local statics, created on first use and kept for the life of the
// program. Every line written through them ends with Qt::endl, which flushes, so progress lines on
// standard error and result lines on standard output appear as soon as they are written.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Opens a connection from a libpq connection string and hands ownership to the caller, or throws
// DatabaseError. An empty string means the option named by what was not given, and the error names
// that option, for example "falta a opção --directory-conn". A failed open is rethrown with the
// database and host added, "(padrão)" and "localhost" standing in when the string leaves them out,
// and the original SQLSTATE is kept.
std::unique_ptr<Connection> connect(const QString &conninfo, const QString &what)
{
    if (conninfo.isEmpty())
        throw DatabaseError(QStringLiteral("falta a opção ") + what);
    // The string is parsed before opening so that the error message can still name the database
    // and host when the open fails.
    const ConnectionParams params = ConnectionParams::fromConnectionString(conninfo);
    auto c = std::make_unique<Connection>(params);
    try {
        c->open();
    } catch (const DatabaseError &e) {
        throw DatabaseError(QStringLiteral("não foi possível conectar ao banco %1 em %2: %3")
                                .arg(params.database.isEmpty() ? QStringLiteral("(padrão)") : params.database,
                                     params.host.isEmpty() ? QStringLiteral("localhost") : params.host,
                                     e.message()),
                            e.sqlState());
    }
    return c;
}

// Installs or upgrades one schema kind over the --conn connection and prints one line: the kind's
// name, the version before and after, and, only when steps were applied, their names joined by
// commas in parentheses. Any DatabaseError from connecting or installing propagates to main.
void install(const QString &conninfo, SchemaInstaller::Kind kind,
             const std::optional<QString> &programPassword = {})
{
    const auto c = connect(conninfo, QStringLiteral("--conn"));
    SchemaInstaller installer(*c);
    const auto report = installer.install(kind);
    out() << SchemaInstaller::kindName(kind) << ": versão " << report.fromVersion << " -> "
          << report.toVersion;
    if (!report.applied.isEmpty())
        out() << " (" << report.applied.join(QStringLiteral(", ")) << ')';
    out() << Qt::endl;
    // The password is set only after install returned, so an install that throws never reaches it;
    // without the option the login's current password is left as it is.
    if (programPassword) {
        installer.setLoginPassword(SchemaInstaller::programLogin(), *programPassword);
        out() << "senha do usuário " << SchemaInstaller::programLogin() << " definida" << Qt::endl;
    }
}

// Parses the command line, checks the options the chosen command needs and runs it. Usage errors
// (no command, more than one, an unknown one, a misplaced or invalid option) print one line and
// return 2; success returns 0; database failures propagate to main, which returns 1.
int run(QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Instala e mantém os bancos de dados do Orvel.\n\n"
        "Comandos:\n"
        "  install            cria ou atualiza o esquema do banco da aplicação (--conn,\n"
        "                     --program-password opcional)\n"
        "  install-directory  cria ou atualiza o cadastro de pessoal embutido (--conn)\n"
        "  install-quorim     cria ou atualiza o banco dbquorim (--conn)\n"
        "  demo               carrega os dados de demonstração (--conn, --directory-conn,\n"
        "                     --quorim-conn opcional)\n"
        "  generate           gera um tribunal sintético grande (--conn, --directory-conn,\n"
        "                     --processes N, --documents M opcional)\n"
        "  version            mostra a versão do esquema instalada e a deste programa (--conn)"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("o que fazer"));
    const QCommandLineOption conn(QStringLiteral("conn"),
                                  QStringLiteral("conexão libpq do banco da aplicação"),
                                  QStringLiteral("conexão"));
    const QCommandLineOption dirConn(QStringLiteral("directory-conn"),
                                     QStringLiteral("conexão libpq do cadastro de pessoal"),
                                     QStringLiteral("conexão"));
    const QCommandLineOption quorimConn(QStringLiteral("quorim-conn"),
                                        QStringLiteral("conexão libpq do banco dbquorim"),
                                        QStringLiteral("conexão"));
    const QCommandLineOption processes(QStringLiteral("processes"), QStringLiteral("quantidade de processos"),
                                       QStringLiteral("N"));
    const QCommandLineOption documents(QStringLiteral("documents"),
                                       QStringLiteral("quantidade de documentos (padrão N/10)"),
                                       QStringLiteral("M"));
    const QCommandLineOption programPassword(
        QStringLiteral("program-password"),
        QStringLiteral("senha própria do usuário orvelperfil, com que o programa se conecta (a estação a "
                       "informa em SenhaPrograma); sem ela a senha atual é mantida"),
        QStringLiteral("senha"));
    parser.addOptions({conn, dirConn, quorimConn, processes, documents, programPassword});
    // QCommandLineParser::process handles --help and unknown options itself and ends the program
    // there, so the code below runs only for a parsed command line.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        err() << "orvel-admin: informe um comando (use --help)" << Qt::endl;
        return 2;
    }
    const QString &command = args.first();
    // Both option checks come before any connection is opened, so a misused --program-password
    // never touches a database.
    if (parser.isSet(programPassword) && command != u"install") {
        err() << "orvel-admin: --program-password só vale com o comando install" << Qt::endl;
        return 2;
    }
    // An explicitly empty value, as in --program-password=, is refused rather than setting an
    // empty password.
    if (parser.isSet(programPassword) && parser.value(programPassword).isEmpty()) {
        err() << "orvel-admin: --program-password não pode ser vazia" << Qt::endl;
        return 2;
    }
    if (command == u"install") {
        install(parser.value(conn), SchemaInstaller::Kind::Perivo,
                parser.isSet(programPassword) ? std::optional<QString>(parser.value(programPassword))
                                              : std::nullopt);
    } else if (command == u"install-directory") {
        install(parser.value(conn), SchemaInstaller::Kind::Directory);
    } else if (command == u"install-quorim") {
        install(parser.value(conn), SchemaInstaller::Kind::Quorim);
    } else if (command == u"demo") {
        // Both connections are opened before anything is loaded, so a missing or failing
        // --directory-conn stops the command before either database is written.
        const auto main = connect(parser.value(conn), QStringLiteral("--conn"));
        const auto dir = connect(parser.value(dirConn), QStringLiteral("--directory-conn"));
        SchemaInstaller(*dir).loadDemo(SchemaInstaller::Kind::Directory);
        SchemaInstaller(*main).loadDemo(SchemaInstaller::Kind::Perivo);
        // The dbquorim demo is loaded only when --quorim-conn is given; its connection is opened
        // last, after the other two databases already hold their demo data.
        if (parser.isSet(quorimConn)) {
            const auto q = connect(parser.value(quorimConn), QStringLiteral("--quorim-conn"));
            SchemaInstaller(*q).loadDemo(SchemaInstaller::Kind::Quorim);
        }
        out() << "dados de demonstração carregados" << Qt::endl;
    } else if (command == u"generate") {
        // toInt leaves ok false for text that is not a whole number or does not fit in an int; a
        // missing --processes gives an empty value and is refused the same way.
        bool ok = false;
        const int n = parser.value(processes).toInt(&ok);
        if (!ok || n <= 0) {
            err() << "orvel-admin: --processes deve ser um número inteiro positivo" << Qt::endl;
            return 2;
        }
        // Default documents are a tenth of the processes by integer division: N = 25 gives 2, N =
        // 5 gives 0. An explicit --documents may be 0 but not negative.
        int m = n / 10;
        if (parser.isSet(documents)) {
            m = parser.value(documents).toInt(&ok);
            if (!ok || m < 0) {
                err() << "orvel-admin: --documents deve ser um número inteiro" << Qt::endl;
                return 2;
            }
        }
        const auto main = connect(parser.value(conn), QStringLiteral("--conn"));
        const auto dir = connect(parser.value(dirConn), QStringLiteral("--directory-conn"));
        // The timer starts after both connections are open, so the reported time covers the
        // generation only; 12345 ms is printed as "12.3 s".
        QElapsedTimer timer;
        timer.start();
        // Progress goes to standard error as it happens; the result line to standard output.
        SchemaInstaller::generateCourt(*main, *dir, n, m, [](const auto &progress) {
            err() << "orvel-admin: " << progress.text() << Qt::endl;
        });
        out() << "gerados " << n << " processos e " << m << " documentos em "
              << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;
    } else if (command == u"version") {
        // Shows the version installed in the --conn database and the latest application (Perivo)
        // schema this program carries.
        const auto c = connect(parser.value(conn), QStringLiteral("--conn"));
        out() << "instalada: " << SchemaInstaller(*c).installedVersion()
              << ", programa: " << SchemaInstaller::latestVersion(SchemaInstaller::Kind::Perivo) << Qt::endl;
    } else {
        err() << "orvel-admin: comando desconhecido: " << command << Qt::endl;
        return 2;
    }
    return 0;
}

} // namespace

// The application object exists before run parses the arguments. DatabaseError and any other
// std::exception end in one line on standard error, simplified() folding newlines and runs of
// blanks into single spaces, and exit code 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvel-admin"));
    try {
        return run(app);
    } catch (const DatabaseError &e) {
        err() << "orvel-admin: " << e.message().simplified() << Qt::endl;
        return 1;
    } catch (const std::exception &e) {
        err() << "orvel-admin: " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 1;
    }
}
