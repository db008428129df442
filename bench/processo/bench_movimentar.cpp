// SPDX-License-Identifier: GPL-3.0-or-later
// Times the dispatch, receipt and cancellation windows on a database filled by
// `orvel-admin generate`: the dispatch window opened on a process with 200 movements, the receipt
// window opened on a sector with 1,000 protocols awaiting receipt, and those 1,000 processes
// received in one save. Prints a Markdown table.
//
//   bench_processo_movimentar --conn "<libpq connection string>" [--runs 10] [--pending 1000]
//
// The connection must be the program's login or a superuser; the benchmark adds a sector
// (99990, "Setor de Medição") and dispatches processes to it, which stays in the database.

#include "Connection.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "MovimentarProcesso.h"
#include "Query.h"
#include "ReceberProcesso.h"
#include "Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace orvel;

namespace {

// Sector id that is inserted if missing and receives the dispatched processes. The sector and
// those protocols stay in the database after the run.
constexpr int SetorMedicao = 99990;

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

struct Linha
{
    QString passo;
    std::vector<double> ms;
    int linhas = 0;
};

// Prints the median (index size/2) and the maximum of the samples. Every caller pushes one sample
// per run and runs is at least 1, so ms is never empty.
void imprime(const Linha &l)
{
    std::vector<double> v = l.ms;
    std::sort(v.begin(), v.end());
    out() << "| " << l.passo << " | " << QString::number(v[v.size() / 2], 'f', 2) << " | "
          << QString::number(v.back(), 'f', 2) << " | " << l.linhas << " |\n";
    out().flush();
}

// Wall time of one call to passo, in milliseconds, taken from a nanosecond timer.
double cronometra(const std::function<void()> &passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    return t.nsecsElapsed() / 1e6;
}

/// A process with at least 200 movements; made when the court has none.
int processoLongo(data::Connection &c)
{
    // Reuses any process that already has at least 200 movement rows.
    const QVariant achado = c.scalar(
        u"select intprocessoid from tblmovimentacao group by intprocessoid having count(*) >= 200 limit 1"_s);
    if (!achado.isNull())
        return achado.toInt();
    // Otherwise takes the lowest process id whose current protocol has status 2.
    const int p =
        c.scalar(u"select r.intprocessoid from tblprocessoreferencia r join tblprotocolo p using "
                 "(intprotocoloid) where p.intstatusprotocoloid = 2 order by r.intprocessoid limit 1"_s)
            .toInt();
    data::Transaction t(c);
    // For each k from 1 to 100 it creates a protocol dated 100 − k days ago, plus two automatic
    // movements one and two hours later. So k = 1 is 99 days ago and k = 100 is today, adding 200
    // automatic movements. Everything commits in one transaction.
    c.exec(
        u"select gerarprotocolo(:p, cast(localtimestamp - (100 - k) * interval '1 day' as timestamp), 1344, "
        "1002, cast(localtimestamp - (100 - k) * interval '1 day' + interval '1 hour' as timestamp), 1400, "
        "1003, 1), gerarmovimentacaoautomatica(:p, 6, cast(localtimestamp - (100 - k) * interval '1 day' + "
        "interval '1 hour' as timestamp), 'Movimentação automática de recebimento do processo.', 1400), "
        "gerarmovimentacaoautomatica(:p, 2, cast(localtimestamp - (100 - k) * interval '1 day' + interval "
        "'2 hours' as timestamp), 'Despacho de medição.', 1400) from generate_series(1, 100) as k"_s,
        {{u"p"_s, p}});
    t.commit();
    return p;
}

/// Dispatches `quantos` processes to the measuring sector, awaiting receipt there.
void enviaParaMedicao(data::Connection &c, int quantos)
{
    // Takes up to quantos processes whose current protocol has status 2 and a destination other
    // than SetorMedicao, lowest ids first. Each gets a protocol from its current destination to
    // SetorMedicao, all in one transaction.
    data::Transaction t(c);
    c.exec(
        u"select gerarprotocolo(r.intprocessoid, cast(localtimestamp as timestamp), p.intsetordestinoid, 0, "
        "NULL, :s, 0, 1) from tblprocessoreferencia r join tblprotocolo p using (intprotocoloid) where "
        "p.intstatusprotocoloid = 2 and p.intsetordestinoid <> :s order by r.intprocessoid limit :n"_s,
        {{u"s"_s, SetorMedicao}, {u"n"_s, quantos}});
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Set unconditionally, replacing any platform already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Mede as janelas de movimentação e recebimento de processos."_s);
    parser.addHelpOption();
    const QCommandLineOption connOpt(u"conn"_s, u"conexão libpq"_s, u"c"_s);
    const QCommandLineOption runsOpt(u"runs"_s, u"repetições"_s, u"n"_s, u"10"_s);
    const QCommandLineOption pendingOpt(u"pending"_s, u"protocolos a receber"_s, u"n"_s, u"1000"_s);
    parser.addOptions({connOpt, runsOpt, pendingOpt});
    parser.process(app);
    if (!parser.isSet(connOpt)) {
        out() << "bench_processo_movimentar: --conn é obrigatório\n";
        return 2;
    }
    // Both values are at least 1, so every Linha gets at least one sample.
    const int runs = std::max(1, parser.value(runsOpt).toInt());
    const int pendentes = std::max(1, parser.value(pendingOpt).toInt());

    try {
        data::Connection c(data::ConnectionParams::fromConnectionString(parser.value(connOpt)));
        c.open();
        // Scripted dialogs: the save's confirmation is answered through them, and their last
        // message is how the save is judged.
        framework::ScriptedDialogs dialogs;
        framework::Sessao sessao;
        sessao.conexao = &c;
        sessao.intmatriculaid = 1003;

        // The first run creates the measuring sector. Later runs find it and skip the insert.
        if (c.scalar(u"select count(*) from tblsetor where intsetorid = :s"_s, {{u"s"_s, SetorMedicao}})
                .toInt()
            == 0)
            c.exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) values "
                   "(:s, 'Setor de Medição', 'N', 1)"_s,
                   {{u"s"_s, SetorMedicao}});

        out() << "| passo | mediana (ms) | máximo (ms) | linhas |\n|---|---:|---:|---:|\n";

        // ---- Dispatch window on a long history.
        const int longo = processoLongo(c);
        // The session's sector is set to the long process's current destination before the window
        // opens.
        sessao.intunidadetrabalhoid =
            c.scalar(u"select intsetordestinoatualid from tblprocessoreferencia where intprocessoid = :p"_s,
                     {{u"p"_s, longo}})
                .toInt();
        {
            // The same window is shown and closed on each run. The row count is read from
            // SqlPrincipal after each show.
            processo::TFormMovimentarProcesso janela(nullptr, sessao);
            janela.intProcessoId()->setText(QString::number(longo));
            Linha abrir{u"Movimentar: abrir a janela (histórico, cabeçalho, listas, protocolo)"_s, {}, 0};
            for (int r = 0; r < runs; ++r) {
                abrir.ms.push_back(cronometra([&] { janela.show(); }));
                abrir.linhas = janela.SqlPrincipal()->rowCount();
                janela.close();
            }
            imprime(abrir);
        }
        const QString historico =
            u"SELECT viewmovimentacao.*, viewsetor.strsetor FROM viewmovimentacao inner join viewsetor on "
            "viewmovimentacao.intsetorid = viewsetor.intsetorid WHERE intProcessoId = :intProcessoId ORDER "
            "BY "
            "dtaMovimentacao DESC"_s;
        // The statements behind opening the window, each timed alone with the long process's id
        // bound. There is no warm-up run, so the first run counts toward the maximum.
        for (
            const auto &[nome, sql] : std::vector<std::pair<QString, QString>>{
                {u"Movimentar: histórico"_s, historico},
                {u"Movimentar: viewprocesso do cabeçalho"_s,
                 u"SELECT * FROM ViewProcesso WHERE intProcessoId = :intProcessoId"_s},
                {u"Movimentar: protocolo mais recente"_s,
                 u"select * from tblprotocolo where intprocessoid = :intProcessoId order by dtaenvio desc limit 1"_s}}) {
            Linha l{nome, {}, 0};
            for (int r = 0; r < runs; ++r)
                l.ms.push_back(cronometra([&, sql = sql] {
                    l.linhas = c.exec(sql, {{u"intProcessoId"_s, longo}}).rowCount();
                }));
            imprime(l);
        }

        // ---- Receipt window on a sector with many pending protocols.
        sessao.intunidadetrabalhoid = SetorMedicao;
        // Counts protocols already pending (status 1) at the measuring sector, such as those left
        // by a previous run. Only the difference is sent.
        const int jaPendentes =
            c.scalar(u"select count(*) from tblprotocolo where intsetordestinoid = :s and "
                     "intstatusprotocoloid = 1"_s,
                     {{u"s"_s, SetorMedicao}})
                .toInt();
        if (jaPendentes < pendentes)
            enviaParaMedicao(c, pendentes - jaPendentes);
        Linha abrir{u"Receber: abrir a janela (as duas listas)"_s, {}, 0};
        Linha marcar{u"Receber: marcar todos, um a um"_s, {}, 0};
        Linha salvar{u"Receber: salvar (um update, uma movimentação por processo)"_s, {}, 0};
        for (int r = 0; r < runs; ++r) {
            // A new window on each run, so both lists are loaded again after the previous run's
            // protocols were sent back.
            processo::TFormReceberProcesso janela(nullptr, sessao);
            abrir.ms.push_back(cronometra([&] { janela.show(); }));
            abrir.linhas = janela.SqlAReceber()->rowCount();
            marcar.ms.push_back(cronometra([&] {
                // The loop ends only if each marking call leaves SqlAReceber shorter. marcados
                // then holds everything that was marked.
                while (!janela.SqlAReceber()->isEmpty())
                    janela.dbgAReceberMarca();
            }));
            marcar.linhas = int(janela.marcados().size());
            // Queued before SalvarClick, so the save's confirmation is answered yes.
            dialogs.answerConfirm(true);
            salvar.ms.push_back(cronometra([&] { janela.SalvarClick(); }));
            salvar.linhas = int(janela.marcados().size());
            // The save is judged by the text of the final message. Any other text aborts the run
            // with that message.
            if (dialogs.lastMessage() != u"Processos Recebidos!"_s)
                throw data::DatabaseError(u"o recebimento falhou: "_s + dialogs.lastMessage());
            salvar.linhas = marcar.linhas;
            dialogs.clear();
            janela.close();
            // Sent back to the same sector for the next run.
            c.exec(u"select gerarprotocolo(r.intprocessoid, cast(localtimestamp as timestamp), :s, 0, NULL, "
                   u":s, 0, 1) "
                   "from tblprocessoreferencia r join tblprotocolo p using (intprotocoloid) where "
                   "p.intsetordestinoid = :s and p.intstatusprotocoloid = 2"_s,
                   {{u"s"_s, SetorMedicao}});
        }
        imprime(abrir);
        imprime(marcar);
        imprime(salvar);
    } catch (const std::exception &e) {
        // A database error prints its own message, and any other exception prints its what() text.
        // Both exit with 1.
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        out() << "bench_processo_movimentar: " << (db ? db->message() : QString::fromLocal8Bit(e.what()))
              << "\n";
        return 1;
    }
    return 0;
}
