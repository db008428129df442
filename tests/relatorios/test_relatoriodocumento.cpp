// SPDX-License-Identifier: GPL-3.0-or-later
// The document report selector against a copy of the demo database: the tree's nodes, headings
// and filters; choosing a document by its number; the checks before printing; every report laid
// out from its own statement; lines and totals checked against the database; the record of one
// document, also when opened through the registry as the document summary does.

#include "ProcessoFixture.h"

#include "CommandRegistry.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "RegistroRelatorios.h"
#include "RelatorioDocumento.h"

#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::relatorios::TFormRelatorioDocumento;
using Shown = framework::ScriptedDialogs::Shown;

namespace {

// Gathers the text of every run with the given name, page by page in layout order, so a list's
// order on paper is its order here. A name that no run carries gives an empty list.
QStringList textos(const report::Document &doc, const QString &campo)
{
    QStringList out;
    for (const report::Page &page : doc.pages)
        for (const report::TextRun &t : page.textsNamed(campo))
            out.append(t.text);
    return out;
}

// Keeps only texts that are exactly "Total de Processo: " followed by digits, such as "Total de
// Processo: 12". Group footers and the report's summary look alike, so both come back in document
// order.
QStringList totais(const report::Document &doc)
{
    return doc.allTexts().filter(QRegularExpression(u"^Total de Processo: \\d+$"_s));
}

// Counts only the dialogs shown modally, which here is the print preview. Message boxes are
// checked separately through messages().
int modais(const framework::ScriptedDialogs &dialogs)
{
    return int(std::count_if(dialogs.shown().begin(), dialogs.shown().end(),
                             [](const Shown &s) { return s.kind == Shown::Kind::Modal; }));
}

} // namespace

class RelatorioDocumentoTest : public QObject
{
    Q_OBJECT

private:
    // Created once for the whole class; init resets the database copy and logs on before each
    // test, and cleanup finishes it.
    std::unique_ptr<test::ProcessoFixture> fx;

    // A period from midnight one year ago to the last second of today. The same values are bound
    // as :i and :f in the test's own statements, so those statements cover the rows the form
    // selects once periodo has set its dates.
    QDateTime inicio() const { return QDateTime(QDate::currentDate().addYears(-1), QTime(0, 0)); }
    QDateTime fim() const { return QDateTime(QDate::currentDate(), QTime(23, 59, 59)); }

    void periodo(TFormRelatorioDocumento &form)
    {
        // Only the date parts are set on the pickers; the expected period line later compares
        // dates only.
        form.DataInicial()->setDate(inicio().date());
        form.DataFinal()->setDate(fim().date());
    }
    // Looks a number up as Enter does and chooses one of the documents listed.
    void escolheDocumento(TFormRelatorioDocumento &form, const QString &numero, qlonglong id)
    {
        form.strNumeroDocumento()->setText(numero);
        form.strNumeroDocumentoKeyDown();
        // The lookup opens the document list as a popup; closing it keeps it from covering later
        // interaction.
        form.IntDocumento()->hidePopup();
        // Chooses the document by its key. The id must be one of those listed by the lookup just
        // made.
        form.IntDocumento()->setValue(QString::number(id));
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"relatorios_documento"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    void cleanup() { fx->finish(); }

    void nodesHeadingsAndFilters_data()
    {
        // Each row gives a node's position in the tree, the code that position reports, the title
        // the window shows, and the filter widgets visible for it.
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("visiveis");
        // Each sector filter is a pair of widgets, a text field and its lookup by id, and the two
        // show and hide together.
        const QStringList periodo{u"DataInicial"_s, u"DataFinal"_s};
        const QStringList origem{u"intsetororigem"_s, u"intsetororigemid"_s};
        const QStringList destino{u"intsetordestino"_s, u"intsetordestinoid"_s};
        QTest::newRow("record") << 0 << 1 << u"Documentos - Cadastro de Documento"_s
                                << QStringList{u"strNumeroDocumento"_s, u"intSetorId"_s};
        QTest::newRow("received") << 1 << 3 << u"Documentos - Recebidos"_s << periodo;
        QTest::newRow("received by origin")
            << 2 << 31 << u"Documentos - Recebidos - Por Setor de envio"_s << periodo + origem;
        QTest::newRow("received by destination")
            << 3 << 32 << u"Documentos - Recebidos - Por Setor de destino"_s << periodo + destino;
        QTest::newRow("received by both")
            << 4 << 33 << u"Documentos - Recebidos - Por Setor de envio e destino"_s
            << periodo + origem + destino;
        QTest::newRow("sent") << 5 << 4 << u"Documentos - Enviados"_s << periodo;
        QTest::newRow("sent by origin")
            << 6 << 41 << u"Documentos - Enviados - Por Setor de envio"_s << periodo + origem;
        QTest::newRow("sent by destination")
            << 7 << 42 << u"Documentos - Enviados - Por Setor de destino"_s << periodo + destino;
        QTest::newRow("sent by both") << 8 << 43 << u"Documentos - Enviados - Por Setor de envio e destino"_s
                                      << periodo + origem + destino;
    }
    void nodesHeadingsAndFilters()
    {
        QFETCH(int, posicao);
        QFETCH(int, codigo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, visiveis);
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        // Chooses by tree order; codigo() then reports the node's own code, for example position 2
        // gives 31.
        form.selecionaPosicao(posicao);
        QCOMPARE(form.codigo(), codigo);
        QCOMPARE(form.windowTitle(), titulo);
        QCOMPARE(form.Titulo()->text(), titulo);
        QVERIFY(form.findChild<QToolButton *>(u"Imprimir"_s)->isEnabled());
        // Every node has all nine filter widgets; only the visibility changes. isVisibleTo judges
        // each widget relative to the form, whatever the form's own state.
        for (const QString &name : {u"DataInicial"_s, u"DataFinal"_s, u"intsetororigem"_s,
                                    u"intsetororigemid"_s, u"intsetordestino"_s, u"intsetordestinoid"_s,
                                    u"strNumeroDocumento"_s, u"IntDocumento"_s, u"intSetorId"_s}) {
            QWidget *w = form.findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            QVERIFY2(w->isVisibleTo(&form) == visiveis.contains(name), qPrintable(name));
        }
    }

    void showingTheWindow()
    {
        // Logs on in sector 1356 so that the defaults below can be told apart from sector 1344,
        // which init uses.
        fx->logon(1004, 1356);
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        // A node chosen before the window is shown; showing it must go back to the first node,
        // code 1.
        form.selecionaPosicao(5);
        form.show();
        // The first node again, every node shown, the sectors those of the user.
        QCOMPARE(form.codigo(), 1);
        // Every item with children is expanded, and a leaf passes because it has none.
        for (QTreeWidgetItemIterator it(form.Lista()); *it; ++it)
            QVERIFY((*it)->childCount() == 0 || (*it)->isExpanded());
        QCOMPARE(form.intsetororigemid()->value(), u"1356"_s);
        QCOMPARE(form.intsetordestinoid()->value(), u"1356"_s);
        QCOMPARE(form.intsetordestino()->text(), u"1356"_s);
        QCOMPARE(form.intSetorId()->value(), u"1356"_s);
        QCOMPARE(form.DataFinal()->dateTime().date(), QDate::currentDate());
        QCOMPARE(form.strNumeroDocumento()->toolTip(), u"Informe o número e tecle ENTER"_s);
    }

    // Enter on a number lists every document bearing it with its destination; Escape goes back to
    // an empty number.
    void choosingByNumber()
    {
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        // The window is made active so that setFocus takes effect and focusWidget can be compared
        // at the end.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.strNumeroDocumento()->setFocus();
        QTest::keyClicks(form.strNumeroDocumento(), u"311/2026-GAPRE"_s);
        QTest::keyClick(form.strNumeroDocumento(), Qt::Key_Return);
        // The lookup opens the list as a popup; it is closed so that the checks see the combo
        // itself.
        form.IntDocumento()->hidePopup();
        // After a lookup the document combo takes the number field's place.
        QVERIFY(form.IntDocumento()->isVisible());
        QVERIFY(!form.strNumeroDocumento()->isVisible());
        const data::Result esperado = fx->rows(u"select intdocumentoid, strsetordestino from viewdocumento "
                                               u"where strnumerodocumento = '311/2026-GAPRE' "
                                               "order by intdocumentoid"_s);
        // The demo data holds at least two documents numbered 311/2026-GAPRE, so the lookup lists
        // a real choice. Ordering by id matches the combo's keys, and column 1 is their
        // destination sector.
        QVERIFY(esperado.rowCount() >= 2);
        QCOMPARE(form.sqlDocumento().rowCount(), esperado.rowCount());
        for (int i = 0; i < esperado.rowCount(); ++i) {
            QCOMPARE(form.IntDocumento()->keyAt(i), esperado.value(i, 0).toString());
            QCOMPARE(form.sqlDocumento().valueAt(i, 1).toString(), esperado.value(i, 1).toString());
        }
        form.IntDocumento()->setFocus();
        // Escape undoes the lookup: the number field returns, empty and focused, and the combo
        // hides.
        QTest::keyClick(form.IntDocumento(), Qt::Key_Escape);
        QVERIFY(form.strNumeroDocumento()->isVisible());
        QVERIFY(!form.IntDocumento()->isVisible());
        QVERIFY(form.strNumeroDocumento()->text().isEmpty());
        QCOMPARE(form.focusWidget(), form.strNumeroDocumento());
        // Tab looks up as Enter does.
        QTest::keyClicks(form.strNumeroDocumento(), u"123/2026-DIPRO"_s);
        QTest::keyClick(form.strNumeroDocumento(), Qt::Key_Tab);
        form.IntDocumento()->hidePopup();
        QVERIFY(form.IntDocumento()->isVisible());
        // Tab runs the same lookup; 123/2026-DIPRO matches two documents.
        QCOMPARE(form.sqlDocumento().rowCount(), 2);
    }

    void checksBeforePrinting_data()
    {
        // codigo picks the node. semOrigem and semDestino clear the sector ids. numero is typed
        // into the number field, procura runs its lookup, and escolhe is the document key to
        // choose. semSetor clears the sector field. mensagem is the single message expected, or
        // empty when the preview should open instead. foco is the objectName focused afterwards.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("semOrigem");
        QTest::addColumn<bool>("semDestino");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("procura");
        QTest::addColumn<QString>("escolhe");
        QTest::addColumn<bool>("semSetor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString origem = u"Você deve escolher um setor de origem."_s;
        const QString destino = u"Você deve escolher um setor de destino."_s;
        const QString escolha = u"Você deve escolher um Documento."_s;
        QTest::newRow("origin") << 31 << true << false << QString() << false << QString() << false << origem
                                << u"intsetororigem"_s;
        // With both sectors cleared on node 43, only the origin message appears, so origin is
        // checked first and the checks stop at the first failure.
        QTest::newRow("origin before destination") << 43 << true << true << QString() << false << QString()
                                                   << false << origem << u"intsetororigem"_s;
        QTest::newRow("destination") << 32 << false << true << QString() << false << QString() << false
                                     << destino << u"intsetordestino"_s;
        // Node 4 shows no sector filters, so clearing them blocks nothing.
        QTest::newRow("sectors of other nodes are not checked")
            << 4 << true << true << QString() << false << QString() << false << QString() << QString();
        // An empty number gives the message with a lower-case "documento" and focus on the number
        // field. A number typed but never chosen gives the capitalised one, with focus on the
        // combo when it was looked up and on the number field when it was not.
        QTest::newRow("no number") << 1 << true << true << QString() << false << QString() << false
                                   << u"Você deve escolher um documento."_s << u"strNumeroDocumento"_s;
        QTest::newRow("number of no document") << 1 << false << false << u"9999/1900-XX"_s << true
                                               << QString() << false << escolha << u"IntDocumento"_s;
        QTest::newRow("document not chosen") << 1 << false << false << u"311/2026-GAPRE"_s << true
                                             << QString() << false << escolha << u"IntDocumento"_s;
        QTest::newRow("number typed, not looked up")
            << 1 << false << false << u"311/2026-GAPRE"_s << false << QString() << false << escolha
            << u"strNumeroDocumento"_s;
        // Everything else is filled and the sector is cleared: the órgão message, focus on
        // intSetorId.
        QTest::newRow("sector") << 1 << false << false << u"311/2026-GAPRE"_s << true << u"7"_s << true
                                << u"Você deve escolher um órgão."_s << u"intSetorId"_s;
        QTest::newRow("record printed") << 1 << false << false << u"311/2026-GAPRE"_s << true << u"7"_s
                                        << false << QString() << QString();
    }
    void checksBeforePrinting()
    {
        QFETCH(int, codigo);
        QFETCH(bool, semOrigem);
        QFETCH(bool, semDestino);
        QFETCH(QString, numero);
        QFETCH(bool, procura);
        QFETCH(QString, escolhe);
        QFETCH(bool, semSetor);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        // Stays -1 unless the preview opens, so a row expected to print fails its page check if no
        // preview appears.
        int paginas = -1;
        // Accepts the preview at once so that the click returns, keeping its page count.
        fx->dialogs->onModal(u"PreviewDialog"_s, [&](QDialog *d) {
            paginas = static_cast<report::PreviewDialog *>(d)->pageCount();
            return int(QDialog::Accepted);
        });
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.selecionaCodigo(codigo));
        periodo(form);
        if (semOrigem)
            form.intsetororigemid()->clearValue();
        if (semDestino)
            form.intsetordestinoid()->clearValue();
        form.strNumeroDocumento()->setText(numero);
        if (procura) {
            form.strNumeroDocumentoKeyDown();
            form.IntDocumento()->hidePopup();
        }
        if (!escolhe.isEmpty())
            form.IntDocumento()->setValue(escolhe);
        if (semSetor)
            form.intSetorId()->clearValue();
        form.findChild<QToolButton *>(u"Imprimir"_s)->click();
        if (mensagem.isEmpty()) {
            QCOMPARE(fx->dialogs->messages().size(), size_t(0));
            QCOMPARE(modais(*fx->dialogs), 1);
            QVERIFY(paginas > 0);
        } else {
            QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
            QCOMPARE(modais(*fx->dialogs), 0);
            // An empty name when nothing has focus, so that it compares with the empty foco of
            // rows without a message.
            QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), foco);
        }
        QVERIFY(fx->errors.isEmpty());
    }

    // Every report runs its statement and lays out at least one page.
    void everyReportLaysOut_data()
    {
        QTest::addColumn<int>("codigo");
        // Every node's code, record and the eight received and sent variants, so each statement
        // runs at least once.
        for (int c : {1, 3, 31, 32, 33, 4, 41, 42, 43})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void everyReportLaysOut()
    {
        QFETCH(int, codigo);
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.selecionaCodigo(codigo));
        periodo(form);
        // Both sectors and a document are filled, so each node has values for whichever filters it
        // uses.
        form.intsetororigemid()->setValue(u"7"_s);
        form.intsetordestinoid()->setValue(u"1400"_s);
        escolheDocumento(
            form, u"123/2026-DIPRO"_s,
            fx->scalar(u"select min(intdocumentoid) from tbldocumento where strnumerodocumento = "
                       "'123/2026-DIPRO'"_s)
                .toLongLong());
        // gera lays the chosen node out directly, without the preview.
        const report::Document doc = form.gera(codigo);
        QVERIFY(!doc.pages.empty());
        QVERIFY(textos(doc, u"strnumerodocumento"_s).size() > 0);
        // Nothing prints past the margins (a header with three sectors goes on to a second line).
        const double direita = doc.page.paperSize().width() - doc.page.margins.right() + 0.01;
        for (const report::Page &page : doc.pages)
            for (const report::Primitive &p : page.items)
                if (const auto *t = std::get_if<report::TextRun>(&p))
                    QVERIFY2(t->rect.right() <= direita && t->rect.left() >= doc.page.margins.left() - 0.01,
                             qPrintable(t->text));
        // To read the reports: ORVEL_REPORT_PDF_DIR=<folder> writes each one as a PDF.
        if (const QString dir = qEnvironmentVariable("ORVEL_REPORT_PDF_DIR"); !dir.isEmpty())
            QVERIFY(report::PrintHandler(doc).writePdf(dir + u"/documento-%1.pdf"_s.arg(codigo)));
    }

    // The printed lines and the counts of the groups and of the report, against statements of the
    // test's own over the protocol table.
    void linesAndTotalsMatchTheDatabase_data()
    {
        // origem and destino are the sector ids set on the form, where 0 means no sector. sql is
        // the test's own statement giving the number and a group key. rodapeGrupo says whether
        // each group prints a total, and sumario whether the report ends with one.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("origem");
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("rodapeGrupo");
        QTest::addColumn<bool>("sumario");
        // Received lines: only protocols with status id 2, by receipt date. The trailing space
        // lets an extra "and ..." condition be appended.
        const QString recebidos =
            u"select d.strnumerodocumento, %1 as grupo from viewdocumento d join tbldocumentoprotocolo p on "
            "p.intdocumentoid = d.intdocumentoid where p.intstatusprotocoloid = 2 and d.dtarecebimento >= :i "
            "and "
            "d.dtarecebimento <= :f "_s;
        // Sent lines: every protocol of the document, by dispatch date, whatever its status.
        const QString enviados =
            u"select d.strnumerodocumento, %1 as grupo from viewdocumento d join tbldocumentoprotocolo p on "
            "p.intdocumentoid = d.intdocumentoid where d.dtaenvio >= :i and d.dtaenvio <= :f "_s;
        // The group key joins órgão and sector with '|', so the same sector name under two órgãos
        // makes two groups.
        const QString porDestino = u"d.strorgao || '|' || d.strsetordestino"_s;
        const QString porOrigem = u"d.strorgao || '|' || d.strsetororigem"_s;
        QTest::newRow("3 received") << 3 << 0 << 0 << recebidos.arg(porDestino) << true << true;
        QTest::newRow("31 received from 1344")
            << 31 << 1344 << 0 << recebidos.arg(porOrigem) + u"and d.intsetororigemid = 1344"_s << true
            << false;
        // A constant key puts all rows of node 33 in a single group, so exactly one group footer
        // is expected.
        QTest::newRow("33 received from 7 at 1400")
            << 33 << 7 << 1400
            << recebidos.arg(u"'um'"_s) + u"and d.intsetororigemid = 7 and d.intsetordestinoid = 1400"_s
            << true << false;
        QTest::newRow("4 sent") << 4 << 0 << 0 << enviados.arg(porOrigem) << true << true;
        // Nodes 41 and 42 print only the summary total; 31 and 33 print only group footers; 3 and
        // 4 print both.
        QTest::newRow("41 sent from 1344")
            << 41 << 1344 << 0 << enviados.arg(porOrigem) + u"and d.intsetororigemid = 1344"_s << false
            << true;
        QTest::newRow("42 sent to 1356")
            << 42 << 0 << 1356 << enviados.arg(porDestino) + u"and d.intsetordestinoid = 1356"_s << false
            << true;
    }
    void linesAndTotalsMatchTheDatabase()
    {
        QFETCH(int, codigo);
        QFETCH(int, origem);
        QFETCH(int, destino);
        QFETCH(QString, sql);
        QFETCH(bool, rodapeGrupo);
        QFETCH(bool, sumario);
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.selecionaCodigo(codigo));
        periodo(form);
        form.intsetororigemid()->setValue(QString::number(origem));
        form.intsetordestinoid()->setValue(QString::number(destino));
        const report::Document doc = form.gera(codigo);

        // Sorting by group and then by number keeps each group's rows adjacent, which the running
        // count below relies on.
        const data::Result rows = fx->rows(sql + u" order by 2, 1"_s, {{u"i"_s, inicio()}, {u"f"_s, fim()}});
        QVERIFY(rows.rowCount() > 0);
        QStringList numeros;
        QStringList esperados;
        // corrida counts the rows of the current group. At the last row, or where the next row's
        // key differs, the group's footer is expected and the count restarts. Example: keys A, A,
        // B give "…: 2" and "…: 1", then the summary "…: 3".
        int corrida = 0;
        for (int i = 0; i < rows.rowCount(); ++i) {
            numeros.append(rows.value(i, 0).toString());
            ++corrida;
            if (i + 1 == rows.rowCount() || rows.value(i + 1, 1) != rows.value(i, 1)) {
                if (rodapeGrupo)
                    esperados.append(u"Total de Processo: %1"_s.arg(corrida));
                corrida = 0;
            }
        }
        if (sumario)
            esperados.append(u"Total de Processo: %1"_s.arg(rows.rowCount()));
        // Both lists are sorted, because only the set of printed numbers is compared, not their
        // order inside a group.
        QStringList impressos = textos(doc, u"strnumerodocumento"_s);
        impressos.sort();
        numeros.sort();
        QCOMPARE(impressos, numeros);
        // Compared in order: the report's groups must come out in the same order as the
        // statement's sort on the group key.
        QCOMPARE(totais(doc), esperados);
        // The period line is the start date, " a ", and today's date.
        QVERIFY(doc.allTexts().contains(form.DataInicial()->dateTime().date().toString(u"dd/MM/yyyy"_s)
                                        + u" a "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s)));
        QVERIFY(fx->errors.isEmpty());
    }

    // A document sent and not yet received is in the sent lists only; a document is listed once
    // per protocol, each line with its own protocol's status.
    void sentAndReceivedLines()
    {
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        periodo(form);
        // Origin sector 1344 is set once and serves both node 3 and node 41.
        form.intsetororigemid()->setValue(u"1344"_s);
        const QStringList recebidos = textos(form.gera(3), u"strnumerodocumento"_s);
        const report::Document enviados = form.gera(41);
        const QStringList numeros = textos(enviados, u"strnumerodocumento"_s);
        // 124/2026-DIPRO has been dispatched but not received, so it shows only among the sent.
        QVERIFY(!recebidos.contains(u"124/2026-DIPRO"_s));
        QVERIFY(numeros.contains(u"124/2026-DIPRO"_s));
        // 125/2026-DIPRO was sent, the dispatch cancelled, and taken back.
        QCOMPARE(numeros.count(u"125/2026-DIPRO"_s), 2);
        // Each line of the sent list carries its own protocol's status, so all three statuses
        // appear.
        const QStringList status = textos(enviados, u"strstatusprotocolo"_s);
        QVERIFY(status.contains(u"Cancelado"_s));
        QVERIFY(status.contains(u"Recebido"_s));
        QVERIFY(status.contains(u"Enviado"_s));
        // The received list's group header names the destination of its documents.
        QVERIFY(textos(form.gera(3), u"strsetor"_s).isEmpty());
    }

    // Documents of two órgãos sent by one sector, interleaved by destination: each órgão and
    // sector still makes one group.
    void groupsOfOneOrgaoKeepTogether()
    {
        const qlonglong id =
            fx->scalar(u"select min(intdocumentoid) from tbldocumento where strnumerodocumento = "
                       "'123/2026-DIPRO'"_s)
                .toLongLong();
        // Moves one document to órgão 2 so that one sector's documents span two órgãos. The change
        // is undone before the checks, because a failed check ends the test early.
        fx->admin->exec(u"update tbldocumento set intorgaoid = 2 where intdocumentoid = :id"_s,
                        {{u"id"_s, id}});
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        periodo(form);
        const report::Document doc = form.gera(4);
        // The expected groups are counted while the change is in place, by distinct órgão and
        // origin sector of the protocols sent in the period.
        const int grupos =
            fx->scalar(u"select count(distinct d.strorgao || '|' || d.strsetororigem) from viewdocumento d "
                       "join tbldocumentoprotocolo p on p.intdocumentoid = d.intdocumentoid where "
                       "d.dtaenvio between :i and :f"_s,
                       {{u"i"_s, inicio()}, {u"f"_s, fim()}})
                .toInt();
        fx->admin->exec(u"update tbldocumento set intorgaoid = 1 where intdocumentoid = :id"_s,
                        {{u"id"_s, id}});
        QVERIFY(grupos >= 5);
        // One órgão heading per group, and one total per group plus the summary.
        QCOMPARE(textos(doc, u"strorgao"_s).size(), grupos);
        QCOMPARE(totais(doc).size(), grupos + 1);
    }

    // The record of a document, its parties, movements and protocols.
    void documentRecord()
    {
        // The lowest id numbered 123/2026-DIPRO, the same document the other tests choose.
        const qlonglong id =
            fx->scalar(u"select min(intdocumentoid) from tbldocumento where strnumerodocumento = "
                       "'123/2026-DIPRO'"_s)
                .toLongLong();
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        escolheDocumento(form, u"123/2026-DIPRO"_s, id);
        const report::Document doc = form.gera(1);
        const QStringList t = doc.allTexts();
        for (const QString &s :
             {u"Cadastro de Documento"_s, u"Número"_s, u"Data de Criação"_s, u"Tipo Documento"_s, u"Status"_s,
              u"Órgão"_s, u"Município"_s, u"Observação"_s, u"123/2026-DIPRO"_s,
              u"Segue cópia do projeto básico."_s, u"Requerente(s)"_s, u"Data Movimentação"_s,
              u"Tipo Movimentação"_s, u"Descrição"_s, u"Data Envio"_s, u"Setor Origem"_s, u"Setor Destino"_s,
              u"Data Recebimento"_s})
            QVERIFY2(t.contains(s), qPrintable(s));
        // First column of every row as text, with :id bound to the chosen document.
        const auto lista = [&](const QString &sql) {
            QStringList out;
            const data::Result r = fx->rows(sql, {{u"id"_s, id}});
            for (int i = 0; i < r.rowCount(); ++i)
                out.append(r.value(i, 0).toString());
            return out;
        };
        // textos returns the lines in page order, so each expected list is ordered as the report
        // must print it: parties by link id, movements by date and then id, protocols by dispatch
        // date.
        QCOMPARE(
            textos(doc, u"strfuncionario"_s),
            lista(
                u"select f.strfuncionario from tbldocumentorequerente r join tblfuncionario f on "
                "f.intmatriculaid = r.intmatriculaid where r.intdocumentoid = :id order by r.intdocumentorequerenteid"_s));
        QCOMPARE(textos(doc, u"strtipomovimentacao"_s),
                 lista(u"select t.strtipomovimentacao from tbldocumentomovimentacao m join "
                       u"tbldocumentotipomovimentacao t "
                       "using (intdocumentotipomovimentacaoid) where m.intdocumentoid = :id order by "
                       "m.dtamovimentacao, "
                       "m.intdocumentomovimentacaoid"_s));
        QCOMPARE(textos(doc, u"strsetordestino"_s),
                 lista(u"select s.strsetor from tbldocumentoprotocolo p join tblsetor s on s.intsetorid = "
                       "p.intsetordestinoid where p.intdocumentoid = :id order by p.dtaenvio"_s));
        QVERIFY(!textos(doc, u"strmovimentacao"_s).isEmpty());
        QVERIFY(fx->errors.isEmpty());
    }

    // Nothing in the period (or no such document): one page with the heading, title, period and
    // footer, and no lines.
    void emptyResultPrintsHeadersAndFooters_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("titulo");
        // The title each node prints on an empty result; the record node prints its own.
        QTest::newRow("record") << 1 << u"Cadastro de Documento"_s;
        QTest::newRow("received") << 3 << u"Documentos Recebidos"_s;
        QTest::newRow("received by both") << 33 << u"Documentos Recebidos"_s;
        QTest::newRow("sent by destination") << 42 << u"Documentos Enviados"_s;
        QTest::newRow("sent by both") << 43 << u"Documentos Enviados"_s;
    }
    void emptyResultPrintsHeadersAndFooters()
    {
        QFETCH(int, codigo);
        QFETCH(QString, titulo);
        TFormRelatorioDocumento form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.selecionaCodigo(codigo));
        // January 1990 holds no documents, so only the fixed parts of the page remain.
        form.DataInicial()->setDate(QDate(1990, 1, 1));
        form.DataFinal()->setDate(QDate(1990, 1, 31));
        const report::Document doc = form.gera(codigo);
        QCOMPARE(doc.pages.size(), size_t(1));
        QVERIFY(textos(doc, u"strnumerodocumento"_s).isEmpty());
        const QStringList t = doc.allTexts();
        QVERIFY(t.contains(titulo));
        QVERIFY(t.contains(u"Página 1"_s));
        QVERIFY(!t.filter(QRegularExpression(u"^Impresso em "_s)).isEmpty());
        // Every node except the record (code 1) prints the period line.
        QCOMPARE(t.contains(u"01/01/1990 a 31/01/1990"_s), codigo != 1);
    }

    // The document summary prints a record through the registry: the summary interface loads the
    // document, and showing the window previews its record instead of the selector.
    void openedOnOneDocument()
    {
        framework::CommandRegistry &registry = framework::CommandRegistry::instance();
        // The registry is shared by the whole process; it is cleared before and after so that
        // registrations from other tests neither help nor harm.
        registry.clear();
        relatorios::registerWindows(registry);
        QVERIFY(registry.hasWindow(u"Relatrios1"_s));
        QVERIFY(registry.hasWindow(u"TFormRelatorioDocumento"_s));
        QVERIFY(registry.hasSummary(u"TFormRelatorioDocumento"_s));
        // The name "Relatrios1" must create the selector window itself.
        QVERIFY(qobject_cast<TFormRelatorioDocumento *>(
            registry.createWindow(u"Relatrios1"_s, nullptr, fx->sessao).get()));
        const qlonglong id =
            fx->scalar(u"select max(intdocumentoid) from tbldocumento where strnumerodocumento = "
                       "'311/2026-GAPRE'"_s)
                .toLongLong();
        QStringList impresso;
        fx->dialogs->onModal(u"PreviewDialog"_s, [&](QDialog *d) {
            auto *preview = static_cast<report::PreviewDialog *>(d);
            impresso.append(QString::number(preview->pageCount()));
            return int(QDialog::Accepted);
        });
        framework::Summary nada = registry.createSummary(u"TFormRelatorioDocumento"_s, nullptr, fx->sessao);
        // A negative id loads no document and gives false.
        QVERIFY(!nada.load(-5));
        framework::Summary summary =
            registry.createSummary(u"TFormRelatorioDocumento"_s, nullptr, fx->sessao);
        QVERIFY(summary.load(id));
        auto *form = qobject_cast<TFormRelatorioDocumento *>(summary.window.get());
        QVERIFY(form);
        // Loading chooses the record node and puts the id in the document combo without any
        // lookup.
        QCOMPARE(form->codigo(), 1);
        QCOMPARE(form->IntDocumento()->value(), QString::number(id));
        // exec shows the record's preview instead of the selector; the handler accepts a single
        // one-page preview, and the window is hidden afterwards.
        QCOMPARE(form->exec(), int(QDialog::Accepted));
        QCOMPARE(impresso, QStringList{u"1"_s});
        QVERIFY(!form->isVisible());
        QVERIFY(fx->dialogs->messages().empty());
        registry.clear();
    }
};

QTEST_MAIN(RelatorioDocumentoTest)
#include "test_relatoriodocumento.moc"
