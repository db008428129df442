// SPDX-License-Identifier: GPL-3.0-or-later
// The orvel-rtf command-line tool: output, exit codes.

#include "RtfTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void roundtripWritesReadableRtf();

private:
    // Returns the tool's exit code, -1 if it does not finish within 60 s (including failing to
    // start), and -2 if it crashed; stdout is captured only when out is given.
    static int run(const QStringList &args, QByteArray *out = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(ORVEL_RTF_TOOL), args);
        if (!p.waitForFinished(60000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

// Exit code 0 means success, 1 a file that cannot be read or written, and 2 an unknown command;
// stdout must match exactly unless expected ends in "...".
void TestTool::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("expected"); // stdout, or a prefix of it ending in "..."

    const QString fx = QStringLiteral(RTF_FIXTURES_DIR "/");
    QTest::newRow("text") << QStringList{"text", fx + "modelo-memorando.rtf"} << 0
                          << QByteArray("MEMORANDO N\xc2\xba <<NUMERO DO DOCUMENTO>>\nDo(a): <<SETOR>>\n...");
    // The markers command lists each marker of the fixture once, in the order shown.
    QTest::newRow("markers normalised and unique")
        << QStringList{"markers", fx + "oficio.rtf"} << 0
        << QByteArray("<<NUMERO DO DOCUMENTO>>\n<<MUNICIPIO>>\n<<DATA ATUAL>>\n<<NOME DO DESTINATARIO>>\n"
                      "<<NOME DO SIGNATARIO>>\n<<CARGO DO SIGNATARIO>>\n");
    // A file cut off inside a table still prints its text and exits with 0.
    QTest::newRow("partial file still shows text")
        << QStringList{"text", QStringLiteral(RTF_CORPUS_DIR "/truncated-table.rtf")} << 0
        << QByteArray("a\nb\n");
    QTest::newRow("missing file") << QStringList{"text", fx + "nao-existe.rtf"} << 1 << QByteArray();
    QTest::newRow("unwritable output")
        << QStringList{"roundtrip", fx + "oficio.rtf", "/nonexistent-dir/x.rtf"} << 1 << QByteArray();
    QTest::newRow("usage") << QStringList{"frobnicate"} << 2 << QByteArray();
}

void TestTool::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, expected);
    QByteArray out;
    QCOMPARE(run(args, &out), exitCode);
    // chopped(3) strips the "..." so the rest is matched as a prefix of the output.
    if (expected.endsWith("..."))
        QVERIFY2(out.startsWith(expected.chopped(3)), out.constData());
    else
        QCOMPARE(out, expected);
}

// The file written by roundtrip must give byte-identical "text" output to the original fixture.
void TestTool::roundtripWritesReadableRtf()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    QCOMPARE(run({QStringLiteral("roundtrip"), QStringLiteral(RTF_FIXTURES_DIR "/oficio.rtf"), out}), 0);
    QByteArray original;
    QByteArray again;
    QCOMPARE(run({QStringLiteral("text"), QStringLiteral(RTF_FIXTURES_DIR "/oficio.rtf")}, &original), 0);
    QCOMPARE(run({QStringLiteral("text"), out}, &again), 0);
    QCOMPARE(again, original);
}

QTEST_MAIN(TestTool)
#include "tst_tool.moc"
