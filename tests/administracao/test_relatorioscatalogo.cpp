// SPDX-License-Identifier: GPL-3.0-or-later
// The printed catalogue lists against a copy of the demo database: what each list prints (title,
// headings, rows, "Total", footer), the empty list, and the print command of each catalogue
// window, which shows the preview; a failing list reaches only the error handler.

#include "FormFixture.h"

#include "Municipios.h"
#include "Setor.h"
#include "TipoAssunto.h"
#include "TipoDocumento.h"
#include "TipoMovimentacao.h"

#include <QStandardPaths>
#include <QToolButton>

#include "RelatorioMunicipio.h"
#include "RelatorioSetor.h"
#include "RelatorioTipoAssunto.h"
#include "RelatorioTipoDocumento.h"
#include "RelatorioTipoMovimentacao.h"

#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <memory>

using namespace Qt::StringLiterals;
using namespace orvel;
using namespace orvel::administracao;

namespace {

// Builds the catalogue window whose class name equals the given text, so data rows can name
// windows as strings; any other name yields an empty pointer, so each row must use one of these
// five names.
std::unique_ptr<framework::TFormBasicoAdministracao> makeWindow(const QString &name, framework::Sessao &s)
{
    if (name == u"TFormTipoAssunto")
        return std::make_unique<TFormTipoAssunto>(nullptr, s);
    if (name == u"TFormTipoMovimentacao")
        return std::make_unique<TFormTipoMovimentacao>(nullptr, s);
    if (name == u"TFormTipoDocumento")
        return std::make_unique<TFormTipoDocumento>(nullptr, s);
    if (name == u"TFormMunicipio")
        return std::make_unique<TFormMunicipio>(nullptr, s);
    if (name == u"TFormSetor")
        return std::make_unique<TFormSetor>(nullptr, s);
    return {};
}

// Same dispatch for the printed lists: the report class named by the text, or an empty pointer for
// any other name.
std::unique_ptr<TFormRelatorioCatalogo> makeReport(const QString &name, framework::Sessao &s)
{
    if (name == u"TFormRelatorioTipoAssunto")
        return std::make_unique<TFormRelatorioTipoAssunto>(nullptr, s);
    if (name == u"TFormRelatorioTipoMovimentacao")
        return std::make_unique<TFormRelatorioTipoMovimentacao>(nullptr, s);
    if (name == u"TFormRelatorioTipoDocumento")
        return std::make_unique<TFormRelatorioTipoDocumento>(nullptr, s);
    if (name == u"TFormRelatorioMunicipio")
        return std::make_unique<TFormRelatorioMunicipio>(nullptr, s);
    if (name == u"TFormRelatorioSetor")
        return std::make_unique<TFormRelatorioSetor>(nullptr, s);
    return {};
}

/// A list over a statement of the test's own: no rows, or a failing one.
class ListaTeste : public TFormRelatorioCatalogo
{
public:
    // Passes the title "LISTA VAZIA", the caller's statement and two columns, "Código" read from
    // intx (25 wide, right-aligned) and "Descrição" from strx (0 wide), so the statement given
    // must return columns named intx and strx.
    ListaTeste(framework::Sessao &s, const QString &sql)
        : TFormRelatorioCatalogo(
            nullptr, s, u"LISTA VAZIA"_s, sql,
            {{u"Código"_s, u"intx"_s, 25, Qt::AlignRight}, {u"Descrição"_s, u"strx"_s, 0}})
    {
        // Uses the default installation, whose headingLine1 the empty-list test then looks for
        // among the printed texts.
        setInstallation(report::Installation::defaults());
    }
};

// Fixed print moment given to each list through setPrintedAt, so the footer text is known in
// advance and can be compared literally on every page.
const QDateTime PrintedAt(QDate(2024, 5, 6), QTime(7, 8, 9));

} // namespace

class RelatoriosCatalogoTest : public QObject
{
    Q_OBJECT

private:
    // Fixture over a copy of the demo database, created once in initTestCase and reset before each
    // test; it holds the session, the recorded dialogs and the collected errors.
    std::unique_ptr<test::FormFixture> fx;

    // Expected totals are counted from the database rather than written as numbers, so they follow
    // whatever the demo data holds.
    int count(const QString &sql) { return fx->scalar(sql).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt's test mode sends QStandardPaths locations to test folders, so nothing the run writes
        // through them lands in the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        fx = std::make_unique<test::FormFixture>(u"administracao_relatorioscatalogo"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    void printedLists_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("line"); // a detail text the list must print
        const QStringList twoColumns{u"Código"_s, u"Descrição"_s};
        // Each row gives the report class name, its expected title, the headings that must be
        // printed, a count statement for the expected total, and one detail text that must appear.
        QTest::newRow("subject types") << u"TFormRelatorioTipoAssunto"_s << u"TIPO DE ASSUNTO"_s << twoColumns
                                       << u"select count(*) from tbltipoassunto"_s << u"Licença-prêmio"_s;
        QTest::newRow("movement types")
            << u"TFormRelatorioTipoMovimentacao"_s << u"TIPO DE MOVIMENTAÇÃO"_s
            << QStringList{u"Código"_s, u"Descrição"_s, u"Automática"_s, u"Gera Protocolo"_s, u"Status"_s}
            << u"select count(*) from tbltipomovimentacao"_s << u"Sobrestado"_s;
        QTest::newRow("document types")
            << u"TFormRelatorioTipoDocumento"_s << u"TIPO DE DOCUMENTO"_s << twoColumns
            << u"select count(*) from tbltipodocumento"_s << u"Ofício-Circular"_s;
        QTest::newRow("municipalities")
            << u"TFormRelatorioMunicipio"_s << u"MUNICÍPIOS"_s << twoColumns
            << u"select count(*) from tblmunicipio"_s << u"Águas Lindas de Goiás"_s;
        // The printed sector list has the inactive sectors too.
        QTest::newRow("sectors") << u"TFormRelatorioSetor"_s << u"SETORES"_s << twoColumns
                                 << u"select count(*) from tblsetor"_s << u"Seção de Microfilmagem"_s;
    }
    void printedLists()
    {
        QFETCH(QString, report);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QString, rows);
        QFETCH(QString, line);
        // makeReport returns an empty pointer for unknown names, so the report column must match
        // one of its branches.
        auto list = makeReport(report, fx->sessao);
        list->setInstallation(orvel::report::Installation::defaults());
        list->setPrintedAt(PrintedAt);
        // build() lays the whole list out as pages of named texts without showing anything; the
        // checks below read that document.
        const orvel::report::Document doc = list->build();
        QVERIFY(!doc.pages.empty());
        // Texts of every page together, so title, heading line and column headings are found on
        // whichever page they land.
        const QStringList texts = doc.allTexts();
        QVERIFY(texts.contains(title));
        QVERIFY(texts.contains(orvel::report::Installation::defaults().headingLine1));
        for (const QString &h : headings)
            QVERIFY2(texts.contains(h), qPrintable(h));
        QVERIFY2(texts.contains(line), qPrintable(texts.join(u'|')));
        // Only the last page is searched, and it must hold exactly one text named "total", e.g.
        // "Total 12" when the count statement returns 12.
        const auto total = doc.pages.back().textsNamed(u"total"_s);
        QCOMPARE(total.size(), size_t(1));
        QCOMPARE(total.front().text, u"Total %1"_s.arg(count(rows)));
        // Every page, not only the first, must carry the fixed print moment and its own number,
        // e.g. "Página 2" on the second page.
        for (const auto &page : doc.pages) {
            QVERIFY(page.findText(u"Impresso em 06/05/2024 07:08:09"_s));
            QVERIFY(page.findText(u"Página %1"_s.arg(page.number)));
        }
    }

    void movementTypeListSaysSimOrNao()
    {
        // Built without setInstallation or setPrintedAt, since only the texts named
        // bolgeraprotocolo are read.
        TFormRelatorioTipoMovimentacao list(nullptr, fx->sessao);
        const orvel::report::Document doc = list.build();
        QStringList flags;
        for (const auto &page : doc.pages) {
            for (const auto &run : page.textsNamed(u"bolgeraprotocolo"_s))
                flags << run.text;
        }
        // One flag per table row over all pages; rows whose flag is true must read "Sim" and every
        // other one "Não".
        QCOMPARE(flags.size(), count(u"select count(*) from tbltipomovimentacao"_s));
        QCOMPARE(flags.count(u"Sim"_s),
                 count(u"select count(*) from tbltipomovimentacao where bolgeraprotocolo"_s));
        QCOMPARE(flags.count(u"Não"_s), flags.size() - flags.count(u"Sim"_s));
    }

    void emptyListStillPrintsOnePage()
    {
        // The false condition gives the two expected columns but no rows.
        ListaTeste list(fx->sessao, u"select 1 as intx, 'a' as strx where false"_s);
        const orvel::report::Document doc = list.build();
        // Even with no rows exactly one page is produced, with title, heading line, column
        // heading, "Página 1" and "Total 0".
        QCOMPARE(doc.pages.size(), size_t(1));
        const QStringList texts = doc.allTexts();
        QVERIFY(texts.contains(u"LISTA VAZIA"_s));
        QVERIFY(texts.contains(orvel::report::Installation::defaults().headingLine1));
        QVERIFY(texts.contains(u"Descrição"_s));
        QVERIFY(doc.pages.front().findText(u"Página 1"_s));
        QCOMPARE(doc.pages.front().textsNamed(u"total"_s).front().text, u"Total 0"_s);
    }

    void printCommandShowsThePreview_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("subject types") << u"TFormTipoAssunto"_s << u"TIPO DE ASSUNTO"_s;
        QTest::newRow("movement types") << u"TFormTipoMovimentacao"_s << u"TIPO DE MOVIMENTAÇÃO"_s;
        QTest::newRow("document types") << u"TFormTipoDocumento"_s << u"TIPO DE DOCUMENTO"_s;
        QTest::newRow("municipalities") << u"TFormMunicipio"_s << u"MUNICÍPIOS"_s;
        QTest::newRow("sectors") << u"TFormSetor"_s << u"SETORES"_s;
    }
    void printCommandShowsThePreview()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        auto form = makeWindow(window, fx->sessao);
        form->show();
        int pages = 0;
        // The fixture intercepts the modal preview by class name; the handler records its page
        // count and answers Accepted, so the click returns without anyone closing the dialog.
        fx->dialogs->onModal(QString::fromLatin1(orvel::report::PreviewDialog::staticMetaObject.className()),
                             [&](QDialog *dialog) {
                                 if (auto *preview = dynamic_cast<orvel::report::PreviewDialog *>(dialog))
                                     pages = preview->pageCount();
                                 return int(QDialog::Accepted);
                             });
        form->Imprimir()->click();
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        // The preview's caption ends with the list's title, which ties the window's print command
        // to its own list.
        QVERIFY(fx->dialogs->shown().front().caption.endsWith(title));
        QVERIFY(pages >= 1);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    void failingListOnlyReachesTheErrorHandler()
    {
        // A statement over a table that does not exist, so building the list fails.
        ListaTeste broken(fx->sessao, u"select * from tabela_que_nao_existe"_s);
        QObject source;
        // The error handler's entry starts with the source object's name, which the last check
        // expects as "Imprimir: ".
        source.setObjectName(u"Imprimir"_s);
        // run returns false when the action throws; the failure must show no dialog and add
        // exactly one entry to the fixture's errors.
        QVERIFY(!framework::ErrorHandler::run(&source, [&] { broken.preview(); }));
        QVERIFY(fx->dialogs->shown().empty());
        QCOMPARE(fx->errors.size(), 1);
        QVERIFY(fx->errors.front().startsWith(u"Imprimir: "_s));
    }

    /// Looked at as a picture when ORVEL_GRAB_DIR is set.
    void writesAPdfToLookAt()
    {
        const QString dir = qEnvironmentVariable("ORVEL_GRAB_DIR");
        if (dir.isEmpty())
            QSKIP("ORVEL_GRAB_DIR not set");
        TFormRelatorioTipoMovimentacao list(nullptr, fx->sessao);
        // writePdf returns false when the file cannot be written, which fails the test.
        QVERIFY(orvel::report::PrintHandler(list.build()).writePdf(dir + u"/tipomovimentacao.pdf"_s));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include
// supplies the meta-object that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(RelatoriosCatalogoTest)
#include "test_relatorioscatalogo.moc"
