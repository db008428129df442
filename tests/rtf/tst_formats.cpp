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
    QTest::newRow("cells past a row with no cellx")
        << QByteArray("{\\rtf1\\trowd\\intbl A\\cell B\\cell\\row}")
        << "A\nB\n" << "A\nB\n" << QByteArray("\\cellx2880");
    // The note's text follows the body, its paragraphs tagged with the note.
    QTest::newRow("footnote")
        << QByteArray("{\\rtf1 Text.\\chftn{\\footnote \\chftn Note body.} More.\\par}")
        << "Text.1 More.\n1Note body.\n" << "Text.1 More.\n1Note body.\n"
        << QByteArray("\\chftn}{\\footnote");
    QTest::newRow("footnotes as a word processor writes them")
        << QByteArray("{\\rtf1 A{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} First.\\par Second line.}"
                      " B{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Other.}\\par}")
        << "A1 B2\n1 First.\nSecond line.\n2 Other.\n" << "A1 B2\n1 First.\nSecond line.\n2 Other.\n"
        << QByteArray("\\super\\chftn}");
    QTest::newRow("footnote without a mark gets one")
        << QByteArray("{\\rtf1 A{\\footnote N.}\\par}") << "A1\nN.\n" << "A1\nN.\n" << QByteArray("{\\footnote");
    QTest::newRow("footnote in a table cell")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\intbl A\\chftn{\\footnote\\pard N.}\\cell\\row}")
        << "A1\nN.\n" << "A1\nN.\n" << QByteArray("{\\footnote");
    QTest::newRow("mark without a note stays a number")
        << QByteArray("{\\rtf1 A\\chftn B\\par}") << "A1B\n" << "A1B\n" << QByteArray("A1B");
    QTest::newRow("legacy numbered list")
        << QByteArray("{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
                      "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}b\\par}")
        << "1. a\n2. b\n" << "1. a\n2. b\n" << QByteArray("\\levelnfc0");
    QTest::newRow("legacy list with start and text around")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}a\\par"
                      "{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}b\\par\\pard c\\par"
                      "{\\*\\pn\\pnlvlbody\\pndec}d\\par}")
        << "(c) a\n(d) b\nc\n1 d\n" << "(c) a\n(d) b\nc\n1 d\n" << QByteArray("\\levelstartat3");
    QTest::newRow("legacy bullets stay bullets")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}a\\par}") << "\u2022 a\n" << "\u2022 a\n"
        << QByteArray("\\levelnfc23");
    QTest::newRow("list start, alignment and text")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\leveljc2\\levelstartat5"
                      "{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}\\listid9}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid9\\ls1}}\\ls1 a\\par\\ls1 b\\par}")
        << "5) a\n6) b\n" << "5) a\n6) b\n" << QByteArray("\\leveljc2\\leveljcn2\\levelfollow0\\levelstartat5{\\leveltext\\'02\\'00)");
    QTest::newRow("roman list from 4")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc1\\levelstartat4{\\leveltext\\'03\\'00 -;}}\\listid3}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid3\\ls7}}\\ls7 a\\par\\ls7 b\\par}")
        << "IV - a\nV - b\n" << "IV - a\nV - b\n" << QByteArray("\\levelnfc1");
    QTest::newRow("two overrides of one list number on")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid4}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid4\\ls1}{\\listoverride\\listid4\\ls2}}"
                      "\\ls1 a\\par\\pard x\\par\\ls2 b\\par}")
        << "1. a\nx\n2. b\n" << "1. a\nx\n2. b\n" << QByteArray("\\ls1");
    QTest::newRow("hidden text kept out of sight")
        << QByteArray("{\\rtf1 a{\\v hidden}b\\par}") << "ab\n" << "ab\n" << QByteArray("\\v hidden}");
    QTest::newRow("hidden text with formats")
        << QByteArray("{\\rtf1 a{\\v x{\\b y}}b\\par}") << "ab\n" << "ab\n" << QByteArray("\\b\\v y}");
    QTest::newRow("caps and small caps")
        << QByteArray("{\\rtf1 {\\caps Caps} {\\scaps Small}\\par}") << "Caps Small\n" << "Caps Small\n"
        << QByteArray("\\caps Caps}");
    QTest::newRow("bookmark around text")
        << QByteArray("{\\rtf1 a{\\*\\bkmkstart art1}Art. 1{\\*\\bkmkend art1} b\\par}") << "aArt. 1 b\n"
        << "aArt. 1 b\n" << QByteArray("{\\*\\bkmkstart art1}");
    QTest::newRow("empty bookmark")
        << QByteArray("{\\rtf1 a{\\*\\bkmkstart here}{\\*\\bkmkend here}b\\par c{\\*\\bkmkstart end}{\\*\\bkmkend end}\\par}")
        << "ab\nc\n" << "ab\nc\n" << QByteArray("{\\*\\bkmkstart end}{\\*\\bkmkend end}\\par");
    QTest::newRow("link to a bookmark")
        << QByteArray("{\\rtf1 {\\*\\bkmkstart sec}Sec{\\*\\bkmkend sec}\\par "
                      "{\\field{\\*\\fldinst HYPERLINK \\\\l \"sec\"}{\\fldrslt see}}\\par}")
        << "Sec\nsee\n" << "Sec\nsee\n" << QByteArray("HYPERLINK \\\\l \"sec\"");
    QTest::newRow("link to a bookmark, switch unescaped")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\l \"sec\" \\o \"tip\"}{\\fldrslt see}}\\par}")
        << "see\n" << "see\n" << QByteArray("HYPERLINK \\\\l \"sec\"");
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
