// SPDX-License-Identifier: GPL-3.0-or-later
// The process report selector against a copy of the demo database: the tree's nodes, positions,
// headings and filters; the checks before printing; every report it prints from its own
// statements laid out without a database error; counts checked against the database.

#include "ProcessoFixture.h"

#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "Relatorios.h"

#include "report/PrintHandler.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::relatorios::TFormRelatorios;

// Tests the process report selector form against a fixture copy of the demo database, which is
// created once and reset before each test. Each test logs on as user 1002 in sector 1344 and
// builds its own form. It then picks a tree position, reads the code, title, print button and
// visible filters, or calls ImprimirClick to see the refusal message. gera(codigo) lays out a
// report so its page texts can be compared with counts queried from the same database. posicaoDe
// turns a report code into its tree position, and filtrosPadrao gives every filter a value that
// exists in the demo data.
class RelatoriosTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test in the run. It is built in initTestCase, reset in init and finished in
    // cleanup, so rows a test inserts do not reach the next test.
    std::unique_ptr<test::ProcessoFixture> fx;

    // Selects each position in turn and returns the first one whose codigo() matches, or -1 if
    // none does. The form is left on the position it stopped at, so callers select the result
    // again before relying on the selection.
    int posicaoDe(TFormRelatorios &form, int codigo)
    {
        // The tree has positions 0 to 43: the "last" data row below expects code 10 at position
        // 43.
        for (int i = 0; i < 44; ++i) {
            form.selecionaPosicao(i);
            if (form.codigo() == codigo)
                return i;
        }
        return -1;
    }
    // Sums, over all pages, the text runs named campo. For a field printed once per detail line,
    // this is the number of lines the report printed.
    int linhas(const report::Document &doc, const QString &campo)
    {
        int n = 0;
        for (const report::Page &page : doc.pages)
            n += int(page.textsNamed(campo).size());
        return n;
    }
    // The period runs from two years back to today. The origin sector is 1344, the logon sector,
    // and the destination is 1400. The movement type is the smallest positive one used in
    // tblmovimentacao. The subject type is 11, days is 1, the protocol number belongs to the
    // lowest-id process, and the organ is 1. With these values the checks before printing pass for
    // any report code.
    void filtrosPadrao(TFormRelatorios &form)
    {
        const QDate hoje = QDate::currentDate();
        form.DataInicial()->setDate(hoje.addYears(-2));
        form.DataFinal()->setDate(hoje);
        form.intsetororigemid()->setValue(u"1344"_s);
        form.intsetordestinoid()->setValue(u"1400"_s);
        // The type is read from the data so the filter never names a movement type the database
        // lacks.
        form.IntTipoMovimentacaoId()->setValue(
            fx->scalar(
                  u"select min(inttipomovimentacaoid) from tblmovimentacao where inttipomovimentacaoid > 0"_s)
                .toString());
        form.inttipoassuntoid()->setValue(u"11"_s);
        form.intDias()->setValue(1);
        form.intNumeroProtocolo()->setText(
            fx->scalar(u"select intnumeroprotocolo from tblprocesso order by intprocessoid limit 1"_s)
                .toString());
        form.intOrgaoId()->setValue(u"1"_s);
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::ProcessoFixture>(u"relatorios_selecao"_s); }
    void cleanupTestCase() { fx.reset(); }
    // Restores the fixture data and logs on as user 1002 in sector 1344. Tests that need the
    // distribution sector log on again afterwards.
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
    }
    void cleanup() { fx->finish(); }

    // Each row gives a tree position, the code expected there, the window title, whether Imprimir
    // is enabled, and the filter widgets visible for that node. The group node (position 1) cannot
    // print and shows no filter.
    void nodesHeadingsAndFilters_data()
    {
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<QStringList>("visiveis");
        QTest::newRow("first node") << 0 << 1 << u"Relatórios - Ficha Completa"_s << true
                                    << QStringList{u"intNumeroProtocolo"_s, u"intOrgaoId"_s};
        QTest::newRow("group") << 1 << 2 << u"Relatórios - Tempo de Vida"_s << false << QStringList{};
        QTest::newRow("audit") << 4 << 23 << u"Relatórios - Tempo de Vida - Setor de Auditoria"_s << true
                               << QStringList{u"intDias"_s, u"intsetor"_s, u"intsetorid"_s};
        QTest::newRow("received is a report")
            << 5 << 3 << u"Relatórios - Recebidos"_s << true << QStringList{u"DataInicial"_s};
        QTest::newRow("third level names its parent only")
            << 20 << 711 << u"Relatórios - Diária - Geral"_s << true << QStringList{u"DataInicial"_s};
        QTest::newRow("movements") << 15 << 9 << u"Relatórios - Movimentação por Setor"_s << true
                                   << QStringList{u"DataInicial"_s, u"intsetororigemid"_s,
                                                  u"IntTipoMovimentacaoId"_s};
        QTest::newRow("employee without period")
            << 36 << 781 << u"Relatórios - Distribuição interna - Por funcionário - simples"_s << true
            << QStringList{u"intMatriculaId"_s};
        QTest::newRow("last") << 43 << 10 << u"Relatórios - Processos por Setor"_s << true
                              << QStringList{u"intAno"_s};
    }
    void nodesHeadingsAndFilters()
    {
        QFETCH(int, posicao);
        QFETCH(int, codigo);
        QFETCH(QString, titulo);
        QFETCH(bool, imprime);
        QFETCH(QStringList, visiveis);
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        form.selecionaPosicao(posicao);
        QCOMPARE(form.codigo(), codigo);
        QCOMPARE(form.windowTitle(), titulo);
        QCOMPARE(form.findChild<QToolButton *>(u"Imprimir"_s)->isEnabled(), imprime);
        const QStringList todos{u"DataInicial"_s, u"intsetororigemid"_s, u"intsetordestinoid"_s,
                                u"intsetorid"_s,  u"intsetor"_s,         u"intNumeroProtocolo"_s,
                                u"intOrgaoId"_s,  u"inttipoassuntoid"_s, u"IntTipoMovimentacaoId"_s,
                                u"intDias"_s,     u"intAno"_s,           u"intMatriculaId"_s};
        for (const QString &name : todos) {
            QWidget *w = form.findChild<QWidget *>(name);
            // A missing widget fails with its object name as the message.
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->isVisibleTo(&form), visiveis.contains(name));
        }
    }

    // Three refusals in a row on one form, each reported through the scripted dialogs. The last
    // refusal must be shown as a plain message.
    void checksBeforePrinting()
    {
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        // The audit node always reports on sector 1325.
        form.selecionaPosicao(4);
        QCOMPARE(form.intsetor()->text(), u"1325"_s);
        QVERIFY(!form.intsetor()->isEnabled());
        // Zero days is refused for the audit report.
        form.intDias()->setValue(0);
        form.ImprimirClick();
        QCOMPARE(fx->dialogs->lastMessage(), u"Você deve preencher a quantidade de dias maior que 0."_s);

        // Code 32 refuses to print without a destination sector.
        form.selecionaPosicao(posicaoDe(form, 32));
        form.intsetordestinoid()->clearValue();
        form.ImprimirClick();
        QCOMPARE(fx->dialogs->lastMessage(), u"Você deve escolher um setor de destino."_s);

        // Position 0 (code 1, the full sheet) needs a protocol number.
        form.selecionaPosicao(0);
        form.intNumeroProtocolo()->clear();
        form.ImprimirClick();
        QCOMPARE(fx->dialogs->lastMessage(), u"Você deve escolher um processo."_s);
        QVERIFY(fx->dialogs->shown().back().kind == framework::ScriptedDialogs::Shown::Kind::Message);
    }

    // Every report the selector prints runs its statement and lays out at least one page.
    void everyReportLaysOut_data()
    {
        QTest::addColumn<int>("codigo");
        // One row per printable code, named by the code. The group node's code 2 is not in the
        // list.
        for (int c : {1,   21,  22,  23,  3,   31,  32,  33,  4,   41,  42,  43,  5,  6,  9,  91, 92, 711,
                      712, 721, 722, 731, 732, 733, 741, 742, 751, 752, 781, 782, 76, 77, 81, 82, 10})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void everyReportLaysOut()
    {
        QFETCH(int, codigo);
        // Codes 76 and 77, and 781 and above (781, 782), are the distribution reports. They are
        // run from the distribution sector's logon.
        if (codigo == 76 || codigo == 77 || codigo >= 781)
            fx->logon(1004, 1356); // the demo distribution sector
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        form.selecionaPosicao(posicaoDe(form, codigo));
        filtrosPadrao(form);
        // Employee 0 is the value the distribution test falls back to when it does not pick a
        // single employee.
        form.intMatriculaId()->setValue(u"0"_s);
        // An empty optional means gera produced no document, and the test fails.
        const std::optional<report::Document> doc = form.gera(codigo);
        QVERIFY(doc.has_value());
        QVERIFY(!doc->pages.empty());
        // Any database error raised while the report's statement ran is collected in fx->errors.
        QVERIFY(fx->errors.isEmpty());
        // To read the reports: ORVEL_REPORT_PDF_DIR=<folder> writes each one as a PDF.
        if (const QString dir = qEnvironmentVariable("ORVEL_REPORT_PDF_DIR"); !dir.isEmpty())
            QVERIFY(report::PrintHandler(*doc).writePdf(dir + u"/relatorio-%1.pdf"_s.arg(codigo)));
    }

    // Code 3 with the default filters. The expected count joins processes to protocols with status
    // 2 and a receipt date between two years back at 00:00 and today at 23:59:59. That count must
    // match both the printed lines and the total line.
    void receivedCountsMatchTheDatabase()
    {
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        form.selecionaPosicao(posicaoDe(form, 3));
        filtrosPadrao(form);
        const report::Document doc = *form.gera(3);
        const int esperado =
            fx->scalar(u"select count(*) from viewprocesso p join viewprotocolo t on t.intprotocoloid = "
                       u"p.intprotocoloid "
                       "where p.dtarecebimento between :i and :f and t.intstatusprotocoloid = 2"_s,
                       {{u"i"_s, QDateTime(QDate::currentDate().addYears(-2), QTime(0, 0))},
                        {u"f"_s, QDateTime(QDate::currentDate(), QTime(23, 59, 59))}})
                .toInt();
        // Without this guard, an empty result would make the comparisons below pass trivially.
        QVERIFY(esperado > 0);
        QCOMPARE(linhas(doc, u"intnumeroprotocolo"_s), esperado);
        QVERIFY(doc.allTexts().contains(u"Total de Processo: %1"_s.arg(esperado)));
    }

    // Code 4 over January 1990, where the demo data has no rows, still gives exactly one page.
    // That page carries the heading and the period written as dd/MM/yyyy, but no detail line.
    void emptyResultPrintsHeadersOnly()
    {
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        form.selecionaPosicao(posicaoDe(form, 4));
        form.DataInicial()->setDate(QDate(1990, 1, 1));
        form.DataFinal()->setDate(QDate(1990, 1, 31));
        const report::Document doc = *form.gera(4);
        QCOMPARE(doc.pages.size(), size_t(1));
        QCOMPARE(linhas(doc, u"intnumeroprotocolo"_s), 0);
        QVERIFY(doc.allTexts().contains(u"Processos Enviados"_s));
        QVERIFY(doc.allTexts().contains(u"01/01/1990 a 31/01/1990"_s));
    }

    // Distribution reports: "TODOS" is the user's sector, one employee is every sector; the period
    // starts at 00:01:00; an empty period says so.
    void distributionReports()
    {
        // The form's period runs from this day to three days later, 2025-06-02 to 2025-06-05.
        const QDate dia(2025, 6, 2);
        const qlonglong processo = fx->scalar(u"select min(intprocessoid) from tblprocesso"_s).toLongLong();
        // Rui Assessor (matricula 7101) is the receiving employee of every distribution inserted
        // below.
        fx->admin->exec(
            u"insert into tblfuncionario (intmatriculaid, strfuncionario) values (7101, 'Rui Assessor')"_s);
        // Inserts a distribution of the lowest-id process from employee 1004 to 7101 in the given
        // sector. It is received one hour after it is sent and returned at devolucao; a null
        // devolucao leaves it open.
        auto distribui = [&](const QString &quando, int setor, const QVariant &devolucao) {
            fx->admin->exec(
                u"insert into tbldistribuicao (intprocessoid, dtadistribuicao, intfuncionarioorigemid, "
                "intfuncionariodestinoid, intsetorid, dtarecebimento, dtadevolucao) values (:p, "
                "cast(:d as timestamp), 1004, 7101, :s, cast(:d as timestamp) + interval '1 hour', "
                "cast(:v as timestamp))"_s,
                {{u"p"_s, processo}, {u"d"_s, quando}, {u"s"_s, setor}, {u"v"_s, devolucao}});
        };
        distribui(u"2025-06-02 00:00:30"_s, 1356, QVariant()); // before the period's first minute
        distribui(u"2025-06-02 10:00:00"_s, 1356, QVariant()); // open
        distribui(u"2025-06-03 10:00:00"_s, 1400, u"2025-06-04 10:00:00"_s); // another sector, dispatched
        // The logon comes after the inserts, so the session belongs to sector 1356, where two of
        // the three distributions were made.
        fx->logon(1004, 1356);
        TFormRelatorios form(nullptr, fx->sessao);
        form.show();
        form.DataInicial()->setDate(dia);
        form.DataFinal()->setDate(dia.addDays(3));
        // Selects the report and sets the employee. If the combo does not take that value, it
        // falls back to "0". The lambda returns how many page texts contain the employee's name.
        auto total = [&](int codigo, const QString &funcionario) {
            form.selecionaPosicao(posicaoDe(form, codigo));
            form.intMatriculaId()->setValue(funcionario);
            if (funcionario != u"0"_s && form.intMatriculaId()->value() != funcionario)
                form.intMatriculaId()->setValue(u"0"_s);
            const report::Document doc = *form.gera(codigo);
            return doc.allTexts().filter(u"Rui Assessor"_s).size();
        };
        // The open distributions of the sector: two lines of Rui's count in one line.
        QCOMPARE(total(781, u"0"_s), qsizetype(1));
        // Productivity counts the distribution of 10:00 only (00:00:30 is before the period).
        form.selecionaPosicao(posicaoDe(form, 77));
        // Code 77 is the productivity report, run for employee 0.
        form.intMatriculaId()->setValue(u"0"_s);
        const QStringList produtividade = form.gera(77)->allTexts();
        const qsizetype linha = produtividade.indexOf(u"Rui Assessor"_s);
        QVERIFY(linha >= 0);
        // The text placed right after the employee's name is his count.
        QCOMPARE(produtividade.at(linha + 1), u"1"_s);
        // Nothing in a period without distributions.
        form.DataInicial()->setDate(QDate(1990, 1, 1));
        form.DataFinal()->setDate(QDate(1990, 1, 2));
        // Code 76 over a period without distributions gives a document with no pages, and a
        // message is shown instead.
        QVERIFY(form.gera(76)->pages.empty());
        QCOMPARE(fx->dialogs->lastMessage(), u"Nenhum registro encontrado."_s);
    }
};

QTEST_MAIN(RelatoriosTest)
#include "test_relatorios.moc"
