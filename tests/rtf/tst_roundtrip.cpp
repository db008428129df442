// SPDX-License-Identifier: GPL-3.0-or-later
// Read -> write -> read keeps text and formats; writing again gives the same bytes.

#include "DocumentDump.h"
#include "RtfTestSupport.h"

#include "rtf/DocumentPage.h"
#include "rtf/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextList>
#include <QTextTable>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

namespace {

// Encodes a solid w×h image as PNG in memory; callers hex-encode it to embed it in RTF.
QByteArray pngBytes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

bool isBalanced(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            ++i; // an escaped character is never a brace
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

// Each test passes through RtfWriter::write and load and compares the results.
class TestRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void editorDocument();
    void encoding_data();
    void encoding();
    void picturesKeepTheirBytes();
    void imageFromEditorWrittenAsPng();
    void emptyDocument();
};

// Fixture files and wrapped snippets, each touching one area: character and paragraph formats,
// merged tables, lists, Unicode, pictures and links.
void TestRoundTrip::roundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("oficio") << fixture(QStringLiteral("oficio.rtf"));
    QTest::newRow("modelo-memorando") << fixture(QStringLiteral("modelo-memorando.rtf"));
    QTest::newRow("cabecalho-brasao") << fixture(QStringLiteral("cabecalho-brasao.rtf"));
    QTest::newRow("despacho-notas") << fixture(QStringLiteral("despacho-notas.rtf"));
    QTest::newRow("character formats") << wrap(
        "{\\b b}{\\i i}{\\ul u}{\\uld d}{\\ulwave w}{\\strike s}{\\super p}{\\sub q}{\\fs40 big}{\\f1 times}"
        "{\\cf1 red}{\\highlight2 blue}\\par");
    QTest::newRow("paragraph formats")
        << wrap("\\pard\\qc c\\par\\pard\\qr r\\par\\pard\\qj\\li720\\ri360\\fi-240\\sb120\\sa240 j\\par"
                "\\pard\\sl360\\slmult1 m\\par\\pard\\sl-300\\slmult0 x\\par\\pard\\tqr\\tx3000\\tqc\\tx5000 "
                "a\\tab b\\par"
                "\\pard\\pagebb n\\par");
    // Centred rows with a vertical merge opened and continued, a horizontal merge, cell borders
    // and shading, and a table set between paragraphs.
    QTest::newRow("tables with merges")
        << wrap("x\\par\\trowd\\trqc\\clvmgf\\clbrdrt\\brdrs\\brdrw15\\cellx1500\\clcbpat1\\cellx4500\\pard\\"
                "intbl a\\cell b\\par b2\\cell\\row"
                "\\trowd\\trqc\\clvmrg\\cellx1500\\clmgf\\cellx3000\\clmrg\\cellx4500\\pard\\intbl\\cell "
                "c\\cell\\cell\\row"
                "\\pard y\\par\\trowd\\cellx2000\\pard\\intbl last\\cell\\row");
    QTest::newRow("lists") << wrap(
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc23}\\listid1}{\\list{\\listlevel\\levelnfc0}{"
        "\\listlevel\\levelnfc4}\\listid2}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
        "\\ls1\\li720 a\\par\\ls1\\li720 b\\par\\pard\\ls2\\li720 one\\par\\ls2\\li720 "
        "two\\par\\ls2\\ilvl1\\li1440 sub\\par\\pard end\\par");
    QTest::newRow("unicode and symbols") << wrap(
        "\\u1055?\\u1088?\\u1080? \\u-10179?\\u-8704? \\emdash\\~\\-\\_\\tab x\\line y \\{\\}\\\\\\par");
    // Page size and margins, a header with a PNG generated at run time and a footer, plus a second
    // picture in the body.
    QTest::newRow("header footer and picture")
        << wrap("\\paperw12240\\paperh15840\\margl1000\\margr1000\\margt1200\\margb1200\\sectd\\headery500\\f"
                "ootery400"
                "{\\header\\pard\\qc{\\pict\\pngblip\\picwgoal600\\pichgoal300 "
                + pngBytes(20, 10).toHex()
                + "}\\par\\pard HEAD\\par}"
                  "{\\footer\\pard\\qr foot\\par}body{\\pict\\pngblip "
                + pngBytes(8, 8).toHex() + "}\\par");
    // A metafile picture whose data is a few arbitrary bytes; the row expects it to survive rather
    // than be dropped.
    QTest::newRow("metafile kept") << wrap(
        "a{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1500\\pichgoal1500 0102030405}b\\par");
    QTest::newRow("hyperlink") << wrap(
        "see {\\field{\\*\\fldinst HYPERLINK \"https://tj.example/a b\"}{\\fldrslt {\\ul here}}} now\\par");
    QTest::newRow("empty paragraphs") << wrap("\\par\\par a\\par\\par");
}

// The output must start with the fixed header, have balanced braces, use only 7-bit bytes, reload
// to the same dump, and write back to identical bytes on the second pass.
void TestRoundTrip::roundTrip()
{
    QFETCH(QByteArray, rtf);
    QVERIFY(!rtf.isEmpty());
    auto first = load(rtf);
    const QByteArray written = RtfWriter::write(first.get());
    QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QVERIFY(isBalanced(written));
    for (char c : written)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF output must be 7-bit");
    auto second = load(written);
    // On a mismatch both dumps and the RTF are printed before QCOMPARE, so the difference can be
    // read in the log.
    if (dump(second.get()) != dump(first.get()))
        qWarning().noquote() << dump(first.get()) << "\n=====\n" << dump(second.get()) << "\n" << written;
    QCOMPARE(dump(second.get()), dump(first.get()));
    // Writing the reloaded document gives the same bytes, so output is stable after one cycle.
    QCOMPARE(RtfWriter::write(second.get()), written);
}

void TestRoundTrip::editorDocument()
{
    // A document as the editor builds it: formats set on the cursor, default font unset on runs.
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 11));
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    c.insertText(QStringLiteral("OFÍCIO Nº "), bold);
    // A default QTextCharFormat has no point size; the check at 341 expects 11 back, the size of
    // the document's default font.
    c.insertText(QStringLiteral("<<NUMERO DO DOCUMENTO>>"), QTextCharFormat());
    c.insertBlock(QTextBlockFormat());
    QTextCharFormat colour;
    colour.setForeground(QColor(0x12, 0x34, 0x56));
    colour.setFontFamilies({QStringLiteral("Times New Roman")});
    c.insertText(QStringLiteral("Texto € ação"), colour);
    // A 2×3 table goes in after the coloured text; cell (1, 2) is its bottom-right cell.
    QTextTable *t = c.insertTable(2, 3);
    t->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("célula"));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("fim"));
    DocumentPage::header(&doc, true)->setPlainText(QStringLiteral("PODER JUDICIÁRIO"));

    const QByteArray rtf = RtfWriter::write(&doc);
    auto back = load(rtf);
    QCOMPARE(back->toPlainText(), doc.toPlainText());
    QCOMPARE(DocumentPage::header(back.get())->toPlainText(), QStringLiteral("PODER JUDICIÁRIO"));
    QCOMPARE(formatOf(back.get(), QStringLiteral("OFÍCIO")).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOf(back.get(), QStringLiteral("OFÍCIO")).fontPointSize(), 14.0);
    QCOMPARE(formatOf(back.get(), QStringLiteral("<<NUMERO")).fontPointSize(), 11.0);
    QCOMPARE(formatOf(back.get(), QStringLiteral("Texto")).foreground().color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(formatOf(back.get(), QStringLiteral("Texto")).fontFamilies().toStringList().value(0),
             QStringLiteral("Times New Roman"));
    // Masked to the horizontal bits, since the alignment value can also carry vertical flags.
    QCOMPARE(blockWith(back.get(), QStringLiteral("OFÍCIO")).blockFormat().alignment()
                 & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // Writing back, then writing a reload of that, gives the same bytes.
    QCOMPARE(RtfWriter::write(back.get()), RtfWriter::write(load(RtfWriter::write(back.get())).get()));
}

// Each row pairs text with bytes its RTF must contain. In cp1252, ç is 0xe7. П is 1055. U+F0B7 is
// 61623, above 32767, so it is written as 61623 - 65536 = -3913. The emoji becomes the surrogates
// 55357 and 56832, written as -10179 and -8704.
void TestRoundTrip::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("latin in cp1252") << QStringLiteral("ação") << QByteArray("a\\'e7\\'e3o");
    QTest::newRow("cp1252 extras") << QStringLiteral("€“”—") << QByteArray("\\'80\\'93\\'94\\'97");
    QTest::newRow("cyrillic as unicode") << QStringLiteral("П") << QByteArray("\\u1055 ?");
    QTest::newRow("above 32767 negative") << QStringLiteral("\uF0B7") << QByteArray("\\u-3913 ?");
    QTest::newRow("surrogates one by one") << QStringLiteral("😀") << QByteArray("\\u-10179 ?\\u-8704 ?");
    QTest::newRow("escapes") << QStringLiteral("{a}\\") << QByteArray("\\{a\\}\\\\");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
    QTest::newRow("nbsp") << QStringLiteral("a\u00A0b") << QByteArray("a\\~b");
    QTest::newRow("line break") << QStringLiteral("a\u2028b") << QByteArray("a\\line b");
}

void TestRoundTrip::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    const QByteArray rtf = RtfWriter::write(&doc);
    QVERIFY2(rtf.contains(expected), rtf.constData());
    // toPlainText gives the line separator as '\n' and a no-break space as ' ', so the expected
    // text is mapped the same way.
    QCOMPARE(load(rtf)->toPlainText(),
             QString(text).replace(QChar(0x2028), u'\n').replace(QChar::Nbsp, u' '));
}

// The fixture's PNG must be written back as stored: the first 64 hex characters after \pngblip
// have to appear verbatim in the output.
void TestRoundTrip::picturesKeepTheirBytes()
{
    const QByteArray rtf = fixture(QStringLiteral("cabecalho-brasao.rtf"));
    auto doc = load(rtf);
    const QByteArray out = RtfWriter::write(doc.get());
    // The PNG stored by the word processor is written back unchanged, not re-encoded.
    const int start = int(rtf.indexOf("\\pngblip"));
    QVERIFY(start > 0);
    // The hex is taken to begin on the line after \pngblip, hence one past the next newline.
    int hexStart = int(rtf.indexOf('\n', start)) + 1;
    const QByteArray firstLine = rtf.mid(hexStart, 64);
    QVERIFY(out.contains(firstLine));
    QVERIFY(DocumentPage::header(doc.get()));
    // The header holds exactly one picture, seen as one object replacement character.
    QCOMPARE(DocumentPage::header(doc.get())->toPlainText().count(QChar::ObjectReplacementCharacter), 1);
}

// A 30×15 image shown at 60×30 must be written as PNG with pixel size 30×15 and goal size 60 × 15
// = 900 by 30 × 15 = 450 twips, and read back as the same pixels.
void TestRoundTrip::imageFromEditorWrittenAsPng()
{
    QTextDocument doc;
    QImage img(30, 15, QImage::Format_ARGB32);
    img.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted.png")), img);
    QTextImageFormat f;
    f.setName(QStringLiteral("pasted.png"));
    f.setWidth(60);
    f.setHeight(30);
    QTextCursor(&doc).insertImage(f);
    const QByteArray rtf = RtfWriter::write(&doc);
    QVERIFY(rtf.contains("\\pngblip\\picw30\\pich15\\picwgoal900\\pichgoal450"));
    auto back = load(rtf);
    QTextCursor c(back.get());
    // A cursor's charFormat is that of the character before it, so position 1 gives the image at
    // position 0.
    c.setPosition(1);
    const QTextImageFormat g = c.charFormat().toImageFormat();
    QCOMPARE(g.width(), 60.0);
    // The image is fetched under the name in the read format; its size and one pixel colour show
    // the pixels survived.
    const QImage read =
        QImage::fromData(back->resource(QTextDocument::ImageResource, QUrl(g.name())).toByteArray());
    QCOMPARE(read.size(), QSize(30, 15));
    QCOMPARE(read.pixelColor(5, 5), QColor(Qt::red));
}

// An empty document writes balanced RTF and reloads as one empty block.
void TestRoundTrip::emptyDocument()
{
    QTextDocument doc;
    const QByteArray rtf = RtfWriter::write(&doc);
    QVERIFY(isBalanced(rtf));
    auto back = load(rtf);
    QCOMPARE(back->toPlainText(), QString());
    QCOMPARE(back->blockCount(), 1);
}

QTEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
