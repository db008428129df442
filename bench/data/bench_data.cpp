// SPDX-License-Identifier: GPL-3.0-or-later
// Times the statements the windows run most, on a database filled by `orvel-admin generate`,
// and measures clerks taking process numbers at the same moment. Prints a Markdown table.
//
//   bench_data --conn "<libpq connection string>" [--runs 30] [--clients 8] [--numbers 200]

#include "Connection.h"
#include "DatabaseError.h"
#include "Numbers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace orvel::data;

namespace {

// Returns one stdout stream kept for the whole run, so every table row goes through the same
// buffer in order; rows are flushed explicitly after each case.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// One timed statement: sql uses named placeholders, and params builds the bindings for a run
// number, 0 being the untimed warm-up and 1 through runs the timed ones.
struct Case
{
    QString name;
    QString sql;
    std::function<Params(int run)> params;
};

// Times in milliseconds taken from the sorted samples; rows is the integer mean of rows returned
// per timed run.
struct Timing
{
    double median = 0;
    double p95 = 0;
    double max = 0;
    int rows = 0;
};

// Runs the case once untimed, then runs times with fresh parameters, timing each exec from just
// before the call to its return, so a figure includes the round trip and fetching the result, not
// only server work.
Timing measure(Connection &c, const Case &k, int runs)
{
    std::vector<double> ms;
    int rows = 0;
    c.exec(k.sql, k.params(0)); // warm the plan and the cache once
    for (int r = 0; r < runs; ++r) {
        const Params p = k.params(r + 1);
        QElapsedTimer t;
        t.start();
        const Result result = c.exec(k.sql, p);
        // Dividing nanoseconds by 1e6 gives milliseconds with sub-millisecond precision, e.g.
        // 1250000 ns becomes 1.25.
        ms.push_back(t.nsecsElapsed() / 1e6);
        rows += result.rowCount();
    }
    // Sorting turns the median, percentile and maximum into plain index lookups.
    std::sort(ms.begin(), ms.end());
    Timing timing;
    // With 30 runs this is index 15, the upper of the two middle values; with an odd count it is
    // the exact middle.
    timing.median = ms[ms.size() / 2];
    // Truncating size times 0.95 picks the sample at that rank: 30 runs give 28.5, so index 28;
    // the min keeps the index inside the vector, and with 10 runs it gives index 9, the same
    // sample as the maximum.
    timing.p95 = ms[std::min(ms.size() - 1, size_t(ms.size() * 0.95))];
    timing.max = ms.back();
    // Integer division, so 95 rows over 30 runs reports 3.
    timing.rows = rows / runs;
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mede as consultas mais usadas do Orvel."));
    parser.addHelpOption();
    const QCommandLineOption conn(QStringLiteral("conn"), QStringLiteral("conexão libpq"),
                                  QStringLiteral("c"));
    const QCommandLineOption runsOpt(QStringLiteral("runs"), QStringLiteral("repetições"),
                                     QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption clientsOpt(QStringLiteral("clients"), QStringLiteral("clientes simultâneos"),
                                        QStringLiteral("n"), QStringLiteral("8"));
    const QCommandLineOption numbersOpt(QStringLiteral("numbers"), QStringLiteral("números por cliente"),
                                        QStringLiteral("n"), QStringLiteral("200"));
    parser.addOptions({conn, runsOpt, clientsOpt, numbersOpt});
    parser.process(app);
    // Read without clamping and passed unchanged to measure for every case.
    const int runs = parser.value(runsOpt).toInt();

    try {
        const ConnectionParams params = ConnectionParams::fromConnectionString(parser.value(conn));
        Connection c(params);
        c.open();

        // Both values are read once and reused by the parameter builders; on an empty table max is
        // null, which toInt reads as 0.
        const int processes = c.scalar(QStringLiteral("select count(*) from tblprocesso")).toInt();
        const int maxId = c.scalar(QStringLiteral("select max(intprocessoid) from tblprocesso")).toInt();
        // Samples of real values to look for.
        std::vector<qlonglong> numbers;
        // tablesample system (1) reads roughly one percent of the table's pages, so the sample is
        // cheap but can come back empty on a small table; the fallback below keeps every later
        // index into numbers valid.
        const Result sample = c.exec(
            QStringLiteral("select intnumeroprotocolo from tblprocesso tablesample system (1) limit 500"));
        for (int r = 0; r < sample.rowCount(); ++r)
            numbers.push_back(sample.value(r, 0).toLongLong());
        if (numbers.empty())
            numbers.push_back(0);
        std::vector<int> sectors;
        // The ten sectors with most rows in status 1, busiest first, feed both the receiving list
        // and the monthly report.
        const Result busy =
            c.exec(QStringLiteral("select intsetordestinoid from tblprotocolo where intstatusprotocoloid = 1 "
                                  "group by 1 order by count(*) desc limit 10"));
        for (int r = 0; r < busy.rowCount(); ++r)
            sectors.push_back(busy.value(r, 0).toInt());
        if (sectors.empty())
            sectors.push_back(1344);
        // Parties as the chooser's list offers them: an employee's registration number or an
        // external party's id (the two never meet).
        std::vector<qlonglong> parties;
        // nullif turns a registration number of 0 into null, so coalesce falls back to the
        // requester id and each row yields one id, which the processes-of-a-party case binds to
        // both columns.
        const Result partySample = c.exec(QStringLiteral(
            "select coalesce(nullif(intmatriculaid, 0), intrequerenteid) from tblprocessorequerente "
            "tablesample system (1) limit 200"));
        for (int r = 0; r < partySample.rowCount(); ++r)
            parties.push_back(partySample.value(r, 0).toLongLong());
        if (parties.empty())
            parties.push_back(0);
        // A name as a clerk types part of it, and a single common surname (many rows come back).
        const QStringList names{QStringLiteral("%joana damiao%"), QStringLiteral("%conceicao brandao%"),
                                QStringLiteral("%sebastiao fontes%"), QStringLiteral("%marcia assuncao%"),
                                QStringLiteral("%otavio leao%")};
        const QStringList broadNames{QStringLiteral("%silva%"), QStringLiteral("%souza%")};
        // What a clerk types of a description: the last words of a real one.
        QStringList words;
        // Only descriptions longer than 30 characters qualify, so the last 20 characters taken
        // below are always a tail of a longer text.
        const Result objects = c.exec(QStringLiteral("select strobjeto from tblprocesso tablesample system "
                                                     "(1) where length(strobjeto) > 30 limit 50"));
        for (int r = 0; r < objects.rowCount(); ++r) {
            const QString text = objects.value(r, 0).toString();
            // The percent signs make the ilike in the description case match any description
            // containing that tail.
            words.append(u'%' + text.right(20) + u'%');
        }
        if (words.isEmpty())
            words.append(QStringLiteral("%aposentadoria%"));
        const QStringList sectorNames{QStringLiteral("%protocolo%"), QStringLiteral("%vara%"),
                                      QStringLiteral("%secretaria%"), QStringLiteral("%gabinete%")};
        // Upper end of the report's window; the report case starts it one calendar month earlier.
        const QDateTime last =
            c.scalar(QStringLiteral("select max(dtarecebimento) from tblprotocolo")).toDateTime();
        // bounded returns a value in [0, n); qMax stops n from being 0, so with maxId 0 the id
        // cases ask for id 1 instead of calling bounded with an empty range.
        auto rnd = [](int n) { return int(QRandomGenerator::global()->bounded(qMax(1, n))); };

        const std::vector<Case> cases{
            {QStringLiteral("viewprocesso por id"),
             QStringLiteral("select * from viewprocesso where intprocessoid = :intprocessoid"),
             [&](int) {
                 // 1 + rnd(maxId) spans 1 to maxId; an id missing from the table just returns no
                 // rows and still counts as a timed run.
                 return Params{{QStringLiteral("intprocessoid"), 1 + rnd(maxId)}};
             }},
            {QStringLiteral("viewprocesso por número"),
             QStringLiteral("select * from viewprocesso where intnumeroprotocolo = :intnumeroprotocolo"),
             [&](int) {
                 // The pick ignores the run number, so the two measurements of this case see
                 // different numbers.
                 return Params{
                     {QStringLiteral("intnumeroprotocolo"), numbers[size_t(rnd(int(numbers.size())))]}};
             }},
            {QStringLiteral("escolha: parte (nome contido, sem acento)"),
             QStringLiteral(" select strfuncionario as item, intmatriculaid as subitem from viewfuncionario "
                            "where to_ascii(strfuncionario) ilike to_ascii(:strfuncionario) order by item "),
             [&](int r) {
                 // Cycling by run number: with five names and 30 runs each name is asked six
                 // times, and the warm-up always uses the first one.
                 return Params{{QStringLiteral("strfuncionario"), names[r % names.size()]}};
             }},
            {QStringLiteral("escolha: parte (um sobrenome comum, milhares de linhas)"),
             QStringLiteral(" select strfuncionario as item, intmatriculaid as subitem from viewfuncionario "
                            "where to_ascii(strfuncionario) ilike to_ascii(:strfuncionario) order by item "),
             [&](int r) {
                 // The same statement as the previous case with broad patterns, so the gap between
                 // the two rows shows the cost of the larger result.
                 return Params{{QStringLiteral("strfuncionario"), broadNames[r % broadNames.size()]}};
             }},
            {QStringLiteral("escolha: processos de uma parte"),
             QStringLiteral(
                 "select tblprocesso.intprocessoid from tblprocessorequerente inner join tblprocesso on "
                 "tblprocesso.intprocessoid = tblprocessorequerente.intprocessoid where "
                 "tblprocessorequerente.intmatriculaid = :intmatriculaid or "
                 "tblprocessorequerente.intrequerenteid = :intrequerenteid order by "
                 "tblprocesso.intprocessoid"),
             [&](int r) {
                 // size_t(r) keeps the modulo unsigned against the vector size; the fallback entry
                 // guarantees that size is never zero.
                 const qlonglong id = parties[size_t(r) % parties.size()];
                 return Params{{QStringLiteral("intmatriculaid"), id},
                               {QStringLiteral("intrequerenteid"), id}};
             }},
            {QStringLiteral("escolha: setor"),
             QStringLiteral(
                 " select distinct strsetordestino as item, intsetordestinoid as subitem from viewprocesso "
                 "where to_ascii(strsetordestino) ilike to_ascii(:strsetordestino) order by "
                 "strsetordestino "),
             [&](int r) {
                 // Each run binds one of the four patterns in turn, so run 0 and run 4 use the
                 // same one.
                 return Params{{QStringLiteral("strsetordestino"), sectorNames[r % sectorNames.size()]}};
             }},
            {QStringLiteral("escolha: setor (mesma lista, pela referência do processo)"),
             QStringLiteral(
                 " select s.strsetor as item, s.intsetorid as subitem from tblsetor s where "
                 "to_ascii(s.strsetor) ilike to_ascii(:strsetordestino) and exists (select 1 from "
                 "tblprocessoreferencia r where r.intsetordestinoatualid = s.intsetorid) order by 1 "),
             [&](int r) {
                 // Same patterns as the previous case, so the two rows compare two statements that
                 // build the sector list from the same input.
                 return Params{{QStringLiteral("strsetordestino"), sectorNames[r % sectorNames.size()]}};
             }},
            {QStringLiteral("escolha: descrição"),
             QStringLiteral(" select distinct strobjeto as item from viewprocesso where to_ascii(strobjeto) "
                            "ilike to_ascii(:strobjeto) order by strobjeto "),
             [&](int r) {
                 // words holds at least one entry because of the fallback, so the modulo is always
                 // defined.
                 return Params{{QStringLiteral("strobjeto"), words[r % words.size()]}};
             }},
            {QStringLiteral("lista a receber do setor"),
             QStringLiteral(
                 "select intNumeroProtocolo, tblProtocolo.intProcessoId, dtaEnvio, viewsetororigem.strSetor "
                 "as "
                 "strSetorOrigem, viewfuncionarioorigem.strFuncionario as strFuncionarioOrigem, "
                 "strTipoAssunto, "
                 "strObjeto from tblprotocolo inner join tblprocesso on tblprocesso.intProcessoId = "
                 "tblprotocolo.intProcessoId inner JOIN tbltipoassunto ON tbltipoassunto.inttipoassuntoid = "
                 "tblprocesso.inttipoassuntoid LEFT JOIN tblsetor viewsetororigem ON "
                 "viewsetororigem.intsetorid = "
                 "tblprotocolo.intsetororigemid LEFT JOIN tblfuncionario viewfuncionarioorigem ON "
                 "viewfuncionarioorigem.intmatriculaid = tblprotocolo.intfuncionarioorigemid AND "
                 "viewfuncionarioorigem.bolfuncionario = 1 LEFT JOIN tblsetor viewsetordestino ON "
                 "viewsetordestino.intsetorid = tblprotocolo.intsetordestinoid where "
                 "viewsetordestino.intSetorid = "
                 ":intUnidadeTrabalhoId and tblprotocolo.intStatusProtocoloId = 1 order by "
                 "tblprotocolo.intProcessoId"),
             [&](int r) {
                 // Each run asks for one of the busy sectors in turn, with status 1 fixed in the
                 // statement.
                 return Params{{QStringLiteral("intUnidadeTrabalhoId"), sectors[size_t(r) % sectors.size()]}};
             }},
            {QStringLiteral("protocolo mais novo do processo"),
             QStringLiteral("select * from tblprotocolo where intprocessoid = :intprocessoid order by "
                            "dtaenvio desc limit 1"),
             [&](int) {
                 // Random process id, drawn the same way as in the first case.
                 return Params{{QStringLiteral("intprocessoid"), 1 + rnd(maxId)}};
             }},
            {QStringLiteral("relatório: um mês de Processos Recebidos"),
             QStringLiteral(
                 "SELECT viewProcesso.intnumeroprotocolo, viewProcesso.intProcessoId, "
                 "viewProcesso.DtaRecebimento, "
                 "viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.strTipoDocumento, "
                 "viewProcesso.strNumeroDocumento, viewProcesso.strStatusProcesso FROM viewProcesso INNER "
                 "JOIN "
                 "viewProtocolo on viewProcesso.intProtocoloId = viewProtocolo.intProtocoloId WHERE "
                 "viewProcesso.intSetorOrigemId = :intSetorOrigemId AND viewProcesso.dtaRecebimento BETWEEN "
                 ":dtaInicial AND :dtaFinal AND viewProtocolo.intStatusProtocoloId = 2 ORDER BY "
                 "viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.intnumeroprotocolo"),
             [&](int r) {
                 // The date window is the same on every run; only the sector changes.
                 return Params{{QStringLiteral("intSetorOrigemId"), sectors[size_t(r) % sectors.size()]},
                               {QStringLiteral("dtaInicial"), last.addMonths(-1)},
                               {QStringLiteral("dtaFinal"), last}};
             }},
        };

        // The header and the first two table lines are written before any case runs.
        out() << "# Orvel: consultas mais usadas\n\n"
              << processes << " processos; " << runs
              << " execuções por consulta (parâmetros variados), preparadas uma vez por sessão "
                 "(como o programa faz) e, para comparar, planejadas a cada execução.\n\n"
              << "| consulta | mediana (ms) | p95 (ms) | máx (ms) | linhas (média) | mediana sem preparo "
                 "(ms) | razão |\n"
                 "|---|---:|---:|---:|---:|---:|---:|\n";
        for (const Case &k : cases) {
            // Limit 0 is measured first and fills the column the header calls without preparing;
            // limit 256 is measured second as the prepared mode, each with its own warm-up inside
            // measure.
            c.setPreparedLimit(0);
            const Timing plain = measure(c, k, runs);
            c.setPreparedLimit(256);
            const Timing t = measure(c, k, runs);
            // The last column is the plain median over the prepared one, so above 1 means
            // preparing helped: 3.00 ms over 1.50 ms prints 2.00; qMax keeps a zero median from
            // dividing by zero.
            out() << "| " << k.name << " | " << QString::number(t.median, 'f', 2) << " | "
                  << QString::number(t.p95, 'f', 2) << " | " << QString::number(t.max, 'f', 2) << " | "
                  << t.rows << " | " << QString::number(plain.median, 'f', 2) << " | "
                  << QString::number(plain.median / qMax(0.001, t.median), 'f', 2) << " |\n";
            // Flushing per case shows each finished row while later cases are still running.
            out().flush();
        }

        // Clerks taking process numbers at the same moment.
        const int clients = parser.value(clientsOpt).toInt();
        // Numbers each client takes; the run expects clients times this many distinct numbers.
        const int each = parser.value(numbersOpt).toInt();
        // One vector per client, sized before the threads start so the outer vector never
        // reallocates; each thread writes only its own slot, so no lock is needed.
        std::vector<std::vector<qlonglong>> taken(static_cast<size_t>(clients));
        std::vector<std::thread> threads;
        QElapsedTimer t;
        // The timer covers thread start, connection opening and every take, so the rate below
        // includes connection setup.
        t.start();
        for (int i = 0; i < clients; ++i) {
            // i is captured by value so each thread keeps its own index; everything else is
            // captured by reference and stays alive because all threads are joined below.
            threads.emplace_back([&, i] {
                // Each thread opens its own Connection from the same parameters, so the clients
                // take numbers through separate sessions at the same time.
                Connection own(params);
                own.open();
                for (int k = 0; k < each; ++k)
                    taken[size_t(i)].push_back(takeProcessNumber(own));
            });
        }
        // All threads must finish before taken is read; reading while threads still push would
        // race.
        for (auto &th : threads)
            th.join();
        const double seconds = t.nsecsElapsed() / 1e9;
        // The set keeps one copy of each number, whether a repeat came from two clients or from
        // the same one.
        std::set<qlonglong> unique;
        for (const auto &list : taken)
            unique.insert(list.begin(), list.end());
        // E.g. 8 clients times 200 gives 1600 numbers; if the set holds 1598, the line reports 2
        // repeated.
        const int total = clients * each;
        out() << "\n## Números de processo simultâneos\n\n"
              << clients << " clientes x " << each << " números: " << total << " números, " << unique.size()
              << " distintos (" << (total - int(unique.size())) << " repetidos), "
              << QString::number(total / seconds, 'f', 0) << " números/s\n";
        // Exit status 1 whenever any number repeated, so a calling script can detect duplicates.
        return unique.size() == size_t(total) ? 0 : 1;
    } catch (const DatabaseError &e) {
        // simplified collapses the message's line breaks and repeated spaces onto one line.
        QTextStream(stderr) << "bench_data: " << e.message().simplified() << Qt::endl;
        return 1;
    }
}
