// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-report-sample --out DIR [--labels N1,N2,...] [--preview]
// Writes sample reports from in-memory rows: sample.pdf, sample-landscape.pdf,
// sample.csv, encaminhamento.pdf and etiquetas.pdf.

#include "SampleReports.h"

#include "report/CsvExporter.h"
#include "report/ForwardingSheet.h"
#include "report/LabelSheet.h"
#include "report/PdfPageSink.h"
#include "report/PrintHandler.h"
#include "report/ReportEngine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

using namespace orvel::report;

namespace {

// Renders the report over rows into a PDF at path and prints the page count to out. It returns 1
// when the file could not be written and 0 otherwise, so main can add the results up into its
// failure count.
int writePdf(const Report &report, RowSource &rows, const QString &path, QTextStream &out)
{
    PdfPageSink sink(path, report.page, report.title);
    ReportEngine engine(report);
    engine.run(rows, sink);
    // The engine has already laid out every page by now. finish() is the step that reports a
    // failed write, so the page count is printed only after it succeeds.
    if (!sink.finish()) {
        out << "erro ao gravar " << path << Qt::endl;
        return 1;
    }
    // The singular "página" is used only for exactly one page; zero or many pages take "páginas".
    out << path << ": " << engine.pageCount() << (engine.pageCount() == 1 ? " página" : " páginas")
        << Qt::endl;
    return 0;
}

// Only Unix systems other than macOS are touched. The offscreen platform is chosen only when the
// user has not set QT_QPA_PLATFORM and neither an X11 nor a Wayland display is present.
void ensureDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Writing files needs no screen: run headless when there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // This must run before QApplication is constructed, because Qt picks the platform plugin from
    // the environment at construction.
    ensureDisplay();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvel-report-sample"));
    QApplication::setOrganizationName(QStringLiteral("Orvel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Grava relatórios de exemplo: sample.pdf, sample-landscape.pdf, sample.csv, "
                       "encaminhamento.pdf e etiquetas.pdf."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Pasta de saída."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption labelsOption(
        QStringLiteral("labels"),
        QStringLiteral("Números de processo das etiquetas, separados por vírgula, na ordem das "
                       "posições (posição vazia: nada entre as vírgulas)."),
        QStringLiteral("N1,N2,..."));
    const QCommandLineOption previewOption(QStringLiteral("preview"),
                                           QStringLiteral("Mostra o relatório de exemplo na tela."));
    parser.addOption(outOption);
    parser.addOption(labelsOption);
    parser.addOption(previewOption);
    // On --help, or on an unknown or malformed option, QCommandLineParser::process prints a
    // message and ends the program here.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // A missing --out exits with 2. This keeps usage errors apart from write failures, which give
    // 1.
    if (!parser.isSet(outOption)) {
        err << "informe a pasta de saída com --out DIR" << Qt::endl;
        return 2;
    }
    const QDir dir(parser.value(outOption));
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!QDir().mkpath(dir.absolutePath())) {
        err << "não foi possível criar " << dir.absolutePath() << Qt::endl;
        return 1;
    }

    const Installation installation = Installation::load();
    const sample::SampleReports samples(installation);
    int failures = 0;

    const Report grouped = samples.grouped();
    // processes() returns a new owning pointer. The temporary lives until the end of the full
    // expression, so dereferencing it for the call is valid.
    failures += writePdf(grouped, *sample::SampleReports::processes(),
                         dir.filePath(QStringLiteral("sample.pdf")), out);
    failures += writePdf(samples.landscape(), *sample::SampleReports::processesBySector(),
                         dir.filePath(QStringLiteral("sample-landscape.pdf")), out);

    const QString csvPath = dir.filePath(QStringLiteral("sample.csv"));
    // The CSV gets its own row source from a fresh processes() call instead of the one the PDF
    // engine already ran over.
    if (CsvExporter(grouped).writeFile(*sample::SampleReports::processes(), csvPath)) {
        out << csvPath << Qt::endl;
    } else {
        err << "erro ao gravar " << csvPath << Qt::endl;
        ++failures;
    }

    const Report forwarding = ForwardingSheet::report(installation);
    failures += writePdf(forwarding, *sample::SampleReports::forwardingRows(),
                         dir.filePath(QStringLiteral("encaminhamento.pdf")), out);

    // Splitting on commas keeps empty parts, so "A,,B" leaves position 2 blank. Without the
    // option, the sheet is filled with PositionCount sample numbers.
    QStringList numbers = parser.isSet(labelsOption)
                              ? parser.value(labelsOption).split(QLatin1Char(','))
                              : sample::SampleReports::sampleNumbers(LabelSheet::PositionCount);
    // Extra numbers only produce a warning. They do not count as a failure.
    if (numbers.size() > LabelSheet::PositionCount) {
        err << "no máximo " << LabelSheet::PositionCount << " etiquetas por folha; as demais "
            << "foram ignoradas" << Qt::endl;
        numbers = numbers.mid(0, LabelSheet::PositionCount);
    }
    LabelSheet sheet(installation.stateAbbreviation);
    // Sheet positions are 1-based, so list entry i goes to position i + 1. A blank or
    // whitespace-only entry leaves its position empty.
    for (int i = 0; i < numbers.size(); ++i) {
        const QString number = numbers.at(i).trimmed();
        if (!number.isEmpty())
            sheet.setLabel(i + 1, sample::SampleReports::label(number));
    }
    const QString labelsPath = dir.filePath(QStringLiteral("etiquetas.pdf"));
    if (PrintHandler(sheet.layout()).writePdf(labelsPath)) {
        out << labelsPath << Qt::endl;
    } else {
        err << "erro ao gravar " << labelsPath << Qt::endl;
        ++failures;
    }

    // The preview lays out yet another fresh row source after all files are written. Its result
    // does not affect the exit code.
    if (parser.isSet(previewOption)) {
        auto rows = sample::SampleReports::processes();
        ReportEngine engine(grouped);
        PrintHandler(engine.layout(*rows)).preview();
    }
    // The exit code is 1 when any of the five outputs failed to write.
    return failures == 0 ? 0 : 1;
}
