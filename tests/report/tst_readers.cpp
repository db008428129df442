// SPDX-License-Identifier: GPL-3.0-or-later
// The sample command's files read back by tools of other projects:
// poppler's pdftotext and pdftoppm, and zbar's zbarimg.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one child process: exitCode stays -1 unless the process ran to a normal exit, and out
// holds only its standard output, decoded as UTF-8.
struct Run
{
    int exitCode = -1;
    QString out;
};

// Starts program, blocks for up to 60 seconds for it to finish, and returns its exit code and
// standard output; standard error is neither read nor returned.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // waitForFinished also returns false when the program could not start. The process is then
    // killed and the default Run returned, so a caller's QCOMPARE against 0 fails instead of
    // hanging.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return result;
    }
    // exitCode() has meaning only after a normal exit, so a crash is mapped to -1 and can never
    // pass as 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// Full path of the named executable found on PATH, or an empty string when there is none; callers
// skip their test on the empty result.
QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

// Every slot reads files that initTestCase had the sample program write once into m_dir.
class ReadersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfTextReadsBack_data();
    void pdfTextReadsBack();
    void csvWritten();
    void labelSheetDecodes();

private:
    // Holds the sample command's output for the whole run; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Label numbers in position order, passed to the sample command. The empty entry stays as an
    // empty item between commas, and labelSheetDecodes leaves it out of the expected bar codes.
    // For example, "12342007" prints as "PROCESSO N. º 1234/2007", and "2007" prints as "PROCESSO
    // N. º /2007".
    QStringList m_labels{QStringLiteral("12342007"), QStringLiteral("987652006"), QString(),
                         QStringLiteral("55552005"), QStringLiteral("2007")};
};

// QTest runs this once before the other slots, and if it fails none of them run, so they can rely
// on the files existing.
void ReadersTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The labels argument becomes "12342007,987652006,,55552005,2007". The empty entry keeps its
    // slot between two commas.
    const Run sample = run(
        QStringLiteral(ORVEL_REPORT_SAMPLE),
        {QStringLiteral("--out"), m_dir.path(), QStringLiteral("--labels"), m_labels.join(QLatin1Char(','))});
    QCOMPARE(sample.exitCode, 0);
}

// Each row names a file in m_dir and strings that must each appear somewhere in its extracted
// text; their order and position are not checked.
void ReadersTest::pdfTextReadsBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sample") << QStringLiteral("sample.pdf")
                            << QStringList{QStringLiteral("PODER JUDICIÁRIO"),
                                           QStringLiteral("Processos Recebidos"),
                                           QStringLiteral("Setor de Origem:"),
                                           QStringLiteral("Data Recebimento"),
                                           QStringLiteral("Requerente(s)"),
                                           QStringLiteral("Observação"),
                                           QStringLiteral("Total de Processos:"),
                                           QStringLiteral("Impresso em"),
                                           QStringLiteral("Página 1"),
                                           QStringLiteral("Página 2")};
    QTest::newRow("landscape") << QStringLiteral("sample-landscape.pdf")
                               << QStringList{QStringLiteral("Quantidade de Dias por Setor"),
                                              QStringLiteral("Setor Origem"), QStringLiteral("Página 2")};
    QTest::newRow("forwarding") << QStringLiteral("encaminhamento.pdf")
                                << QStringList{QStringLiteral("Protocolo de Encaminhamento"),
                                               QStringLiteral("Nº Processo"),
                                               QStringLiteral("Tipo de Assunto"),
                                               QStringLiteral("Funcionário"), QStringLiteral("Página 1")};
    QTest::newRow("labels") << QStringLiteral("etiquetas.pdf")
                            << QStringList{QStringLiteral("PROCESSO N. º 1234/2007"),
                                           QStringLiteral("PROCESSO N. º 98765/2006"),
                                           QStringLiteral("PROCESSO N. º /2007"),
                                           QStringLiteral("REQUERENTE:"), QStringLiteral("ORIGEM:")};
}

// Skipped rather than failed when poppler's pdftotext is absent, so the suite still passes where
// it is not installed.
void ReadersTest::pdfTextReadsBack()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);
    const QString pdftotext = tool("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The "-" output name makes pdftotext write to standard output, which run() captures in
    // text.out.
    const Run text = run(pdftotext, {m_dir.filePath(file), QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    for (const QString &e : expected)
        QVERIFY2(text.out.contains(e), qPrintable(e + QStringLiteral(" not in ") + file));
}

// Needs no external tool, so unlike the other checks it is never skipped.
void ReadersTest::csvWritten()
{
    QFile csv(m_dir.filePath(QStringLiteral("sample.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // byte-order mark for spreadsheet programs
    // The three mark bytes are dropped before decoding so that startsWith compares the heading
    // itself.
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.startsWith(QStringLiteral("Órgão;Setor de Origem;Processo;")));
    // One heading line plus 48 data lines. The count reaches 49 only if the last line also ends in
    // a line break.
    QCOMPARE(text.count(QLatin1Char('\n')), 1 + 48);
}

// Renders the label sheet to a PNG and decodes every bar code on it. The set of decoded codes must
// equal the non-empty entries of m_labels.
void ReadersTest::labelSheetDecodes()
{
    const QString pdftoppm = tool("pdftoppm");
    const QString zbarimg = tool("zbarimg");
    if (pdftoppm.isEmpty() || zbarimg.isEmpty())
        QSKIP("pdftoppm or zbarimg is not installed");
    const QString prefix = m_dir.filePath(QStringLiteral("etiquetas"));
    // -r 300 renders at 300 dpi. -singlefile renders only the first page and writes it to prefix +
    // ".png" with no page-number suffix, which the next call relies on.
    QCOMPARE(run(pdftoppm,
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), m_dir.filePath(QStringLiteral("etiquetas.pdf")), prefix})
                 .exitCode,
             0);
    // --quiet leaves only lines of the form "type:data", one for each symbol found.
    const Run decoded = run(zbarimg, {QStringLiteral("--quiet"), prefix + QStringLiteral(".png")});
    QCOMPARE(decoded.exitCode, 0);
    // Both lists are sorted so the order on the page does not matter. Duplicates still count, so a
    // label decoded twice fails.
    QStringList found = decoded.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    found.sort();
    QStringList printed;
    // The expected list holds one "CODE-39:" entry for each non-empty number, so any symbol for
    // the blank slot would make the lists differ.
    for (const QString &n : m_labels) {
        if (!n.isEmpty())
            printed << QStringLiteral("CODE-39:") + n;
    }
    printed.sort();
    QCOMPARE(found, printed);
}

QTEST_MAIN(ReadersTest)
#include "tst_readers.moc"
