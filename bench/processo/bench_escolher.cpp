// SPDX-License-Identifier: GPL-3.0-or-later
// Times the process chooser on a database filled by `orvel-admin generate`: for each mode a
// selective search (one process, one rare party) and a broad one (a common surname, the busiest
// sector, a common word), each statement the window runs (first page of the top level, the
// count, first page of processes of the first group) and the first screen as the clerk gets it
// (the search with the pages the visible part of the tree needs; the count runs apart, on a
// connection of its own, and is timed by itself). The written sector statement is timed beside
// the one the window runs. Prints a Markdown table.
//
//   bench_processo_escolher --conn "<libpq connection string>" [--runs 15]

#include "ArvoreLinhas.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "EscolherProcesso.h"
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
using processo::TFormEscolherProcesso;

namespace {

// Stream on stdout shared by row and main. row flushes after each line, so the table grows while
// later measurements are still running.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Median and p95 in milliseconds, plus the row count returned by the last timed run.
struct Timing
{
    double median = 0;
    double p95 = 0;
    qlonglong rows = 0;
};

// Calls run once untimed, then times it runs times and sorts the samples. The median index is
// size/2, and the p95 index is floor(size × 0.95) clamped to the last sample. With 15 runs these
// are indices 7 and 14, so p95 is the slowest run. main keeps runs at least 1, so ms is never
// empty.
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
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))], rows};
}

// The first arg call fills %1 to %3 with the three strings. Each later arg replaces the lowest
// remaining placeholder, so median, p95 and rows land in %4, %5 and %6.
void row(const QString &modo, const QString &pesquisa, const QString &medida, const Timing &t)
{
    out() << u"| %1 | %2 | %3 | %4 | %5 | %6 |\n"_s.arg(modo, pesquisa, medida)
                 .arg(t.median, 0, 'f', 2)
                 .arg(t.p95, 0, 'f', 2)
                 .arg(t.rows);
    out().flush();
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the window run without a display. A platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Mede as pesquisas da escolha de processo."_s);
    parser.addHelpOption();
    const QCommandLineOption conn(u"conn"_s, u"conexão libpq"_s, u"c"_s);
    const QCommandLineOption runsOpt(u"runs"_s, u"repetições"_s, u"n"_s, u"15"_s);
    parser.addOptions({conn, runsOpt});
    parser.process(app);
    const int runs = qMax(1, parser.value(runsOpt).toInt());

    try {
        data::Connection c(data::ConnectionParams::fromConnectionString(parser.value(conn)));
        c.open();
        // The session points at c, and the window receives this session. Both c and the window
        // live in this try block, and the window is declared later, so it is destroyed first.
        framework::Sessao sessao;
        sessao.conexao = &c;
        sessao.intunidadetrabalhoid = 1344;

        const qlonglong processos = c.scalar(u"select count(*) from tblprocesso"_s).toLongLong();
        // What the clerks type.
        const QString numero = c.scalar(u"select intnumeroprotocolo::text from tblprocesso "
                                        "order by intprocessoid desc limit 1"_s)
                                   .toString();
        // The newest party, by highest id, that is linked to exactly one process. It gives a
        // selective text search.
        const QString parteRara =
            c.scalar(u"select r.strrequerente from tblrequerente r join tblprocessorequerente pq "
                     "on pq.intrequerenteid = r.intrequerenteid group by r.intrequerenteid, r.strrequerente "
                     "having count(*) = 1 order by r.intrequerenteid desc limit 1"_s)
                .toString();
        // The highest party id as text. It parses to a positive integer, so this search takes the
        // code branch below.
        const QString codigo =
            c.scalar(u"select max(intrequerenteid)::text from tblprocessorequerente"_s).toString();
        // The sector that is the current destination of the fewest processes, ties going to the
        // lowest id. setorCheio below takes the sector with the most.
        const QString setorRaro =
            c.scalar(u"select s.strsetor from tblsetor s join tblprocessoreferencia r on "
                     u"r.intsetordestinoatualid = s.intsetorid "
                     "group by s.intsetorid, s.strsetor order by count(*), s.intsetorid limit 1"_s)
                .toString();
        const QString setorCheio =
            c.scalar(u"select s.strsetor from tblsetor s join tblprocessoreferencia r on "
                     u"r.intsetordestinoatualid = s.intsetorid "
                     "group by s.intsetorid, s.strsetor order by count(*) desc limit 1"_s)
                .toString();
        // What a clerk types of a description: its last words.
        const QString objetoRaro =
            c.scalar(u"select right(strobjeto, 20) from tblprocesso where length(strobjeto) > 30 "
                     "order by intprocessoid desc limit 1"_s)
                .toString();

        // The mode to click, the two labels printed in the table, and the text the clerk types.
        struct Pesquisa
        {
            TFormEscolherProcesso::Modo modo;
            QString nomeModo, tipo, texto;
        };
        const std::vector<Pesquisa> pesquisas{
            {TFormEscolherProcesso::Modo::Numero, u"número"_s, u"seletiva"_s, numero},
            {TFormEscolherProcesso::Modo::Requerente, u"requerente"_s, u"seletiva (parte rara)"_s, parteRara},
            {TFormEscolherProcesso::Modo::Requerente, u"requerente"_s, u"seletiva (código)"_s, codigo},
            {TFormEscolherProcesso::Modo::Requerente, u"requerente"_s, u"ampla (silva)"_s, u"silva"_s},
            {TFormEscolherProcesso::Modo::Setor, u"setor"_s, u"seletiva (setor menor)"_s, setorRaro},
            {TFormEscolherProcesso::Modo::Setor, u"setor"_s, u"ampla (setor mais cheio)"_s, setorCheio},
            {TFormEscolherProcesso::Modo::Objeto, u"objeto"_s, u"seletiva (fim de uma descrição)"_s,
             objetoRaro},
            {TFormEscolherProcesso::Modo::Objeto, u"objeto"_s, u"ampla (limpeza)"_s, u"limpeza"_s},
        };

        out() << u"Escolha de processo: %1 processos; %2 repetições, mediana e p95 em ms.\n\n"_s
                     .arg(processos)
                     .arg(runs);
        out() << "| Modo | Pesquisa | Medida | Mediana (ms) | p95 (ms) | Linhas |\n";
        out() << "|---|---|---|---:|---:|---:|\n";

        // One window is reused for every search. Each iteration clicks the mode first, so the
        // window's statements and the search match that mode.
        TFormEscolherProcesso w(nullptr, sessao);
        w.resize(980, 560);
        w.show();
        for (const Pesquisa &p : pesquisas) {
            switch (p.modo) {
            case TFormEscolherProcesso::Modo::Numero: w.NumeroClick(); break;
            case TFormEscolherProcesso::Modo::Requerente: w.RequerenteClick(); break;
            case TFormEscolherProcesso::Modo::Setor:
                w.SetorClick();
                break; // no sector in the session: no search
            case TFormEscolherProcesso::Modo::Objeto: w.ObjetoClick(); break;
            }
            // Wrapping the text in % lets the pattern match anywhere. The number statement binds
            // the raw text converted to an integer instead.
            const QString padrao = u"%"_s + p.texto + u"%"_s;
            // The statements one by one, as the window binds them.
            if (p.modo == TFormEscolherProcesso::Modo::Numero) {
                row(p.nomeModo, p.tipo, u"SqlNumero"_s, measure(runs, [&] {
                        return qlonglong(c.exec(u"select * from viewprocesso where intnumeroprotocolo = :n"_s,
                                                {{u"n"_s, p.texto.toLongLong()}})
                                             .rowCount());
                    }));
            } else {
                data::Query *grupos = nullptr;
                data::Query *conta = nullptr;
                data::Params params{{u"primeira"_s, true},
                                    {u"limite"_s, w.pageSize()},
                                    {u"limiteprocessos"_s, w.pageSize() + 1}};
                QString parametro = u"strfuncionario"_s;
                QVariant valor = padrao;
                if (p.modo == TFormEscolherProcesso::Modo::Requerente) {
                    // Text that parses to a positive integer selects the code statements and binds
                    // that integer under "codigo". Any other text binds the pattern under the
                    // default name "strfuncionario".
                    const bool digitos = p.texto.toLongLong() > 0;
                    grupos = digitos ? w.SqlRequerenteCodigo() : w.SqlRequerente();
                    conta = digitos ? w.SqlContaRequerenteCodigo() : w.SqlContaRequerente();
                    if (digitos) {
                        parametro = u"codigo"_s;
                        valor = p.texto.toLongLong();
                    }
                } else if (p.modo == TFormEscolherProcesso::Modo::Setor) {
                    grupos = w.SqlSetor();
                    conta = w.SqlContaSetor();
                    parametro = u"strsetordestino"_s;
                } else {
                    grupos = w.SqlObjeto();
                    conta = w.SqlContaObjeto();
                    parametro = u"strobjeto"_s;
                }
                // Adds the search value to the paging parameters. The count below receives only
                // this one parameter.
                params.set(parametro, valor);
                data::Result primeiro;
                // primeiro keeps the result of the last timed run, which is used afterwards to
                // pick the first group.
                row(p.nomeModo, p.tipo, grupos->objectName() + u" (1ª página)"_s, measure(runs, [&] {
                        primeiro = c.exec(grupos->sql(), params);
                        return qlonglong(primeiro.rowCount());
                    }));
                row(p.nomeModo, p.tipo, conta->objectName() + u" (contagem, em segundo plano)"_s,
                    measure(runs, [&] {
                        return c.scalar(conta->sql(), data::Params{{parametro, valor}}).toLongLong();
                    }));
                // With no rows there is no first group, so the child-page measurement is skipped.
                if (primeiro.rowCount() > 0) {
                    data::Query *filhos = nullptr;
                    data::Params fp{{u"ultimo"_s, -1}, {u"limite"_s, w.pageSize()}};
                    if (p.modo == TFormEscolherProcesso::Modo::Requerente) {
                        // The first group's bolfuncionario chooses between the employee and party
                        // child statements and the key name. Its subitem column supplies the key's
                        // value.
                        const bool funcionario = primeiro.value(0, u"bolfuncionario"_s).toInt() == 1;
                        filhos = funcionario ? w.SqlProcessosFuncionario() : w.SqlProcessosRequerente();
                        fp.set(funcionario ? u"intmatriculaid"_s : u"intrequerenteid"_s,
                               primeiro.value(0, u"subitem"_s));
                        fp.set(u"ultimaparte"_s, -1);
                    } else if (p.modo == TFormEscolherProcesso::Modo::Setor) {
                        filhos = w.SqlProcessosSetor();
                        fp.set(u"intsetordestinoid"_s, primeiro.value(0, u"subitem"_s));
                    } else {
                        filhos = w.SqlProcessosIds();
                        // In object mode, the first group's "ids" column is passed on as text.
                        fp.set(u"ids"_s, primeiro.text(0, primeiro.columnIndex(u"ids"_s)));
                    }
                    row(p.nomeModo, p.tipo, filhos->objectName() + u" (1ª página do 1º grupo)"_s,
                        measure(runs, [&] { return qlonglong(c.exec(filhos->sql(), fp).rowCount()); }));
                }
                // Sector mode also times a statement written out here over viewprocesso with
                // to_ascii and ilike, next to the window's own statement.
                if (p.modo == TFormEscolherProcesso::Modo::Setor) {
                    row(p.nomeModo, p.tipo, u"setores pelo texto escrito (todos os processos)"_s,
                        measure(runs, [&] {
                            return qlonglong(c.exec(u" select distinct strsetordestino as item, "
                                                    u"intsetordestinoid as subitem "
                                                    "from viewprocesso where to_ascii(strsetordestino) ilike "
                                                    "to_ascii(:strsetordestino) order by strsetordestino "_s,
                                                    {{u"strsetordestino"_s, padrao}})
                                                 .rowCount());
                        }));
                }
            }
            // The whole search as the clerk sees it: the first screen of the tree.
            row(p.nomeModo, p.tipo, u"primeira tela (Pesquisar)"_s, measure(runs, [&] {
                    // Each timed run shows the window, types the text and clicks search as a clerk
                    // would. The count returned is the top-level rows plus their children: 3
                    // groups with 2, 0 and 5 children give 10.
                    w.show();
                    w.edtPesquisa()->setText(p.texto);
                    w.PesquisarClick();
                    qlonglong linhas = 0;
                    for (int r = 0; r < w.arvore()->rowCount(); ++r)
                        linhas += 1 + w.arvore()->rowCount(w.arvore()->index(r, 0));
                    return linhas;
                }));
            // Processes events in 50 ms slices until the window's count finishes. Label1 then
            // holds the count's result when printed, and no count is still running when the next
            // search begins.
            while (w.counting())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            out() << u"|  | %1 | resultado: %2 |  |  |  |\n"_s.arg(p.tipo, w.Label1()->text());
        }
    } catch (const data::DatabaseError &e) {
        // Only DatabaseError is caught here. Its message is printed and the program exits with 1.
        out() << "erro: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
