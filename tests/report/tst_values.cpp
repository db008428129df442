// SPDX-License-Identifier: GPL-3.0-or-later
// Printed values, row sources, installation settings and the CSV export.

#include "report/CsvExporter.h"
#include "report/DefaultEmblem.h"
#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/ReportContext.h"
#include "report/ValueFormatter.h"

#include "report/sample/SampleReports.h"

#include <QBuffer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace orvel::report;

class ValuesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formats_data();
    void formats();
    void memorySourceIteratesAndFilters();
    void installationFromSettings_data();
    void installationFromSettings();
    void installationEmblem();
    void csvHeadingsAndLines();
    void csvQuotesSeparatorsAndQuotes_data();
    void csvQuotesSeparatorsAndQuotes();
    void csvOfSampleReportMatchesItsRows();
};

// An empty format asks for the default text for the value's type. Numbers use a comma for decimals
// and a dot for thousands.
void ValuesTest::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const QDateTime moment(QDate(2007, 3, 5), QTime(14, 7, 9));
    QTest::newRow("date default") << QVariant(QDate(2007, 3, 5)) << QString() << QStringLiteral("05/03/2007");
    QTest::newRow("date-time default")
        << QVariant(moment) << QString() << QStringLiteral("05/03/2007 14:07:09");
    QTest::newRow("dd/mm/yyyy on date-time")
        << QVariant(moment) << QStringLiteral("dd/mm/yyyy") << QStringLiteral("05/03/2007");
    // "nn" stands for minutes.
    QTest::newRow("hh:nn:ss") << QVariant(moment) << QStringLiteral("dd/mm/yyyy hh:nn:ss")
                              << QStringLiteral("05/03/2007 14:07:09");
    // "mm" right after "hh" means minutes, while in "dd/mm/yyyy" it means the month.
    QTest::newRow("mm after hh is minutes")
        << QVariant(moment) << QStringLiteral("hh:mm") << QStringLiteral("14:07");
    // "mmmm" gives the full month name in lower case, and the quoted 'de' is copied literally.
    QTest::newRow("month name with literal")
        << QVariant(moment) << QStringLiteral("mmmm 'de' yyyy") << QStringLiteral("março de 2007");
    QTest::newRow("two-digit year") << QVariant(QDate(2007, 3, 5)) << QStringLiteral("dd.mm.yy")
                                    << QStringLiteral("05.03.07");
    QTest::newRow("integer plain") << QVariant(qlonglong(123452007)) << QString()
                                   << QStringLiteral("123452007");
    QTest::newRow("integer thousands")
        << QVariant(qlonglong(1234567)) << QStringLiteral("#,##0") << QStringLiteral("1.234.567");
    QTest::newRow("money") << QVariant(1234.5) << QStringLiteral("#,##0.00") << QStringLiteral("1.234,50");
    // "0.0" rounds to one decimal place and gives no grouping, because the format has no ','.
    QTest::newRow("decimals no thousands")
        << QVariant(1234.567) << QStringLiteral("0.0") << QStringLiteral("1234,6");
    QTest::newRow("whole double") << QVariant(42.0) << QString() << QStringLiteral("42");
    QTest::newRow("fraction double") << QVariant(2.5) << QString() << QStringLiteral("2,5");
    QTest::newRow("bool") << QVariant(true) << QString() << QStringLiteral("Sim");
    // A null value formats as an empty string whatever the format. This includes a typed but null
    // date.
    QTest::newRow("null") << QVariant() << QStringLiteral("dd/mm/yyyy") << QString();
    QTest::newRow("null date") << QVariant(QMetaType(QMetaType::QDate)) << QString() << QString();
    QTest::newRow("text") << QVariant(QStringLiteral("Ofício")) << QString() << QStringLiteral("Ofício");
}

void ValuesTest::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ValueFormatter::format(value, format), expected);
}

void ValuesTest::memorySourceIteratesAndFilters()
{
    MemoryRowSource rows({QStringLiteral("intProcessoId"), QStringLiteral("strNome")},
                         {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {1, QStringLiteral("c")}});
    QCOMPARE(rows.fieldIndex(QStringLiteral("strnome")), 1); // names ignore case
    QCOMPARE(rows.fieldIndex(QStringLiteral("nada")), -1);
    QStringList seen;
    // Iteration is first() and then next() until eof(). value() finds the field by name in any
    // letter case.
    for (rows.first(); !rows.eof(); rows.next())
        seen << rows.value(QStringLiteral("STRNOME")).toString();
    QCOMPARE(seen, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QVERIFY(!rows.value(0).isValid()); // at eof
    rows.next();                       // stays at eof
    QVERIFY(rows.eof());
    // Filters by field name, in any case, and by value. The result keeps rows 1 and 3, whose id is
    // 1, so it has two rows.
    auto ones = rows.filtered(QStringLiteral("intprocessoid"), 1);
    QCOMPARE(ones->rowCount(), 2);
    MemoryRowSource empty({QStringLiteral("x")});
    // With no rows, first() already leaves the source at eof.
    empty.first();
    QVERIFY(empty.eof());
}

// A null QString in a row means the key is left unset. This is different from setting it to an
// empty or blank value.
void ValuesTest::installationFromSettings_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("expectedState");
    QTest::addColumn<QString>("expectedHeading");
    const Installation d = Installation::defaults();
    QTest::newRow("nothing set") << QString() << QString() << d.stateAbbreviation << d.headingLine1;
    QTest::newRow("set") << QStringLiteral("ba") << QStringLiteral("ESTADO DA BAHIA") << QStringLiteral("BA")
                         << QStringLiteral("ESTADO DA BAHIA");
    // An unknown state abbreviation and a heading of blanks both fall back to the defaults.
    QTest::newRow("unknown state keeps default")
        << QStringLiteral("XX") << QStringLiteral("  ") << d.stateAbbreviation << d.headingLine1;
}

void ValuesTest::installationFromSettings()
{
    QFETCH(QString, state);
    QFETCH(QString, heading);
    QFETCH(QString, expectedState);
    QFETCH(QString, expectedHeading);
    // Each row gets a new directory, so values written by an earlier row cannot leak into this
    // one.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("orvel.ini")), QSettings::IniFormat);
    if (!state.isNull())
        settings.setValue(QStringLiteral("Instalacao/UF"), state);
    if (!heading.isNull())
        settings.setValue(QStringLiteral("Instalacao/Cabecalho1"), heading);
    const Installation i = Installation::fromSettings(settings);
    QCOMPARE(i.stateAbbreviation, expectedState);
    QCOMPARE(i.headingLine1, expectedHeading);
    // The default abbreviation must itself pass validation, or the fallback would yield an invalid
    // state.
    QVERIFY(Installation::isStateAbbreviation(Installation::defaults().stateAbbreviation));
    QVERIFY(!i.headingLine2.isEmpty());
    QVERIFY(!i.addressLine.isEmpty());
}

void ValuesTest::installationEmblem()
{
    Installation i = Installation::defaults();
    const QImage builtIn = i.emblem();
    QVERIFY(!builtIn.isNull());
    // The built-in emblem is drawn once: every report shares the same picture.
    QCOMPARE(DefaultEmblem::image().cacheKey(), builtIn.cacheKey());
    QTemporaryDir dir;
    // A 40 × 30 image whose size tells it apart from the built-in emblem.
    QImage own(40, 30, QImage::Format_RGB32);
    own.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("brasao.png"));
    QVERIFY(own.save(path));
    i.emblemPath = path;
    QCOMPARE(i.emblem().size(), QSize(40, 30));
    // A path to a missing file falls back to the built-in emblem, as the equal sizes show.
    i.emblemPath = dir.filePath(QStringLiteral("nao-existe.png"));
    QCOMPARE(i.emblem().size(), builtIn.size());
}

namespace {

/// A report with a labelled group value, headings in the group header and a
/// computed column.
Report csvReport()
{
    // Group header labels placed at y 7 act as column headings. The detail holds three fields and
    // a computed row counter that has no label above it.
    Report r;
    ReportGroup group;
    group.keys = {QStringLiteral("setor")};
    group.header.height = 12;
    group.header.add(ReportItem::label(QStringLiteral("Setor Origem:"), 1.9, 1.6));
    group.header.add(ReportItem::dataField(QStringLiteral("setor"), 29.4, 1.9, 100));
    group.header.add(ReportItem::label(QStringLiteral("Nº Processo"), 1.6, 7));
    group.header.add(ReportItem::label(QStringLiteral("Data de Envio"), 29.9, 7));
    group.header.add(ReportItem::label(QStringLiteral("Dias"), 80, 7));
    r.groups.push_back(group);
    r.detail.height = 5;
    r.detail.add(ReportItem::dataField(QStringLiteral("numero"), 1.3, 0, 20));
    r.detail.add(
        ReportItem::dataField(QStringLiteral("envio"), 30.7, 0, 40).withFormat(QStringLiteral("dd/mm/yyyy")));
    r.detail.add(ReportItem::dataField(QStringLiteral("dias"), 70, 0, 18).withAlignment(Qt::AlignRight));
    // The counter gets its CSV heading "Linha" set explicitly. Its expected values 1, 2, 3 keep
    // counting across the change of group.
    r.detail.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 150, 0)
                     .withCsvHeading(QStringLiteral("Linha")));
    return r;
}

// Writes the report to an in-memory buffer. It returns an empty list when writing fails or the
// mark is missing, which makes the callers' size checks fail.
QList<QByteArray> csvLines(const Report &report, RowSource &rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!CsvExporter(report).write(rows, buffer))
        return {};
    QByteArray data = buffer.data();
    if (!data.startsWith("\xEF\xBB\xBF"))
        return {};
    // After the three mark bytes are dropped, a trailing '\r' is chopped from each line, so LF and
    // CRLF endings compare the same.
    data.remove(0, 3);
    QList<QByteArray> lines = data.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // The final line break leaves an empty last element, which is removed so the count matches the
    // lines written.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void ValuesTest::csvHeadingsAndLines()
{
    const Report report = csvReport();
    // The "Setor Origem:" label becomes the heading without its colon.
    QCOMPARE(CsvExporter(report).headings(),
             QStringList({QStringLiteral("Setor Origem"), QStringLiteral("Nº Processo"),
                          QStringLiteral("Data de Envio"), QStringLiteral("Dias"), QStringLiteral("Linha")}));
    MemoryRowSource rows(
        {QStringLiteral("setor"), QStringLiteral("numero"), QStringLiteral("envio"), QStringLiteral("dias")});
    // A date-time with format dd/mm/yyyy prints its date only.
    rows.addRow({QStringLiteral("Protocolo Geral"), qlonglong(12342007),
                 QDateTime(QDate(2006, 2, 24), QTime(16, 45)), 3});
    // A null "dias" becomes an empty field, which shows as ";;" in the line.
    rows.addRow({QStringLiteral("Protocolo Geral"), qlonglong(22342007), QDate(2006, 2, 25), QVariant()});
    // This row starts a new group, yet its Linha value is 3 and not 1.
    rows.addRow({QStringLiteral("Gestão de Pessoas"), qlonglong(32342007), QDate(2006, 3, 1), 10});
    const QList<QByteArray> lines = csvLines(report, rows);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(QString::fromUtf8(lines[0]),
             QStringLiteral("Setor Origem;Nº Processo;Data de Envio;Dias;Linha"));
    QCOMPARE(QString::fromUtf8(lines[1]), QStringLiteral("Protocolo Geral;12342007;24/02/2006;3;1"));
    QCOMPARE(QString::fromUtf8(lines[2]), QStringLiteral("Protocolo Geral;22342007;25/02/2006;;2"));
    QCOMPARE(QString::fromUtf8(lines[3]), QStringLiteral("Gestão de Pessoas;32342007;01/03/2006;10;3"));
}

void ValuesTest::csvQuotesSeparatorsAndQuotes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("Ofício") << QStringLiteral("Ofício");
    QTest::newRow("semicolon") << QStringLiteral("a;b") << QStringLiteral("\"a;b\"");
    // Inner quotes are doubled and the whole value is wrapped in quotes: o "x" becomes "o ""x""".
    QTest::newRow("quote") << QStringLiteral("o \"x\"") << QStringLiteral("\"o \"\"x\"\"\"");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QStringLiteral("\"a\nb\"");
}

void ValuesTest::csvQuotesSeparatorsAndQuotes()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(CsvExporter::quote(value), expected);
}

void ValuesTest::csvOfSampleReportMatchesItsRows()
{
    // Sub-list lines (parties, movements) and conditional sections are not detail lines.
    const sample::SampleReports samples;
    const Report report = samples.grouped();
    auto rows = sample::SampleReports::processes(20);
    const QList<QByteArray> lines = csvLines(report, *rows);
    // One heading line plus one line for each of the 20 processes.
    QCOMPARE(lines.size(), 1 + 20);
    QCOMPARE(QString::fromUtf8(lines[0]),
             QStringLiteral("Órgão;Setor de Origem;Processo;Data Recebimento;Tipo Documento;"
                            "Núm. Documento;Status;Dias;Acumulado"));
    // Eight semicolons means nine columns. Quoted semicolons are counted too, so this holds only
    // while no sample value contains one.
    for (const QByteArray &line : lines)
        QCOMPARE(line.count(';'), 8);
}

QTEST_MAIN(ValuesTest)
#include "tst_values.moc"
