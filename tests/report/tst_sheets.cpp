// SPDX-License-Identifier: GPL-3.0-or-later
// Exact millimetre positions of the forwarding sheet and the label sheet.

#include "report/ForwardingSheet.h"
#include "report/LabelSheet.h"
#include "report/MemoryRowSource.h"
#include "report/ReportEngine.h"

#include <QTest>

using namespace orvel::report;

namespace {

constexpr double Tolerance = 1e-6;

bool near(double a, double b)
{
    return qAbs(a - b) < Tolerance;
}

// Callers treat a null result as the text being absent from the page.
const TextRun *textRun(const Page &page, const QString &text)
{
    return page.findText(text);
}

// First ImageRun in page order, or nullptr when the page has none; on the forwarding sheet this is
// the emblem.
const ImageRun *imageRun(const Page &page)
{
    for (const Primitive &p : page.items) {
        if (const auto *i = std::get_if<ImageRun>(&p))
            return i;
    }
    return nullptr;
}

// Copies every LineRun in page order, so callers can count the rules drawn on a page.
std::vector<LineRun> lineRuns(const Page &page)
{
    std::vector<LineRun> out;
    for (const Primitive &p : page.items) {
        if (const auto *l = std::get_if<LineRun>(&p))
            out.push_back(*l);
    }
    return out;
}

// Builds count forwarding rows. Row i has number 1232007 + i × 10000 and a send time one day
// earlier per row. For example, row 1 gets 1242007, and row 2 gets 1252007.
MemoryRowSource forwardingRows(int count)
{
    MemoryRowSource rows({QStringLiteral("intnumeroprotocolo"), QStringLiteral("strtipoassunto"),
                          QStringLiteral("strsetororigem"), QStringLiteral("strsetordestino"),
                          QStringLiteral("dtaenvio")});
    for (int i = 0; i < count; ++i) {
        rows.addRow({qlonglong(1232007 + i * 10000), QStringLiteral("Férias"),
                     QStringLiteral("Protocolo Geral"), QStringLiteral("Diretoria Administrativa"),
                     QDateTime(QDate(2007, 3, 5), QTime(14, 7, 9)).addDays(-i)});
    }
    return rows;
}

} // namespace

class SheetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forwardingSheetPositions();
    void forwardingSheetFooterAndSignature();
    void labelPositions_data();
    void labelPositions();
    void labelSheetLeavesBlankPositionsBlank();
    void labelTexts_data();
    void labelTexts();
    void labelBarcodeFitsItsBox_data();
    void labelBarcodeFitsItsBox();
};

// Lays out three rows and checks absolute page positions. Each expected top is a band top plus the
// item's offset within its band.
void SheetsTest::forwardingSheetPositions()
{
    const Report report = ForwardingSheet::report(Installation::defaults());
    MemoryRowSource rows = forwardingRows(3);
    ReportEngine engine(report);
    const Document doc = engine.layout(rows);
    QCOMPARE(doc.pages.size(), std::size_t(1));
    const Page &page = doc.pages.front();
    // Margins 10 mm: band coordinates + (10, band top).
    const ImageRun *emblem = imageRun(page);
    QVERIFY(emblem);
    // The emblem sits at band offset (6.3, 2.1) plus the 10 mm margins on both axes.
    QCOMPARE(emblem->rect, QRectF(16.3, 12.1, 22.8, 21.2));

    // A left of -1 marks a heading centred across the band instead of one placed at a fixed x.
    struct Expected
    {
        QString text;
        double left;
        double top;
        double size;
        bool bold;
    };
    // The group band is expected to start 27.3 mm below the 10 mm top margin, at 37.3. The detail
    // band starts 19.6 mm further down, at 56.9.
    const double group = 10 + 27.3;
    const double detail = group + 19.6;
    // Each detail row starts 8.2 mm below the one before. For example, the third number's top is
    // 56.9 + 16.4 + 2.1 = 75.4.
    const QList<Expected> expected{
        {Installation::defaults().headingLine1, -1, 13.2, 14, true},
        {Installation::defaults().headingLine2, -1, 20.6, 14, true},
        {QStringLiteral("Protocolo de Encaminhamento"), -1, 30.6, 13, true},
        {QStringLiteral("Setor Origem:"), 11.9, group + 1.6, 11, true},
        {QStringLiteral("Protocolo Geral"), 39.4, group + 1.9, 10, false},
        {QStringLiteral("Nº Processo"), 11.6, group + 12.2, 11, true},
        {QStringLiteral("Data de Envio"), 39.9, group + 12.2, 11, true},
        {QStringLiteral("Tipo de Assunto"), 77.5, group + 12.2, 11, true},
        {QStringLiteral("Setor Destino"), 126.2, group + 12.2, 11, true},
        {QStringLiteral("1232007"), 11.3, detail + 2.1, 10, false},
        {QStringLiteral("05/03/2007 14:07:09"), 40.7, detail + 2.1, 10, false},
        {QStringLiteral("1242007"), 11.3, detail + 8.2 + 2.1, 10, false},
        {QStringLiteral("04/03/2007 14:07:09"), 40.7, detail + 8.2 + 2.1, 10, false},
        {QStringLiteral("1252007"), 11.3, detail + 2 * 8.2 + 2.1, 10, false},
    };
    for (const Expected &e : expected) {
        const TextRun *run = textRun(page, e.text);
        QVERIFY2(run, qPrintable(e.text));
        // A centred run spans the whole band, from 10 to 200 (width 190), and centring comes from
        // its alignment rather than from its left edge.
        if (e.left >= 0)
            QVERIFY2(near(run->rect.left(), e.left), qPrintable(e.text));
        else // centred across the band
            QVERIFY2(near(run->rect.left(), 10) && near(run->rect.width(), 190)
                         && run->alignment == Qt::AlignHCenter,
                     qPrintable(e.text));
        QVERIFY2(near(run->rect.top(), e.top), qPrintable(e.text));
        // A run's font is an index into doc.fonts, not a font itself.
        const FontSpec &font = doc.fonts[std::size_t(run->font)];
        QCOMPARE(font.pointSize, e.size);
        QCOMPARE(font.bold, e.bold);
    }
    const FontSpec &title =
        doc.fonts[std::size_t(textRun(page, QStringLiteral("Protocolo de Encaminhamento"))->font)];
    QVERIFY(title.italic);
    // Tipo de Assunto and Setor Destino columns of the detail.
    const auto subjects = page.textsNamed(QStringLiteral("strtipoassunto"));
    QCOMPARE(subjects.size(), std::size_t(3));
    QVERIFY(near(subjects.front().rect.left(), 77.2));
    QVERIFY(near(page.textsNamed(QStringLiteral("strsetordestino")).front().rect.left(), 125.9));
    // The group's 2-point rule at 18.0 across the band.
    const auto lines = lineRuns(page);
    QCOMPARE(lines.size(), std::size_t(1));
    // Two points in millimetres is 2 × 25.4 / 72 ≈ 0.7056. The line's y is its centre, so the
    // expected y is 37.3 + 18.0 + 0.3528 = 55.6528.
    const double thickness = 2 * 25.4 / 72;
    QVERIFY(near(lines.front().from.y(), group + 18.0 + thickness / 2));
    // The rule runs across the full band width, from the left margin at 10 to the right margin at
    // 200.
    QVERIFY(near(lines.front().from.x(), 10) && near(lines.front().to.x(), 200));
}

void SheetsTest::forwardingSheetFooterAndSignature()
{
    const Report report = ForwardingSheet::report(Installation::defaults());
    MemoryRowSource rows = forwardingRows(2);
    ReportEngine engine(report);
    // The print time is fixed so that the "Impresso em" footer text can be matched exactly.
    engine.setPrintedAt(QDateTime(QDate(2007, 3, 5), QTime(9, 8, 7)));
    const Document doc = engine.layout(rows);
    const Page &page = doc.pages.front();
    // With two rows, the summary band starts after the page header, the group header and two 8.2
    // mm detail rows: 10 + 27.3 + 19.6 + 16.4 = 73.3.
    const double summary = 10 + 27.3 + 19.6 + 2 * 8.2;
    // The signature line is a run of 53 underscores, matched by its exact text.
    const TextRun *signature = textRun(page, QString(53, QLatin1Char('_')));
    QVERIFY(signature);
    QVERIFY(near(signature->rect.left(), 48.9) && near(signature->rect.top(), summary + 9.3));
    const TextRun *employee = textRun(page, QStringLiteral("Funcionário"));
    QVERIFY(employee);
    QVERIFY(near(employee->rect.left(), 88.3) && near(employee->rect.top(), summary + 14.8));

    // The footer band top is the 297 mm page height minus the 10 mm margin and the 11.6 mm band:
    // 275.4.
    const double footer = 297 - 10 - 11.6;
    const TextRun *address = textRun(page, Installation::defaults().addressLine);
    QVERIFY(address && near(address->rect.top(), footer + 1.1));
    QCOMPARE(int(address->alignment), int(Qt::AlignHCenter));
    const TextRun *printed = textRun(page, QStringLiteral("Impresso em 05/03/2007 09:08:07"));
    QVERIFY(printed);
    QVERIFY(near(printed->rect.left(), 10) && near(printed->rect.top(), footer + 6.3));
    QCOMPARE(doc.fonts[std::size_t(printed->font)].pointSize, 9.0);
    const TextRun *pageNumber = textRun(page, QStringLiteral("Página 1"));
    QVERIFY(pageNumber);
    // The page number sits in a 23 mm right-aligned box from 177 to 200, which ends at the right
    // margin. Its height is not checked.
    QCOMPARE(pageNumber->rect, QRectF(177, footer + 6.3, 23, pageNumber->rect.height()));
    QCOMPARE(int(pageNumber->alignment), int(Qt::AlignRight));
}

// The columns hold sheet coordinates measured inside the margin. In the rows shown, odd positions
// (1 and 11) have text at 3.440 and even ones (10 and 14) at 106.363.
void SheetsTest::labelPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("textLeft");
    QTest::addColumn<double>("processTop");
    QTest::addColumn<QRectF>("barcodeBox");
    // Sheet coordinates + the 6.35 mm margin.
    QTest::newRow("1") << 1 << 3.440 << 15.610 << QRectF(55.298, 33.602, 35.454, 11.906);
    QTest::newRow("10") << 10 << 106.363 << 152.400 << QRectF(157.427, 169.863, 35.454, 11.906);
    QTest::newRow("11") << 11 << 3.440 << 186.002 << QRectF(55.827, 202.936, 35.454, 11.906);
    QTest::newRow("14") << 14 << 106.363 << 219.340 << QRectF(157.427, 236.803, 35.454, 11.906);
}

void SheetsTest::labelPositions()
{
    QFETCH(int, position);
    QFETCH(double, textLeft);
    QFETCH(double, processTop);
    QFETCH(QRectF, barcodeBox);
    // "GO" is the state abbreviation that originLine appends after the origin.
    LabelSheet sheet(QStringLiteral("GO"));
    sheet.setLabel(position,
                   LabelData{QStringLiteral("12342007"), QStringLiteral("Ana"), QStringLiteral("férias"),
                             QStringLiteral("Capital"), QDate(2007, 3, 5)});
    const Document doc = sheet.layout();
    QCOMPARE(doc.pages.size(), std::size_t(1));
    // The label sheet uses 6.35 mm on every side, unlike the 10 mm of the forwarding sheet.
    QCOMPARE(doc.page.margins, QMarginsF(6.35, 6.35, 6.35, 6.35));
    const Page &page = doc.pages.front();
    const QString n = QString::number(position);
    const QStringList names{QStringLiteral("lbProcesso"), QStringLiteral("lbRequerente"),
                            QStringLiteral("lbAssunto"), QStringLiteral("lbOrigem"),
                            QStringLiteral("lbRegistro")};
    // These are the offsets of the five lines below the process line. The first steps are 4.498
    // each, and the last step is 4.234.
    const double offsets[] = {0, 4.498, 8.996, 13.494, 17.728};
    for (int line = 0; line < 5; ++line) {
        const auto runs = page.textsNamed(names.at(line) + n);
        QCOMPARE(runs.size(), std::size_t(1));
        // For position 1, the left edge is 6.35 + 3.440 = 9.790. The registration line's top is
        // 6.35 + 15.610 + 17.728 = 39.688.
        QVERIFY(near(runs.front().rect.left(), 6.35 + textLeft));
        QVERIFY(near(runs.front().rect.top(), 6.35 + processTop + offsets[line]));
        const FontSpec &font = doc.fonts[std::size_t(runs.front().font)];
        QCOMPARE(font.family, QStringLiteral("Tahoma"));
        QCOMPARE(font.pointSize, 8.0);
        QVERIFY(!font.bold && !font.italic);
        // Text never runs into the neighbouring label.
        QVERIFY(runs.front().rect.right() <= 6.35 + LabelSheet::outline(position).right());
    }
    const auto codes = page.barcodes();
    QCOMPARE(codes.size(), std::size_t(1));
    // Every row's box is 35.454 × 11.906, moved by the margin on both axes.
    QCOMPARE(codes.front().box, barcodeBox.translated(6.35, 6.35));
    QCOMPARE(codes.front().data, QStringLiteral("12342007"));
    // The first bar starts exactly at the box's left edge, with no quiet zone inside the box.
    QVERIFY(near(codes.front().bars.front().left(), 6.35 + barcodeBox.left()));
    // No outline is printed.
    for (const Primitive &p : page.items)
        QVERIFY(!std::holds_alternative<RectRun>(p));
}

void SheetsTest::labelSheetLeavesBlankPositionsBlank()
{
    // Fills only position 3, then clears the sheet and fills position 1, to check that clearAll
    // leaves no earlier text behind.
    LabelSheet sheet(QStringLiteral("GO"));
    sheet.setLabel(3, LabelData{QStringLiteral("55552005"), QStringLiteral("Ana"), QStringLiteral("Remoção"),
                                QStringLiteral("Capital"), QDate(2007, 3, 5)});
    const Document doc = sheet.layout();
    const Page &page = doc.pages.front();
    // Only row 3 filled: one label, in the second row, first column.
    QCOMPARE(page.texts().size(), 6); // five lines and the bar code's digits
    QCOMPARE(page.barcodes().size(), std::size_t(1));
    // Position 3's process line is at 6.35 + 49.742 = 56.092, which is 34.132 below position 1's.
    QCOMPARE(page.textsNamed(QStringLiteral("lbProcesso3")).front().rect.top(), 6.35 + 49.742);
    // A new sheet after clearing prints none of the earlier texts.
    sheet.clearAll();
    sheet.setLabel(1, LabelData{QStringLiteral("77772006"), QStringLiteral("Bia"), QStringLiteral("Férias"),
                                QStringLiteral("Vila Nova"), QDate(2006, 1, 2)});
    const QStringList texts = sheet.layout().allTexts();
    // The texts are joined with '|' so that one contains check covers every run on the sheet.
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("5555")));
    QVERIFY(texts.contains(QStringLiteral("PROCESSO N. º 7777/2006")));
}

void SheetsTest::labelTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The last four characters become the year after the slash. For example, "123452007" gives
    // "12345/2007". With four or fewer characters the number part is empty: "123" gives "/123".
    QTest::newRow("process") << LabelSheet::processLine(QStringLiteral("123452007"))
                             << QStringLiteral("PROCESSO N. º 12345/2007");
    QTest::newRow("four digits") << LabelSheet::processLine(QStringLiteral("2007"))
                                 << QStringLiteral("PROCESSO N. º /2007");
    QTest::newRow("three digits") << LabelSheet::processLine(QStringLiteral("123"))
                                  << QStringLiteral("PROCESSO N. º /123");
    // The registration date uses a dotted day.month.two-digit-year form.
    QTest::newRow("date") << LabelSheet::registrationLine(QDate(2007, 3, 5))
                          << QStringLiteral("REGISTRO: 05.03.07");
    // Accented letters are expected in upper case as well.
    QTest::newRow("subject upper case") << LabelSheet::subjectLine(QStringLiteral("licença-prêmio e ação"))
                                        << QStringLiteral("ASSUNTO: LICENÇA-PRÊMIO E AÇÃO");
    QTest::newRow("origin") << LabelSheet::originLine(QStringLiteral("Vila Nova"), QStringLiteral("GO"))
                            << QStringLiteral("ORIGEM: Vila Nova - GO");
    QTest::newRow("requester") << LabelSheet::requesterLine(QStringLiteral("Ana Lima"))
                               << QStringLiteral("REQUERENTE: Ana Lima");
}

void SheetsTest::labelTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void SheetsTest::labelBarcodeFitsItsBox_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("narrowBar");
    // Up to 8 characters the 0.254 mm bar fits the 35.454 mm box; longer
    // numbers narrow every bar alike so that the symbol stays in the box.
    QTest::newRow("8 digits") << QStringLiteral("12342007") << 0.254;
    // The two rows imply 13 modules per character: 142 for 9 digits and 155 for 10. Since 142 ×
    // 0.254 = 36.068 exceeds 35.454, the module shrinks to 35.454 / 142 ≈ 0.2497.
    QTest::newRow("9 digits") << QStringLiteral("123452007") << 35.454 / 142;
    QTest::newRow("10 digits") << QStringLiteral("1234562007") << 35.454 / 155;
}

void SheetsTest::labelBarcodeFitsItsBox()
{
    QFETCH(QString, number);
    QFETCH(double, narrowBar);
    LabelSheet sheet(QStringLiteral("GO"));
    sheet.setLabel(2, LabelData{number, QStringLiteral("Ana"), QStringLiteral("x"), QStringLiteral("y"),
                                QDate(2007, 3, 5)});
    const auto codes = sheet.layout().pages.front().barcodes();
    QCOMPARE(codes.size(), std::size_t(1));
    const BarcodeRun &code = codes.front();
    QVERIFY(near(code.moduleWidth, narrowBar));
    // The last bar must end at the box's right edge or before it, give or take the tolerance.
    QVERIFY(code.bars.back().right() <= code.box.right() + Tolerance);
    for (const QRectF &bar : code.bars) {
        // Every bar must be exactly one or two modules wide, after any narrowing.
        const double ratio = bar.width() / code.moduleWidth;
        QVERIFY(near(ratio, 1.0) || near(ratio, 2.0));
        QVERIFY(bar.bottom() <= code.box.bottom());
    }
}

QTEST_MAIN(SheetsTest)
#include "tst_sheets.moc"
