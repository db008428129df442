// SPDX-License-Identifier: GPL-3.0-or-later
// The document dispatch window against a copy of the demo database: who may move a document,
// dispatch through a protocol with its movement in one transaction, receipt of one document,
// the same-day complement correction, and a dispatch refused when another workstation moved the
// document meanwhile.

#include "DocumentoMovimento.h"

#include "CommandRegistry.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "LookupCombo.h"
#include "MovimentarDocumento.h"
#include "Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormMovimentarDocumento;

namespace {

/// Scripted dialogs that let another workstation act when the clerk confirms.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    // Keeps the step that the other workstation will run while the clerk is being asked to
    // confirm.
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // The question goes through the base class first, so lastMessage and shown still record it.
    // Then the stored step runs. The answer is always yes, whatever the base class returns, so the
    // window goes on after the database has changed under it.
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

// Before each slot, init resets the fixture and logs on as employee 1002 in sector 1344. Slots
// that act as another workstation log on again before opening a window. cleanup fails the slot if
// the fixture collected any errors.
class MovimentarDocumentoTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and shared by every slot, with reset and finish around each
    // one.
    std::unique_ptr<test::DocumentoFixture> fx;
    // Not reset between slots, so every document in a run gets a distinct number. For example, the
    // third call to novo yields "3/2099-TST".
    int m_numero = 0;

    // The default sector 1344 matches the logon in init, so new documents belong to the
    // registering sector.
    int novo(int setor = 1344) { return test::novoDocumento(*fx, setor, u"%1/2099-TST"_s.arg(++m_numero)); }
    // Binds only :d and converts the single value to int. The slots also use it to read a status
    // id or an employee id, not just counts.
    int count(const QString &sql, int d) { return fx->scalar(sql, {{u"d"_s, d}}).toInt(); }
    // The window has no parent and is owned by the returned pointer. It takes the fixture's
    // session when it is built, which is why slots log on before calling abre.
    std::unique_ptr<TFormMovimentarDocumento> abre(int d)
    {
        auto form = std::make_unique<TFormMovimentarDocumento>(nullptr, fx->sessao);
        form->intDocumentoId()->setText(QString::number(d));
        form->show();
        return form;
    }
    // All three buttons must be enabled. A mixed state fails both this and desabilitado, so a
    // partly enabled window is caught either way.
    bool habilitado(const TFormMovimentarDocumento &f)
    {
        return f.Inserir()->isEnabled() && f.Salvar()->isEnabled() && f.Apagar()->isEnabled();
    }
    bool desabilitado(const TFormMovimentarDocumento &f)
    {
        return !f.Inserir()->isEnabled() && !f.Salvar()->isEnabled() && !f.Apagar()->isEnabled();
    }

private Q_SLOTS:
    // The fixture name keeps this test's database copy separate.
    void initTestCase() { fx = std::make_unique<test::DocumentoFixture>(u"documento_movimentardocumento"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    // Errors are copied first and checked last. This way finish still runs even when QVERIFY2
    // returns early on a failure.
    void cleanup()
    {
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Each row gives the expected permission for the registering sector, the destination sector
    // and the sector the number was released to.
    void whoMayMove_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("registro"); // the registering sector 1344
        QTest::addColumn<bool>("destino");  // sector 1400
        QTest::addColumn<bool>("liberado"); // sector 1356, to which the number was released
        QTest::newRow("just registered") << u"novo"_s << true << false << false;
        QTest::newRow("released to another sector") << u"liberado"_s << true << false << true;
        QTest::newRow("dispatched, awaiting receipt") << u"enviado"_s << false << false << false;
        QTest::newRow("received by the destination") << u"recebido"_s << false << true << false;
        QTest::newRow("manual movement, never dispatched") << u"manual"_s << false << false << false;
    }

    // The document is brought to the row's state through admin inserts and helpers. The same
    // document is then opened from each of the three sectors.
    void whoMayMove()
    {
        QFETCH(QString, estado);
        QFETCH(bool, registro);
        QFETCH(bool, destino);
        QFETCH(bool, liberado);
        const int d = novo();
        if (estado == u"liberado"_s)
            fx->admin->exec(
                u"insert into tbldocumentosetor (intdocumentoid, intsetorid, strmotivo) values (:d, "
                "1356, 'x')"_s,
                {{u"d"_s, d}});
        if (estado == u"enviado"_s || estado == u"recebido"_s)
            test::enviaDocumento(*fx, d, 1344, 1400);
        if (estado == u"recebido"_s)
            test::recebeDocumento(*fx, d, 1400);
        // A type 3 movement dated a minute ahead, with no protocol. Its row expects every sector
        // to be refused.
        if (estado == u"manual"_s)
            fx->admin->exec(
                u"insert into tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid, "
                "dtamovimentacao, strmovimentacao, intsetorid) values (:d, 3, now() + interval '1 "
                "minute', 'Despacho', 1344)"_s,
                {{u"d"_s, d}});
        // For the "received by the destination" row this yields 1344 false, 1400 true and 1356
        // false.
        const std::pair<int, bool> casos[] = {{1344, registro}, {1400, destino}, {1356, liberado}};
        for (const auto &[setor, pode] : casos) {
            fx->logon(1002, setor);
            auto form = abre(d);
            // The failure message is the sector number, so a failure names the sector that
            // disagreed.
            QVERIFY2(pode ? habilitado(*form) : desabilitado(*form), qPrintable(QString::number(setor)));
            // The window's own permission must match what its buttons show.
            QCOMPARE(form->podeMovimentar(), pode);
        }
    }

    void panelAndAutomaticRowsReadOnly()
    {
        const int d = novo();
        auto form = abre(d);
        QCOMPARE(form->windowTitle(), u"Movimentar Documento"_s);
        // Matches the number novo built from the current value of m_numero.
        QCOMPARE(form->valorPainel(u"lblNumeroDocumento"_s)->text(), u"%1/2099-TST"_s.arg(m_numero));
        QCOMPARE(form->valorPainel(u"lblRequerente"_s)->text(), TFormMovimentarDocumento::naoInformado());
        QCOMPARE(form->PageControl()->currentWidget(), form->tabMovimentacoes());
        // The single row is the automatic movement created at registration.
        QCOMPARE(form->dbgMovimentacoes()->model()->rowCount(), 1);
        // The registration's automatic movement is shown, never edited.
        form->PageControl()->setCurrentWidget(form->tabCadastrar());
        QVERIFY(form->strMovimentacao()->isReadOnly());
        QVERIFY(!form->Salvar()->isEnabled());
        // Without the summary window in this build, "&Documento" says so.
        framework::CommandRegistry::instance().clear();
        form->ToolButton2()->click();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());
    }

    void complementOnlyTheSameDay_data()
    {
        QTest::addColumn<QString>("quando");
        QTest::addColumn<bool>("editavel");
        // One second ahead keeps the movement on today's date while making it the newest.
        QTest::newRow("today") << u"now() + interval '1 second'"_s << true;
        QTest::newRow("yesterday") << u"now() - interval '1 day'"_s << false;
    }

    void complementOnlyTheSameDay()
    {
        QFETCH(QString, quando);
        QFETCH(bool, editavel);
        // The document is dispatched and received before the extra movement is inserted in sector
        // 1400, where employee 1003 then works.
        const int d = novo();
        test::enviaDocumento(*fx, d, 1344, 1400);
        test::recebeDocumento(*fx, d, 1400);
        const int mov =
            fx->scalar(u"insert into tbldocumentomovimentacao (intdocumentoid, "
                       "intdocumentotipomovimentacaoid, dtamovimentacao, strmovimentacao, intsetorid) "
                       "values (:d, 3, %1, 'Antes', 1400) returning intdocumentomovimentacaoid"_s.arg(quando),
                       {{u"d"_s, d}})
                .toInt();
        fx->logon(1003, 1400);
        auto form = abre(d);
        // Selects the inserted movement before the edit tab is shown.
        QVERIFY(form->SqlPrincipal()->locate(u"intdocumentomovimentacaoid"_s, mov));
        form->PageControl()->setCurrentWidget(form->tabCadastrar());
        QCOMPARE(form->strMovimentacao()->isReadOnly(), !editavel);
        QCOMPARE(form->Salvar()->isEnabled(), editavel);
        if (!editavel)
            return;
        form->strMovimentacao()->setPlainText(u"Corrigido\nem duas linhas"_s);
        form->Salvar()->click();
        QCOMPARE(
            fx->scalar(
                  u"select strmovimentacao from tbldocumentomovimentacao where intdocumentomovimentacaoid = :m"_s,
                  {{u"m"_s, mov}})
                .toString(),
            u"Corrigido\nem duas linhas"_s);
        // The four rows are registration, dispatch, receipt and the inserted one. The save updated
        // that row instead of adding another.
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d"_s, d), 4);
    }

    void dispatchAndReceive()
    {
        const int d = novo();
        auto form = abre(d);
        form->Inserir()->click();
        QCOMPARE(form->PageControl()->currentWidget(), form->tabCadastrar());
        // An empty id shows the new row has not been saved yet.
        QVERIFY(form->intdocumentomovimentacaoid()->text().isEmpty());

        // A type is required, and a dispatching type needs a destination.
        form->Salvar()->click();
        // The type is checked before the destination, and no protocol is written while validation
        // fails.
        QCOMPARE(fx->dialogs->lastMessage(), u"Tipo de movimentação não é válida."_s);
        // Type 1 is a dispatching type, which enables the destination field.
        form->intDocumentoTipoMovimentacaoId()->setValue(u"1"_s);
        QVERIFY(form->intSetorDestinoId()->isEnabled());
        form->Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Setor de Destino não é válido."_s);
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d"_s, d), 0);

        form->intsetor()->setText(u"1400"_s);
        // The quote and SQL text must be stored as typed. The check below doubles the quote to
        // match it literally.
        form->strMovimentacao()->setPlainText(u"Para ciência'); drop table tbldocumento; --"_s);
        form->Salvar()->click();
        const data::Result p =
            fx->rows(u"select * from tbldocumentoprotocolo where intdocumentoid = :d"_s, {{u"d"_s, d}});
        QCOMPARE(p.rowCount(), 1);
        // A fresh dispatch has status 1. The receipt below changes it to 2.
        QCOMPARE(p.value(0, u"intstatusprotocoloid"_s).toInt(), 1);
        QCOMPARE(p.value(0, u"intsetororigemid"_s).toInt(), 1344);
        QCOMPARE(p.value(0, u"intsetordestinoid"_s).toInt(), 1400);
        QCOMPARE(p.value(0, u"intfuncionarioorigemid"_s).toInt(), 1002);
        QCOMPARE(
            count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                  "intdocumentotipomovimentacaoid = 1 and intsetorid = 1344 and strmovimentacao = "
                  "'Para ciência''); drop table tbldocumento; --' and intdocumentoprotocoloid = "
                  "(select intdocumentoprotocoloid from tbldocumentoprotocolo where intdocumentoid = :d)"_s,
                  d),
            1);
        // Dated by the database's clock, whatever the workstation's time zone.
        QCOMPARE(
            count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                  "intdocumentotipomovimentacaoid = 1 and dtamovimentacao between localtimestamp - interval "
                  "'1 minute' and localtimestamp"_s,
                  d),
            1);
        // Back on the list with the buttons off: the document is now awaiting receipt, as in
        // whoMayMove's "enviado" row.
        QCOMPARE(form->PageControl()->currentWidget(), form->tabMovimentacoes());
        QVERIFY(desabilitado(*form));
        // The rows are the registration and the dispatch.
        QCOMPARE(form->dbgMovimentacoes()->model()->rowCount(), 2);

        // Receiving in a sector it was not sent to.
        fx->logon(1004, 1356);
        auto outro = abre(d);
        outro->ToolButton1()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Este documento não foi enviado ao seu setor."_s);

        // The destination receives it ("No" first changes nothing).
        fx->logon(1003, 1400);
        auto destino = abre(d);
        QVERIFY(desabilitado(*destino));
        destino->ToolButton1()->click();
        // Without a scripted answer, the first confirmation is declined, and the status stays 1.
        QCOMPARE(fx->dialogs->shown().back().text, u"Executar Operação de Recebimento?"_s);
        QCOMPARE(
            count(u"select intstatusprotocoloid from tbldocumentoprotocolo where intdocumentoid = :d"_s, d),
            1);
        // Scripts yes for the next confirmation.
        fx->dialogs->answerConfirm(true);
        destino->ToolButton1()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Documento recebido."_s);
        QCOMPARE(
            count(u"select intstatusprotocoloid from tbldocumentoprotocolo where intdocumentoid = :d"_s, d),
            2);
        // Here count returns the receiving employee's id.
        QCOMPARE(
            count(u"select intfuncionariodestinoid from tbldocumentoprotocolo where intdocumentoid = :d"_s,
                  d),
            1003);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                       "intdocumentotipomovimentacaoid = 6 and intsetorid = 1400"_s,
                       d),
                 1);
        // After receipt, sector 1400 may move the document, as in whoMayMove's received row.
        QVERIFY(habilitado(*destino));
        QCOMPARE(destino->valorPainel(u"lblSetorAtual"_s)->text(),
                 fx->scalar(u"select strsetor from tblsetor where intsetorid = 1400"_s).toString());
    }

    void receiptByAnotherWorkstationMeanwhile()
    {
        const int d = novo();
        test::enviaDocumento(*fx, d, 1344, 1400);
        fx->logon(1003, 1400);
        auto form = abre(d);
        // The other workstation is quicker while the clerk confirms.
        fx->dialogs.reset();
        ConfirmaDepois dialogos([&] { test::recebeDocumento(*fx, d, 1400); });
        form->ToolButton1()->click();
        QVERIFY(dialogos.lastMessage().contains(u"outra estação"_s));
        // Exactly one receipt movement exists: the one from the other workstation. The clerk's
        // attempt added nothing.
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                       "intdocumentotipomovimentacaoid = 6"_s,
                       d),
                 1);
    }

    void dispatchRefusedWhenMovedMeanwhile()
    {
        const int d = novo();
        auto form = abre(d);
        QVERIFY(habilitado(*form));
        form->Inserir()->click();
        form->intDocumentoTipoMovimentacaoId()->setValue(u"1"_s);
        form->intsetor()->setText(u"1400"_s);
        // Sends the document to 1356 while the form is still in insert mode with a dispatch to
        // 1400 filled in.
        test::enviaDocumento(*fx, d, 1344, 1356); // another workstation of the sector
        form->Salvar()->click();
        QVERIFY(fx->dialogs->lastMessage().contains(u"não foi gravada"_s));
        // Only the helper's protocol exists, and the movements are the registration plus the
        // helper's dispatch. Nothing from the form was written.
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d"_s, d), 1);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d"_s, d), 2);
        // The document now awaits receipt elsewhere, so the refused window also turns its buttons
        // off.
        QVERIFY(desabilitado(*form));
    }
};

// Builds the application object that the widgets need and runs every private slot in order.
QTEST_MAIN(MovimentarDocumentoTest)
#include "test_movimentardocumento.moc"
