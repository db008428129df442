// SPDX-License-Identifier: GPL-3.0-or-later
// The cancellation window against a copy of the demo database: who may cancel, the three steps
// that put the process back in the sending sector, and the cases where nothing may be stored (a
// dispatch received meanwhile on another workstation, a failing step). Also how the main window
// finds the three windows of this library.

#include "ProcessoFixture.h"

#include "CancelarProtocolo.h"
#include "CommandRegistry.h"
#include "DataEdit.h"
#include "Query.h"
#include "RegistroProcesso.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormCancelarProtocolo;

namespace {

// Script dialogs that answer yes to every confirmation and run a given step between the clerk's
// "yes" and the window's next action. This lets a test change the database at the exact moment
// after confirmation and before any cancellation step is stored.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // The base call still records the dialog, so shown() and messages() keep working. The step
    // runs after that. True is returned whatever answer was scripted.
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override
    {
        ScriptedDialogs::confirm(text, caption, icon, defaultYes);
        m_passo();
        return true;
    }

private:
    std::function<void()> m_passo;
};

} // namespace

class CancelarTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and reused by every test. init resets its database before each
    // test.
    std::unique_ptr<test::ProcessoFixture> fx;

    // Looks up a process of the demo database by its subject text. The data rows and tests name
    // processes this way.
    int processo(const QString &objeto)
    {
        return fx->scalar(u"select intprocessoid from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objeto}})
            .toInt();
    }
    // Runs a query whose only parameter is :p and reads the first value as an int. The tests use
    // it both for counts and for single ids or statuses.
    int count(const QString &sql, int p) { return fx->scalar(sql, {{u"p"_s, p}}).toInt(); }
    // The id is written into intProcessoId before show(). The assertions that follow rely on the
    // window's state after show(), with that process selected.
    std::unique_ptr<TFormCancelarProtocolo> abre(int p)
    {
        auto form = std::make_unique<TFormCancelarProtocolo>(nullptr, fx->sessao);
        form->intProcessoId()->setText(QString::number(p));
        form->show();
        return form;
    }
    /// Sends the process from the protocol division to 1400 now.
    void envia(int p)
    {
        // Runs on the admin connection. Sector 1344 and employee 1002 are the ones used in init's
        // logon, so the new protocol counts as sent by this workstation's sector.
        fx->admin->exec(
            u"select gerarprotocolo(:p, cast(localtimestamp as timestamp), 1344, 1002, NULL, 1400, 0, 1)"_s,
            {{u"p"_s, p}});
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"processo_cancelar"_s); }
    void cleanupTestCase() { fx.reset(); }
    // Every test starts from a fresh copy of the demo data, logged on as employee 1002 in sector
    // 1344. Earlier cancellations therefore never leak into later tests.
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    void cleanup()
    {
        // The errors are copied before finish(), so the check sees what the test itself produced.
        // Any test that logged an error fails here even if its own checks passed.
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    void whoMayCancel_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<bool>("habilitado");
        // Only a protocol sent by the logged-on sector and not yet received may be cancelled.
        // Receipt, another sending sector and an opening protocol each disable the button.
        QTest::newRow("sent by this sector, awaiting receipt")
            << u"Reclamação sobre atendimento no balcão da secretaria."_s << true;
        QTest::newRow("received by the destination") << u"Reembolso de auxílio-saúde."_s << false;
        QTest::newRow("sent by another sector")
            << u"Consulta sobre a designação de plantão judiciário."_s << false;
        QTest::newRow("opening protocol of a new process")
            << u"Progressão funcional por titulação."_s << false;
    }

    void whoMayCancel()
    {
        QFETCH(QString, objeto);
        QFETCH(bool, habilitado);
        auto form = abre(processo(objeto));
        QCOMPARE(form->Titulo()->text(), u"Cancelar Protocolo"_s);
        QCOMPARE(form->Apagar()->text(), u"&Cancelar Protocolo"_s);
        QCOMPARE(form->Apagar()->isEnabled(), habilitado);
        // The window is read-only apart from the cancel button. The insert and save buttons and
        // the third toolbar stay hidden whatever the process.
        QVERIFY(!form->Inserir()->isVisible());
        QVERIFY(!form->Salvar()->isVisible());
        QVERIFY(!form->ToolBar3()->isVisible());
        QVERIFY(form->Processo()->isVisible());
        QVERIFY(form->valorUltimas(u"lblDataEnvio"_s)->text() != TFormCancelarProtocolo::naoInformado());
    }

    void cancellationPutsTheProcessBack()
    {
        const int p = processo(u"Interrupção de férias por necessidade do serviço."_s);
        // The id of the protocol that is awaiting receipt. It should go from status 1 to status 3
        // when cancelled.
        const int enviado =
            count(u"select intprotocoloid from tblprocessoreferencia where intprocessoid = :p"_s, p);
        auto form = abre(p);
        QCOMPARE(form->valorUltimas(u"lblSetorOrigem"_s)->text(), u"Divisão de Protocolo Geral"_s);
        QCOMPARE(form->valorUltimas(u"lblSetorDestino"_s)->text(), u"Secretaria da 1ª Câmara Cível"_s);
        QCOMPARE(form->valorUltimas(u"lblDataRecebimento"_s)->text(), TFormCancelarProtocolo::naoInformado());
        QVERIFY(form->Apagar()->isEnabled());

        // "No" changes nothing.
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar o último protocolo?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        QCOMPARE(count(u"select intstatusprotocoloid from tblprotocolo where intprotocoloid = :p"_s, enviado),
                 1);

        // Only the next confirmation is answered yes.
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Protocolo cancelado!"_s);
        QVERIFY(!form->isVisible());
        QCOMPARE(count(u"select intstatusprotocoloid from tblprotocolo where intprotocoloid = :p"_s, enviado),
                 3);
        // The cancellation leaves exactly one movement of type 7, in sector 1344, on the old
        // protocol.
        QCOMPARE(count(u"select count(*) from tblmovimentacao where intprotocoloid = :p and "
                       u"inttipomovimentacaoid = 7 "
                       "and intsetorid = 1344 and strmovimentacao = 'Cancelamento de protocolo.'"_s,
                       enviado),
                 1);
        // The newest protocol by send date is the one the cancellation adds. It must be a
        // different row, already received (status 2, receipt date set), and run from 1344 to 1344
        // by 1002. This puts the process back in the sending sector.
        const data::Result novo =
            fx->rows(u"select * from tblprotocolo where intprocessoid = :p order by dtaenvio desc limit 1"_s,
                     {{u"p"_s, p}});
        QVERIFY(novo.value(0, u"intprotocoloid"_s).toInt() != enviado);
        QCOMPARE(novo.value(0, u"intstatusprotocoloid"_s).toInt(), 2);
        QCOMPARE(novo.value(0, u"inttipomovimentacaoid"_s).toInt(), 7);
        for (const QString &c : {u"intsetororigemid"_s, u"intsetordestinoid"_s})
            QCOMPARE(novo.value(0, c).toInt(), 1344);
        for (const QString &c : {u"intfuncionarioorigemid"_s, u"intfuncionariodestinoid"_s})
            QCOMPARE(novo.value(0, c).toInt(), 1002);
        QVERIFY(!novo.isNull(0, novo.columnIndex(u"dtarecebimento"_s)));

        // Shown again: the process is in the sector and nothing is left to cancel.
        form->show();
        QCOMPARE(form->valorCabecalho(u"lblSetorAtual"_s)->text(), u"Divisão de Protocolo Geral"_s);
        QVERIFY(!form->Apagar()->isEnabled());
    }

    void receivedMeanwhileIsNotCancelled()
    {
        const int p = processo(u"Manutenção do sistema de climatização do Palácio da Justiça."_s);
        auto form = abre(p);
        QVERIFY(form->Apagar()->isEnabled());
        const int movimentos = count(u"select count(*) from tblmovimentacao where intprocessoid = :p"_s, p);
        // The default dialogs object is replaced so that fx->other, a second connection standing
        // for another workstation, receives the protocol right after the clerk confirms.
        fx->dialogs.reset();
        fx->dialogs = std::make_unique<ConfirmaDepois>([&] {
            fx->other->exec(
                u"update tblprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
                "intfuncionariodestinoid = 1003 where intprocessoid = :p and intstatusprotocoloid = 1"_s,
                {{u"p"_s, p}});
        });
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->messages(),
                 std::vector<QString>{
                     u"Este protocolo já foi recebido ou cancelado em outra estação de trabalho."_s});
        // The window must detect the receipt and write nothing. There are no new movements and no
        // cancelled protocol. It stays open with the button disabled and shows employee 1003 as
        // the receiver.
        QCOMPARE(count(u"select count(*) from tblmovimentacao where intprocessoid = :p"_s, p), movimentos);
        QCOMPARE(
            count(
                u"select count(*) from tblprotocolo where intprocessoid = :p and intstatusprotocoloid = 3"_s,
                p),
            0);
        QVERIFY(form->isVisible());
        QVERIFY(!form->Apagar()->isEnabled());
        QCOMPARE(form->valorUltimas(u"lblFuncionarioRecebedor"_s)->text(),
                 fx->scalar(u"select strfuncionario from tblfuncionario where intmatriculaid = 1003"_s)
                     .toString());
    }

    void failingStepStoresNothing()
    {
        const int p = processo(u"Progressão funcional por titulação."_s);
        // The process has only its opening protocol, which cannot be cancelled, so it is first
        // sent to get a cancellable one.
        envia(p);
        const int protocolos = count(u"select count(*) from tblprotocolo where intprocessoid = :p"_s, p);
        // The trigger rejects any insert into tblprotocolo for this process. The step that issues
        // the new protocol fails after the earlier steps may already have run.
        fx->admin->execScript(
            u"create or replace function public.teste_falha() returns trigger language plpgsql as $$ "
            "begin raise exception 'reemissão recusada no teste'; end $$;"
            "create trigger teste_falha before insert on tblprotocolo for each row when "
            "(new.intprocessoid = %1) execute function public.teste_falha();"_s.arg(p));
        auto form = abre(p);
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        // The trigger is dropped straight after the click, before any check can end the test
        // early. This lets the retry below succeed.
        fx->admin->execScript(
            u"drop trigger teste_falha on tblprotocolo; drop function public.teste_falha();"_s);
        // The message is a fixed sentence, then "\n\r", then the database's error text.
        QVERIFY(fx->dialogs->lastMessage().startsWith(u"Não foi possível cancelar o protocolo.\n\r"_s));
        QVERIFY(fx->dialogs->lastMessage().contains(u"reemissão recusada no teste"_s));
        // Nothing stays stored. The protocol count is unchanged, the protocol is still awaiting
        // receipt, and no type-7 movement exists. The earlier steps were undone together with the
        // failing one.
        QCOMPARE(count(u"select count(*) from tblprotocolo where intprocessoid = :p"_s, p), protocolos);
        QCOMPARE(
            count(
                u"select count(*) from tblprotocolo where intprocessoid = :p and intstatusprotocoloid = 1"_s,
                p),
            1);
        QCOMPARE(
            count(
                u"select count(*) from tblmovimentacao where intprocessoid = :p and inttipomovimentacaoid = 7"_s,
                p),
            0);
        QVERIFY(form->isVisible());
        QVERIFY(form->Apagar()->isEnabled()); // the clerk may try again
        // With the trigger gone, the same window cancels successfully on a second attempt.
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Protocolo cancelado!"_s);
    }

    void mainWindowFindsTheWindows()
    {
        framework::CommandRegistry registry;
        // Registers the three windows of this library by name. createWindow must build each of
        // them from the name alone.
        processo::registerWindows(registry);
        for (const QString &item :
             {u"MovimentarProcesso1"_s, u"CancelarProtocolo1"_s, u"ReceberProcesso1"_s}) {
            auto window = registry.createWindow(item, nullptr, fx->sessao);
            QVERIFY2(window, qPrintable(item));
            // The choose-then-act loop writes the chosen id into this child.
            const bool temId = window->findChild<QLineEdit *>(u"intProcessoId"_s) != nullptr;
            // ReceberProcesso1 has no intProcessoId child, so it is the only one of the three that
            // the choose-then-act loop cannot fill.
            QCOMPARE(temId, item != u"ReceberProcesso1"_s);
        }
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file is included here.
QTEST_MAIN(CancelarTest)
#include "test_cancelar.moc"
