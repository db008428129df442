// SPDX-License-Identifier: GPL-3.0-or-later
// bench_report [--lines N]
// Lays out a grouped report of N lines (100,000 by default) and writes it to
// PDF, printing time and peak memory for: reading the rows only, streaming
// pages to the PDF as they are laid out, and keeping every page before
// writing. Each measurement runs in a child process of its own so that the
// peak memory of one does not hide another's.

#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/PdfPageSink.h"
#include "report/PrintHandler.h"
#include "report/ReportContext.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#if defined(Q_OS_WIN)
#include <psapi.h>
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace orvel::report;

namespace {

/// Peak resident memory of this process in MiB.
double peakMemoryMiB()
{
#if defined(Q_OS_WIN)
    // Windows reports the peak working set in bytes, so dividing by 1024 twice gives MiB.
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
    // Elsewhere getrusage supplies ru_maxrss, the largest resident set this process has reached so
    // far, so the value can only grow from one call to the next.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#if defined(Q_OS_MACOS)
    // macOS reports ru_maxrss in bytes, hence the division by 1024 twice.
    return double(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
    // The other systems are taken to report ru_maxrss in kilobytes, so one division by 1024 gives
    // MiB.
    return double(usage.ru_maxrss) / 1024.0;
#endif
#endif
}

// Builds count rows in memory under the eight field names given below, in the same order as each
// addRow list. Rows come in runs of 250 that share the two group keys. The run index divided by 4
// gives a zero-padded órgão number and its remainder picks the sector, so each órgão spans 1,000
// rows. For i = 1,000 the run is 4, which gives "Órgão 001", the first sector and protocol
// 10,012,006 (1,001 × 10,000 + 2,006).
std::unique_ptr<MemoryRowSource> makeRows(int count)
{
    // Built once and shared by every call. group % 4 and i % 4 index these lists, so each must
    // keep exactly four entries.
    static const QStringList sectors{
        QStringLiteral("Assessoria Jurídica"), QStringLiteral("Diretoria Administrativa"),
        QStringLiteral("Protocolo Geral"), QStringLiteral("Secretaria de Gestão de Pessoas")};
    static const QStringList types{QStringLiteral("Ofício"), QStringLiteral("Requerimento"),
                                   QStringLiteral("Memorando"), QStringLiteral("Petição")};
    auto rows = std::make_unique<MemoryRowSource>(
        QStringList{QStringLiteral("strorgao"), QStringLiteral("strsetororigem"),
                    QStringLiteral("intnumeroprotocolo"), QStringLiteral("dtarecebimento"),
                    QStringLiteral("strtipodocumento"), QStringLiteral("strnumerodocumento"),
                    QStringLiteral("strstatusprocesso"), QStringLiteral("intdias")});
    // Room for every row is asked for before the loop, so adding rows need not regrow the store
    // repeatedly.
    rows->reserve(count);
    // Each row is received 97 seconds after the one before it, so 100,000 rows span about 112 days
    // from this start.
    const QDateTime base(QDate(2006, 1, 2), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        const int group = i / 250; // groups of 250 lines
        // Status is "Arquivado" when i is a multiple of 3 and "Em andamento" otherwise. intdias
        // cycles from 0 to 39, and the document number repeats every 977 rows.
        rows->addRow({QStringLiteral("Órgão %1").arg(group / 4, 3, 10, QLatin1Char('0')),
                      sectors.at(group % 4), qlonglong(i + 1) * 10000 + 2006, base.addSecs(qint64(i) * 97),
                      types.at(i % 4), QString(QString::number(i % 977) + QStringLiteral("/2006")),
                      (i % 3) ? QStringLiteral("Em andamento") : QStringLiteral("Arquivado"),
                      qlonglong(i % 40)});
    }
    return rows;
}

// Describes the report: one group on órgão and sector with a header repeated on new pages and a
// counting footer, detail lines with six data columns plus a computed running column, and a
// closing summary. Nothing is laid out here; ReportEngine does that in child().
Report makeReport()
{
    Report r;
    // The bold font below is derived from r.font as it stands after this call.
    StandardPage::apply(r, Installation::defaults(), QStringLiteral("Processos Recebidos"));
    const FontSpec bold = r.font.withBold();
    ReportGroup group;
    // makeRows keeps both keys constant over runs of 250 rows, which is what the parent's title
    // line calls groups of 250 lines.
    group.keys = {QStringLiteral("strorgao"), QStringLiteral("strsetororigem")};
    group.repeatHeaderOnNewPage = true;
    group.header.height = 14;
    group.header.add(ReportItem::label(QStringLiteral("Órgão"), 0, 1).withFont(bold));
    group.header.add(ReportItem::dataField(QStringLiteral("strorgao"), 14, 1, 80));
    group.header.add(ReportItem::label(QStringLiteral("Setor de Origem:"), 96, 1).withFont(bold));
    group.header.add(ReportItem::dataField(QStringLiteral("strsetororigem"), 127, 1, 63));
    const char *headings[] = {"Processo",       "Data Recebimento", "Tipo Documento",
                              "Núm. Documento", "Status",           "Dias"};
    // Headings go on the header's second line (y 8) at these x values. The detail fields below
    // start at the same x values, except intdias, which runs from 152 to 164 so that it sits under
    // "Dias" at 156.
    const double xs[] = {0, 24, 58, 90, 122, 156};
    for (int i = 0; i < 6; ++i)
        group.header.add(ReportItem::label(QString::fromUtf8(headings[i]), xs[i], 8).withFont(bold));
    group.footer.height = 7;
    group.footer.add(ReportItem::label(QStringLiteral("Total de Processo:"), 96, 1).withFont(bold));
    // Computed items take a lambda over the ReportContext; this one shows the count in each group
    // footer, and the summary uses the same form.
    group.footer.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 130, 1, 12)
                         .withAlignment(Qt::AlignRight));
    r.groups.push_back(std::move(group));
    // Declares the sum named "dias" over the intdias field. The computed detail item looks it up
    // by that name, so the two strings must agree.
    r.sums.push_back(SumSpec{QStringLiteral("dias"), QStringLiteral("intdias"), {}});
    r.detail.height = 4.6;
    r.detail.add(ReportItem::dataField(QStringLiteral("intnumeroprotocolo"), 0, 0.5, 20)
                     .withAlignment(Qt::AlignRight));
    r.detail.add(ReportItem::dataField(QStringLiteral("dtarecebimento"), 24, 0.5, 32)
                     .withFormat(QStringLiteral("dd/mm/yyyy")));
    r.detail.add(ReportItem::dataField(QStringLiteral("strtipodocumento"), 58, 0.5, 31));
    r.detail.add(ReportItem::dataField(QStringLiteral("strnumerodocumento"), 90, 0.5, 31));
    r.detail.add(ReportItem::dataField(QStringLiteral("strstatusprocesso"), 122, 0.5, 30));
    r.detail.add(
        ReportItem::dataField(QStringLiteral("intdias"), 152, 0.5, 12).withAlignment(Qt::AlignRight));
    // Printed on every detail line at x 166, this is the seventh column that the parent's title
    // line counts, formatted with thousands grouping.
    r.detail.add(ReportItem::computed([](const ReportContext &c) { return c.sum(QStringLiteral("dias")); },
                                      166, 0.5, 24)
                     .withFormat(QStringLiteral("#,##0"))
                     .withAlignment(Qt::AlignRight));
    r.summary.height = 8;
    r.summary.add(ReportItem::label(QStringLiteral("Total de Processos:"), 96, 2).withFont(bold));
    r.summary.add(ReportItem::computed([](const ReportContext &c) { return c.count(); }, 130, 2, 12)
                      .withAlignment(Qt::AlignRight));
    return r;
}

/// One measurement; prints "key=value" pairs on one line for the parent.
int child(const QString &mode, int lines, const QString &pdfPath)
{
    QTextStream out(stdout);
    QElapsedTimer timer;
    // The timer restarts right after the rows are built, so every reported ms excludes making them
    // while peak memory still includes them.
    timer.start();
    auto rows = makeRows(lines);
    const qint64 makeMs = timer.restart();
    // There are three modes: "read" only walks the rows, "stream" lays pages out straight into a
    // PdfPageSink, and any other mode lays out a whole Document before writing it.
    if (mode == QLatin1String("read")) {
        // Reading every value of every row, as the layout does.
        qint64 checksum = 0;
        // The count of non-null values goes out as prims, which the parent replaces with "-" for
        // this mode.
        const int fields = int(rows->fieldNames().size());
        for (rows->first(); !rows->eof(); rows->next()) {
            for (int f = 0; f < fields; ++f)
                checksum += rows->value(f).isNull() ? 0 : 1;
        }
        out << "ms=" << timer.elapsed() << " make=" << makeMs << " pages=0 prims=" << checksum
            << " peak=" << peakMemoryMiB() << Qt::endl;
        return 0;
    }
    const Report report = makeReport();
    ReportEngine engine(report);
    if (mode == QLatin1String("stream")) {
        PdfPageSink sink(pdfPath, report.page, report.title);
        engine.run(*rows, sink);
        // A false result from finish() exits with 1, and the parent then reports the case as
        // failed.
        if (!sink.finish())
            return 1;
        out << "ms=" << timer.elapsed() << " make=" << makeMs << " pages=" << engine.pageCount()
            << " prims=0 peak=" << peakMemoryMiB() << Qt::endl;
        return 0;
    }
    // Keep mode holds every page in doc before any PDF output begins.
    const Document doc = engine.layout(*rows);
    const qint64 layoutMs = timer.restart();
    // The primitives are the items summed over all kept pages; only this mode can count them.
    qint64 primitives = 0;
    for (const Page &page : doc.pages)
        primitives += qint64(page.items.size());
    if (!PrintHandler(doc).writePdf(pdfPath))
        return 1;
    // ms adds the layout time to the writing time measured after the restart, so like the other
    // modes it covers everything after the rows were made.
    out << "ms=" << layoutMs + timer.elapsed() << " layout=" << layoutMs << " make=" << makeMs
        << " pages=" << doc.pages.size() << " prims=" << primitives << " peak=" << peakMemoryMiB()
        << Qt::endl;
    return 0;
}

// Splits a child's output line into key=value pairs. A pair with no '=' or one starting with '='
// is skipped, and trimming strips the trailing newline, so "ms=12 peak=30.5\n" gives ms → "12" and
// peak → "30.5".
QHash<QString, QString> parse(const QString &line)
{
    QHash<QString, QString> values;
    for (const QString &pair : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(pair.left(eq), pair.mid(eq + 1).trimmed());
    }
    return values;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is set only when the variable is unset, so the benchmark runs without
    // a display but an explicit choice still holds. The children inherit it through the
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    int lines = 100000;
    const qsizetype linesAt = args.indexOf(QStringLiteral("--lines"));
    // indexOf > 0 skips the program name at index 0. A value that is not a number gives toInt's 0
    // lines.
    if (linesAt > 0 && linesAt + 1 < args.size())
        lines = args.at(linesAt + 1).toInt();
    const qsizetype childAt = args.indexOf(QStringLiteral("--child"));
    // A child needs two arguments after --child, the mode and the PDF path; without both, the
    // process acts as the parent.
    if (childAt > 0 && childAt + 2 < args.size())
        return child(args.at(childAt + 1), lines, args.at(childAt + 2));

    QTextStream out(stdout);
    // The temporary directory and the PDF inside it are removed when dir goes out of scope at
    // exit.
    QTemporaryDir dir;
    out << "bench_report: grouped report (groups of 250 lines, 7 columns), PDF at 1200 dpi" << Qt::endl;
    // Negative widths left-align, so the label column pads on the right; each result row below
    // uses the same widths.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
               .arg(QStringLiteral("mode"), -24)
               .arg(QStringLiteral("lines"), 8)
               .arg(QStringLiteral("pages"), 6)
               .arg(QStringLiteral("primitives"), 11)
               .arg(QStringLiteral("total s"), 8)
               .arg(QStringLiteral("layout s"), 9)
               .arg(QStringLiteral("peak MiB"), 9)
        << Qt::endl;
    struct Case
    {
        QString mode;
        int lines;
        QString label;
    };
    // Each mode runs at the full count, and the two layout modes also run at a fifth of it (20,000
    // for the default 100,000), so the two sizes can be compared.
    const QList<Case> cases{
        {QStringLiteral("read"), lines, QStringLiteral("read rows only")},
        {QStringLiteral("stream"), lines / 5, QStringLiteral("layout+PDF streamed")},
        {QStringLiteral("stream"), lines, QStringLiteral("layout+PDF streamed")},
        {QStringLiteral("keep"), lines / 5, QStringLiteral("layout kept, then PDF")},
        {QStringLiteral("keep"), lines, QStringLiteral("layout kept, then PDF")},
    };
    int failures = 0;
    for (const Case &c : cases) {
        QProcess process;
        // Only stdout is captured for parsing; the child's stderr goes straight to this console.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same executable. The cases run one after another, and each writes the
        // same bench.pdf, replacing the last one.
        process.start(QApplication::applicationFilePath(),
                      {QStringLiteral("--lines"), QString::number(c.lines), QStringLiteral("--child"), c.mode,
                       dir.filePath(QStringLiteral("bench.pdf"))});
        // waitForFinished(-1) waits with no time limit. A crash or a non-zero exit marks the case
        // failed, and the table skips it.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            out << c.label << ": failed" << Qt::endl;
            ++failures;
            continue;
        }
        const auto v = parse(QString::fromUtf8(process.readAllStandardOutput()));
        // Turns a millisecond value into seconds with two decimals, so ms=1534 shows 1.53. A
        // missing key, such as layout in read and stream modes, shows "-".
        const auto seconds = [&v](const QString &key) {
            return v.contains(key) ? QString::number(v.value(key).toDouble() / 1000.0, 'f', 2)
                                   : QStringLiteral("-");
        };
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                   .arg(c.label, -24)
                   .arg(c.lines, 8)
                   .arg(v.value(QStringLiteral("pages")), 6)
                   .arg(c.mode == QLatin1String("read") ? QStringLiteral("-")
                                                        : v.value(QStringLiteral("prims")),
                        11)
                   .arg(seconds(QStringLiteral("ms")), 8)
                   .arg(seconds(QStringLiteral("layout")), 9)
                   .arg(QString::number(v.value(QStringLiteral("peak")).toDouble(), 'f', 1), 9)
            << Qt::endl;
    }
    out << "(time excludes making the rows in memory; peak includes them)" << Qt::endl;
    // Any failed case makes the exit status 1.
    return failures == 0 ? 0 : 1;
}
