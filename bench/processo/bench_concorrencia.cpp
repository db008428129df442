// SPDX-License-Identifier: GPL-3.0-or-later
// Many clerks registering processes at the same moment. Each client is a thread with its own
// connection that, until the time is up, registers a process with the registration window's own
// statements (the number from the counter, the process, its opening protocol and movement, in one
// transaction), attaches a party and dispatches the process to another sector (a protocol awaiting
// receipt and the movement that points to it, in one transaction). Afterwards the rows are
// counted: no number may be repeated, and every process must hold exactly its opening movement
// and, when dispatched, its dispatch movement. Prints a Markdown table; exits with 1 when a check
// fails.
//
//   bench_processo_concorrencia --conn "<libpq connection string>" [--clients 20] [--seconds 30]
//                               [--sector 1344] [--destination 1400] [--employee 1002]

#include "CadastrarProcesso.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "Numbers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormCadastrarProcesso;

namespace {

// Stream on stdout, created on first use. Only the main thread writes to it, and only after every
// worker has been joined.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// The dispatch window's statements: a protocol awaiting receipt and the movement pointing to it.
const QString SqlDespacho = u"select gerarprotocolo( :intProcessoId, CAST(:dtaMovimentacao AS timestamp), "
                            ":intSetorOrigemId, :intFuncionarioOrigemId, NULL, :intSetorDestinoId, 0, "
                            ":intTipoMovimentacaoId )"_s;
// Bound to the protocol id that SqlDespacho returns, so it runs after that call, inside the same
// transaction.
const QString SqlMovimentacaoDespacho =
    u"insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
    "strmovimentacao, intsetorid, intprotocoloid, intjuizid, dtaprazo) values (:intprocessoid, "
    ":inttipomovimentacaoid, :dtamovimentacao, :strmovimentacao, :intsetorid, :intprotocoloid, "
    ":intjuizid, :dtaprazo)"_s;

// Settings that every worker reads without a lock. Main fills them in completely before any thread
// starts, and nothing writes them afterward. The three fields that start at zero are looked up in
// the database, and a zero left there stops the run before any client starts.
struct Fixos
{
    int setor = 1344;
    int destino = 1400;
    int funcionario = 1002;
    int parte = 0;        // an employee named as the party
    int participacao = 0; // its participation type
    int tipoDespacho = 0; // a manual movement type that creates a protocol
    // Every database check at the end filters on strobjeto equal to this value, so rows left by
    // earlier runs are not counted.
    QString marca;        // the description that marks this run's processes
};

// One per worker. It is written only by its own thread and read by main after the join, so it
// needs no lock.
struct Cliente
{
    // A number is pushed once its registration transaction commits. msCadastro gets a sample only
    // if the party insert also succeeds, so the two vectors can differ in size.
    std::vector<qlonglong> numeros;
    std::vector<double> msCadastro;
    std::vector<double> msDespacho;
    int despachados = 0;
    // Counts failed registration attempts and failed dispatch attempts together. ultimaFalha keeps
    // only the latest message.
    int falhas = 0;
    QString ultimaFalha;
};

// Takes v by value, so sorting leaves the caller's samples alone. The index is floor(size × p),
// clamped to the last element. For example, 20 samples with p 0.95 give index 19, and 10 samples
// with p 0.5 give index 5. Empty input gives 0.
double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Plays one clerk until the deadline: a registration, then a dispatch only if the registration got
// through. A failure in either part is counted and the loop goes on. The deadline is checked only
// between iterations, so the last iteration can overrun it. A failure to open the connection is
// not caught here and reaches the thread lambda in main.
void trabalha(const data::ConnectionParams &params, const Fixos &f, int segundos, Cliente &cliente)
{
    // Each worker opens its own connection, and no connection is shared between threads.
    data::Connection c(params);
    c.open();
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (std::chrono::steady_clock::now() < fim) {
        // Both are reset at the start of each iteration and carry the new process from the
        // registration block into the dispatch block.
        qlonglong id = 0;
        qlonglong numero = 0;
        try {
            QElapsedTimer t;
            t.start();
            // "&Novo": the entry date is read first, then the registration is one transaction.
            const QDateTime entrada = c.scalar(u"select cast(now() as timestamp) as dtaatual"_s).toDateTime();
            {
                // tx.commit() is reached only when every statement below succeeds. Any exception
                // leaves the block before the commit.
                data::Transaction tx(c);
                // Draws numbers until one is not yet registered under the same intorgaoid. A
                // number already in use is skipped and the next one taken. A zero from
                // takeProcessNumber aborts the registration.
                for (;;) {
                    numero = data::takeProcessNumber(c);
                    if (numero == 0)
                        throw data::DatabaseError(u"tblsequencia vazia"_s);
                    if (c.exec(TFormCadastrarProcesso::SqlExisteTexto,
                               {{u"intnumeroprotocolo"_s, numero}, {u"intorgaoid"_s, 1}})
                            .rowCount()
                        == 0)
                        break;
                }
                // strobjeto carries the run mark, which is what the final checks select by.
                c.exec(TFormCadastrarProcesso::SqlInserirTexto, {{u"intnumeroprotocolo"_s, numero},
                                                                 {u"inttipoassuntoid"_s, 0},
                                                                 {u"intorgaoid"_s, 1},
                                                                 {u"strobservacao"_s, u"  "_s},
                                                                 {u"strobjeto"_s, f.marca},
                                                                 {u"intmunicipiocomarcaid"_s, 1},
                                                                 {u"inttipodocumentoid"_s, 0},
                                                                 {u"dtaEntrada"_s, entrada},
                                                                 {u"strnumerodocumento"_s, u"sn"_s},
                                                                 {u"intsetorid"_s, f.setor}});
                // The new id is read back by number with the same existence query, taking the
                // first column of the first row.
                id = c.exec(TFormCadastrarProcesso::SqlExisteTexto,
                            {{u"intnumeroprotocolo"_s, numero}, {u"intorgaoid"_s, 1}})
                         .value(0, 0)
                         .toLongLong();
                // The opening protocol and the opening movement receive this same parameter set,
                // with the protocol executed first.
                const data::Params abertura{{u"intprocessoid"_s, id},
                                            {u"dtaEntrada"_s, entrada},
                                            {u"intunidadetrabalhoid"_s, f.setor},
                                            {u"intmatriculaid"_s, f.funcionario}};
                c.exec(TFormCadastrarProcesso::SqlProtocoloTexto, abertura);
                c.exec(TFormCadastrarProcesso::SqlMovimentacaoTexto, abertura);
                tx.commit();
            }
            // Pushed only after the commit, so numeros holds committed registrations. A later
            // failure of the party insert still leaves the number here.
            cliente.numeros.push_back(numero);
            // The clerk attaches a party.
            c.exec(TFormCadastrarProcesso::SqlInserirFuncionarioTexto,
                   {{u"intprocessoid"_s, id},
                    {u"intmatriculaid"_s, f.parte},
                    {u"inttipoparticipacaoid"_s, f.participacao}});
            // The registration time covers the date read, the whole transaction and the party
            // insert.
            cliente.msCadastro.push_back(t.nsecsElapsed() / 1e6);
        } catch (const std::exception &e) {
            ++cliente.falhas;
            cliente.ultimaFalha = QString::fromLocal8Bit(e.what());
            // Skips the dispatch, so a process whose registration or party insert failed is never
            // dispatched.
            continue;
        }
        try {
            QElapsedTimer t;
            t.start();
            // The dispatch time includes this read as well as the transaction.
            const QDateTime agora = c.scalar(u"select cast(now() as timestamp)"_s).toDateTime();
            data::Transaction tx(c);
            // gerarprotocolo returns the new protocol's id in the first cell, and the movement
            // below points to it.
            const qlonglong protocolo = c.exec(SqlDespacho, {{u"intProcessoId"_s, id},
                                                             {u"dtaMovimentacao"_s, agora},
                                                             {u"intSetorOrigemId"_s, f.setor},
                                                             {u"intFuncionarioOrigemId"_s, f.funcionario},
                                                             {u"intSetorDestinoId"_s, f.destino},
                                                             {u"intTipoMovimentacaoId"_s, f.tipoDespacho}})
                                            .value(0, 0)
                                            .toLongLong();
            c.exec(SqlMovimentacaoDespacho, {{u"intprocessoid"_s, id},
                                             {u"inttipomovimentacaoid"_s, f.tipoDespacho},
                                             {u"dtamovimentacao"_s, agora},
                                             {u"strmovimentacao"_s, u"Para análise."_s},
                                             {u"intsetorid"_s, f.setor},
                                             {u"intprotocoloid"_s, protocolo},
                                             {u"intjuizid"_s, 0},
                                             {u"dtaprazo"_s, QVariant()}});
            tx.commit();
            // Counted only after the commit, so despachados matches committed dispatch
            // transactions.
            ++cliente.despachados;
            cliente.msDespacho.push_back(t.nsecsElapsed() / 1e6);
        } catch (const std::exception &e) {
            ++cliente.falhas;
            cliente.ultimaFalha = QString::fromLocal8Bit(e.what());
        }
    }
}

} // namespace

// Exit code 2 means setup could not complete: --conn is missing, a setup lookup fails, a reference
// row is missing, or a worker could not run. Exit code 1 means a check failed, and 0 means all
// checks passed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Cadastros e despachos de processos simultâneos: vazão e conferência dos números e das "
        "movimentações."_s);
    parser.addHelpOption();
    const QCommandLineOption conn(u"conn"_s, u"conexão libpq"_s, u"c"_s);
    const QCommandLineOption clientsOpt(u"clients"_s, u"clientes simultâneos"_s, u"n"_s, u"20"_s);
    const QCommandLineOption secondsOpt(u"seconds"_s, u"duração em segundos"_s, u"s"_s, u"30"_s);
    const QCommandLineOption sectorOpt(u"sector"_s, u"setor que cadastra"_s, u"id"_s, u"1344"_s);
    const QCommandLineOption destinationOpt(u"destination"_s, u"setor de destino"_s, u"id"_s, u"1400"_s);
    const QCommandLineOption employeeOpt(u"employee"_s, u"matrícula de quem cadastra"_s, u"id"_s, u"1002"_s);
    parser.addOptions({conn, clientsOpt, secondsOpt, sectorOpt, destinationOpt, employeeOpt});
    parser.process(app);
    if (!parser.isSet(conn)) {
        QTextStream(stderr) << "bench_processo_concorrencia: --conn é obrigatório\n";
        return 2;
    }
    // Non-numeric or non-positive values become 1. For example, "--clients 0" or "--clients x"
    // runs one client.
    const int clientes = std::max(1, parser.value(clientsOpt).toInt());
    const int segundos = std::max(1, parser.value(secondsOpt).toInt());
    const data::ConnectionParams params = data::ConnectionParams::fromConnectionString(parser.value(conn));

    Fixos f;
    f.setor = parser.value(sectorOpt).toInt();
    f.destino = parser.value(destinationOpt).toInt();
    f.funcionario = parser.value(employeeOpt).toInt();
    // An ISO timestamp with milliseconds makes the mark differ between runs started at different
    // milliseconds.
    f.marca = u"bench-concorrencia "_s + QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    // Used only by the main thread: for setup lookups before the workers start and for the checks
    // after they are joined.
    data::Connection c(params);
    qlonglong contadorAntes = 0;
    try {
        c.open();
        // SQL min over no rows is null, and the check below treats a zero here as missing.
        f.parte =
            c.scalar(u"select min(intmatriculaid) from tblfuncionario where bolfuncionario = 1"_s).toInt();
        f.participacao = c.scalar(u"select min(inttipoparticipacaoid) from tbltipoparticipacao"_s).toInt();
        f.tipoDespacho = c.scalar(u"select min(inttipomovimentacaoid) from tbltipomovimentacao where "
                                  "bolgeraprotocolo and not bolautomatica"_s)
                             .toInt();
        // Counter value before the run. The difference after the run is reported as "counter
        // advanced".
        contadorAntes = c.scalar(u"select intsequenciaid from tblsequencia"_s).toLongLong();
    } catch (const std::exception &e) {
        QTextStream(stderr) << "bench_processo_concorrencia: " << e.what() << '\n';
        return 2;
    }
    if (f.parte == 0 || f.participacao == 0 || f.tipoDespacho == 0) {
        QTextStream(stderr) << "bench_processo_concorrencia: o banco não tem funcionário, tipo de "
                               "participação ou tipo de movimentação que gere protocolo\n";
        return 2;
    }

    // Sized before any thread starts, so each lambda's resultados[i] stays at a fixed address. No
    // thread touches another index.
    std::vector<Cliente> resultados(clientes);
    std::vector<std::thread> threads;
    std::mutex erroMutex;
    QString erroAbertura;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < clientes; ++i) {
        // Captures everything by reference except i. f, params and segundos are only read. An
        // exception escaping trabalha is stored under the mutex, and if several occur the last one
        // stored wins.
        threads.emplace_back([&, i] {
            try {
                trabalha(params, f, segundos, resultados[i]);
            } catch (const std::exception &e) {
                std::lock_guard lock(erroMutex);
                erroAbertura = QString::fromLocal8Bit(e.what());
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    // The elapsed time includes starting and joining the threads. It is the denominator of both
    // per-second rates.
    const double decorrido = relogio.nsecsElapsed() / 1e9;
    // A worker that could not run aborts the report with code 2, even if other workers already
    // wrote rows.
    if (!erroAbertura.isEmpty()) {
        QTextStream(stderr) << "bench_processo_concorrencia: " << erroAbertura << '\n';
        return 2;
    }

    // What the clients did.
    std::vector<qlonglong> numeros;
    std::vector<double> msCadastro, msDespacho;
    int despachados = 0, falhas = 0;
    QString ultimaFalha;
    // Concatenates every client's samples. ultimaFalha ends up holding the message of the last
    // client, in index order, that had a failure.
    for (const Cliente &r : resultados) {
        numeros.insert(numeros.end(), r.numeros.begin(), r.numeros.end());
        msCadastro.insert(msCadastro.end(), r.msCadastro.begin(), r.msCadastro.end());
        msDespacho.insert(msDespacho.end(), r.msDespacho.begin(), r.msDespacho.end());
        despachados += r.despachados;
        falhas += r.falhas;
        if (!r.ultimaFalha.isEmpty())
            ultimaFalha = r.ultimaFalha;
    }
    const int cadastrados = int(numeros.size());
    // Counts duplicates among committed numbers. For example, {7, 8, 8} gives 3 − 2 = 1.
    const int repetidosClientes =
        cadastrados - int(std::set<qlonglong>(numeros.begin(), numeros.end()).size());

    // What the database holds.
    const data::Params marca{{u"marca"_s, f.marca}};
    // Returns one row for the marked processes: their count, their distinct numbers, and the
    // counts of their movements, protocols and party links.
    const data::Result linhas = c.exec(u"select count(*), count(distinct intnumeroprotocolo), "
                                       "  (select count(*) from tblmovimentacao m join tblprocesso p using "
                                       "(intprocessoid) where p.strobjeto = :marca), "
                                       "  (select count(*) from tblprotocolo pr join tblprocesso p using "
                                       "(intprocessoid) where p.strobjeto = :marca), "
                                       "  (select count(*) from tblprocessorequerente r join tblprocesso p "
                                       "using (intprocessoid) where p.strobjeto = :marca) "
                                       "from tblprocesso where strobjeto = :marca"_s,
                                       marca);
    const int processos = linhas.value(0, 0).toInt();
    const int numerosDistintos = linhas.value(0, 1).toInt();
    const int movimentacoes = linhas.value(0, 2).toInt();
    const int protocolos = linhas.value(0, 3).toInt();
    const int partes = linhas.value(0, 4).toInt();
    // Each process: one opening movement, at most one dispatch movement, each pointing to its own
    // protocol; a dispatched process is in the destination sector awaiting receipt.
    const int semAbertura =
        c.scalar(
             u"select count(*) from tblprocesso p where p.strobjeto = :marca and 1 <> (select count(*) from "
             "tblmovimentacao m join tblprotocolo pr using (intprotocoloid) where m.intprocessoid = "
             "p.intprocessoid "
             "and m.inttipomovimentacaoid = 5 and pr.intsetororigemid = 123 and pr.intstatusprotocoloid = 2)"_s,
             marca)
            .toInt();
    // Counts (process, movement type) pairs occurring more than once. A second opening or a second
    // dispatch on one process each adds one.
    const int dobradas =
        c.scalar(
             u"select count(*) from (select m.intprocessoid, m.inttipomovimentacaoid from tblmovimentacao m "
             "join tblprocesso p using (intprocessoid) where p.strobjeto = :marca group by 1, 2 having count(*) > 1) x"_s,
             marca)
            .toInt();
    // Looks at movements whose type is not the literal 5 used for opening. It counts those whose
    // protocol belongs to another process, has a status other than 1, goes to a sector other than
    // --destination, or differs from the protocol tblprocessoreferencia holds for the process.
    const int despachoErrado =
        c.scalar(
             u"select count(*) from tblmovimentacao m join tblprocesso p using (intprocessoid) join "
             u"tblprotocolo pr "
             "on pr.intprotocoloid = m.intprotocoloid where p.strobjeto = :marca and m.inttipomovimentacaoid "
             "<> 5 and "
             "(pr.intprocessoid <> m.intprocessoid or pr.intstatusprotocoloid <> 1 or pr.intsetordestinoid "
             "<> :destino "
             "or pr.intprotocoloid <> (select r.intprotocoloid from tblprocessoreferencia r where r.intprocessoid = p.intprocessoid))"_s,
             {{u"marca"_s, f.marca}, {u"destino"_s, f.destino}})
            .toInt();
    const qlonglong contadorDepois = c.scalar(u"select intsequenciaid from tblsequencia"_s).toLongLong();
    // Shortfall of movements against registrations plus dispatches, added to the processes without
    // exactly one matching opening movement. For example, 100 registered, 90 dispatched and 188
    // movements with semAbertura 0 give 2.
    const int perdidas = std::max(0, cadastrados + despachados - movimentacoes) + semAbertura;

    // Every database count must match for ok to be true. The counter advance is printed in the
    // table but is not part of ok.
    const bool ok = repetidosClientes == 0 && numerosDistintos == processos && processos == cadastrados
                    && movimentacoes == cadastrados + despachados && protocolos == cadastrados + despachados
                    && partes == cadastrados && semAbertura == 0 && dobradas == 0 && despachoErrado == 0;

    out() << "## Simultaneous registrations and dispatches\n\n";
    out() << "| clients | seconds | registered | registrations/s | dispatched | dispatches/s | "
             "registration median (ms) | registration p95 (ms) | dispatch median (ms) | dispatch p95 (ms) | "
             "failures |\n";
    out() << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // The rates divide by the wall time decorrido, not by summed operation times. Medians and p95
    // come from percentil with 0.5 and 0.95.
    out() << "| " << clientes << " | " << QString::number(decorrido, 'f', 1) << " | " << cadastrados << " | "
          << QString::number(cadastrados / decorrido, 'f', 1) << " | " << despachados << " | "
          << QString::number(despachados / decorrido, 'f', 1) << " | "
          << QString::number(percentil(msCadastro, 0.5), 'f', 2) << " | "
          << QString::number(percentil(msCadastro, 0.95), 'f', 2) << " | "
          << QString::number(percentil(msDespacho, 0.5), 'f', 2) << " | "
          << QString::number(percentil(msDespacho, 0.95), 'f', 2) << " | " << falhas << " |\n\n";
    out() << "| check | expected | found |\n|---|---:|---:|\n";
    out() << "| numbers repeated among the clients | 0 | " << repetidosClientes << " |\n";
    out() << "| processes in the database | " << cadastrados << " | " << processos << " |\n";
    out() << "| distinct numbers in the database | " << cadastrados << " | " << numerosDistintos << " |\n";
    out() << "| counter advanced | " << cadastrados << " | " << (contadorDepois - contadorAntes) << " |\n";
    out() << "| protocols (opening + dispatch) | " << cadastrados + despachados << " | " << protocolos
          << " |\n";
    out() << "| movements (opening + dispatch) | " << cadastrados + despachados << " | " << movimentacoes
          << " |\n";
    out() << "| parties | " << cadastrados << " | " << partes << " |\n";
    out() << "| movements lost | 0 | " << perdidas << " |\n";
    out() << "| movements doubled | 0 | " << dobradas << " |\n";
    out() << "| dispatch movements not on the newest protocol | 0 | " << despachoErrado << " |\n";
    if (falhas > 0)
        out() << "\nLast failure: " << ultimaFalha << "\n";
    out() << "\n" << (ok ? "All checks passed." : "CHECKS FAILED.") << "\n";
    out().flush();
    return ok ? 0 : 1;
}
