// SPDX-License-Identifier: GPL-3.0-or-later
// Times the document receipt window: opened on a sector with 1,000 documents awaiting receipt,
// all of them marked, and all received in one save (one update, one automatic movement per
// document, one transaction). Prints a Markdown table.
//
//   bench_documento_receberdocumento --conn "<libpq connection string>" [--runs 5] [--pending 1000]
//
// The connection must be a superuser's: the benchmark adds a sector (99991, "Setor de Medição de
// Documentos") and documents dispatched to it, which stay in the database.

#include "Connection.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "ReceberDocumento.h"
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

// Key of the sector created for this benchmark; the session works in it and documents are sent to
// it.
constexpr int SetorMedicao = 99991;

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// One table row: the step label, the time of each run, and the row count of the last run.
struct Linha
{
    QString passo;
    std::vector<double> ms;
    int linhas = 0;
};

// Median (upper middle) and maximum of the run times. ms must not be empty, which holds because
// each Linha gets one time per run and runs is at least 1.
void imprime(const Linha &l)
{
    std::vector<double> v = l.ms;
    std::sort(v.begin(), v.end());
    out() << "| " << l.passo << " | " << QString::number(v[v.size() / 2], 'f', 2) << " | "
          << QString::number(v.back(), 'f', 2) << " | " << l.linhas << " |\n";
    out().flush();
}

// Wall-clock time of `passo` in milliseconds.
double cronometra(const std::function<void()> &passo)
{
    QElapsedTimer t;
    t.start();
    passo();
    return t.nsecsElapsed() / 1e6;
}

/// Documents of the protocol division dispatched to the measuring sector until `quantos` await
/// receipt there.
void enviaParaMedicao(data::Connection &c, int quantos)
{
    // Documents already awaiting receipt (protocol status 1) at the measuring sector; only the
    // shortfall is created. For example, 1,000 wanted with 400 pending adds 600, and after a run
    // receives them all, the next run adds the full 1,000 again.
    const int ja = c.scalar(u"select count(*) from tbldocumentoprotocolo where intsetordestinoid = :s and "
                            "intstatusprotocoloid = 1"_s,
                            {{u"s"_s, SetorMedicao}})
                       .toInt();
    if (ja >= quantos)
        return;
    data::Transaction t(c);
    // A single statement creates the missing documents, numbered after the largest key. For each
    // new document it calls the server functions for the registration movement and for the
    // protocol to the measuring sector, all inside the transaction.
    c.exec(
        u"with novos as (insert into tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, "
        "intmunicipiocomarcaid, intstatusdocumentoid, bolsegredo, intsetorid, intorgaoid, strtitulo, "
        "intdocumentotipoassuntoid) select (base.ultimo + k) || '/2099-MED', localtimestamp, (select "
        "min(inttipodocumentoid) "
        "from tbldocumento), 1, 1, 'N', 1344, 1, 'MEDICAO', 1 from generate_series(1, :n) as k, (select "
        "coalesce(max(intdocumentoid), 0) as ultimo from tbldocumento) as base returning "
        "intdocumentoid) select gerardocumentomovimentacaoautomatica(intdocumentoid, 5, cast(localtimestamp "
        "as timestamp), 'Movimentação automática de cadastro do documento.', 1344), "
        "gerardocumentoprotocolo(intdocumentoid, cast(localtimestamp as timestamp), 1344, 1002, NULL, :s, 0, "
        "1) from novos"_s,
        {{u"s"_s, SetorMedicao}, {u"n"_s, quantos - ja}});
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is forced here, even when another platform is set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Mede a janela de recebimento de documentos."_s);
    parser.addHelpOption();
    const QCommandLineOption connOpt(u"conn"_s, u"conexão libpq"_s, u"c"_s);
    const QCommandLineOption runsOpt(u"runs"_s, u"repetições"_s, u"n"_s, u"5"_s);
    const QCommandLineOption pendingOpt(u"pending"_s, u"documentos a receber"_s, u"n"_s, u"1000"_s);
    parser.addOptions({connOpt, runsOpt, pendingOpt});
    parser.process(app);
    if (!parser.isSet(connOpt)) {
        out() << "bench_documento_receberdocumento: --conn é obrigatório\n";
        return 2;
    }
    // Both counts are at least 1; a value that is not a number gives 0 and so becomes 1.
    const int runs = std::max(1, parser.value(runsOpt).toInt());
    const int pendentes = std::max(1, parser.value(pendingOpt).toInt());

    try {
        data::Connection c(data::ConnectionParams::fromConnectionString(parser.value(connOpt)));
        c.open();
        framework::ScriptedDialogs dialogs;
        framework::Sessao sessao;
        sessao.conexao = &c;
        // Clerk 1003 working in the measuring sector, so the window opens on the documents sent
        // there.
        sessao.intmatriculaid = 1003;
        sessao.intunidadetrabalhoid = SetorMedicao;

        // Creates the measuring sector on first use; later runs find it and skip the insert.
        if (c.scalar(u"select count(*) from tblsetor where intsetorid = :s"_s, {{u"s"_s, SetorMedicao}})
                .toInt()
            == 0)
            c.exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) values "
                   "(:s, 'Setor de Medição de Documentos', 'N', 1)"_s,
                   {{u"s"_s, SetorMedicao}});

        out() << "| passo | mediana (ms) | máximo (ms) | linhas |\n|---|---:|---:|---:|\n";
        Linha abrir{u"Receber: abrir a janela (as duas listas)"_s, {}, 0};
        Linha marcar{u"Receber: marcar todos, um a um"_s, {}, 0};
        Linha salvar{u"Receber: salvar (um update, uma movimentação por documento, uma transação)"_s, {}, 0};
        for (int r = 0; r < runs; ++r) {
            // Topped up before every run, since the previous run received all of them.
            enviaParaMedicao(c, pendentes);
            documento::TFormReceberDocumento janela(nullptr, sessao);
            abrir.ms.push_back(cronometra([&] { janela.show(); }));
            abrir.linhas = janela.SqlPrincipal()->rowCount();
            marcar.ms.push_back(cronometra([&] {
                // The loop ends only when the main list is empty, so each Receber call has to move
                // a row out of it.
                while (!janela.SqlPrincipal()->isEmpty())
                    janela.Receber();
            }));
            marcar.linhas = int(janela.marcados().size());
            // Queued before the save, so the confirmation the save asks for is answered yes.
            dialogs.answerConfirm(true);
            salvar.ms.push_back(cronometra([&] { janela.SalvarClick(); }));
            // Any message other than success stops the benchmark with that message, before any
            // timing row is printed.
            if (dialogs.lastMessage() != u"Documentos Recebidos!"_s)
                throw data::DatabaseError(u"o recebimento falhou: "_s + dialogs.lastMessage());
            salvar.linhas = marcar.linhas;
            dialogs.clear();
            janela.close();
        }
        imprime(abrir);
        imprime(marcar);
        imprime(salvar);
    } catch (const std::exception &e) {
        // Database errors print their own message; other exceptions print what().
        const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
        out() << "bench_documento_receberdocumento: "
              << (db ? db->message() : QString::fromLocal8Bit(e.what())) << "\n";
        return 1;
    }
    return 0;
}
