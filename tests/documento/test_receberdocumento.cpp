// SPDX-License-Identifier: GPL-3.0-or-later
// The document receipt window against a copy of the demo database: the two lists and marking by
// Enter, double click and a scanned number; the marked documents received in one transaction with
// one movement each; a document another workstation received meanwhile left alone and named.

#include "DocumentoMovimento.h"

#include "DataGrid.h"
#include "Query.h"
#include "ReceberDocumento.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormReceberDocumento;

namespace {

/// Scripted dialogs that let another workstation act when the clerk confirms.
class ConfirmaDepois : public framework::ScriptedDialogs
{
public:
    // Keeps the step that each later call to confirm runs.
    explicit ConfirmaDepois(std::function<void()> passo)
        : m_passo(std::move(passo))
    {
    }
    // Runs the step while the form is still waiting for the answer, so whatever the step writes
    // lands between the clerk's question and the save that follows it.
    bool confirm(const QString &text, const QString &caption, Icon icon, bool defaultYes) override
    {
        // The base call records the question among this object's shown dialogs; its own scripted
        // answer is discarded.
        ScriptedDialogs::confirm(text, caption, icon, defaultYes);
        m_passo();
        // Always answers yes, so the save goes on whatever the step did.
        return true;
    }

private:
    std::function<void()> m_passo;
};

// A sector with nothing pending in the demo data.
constexpr int Destino = 1795;

} // namespace

// Every case starts from a reset fixture with nothing pending in Destino, logged on as 1003 in
// Destino; the documents each case needs are then created and dispatched there.
class ReceberDocumentoTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and shared by all cases; init resets it between them.
    std::unique_ptr<test::DocumentoFixture> fx;
    // Not reset between cases, so numbers keep growing over the run and stay unique. For example,
    // if it is 4 when scannedNumber starts, its two documents get "5/2099-REC" and "6/2099-REC",
    // and "{n}" becomes 6, the second one's counter.
    int m_numero = 0;

    /// A new document of 1344 dispatched to the destination sector.
    int enviado()
    {
        // Pre-increment: the first document of the run is "1/2099-REC".
        const int d = test::novoDocumento(*fx, 1344, u"%1/2099-REC"_s.arg(++m_numero));
        test::enviaDocumento(*fx, d, 1344, Destino);
        return d;
    }
    // Runs a count query with the document id bound to ":d".
    int count(const QString &sql, int d) { return fx->scalar(sql, {{u"d"_s, d}}).toInt(); }
    // Counts protocol rows of the document still in status 1; limpaDestino moves rows out of this
    // status.
    int pendente(int d)
    {
        return count(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d and "
                     "intstatusprotocoloid = 1"_s,
                     d);
    }
    // Counts the document's movements of type 6, the type the receipt writes.
    int recebimentos(int d)
    {
        return count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :d and "
                     "intdocumentotipomovimentacaoid = 6"_s,
                     d);
    }
    // Reads the stored number so the checks do not depend on how the number is formatted.
    QString numero(int d)
    {
        return fx
            ->scalar(u"select strnumerodocumento from tbldocumento where intdocumentoid = :d"_s,
                     {{u"d"_s, d}})
            .toString();
    }
    // A failed locate records the failure and leaves this helper before any key is pressed; the
    // case itself carries on.
    void marcaComEnter(TFormReceberDocumento &form, int d)
    {
        QVERIFY(form.SqlPrincipal()->locate(u"intdocumentoid"_s, d));
        // The grid gets focus first, as when the clerk presses Enter on a row of it.
        form.dbgAReceber()->setFocus();
        QTest::keyClick(form.dbgAReceber(), Qt::Key_Return);
    }
    // Acts as a scanner: the code is typed into the barcode field and ended with Return.
    void le(TFormReceberDocumento &form, const QString &codigo)
    {
        form.edtCodigoBarras()->setFocus();
        QTest::keyClicks(form.edtCodigoBarras(), codigo);
        QTest::keyClick(form.edtCodigoBarras(), Qt::Key_Return);
    }
    /// Receives whatever is left pending in the destination, so each case starts afresh.
    void limpaDestino()
    {
        // Status 3 takes these rows out of pendente's count, and listsAndMarking expects only its
        // own two documents, so earlier cases leave nothing in the list; the literal 1795 must
        // match Destino.
        fx->admin->exec(
            u"update tbldocumentoprotocolo set intstatusprotocoloid = 3 where intsetordestinoid = "
            "1795 and intstatusprotocoloid = 1"_s);
    }

private Q_SLOTS:
    // The name given to the fixture keeps this test's copy of the demo database apart from the
    // other tests'.
    void initTestCase() { fx = std::make_unique<test::DocumentoFixture>(u"documento_receberdocumento"_s); }
    void cleanupTestCase() { fx.reset(); }
    // Order matters: the reset comes first, the clean-up of Destino runs on the reset data, and
    // the logon comes last.
    void init()
    {
        fx->reset();
        limpaDestino();
        fx->logon(1003, Destino);
    }
    // The errors are copied before finish and checked after it, so finish runs even when the check
    // fails and returns.
    void cleanup()
    {
        const QStringList errors = fx->errors;
        fx->finish();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }

    // Pairs of login and sector from the demo data that are expected to have something pending.
    void demoLoginsHaveDocumentsToReceive_data()
    {
        QTest::addColumn<qlonglong>("matricula");
        QTest::addColumn<int>("setor");
        QTest::newRow("protocol division") << qlonglong(1002) << 1344;
        QTest::newRow("1st civil chamber") << qlonglong(1003) << 1400;
        QTest::newRow("distribution division") << qlonglong(1004) << 1356;
    }

    // Only the first row of the list is checked for a number with a slash and a non-empty origin
    // sector.
    void demoLoginsHaveDocumentsToReceive()
    {
        QFETCH(qlonglong, matricula);
        QFETCH(int, setor);
        fx->logon(matricula, setor);
        TFormReceberDocumento form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.SqlPrincipal()->rowCount() > 0);
        QVERIFY(form.SqlPrincipal()->text(u"strnumerodocumento"_s).contains(u'/'));
        QVERIFY(!form.SqlPrincipal()->text(u"strsetororigem"_s).isEmpty());
    }

    // Both documents are pending in Destino, so the window opens with two rows to receive and none
    // marked.
    void listsAndMarking()
    {
        const int a = enviado();
        enviado();
        TFormReceberDocumento form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.windowTitle(), u"Receber Documentos"_s);
        QCOMPARE(form.Imprimir()->text(), u"&Receber"_s);
        QCOMPARE(form.SqlPrincipal()->rowCount(), 2);
        QCOMPARE(form.sqlRecebidos()->rowCount(), 0);

        // Nothing marked: nothing to save.
        form.Salvar()->click();
        // With nothing marked, Salvar gives this single alert and asks no confirmation.
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Nenhum Documento Recebido!"_s});
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::applicationTitle() + u": Alerta"_s);

        // Marking moves the row from one list to the other and records its id.
        marcaComEnter(form, a);
        QCOMPARE(form.SqlPrincipal()->rowCount(), 1);
        QCOMPARE(form.sqlRecebidos()->rowCount(), 1);
        QCOMPARE(form.sqlRecebidos()->text(u"documento"_s), numero(a));
        QCOMPARE(form.marcados(), QList<qlonglong>{a});
        // Back by a double click in "Recebidos".
        Q_EMIT form.dbgRecebidos()->doubleClicked(form.dbgRecebidos()->model()->index(0, 0));
        QCOMPARE(form.SqlPrincipal()->rowCount(), 2);
        QVERIFY(form.marcados().isEmpty());
        // "&Receber" marks the current row as Enter does.
        QVERIFY(form.SqlPrincipal()->locate(u"intdocumentoid"_s, a));
        // The button labelled "&Receber" is Imprimir, checked at the start of the case.
        form.Imprimir()->click();
        QCOMPARE(form.marcados(), QList<qlonglong>{a});
    }

    // "{n}" is replaced when the case runs; marca expects the second document marked and bipa
    // expects one beep.
    void scannedNumber_data()
    {
        QTest::addColumn<QString>("lido"); // {n}: the second document's counter
        QTest::addColumn<bool>("marca");
        QTest::addColumn<bool>("bipa");
        QTest::newRow("as printed") << u"{n}/2099-REC"_s << true << false;
        QTest::newRow("lower case, Code 39 stars") << u"*{n}/2099-rec*"_s << true << false;
        QTest::newRow("digits only") << u"{n}2099"_s << true << false;
        QTest::newRow("not pending here") << u"9{n}/2099-REC"_s << false << true;
        QTest::newRow("another sector's number") << u"{n}/2099-XYZ"_s << false << true;
        QTest::newRow("not a number") << u"ABC"_s << false << true;
    }

    // Whether or not the code matches, a status message is shown and the barcode field is emptied
    // for the next read.
    void scannedNumber()
    {
        QFETCH(QString, lido);
        QFETCH(bool, marca);
        QFETCH(bool, bipa);
        enviado();
        const int b = enviado();
        TFormReceberDocumento form(nullptr, fx->sessao);
        form.show();
        // With m_numero at 6, "*{n}/2099-rec*" becomes "*6/2099-rec*" and "{n}2099" becomes
        // "62099".
        le(form, QString(lido).replace(u"{n}"_s, QString::number(m_numero)));
        QCOMPARE(form.marcados(), marca ? QList<qlonglong>{b} : QList<qlonglong>{});
        QCOMPARE(form.bipes(), bipa ? 1 : 0);
        QVERIFY(!form.StatusBar()->currentMessage().isEmpty());
        QVERIFY(form.edtCodigoBarras()->text().isEmpty());
        if (marca) {
            // The status message names the document that was marked.
            QVERIFY(form.StatusBar()->currentMessage().contains(numero(b)));
            // Read twice: still marked once, no beep.
            le(form, QString(lido).replace(u"{n}"_s, QString::number(m_numero)));
            QCOMPARE(form.marcados(), QList<qlonglong>{b});
            QCOMPARE(form.bipes(), 0);
        }
    }

    // Three are marked and b is unmarked again with Enter in "Recebidos", so only a and c should
    // be received.
    void threeMarkedOneUnmarkedTwoReceived()
    {
        const int a = enviado();
        const int b = enviado();
        const int c = enviado();
        TFormReceberDocumento form(nullptr, fx->sessao);
        form.show();
        for (int d : {a, b, c})
            marcaComEnter(form, d);
        QVERIFY(form.sqlRecebidos()->locate(u"intdocumentoid"_s, b));
        form.dbgRecebidos()->setFocus();
        QTest::keyClick(form.dbgRecebidos(), Qt::Key_Return);
        // The marked ids keep their marking order once b is taken out.
        QCOMPARE(form.marcados(), (QList<qlonglong>{a, c}));

        // "No" stores nothing.
        form.Salvar()->click();
        // a is still pending, so nothing was written by the save that was answered no.
        QCOMPARE(pendente(a), 1);

        // Cleared so that front() is this save's question and messages() holds only what this save
        // showed.
        fx->dialogs->clear();
        fx->dialogs->answerConfirm(true);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->shown().front().text, u"Executar Operação de Recebimento?"_s);
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{u"Documentos Recebidos!"_s});
        // Each received protocol row ends in status 2 with the logged-on employee 1003 and a
        // receipt date, and gets exactly one type 6 movement in 1795 with the automatic text.
        for (int d : {a, c}) {
            QCOMPARE(pendente(d), 0);
            QCOMPARE(
                count(
                    u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :d and "
                    "intstatusprotocoloid = 2 and intfuncionariodestinoid = 1003 and dtarecebimento is not null"_s,
                    d),
                1);
            QCOMPARE(
                count(u"select count(*) from tbldocumentomovimentacao m join tbldocumentoprotocolo p using "
                      "(intdocumentoprotocoloid) where m.intdocumentoid = :d and "
                      "m.intdocumentotipomovimentacaoid "
                      "= 6 and m.intsetorid = 1795 and m.strmovimentacao = 'Movimentação automática de "
                      "recebimento do documento.' and p.intstatusprotocoloid = 2"_s,
                      d),
                1);
        }
        // The unmarked document keeps its pending row and gets no receipt movement.
        QCOMPARE(pendente(b), 1);
        QCOMPARE(recebimentos(b), 0);
        // The received ones left the screen; the unmarked one stays pending there.
        QCOMPARE(form.SqlPrincipal()->rowCount(), 1);
        QCOMPARE(form.SqlPrincipal()->intValue(u"intdocumentoid"_s), qlonglong(b));
        QCOMPARE(form.sqlRecebidos()->rowCount(), 0);
    }

    // Both documents are marked; the first one is received on another connection while the form is
    // waiting for the clerk's answer.
    void receivedMeanwhileElsewhereIsLeftAlone()
    {
        const int a = enviado();
        const int b = enviado();
        TFormReceberDocumento form(nullptr, fx->sessao);
        form.show();
        marcaComEnter(form, a);
        marcaComEnter(form, b);
        // The fixture's dialogs are released before dialogos is built, and the checks below read
        // the save's messages from dialogos.
        fx->dialogs.reset();
        ConfirmaDepois dialogos([&] {
            // Another workstation of the sector receives the first one, on its own connection.
            fx->other->exec(
                u"update tbldocumentoprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
                "intfuncionariodestinoid = 1019 where intdocumentoid = :d and intstatusprotocoloid = 1"_s,
                {{u"d"_s, a}});
            // Writes that workstation's type 6 movement, so a already has one receipt before the
            // form's save runs.
            fx->other->exec(u"select gerardocumentomovimentacaoautomatica(:d, 6, cast(now() as timestamp), "
                            "cast('x' as varchar), 1795)"_s,
                            {{u"d"_s, a}});
        });
        form.Salvar()->click();
        // Still one receipt for a: the form did not add its own.
        QCOMPARE(recebimentos(a), 1);
        // The employee stays 1019, so the form did not overwrite the other workstation's receipt.
        QCOMPARE(
            count(u"select intfuncionariodestinoid from tbldocumentoprotocolo where intdocumentoid = :d"_s,
                  a),
            1019);
        // The second document is received as usual in the same save.
        QCOMPARE(recebimentos(b), 1);
        QCOMPARE(pendente(b), 0);
        const std::vector<QString> mensagens = dialogos.messages();
        // Two messages: the usual success, then one naming the document that was skipped.
        QCOMPARE(mensagens.size(), size_t(2));
        QCOMPARE(mensagens[0], u"Documentos Recebidos!"_s);
        QVERIFY(mensagens[1].contains(numero(a)));
        QVERIFY(mensagens[1].contains(u"outra estação"_s));
    }
};

QTEST_MAIN(ReceberDocumentoTest)
#include "test_receberdocumento.moc"
