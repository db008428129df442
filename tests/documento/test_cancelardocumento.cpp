// SPDX-License-Identifier: GPL-3.0-or-later
// The document protocol cancellation window against a copy of the demo database: who may cancel,
// the three steps in one transaction bringing the document back, a dispatch received meanwhile
// left alone; and one document's whole road through the three windows.

#include "DocumentoMovimento.h"

#include "CancelarDocumento.h"
#include "DataEdit.h"
#include "LookupCombo.h"
#include "MovimentarDocumento.h"
#include "Query.h"
#include "ReceberDocumento.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormCancelarDocumento;
using orvel::documento::TFormMovimentarDocumento;
using orvel::documento::TFormReceberDocumento;

namespace {

/// Scripted dialogs that let another workstation act when the clerk confirms.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    // Keeps the step to run on each confirmation. The step must be set, since an empty
    // std::function throws when called.
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // Goes through the base class first, so the dialog is still recorded for shown() and
    // lastMessage(). Then it runs the step and always answers yes. The step runs after the window
    // has asked and before it acts on the answer, so the window only meets the other workstation's
    // change once it starts writing.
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

// Each slot starts from a reset database with clerk 1002 logged on in sector 1344, the sending
// sector in most tests.
class CancelarDocumentoTest : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole run in initTestCase, and reset before each test in init.
    std::unique_ptr<test::DocumentoFixture> fx;
    // Never reset between tests, so each document in a run gets its own number.
    int m_numero = 0;

    // Creates a document in sector 1344 and returns its id. The counter is incremented before use,
    // so the first call numbers it "1/2099-CAN" and the second "2/2099-CAN".
    int novo() { return test::novoDocumento(*fx, 1344, u"%1/2099-CAN"_s.arg(++m_numero)); }
    // Binds d to :d and returns the first value as an int. It is used both for count(*) and for
    // reading a single column such as a status or protocol id, so such queries must yield exactly
    // one row.
    int count(const QString &sql, int d) { return fx->scalar(sql, {{u"d"_s, d}}).toInt(); }
    // The id is typed into intDocumentoId before show(), so the window loads that document under
    // whoever is logged on at the time of the call. The returned pointer owns the window.
    template<class Form>
    std::unique_ptr<Form> abre(int d)
    {
        auto form = std::make_unique<Form>(nullptr, fx->sessao);
        form->intDocumentoId()->setText(QString::number(d));
        form->show();
        return form;
    }
    // Looks up a label by object name inside the last-information group box. The label must exist,
    // because findChild's result is dereferenced without a check.
    QString valor(const TFormCancelarDocumento &f, const QString &nome)
    {
        return f.gbUltimasInformacoes()->findChild<QLabel *>(nome)->text();
    }

private Q_SLOTS:
    // Uses one database copy, named for this test program, for all slots.
    void initTestCase() { fx = std::make_unique<test::DocumentoFixture>(u"documento_cancelardocumento"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    // The errors are copied and finish() runs before the check. QVERIFY2 returns from the slot on
    // failure, so checking first would skip finish().
    void cleanup()
    {
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Each row gives the document's state, the sector the clerk is logged on in when the window
    // opens, and whether the cancel button should be enabled. Only the second row is seen from the
    // destination, 1400; the others are seen from 1344. The row in sector 1344 for a sent,
    // unreceived document is the only one enabled.
    void whoMayCancel_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("setor");
        QTest::addColumn<bool>("habilitado");
        QTest::newRow("sent from here, awaiting receipt") << u"enviado"_s << 1344 << true;
        QTest::newRow("sent, seen by the destination") << u"enviado"_s << 1400 << false;
        QTest::newRow("received by the destination") << u"recebido"_s << 1344 << false;
        QTest::newRow("never dispatched") << u"novo"_s << 1344 << false;
    }

    void whoMayCancel()
    {
        QFETCH(QString, estado);
        QFETCH(int, setor);
        QFETCH(bool, habilitado);
        // Builds the state step by step: every state but "novo" is sent from 1344 to 1400, and
        // "recebido" is also received in 1400.
        const int d = novo();
        if (estado != u"novo"_s)
            test::enviaDocumento(*fx, d, 1344, 1400);
        if (estado == u"recebido"_s)
            test::recebeDocumento(*fx, d, 1400);
        // Same clerk, different sector. This is what separates the enabled first row from the
        // second.
        fx->logon(1002, setor);
        auto form = abre<TFormCancelarDocumento>(d);
        QCOMPARE(form->windowTitle(), u"Cancelar Protocolo do Documento"_s);
        QCOMPARE(form->Apagar()->text(), u"&Cancelar Documento"_s);
        // The remaining checks show the generic toolbar cut down to the cancel action and
        // ToolButton2.
        QCOMPARE(form->Apagar()->isEnabled(), habilitado);
        QVERIFY(!form->Inserir()->isVisible());
        QVERIFY(!form->Salvar()->isVisible());
        QVERIFY(!form->Imprimir()->isVisible());
        QVERIFY(!form->Localizar()->isVisible());
        QVERIFY(form->ToolButton2()->isVisible());
        // The dispatch date shows the naoInformado() placeholder only when the document was never
        // dispatched.
        QCOMPARE(valor(*form, u"lblDataEnvio"_s) != TFormCancelarDocumento::naoInformado(),
                 estado != u"novo"_s);
    }

    void cancellationBringsTheDocumentBack()
    {
        const int d = novo();
        test::enviaDocumento(*fx, d, 1344, 1400);
        // Reads the id of the one protocol the dispatch created; this is not a count.
        const int enviado = count(
            u"select intdocumentoprotocoloid from tbldocumentoprotocolo where intdocumentoid = :d"_s, d);
        auto form = abre<TFormCancelarDocumento>(d);
        QCOMPARE(valor(*form, u"lblSetorOrigem"_s),
                 fx->scalar(u"select strsetor from tblsetor where intsetorid = 1344"_s).toString());
        QCOMPARE(valor(*form, u"lblDataRecebimento"_s), TFormCancelarDocumento::naoInformado());

        // "No" changes nothing.
        form->Apagar()->click();
        // No yes was scripted yet, so this click is answered no and the protocol keeps status 1.
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar o último protocolo do documento?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        QCOMPARE(
            count(
                u"select intstatusprotocoloid from tbldocumentoprotocolo where intdocumentoprotocoloid = :d"_s,
                enviado),
            1);

        // With yes scripted, the sent protocol goes from status 1 to 3, and the window reports
        // success and closes.
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Protocolo cancelado!"_s);
        QVERIFY(!form->isVisible());
        QCOMPARE(
            count(
                u"select intstatusprotocoloid from tbldocumentoprotocolo where intdocumentoprotocoloid = :d"_s,
                enviado),
            3);
        // Exactly one type-7 movement, in the sending sector, is tied to the cancelled protocol's
        // id.
        QCOMPARE(
            count(u"select count(*) from tbldocumentomovimentacao where intdocumentoprotocoloid = :d and "
                  "intdocumentotipomovimentacaoid = 7 and intsetorid = 1344 and strmovimentacao = "
                  "'Cancelamento de protocolo.'"_s,
                  enviado),
            1);
        // The newest protocol: from the sector to itself, received by the clerk.
        const data::Result p =
            fx->rows(u"select * from tbldocumentoprotocolo where intdocumentoid = :d order by "
                     "dtaenvio desc limit 1"_s,
                     {{u"d"_s, d}});
        // Status 2 is the one another workstation sets together with dtarecebimento in the next
        // test. So the new protocol counts as already received, by 1002.
        QCOMPARE(p.value(0, u"intstatusprotocoloid"_s).toInt(), 2);
        QCOMPARE(p.value(0, u"intsetororigemid"_s).toInt(), 1344);
        QCOMPARE(p.value(0, u"intsetordestinoid"_s).toInt(), 1344);
        QCOMPARE(p.value(0, u"intfuncionariodestinoid"_s).toInt(), 1002);
        QCOMPARE(p.value(0, u"intdocumentotipomovimentacaoid"_s).toInt(), 7);

        // The sector may move it again; the destination may not receive it.
        auto movimentar = abre<TFormMovimentarDocumento>(d);
        QVERIFY(movimentar->podeMovimentar());
        fx->logon(1003, 1400);
        auto outro = abre<TFormMovimentarDocumento>(d);
        QVERIFY(!outro->podeMovimentar());
        outro->ToolButton1()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Este documento não foi enviado ao seu setor."_s);
    }

    void receivedWhileConfirmingIsNotCancelled()
    {
        const int d = novo();
        test::enviaDocumento(*fx, d, 1344, 1400);
        auto form = abre<TFormCancelarDocumento>(d);
        QVERIFY(form->Apagar()->isEnabled());
        // The fixture's dialogs are dropped before ConfirmaDepois is built; from here on, messages
        // are read from dialogos.
        fx->dialogs.reset();
        ConfirmaDepois dialogos([&] {
            // Runs on the fixture's second connection. It only matches the pending protocol
            // (status 1), marking it received by 1003 between confirmation and the cancellation's
            // writes.
            fx->other->exec(
                u"update tbldocumentoprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
                "intfuncionariodestinoid = 1003 where intdocumentoid = :d and intstatusprotocoloid = 1"_s,
                {{u"d"_s, d}});
        });
        form->Apagar()->click();
        // The window names another workstation, stays open and disables the button. The single
        // protocol stays received (2) and no type-7 movement is written, so nothing of the
        // cancellation remains.
        QVERIFY(dialogos.lastMessage().contains(u"outra estação"_s));
        QVERIFY(form->isVisible());
        QVERIFY(!form->Apagar()->isEnabled());
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d"_s, d), 1);
        QCOMPARE(
            count(u"select intstatusprotocoloid from tbldocumentoprotocolo where intdocumentoid = :d"_s, d),
            2);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                       "intdocumentotipomovimentacaoid = 7"_s,
                       d),
                 0);
    }

    /// Written in sector A (1344), dispatched to B (1400), received there, dispatched back and
    /// taken back by B before A receives it.
    void wholeRoad()
    {
        // Sector A is 1344 and B is 1400.
        const int d = novo();
        // Dispatches d with movement type 1 to the sector typed as code, under the current logon.
        // Afterwards the sender may no longer move it, and the last message is shown if that check
        // fails.
        auto despacha = [&](int destino) {
            auto form = abre<TFormMovimentarDocumento>(d);
            QVERIFY(form->podeMovimentar());
            form->Inserir()->click();
            form->intDocumentoTipoMovimentacaoId()->setValue(u"1"_s);
            form->intsetor()->setText(QString::number(destino));
            form->Salvar()->click();
            QVERIFY2(!form->podeMovimentar(), qPrintable(fx->dialogs->lastMessage()));
        };
        despacha(1400);

        // Clerk 1003 in B receives the document. locate() selects its row, Receber() marks it, and
        // Salvar with yes scripted saves it.
        fx->logon(1003, 1400);
        {
            TFormReceberDocumento receber(nullptr, fx->sessao);
            receber.show();
            QVERIFY(receber.SqlPrincipal()->locate(u"intdocumentoid"_s, d));
            receber.Receber();
            fx->dialogs->answerConfirm(true);
            receber.Salvar()->click();
            QCOMPARE(fx->dialogs->lastMessage(), u"Documentos Recebidos!"_s);
        }
        // Still as 1003 in B: sends it back to A, then takes it back with the cancel window before
        // A receives it.
        despacha(1344);
        {
            auto cancelar = abre<TFormCancelarDocumento>(d);
            QVERIFY(cancelar->Apagar()->isEnabled());
            fx->dialogs->answerConfirm(true);
            cancelar->Apagar()->click();
            QCOMPARE(fx->dialogs->lastMessage(), u"Protocolo cancelado!"_s);
        }
        // Back in B, which may move it; A has nothing to receive.
        QCOMPARE(fx->scalar(u"select strsetordestino from viewdocumento where intdocumentoid = :d and "
                            "intstatusprotocoloid = 2"_s,
                            {{u"d"_s, d}})
                     .toString(),
                 fx->scalar(u"select strsetor from tblsetor where intsetorid = 1400"_s).toString());
        // B, where the newest received protocol now points, may move it; clerk 1002 in A may not.
        QVERIFY(abre<TFormMovimentarDocumento>(d)->podeMovimentar());
        fx->logon(1002, 1344);
        QVERIFY(!abre<TFormMovimentarDocumento>(d)->podeMovimentar());
        const data::Result tipos =
            fx->rows(u"select intdocumentotipomovimentacaoid from tbldocumentomovimentacao "
                     "where intdocumentoid = :d order by intdocumentomovimentacaoid"_s,
                     {{u"d"_s, d}});
        QList<int> lista;
        for (int r = 0; r < tipos.rowCount(); ++r)
            lista << tipos.value(r, 0).toInt();
        // Order of movements: 5 when registered (the same type the copies test shows for
        // registration), 1 for the first dispatch, 6 from the receipt, 1 for the dispatch back,
        // and 7 for the cancellation.
        QCOMPARE(lista, (QList<int>{5, 1, 6, 1, 7}));
        // Three protocols: A to B, B to A (cancelled), and the new one from B to itself.
        QCOMPARE(count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d"_s, d), 3);
    }
};

QTEST_MAIN(CancelarDocumentoTest)
#include "test_cancelardocumento.moc"
