// SPDX-License-Identifier: GPL-3.0-or-later
// Times the statements of the distribution windows for a busy sector: the sector's list of
// distributions, the employee's two lists, and the statements run for each selected row, each
// stamp and each lookup. The data is made here, in a throwaway database copied from a template
// that holds the schema and the demo data (the tests' template by default): copies of the demo
// processes, each received in the distribution division, distributed there (in every state, most
// of them to one employee), and as many distributions again spread over other sectors. Prints a
// Markdown table: the time the client waits (median, p95, max) and the server's own execution
// time of one run (EXPLAIN ANALYZE).
//
//   bench_distribuicao_distribuicao --conn "host=... port=... user=postgres dbname=postgres"
//       [--template orvel_tpl_perivo] [--distributions 5000] [--others 50000] [--runs 30]

#include "Connection.h"
#include "DatabaseError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace orvel::data;

namespace {

// Returns one stdout stream kept for the whole run, so the fill time and all table rows share one
// buffer and stay in order.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

constexpr int Setor = 1356;         // the distribution division
constexpr qlonglong Ocupada = 1004; // the employee most distributions go to
// Generated copies are numbered from PrimeiroNumero + 1 upward, so every query that needs only
// them filters on intnumeroprotocolo > PrimeiroNumero.
constexpr qlonglong PrimeiroNumero = 8000000000;

/// A database name as an SQL identifier (names cannot be bound).
QString identificador(QString nome)
{
    // Doubles each embedded double quote, then wraps the name in double quotes, so a"b becomes
    // "a""b"; the parameter is taken by value because replace edits it in place.
    return u'"' + nome.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Same shape as a case in the data benchmark, plus a flag for statements that change rows.
struct Case
{
    QString name;
    QString sql;
    std::function<Params(int run)> params;
    bool writes = false; // run inside a transaction that is rolled back
};

// server holds the Execution Time that EXPLAIN ANALYZE reports for one run, in milliseconds; the
// other times are measured by the client.
struct Timing
{
    double median = 0;
    double p95 = 0;
    double max = 0;
    double server = 0;
    int rows = 0;
};

// Times runs calls after one warm-up, sorts them for the median, p95 and maximum, then runs the
// statement once more under EXPLAIN ANALYZE for the server's own time.
Timing measure(Connection &c, const Case &k, int runs)
{
    // For a writing case the timed span includes begin and rollback, and the table is back to its
    // previous state after every run.
    auto once = [&](const Params &p) {
        if (k.writes)
            c.begin();
        Result r = c.exec(k.sql, p);
        if (k.writes)
            c.rollback();
        return r;
    };
    once(k.params(0)); // warm the plan and the cache
    std::vector<double> ms;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        const Params p = k.params(r + 1);
        QElapsedTimer t;
        t.start();
        const Result result = once(p);
        ms.push_back(t.nsecsElapsed() / 1e6);
        rows += result.rowCount();
    }
    std::sort(ms.begin(), ms.end());
    Timing timing;
    timing.median = ms[ms.size() / 2];
    // Index at 95 % of the count, truncated and kept inside the vector: 30 runs pick index 28.
    timing.p95 = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.95))];
    timing.max = ms.back();
    // Integer mean of rows per run; for the update case these are the rows its returning clause
    // gives back.
    timing.rows = rows / runs;
    // The server's own time for one run.
    c.begin();
    // EXPLAIN ANALYZE really executes the statement, so it runs inside a transaction that is
    // rolled back whether the case writes or not; it reuses run 1's parameters.
    const Result plan = c.exec(QStringLiteral("explain (analyze, format json) ") + k.sql, k.params(1));
    c.rollback();
    // With format json the plan arrives as one text cell holding an array of one object; a missing
    // Execution Time key reads as 0.
    const QJsonDocument json = QJsonDocument::fromJson(plan.text(0, 0).toUtf8());
    timing.server = json.array().at(0).toObject().value(QStringLiteral("Execution Time")).toDouble();
    return timing;
}

// Builds all generated rows in one transaction committed once, so a failure part way leaves none
// of them, then refreshes statistics and prints the time taken.
void fill(Connection &c, int distributions, int others)
{
    QElapsedTimer t;
    t.start();
    // First insert: generate_series 1 to n is joined to the existing processes numbered 0 to
    // total-1 on g modulo total, so with 40 of them and 5000 requested each is copied 125 times;
    // copy g gets number PrimeiroNumero + g and an entry date 1 to 700 days back by g % 700. The
    // subquery sees only the rows present before the statement.
    c.begin();
    // Copies of the demo processes, each with its own number, received in the division.
    c.exec(QStringLiteral(
               "insert into tblprocesso (intnumeroprotocolo, intorgaoid, dtaentrada, inttipoassuntoid, "
               "inttipodocumentoid, intmunicipiocomarcaid, strobjeto, strobservacao, intsetorid) "
               "select cast(:primeiro as bigint) + g, 1, localtimestamp - (g % 700) * interval '1 day' - "
               "interval '1 day', "
               "d.inttipoassuntoid, d.inttipodocumentoid, d.intmunicipiocomarcaid, d.strobjeto, "
               "d.strobservacao, 1344 from generate_series(1, :n) g join (select row_number() over "
               "(order by intprocessoid) - 1 as k, count(*) over () as total, p.* from tblprocesso p) d "
               "on d.k = g % d.total"),
           {{QStringLiteral("primeiro"), PrimeiroNumero}, {QStringLiteral("n"), distributions}});
    // One movement per copy into the division, in status 2, received two minutes after entry; the
    // following inserts also pick the copies by number and see these rows in the same transaction.
    c.exec(QStringLiteral(
               "insert into tblprotocolo (intprocessoid, dtaenvio, intsetororigemid, intfuncionarioorigemid, "
               "dtarecebimento, intsetordestinoid, intfuncionariodestinoid, intstatusprotocoloid, "
               "inttipomovimentacaoid) select intprocessoid, dtaentrada, 123, 0, dtaentrada + interval "
               "'2 minutes', :setor, 1012, 2, 5 from tblprocesso where intnumeroprotocolo > :primeiro"),
           {{QStringLiteral("setor"), Setor}, {QStringLiteral("primeiro"), PrimeiroNumero}});
    // The division's distributions: a third to receive, a third received, a third dispatched
    // back; 40 % to one employee, the rest to four colleagues.
    c.exec(QStringLiteral(
               "insert into tbldistribuicao (intprocessoid, dtadistribuicao, intfuncionarioorigemid, "
               "intfuncionariodestinoid, intsetorid, dtarecebimento, dtadevolucao) select intprocessoid, "
               "dtaentrada + interval '3 hours', 1012, case when n % 5 < 2 then :ocupada else (array[1010, "
               "1011, 1050, 1012])[1 + n % 4] end, :setor, case when n % 3 > 0 then dtaentrada + interval "
               "'5 hours' end, case when n % 3 = 2 then dtaentrada + interval '3 days' end from (select "
               "p.*, row_number() over (order by intprocessoid) as n from tblprocesso p where "
               "intnumeroprotocolo > :primeiro) x"),
           {{QStringLiteral("ocupada"), Ocupada},
            {QStringLiteral("setor"), Setor},
            {QStringLiteral("primeiro"), PrimeiroNumero}});
    // Other sectors' distributions of the same processes.
    c.exec(QStringLiteral(
               "insert into tbldistribuicao (intprocessoid, dtadistribuicao, intfuncionarioorigemid, "
               "intfuncionariodestinoid, intsetorid, dtarecebimento, dtadevolucao) select p.intprocessoid, "
               "p.dtaentrada + g * interval '1 minute', 1013, 5000 + g % 300, 2000 + g % 100, case when "
               "g % 2 = 0 then p.dtaentrada + interval '1 day' end, null from generate_series(1, :n) g "
               "join (select intprocessoid, dtaentrada, row_number() over (order by intprocessoid) - 1 as "
               "k, count(*) over () as total from tblprocesso where intnumeroprotocolo > :primeiro) p on "
               "p.k = g % p.total"),
           {{QStringLiteral("n"), others}, {QStringLiteral("primeiro"), PrimeiroNumero}});
    // Division rows, by n counting the copies from 1: n % 5 below 2 sends 2 in 5 to Ocupada, the
    // rest to the array by n % 4, so n = 7 goes to the fourth entry; n % 3 of 1 or 2 means
    // received five hours after entry, 2 also dispatched back after three days, 0 still pending.
    // The other sectors' rows cycle over the copies like the first insert.
    c.commit();
    // analyze refreshes planner statistics after the bulk load, so the timed plans reflect the new
    // row counts rather than the template's.
    c.execScript(QStringLiteral("analyze tblprocesso; analyze tblprotocolo; analyze tbldistribuicao; "
                                "analyze tblprocessoreferencia; analyze tblfuncionario;"));
    // elapsed is in milliseconds; dividing by 1000.0 prints seconds with one decimal.
    out() << "Dados gerados em " << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s.\n\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mede as consultas das janelas de distribuição."));
    parser.addHelpOption();
    const QCommandLineOption conn(QStringLiteral("conn"), QStringLiteral("conexão libpq de um superusuário"),
                                  QStringLiteral("c"));
    const QCommandLineOption templ(QStringLiteral("template"),
                                   QStringLiteral("banco modelo com os dados de demonstração"),
                                   QStringLiteral("nome"), QStringLiteral("orvel_tpl_perivo"));
    const QCommandLineOption distOpt(QStringLiteral("distributions"),
                                     QStringLiteral("distribuições do setor"), QStringLiteral("n"),
                                     QStringLiteral("5000"));
    const QCommandLineOption othersOpt(QStringLiteral("others"),
                                       QStringLiteral("distribuições de outros setores"), QStringLiteral("n"),
                                       QStringLiteral("50000"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("repetições"),
                                     QStringLiteral("n"), QStringLiteral("30"));
    parser.addOptions({conn, templ, distOpt, othersOpt, runsOpt});
    parser.process(app);
    // At least one run, which measure relies on: it indexes the sorted times and divides the row
    // total by runs.
    const int runs = qMax(1, parser.value(runsOpt).toInt());
    // At least one division row; others is read unclamped, and generate_series over 1 to zero or
    // less simply produces no rows.
    const int distributions = qMax(1, parser.value(distOpt).toInt());

    const ConnectionParams admin = ConnectionParams::fromConnectionString(parser.value(conn));
    // The process id keeps the throwaway name different between runs alive at the same time on one
    // machine.
    const QString banco = QStringLiteral("bench_distribuicao_%1").arg(QCoreApplication::applicationPid());
    Connection cluster(admin);
    try {
        cluster.open();
        cluster.setPreparedLimit(0);
        // The new database is a copy of the template, so it starts with its schema and demo data;
        // if this step fails nothing was created and the program stops before the cleanup.
        cluster.execScript(QStringLiteral("create database %1 template %2")
                               .arg(identificador(banco), identificador(parser.value(templ))));
    } catch (const DatabaseError &e) {
        QTextStream(stderr) << "bench_distribuicao: " << e.message().simplified() << Qt::endl;
        return 1;
    }

    // Collects failures from both the benchmark and the cleanup, so a failed drop still gives exit
    // code 1 after a successful run.
    int status = 0;
    try {
        // Same login as the admin connection, pointed at the throwaway copy.
        ConnectionParams params = admin;
        params.database = banco;
        Connection c(params);
        c.open();
        fill(c, distributions, parser.value(othersOpt).toInt());

        std::vector<qlonglong> processos;
        std::vector<qlonglong> numeros;
        // Up to 200 random copies; both vectors are filled in the same loop, so entry i of each
        // belongs to the same process.
        const Result amostra =
            c.exec(QStringLiteral("select intprocessoid, intnumeroprotocolo from tblprocesso where "
                                  "intnumeroprotocolo > :primeiro order by random() limit 200"),
                   {{QStringLiteral("primeiro"), PrimeiroNumero}});
        for (int r = 0; r < amostra.rowCount(); ++r) {
            processos.push_back(amostra.value(r, 0).toLongLong());
            numeros.push_back(amostra.value(r, 1).toLongLong());
        }
        std::vector<qlonglong> aReceber;
        // Pending rows of Ocupada in the division, which the update case marks received; fill
        // leaves about a third of the division's rows pending.
        const Result pendentes = c.exec(
            QStringLiteral("select intdistribuicaoid from tbldistribuicao where intfuncionariodestinoid = "
                           ":m and intsetorid = :s and dtarecebimento is null limit 200"),
            {{QStringLiteral("m"), Ocupada}, {QStringLiteral("s"), Setor}});
        for (int r = 0; r < pendentes.rowCount(); ++r)
            aReceber.push_back(pendentes.value(r, 0).toLongLong());
        // Cycles through a sample by run number: with 200 entries, run 203 picks entry 3.
        auto pick = [](const std::vector<qlonglong> &v, int run) { return v[size_t(run) % v.size()]; };
        // colunas and origem are shared by the two employee lists, which then differ only in the
        // extra columns, the receipt condition and the order.
        const QString colunas = QStringLiteral(
            "select tblprocesso.intprocessoid, tblprocesso.intnumeroprotocolo, tblprocesso.dtaprocesso, "
            "tbltipoassunto.strtipoassunto, tblprocesso.strobjeto, tblfuncionario.strfuncionario, "
            "tbldistribuicao.dtadistribuicao, tbldistribuicao.intdistribuicaoid");
        const QString origem = QStringLiteral(
            " from tblprocesso inner join tbltipoassunto on tbltipoassunto.inttipoassuntoid = "
            "tblprocesso.inttipoassuntoid inner join tbldistribuicao on tbldistribuicao.intprocessoid = "
            "tblprocesso.intprocessoid inner join tblfuncionario on tbldistribuicao.intfuncionarioorigemid = "
            "tblfuncionario.intmatriculaid where tbldistribuicao.intfuncionariodestinoid = :intmatriculaid "
            "and tbldistribuicao.intsetorid = :intsetorid");
        // Both employee lists bind these same values on every run, so their repeats time one query
        // with one input.
        const Params funcionaria{{QStringLiteral("intmatriculaid"), Ocupada},
                                 {QStringLiteral("intsetorid"), Setor}};

        const std::vector<Case> cases{
            {QStringLiteral("distribuições do setor (`SqlDistribuidos`)"),
             QStringLiteral(
                 "select tblprocesso.intnumeroprotocolo, tbldistribuicao.intfuncionariodestinoid, "
                 "tbldistribuicao.dtadistribuicao, tbltipoassunto.strtipoassunto, tblprocesso.strobjeto, "
                 "tblprocesso.intprocessoid, tbldistribuicao.intdistribuicaoid from tbldistribuicao inner "
                 "join tblprocesso on tblprocesso.intprocessoid = tbldistribuicao.intprocessoid inner join "
                 "tbltipoassunto on tbltipoassunto.inttipoassuntoid = tblprocesso.inttipoassuntoid where "
                 "tbldistribuicao.intsetorid = :intsetorid order by tbldistribuicao.dtadistribuicao desc"),
             [&](int) {
                 // Always the division, so every run reads at least all the rows fill made for it,
                 // newest first.
                 return Params{{QStringLiteral("intsetorid"), Setor}};
             }},
            {QStringLiteral("a receber da funcionária (`SqlPrincipal`)"),
             colunas + origem
                 + QStringLiteral(" and tbldistribuicao.dtarecebimento is null order by "
                                  "tbldistribuicao.dtadistribuicao desc"),
             [&](int) { return funcionaria; }},
            {QStringLiteral("recebidos da funcionária (`SqlRecebidos`)"),
             colunas + QStringLiteral(", tbldistribuicao.dtarecebimento, tbldistribuicao.dtadevolucao")
                 + origem
                 + QStringLiteral(" and tbldistribuicao.dtarecebimento is not null order by "
                                  "tbldistribuicao.dtarecebimento desc"),
             [&](int) { return funcionaria; }},
            {QStringLiteral("detalhe da linha (`SqlDetalhes`)"),
             QStringLiteral(
                 "select tbldistribuicao.*, extract(epoch from current_timestamp - dtarecebimento) / 86400 "
                 "as numdiascarga, extract(epoch from dtadevolucao - dtarecebimento) / 86400 as "
                 "numprazodias from tbldistribuicao where intprocessoid = :intprocessoid"),
             [&](int r) {
                 // One sampled copy per run, cycling through the sample.
                 return Params{{QStringLiteral("intprocessoid"), pick(processos, r)}};
             }},
            {QStringLiteral("saída do setor (`SqlProtocolo`)"),
             QStringLiteral(
                 "select dtarecebimento from tblprotocolo where intprocessoid = :intprocessoid and "
                 "intsetororigemid = :intsetororigemid and dtaenvio > (select max(dtarecebimento) from "
                 "tblprotocolo where intprocessoid = :intprocessoid2 and intsetordestinoid = "
                 ":intsetordestinoid and intstatusprotocoloid = 2) order by dtaenvio"),
             [&](int r) {
                 // The process is bound twice, once for the outer rows and once for the subquery
                 // that finds its latest receipt in the division.
                 const qlonglong processo = pick(processos, r);
                 return Params{{QStringLiteral("intprocessoid"), processo},
                               {QStringLiteral("intprocessoid2"), processo},
                               {QStringLiteral("intsetororigemid"), Setor},
                               {QStringLiteral("intsetordestinoid"), Setor}};
             }},
            {QStringLiteral("processo pelo número (`SqlProcesso`)"),
             QStringLiteral(
                 "select viewprotocolo.intprocessoid, viewprotocolo.intsetordestinoid from viewprotocolo "
                 "inner join tblprocesso on tblprocesso.intprocessoid = viewprotocolo.intprocessoid where "
                 "tblprocesso.intnumeroprotocolo = :intnumeroprotocolo and viewprotocolo.dtarecebimento = "
                 "(select max(viewprotocolo.dtarecebimento) from viewprotocolo inner join tblprocesso on "
                 "tblprocesso.intprocessoid = viewprotocolo.intprocessoid where "
                 "tblprocesso.intnumeroprotocolo = :intnumeroprotocolo2)"),
             [&](int r) {
                 // The same number is bound to both placeholders: the outer match and the
                 // subquery's latest receipt.
                 const qlonglong n = pick(numeros, r);
                 return Params{{QStringLiteral("intnumeroprotocolo"), n},
                               {QStringLiteral("intnumeroprotocolo2"), n}};
             }},
            {QStringLiteral("recebimento de uma linha (desfeito)"),
             QStringLiteral(
                 "update tbldistribuicao set dtarecebimento = current_timestamp where intdistribuicaoid = "
                 ":intdistribuicaoid and intfuncionariodestinoid = :intmatriculaid and intsetorid = "
                 ":intsetorid and dtarecebimento is null returning intdistribuicaoid"),
             [&](int r) {
                 // The where clause repeats employee and sector and requires no receipt yet; since
                 // each run is rolled back, a row from aReceber is still pending when picked
                 // again, and returning makes the rows column 1 per matching run.
                 return Params{{QStringLiteral("intdistribuicaoid"), pick(aReceber, r)},
                               {QStringLiteral("intmatriculaid"), Ocupada},
                               {QStringLiteral("intsetorid"), Setor}};
             },
             true},
        };

        // Counts every distribution in the copy, the template's and the generated ones.
        const int total = c.scalar(QStringLiteral("select count(*) from tbldistribuicao")).toInt();
        out() << "# Orvel: janelas de distribuição\n\n"
              << distributions << " distribuições no setor " << Setor << " (" << total << " na tabela); "
              << runs << " execuções por consulta.\n\n"
              << "| consulta | mediana (ms) | p95 (ms) | máx (ms) | servidor (ms) | linhas |\n"
                 "|---|---:|---:|---:|---:|---:|\n";
        for (const Case &k : cases) {
            const Timing t = measure(c, k, runs);
            out() << "| " << k.name << " | " << QString::number(t.median, 'f', 2) << " | "
                  << QString::number(t.p95, 'f', 2) << " | " << QString::number(t.max, 'f', 2) << " | "
                  << QString::number(t.server, 'f', 2) << " | " << t.rows << " |\n";
            // Each row is flushed as soon as its case finishes.
            out().flush();
        }
        // On a normal run the copy's session is closed before the drop below.
        c.close();
    } catch (const DatabaseError &e) {
        QTextStream(stderr) << "bench_distribuicao: " << e.message().simplified() << Qt::endl;
        status = 1;
    }
    // Runs after either outcome of the benchmark, so the copy is removed even when a query failed;
    // with (force) drops it even while a session is still connected.
    try {
        cluster.execScript(
            QStringLiteral("drop database if exists %1 with (force)").arg(identificador(banco)));
    } catch (const DatabaseError &e) {
        QTextStream(stderr) << "bench_distribuicao: " << e.message().simplified() << Qt::endl;
        status = 1;
    }
    // 0 only if creating, filling, measuring and dropping all succeeded.
    return status;
}
