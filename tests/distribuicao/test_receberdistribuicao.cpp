// SPDX-License-Identifier: GPL-3.0-or-later
// The employee's receipt and dispatch window against a copy of the demo database: the two lists
// (only the user's, only in the user's sector, only with a known distributing employee), the
// stamps on exactly the chosen row by button, Enter and double click, dispatching again, rows
// another workstation changed first, a failing stamp, the commands following the list entered,
// and Localizar on the focused list.

#include "DistribuicaoFixture.h"

#include "CommandRegistry.h"
#include "DataGrid.h"
#include "DistribuicaoProcesso.h"
#include "Localizar.h"
#include "Query.h"
#include "ReceberDistribuicao.h"
#include "RegistroDistribuicao.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::distribuicao::TFormReceberDistribuicao;

namespace {

// Reads intdistribuicaoid from each row by index, in the order the list shows them, so tests can
// check both which rows a list holds and where each one sits.
QList<qlonglong> ids(data::Query *q)
{
    QList<qlonglong> out;
    for (int r = 0; r < q->rowCount(); ++r)
        out.append(q->valueAt(r, q->fieldIndex(u"intdistribuicaoid"_s)).toLongLong());
    return out;
}

// Returns locate's result, so callers wrap it in QVERIFY to fail when the row is not listed at
// all; on success the query's current row is that distribution, which is the row the form's
// commands act on.
bool seleciona(data::Query *q, qlonglong distribuicao)
{
    return q->locate(u"intdistribuicaoid"_s, distribuicao);
}

} // namespace

// Each slot starts from a freshly reset copy of the demo data, logged on as employee 1004 in
// sector 1356. The helpers insert processes and distributions whose times are relative to the
// database clock, so ordering and freshness checks hold whenever the suite runs.
class ReceberDistribuicaoTest : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole test case and reset before every slot by init.
    std::unique_ptr<test::DistribuicaoFixture> fx;
    // Never reset by init, so protocol numbers keep growing across slots and no two processes made
    // in one run share a number: the first call yields 9200002026, the next 9200002027.
    qlonglong m_proximoNumero = 9200002026;

    // Runs a single-value query through the fixture and reads it as int, as for the count(*)
    // checks.
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    // Defaults to the user's sector 1356. It takes the next protocol number, names the process
    // after that number and returns the id novoProcesso gives back.
    int processo(int setor = 1356)
    {
        const qlonglong numero = m_proximoNumero++;
        return fx->novoProcesso(numero, setor, u"Processo do teste nº %1"_s.arg(numero));
    }
    /// A distribution made `horas` hours from now (the newest head the lists), received and
    /// dispatched back at the given hours before now when asked.
    qlonglong distribuicao(int processo, qlonglong destino, int horas = 1, int setor = 1356,
                           qlonglong origem = 1012, QVariant recebidoHa = {}, QVariant devolvidoHa = {})
    {
        // A null recebidoHa or devolvidoHa turns the subtraction into SQL null, so the stamp stays
        // empty. For example, recebidoHa 3 sets dtarecebimento three hours back. A negative horas
        // places the distribution in the past instead.
        return fx
            ->scalar(u"insert into tbldistribuicao (intprocessoid, dtadistribuicao, "
                     "intfuncionarioorigemid, intfuncionariodestinoid, intsetorid, dtarecebimento, "
                     "dtadevolucao) values (:p, localtimestamp + :h * interval '1 hour', :o, :d, :s, "
                     "localtimestamp - :r * interval '1 hour', localtimestamp - :v * interval "
                     "'1 hour') returning intdistribuicaoid"_s,
                     {{u"p"_s, processo},
                      {u"h"_s, horas},
                      {u"o"_s, origem},
                      {u"d"_s, destino},
                      {u"s"_s, setor},
                      {u"r"_s, recebidoHa},
                      {u"v"_s, devolvidoHa}})
            .toLongLong();
    }
    // Column 0 is dtarecebimento and column 1 is dtadevolucao. The two flags tell a stamp made
    // within the last minute, that is by the form, from a preset one; a null stamp makes its flag
    // null, which reads as false.
    data::Result linha(qlonglong distribuicao)
    {
        return fx->rows(u"select dtarecebimento, dtadevolucao, dtarecebimento > localtimestamp - "
                        "interval '1 minute' as recebidaagora, dtadevolucao > localtimestamp - interval "
                        "'1 minute' as devolvidaagora from tbldistribuicao where intdistribuicaoid = :d"_s,
                        {{u"d"_s, distribuicao}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DistribuicaoFixture>(u"distribuicao_receberdistribuicao"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    // The same logon in every slot means the lists always belong to employee 1004 in sector 1356
    // unless a test logs on again.
    void init()
    {
        fx->reset();
        fx->logon(1004, 1356, u"Divisão de Distribuição"_s);
    }
    void cleanup()
    {
        // Cleared because theMainWindowsCommandsOpenTheWindows registers windows into this
        // process-wide singleton, and later slots must not inherit them.
        framework::CommandRegistry::instance().clear();
        fx->finish();
    }

    // registerWindows adds both commands, and createWindow builds each window by name with no
    // parent; qobject_cast confirms each name yields its concrete form type.
    void theMainWindowsCommandsOpenTheWindows()
    {
        auto &registro = framework::CommandRegistry::instance();
        distribuicao::registerWindows(registro);
        const auto distribuir = registro.createWindow(u"DistribuirProcesso2"_s, nullptr, fx->sessao);
        const auto receber = registro.createWindow(u"ReceberProcesso2"_s, nullptr, fx->sessao);
        QVERIFY(qobject_cast<distribuicao::TFormDistribuicaoProcesso *>(distribuir.get()));
        QVERIFY(qobject_cast<TFormReceberDistribuicao *>(receber.get()));
    }

    // Beside the rows that must show, it adds one row excluded by each rule: destination 1010,
    // sector 7 (pending and received) and origin 99999, which tblfuncionario lacks.
    void listsOnlyTheUsersDistributionsInTheSector()
    {
        const int p = processo();
        const qlonglong aReceber = distribuicao(p, 1004, 1);
        // Distributed two hours ahead and received three hours ago.
        const qlonglong recebida = distribuicao(p, 1004, 2, 1356, 1012, 3);
        // Received five hours ago and dispatched four hours ago; it stays among Recebidos.
        const qlonglong devolvida = distribuicao(p, 1004, 3, 1356, 1012, 5, 4);
        const qlonglong deOutro = distribuicao(p, 1010, 1);
        const qlonglong outroSetor = distribuicao(processo(7), 1004, 1, 7, 1013);
        const qlonglong outroSetorRecebida = distribuicao(processo(7), 1004, 1, 7, 1013, 2);
        // Distributed by someone the employee catalogue does not know.
        const qlonglong semOrigem = distribuicao(p, 1004, 1, 1356, 99999);
        const qlonglong semOrigemRecebida = distribuicao(p, 1004, 1, 1356, 99999, 1);

        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Receber/Despachar Processos"_s);
        QCOMPARE(form.Salvar()->text(), u"&Receber"_s);
        QVERIFY(form.Salvar()->isEnabled());
        QVERIFY(!form.Despachar()->isEnabled());
        for (QToolButton *b : {form.Inserir(), form.Imprimir(), form.Apagar()})
            QVERIFY(!b->isVisibleTo(&form));
        QCOMPARE(form.findChild<QGroupBox *>(u"PanelAReceber"_s)->title(), u"A Receber"_s);
        QCOMPARE(form.findChild<QGroupBox *>(u"PanelRecebidos"_s)->title(), u"Recebidos"_s);
        // Checks the heading of column 7 in the lower grid.
        QCOMPARE(form.dbgRecebidos()->model()->headerData(7, Qt::Horizontal).toString(), u"Data Despacho"_s);

        const QList<qlonglong> listaAReceber = ids(form.SqlPrincipal());
        const QList<qlonglong> listaRecebidos = ids(form.SqlRecebidos());
        // The inner join on tblfuncionario mirrors the rule that drops rows whose distributing
        // employee is unknown, so the expected count excludes the 99999 rows exactly as the list
        // must.
        QCOMPARE(
            listaAReceber.size(),
            count(u"select count(*) from tbldistribuicao d join tblfuncionario f on f.intmatriculaid = "
                  "d.intfuncionarioorigemid where d.intfuncionariodestinoid = 1004 and d.intsetorid = 1356 "
                  "and d.dtarecebimento is null"_s));
        QCOMPARE(
            listaRecebidos.size(),
            count(u"select count(*) from tbldistribuicao d join tblfuncionario f on f.intmatriculaid = "
                  "d.intfuncionarioorigemid where d.intfuncionariodestinoid = 1004 and d.intsetorid = 1356 "
                  "and d.dtarecebimento is not null"_s));
        // Distributed an hour from now, it is the newest of the user's pending rows and so must
        // head the upper list.
        QCOMPARE(listaAReceber.first(), aReceber);
        QVERIFY(listaRecebidos.contains(recebida) && listaRecebidos.contains(devolvida));
        // Received most recently first: 3 hours ago before 5 hours ago.
        QVERIFY(listaRecebidos.indexOf(recebida) < listaRecebidos.indexOf(devolvida));
        for (qlonglong nunca : {deOutro, outroSetor, outroSetorRecebida, semOrigem, semOrigemRecebida})
            QVERIFY(!listaAReceber.contains(nunca) && !listaRecebidos.contains(nunca));
        // The demo data has one of each for 1004 in 1356 (acknowledged, to acknowledge, dispatched).
        QVERIFY(listaAReceber.size() >= 2);
        // Upper: aReceber plus the demo pending row makes 2. Lower: recebida and devolvida plus
        // the demo acknowledged and dispatched rows makes 4.
        QVERIFY(listaRecebidos.size() >= 4);

        // The employee name comes from joining origin 1012. The dispatch time is null because no
        // devolvidoHa was given.
        QVERIFY(seleciona(form.SqlRecebidos(), recebida));
        QCOMPARE(form.SqlRecebidos()->text(u"strfuncionario"_s), u"Rogério Mendes Barbosa"_s);
        QVERIFY(form.SqlRecebidos()->isNull(u"dtadevolucao"_s));
    }

    // The three ways the user can trigger a receipt; each runs the same checks below.
    void receivesExactlyTheChosenRow_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("button") << u"botão"_s;
        QTest::newRow("Enter on the list") << u"Enter"_s;
        QTest::newRow("double click") << u"duplo clique"_s;
    }

    void receivesExactlyTheChosenRow()
    {
        QFETCH(QString, como);
        // One process distributed twice to the user and once to a colleague.
        const int p = processo();
        // primeira, three hours ahead, sorts above escolhida at two hours, so the chosen row is
        // never the first one in the list.
        const qlonglong primeira = distribuicao(p, 1004, 3);
        const qlonglong escolhida = distribuicao(p, 1004, 2);
        const qlonglong colega = distribuicao(p, 1010, 1);

        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(seleciona(form.SqlPrincipal(), escolhida));
        // Not the row a careless stamp would take (the first).
        QVERIFY(form.SqlPrincipal()->recNo() > 1);
        // recNo counts from 1 and grid rows from 0, so recNo 2 gives grid row 1.
        const int linhaEscolhida = form.SqlPrincipal()->recNo() - 1;
        const int recebidos = form.SqlRecebidos()->rowCount();

        // "No" first: nothing happens.
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Executar Operação de Recebimento?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        // dtarecebimento still null proves that the unconfirmed attempt stamped nothing.
        QVERIFY(linha(escolhida).isNull(0, 0));

        // The yes answer is queued before the trigger, because the confirmation is asked during
        // the click or keystroke.
        fx->dialogs->answerConfirm(true);
        if (como == u"botão") {
            form.Salvar()->click();
        } else if (como == u"Enter") {
            form.dbgAReceber()->setFocus();
            QTest::keyClick(form.dbgAReceber(), Qt::Key_Return);
            // Receiving by Enter must leave focus on the list.
            QVERIFY(form.dbgAReceber()->hasFocus());
        } else {
            // Acts whatever the buttons say.
            form.Salvar()->setEnabled(false);
            // The single click first makes the cell current, so the double click lands on the
            // chosen row.
            const QModelIndex celula = form.dbgAReceber()->model()->index(linhaEscolhida, 0);
            QTest::mouseClick(form.dbgAReceber()->viewport(), Qt::LeftButton, {},
                              form.dbgAReceber()->visualRect(celula).center());
            QTest::mouseDClick(form.dbgAReceber()->viewport(), Qt::LeftButton, {},
                               form.dbgAReceber()->visualRect(celula).center());
        }
        // Exactly one message, so the row was stamped once whichever way was used.
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo recebido com sucesso."_s});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QVERIFY(linha(escolhida).value(0, u"recebidaagora"_s).toBool());
        // The user's other distribution of the same process and the colleague's stay unstamped, so
        // the stamp targets the row id and not the process.
        QVERIFY(linha(primeira).isNull(0, 0));
        QVERIFY(linha(colega).isNull(0, 0));
        // The row moved from the upper list to the top of the lower one.
        QVERIFY(!ids(form.SqlPrincipal()).contains(escolhida));
        // With escolhida gone, primeira is first again, showing that the upper list was reread.
        QCOMPARE(ids(form.SqlPrincipal()).first(), primeira);
        QCOMPARE(form.SqlRecebidos()->rowCount(), recebidos + 1);
        // Received just now, it is the most recently received row and heads Recebidos.
        QCOMPARE(ids(form.SqlRecebidos()).first(), escolhida);
    }

    void dispatchesTheChosenRowAndAgainReplacesTheTime()
    {
        const int p = processo();
        // outra was received two hours ago and escolhida one hour ago; both sit in Recebidos
        // without a dispatch time.
        const qlonglong outra = distribuicao(p, 1004, 1, 1356, 1012, 2);
        const qlonglong escolhida = distribuicao(p, 1004, 2, 1356, 1012, 1);

        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(seleciona(form.SqlRecebidos(), escolhida));
        fx->dialogs->answerConfirm(true);
        form.dbgRecebidos()->setFocus();
        QVERIFY(form.Despachar()->isEnabled());
        // Key_Enter here and Key_Return in the receipt test, so both keys trigger the command.
        QTest::keyClick(form.dbgRecebidos(), Qt::Key_Enter);
        // front(), because the confirmation is the first dialog shown, before the success message.
        QCOMPARE(fx->dialogs->shown().front().text, u"Executar Operação de Despacho?"_s);
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo despachado com sucesso."_s});
        // Column 1 is dtadevolucao.
        const QDateTime primeiroDespacho = linha(escolhida).value(0, 1).toDateTime();
        QVERIFY(linha(escolhida).value(0, u"devolvidaagora"_s).toBool());
        QVERIFY(linha(outra).isNull(0, 1));
        // Still listed under "Recebidos", with its time.
        QVERIFY(seleciona(form.SqlRecebidos(), escolhida));
        // Compared as displayed text, the way the grid shows it.
        QCOMPARE(data::displayText(form.SqlRecebidos()->value(u"dtadevolucao"_s)),
                 data::displayText(primeiroDespacho));

        // Dispatched again: the new time replaces the old one.
        fx->dialogs->clear();
        fx->dialogs->answerConfirm(true);
        form.Despachar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processo despachado com sucesso."_s});
        // Strictly later shows that the second dispatch overwrote the first time.
        QVERIFY(linha(escolhida).value(0, 1).toDateTime() > primeiroDespacho);
        QVERIFY(linha(outra).isNull(0, 1));
    }

    // Each case pairs a command and the SQL another workstation runs after the form loaded its
    // lists, with the alert the form must show.
    void aRowChangedMeanwhileIsReportedNotStamped_data()
    {
        QTest::addColumn<bool>("despacho");
        QTest::addColumn<QString>("outraEstacao"); // what the other workstation runs first
        QTest::addColumn<QString>("mensagem");
        const QString naoRecebida = u"Este processo não está mais a receber: a distribuição foi apagada ou "
                                    "recebida em outra estação. As listas foram atualizadas."_s;
        const QString naoDespachada = u"Este processo não foi despachado: a distribuição foi apagada ou "
                                      "alterada em outra estação. A lista foi atualizada."_s;
        QTest::newRow("received meanwhile")
            << false
            << u"update tbldistribuicao set dtarecebimento = localtimestamp - interval '1 hour' where "
               "intdistribuicaoid = :d"_s
            << naoRecebida;
        QTest::newRow("deleted before the receipt")
            << false << u"delete from tbldistribuicao where intdistribuicaoid = :d"_s << naoRecebida;
        QTest::newRow("dispatched meanwhile")
            << true
            << u"update tbldistribuicao set dtadevolucao = localtimestamp - interval '1 hour' where "
               "intdistribuicaoid = :d"_s
            << naoDespachada;
        QTest::newRow("deleted before the dispatch")
            << true << u"delete from tbldistribuicao where intdistribuicaoid = :d"_s << naoDespachada;
    }

    void aRowChangedMeanwhileIsReportedNotStamped()
    {
        QFETCH(bool, despacho);
        QFETCH(QString, outraEstacao);
        QFETCH(QString, mensagem);
        const int p = processo();
        // A dispatch needs a row already received (two hours ago) so that it is listed in
        // Recebidos; a receipt needs a pending one.
        const qlonglong d = despacho ? distribuicao(p, 1004, 1, 1356, 1012, 2) : distribuicao(p, 1004, 1);

        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        data::Query *lista = despacho ? form.SqlRecebidos() : form.SqlPrincipal();
        QVERIFY(seleciona(lista, d));
        // Runs on a separate connection after the row is selected, so the form's list is stale
        // when the command runs.
        fx->other->exec(outraEstacao, {{u"d"_s, d}});
        // Snapshot of whichever stamp the other workstation left, to prove afterwards that the
        // form wrote nothing over it.
        const QVariant antes = fx->scalar(u"select coalesce(dtadevolucao, dtarecebimento) from "
                                          "tbldistribuicao where intdistribuicaoid = :d"_s,
                                          {{u"d"_s, d}});
        fx->dialogs->answerConfirm(true);
        // Calls the slots directly, bypassing buttons and focus.
        if (despacho)
            form.DespacharClick();
        else
            form.SalvarClick();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
        QCOMPARE(fx->dialogs->shown().back().caption, u"Alerta"_s);
        QCOMPARE(fx->scalar(u"select coalesce(dtadevolucao, dtarecebimento) from tbldistribuicao "
                            "where intdistribuicaoid = :d"_s,
                            {{u"d"_s, d}}),
                 antes);
        // The lists show the row as it is now.
        if (!despacho)
            QVERIFY(!ids(form.SqlPrincipal()).contains(d));
        // The row is listed in Recebidos exactly when it still exists: received elsewhere it moves
        // down, deleted it leaves both lists.
        QCOMPARE(ids(form.SqlRecebidos()).contains(d),
                 count(u"select count(*) from tbldistribuicao where intdistribuicaoid = :d"_s, {{u"d"_s, d}})
                     == 1);
    }

    void aFailingStampIsShownAndTheListsReloaded()
    {
        const int p = processo();
        const qlonglong d = distribuicao(p, 1004, 1);
        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QVERIFY(seleciona(form.SqlPrincipal(), d));
        // Appears meanwhile, and shows once the lists are read again.
        const qlonglong nova = distribuicao(processo(), 1004, 5);
        // Through the admin connection, a trigger makes every update of tbldistribuicao raise
        // 'carimbo recusado', so any stamp the form tries fails with that text.
        fx->admin->execScript(u"create function teste_falha() returns trigger language plpgsql as "
                              "$$ begin raise exception 'carimbo recusado'; end $$; "
                              "create trigger falha before update on tbldistribuicao for each row "
                              "execute function teste_falha();"_s);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        // Dropped as soon as the click returns, before any check that could fail and leave the
        // trigger behind.
        fx->admin->execScript(u"drop trigger falha on tbldistribuicao; drop function teste_falha();"_s);

        const auto &shown = fx->dialogs->shown().back();
        QCOMPARE(shown.caption, u"Alerta"_s);
        QCOMPARE(shown.icon, framework::Dialogs::Icon::Error);
        // The fixed prefix, then "\n\r", then the database's error text.
        QVERIFY2(shown.text.startsWith(u"Falha na Operação.\n\r"_s), qPrintable(shown.text));
        QVERIFY(shown.text.contains(u"carimbo recusado"_s));
        QVERIFY(linha(d).isNull(0, 0));
        // nova heading the list proves the lists were reread after the failure.
        QCOMPARE(ids(form.SqlPrincipal()).first(), nova);
    }

    void enteringAListChoosesTheCommand()
    {
        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Both lists need rows here; the empty case follows.
        QVERIFY(!form.SqlPrincipal()->isEmpty() && !form.SqlRecebidos()->isEmpty());
        form.dbgRecebidos()->setFocus();
        QVERIFY(form.Despachar()->isEnabled());
        QVERIFY(!form.Salvar()->isEnabled());
        form.dbgAReceber()->setFocus();
        QVERIFY(!form.Despachar()->isEnabled());
        QVERIFY(form.Salvar()->isEnabled());

        // Lists with no rows: entering them changes nothing.
        fx->logon(1004, 1400);
        TFormReceberDistribuicao vazio(nullptr, fx->sessao);
        vazio.show();
        QVERIFY(QTest::qWaitForWindowActive(&vazio));
        QVERIFY(vazio.SqlPrincipal()->isEmpty() && vazio.SqlRecebidos()->isEmpty());
        // Focusing the empty lower list leaves the commands as they were: Salvar on and Despachar
        // off.
        vazio.dbgRecebidos()->setFocus();
        QVERIFY(!vazio.Despachar()->isEnabled());
        QVERIFY(vazio.Salvar()->isEnabled());
        // Nothing to receive: nothing asked.
        vazio.Salvar()->click();
        QTest::keyClick(vazio.dbgRecebidos(), Qt::Key_Return);
        // Neither the button nor Enter asks for confirmation when there is nothing selected to
        // receive.
        QVERIFY(fx->dialogs->shown().empty());
    }

    void localizarSearchesTheFocusedList()
    {
        // Numbers that share their beginning; the search finds the first in list order.
        const int p = processo();
        // Distributed a thousand hours ago and received an hour ago, it sits far down Recebidos,
        // so the search must move the cursor to find it.
        const qlonglong d = distribuicao(p, 1004, -1000, 1356, 1012, 1);
        const QString numero =
            fx->scalar(u"select intnumeroprotocolo from tblprocesso where intprocessoid = :p"_s,
                       {{u"p"_s, p}})
                .toString();
        TFormReceberDistribuicao form(nullptr, fx->sessao);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Registers a handler for the next TFormLocalizar, which types the text, runs the search
        // and accepts; clicking Localizar then opens the dialog so the handler runs.
        auto busca = [&](const QString &texto) {
            fx->dialogs->onModal(u"TFormLocalizar"_s, [texto](QDialog *w) {
                auto *dialogo = static_cast<framework::TFormLocalizar *>(w);
                dialogo->Texto()->setText(texto);
                dialogo->SpeedButton1Click();
                return int(QDialog::Accepted);
            });
            form.Localizar()->click();
        };
        form.dbgRecebidos()->setFocus();
        form.SqlRecebidos()->first();
        // Kept to show that searching the focused lower list leaves the upper list's cursor alone.
        const int aReceber = form.SqlPrincipal()->recNo();
        busca(numero);
        QCOMPARE(form.SqlRecebidos()->intValue(u"intdistribuicaoid"_s), d);
        QCOMPARE(form.SqlPrincipal()->recNo(), aReceber);
        // The grid's current row follows the query's cursor, 0-based against 1-based.
        QCOMPARE(form.dbgRecebidos()->currentIndex().row() + 1, form.SqlRecebidos()->recNo());

        // In the upper list the number is not there: the cursor stays.
        form.dbgAReceber()->setFocus();
        form.SqlPrincipal()->first();
        busca(numero);
        // The number is absent from the upper list, so the cursor stays on row 1.
        QCOMPARE(form.SqlPrincipal()->recNo(), 1);
        // Takes the protocol number of the last row in the upper list; searching for it must leave
        // row 1 for a row whose number starts with that text.
        const QString primeiro = form.SqlPrincipal()
                                     ->valueAt(form.SqlPrincipal()->rowCount() - 1,
                                               form.SqlPrincipal()->fieldIndex(u"intnumeroprotocolo"_s))
                                     .toString();
        busca(primeiro);
        QVERIFY(form.SqlPrincipal()->text(u"intnumeroprotocolo"_s).startsWith(primeiro));
        QVERIFY(form.SqlPrincipal()->recNo() > 1);
    }
};

// Generates main, which runs every private slot; the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(ReceberDistribuicaoTest)
#include "test_receberdistribuicao.moc"
