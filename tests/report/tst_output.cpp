// SPDX-License-Identifier: GPL-3.0-or-later
// Painting laid-out pages: PDF files, printer page ranges, streaming and the preview window.

#include "report/PdfPageSink.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"
#include "report/ReportEngine.h"
#include "report/sample/SampleReports.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orvel::report;

namespace {

/// Pages in a PDF written by Qt: one "/Type /Page" object each.
int pdfPageCount(const QString &path)
{
    // Returns -1 when the file can't be opened, so a missing or unreadable output never counts as
    // a valid page total.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    // Anything that doesn't start with the PDF header also gives -1, so an empty or failed write
    // can't pass as a document with zero pages.
    if (!data.startsWith("%PDF-"))
        return -1;
    // The negative lookahead skips "/Type /Pages", the page-tree node, and any longer name that
    // begins with "Page", so only single page objects match.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    // Latin-1 maps each byte to one character, so binary stream content can't break the decoding.
    // The count is of non-overlapping matches.
    return int(QString::fromLatin1(data).count(page));
}

// Records each page's number and texts in the order the engine hands them over, so streamed output
// can be compared with a kept document.
class CountingSink : public PageSink
{
public:
    void addPage(const Document &, Page page) override
    {
        numbers.push_back(page.number);
        texts += page.texts();
    }
    std::vector<int> numbers;
    QStringList texts;
};

// Lays out the grouped sample report over the process rows, giving the multi-page document that
// most tests share.
Document sampleDocument()
{
    const sample::SampleReports samples;
    const Report report = samples.grouped();
    auto rows = sample::SampleReports::processes();
    ReportEngine engine(report);
    // A fixed print time makes any text holding it identical from one layout to the next.
    engine.setPrintedAt(QDateTime(QDate(2007, 3, 5), QTime(9, 0)));
    return engine.layout(*rows);
}

} // namespace

class OutputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void streamingGivesTheSamePages();
    void pdfHasOnePagePerLaidOutPage();
    void printerHonoursPageRange();
    void previewNavigatesZoomsAndSaves();
    void previewReloadsItsHandlersNewDocument();
};

void OutputTest::streamingGivesTheSamePages()
{
    const sample::SampleReports samples;
    const Report report = samples.grouped();
    // Both the kept layout and the streamed run use the same print time, so their texts can be
    // compared exactly.
    const QDateTime when(QDate(2007, 3, 5), QTime(9, 0));
    auto rows = sample::SampleReports::processes();
    ReportEngine engine(report);
    engine.setPrintedAt(when);
    const Document kept = engine.layout(*rows);
    CountingSink sink;
    // The same rows feed layout and then run, so this test also depends on run being able to read
    // them again. The document that run returns carries resources such as fonts but no pages.
    const Document resources = engine.run(*rows, sink);
    QVERIFY(resources.pages.empty());
    QCOMPARE(sink.numbers.size(), kept.pages.size());
    QCOMPARE(sink.texts, kept.allTexts());
    QCOMPARE(resources.fonts.size(), kept.fonts.size());
}

void OutputTest::pdfHasOnePagePerLaidOutPage()
{
    const Document doc = sampleDocument();
    QVERIFY(doc.pages.size() > 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    QVERIFY(PrintHandler(doc).writePdf(path));
    QCOMPARE(pdfPageCount(path), int(doc.pages.size()));

    // The streaming sink writes the same number of pages without keeping them.
    const QString streamed = dir.filePath(QStringLiteral("stream.pdf"));
    const sample::SampleReports samples;
    const Report report = samples.grouped();
    auto rows = sample::SampleReports::processes();
    // The sink takes the report's page setup and title. The file is only complete after finish(),
    // whose result is checked below.
    PdfPageSink sink(streamed, report.page, report.title);
    ReportEngine engine(report);
    // No print time is set here; only the page count is compared, which doesn't depend on it.
    engine.run(*rows, sink);
    QVERIFY(sink.finish());
    QCOMPARE(pdfPageCount(streamed), int(doc.pages.size()));

    // An unwritable path is reported, not hidden.
    QVERIFY(!PrintHandler(doc).writePdf(dir.filePath(QStringLiteral("nao/existe/x.pdf"))));
}

void OutputTest::printerHonoursPageRange()
{
    const Document doc = sampleDocument();
    // At least three pages are needed for the range 2 to 3 to exist.
    QVERIFY(doc.pages.size() >= 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("impressora.pdf"));
    const PrintHandler handler(doc);
    QPrinter printer(QPrinter::HighResolution);
    // setupPrinter runs first, so the output format and file name set afterwards take effect.
    handler.setupPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Pages 2 to 3 inclusive, so exactly two pages are expected in the file.
    printer.setFromTo(2, 3);
    handler.print(printer);
    QCOMPARE(pdfPageCount(path), 2);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

void OutputTest::previewNavigatesZoomsAndSaves()
{
    const Document doc = sampleDocument();
    const PrintHandler handler(doc);
    PreviewDialog preview(handler);
    preview.show();
    QCOMPARE(preview.pageCount(), int(doc.pages.size()));
    // Page numbers in the preview start at 1.
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(preview.zoomFactor(), 1.0); // opens at 100 %
    preview.goToPage(3);
    QCOMPARE(preview.currentPage(), 3);
    // A page past the end clamps to the last page instead of failing.
    preview.goToPage(999);
    QCOMPARE(preview.currentPage(), int(doc.pages.size()));
    preview.zoomIn();
    QVERIFY(preview.zoomFactor() > 1.0);
    preview.setZoomFactor(0.5);
    QCOMPARE(preview.zoomFactor(), 0.5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("visualizacao.pdf"));
    // Saving writes every page, whatever page or zoom is currently shown.
    QVERIFY(preview.saveAsPdf(path));
    QCOMPARE(pdfPageCount(path), int(doc.pages.size()));
}

// A preview made before its report was laid out shows the document its handler is given later,
// from the first page, saved as such too.
void OutputTest::previewReloadsItsHandlersNewDocument()
{
    // Starts from an empty document, so the title has no document suffix.
    PrintHandler handler{Document{}};
    PreviewDialog preview(handler);
    preview.show();
    QCOMPARE(preview.windowTitle(), QStringLiteral("Visualizar impressão"));
    const Document doc = sampleDocument();
    QVERIFY(doc.pages.size() >= 3);
    // The preview only picks up the new document through reload(), which also returns it to page 1
    // and adds the title.
    handler = PrintHandler(doc);
    preview.reload();
    QCOMPARE(preview.pageCount(), int(doc.pages.size()));
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Visualizar impressão - ") + doc.title);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recarregada.pdf"));
    QVERIFY(preview.saveAsPdf(path));
    QCOMPARE(pdfPageCount(path), int(doc.pages.size()));
}

QTEST_MAIN(OutputTest)
#include "tst_output.moc"
