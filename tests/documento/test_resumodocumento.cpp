// SPDX-License-Identifier: GPL-3.0-or-later
// The document summary against a copy of the demo database: the six pages with their keys, where a
// document is (received, sent and not yet received), its parties, movements and copies, the text
// of a secret document by sector, a document that does not exist, printing with and without the
// document report, and the main window's consultation loop from the chooser to the summary.

#include "DocumentoFixture.h"

#include "ArvoreLinhas.h"
#include "CommandRegistry.h"
#include "DataGrid.h"
#include "EditorRtf.h"
#include "EscolherDocumento.h"
#include "PgDirectory.h"
#include "Principal.h"
#include "Query.h"
#include "RegistroDocumento.h"
#include "ResumoDocumento.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using documento::TFormResumoDocumento;

namespace {

// Reads a field of the summary by column name. A line edit or plain text edit gives its text; a
// missing field or any other widget gives a marker, for example "<sem campo x>", so a comparison
// fails and names the column.
QString texto(const TFormResumoDocumento &w, const QString &coluna)
{
    QWidget *c = w.campo(coluna);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        return t->toPlainText();
    return u"<sem campo %1>"_s.arg(coluna);
}

// Sends the key to the widget with focus, or to the window itself when nothing has focus, so the
// window's page and close keys get it as they would from the user.
void tecla(QWidget *janela, Qt::Key key)
{
    QTest::keyClick(janela->focusWidget() ? janela->focusWidget() : janela, key);
}

} // namespace

// Each case starts from a reset fixture logged on as 1002 in 1344, and cleanup empties the command
// registry that the printing and consultation cases fill.
class ResumoDocumentoTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;

    // Only rows with no intsetordestinoid are searched, so the extra rows that
    // copiesOfTheNumbersOwnSector and secretDocumentText insert with a destination, some with the
    // same title, are never found here.
    qlonglong documento(const QString &titulo)
    {
        return fx
            ->scalar(
                u"select intdocumentoid from tbldocumento where strtitulo = :t and intsetordestinoid is null"_s,
                {{u"t"_s, titulo}})
            .toLongLong();
    }
    // Runs a count query with the id bound to ":i".
    int conta(const QString &sql, qlonglong id) { return fx->scalar(sql, {{u"i"_s, id}}).toInt(); }
    // Returns nullptr when openRecord fails, so the caller's QVERIFY(w) fails; the window is only
    // shown once the record has opened.
    std::unique_ptr<TFormResumoDocumento> resumo(qlonglong id)
    {
        auto w = std::make_unique<TFormResumoDocumento>(nullptr, fx->sessao);
        if (!w->openRecord(id))
            return nullptr;
        w->show();
        return w;
    }

private Q_SLOTS:
    // Created once and shared; the name keeps this test's copy of the database apart from the
    // others.
    void initTestCase() { fx = std::make_unique<test::DocumentoFixture>(u"documento_resumodocumento"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        // The sector name is passed along with the ids, and the summary's origin sector is
        // compared against this same text.
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
    }
    void cleanup()
    {
        // Clears what printingThroughTheDocumentReport and the consultation case register;
        // otherwise the first click of the printing case would find a report instead of "not
        // available".
        framework::CommandRegistry::instance().clear();
        fx->finish();
    }

    // The letter sent to the distribution division and received there, with a copy for the
    // engineering division.
    void receivedDocumentOnEveryPage()
    {
        // F2 to F7 reach pages 0 to 5 in turn, and F2 brings the window back to the first page.
        const qlonglong id = documento(u"OFICIO PADRAO Nº 123"_s);
        auto w = resumo(id);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u"Resumo Documento"_s);
        QVERIFY(fx->dialogs->messages().empty());
        QCOMPARE(w->PagResumo()->currentIndex(), 0);
        // Compared with the stored number, so the check does not depend on its format.
        QCOMPARE(texto(*w, u"strnumerodocumento"_s),
                 fx->scalar(u"select strnumerodocumento from tbldocumento where intdocumentoid = :i"_s,
                            {{u"i"_s, id}})
                     .toString());
        QVERIFY(!texto(*w, u"dtacriacao"_s).isEmpty());
        QCOMPARE(texto(*w, u"strtipodocumento"_s), u"Ofício"_s);
        QCOMPARE(texto(*w, u"strObservacao"_s), u"Segue cópia do projeto básico."_s);
        QCOMPARE(texto(*w, u"strsetordestino"_s), u"Divisão de Distribuição"_s);
        QCOMPARE(texto(*w, u"strsetororigem"_s), u"Divisão de Protocolo Geral"_s);
        QVERIFY(!texto(*w, u"strfuncionariodestino"_s).isEmpty());
        QVERIFY(!texto(*w, u"dtarecebimento"_s).isEmpty());

        // Page 1 lists the protocol rows; this document has one, in status "Recebido".
        tecla(w.get(), Qt::Key_F3);
        QCOMPARE(w->PagResumo()->currentIndex(), 1);
        QCOMPARE(w->GridProtocolo()->model()->rowCount(), 1);
        QCOMPARE(w->sqlDocumentoProtocolo()->text(u"strstatusprotocolo"_s), u"Recebido"_s);

        // Page 4 lists the parties; column 1 holds the name.
        tecla(w.get(), Qt::Key_F4);
        QCOMPARE(w->PagResumo()->currentIndex(), 2);
        QCOMPARE(w->GridRequerente()->model()->rowCount(), 1);
        QCOMPARE(w->GridRequerente()->model()->index(0, 1).data().toString(), u"Jorge Luís Magalhães"_s);

        // Movements newest first, the selected one's text below the grid.
        tecla(w.get(), Qt::Key_F5);
        // Row 0 is the newest movement, the receipt; selecting row 1 puts the earlier movement's
        // text in the memo.
        QCOMPARE(w->PagResumo()->currentIndex(), 3);
        QCOMPARE(w->SqlDocumentoMovimentacao()->rowCount(),
                 conta(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :i"_s, id));
        QCOMPARE(w->strmovimentacao()->toPlainText(),
                 u"Movimentação automática de recebimento do documento."_s);
        // Column 3 of the movement grid holds the sector, here the one that received it.
        QCOMPARE(w->GridMovimentacao()->model()->index(0, 3).data().toString(), u"Divisão de Distribuição"_s);
        w->GridMovimentacao()->setCurrentIndex(w->GridMovimentacao()->model()->index(1, 0));
        QCOMPARE(w->strmovimentacao()->toPlainText(), u"Para conhecimento."_s);

        // Page 4 of the tab widget lists the copies; column 1 holds the sector the copy is for.
        tecla(w.get(), Qt::Key_F6);
        QCOMPARE(w->PagResumo()->currentIndex(), 4);
        QCOMPARE(w->GridCopias()->model()->rowCount(), 1);
        QCOMPARE(w->GridCopias()->model()->index(0, 1).data().toString(),
                 u"Divisão de Engenharia e Arquitetura"_s);

        // Page 5 shows the title and text; the document is not secret, so the text is there, read
        // only, and the secret label stays hidden.
        tecla(w.get(), Qt::Key_F7);
        QCOMPARE(w->PagResumo()->currentIndex(), 5);
        QCOMPARE(texto(*w, u"strtitulo"_s), u"OFICIO PADRAO Nº 123"_s);
        QVERIFY(!w->strdocumento()->plainText().trimmed().isEmpty());
        QVERIFY(w->strdocumento()->isReadOnly());
        QVERIFY(w->lblSegredo()->isHidden());

        tecla(w.get(), Qt::Key_F2);
        QCOMPARE(w->PagResumo()->currentIndex(), 0);
    }

    // Sent to human resources and not received: still in the sending sector; no copies.
    void sentNotReceivedAndWithoutCopies()
    {
        // The document still shows the sending sector as its destination and has no receipt date,
        // while its protocol row already names human resources as the destination.
        auto w = resumo(documento(u"MEMORANDO INTERNO Nº 124"_s));
        QVERIFY(w);
        QCOMPARE(texto(*w, u"strsetordestino"_s), u"Divisão de Protocolo Geral"_s);
        QVERIFY(texto(*w, u"dtarecebimento"_s).isEmpty());
        QCOMPARE(w->sqlDocumentoProtocolo()->text(u"strsetordestino"_s), u"Diretoria de Recursos Humanos"_s);
        QCOMPARE(w->GridRequerente()->model()->rowCount(), 2);
        tecla(w.get(), Qt::Key_F6);
        QCOMPARE(w->PagResumo()->currentIndex(), 4);
        // The copies query is open even though it returns no rows.
        QVERIFY(w->sqlDocumentoCopias()->isOpen());
        QCOMPARE(w->GridCopias()->model()->rowCount(), 0);
    }

    // The copies are those of the number's own sector: a document of another sector whose number
    // reads the same is not listed.
    void copiesOfTheNumbersOwnSector()
    {
        // Adds a row with the same number but another sector, 1510, and destination 1325; it must
        // not appear among the original's copies.
        const qlonglong id = documento(u"OFICIO-CIRCULAR Nº 311"_s);
        fx->admin->exec(
            u"insert into tbldocumento (strnumerodocumento, dtacriacao, intmunicipiocomarcaid, "
            "intstatusdocumentoid, intsetorid, intorgaoid, intsetordestinoid, bolsegredo) "
            "select strnumerodocumento, localtimestamp, 1, 1, 1510, 1, 1325, 'N' from tbldocumento "
            "where intdocumentoid = :i"_s,
            {{u"i"_s, id}});
        auto w = resumo(id);
        QVERIFY(w);
        // Sector names of every copy row, from column 1, in the order the grid shows them.
        QStringList setores;
        for (int r = 0; r < w->GridCopias()->model()->rowCount(); ++r)
            setores << w->GridCopias()->model()->index(r, 1).data().toString();
        QCOMPARE(setores,
                 (QStringList{u"Secretaria da 1ª Câmara Cível"_s, u"Secretaria da 2ª Câmara Cível"_s}));
    }

    // The title and text of a secret document are read only where the document has been.
    void secretDocumentText_data()
    {
        // legivel tells whether the title and text should be readable from that sector.
        QTest::addColumn<int>("setor");
        QTest::addColumn<bool>("legivel");
        QTest::newRow("owner") << 1355 << true;
        QTest::newRow("a sector it never went to") << 1344 << false;
        QTest::newRow("the sector it was sent to") << 1400 << true;
        QTest::newRow("the sector its copy was made for") << 1325 << true;
    }
    void secretDocumentText()
    {
        QFETCH(int, setor);
        QFETCH(bool, legivel);
        const qlonglong id = documento(u"DESPACHO RESERVADO Nº 59"_s);
        // Setup is done only while the document has no protocol row, so a case never adds it
        // twice: a protocol for the document, then a copy row with destination 1325 that carries
        // the same number, secrecy flag, title, text and type.
        if (conta(u"select count(*) from tbldocumentoprotocolo where intdocumentoid = :i"_s, id) == 0) {
            fx->admin->exec(
                u"select gerardocumentoprotocolo(:i, localtimestamp, 1355, 1016, NULL, 1400, 0, 1)"_s,
                {{u"i"_s, id}});
            fx->admin->exec(
                u"insert into tbldocumento (strnumerodocumento, dtacriacao, intmunicipiocomarcaid, "
                "intstatusdocumentoid, intsetorid, intorgaoid, intsetordestinoid, bolsegredo, strtitulo, "
                "txtdocumento, inttipodocumentoid) select strnumerodocumento, localtimestamp, 1, 1, "
                "intsetorid, "
                "intorgaoid, 1325, bolsegredo, strtitulo, txtdocumento, inttipodocumentoid from tbldocumento where intdocumentoid = :i"_s,
                {{u"i"_s, id}});
        }
        // The sector of the copy opens the copy row, found by its destination and title; every
        // other sector opens the original.
        const qlonglong mostrado =
            setor == 1325
                ? fx->scalar(u"select intdocumentoid from tbldocumento where intsetordestinoid = 1325 "
                             "and strtitulo = 'DESPACHO RESERVADO Nº 59'"_s)
                      .toLongLong()
                : id;
        // The logon comes after the setup, so the setup runs on the admin connection whatever the
        // row's sector is.
        fx->logon(1002, setor);
        auto w = resumo(mostrado);
        QVERIFY(w);
        // What identifies the document is always shown.
        QCOMPARE(texto(*w, u"strtipodocumento"_s), u"Despacho"_s);
        // When it cannot be read, the title is shown empty, the text is empty and the secret label
        // is visible; the type is shown in every case.
        QCOMPARE(texto(*w, u"strtitulo"_s), legivel ? u"DESPACHO RESERVADO Nº 59"_s : QString());
        QCOMPARE(w->strdocumento()->plainText().trimmed().isEmpty(), !legivel);
        QCOMPARE(!w->lblSegredo()->isHidden(), !legivel);
    }

    // A real document is opened first so the check proves that the failed open clears what that
    // document left in the fields and grids.
    void unknownDocumentSaysSoAndShowsNothing()
    {
        auto w = std::make_unique<TFormResumoDocumento>(nullptr, fx->sessao);
        // A document shown before leaves nothing behind.
        QVERIFY(w->openRecord(documento(u"OFICIO PADRAO Nº 123"_s)));
        w->show();
        QVERIFY(!texto(*w, u"strnumerodocumento"_s).isEmpty());
        w->close();
        // An id that no document has: openRecord reports failure and shows the message, yet the
        // window can still be shown.
        QVERIFY(!w->openRecord(987654321));
        w->show();
        QCOMPARE(fx->dialogs->lastMessage(), u"Documento não cadastrado"_s);
        QVERIFY(w->isVisible());
        for (const QString &c :
             {u"strnumerodocumento"_s, u"strtipodocumento"_s, u"strsetordestino"_s, u"strtitulo"_s})
            QVERIFY2(texto(*w, c).isEmpty(), qPrintable(c));
        QCOMPARE(w->GridProtocolo()->model()->rowCount(), 0);
        QCOMPARE(w->GridCopias()->model()->rowCount(), 0);
        QVERIFY(w->strdocumento()->plainText().trimmed().isEmpty());
        // Nothing to print.
        w->SpeedButton1()->click();
        // Printing with no document adds no dialog: the only message is still the one from the
        // failed open.
        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
    }

    // F11 does not print; the button runs the document report for the document, when installed.
    void printingThroughTheDocumentReport()
    {
        // F11 shows nothing; before any report is registered, the button gives the registry's "not
        // available" message.
        const qlonglong id = documento(u"OFICIO PADRAO Nº 125"_s);
        auto w = resumo(id);
        QVERIFY(w);
        tecla(w.get(), Qt::Key_F11);
        QVERIFY(fx->dialogs->shown().empty());
        w->SpeedButton1()->click();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());

        // A report window that takes the key in its "intDocumentoId".
        framework::CommandRegistry::instance().registerWindow(
            u"TFormRelatorioDocumento"_s, [](QWidget *parent, framework::Sessao &) {
                // The factory's dialog has a line edit named intDocumentoId, where the summary is
                // expected to put the document's key.
                auto *relatorio = new QDialog(parent);
                (new QLineEdit(relatorio))->setObjectName(u"intDocumentoId"_s);
                return relatorio;
            });
        // Filled by the modal handler with the key the summary put in the report window.
        QString chave;
        // The handler reads the key and rejects the dialog, so no report actually runs.
        fx->dialogs->onModal(u"QDialog"_s, [&chave](QDialog *d) {
            if (auto *e = d->findChild<QLineEdit *>(u"intDocumentoId"_s))
                chave = e->text();
            return int(QDialog::Rejected);
        });
        w->SpeedButton1()->click();
        // The key arrives as the id's decimal text.
        QCOMPARE(chave, QString::number(id));

        // A report that runs for a key, as the summaries do, is preferred.
        qlonglong pedido = -1;
        // Registered under the same name as the window above; the summary calls the returned
        // function with the id instead of filling a field.
        framework::CommandRegistry::instance().registerSummary(
            u"TFormRelatorioDocumento"_s, [&pedido](QWidget *parent, framework::Sessao &) {
                auto *relatorio = new QDialog(parent);
                relatorio->setObjectName(u"RelatorioCadastroDocumento"_s);
                return framework::Summary{std::unique_ptr<QDialog>(relatorio),
                                          [&pedido](qlonglong documentoId) {
                                              pedido = documentoId;
                                              return true;
                                          }};
            });
        // Cleared so the count below covers this click alone.
        fx->dialogs->clear();
        w->SpeedButton1()->click();
        QCOMPARE(pedido, id);
        // The report dialog is the only dialog shown, and it is shown as modal.
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QCOMPARE(fx->dialogs->shown().front().kind, framework::ScriptedDialogs::Shown::Kind::Modal);
        QVERIFY(w->isVisible());
        // F12 closes the summary and also closes its document query.
        tecla(w.get(), Qt::Key_F12);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->SqlDocumento()->isOpen());
    }

    // "Consultar Documento" in the main window: consultation mode, the chooser finds a document of
    // another sector by its number, the summary opens for it, and closing the chooser ends the loop.
    void consultationLoopOpensTheSummaryOfTheChosenDocument()
    {
        // The environment variable points at a temporary directory, which is removed when the case
        // ends.
        QTemporaryDir desktop;
        qputenv("ORVEL_DESKTOP_DIR", desktop.path().toUtf8());
        // Only the documento windows are registered, so the main window's action finds the chooser
        // and the summary; the registry is cleared again right after the loop.
        auto &registry = framework::CommandRegistry::instance();
        registry.clear();
        documento::registerWindows(registry);

        // The main window gets employee 1002, the fixture's session parameters and its own
        // directory connection, which it takes ownership of.
        app::TFormPrincipal principal;
        principal.sessao().intmatriculaid = 1002;
        principal.conexao().setParams(fx->database().session());
        principal.conectar();
        auto directory = std::make_unique<data::PgDirectory>(fx->database().directory());
        directory->open();
        principal.setAdoConexao(std::move(directory));

        const qlonglong id = documento(u"CERTIDAO DE TRAMITACAO Nº 76"_s);
        const QString numero =
            fx->scalar(u"select strnumerodocumento from tbldocumento where intdocumentoid = :i"_s,
                       {{u"i"_s, id}})
                .toString();
        // escolhas counts how often the chooser opens: the first time it records the consultation
        // flag, searches the number with F8, selects the first child of the first tree row and
        // chooses it with F9; the second time F12 closes it, which ends the loop.
        int escolhas = 0;
        bool consulta = false;
        QStringList resumos;
        fx->dialogs->onModal(u"TFormEscolherDocumento"_s, [&](QDialog *d) {
            auto *c = static_cast<documento::TFormEscolherDocumento *>(d);
            if (++escolhas == 1) {
                consulta = principal.sessao().bolconsultadocumento;
                c->edtPesquisa()->setText(numero);
                tecla(c, Qt::Key_F8);
                c->Lista()->setCurrentIndex(c->arvore()->index(0, 0, c->arvore()->index(0, 0)));
                tecla(c, Qt::Key_F9);
            } else {
                tecla(c, Qt::Key_F12);
            }
            return c->result();
        });
        // Each summary the loop opens records its number and destination sector and is accepted,
        // which sends the loop back to the chooser.
        fx->dialogs->onModal(u"TFormResumoDocumento"_s, [&](QDialog *d) {
            auto *r = static_cast<TFormResumoDocumento *>(d);
            resumos << texto(*r, u"strnumerodocumento"_s) + u' ' + texto(*r, u"strsetordestino"_s);
            return int(QDialog::Accepted);
        });
        // The whole loop runs inside trigger, through the modal handlers, before the checks.
        principal.action(u"btnConsultarDocumento"_s)->trigger();
        registry.clear();
        QVERIFY(consulta);
        QCOMPARE(escolhas, 2);
        // One summary only, for the chosen document, whose destination sector is another sector
        // than the 1344 of the logon.
        QCOMPARE(resumos, QStringList{numero + u" Seção de Arquivo Geral"_s});
    }
};

QTEST_MAIN(ResumoDocumentoTest)
#include "test_resumodocumento.moc"
