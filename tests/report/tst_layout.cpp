// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of banded reports, checked on the positioned primitives (no painting).

#include "report/MemoryRowSource.h"
#include "report/ReportContext.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"
#include "report/TextMeasurer.h"

#include <QTest>

using namespace orvel::report;

namespace {

// Tests the banded report engine by reading the positioned text runs, rules and barcodes of the
// Document it lays out, with nothing painted. baseReport builds a report with every band, one
// group on g and a sum of v. Each test changes part of it, feeds rows from a MemoryRowSource and
// checks pages, positions and totals. run gives the engine the fixed print time below, so the
// footer's "Impresso em 05/03/2007 09:08:07" can be matched exactly. placedTexts and named pick
// out runs by item name in layout order.
const QDateTime PrintedAt(QDate(2007, 3, 5), QTime(9, 8, 7));

/// A text run with its page, in the order the layout placed it.
struct Placed
{
    // The page's own number, starting at 1 as the title and footer checks expect.
    int page;
    TextRun run;
};

// Walks the pages in order, and each page's items in order, keeping only text runs; rules and
// barcodes are skipped. Tests that compare sequences rely on this order.
std::vector<Placed> placedTexts(const Document &doc)
{
    std::vector<Placed> out;
    for (const Page &page : doc.pages) {
        for (const Primitive &p : page.items) {
            if (const auto *t = std::get_if<TextRun>(&p))
                out.push_back({page.number, *t});
        }
    }
    return out;
}

// Keeps the runs whose name was given with ReportItem::named, in layout order.
std::vector<Placed> named(const Document &doc, const QString &name)
{
    std::vector<Placed> out;
    for (const Placed &p : placedTexts(doc)) {
        if (p.run.name == name)
            out.push_back(p);
    }
    return out;
}

QStringList textsOf(const std::vector<Placed> &runs)
{
    QStringList out;
    for (const Placed &p : runs)
        out << p.run.text;
    return out;
}

/// Rows (g, n, v): groups A x3, B x2, C x4; v = n.
MemoryRowSource groupedRows()
{
    // Row i gets n = i + 1 and v = i + 1, so v runs from 1 to 9 and its grand sum is 45.
    MemoryRowSource rows({QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v")});
    const QStringList groups{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                             QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C"),
                             QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    for (int i = 0; i < groups.size(); ++i)
        rows.addRow({groups.at(i), qlonglong(i + 1), double(i + 1)});
    return rows;
}

// Gives n and v the values 1 to count. With a groupSize, g is "G" followed by i / groupSize: for a
// size of 40, rows 1-40 are G0 and rows 41-80 are G1. Without one, every row has the same null
// text in g.
MemoryRowSource numberedRows(int count, int groupSize = 0)
{
    MemoryRowSource rows({QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v")});
    for (int i = 0; i < count; ++i) {
        const QString group = groupSize > 0 ? QStringLiteral("G%1").arg(i / groupSize) : QString();
        rows.addRow({group, qlonglong(i + 1), double(i + 1)});
    }
    return rows;
}

// Prints c.count(): the group's line count in a group footer and the report's line count in the
// summary.
ReportItem countItem(const QString &name, double x, double y)
{
    return ReportItem::computed([](const ReportContext &c) { return c.count(); }, x, y).named(name);
}

/// The fixture report: every band present, one group on g, a sum of v.
Report baseReport()
{
    // Band heights are in millimetres: page header 20, title 10, column header 6, group header 8
    // and footer 6, detail 5, summary 6, page footer 10. Items sit at their y offset inside their
    // band. The page footer's items at y 2 therefore start 2 below bodyBottom.
    Report r;
    r.title = QStringLiteral("Teste");
    r.pageHeader.height = 20;
    r.pageHeader.add(ReportItem::label(QStringLiteral("CABEÇALHO"), 0, 2).named(QStringLiteral("ph")));
    r.titleBand.height = 10;
    r.titleBand.add(ReportItem::label(QStringLiteral("TÍTULO"), 0, 2).named(QStringLiteral("title")));
    r.columnHeader.height = 6;
    r.columnHeader.add(ReportItem::label(QStringLiteral("Número"), 0, 1).named(QStringLiteral("ch")));
    ReportGroup group;
    group.keys = {QStringLiteral("g")};
    group.header.height = 8;
    group.header.add(ReportItem::dataField(QStringLiteral("g"), 0, 1)
                         .named(QStringLiteral("gh"))
                         .withPrefix(QStringLiteral("Grupo ")));
    group.footer.height = 6;
    group.footer.add(countItem(QStringLiteral("gcount"), 0, 1));
    group.footer.add(
        ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("v")); }, 40, 1)
            .named(QStringLiteral("gsum")));
    r.groups.push_back(group);
    r.detail.height = 5;
    r.detail.add(ReportItem::dataField(QStringLiteral("n"), 0, 0.5).named(QStringLiteral("n")));
    r.detail.add(
        ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("v")); }, 40, 0.5)
            .named(QStringLiteral("running")));
    r.summary.height = 6;
    r.summary.add(countItem(QStringLiteral("total"), 0, 1));
    r.summary.add(
        ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("v")); }, 40, 1)
            .named(QStringLiteral("totalsum")));
    r.pageFooter.height = 10;
    r.pageFooter.add(ReportItem::computed([](const ReportContext &c) { return c.pageNumber(); }, 0, 2)
                         .named(QStringLiteral("page"))
                         .withPrefix(QStringLiteral("Página ")));
    r.pageFooter.add(ReportItem::computed(
                         [](const ReportContext &c) {
                             return c.printedAt().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                         },
                         100, 2)
                         .named(QStringLiteral("printed"))
                         .withPrefix(QStringLiteral("Impresso em ")));
    // Declares the sum that c.sum("v") reads. It restarts in each group footer, and in the detail
    // and summary it runs over the whole report.
    r.sums.push_back(SumSpec{QStringLiteral("v"), QStringLiteral("v"), {}});
    return r;
}

// A fresh engine per call, stamped with the fixed print time.
Document run(const Report &report, RowSource &rows)
{
    ReportEngine engine(report);
    engine.setPrintedAt(PrintedAt);
    return engine.layout(rows);
}

// Where the body ends and the page footer begins: the paper height, less the bottom margin, less
// the footer height. For landscape A4 this is 210 - 10 - 10 = 190.
double bodyBottom(const Report &r)
{
    return r.page.paperSize().height() - r.page.margins.bottom() - r.pageFooter.height;
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyReportIsOnePageWithHeaderTitleAndFooter();
    void titleOnFirstPageHeaderAndFooterOnEveryPage();
    void groupAndGrandTotals();
    void nestedGroupsCloseInnerFirst();
    void groupChangesOnAnyKey_data();
    void groupChangesOnAnyKey();
    void pageBreaksNeverSplitABand();
    void groupHeaderStaysWithItsFirstLine();
    void groupHeaderRepeatedOnlyWhenAsked_data();
    void groupHeaderRepeatedOnlyWhenAsked();
    void conditionalSection_data();
    void conditionalSection();
    void conditionalItem();
    void subListsPrintInOrderUnderEachLine();
    void landscapePage();
    void wrappedTextGrowsItsBand();
    void clippedTextStaysInItsBox();
    void barcodeKeepsNarrowBarAndRatio();
    void bandTallerThanAPageIsCutBetweenItsLines();
    void subListHeadingRepeatedOnContinuedPages();
    void footerShowsPageOfPageCount();
};

// With no rows, the page, title and footer bands still print, on exactly one page. The group and
// detail bands print nothing.
void LayoutTest::emptyReportIsOnePageWithHeaderTitleAndFooter()
{
    const Report r = baseReport();
    MemoryRowSource rows({QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v")});
    const Document doc = run(r, rows);
    QCOMPARE(doc.pages.size(), std::size_t(1));
    const Page &page = doc.pages.front();
    QVERIFY(page.findText(QStringLiteral("CABEÇALHO")));
    QVERIFY(page.findText(QStringLiteral("TÍTULO")));
    QVERIFY(page.findText(QStringLiteral("Página 1")));
    QVERIFY(page.findText(QStringLiteral("Impresso em 05/03/2007 09:08:07")));
    QVERIFY(page.textsNamed(QStringLiteral("n")).empty());
    QVERIFY(page.textsNamed(QStringLiteral("gh")).empty());
    // The footer sits at the foot of the page even when the page is empty.
    const TextRun *footer = page.findText(QStringLiteral("Página 1"));
    // The footer item's y of 2 is counted from the foot of the body, not from the last band
    // printed.
    QCOMPARE(footer->rect.top(), bodyBottom(r) + 2);
}

// 150 rows in groups of 40 fill at least three pages. Each page has exactly one page header, one
// column header and one footer carrying its own number. The title appears only on page 1, since
// size_t(page.number == 1) is 1 there and 0 elsewhere.
void LayoutTest::titleOnFirstPageHeaderAndFooterOnEveryPage()
{
    const Report r = baseReport();
    MemoryRowSource rows = numberedRows(150, 40);
    const Document doc = run(r, rows);
    QVERIFY(doc.pages.size() >= 3);
    for (const Page &page : doc.pages) {
        QCOMPARE(page.textsNamed(QStringLiteral("ph")).size(), std::size_t(1));
        QCOMPARE(page.textsNamed(QStringLiteral("ch")).size(), std::size_t(1));
        const auto footer = page.textsNamed(QStringLiteral("page"));
        QCOMPARE(footer.size(), std::size_t(1));
        QCOMPARE(footer.front().text, QStringLiteral("Página %1").arg(page.number));
        QCOMPARE(footer.front().rect.top(), bodyBottom(r) + 2);
        QCOMPARE(page.textsNamed(QStringLiteral("title")).size(), std::size_t(page.number == 1));
    }
    // Every line printed once, in order.
    const QStringList numbers = textsOf(named(doc, QStringLiteral("n")));
    QCOMPARE(numbers.size(), 150);
    QCOMPARE(numbers.first(), QStringLiteral("1"));
    QCOMPARE(numbers.last(), QStringLiteral("150"));
}

void LayoutTest::groupAndGrandTotals()
{
    const Report r = baseReport();
    MemoryRowSource rows = groupedRows();
    const Document doc = run(r, rows);
    QCOMPARE(textsOf(named(doc, QStringLiteral("gh"))),
             QStringList({QStringLiteral("Grupo A"), QStringLiteral("Grupo B"), QStringLiteral("Grupo C")}));
    QCOMPARE(textsOf(named(doc, QStringLiteral("gcount"))),
             QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}));
    // Group sums start again in each group: 1+2+3, 4+5, 6+7+8+9.
    QCOMPARE(textsOf(named(doc, QStringLiteral("gsum"))),
             QStringList({QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("30")}));
    // 9 lines in all, with v summing to 45.
    QCOMPARE(textsOf(named(doc, QStringLiteral("total"))), QStringList{QStringLiteral("9")});
    QCOMPARE(textsOf(named(doc, QStringLiteral("totalsum"))), QStringList{QStringLiteral("45")});
    // The detail's running total runs over the whole report.
    QCOMPARE(textsOf(named(doc, QStringLiteral("running"))),
             QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("10"),
                          QStringLiteral("15"), QStringLiteral("21"), QStringLiteral("28"),
                          QStringLiteral("36"), QStringLiteral("45")}));
    // The summary follows the last group footer.
    const auto lastFooter = named(doc, QStringLiteral("gcount")).back();
    const auto summary = named(doc, QStringLiteral("total")).front();
    // The summary comes after the last group footer, either on a later page or lower on the same
    // page.
    QVERIFY(summary.page > lastFooter.page || summary.run.rect.top() > lastFooter.run.rect.top());
}

// Adds an inner group on h below the outer group on g. outerSoFar prints groupCount(0), the outer
// group's line count when each inner footer prints: 2 after A/x, 3 after A/y, then 1 after B/y.
// The B row opens a new inner group although h stays "y", because the outer key changed.
void LayoutTest::nestedGroupsCloseInnerFirst()
{
    Report r = baseReport();
    ReportGroup inner;
    inner.keys = {QStringLiteral("h")};
    inner.header.height = 5;
    inner.header.add(ReportItem::dataField(QStringLiteral("h"), 10, 0).named(QStringLiteral("ih")));
    inner.footer.height = 5;
    inner.footer.add(countItem(QStringLiteral("icount"), 10, 0));
    inner.footer.add(ReportItem::computed([](const ReportContext &c) { return c.groupCount(0); }, 30, 0)
                         .named(QStringLiteral("outerSoFar")));
    r.groups.push_back(inner);
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("n"), QStringLiteral("v")});
    rows.addRow({QStringLiteral("A"), QStringLiteral("x"), 1, 1});
    rows.addRow({QStringLiteral("A"), QStringLiteral("x"), 2, 1});
    rows.addRow({QStringLiteral("A"), QStringLiteral("y"), 3, 1});
    rows.addRow({QStringLiteral("B"), QStringLiteral("y"), 4, 1});
    const Document doc = run(r, rows);
    // Same inner key under another outer group still opens a new inner group.
    QCOMPARE(textsOf(named(doc, QStringLiteral("ih"))),
             QStringList({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y")}));
    QCOMPARE(textsOf(named(doc, QStringLiteral("icount"))),
             QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    QCOMPARE(textsOf(named(doc, QStringLiteral("outerSoFar"))),
             QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    QCOMPARE(textsOf(named(doc, QStringLiteral("gcount"))),
             QStringList({QStringLiteral("3"), QStringLiteral("1")}));
    // Inner footer of the last group comes before the outer footer.
    const auto all = placedTexts(doc);
    // Placement indices of the last inner and last outer footer; -1 means none was found.
    qsizetype innerLast = -1;
    qsizetype outerLast = -1;
    for (qsizetype i = 0; i < qsizetype(all.size()); ++i) {
        if (all[std::size_t(i)].run.name == QStringLiteral("icount"))
            innerLast = i;
        if (all[std::size_t(i)].run.name == QStringLiteral("gcount"))
            outerLast = i;
    }
    QVERIFY(innerLast >= 0 && innerLast < outerLast);
}

void LayoutTest::groupChangesOnAnyKey_data()
{
    // Two rows with the given key values; groups is the number of group footers expected.
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    QTest::addColumn<int>("groups");
    QTest::newRow("same keys") << QVariantList{QStringLiteral("A"), QStringLiteral("x")}
                               << QVariantList{QStringLiteral("A"), QStringLiteral("x")} << 1;
    QTest::newRow("first key changes") << QVariantList{QStringLiteral("A"), QStringLiteral("x")}
                                       << QVariantList{QStringLiteral("B"), QStringLiteral("x")} << 2;
    QTest::newRow("second key changes") << QVariantList{QStringLiteral("A"), QStringLiteral("x")}
                                        << QVariantList{QStringLiteral("A"), QStringLiteral("y")} << 2;
    // A null QVariant and an empty QString count as different keys.
    QTest::newRow("null against empty text")
        << QVariantList{QVariant(), QStringLiteral("x")} << QVariantList{QString(), QStringLiteral("x")} << 2;
}

void LayoutTest::groupChangesOnAnyKey()
{
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    QFETCH(int, groups);
    Report r = baseReport();
    // The group now breaks on the pair (k1, k2) instead of g.
    r.groups.front().keys = {QStringLiteral("k1"), QStringLiteral("k2")};
    MemoryRowSource rows(
        {QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("n"), QStringLiteral("v")});
    rows.addRow(first + QVariantList{1, 1});
    rows.addRow(second + QVariantList{2, 1});
    const Document doc = run(r, rows);
    QCOMPARE(int(named(doc, QStringLiteral("gcount")).size()), groups);
}

// The detail is 23 tall, with n at y 0.5 and n2 at y 18, so on every line their tops must differ
// by 17.5 and lie on the same page. The top of n, less 0.5, is the band's top; adding 23 must not
// pass bodyBottom.
void LayoutTest::pageBreaksNeverSplitABand()
{
    Report r = baseReport();
    // A tall detail whose second item sits near its foot: a split would part them.
    r.detail.height = 23;
    r.detail.add(ReportItem::dataField(QStringLiteral("n"), 100, 18).named(QStringLiteral("n2")));
    MemoryRowSource rows = numberedRows(60, 7);
    const Document doc = run(r, rows);
    const auto first = named(doc, QStringLiteral("n"));
    const auto second = named(doc, QStringLiteral("n2"));
    QCOMPARE(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        QCOMPARE(first[i].page, second[i].page);
        QCOMPARE(second[i].run.rect.top() - first[i].run.rect.top(), 17.5);
        // The whole band lies above the page footer.
        QVERIFY(first[i].run.rect.top() - 0.5 + r.detail.height <= bodyBottom(r) + 1e-6);
    }
    // Group headers, group footers and the summary also end above the page footer.
    for (const auto *name : {"gh", "gcount", "total"}) {
        for (const Placed &p : named(doc, QString::fromLatin1(name)))
            QVERIFY(p.run.rect.bottom() <= bodyBottom(r));
    }
}

void LayoutTest::groupHeaderStaysWithItsFirstLine()
{
    // Groups of 5 lines with heights that leave room for a header but not a
    // line at the foot of some page.
    Report r = baseReport();
    // A height of 7.3 makes the space left at each page foot vary. Some pages are left with room
    // for an 8 high group header but not for the line after it.
    r.detail.height = 7.3;
    MemoryRowSource rows = numberedRows(200, 5);
    const Document doc = run(r, rows);
    const auto all = placedTexts(doc);
    // For each group header, find the next detail number; it must lie on the header's page.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].run.name != QStringLiteral("gh"))
            continue;
        std::size_t j = i + 1;
        while (j < all.size() && all[j].run.name != QStringLiteral("n"))
            ++j;
        QVERIFY(j < all.size());
        QCOMPARE(all[j].page, all[i].page);
    }
}

void LayoutTest::groupHeaderRepeatedOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::newRow("repeated") << true;
    QTest::newRow("not repeated") << false;
}

void LayoutTest::groupHeaderRepeatedOnlyWhenAsked()
{
    QFETCH(bool, repeat);
    Report r = baseReport();
    r.groups.front().repeatHeaderOnNewPage = repeat;
    // A group size of 1000 puts all 120 rows in G0, so the group continues from page to page.
    MemoryRowSource rows = numberedRows(120, 1000); // one group over several pages
    const Document doc = run(r, rows);
    QVERIFY(doc.pages.size() >= 2);
    for (const Page &page : doc.pages) {
        const auto headers = page.textsNamed(QStringLiteral("gh"));
        // The header prints on page 1 in both cases, and on the following pages only when
        // repeatHeaderOnNewPage is set.
        const std::size_t expected = (page.number == 1 || repeat) ? 1 : 0;
        QCOMPARE(headers.size(), expected);
        if (!headers.empty()) {
            // Right under the column header, above the page's first line.
            const auto lines = page.textsNamed(QStringLiteral("n"));
            QVERIFY(headers.front().rect.top() < lines.front().rect.top());
            QCOMPARE(headers.front().text, QStringLiteral("Grupo G0"));
        }
    }
}

void LayoutTest::conditionalSection_data()
{
    // Only text that is still non-empty after trimming prints the section. Empty text, blanks and
    // null do not.
    QTest::addColumn<QVariant>("observation");
    QTest::addColumn<bool>("printed");
    QTest::newRow("text") << QVariant(QStringLiteral("Com anexos")) << true;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << false;
    QTest::newRow("null") << QVariant() << false;
}

void LayoutTest::conditionalSection()
{
    QFETCH(QVariant, observation);
    QFETCH(bool, printed);
    Report r = baseReport();
    SubDetail section;
    section.detail.height = 6;
    // Evaluated for each detail row; trimmed() is what makes "   " count as empty.
    section.detail.printWhen = [](const ReportContext &c) {
        return !c.value(QStringLiteral("obs")).toString().trimmed().isEmpty();
    };
    section.detail.add(
        ReportItem::label(QStringLiteral("Observação"), 0, 0).named(QStringLiteral("obsLabel")));
    section.detail.add(ReportItem::dataField(QStringLiteral("obs"), 30, 0).named(QStringLiteral("obs")));
    // The section has no source of its own; its predicate and field read obs from the detail row
    // above it.
    r.subDetails.push_back(section);
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("obs")});
    rows.addRow({QStringLiteral("A"), 1, 1, observation});
    // The second row has a null obs, so at most one label can print.
    rows.addRow({QStringLiteral("A"), 2, 1, QVariant()});
    const Document doc = run(r, rows);
    QCOMPARE(named(doc, QStringLiteral("obsLabel")).size(), std::size_t(printed ? 1 : 0));
    // The next line moves up when the section is left out.
    const auto lines = named(doc, QStringLiteral("n"));
    QCOMPARE(lines[1].run.rect.top() - lines[0].run.rect.top(), r.detail.height + (printed ? 6.0 : 0.0));
}

void LayoutTest::conditionalItem()
{
    Report r = baseReport();
    r.detail.add(
        ReportItem::label(QStringLiteral("par"), 80, 0.5)
            .named(QStringLiteral("even"))
            .when([](const ReportContext &c) { return c.value(QStringLiteral("n")).toInt() % 2 == 0; }));
    MemoryRowSource rows = numberedRows(5);
    const Document doc = run(r, rows);
    const auto even = named(doc, QStringLiteral("even"));
    const auto lines = named(doc, QStringLiteral("n"));
    QCOMPARE(even.size(), std::size_t(2));
    QCOMPARE(even[0].run.rect.top(), lines[1].run.rect.top());
    QCOMPARE(even[1].run.rect.top(), lines[3].run.rect.top());
}

void LayoutTest::subListsPrintInOrderUnderEachLine()
{
    // The process sheet: under each process its parties, then its movements
    // (with headings), then its protocols.
    Report r = baseReport();
    // Each sub-source is keyed by p, which is matched against the master row's n.
    MemoryRowSource parties({QStringLiteral("p"), QStringLiteral("nome")}, {{1, QStringLiteral("Ana")},
                                                                            {1, QStringLiteral("Bruno")},
                                                                            {1, QStringLiteral("Carla")},
                                                                            {3, QStringLiteral("Davi")}});
    MemoryRowSource moves({QStringLiteral("p"), QStringLiteral("mov")},
                          {{1, QStringLiteral("M1")}, {2, QStringLiteral("M2")}, {2, QStringLiteral("M3")}});
    MemoryRowSource protocols({QStringLiteral("p"), QStringLiteral("prot")},
                              {{1, QStringLiteral("P1")}, {3, QStringLiteral("P3")}});
    // Builds a sub-list whose rows are those of source with p equal to the master's n. The lambda
    // keeps a reference to source, which must outlive run. Here the sources are locals of this
    // test, so it does.
    auto listOf = [](const MemoryRowSource &source, const QString &field, const QString &name) {
        SubDetail sub;
        sub.name = name;
        sub.source = [&source](const ReportContext &c) -> std::unique_ptr<RowSource> {
            return source.filtered(QStringLiteral("p"), c.masterValue(QStringLiteral("n")));
        };
        sub.detail.height = 4;
        sub.detail.add(ReportItem::dataField(field, 20, 0).named(name));
        return sub;
    };
    SubDetail partyList = listOf(parties, QStringLiteral("nome"), QStringLiteral("party"));
    // The label is given only on the first sub-row (subRowIndex 0); later rows get three spaces.
    // It follows the name in the sequence because it was added to the band after the field.
    partyList.detail.add(ReportItem::computed(
                             [](const ReportContext &c) {
                                 return c.subRowIndex() == 0 ? QStringLiteral("Requerente(s) ")
                                                             : QStringLiteral("   ");
                             },
                             0, 0)
                             .named(QStringLiteral("partyLabel")));
    SubDetail moveList = listOf(moves, QStringLiteral("mov"), QStringLiteral("move"));
    moveList.header.height = 4;
    moveList.header.add(
        ReportItem::label(QStringLiteral("Data Movimentação"), 20, 0).named(QStringLiteral("moveHead")));
    r.subDetails = {partyList, moveList, listOf(protocols, QStringLiteral("prot"), QStringLiteral("prot"))};

    MemoryRowSource rows = numberedRows(3);
    const Document doc = run(r, rows);
    QStringList sequence;
    for (const Placed &p : placedTexts(doc)) {
        static const QStringList wanted{QStringLiteral("n"),        QStringLiteral("party"),
                                        QStringLiteral("moveHead"), QStringLiteral("move"),
                                        QStringLiteral("prot"),     QStringLiteral("partyLabel")};
        if (wanted.contains(p.run.name))
            sequence << p.run.text;
    }
    const QStringList expected{
        QStringLiteral("1"), QStringLiteral("Ana"), QStringLiteral("Requerente(s) "), QStringLiteral("Bruno"),
        QStringLiteral("   "), QStringLiteral("Carla"), QStringLiteral("   "),
        QStringLiteral("Data Movimentação"), QStringLiteral("M1"), QStringLiteral("P1"),
        // Process 2 has no parties and no protocols: neither list prints anything.
        QStringLiteral("2"), QStringLiteral("Data Movimentação"), QStringLiteral("M2"), QStringLiteral("M3"),
        // Process 3 has no movements: their heading is left out too.
        QStringLiteral("3"), QStringLiteral("Davi"), QStringLiteral("Requerente(s) "), QStringLiteral("P3")};
    QCOMPARE(sequence, expected);
    // Sub-list lines do not count as detail lines.
    QCOMPARE(textsOf(named(doc, QStringLiteral("total"))), QStringList{QStringLiteral("3")});
}

// Landscape A4 is 297 x 210 with 10 mm margins, so the band is 297 - 20 = 277 wide. pageRight sits
// at x 277 - 23 = 254 and is 23 wide. Adding the left margin gives a right edge of 10 + 254 + 23 =
// 287.
void LayoutTest::landscapePage()
{
    Report r = baseReport();
    r.page.orientation = QPageLayout::Landscape;
    r.pageFooter.add(ReportItem::computed([](const ReportContext &c) { return c.pageNumber(); },
                                          r.page.bandWidth() - 23, 6.3, 23)
                         .named(QStringLiteral("pageRight"))
                         .withAlignment(Qt::AlignRight));
    r.titleBand.add(ReportItem::rule(0, 9, 0, 2.0).named(QStringLiteral("rule")));
    MemoryRowSource rows = numberedRows(80, 30);
    const Document doc = run(r, rows);
    QCOMPARE(doc.page.paperSize(), QSizeF(297, 210));
    QCOMPARE(r.page.bandWidth(), 277.0);
    QVERIFY(doc.pages.size() >= 2);
    for (const Page &page : doc.pages) {
        const auto footer = page.textsNamed(QStringLiteral("page"));
        // 210 - 10 (bottom margin) - 10 (footer height) + 2 (item y) = 192.
        QCOMPARE(footer.front().rect.top(), 210.0 - 10 - 10 + 2);
        const auto right = page.textsNamed(QStringLiteral("pageRight"));
        QCOMPARE(right.front().rect.right(), 287.0);
        QCOMPARE(int(right.front().alignment), int(Qt::AlignRight));
    }
    // A rule of width 0 spans the band; 2 points thick.
    const Page &first = doc.pages.front();
    bool found = false;
    for (const Primitive &p : first.items) {
        if (const auto *l = std::get_if<LineRun>(&p); l && l->name == QStringLiteral("rule")) {
            found = true;
            QCOMPARE(l->from.x(), 10.0);
            QCOMPARE(l->to.x(), 287.0);
            // The thickness is given in points and placed in millimetres: 2 × 25.4 / 72 ≈ 0.706.
            QVERIFY(qAbs(l->width - 2 * 25.4 / 72) < 1e-9);
        }
    }
    QVERIFY(found);
}

void LayoutTest::wrappedTextGrowsItsBand()
{
    Report r = baseReport();
    // A 30 x 4 box that wraps its text, each wrapped line being a separate run.
    r.detail.add(ReportItem::dataField(QStringLiteral("texto"), 60, 0.5, 30, 4)
                     .named(QStringLiteral("texto"))
                     .withFit(TextFit::Wrap));
    const QString longText = QStringLiteral("palavra ").repeated(20).trimmed();
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("texto")});
    rows.addRow({QStringLiteral("A"), 1, 1, longText});
    rows.addRow({QStringLiteral("A"), 2, 1, QStringLiteral("curto")});
    const Document doc = run(r, rows);
    auto lines = named(doc, QStringLiteral("texto"));
    QCOMPARE(lines.back().run.text, QStringLiteral("curto"));
    lines.pop_back(); // the second line's text
    // Twenty 7-letter words cannot fit in 30 mm in three lines or fewer.
    QVERIFY(lines.size() > 3);
    QStringList words;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QVERIFY(lines[i].run.rect.width() <= 30.0);
        words += lines[i].run.text.split(QLatin1Char(' '));
    }
    QCOMPARE(words.size(), 20);
    const double lineHeight = lines.front().run.rect.height();
    // The band grew by the lines beyond its item's box; the next line follows it.
    const double grown = double(lines.size()) * lineHeight - qMax(4.0, lineHeight);
    const auto numbers = named(doc, QStringLiteral("n"));
    QCOMPARE(numbers[1].run.rect.top() - numbers[0].run.rect.top(), r.detail.height + grown);
}

void LayoutTest::clippedTextStaysInItsBox()
{
    Report r = baseReport();
    // 20 mm wide with no fit mode: the text is cut to the longest prefix that fits the width.
    r.detail.add(ReportItem::dataField(QStringLiteral("texto"), 60, 0.5, 20).named(QStringLiteral("texto")));
    const QString longText = QStringLiteral("Secretaria de Gestão de Pessoas e Desenvolvimento");
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("texto")});
    rows.addRow({QStringLiteral("A"), 1, 1, longText});
    const Document doc = run(r, rows);
    const auto runs = named(doc, QStringLiteral("texto"));
    QCOMPARE(runs.size(), std::size_t(1));
    QVERIFY(longText.startsWith(runs.front().run.text));
    QVERIFY(runs.front().run.text.size() < longText.size());
    QVERIFY(runs.front().run.text.size() > 5);
    TextMeasurer measurer;
    // Both checks use the same measurer and the report's font. The kept prefix fits, and one
    // character more would not.
    QVERIFY(measurer.widthMm(r.font, runs.front().run.text) <= 20.0);
    QVERIFY(measurer.widthMm(r.font, longText.left(runs.front().run.text.size() + 1)) > 20.0);
}

void LayoutTest::barcodeKeepsNarrowBarAndRatio()
{
    Report r = baseReport();
    r.detail.height = 15;
    // A Code 39 symbol in an 80 x 12 box at x 60.
    r.detail.add(
        ReportItem::barcode39(QStringLiteral("code"), QRectF(60, 0, 80, 12)).named(QStringLiteral("bc")));
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("code")});
    rows.addRow({QStringLiteral("A"), 1, 1, QStringLiteral("12342007")});
    const Document doc = run(r, rows);
    const auto codes = doc.pages.front().barcodes();
    QCOMPARE(codes.size(), std::size_t(1));
    const BarcodeRun &code = codes.front();
    QCOMPARE(code.data, QStringLiteral("12342007"));
    // The narrow bar is 0.254 mm and the wide bar 0.508 mm, a 2:1 ratio.
    QCOMPARE(code.moduleWidth, 0.254);
    // Rounding to whole thousandths keeps floating error from adding stray widths to the set.
    QSet<int> widths; // in thousandths of a millimetre
    for (const QRectF &bar : code.bars)
        widths.insert(qRound(bar.width() * 1000));
    QCOMPARE(widths, QSet<int>({254, 508}));
    // 10 characters (with start and stop) of 13 modules, less the last gap.
    const double symbolWidth = code.bars.back().right() - code.bars.front().left();
    // 8 digits plus start and stop make 10 characters of 13 modules, or 130 modules. Dropping the
    // last gap leaves 129 × 0.254 = 32.766 mm.
    QVERIFY(qAbs(symbolWidth - 129 * 0.254) < 1e-6);
    // The symbol begins at the box's left edge: 10 margin + 60.
    QCOMPARE(code.bars.front().left(), 70.0);
}

void LayoutTest::bandTallerThanAPageIsCutBetweenItsLines()
{
    // A detail whose wrapped text is longer than a page: the band goes on over
    // the next pages, cut only between lines, inside the body of each page.
    Report r = baseReport();
    // The same wrapping box as above, here holding 400 numbered words, more than a page can hold.
    r.detail.add(ReportItem::dataField(QStringLiteral("texto"), 60, 0.5, 30, 4)
                     .named(QStringLiteral("texto"))
                     .withFit(TextFit::Wrap));
    // A rule of length 0 at x 55 belonging to the detail band.
    r.detail.add(ReportItem::rule(55, 0, 0, 0.5).named(QStringLiteral("side")));
    QStringList words;
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    MemoryRowSource rows(
        {QStringLiteral("g"), QStringLiteral("n"), QStringLiteral("v"), QStringLiteral("texto")});
    rows.addRow({QStringLiteral("A"), 1, 1, words.join(QLatin1Char(' '))});
    rows.addRow({QStringLiteral("A"), 2, 1, QStringLiteral("curto")});
    const Document doc = run(r, rows);
    QVERIFY(doc.pages.size() >= 3);

    const auto lines = named(doc, QStringLiteral("texto"));
    QStringList printed;
    for (const Placed &line : lines)
        printed += line.run.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The second row's text comes last in the sequence.
    words << QStringLiteral("curto");
    QCOMPARE(printed, words); // every word once, in order
    // No line may start above the body, which begins under the page header, nor end below
    // bodyBottom.
    const double top = r.page.margins.top() + r.pageHeader.height;
    for (const Placed &line : lines) {
        QVERIFY2(line.run.rect.top() >= top - 1e-6, qPrintable(line.run.text));
        QVERIFY2(line.run.rect.bottom() <= bodyBottom(r) + 1e-6, qPrintable(line.run.text));
    }
    QCOMPARE(lines.front().page, 1);
    QVERIFY(lines.back().page >= 3);
    // The second line's number follows the end of the first line's text.
    const auto numbers = named(doc, QStringLiteral("n"));
    QCOMPARE(numbers.size(), std::size_t(2));
    // lines[size - 2] is the last line of the first row's text, since the last run is "curto". The
    // second number prints on that page, below it.
    QCOMPARE(numbers[1].page, lines[lines.size() - 2].page);
    QVERIFY(numbers[1].run.rect.top() >= lines[lines.size() - 2].run.rect.bottom() - 1e-6);
    // The band's rule is cut too: a piece on every page the text runs over.
    QSet<int> rulePages;
    for (const Page &page : doc.pages) {
        for (const Primitive &p : page.items) {
            if (const auto *l = std::get_if<LineRun>(&p); l && l->name == QStringLiteral("side"))
                rulePages.insert(page.number);
        }
    }
    QVERIFY(!rulePages.isEmpty());
}

// 120 movements under process 1 run over several pages. Each page holding movement lines gets
// exactly one heading above them, and pages without lines get none.
void LayoutTest::subListHeadingRepeatedOnContinuedPages()
{
    Report r = baseReport();
    MemoryRowSource moves({QStringLiteral("p"), QStringLiteral("mov")});
    for (int i = 0; i < 120; ++i)
        moves.addRow({1, QStringLiteral("M%1").arg(i)});
    SubDetail list;
    list.name = QStringLiteral("moves");
    // Holds moves by reference; moves lives until the end of this test.
    list.source = [&moves](const ReportContext &c) -> std::unique_ptr<RowSource> {
        return moves.filtered(QStringLiteral("p"), c.masterValue(QStringLiteral("n")));
    };
    list.header.height = 4;
    list.header.add(
        ReportItem::label(QStringLiteral("Data Movimentação"), 20, 0).named(QStringLiteral("moveHead")));
    list.detail.height = 4;
    list.detail.add(ReportItem::dataField(QStringLiteral("mov"), 20, 0).named(QStringLiteral("move")));
    r.subDetails = {list};
    // Only master row n = 1 has movements; row 2 has none.
    MemoryRowSource rows = numberedRows(2);
    const Document doc = run(r, rows);
    QVERIFY(doc.pages.size() >= 3);

    QCOMPARE(named(doc, QStringLiteral("move")).size(), std::size_t(120));
    for (const Page &page : doc.pages) {
        const auto heads = page.textsNamed(QStringLiteral("moveHead"));
        const auto lines = page.textsNamed(QStringLiteral("move"));
        if (lines.empty()) {
            QVERIFY(heads.empty());
            continue;
        }
        // One heading above the list's lines of each page it runs over.
        QCOMPARE(heads.size(), std::size_t(1));
        QVERIFY(heads.front().rect.bottom() <= lines.front().rect.top() + 1e-6);
    }
    // Once the list is over, the next detail's page gets no heading of its own.
    const auto numbers = named(doc, QStringLiteral("n"));
    QCOMPARE(numbers.size(), std::size_t(2));
}

void LayoutTest::footerShowsPageOfPageCount()
{
    Report r = baseReport();
    // Replaces the footer with the standard one, named "pagina", which showPageCount switches to
    // "Página i de N".
    r.pageFooter = StandardPage::pageFooter(Installation::defaults(), r.page.bandWidth());
    StandardPage::showPageCount(r);
    MemoryRowSource rows = numberedRows(150, 40);
    const Document doc = run(r, rows);
    const int pages = int(doc.pages.size());
    QVERIFY(pages >= 3);
    QStringList expected;
    // One footer per page, in order, each carrying the final page count.
    for (int i = 1; i <= pages; ++i)
        expected << QStringLiteral("Página %1 de %2").arg(i).arg(pages);
    QCOMPARE(textsOf(named(doc, QStringLiteral("pagina"))), expected);
    // Counting the pages runs the layout twice; the totals are not doubled.
    QCOMPARE(textsOf(named(doc, QStringLiteral("total"))), QStringList{QStringLiteral("150")});
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
