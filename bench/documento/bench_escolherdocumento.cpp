// SPDX-License-Identifier: GPL-3.0-or-later
// Times the document chooser on a database filled by `orvel-admin generate`: for each mode a
// selective search (one number, a small sector, a rare party) and a broad one (a year's numbers of
// the busiest sector, the busiest sector, a common surname), in consultation and in movement, each
// its two statements (the items, the document lines) and the whole search as the clerk gets it
// (the tree filled and expanded). Prints a Markdown table.
//
//   bench_documento_escolherdocumento --conn "<libpq connection string>" [--runs 15]

#include "ArvoreLinhas.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "EscolherDocumento.h"
#include "Query.h"
#include "Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace orvel;
using documento::TFormEscolherDocumento;

namespace {

// Shared stdout stream for the table; row flushes after each line, so results show while later
// searches still run.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Result of one measurement: median and 95th percentile in milliseconds, and the row count
// returned by the last timed run.
struct Timing
{
    double median = 0;
    double p95 = 0;
    qlonglong rows = 0;
};

// Runs `run` once untimed, then `runs` times timed. runs must be at least 1, which main ensures,
// because the indexing below reads from ms[0] upward.
Timing measure(int runs, const std::function<qlonglong()> &run)
{
    run(); // plans and caches warm once
    std::vector<double> ms;
    qlonglong rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        rows = run();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // The median is the upper middle element. p95 is the element at floor(0.95 × count), capped at
    // the last: with 15 runs it is index 14, the maximum, and with 100 runs it is index 95.
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))], rows};
}

// One Markdown row: mode, search and measure labels, then the two times with two decimals and the
// row count.
void row(const QString &modo, const QString &pesquisa, const QString &medida, const Timing &t)
{
    out() << u"| %1 | %2 | %3 | %4 | %5 | %6 |\n"_s.arg(modo, pesquisa, medida)
                 .arg(t.median, 0, 'f', 2)
                 .arg(t.p95, 0, 'f', 2)
                 .arg(t.rows);
    out().flush();
}

} // namespace

// Takes its search texts from the data itself, then times each search on one chooser window of the
// busiest sector, in consultation and in movement. The window's two statements are also run
// directly on the connection.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Mede as pesquisas da escolha de documento."_s);
    parser.addHelpOption();
    const QCommandLineOption conn(u"conn"_s, u"conexão libpq"_s, u"c"_s);
    const QCommandLineOption runsOpt(u"runs"_s, u"repetições"_s, u"n"_s, u"15"_s);
    parser.addOptions({conn, runsOpt});
    parser.process(app);
    const int runs = qMax(1, parser.value(runsOpt).toInt());

    try {
        data::Connection c(data::ConnectionParams::fromConnectionString(parser.value(conn)));
        c.open();
        framework::Sessao sessao;
        sessao.conexao = &c;

        // Total number of documents, used only in the header.
        const qlonglong documentos = c.scalar(u"select count(*) from tbldocumento"_s).toLongLong();
        // The busiest sector owns the broad searches; a clerk of it moves documents.
        const int setorCheio = c.scalar(u"select intsetorid from tbldocumento group by intsetorid "
                                        "order by count(*) desc limit 1"_s)
                                   .toInt();
        // Newest number of the busiest sector (highest key); its first character alone serves as
        // the broad number search.
        const QString numero = c.scalar(u"select strnumerodocumento from tbldocumento where intsetorid = :s "
                                        "order by intdocumentoid desc limit 1"_s,
                                        {{u"s"_s, setorCheio}})
                                   .toString();
        // "12" of "123/2025-DIA": every number of the sector that starts alike.
        const QString numeroAmplo = numero.left(1);
        // Destination sector with the fewest documents; ties go to the alphabetically first, so
        // repeated benchmark runs pick the same sector.
        const QString setorRaro =
            c.scalar(u"select strsetordestino from viewdocumento where strsetordestino is not null "
                     "group by strsetordestino order by count(*), strsetordestino limit 1"_s)
                .toString();
        const QString setorAmplo =
            c.scalar(u"select strsetordestino from viewdocumento where strsetordestino is not null "
                     "group by strsetordestino order by count(*) desc limit 1"_s)
                .toString();
        // The least frequent party name, with ties broken the same way as for the rare sector.
        const QString parteRara =
            c.scalar(u"select strfuncionario from viewdocumentorequerente group by strfuncionario "
                     "order by count(*), strfuncionario limit 1"_s)
                .toString();
        // The most common first space-separated word of the party names.
        const QString sobrenome =
            c.scalar(u"select split_part(strfuncionario, ' ', 1) from viewdocumentorequerente "
                     "group by 1 order by count(*) desc limit 1"_s)
                .toString();

        // One search to time: the chooser mode, the mode and search labels for the table, and the
        // text typed.
        struct Pesquisa
        {
            TFormEscolherDocumento::Modo modo;
            QString nomeModo, tipo, texto;
        };
        const std::vector<Pesquisa> pesquisas{
            {TFormEscolherDocumento::Modo::Numero, u"número"_s, u"seletiva"_s, numero},
            {TFormEscolherDocumento::Modo::Numero, u"número"_s, u"ampla (\"%1\")"_s.arg(numeroAmplo),
             numeroAmplo},
            {TFormEscolherDocumento::Modo::Setor, u"setor"_s, u"seletiva (setor menor)"_s, setorRaro},
            {TFormEscolherDocumento::Modo::Setor, u"setor"_s, u"ampla (setor mais cheio)"_s, setorAmplo},
            {TFormEscolherDocumento::Modo::Funcionario, u"funcionário"_s, u"seletiva (parte rara)"_s,
             parteRara},
            {TFormEscolherDocumento::Modo::Funcionario, u"funcionário"_s, u"ampla (\"%1\")"_s.arg(sobrenome),
             sobrenome},
        };

        out()
            << u"Escolha de documento: %1 documentos; setor do escrevente %2; %3 repetições, mediana e p95 em ms.\n\n"_s
                   .arg(documentos)
                   .arg(setorCheio)
                   .arg(runs);
        out() << "| Modo | Pesquisa | Medida | Mediana (ms) | p95 (ms) | Linhas |\n";
        out() << "|---|---|---|---:|---:|---:|\n";

        // Set before the window is built; the same window is reused for all twelve searches.
        sessao.intunidadetrabalhoid = setorCheio;
        TFormEscolherDocumento w(nullptr, sessao);
        w.resize(980, 560);
        w.show();
        // Consultation first, then movement, each over all six searches.
        for (const bool consulta : {true, false}) {
            sessao.bolconsultadocumento = consulta;
            const QString tipoLista = consulta ? u"consulta"_s : u"movimentação"_s;
            for (const Pesquisa &p : pesquisas) {
                switch (p.modo) {
                case TFormEscolherDocumento::Modo::Numero: w.NumeroClick(); break;
                case TFormEscolherDocumento::Modo::Setor:
                    w.NumeroClick();
                    w.SetorClick();
                    break; // no sector name: no search
                case TFormEscolherDocumento::Modo::Funcionario: w.FuncionarioClick(); break;
                }
                const QString nome = p.nomeModo + u" (" + tipoLista + u')';
                // Timed as the clerk sees it: type the text, search, then count tree lines as
                // top-level items plus their children (items with 2, 0 and 5 children give 10).
                row(nome, p.tipo, u"Pesquisar (itens, documentos e árvore)"_s, measure(runs, [&] {
                        w.edtPesquisa()->setText(p.texto);
                        w.PesquisarClick();
                        qlonglong linhas = 0;
                        for (int r = 0; r < w.arvore()->rowCount(); ++r)
                            linhas += 1 + w.arvore()->rowCount(w.arvore()->index(r, 0));
                        return linhas;
                    }));
                // Pattern bound to the main statement: the text normalised by TrataNumeroDoc,
                // trimmed, with '%' appended.
                const QString padrao = TFormEscolherDocumento::TrataNumeroDoc(p.texto).trimmed() + u'%';
                // First parameter name of the statement, or an empty string if it has none.
                const QString parametro = w.SqlPrincipal()->paramNames().value(0);
                // Runs the statement text directly on the connection, leaving out the window's
                // filling of the tree.
                row(nome, p.tipo, u"SqlPrincipal (itens)"_s, measure(runs, [&] {
                        return qlonglong(c.exec(w.SqlPrincipal()->sql(), {{parametro, padrao}}).rowCount());
                    }));
                data::Params params{{parametro, padrao}};
                // In movement, the document statement also takes the clerk's sector.
                if (!consulta)
                    params.set(u"intsetorid"_s, setorCheio);
                row(nome, p.tipo, u"SqlNo (documentos)"_s,
                    measure(runs, [&] { return qlonglong(c.exec(w.SqlNo()->sql(), params).rowCount()); }));
                // Extra line with the window's result label after the last timed search.
                out() << u"|  | %1 | resultado: %2 |  |  |  |\n"_s.arg(p.tipo, w.Label1()->text());
            }
        }
    } catch (const data::DatabaseError &e) {
        // A database error stops the table where it is and exits with 1.
        out() << "erro: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
