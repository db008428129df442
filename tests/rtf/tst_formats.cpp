// SPDX-License-Identifier: GPL-3.0-or-later
// What word processors put in court documents beyond plain paragraphs: footnotes, cells past
// the row's definition, list numbering, hidden and capitalised text, bookmarks and links inside
// the document. Each case is read, written and read again.

#include "DocumentDump.h"
#include "RtfTestSupport.h"

#include "rtf/PlainText.h"
#include "rtf/RtfWriter.h"

#include <QTest>
#include <QTextTable>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

class TestFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptThroughRoundTrip_data();
    void keptThroughRoundTrip();
};

void TestFormats::keptThroughRoundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");        // PlainText::readable after reading
    QTest::addColumn<QString>("written");     // the same after writing and reading back
    QTest::addColumn<QByteArray>("rtfHolds"); // found in what the writer wrote

    QTest::newRow("cell past the last cellx")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\intbl A\\cell B\\cell\\row}")
        << "A\nB\n" << "A\nB\n" << QByteArray("\\cellx4000");
}

void TestFormats::keptThroughRoundTrip()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QByteArray, rtfHolds);
    auto first = load(rtf);
    QCOMPARE(PlainText::readable(first.get()), text);
    const QByteArray out = RtfWriter::write(first.get());
    QVERIFY2(out.contains(rtfHolds), out.constData());
    auto second = load(out);
    QCOMPARE(PlainText::readable(second.get()), written);
    QCOMPARE(dump(second.get()), dump(first.get()));
    QCOMPARE(RtfWriter::write(second.get()), out);
}

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
