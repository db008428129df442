// SPDX-License-Identifier: GPL-3.0-or-later
// The receipt window against a copy of the demo database: the two lists and marking by Enter,
// double click and bar code; several processes received in one transaction with one movement
// each; a process sent twice received once with both protocols closed; a protocol another
// workstation received meanwhile left alone and named; a failure midway leaving nothing stored.

#include "ProcessoFixture.h"

#include "DataGrid.h"
#include "Localizar.h"
#include "Query.h"
#include "ReceberProcesso.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormReceberProcesso;

namespace {

/// Scripted dialogs that let another workstation act when the clerk confirms.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    // Keeps the step to run each time the clerk confirms. The base class still records the
    // confirmation before the step runs.
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // Passes the box to the base class so that messages() and shown() still list it. Then it runs
    // the step and always answers yes, so the save goes on only after the other workstation's
    // change is in place.
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override
    {
        ScriptedDialogs::confirm(text, caption, icon, defaultYes);
        m_passo();
        return true;
    }

private:
    // Set once in the constructor and called on every confirm, with no limit on how many times.
    std::function<void()> m_passo;
};

// Objects of three processes looked up by their text. The receipt cases mark the first two and
// keep the third as an unmarked control; other cases issue a new dispatch of one of them to sector
// 1400 before using it.
const QString Pendentes1400[] = {u"Interrupção de férias por necessidade do serviço."_s,
                                 u"Reclamação sobre atendimento no balcão da secretaria."_s,
                                 u"Manutenção do sistema de climatização do Palácio da Justiça."_s};

} // namespace

// Each case builds its own TFormReceberProcesso on the fixture session. Because init resets the
// database copy and logs on again, no case sees another case's receipts unless it issues new
// dispatches itself with gerarprotocolo.
class ReceberTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and destroyed in cleanupTestCase; every helper and case reads
    // through it.
    std::unique_ptr<test::ProcessoFixture> fx;

    // Finds a process id by its exact object text, so the cases do not depend on ids generated in
    // the demo data.
    int processo(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toInt();
    }
    // The protocol number as text, which is the form the lists show and the bar code field
    // receives.
    QString numero(int p)
    {
        return fx
            ->scalar(u"select intnumeroprotocolo::text from tblprocesso where intprocessoid = :p"_s,
                     {{u"p"_s, p}})
            .toString();
    }
    // Runs a one-value query with the process bound to :p. listsMarkingAndSearch passes 0 together
    // with a ':p = :p' clause, so a query with no process filter can still go through this
    // binding.
    int count(const QString &sql, int p) { return fx->scalar(sql, {{u"p"_s, p}}).toInt(); }
    // Protocols of the process with status 1, which these cases count as still awaiting receipt.
    int pendentes(int p)
    {
        return count(
            u"select count(*) from tblprotocolo where intprocessoid = :p and intstatusprotocoloid = 1"_s, p);
    }
    // Type 6 movements of the process from the last hour, so older movements in the demo data are
    // not counted. Each receipt stored by this window is expected to add exactly one.
    int recebimentos(int p)
    {
        return count(
            u"select count(*) from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid = 6 "
            "and dtamovimentacao > localtimestamp - interval '1 hour'"_s,
            p);
    }
    /// Puts the cursor of "A Receber" on the process and presses Enter in the list.
    void marcaComEnter(TFormReceberProcesso &form, int p)
    {
        // If the process is not in "A Receber", QVERIFY records the failure and leaves this helper
        // before any key is pressed.
        QVERIFY(form.SqlAReceber()->locate(u"intprocessoid"_s, p));
        // The grid needs focus because Enter is sent to the grid itself, following the clerk's
        // keyboard path.
        form.dbgAReceber()->setFocus();
        QTest::keyClick(form.dbgAReceber(), Qt::Key_Return);
    }
    void le(TFormReceberProcesso &form, const QString &codigo)
    {
        // Types the code into the bar code field and ends it with Enter, the way a reader that
        // sends a carriage return would.
        form.edtCodigoBarras()->setFocus();
        QTest::keyClicks(form.edtCodigoBarras(), codigo);
        QTest::keyClick(form.edtCodigoBarras(), Qt::Key_Return);
    }

private Q_SLOTS:
    // One database copy named for this program serves all cases.
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"processo_receber"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        // Every case starts from the reset copy, logged on as 1003 in sector 1400; cases that need
        // another user call logon again.
        fx->reset();
        fx->logon(1003, 1400);
    }
    void cleanup()
    {
        // Copied before finish() and checked after it, so the fixture is always finished even when
        // the case left errors behind.
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Marking and unmarking move rows between the two lists and keep marcados() in step. Saving
    // with nothing marked only raises an alert, and Localizar moves the cursor to a searched
    // number.
    void listsMarkingAndSearch()
    {
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), u"Receber Processos"_s);
        QVERIFY(!form.Inserir()->isVisible());
        QVERIFY(!form.Apagar()->isVisible());
        QVERIFY(!form.Imprimir()->isVisible());
        // Counts every status 1 protocol addressed to 1400 without going through the form. The ':p
        // = :p' clause only gives the bound parameter a use.
        const int total = count(u"select count(*) from tblprotocolo where intsetordestinoid = 1400 and "
                                "intstatusprotocoloid = 1 and :p = :p"_s,
                                0);
        // Stops the case early if the demo copy lacks the pending dispatches the later checks rely
        // on.
        QVERIFY(total >= 4);
        // "A Receber" holds one row per pending protocol, and this compares against that protocol
        // count.
        QCOMPARE(form.SqlAReceber()->rowCount(), total);
        QCOMPARE(form.SqlRecebidos()->rowCount(), 0);

        const int p = processo(Pendentes1400[0]);
        // A single Enter takes the row out of "A Receber", adds it to "Recebidos" showing the
        // protocol number, and records the process id.
        marcaComEnter(form, p);
        QCOMPARE(form.SqlAReceber()->rowCount(), total - 1);
        QCOMPARE(form.SqlRecebidos()->rowCount(), 1);
        QCOMPARE(form.SqlRecebidos()->text(u"processo"_s), numero(p));
        QCOMPARE(form.marcados(), QList<qlonglong>{p});
        // Back by a double click in "Recebidos".
        Q_EMIT form.dbgRecebidos()->doubleClicked(form.dbgRecebidos()->model()->index(0, 0));
        QCOMPARE(form.SqlAReceber()->rowCount(), total);
        QCOMPARE(form.SqlRecebidos()->rowCount(), 0);
        QVERIFY(form.marcados().isEmpty());

        // Nothing marked: nothing to save.
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Nenhum Processo Recebido!"_s});
        // The alert's caption is the application title followed by ": Alerta".
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::applicationTitle() + u": Alerta"_s);
        QCOMPARE(pendentes(p), 1);

        // "&Localizar" finds a process of the list by its number.
        fx->dialogs->onModal(u"TFormLocalizar"_s, [&](QDialog *d) {
            auto *busca = static_cast<framework::TFormLocalizar *>(d);
            busca->Texto()->setText(numero(p));
            busca->SpeedButton1Click();
            return int(QDialog::Accepted);
        });
        // Starting from the last row shows that the search really moved the cursor, rather than
        // leaving it on the first row.
        form.SqlAReceber()->last();
        form.Localizar()->click();
        QCOMPARE(form.SqlAReceber()->intValue(u"intprocessoid"_s), qlonglong(p));
    }

    // Two marked processes are stored in one save, each with its protocol closed and one movement.
    // The third process stays pending, and "No" at the confirmation stores nothing.
    void receivesMarkedProcessesInOneGo()
    {
        const int a = processo(Pendentes1400[0]);
        const int b = processo(Pendentes1400[1]);
        const int c = processo(Pendentes1400[2]);
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        const int total = form.SqlAReceber()->rowCount();
        marcaComEnter(form, a);
        marcaComEnter(form, b);

        // "No" stores nothing.
        fx->dialogs->answerConfirm(false);
        form.Salvar()->click();
        QCOMPARE(pendentes(a), 1);
        QCOMPARE(form.marcados().size(), 2);

        // Clears the boxes of the refused attempt so that the checks below see only this save.
        fx->dialogs->clear();
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        // shown() is in order: the confirmation question first, then the result message with the
        // caption "Confirmação".
        QCOMPARE(fx->dialogs->shown().front().text, u"Executar Operação de Recebimento?"_s);
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processos Recebidos!"_s});
        QCOMPARE(fx->dialogs->shown().back().caption, u"Confirmação"_s);
        for (int p : {a, b}) {
            QCOMPARE(pendentes(p), 0);
            // Each received protocol must have status 2, the logged-on employee 1003 as receiver,
            // and a receipt time within the hour.
            QCOMPARE(
                count(u"select count(*) from tblprotocolo where intprocessoid = :p and intsetordestinoid = "
                      u"1400 "
                      "and intstatusprotocoloid = 2 and intfuncionariodestinoid = 1003 and dtarecebimento > "
                      "localtimestamp - interval '1 hour'"_s,
                      p),
                1);
            // Exactly one movement per process. It must carry the protocol id that
            // tblprocessoreferencia holds for the process, sector 1400 and the fixed automatic
            // text.
            QCOMPARE(
                count(
                    u"select count(*) from tblmovimentacao m join tblprocessoreferencia r using "
                    u"(intprocessoid) "
                    "where m.intprocessoid = :p and m.inttipomovimentacaoid = 6 and m.intsetorid = 1400 and "
                    "m.intprotocoloid = r.intprotocoloid and m.strmovimentacao = 'Movimentação automática de "
                    "recebimento do processo.' and m.dtamovimentacao > localtimestamp - interval '1 hour'"_s,
                    p),
                1);
            // The process is now in the sector.
            QCOMPARE(count(u"select intsetordestinoid from viewprocesso where intprocessoid = :p and "
                           "intstatusprotocoloid = 2"_s,
                           p),
                     1400);
        }
        // The unmarked process gets no change and no movement.
        QCOMPARE(pendentes(c), 1);
        QCOMPARE(recebimentos(c), 0);
        // Neither list shows them; the window stays open for more.
        QCOMPARE(form.SqlAReceber()->rowCount(), total - 2);
        QCOMPARE(form.SqlRecebidos()->rowCount(), 0);
        QVERIFY(form.isVisible());

        // Opening the window again reads what is still pending.
        form.close();
        form.show();
        QCOMPARE(form.SqlAReceber()->rowCount(), total - 2);
    }

    void processSentTwiceIsReceivedOnce()
    {
        const int p = processo(Pendentes1400[2]);
        // Issues a second dispatch of the same process to 1400, so two of its protocols are
        // pending at once.
        fx->admin->exec(
            u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1400, 0, 1)"_s,
            {{u"p"_s, p}});
        QCOMPARE(pendentes(p), 2);
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        const int total = form.SqlAReceber()->rowCount();
        // One Enter moves both rows of the process, while marcados() holds its id only once.
        marcaComEnter(form, p);
        // Both rows of the process moved.
        QCOMPARE(form.SqlAReceber()->rowCount(), total - 2);
        QCOMPARE(form.SqlRecebidos()->rowCount(), 2);
        QCOMPARE(form.marcados().size(), 1);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Processos Recebidos!"_s});
        QCOMPARE(pendentes(p), 0);
        // Both protocols are closed with 1003 as receiver by the single mark.
        QCOMPARE(count(u"select count(*) from tblprotocolo where intprocessoid = :p and intstatusprotocoloid "
                       u"= 2 and "
                       "intsetordestinoid = 1400 and intfuncionariodestinoid = 1003"_s,
                       p),
                 2);
        // Only one movement is recorded even though two protocols were closed.
        QCOMPARE(recebimentos(p), 1);
    }

    void protocolReceivedMeanwhileIsLeftAlone()
    {
        // Two processes sent to the internal audit today.
        fx->logon(1001, 1325);
        QList<int> ps;
        for (const QString &objeto : {u"Auditoria no pregão de aquisição de veículos."_s,
                                      u"Auditoria nos contratos de manutenção predial."_s}) {
            const int p = processo(objeto);
            // Issues a dispatch only when the process has none pending, so both processes can be
            // marked.
            if (pendentes(p) == 0)
                fx->admin->exec(
                    u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1325, 1020, NULL, "
                    "1325, 0, 1)"_s,
                    {{u"p"_s, p}});
            ps << p;
        }
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        marcaComEnter(form, ps[0]);
        marcaComEnter(form, ps[1]);
        // Swaps the scripted dialogs so that the other session's update runs between the clerk's
        // "Yes" and the form's writes.
        fx->dialogs.reset();
        fx->dialogs = std::make_unique<ConfirmaDepois>([&] {
            // The other workstation receives the first one as the clerk confirms.
            fx->other->exec(
                u"update tblprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
                "intfuncionariodestinoid = 1020 where intprocessoid = :p and intstatusprotocoloid = 1"_s,
                {{u"p"_s, ps[0]}});
        });
        form.Salvar()->click();
        // The save reports success for the rest and adds a notice naming ps[0] with its protocol
        // number, instead of failing as a whole.
        QCOMPARE(fx->dialogs->messages(),
                 (std::vector<QString>{
                     u"Processos Recebidos!"_s,
                     u"O processo %1 não foi recebido por esta estação: já havia sido recebido ou "
                     "teve o envio cancelado em outra estação de trabalho."_s.arg(numero(ps[0]))}));
        // The receiver written by the other session stays 1020; this save must not overwrite it.
        QCOMPARE(count(u"select intfuncionariodestinoid from tblprotocolo where intprocessoid = :p and "
                       "dtarecebimento > localtimestamp - interval '1 hour'"_s,
                       ps[0]),
                 1020);
        QCOMPARE(recebimentos(ps[0]), 0); // no movement of this workstation for it
        QCOMPARE(recebimentos(ps[1]), 1);
        QCOMPARE(pendentes(ps[1]), 0);
        // After the save "Recebidos" is empty, including the row that was skipped.
        QCOMPARE(form.SqlRecebidos()->rowCount(), 0);
    }

    void twoWorkstationsAtTheSameMoment()
    {
        const int a = processo(Pendentes1400[0]);
        const int b = processo(Pendentes1400[1]);
        // Fresh dispatches give a and b pending protocols whatever the demo data holds.
        for (int p : {a, b})
            fx->admin->exec(
                u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1400, 0, 1)"_s,
                {{u"p"_s, p}});
        // Baselines, so the checks count only the movements this save adds.
        const int antesA = recebimentos(a);
        const int antesB = recebimentos(b);
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        marcaComEnter(form, a);
        marcaComEnter(form, b);
        // The other workstation is receiving b and has not committed yet: this save waits for it,
        // then finds b received and leaves it alone.
        fx->other->begin();
        fx->other->exec(
            u"update tblprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
            "intfuncionariodestinoid = 1022 where intprocessoid = :p and intstatusprotocoloid = 1"_s,
            {{u"p"_s, b}});
        // Commits from another thread after 700 ms, because the save blocks the test thread;
        // without this thread nothing would release the wait.
        std::thread outra([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            fx->other->commit();
        });
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        // Joined before the checks, so the commit is done and the std::thread is not destroyed
        // while still joinable, which would call std::terminate.
        outra.join();
        QCOMPARE(fx->dialogs->messages().size(), size_t(2));
        QCOMPARE(fx->dialogs->messages().front(), u"Processos Recebidos!"_s);
        // The second message names b, the protocol the other session received first.
        QVERIFY(fx->dialogs->lastMessage().contains(numero(b)));
        QCOMPARE(recebimentos(a), antesA + 1);
        QCOMPARE(recebimentos(b), antesB);
        QCOMPARE(pendentes(a), 0);
        QCOMPARE(pendentes(b), 0);
        // b's receipt belongs to 1022, the other session's employee.
        QCOMPARE(count(u"select count(*) from tblprotocolo where intprocessoid = :p and "
                       u"intfuncionariodestinoid = 1022 "
                       "and dtarecebimento > localtimestamp - interval '1 hour'"_s,
                       b),
                 1);
    }

    void failureMidwayStoresNothing()
    {
        const int a = processo(Pendentes1400[0]);
        const int b = processo(Pendentes1400[1]);
        // Reset both to awaiting receipt in case an earlier case received them.
        for (int p : {a, b})
            fx->admin->exec(
                u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1400, 0, 1)"_s,
                {{u"p"_s, p}});
        // A trigger that raises on any movement insert for b makes the save fail after a's writes
        // may already have started. %1 puts b's id into the trigger's condition.
        fx->admin->execScript(
            u"create or replace function public.teste_falha() returns trigger language plpgsql as $$ "
            "begin raise exception 'movimentação recusada no teste'; end $$;"
            "create trigger teste_falha before insert on tblmovimentacao for each row when "
            "(new.intprocessoid = %1) execute function public.teste_falha();"_s.arg(b));
        // Counts all movements, so the check below proves that no row of any process was added.
        const int movimentosAntes = fx->scalar(u"select count(*) from tblmovimentacao"_s).toInt();
        const int recebimentosAntes = recebimentos(a);
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        marcaComEnter(form, a);
        marcaComEnter(form, b);
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        // Drops the trigger before any check, so a failing comparison cannot leave it in place and
        // the retry below can succeed.
        fx->admin->execScript(
            u"drop trigger teste_falha on tblmovimentacao; drop function public.teste_falha();"_s);
        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
        // The message starts with a fixed prefix and then carries the database's error text.
        QVERIFY(fx->dialogs->lastMessage().startsWith(u"Falha na Operação.\n\r"_s));
        QVERIFY(fx->dialogs->lastMessage().contains(u"movimentação recusada no teste"_s));
        QCOMPARE(fx->dialogs->shown().back().caption, u"Alerta"_s);
        // a's protocol is pending again too, so its part of the save was rolled back along with
        // b's.
        QCOMPARE(pendentes(a), 1);
        QCOMPARE(pendentes(b), 1);
        QCOMPARE(fx->scalar(u"select count(*) from tblmovimentacao"_s).toInt(), movimentosAntes);
        // The marks stay for another try.
        QCOMPARE(form.marcados().size(), 2);
        // The retry without the trigger uses the kept marks and stores a's receipt.
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Processos Recebidos!"_s);
        QCOMPARE(recebimentos(a), recebimentosAntes + 1);
    }

    void barCodeMarksTheRightProcess()
    {
        const int p = processo(Pendentes1400[2]);
        // A fresh dispatch keeps p pending in 1400 for the read.
        fx->admin->exec(
            u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1400, 0, 1)"_s,
            {{u"p"_s, p}});
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        const int total = form.SqlAReceber()->rowCount();

        // Reading the number marks p and removes every row of it from "A Receber".
        le(form, numero(p));
        QCOMPARE(form.marcados(), QList<qlonglong>{p});
        QVERIFY(!form.SqlAReceber()->locate(u"intprocessoid"_s, p));
        const int restantes = form.SqlAReceber()->rowCount();
        // A good read does not beep, and the status bar names the process.
        QCOMPARE(form.bipes(), 0);
        QVERIFY(form.StatusBar()->currentMessage().contains(numero(p)));
        // The field is cleared and keeps focus, ready for the next read.
        QCOMPARE(form.edtCodigoBarras()->text(), QString());
        QCOMPARE(form.focusWidget(), form.edtCodigoBarras());
        // Read again: it is already marked.
        le(form, u"*"_s + numero(p) + u"*"_s);
        QCOMPARE(form.marcados().size(), 1);
        QCOMPARE(form.StatusBar()->currentMessage(), u"Processo %1 já está em Recebidos."_s.arg(numero(p)));

        // A number not pending here beeps, says so and marks nothing.
        const QString alheio = numero(processo(u"Reembolso de auxílio-saúde."_s));
        // Each bad read, whether an unknown number or text that is not a number, adds one beep,
        // marks nothing and keeps focus in the field.
        for (const QString &codigo : {alheio, u"ABC-12"_s}) {
            const int bipes = form.bipes();
            le(form, codigo);
            QCOMPARE(form.bipes(), bipes + 1);
            QCOMPARE(form.marcados().size(), 1);
            QCOMPARE(form.focusWidget(), form.edtCodigoBarras());
        }
        // The status bar shows the result of the last read only.
        QCOMPARE(form.StatusBar()->currentMessage(), u"Código de barras inválido: ABC-12."_s);
        // Reads the unlisted number again so that its own message can be checked.
        le(form, alheio);
        QCOMPARE(form.StatusBar()->currentMessage(),
                 u"Processo %1 não está pendente de recebimento neste setor."_s.arg(alheio));
        QCOMPARE(form.SqlAReceber()->rowCount(), restantes);
        QVERIFY(restantes < total);
        // No dialog appeared during any of the reads.
        QVERIFY(fx->dialogs->shown().empty()); // no box interrupts the scanning
    }

    // When two processes share a protocol number, reading it marks neither, beeps once and says
    // that more than one process matches.
    void barCodeOfANumberTwoProcessesShare()
    {
        // The Corregedoria's process has the number of the court's first one.
        const data::Result iguais =
            fx->rows(u"select intprocessoid from tblprocesso where intnumeroprotocolo = (select "
                     u"intnumeroprotocolo from "
                     "tblprocesso where intorgaoid = 2 limit 1) order by intorgaoid"_s);
        // Exactly two processes must share it for the case to hold.
        QCOMPARE(iguais.rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            fx->admin->exec(
                u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1420, 0, 1)"_s,
                {{u"p"_s, iguais.value(r, 0)}});
        // Logs on in 1420, where both processes are now pending, so the number matches two listed
        // rows.
        fx->logon(1001, 1420);
        TFormReceberProcesso form(nullptr, fx->sessao);
        form.show();
        le(form, numero(iguais.value(0, 0).toInt()));
        QVERIFY(form.marcados().isEmpty());
        QCOMPARE(form.bipes(), 1);
        QVERIFY(form.StatusBar()->currentMessage().contains(u"mais de um processo"_s));
    }
};

QTEST_MAIN(ReceberTest)
#include "test_receber.moc"
