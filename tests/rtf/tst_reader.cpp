// SPDX-License-Identifier: GPL-3.0-or-later
// Reader features, one table of small RTF snippets per feature.

#include "RtfTestSupport.h"

#include "rtf/DocumentPage.h"
#include "rtf/PlainText.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextList>
#include <QTextTable>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

namespace {

// Checks how RtfReader turns RTF bytes into a QTextDocument: text and escapes, character and
// paragraph formats, tables, pictures, page setup with header and footer, lists, and input that is
// not RTF or is cut short. Most slots come in pairs: a _data table holds small RTF bodies, and the
// matching slot wraps each body with wrap(), loads it, finds the probe text with formatOf or
// blockWith and compares one property per key of the expected map, failing on an unknown key. The
// local pngBytes builds a real PNG of a given pixel size in memory so picture rows can embed it as
// hex or raw \bin data. Body lengths are compared in document pixels, page setup values in twips.
QByteArray pngBytes(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

QString bodyText(const QTextDocument *doc)
{
    QString t = doc->toPlainText();
    return t;
}

} // namespace

class TestReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
    void characterFormat_data();
    void characterFormat();
    void paragraphFormat_data();
    void paragraphFormat();
    void tables_data();
    void tables();
    void tableCellFormat();
    void pictures_data();
    void pictures();
    void headerFooterAndPage();
    void lists_data();
    void lists();
    void notRtfIsPlainText();
    void truncatedKeepsText();
};

void TestReader::text_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("Hello world") << "Hello world";
    // Raw CR and LF bytes in RTF are ignored, so they neither add a break nor split the word.
    QTest::newRow("line ends are not text") << QByteArray("Hel\r\nlo") << "Hello";
    QTest::newRow("paragraphs") << QByteArray("one\\par two\\par three") << "one\ntwo\nthree";
    // A trailing \par closes the last paragraph and does not open an empty one.
    QTest::newRow("final par adds no empty paragraph") << QByteArray("one\\par ") << "one";
    // Two \par in a row give one empty paragraph between the texts.
    QTest::newRow("empty paragraph kept") << QByteArray("one\\par\\par two\\par") << "one\n\ntwo";
    QTest::newRow("escaped braces and backslash") << QByteArray("a\\{b\\}c\\\\d") << "a{b}c\\d";
    // With no code page set, \'hh bytes go through code page 1252, which also covers bytes above
    // 0x7F.
    QTest::newRow("cp1252 escapes") << QByteArray("a\\'e7\\'e3o \\'80 \\'93x\\'94")
                                    << QString::fromUtf8("ação € “x”");
    // \ansicpg changes the code page for later \'hh bytes; this row starts with "{\rtf", so text()
    // loads it without wrapping.
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}")
                                 << QString::fromUtf8("При");
    // A font's \fcharset takes over from the document code page for text in that font.
    QTest::newRow("font charset 238 (Central Europe)")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'b9\\'e6}")
        << QString::fromUtf8("ąć");
    QTest::newRow("unicode with fallback skipped") << QByteArray("\\u8364?x") << QString::fromUtf8("€x");
    // A \'hh escape counts as one fallback character, so it is skipped whole.
    QTest::newRow("unicode fallback as hex escape") << QByteArray("\\u225\\'e1x") << QString::fromUtf8("áx");
    // Negative values are read as signed 16-bit: 65536 − 3913 = 61623, which is 0xF0B7.
    QTest::newRow("negative unicode") << QByteArray("\\u-3913?") << QString(QChar(0xF0B7));
    QTest::newRow("uc2 skips two") << QByteArray("{\\uc2\\u1055\\'cf\\'cfx}") << QString::fromUtf8("Пx");
    QTest::newRow("uc0 skips none") << QByteArray("{\\uc0\\u1055 x}") << QString::fromUtf8("Пx");
    // The two values become 65536 − 10179 = 0xD83D and 65536 − 8704 = 0xDE00, a high and a low
    // surrogate that join into one character.
    QTest::newRow("surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << QString::fromUtf8("😀");
    QTest::newRow("special symbols") << QByteArray(
        "\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet")
                                     << QString::fromUtf8("—–‘’“”•");
    // Each of \~, \- and \_ yields exactly one character in the text.
    QTest::newRow("nbsp soft and non-breaking hyphen")
        << QByteArray("a\\~b\\-c\\_d") << QString::fromUtf8("a b\u00ADc\u2011d");
    // \tab and \line each become one character; toPlainText shows the line break as a newline.
    QTest::newRow("tab and line") << QByteArray("a\\tab b\\line c") << "a\tb\nc";
    // A group opened with \* and an unknown control word is dropped together with its nested
    // groups.
    QTest::newRow("unknown optional destination skipped")
        << QByteArray("a{\\*\\foo secret {\\bar more}}b") << "ab";
    // Known destinations such as \info, \stylesheet and \annotation are skipped even without \*.
    QTest::newRow("known destinations skipped")
        << QByteArray("{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a{\\annotation note}b") << "ab";
    // Without \* an unknown group is read as ordinary text.
    QTest::newRow("unknown plain destination shows text") << QByteArray("{\\foo a}b") << "ab";
    // Only the \fldrslt part reaches the text; the field instruction is left out.
    QTest::newRow("field shows its result")
        << QByteArray("{\\field{\\*\\fldinst {PAGE}}{\\fldrslt {7}}} pages") << "7 pages";
    // Hidden \v text becomes one U+FFFC object character instead of vanishing, so it keeps a place
    // in the text.
    QTest::newRow("hidden text is one object character") << QByteArray("a{\\v hidden}b") << "a\uFFFCb";
    // \bin5 takes the next five bytes raw, so those braces close no group; "b" is still inside the
    // skipped \*\blob group and the brace after it ends that group, leaving "ac".
    QTest::newRow("bin data is not text") << QByteArray("a{\\*\\blob\\bin5 }}}}}b}c") << "ac";
    // The three bytes "xyz" after \bin3 are skipped in body text too, and "b" is read as text
    // again.
    QTest::newRow("bin outside a destination skipped") << QByteArray("a\\bin3 xyzb") << "ab";
    QTest::newRow("upr takes the unicode part") << QByteArray("{\\upr{ansi}{\\*\\ud{uni}}}") << "uni";
    // \listtext holds the rendered number or bullet, which is left out of the paragraph text.
    QTest::newRow("list text skipped") << QByteArray("{\\listtext 1.\\tab}item\\par") << "item";
    // \pntext, the older form, is left out the same way.
    QTest::newRow("old list text skipped") << QByteArray("{\\pntext \\'b7\\tab}item\\par") << "item";
    // Bytes below 0x20 other than line ends are dropped.
    QTest::newRow("control chars dropped") << QByteArray("a\x01\x02"
                                                         "b")
                                           << "ab";
    // \page ends a paragraph, so the text shows a newline.
    QTest::newRow("page break splits paragraphs") << QByteArray("a\\page b") << "a\nb";
    // A parameter too large for an int does not derail parsing; the following text still reads.
    QTest::newRow("huge parameter") << QByteArray("\\fs99999999999999999999 a") << "a";
    // When \' is not followed by two hex digits the escape is dropped and the following letters
    // stay as text.
    QTest::newRow("broken hex escape") << QByteArray("a\\'zzb") << "azzb";
}

void TestReader::text()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // Bodies that already start with "{\rtf" carry their own header and are loaded as they are.
    const QByteArray rtf = body.startsWith("{\\rtf") ? body : wrap(body);
    auto doc = load(rtf);
    QCOMPARE(bodyText(doc.get()), expected);
}

void TestReader::characterFormat_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("probe");
    // Each map holds only the properties to check, keyed by the names characterFormat handles.
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("bold") << QByteArray("a{\\b B}") << "B" << QVariantMap{{"bold", true}};
    QTest::newRow("bold off") << QByteArray("{\\b a\\b0 B}") << "B" << QVariantMap{{"bold", false}};
    QTest::newRow("italic") << QByteArray("{\\i I}") << "I" << QVariantMap{{"italic", true}};
    QTest::newRow("underline") << QByteArray("{\\ul U}") << "U" << QVariantMap{{"underline", true}};
    QTest::newRow("ulnone") << QByteArray("{\\ul a\\ulnone U}") << "U" << QVariantMap{{"underline", false}};
    QTest::newRow("strike") << QByteArray("{\\strike S}") << "S" << QVariantMap{{"strike", true}};
    // \fs counts half-points, so 32 gives 16 points.
    QTest::newRow("size") << QByteArray("{\\fs32 S}") << "S" << QVariantMap{{"size", 16.0}};
    // Without \fs the text gets 12 points.
    QTest::newRow("default size 12") << QByteArray("S") << "S" << QVariantMap{{"size", 12.0}};
    // \f1 names entry 1 of the font table in the wrapped document.
    QTest::newRow("font") << QByteArray("{\\f1 T}") << "T" << QVariantMap{{"family", "Times New Roman"}};
    // Text with no font word takes the default font.
    QTest::newRow("default font") << QByteArray("T") << "T" << QVariantMap{{"family", "Arial"}};
    QTest::newRow("colour") << QByteArray("{\\cf1 R}") << "R" << QVariantMap{{"color", "#ff0000"}};
    QTest::newRow("highlight") << QByteArray("{\\highlight2 H}") << "H"
                               << QVariantMap{{"background", "#0000ff"}};
    // \cb sets the character background from the colour table, like \highlight.
    QTest::newRow("cb") << QByteArray("{\\cb1 H}") << "H" << QVariantMap{{"background", "#ff0000"}};
    QTest::newRow("super") << QByteArray("x{\\super 2}") << "2"
                           << QVariantMap{{"valign", int(QTextCharFormat::AlignSuperScript)}};
    QTest::newRow("sub") << QByteArray("x{\\sub 2}") << "2"
                         << QVariantMap{{"valign", int(QTextCharFormat::AlignSubScript)}};
    // Formats set inside a group end with it, so the text after the group is back to defaults.
    QTest::newRow("group end restores") << QByteArray("{\\b\\i\\fs40 a}N") << "N"
                                        << QVariantMap{{"bold", false}, {"italic", false}, {"size", 12.0}};
    // \plain resets font, weight, slant and colour within the group; an empty colour means no
    // foreground property is set.
    QTest::newRow("plain resets") << QByteArray("{\\b\\i\\f1\\cf1 a\\plain N}") << "N"
                                  << QVariantMap{{"bold", false},
                                                 {"italic", false},
                                                 {"family", "Arial"},
                                                 {"color", ""}};
    // The quoted target of a HYPERLINK field becomes the anchor of the result text.
    QTest::newRow("hyperlink field") << QByteArray(
        "{\\field{\\*\\fldinst HYPERLINK \"https://tj.example/x\"}{\\fldrslt L}}")
                                     << "L" << QVariantMap{{"href", "https://tj.example/x"}};
}

void TestReader::characterFormat()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, probe);
    QFETCH(QVariantMap, expected);
    auto doc = load(wrap(body));
    const QTextCharFormat f = formatOf(doc.get(), probe);
    // Each key picks one property to compare, so a row checks only what it lists.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &v = it.value();
        // Weights from DemiBold up count as bold, so the exact weight the reader chooses does not
        // matter.
        if (key == u"bold")
            QCOMPARE(f.fontWeight() >= QFont::DemiBold, v.toBool());
        else if (key == u"italic")
            QCOMPARE(f.fontItalic(), v.toBool());
        else if (key == u"underline")
            QCOMPARE(f.underlineStyle() != QTextCharFormat::NoUnderline, v.toBool());
        else if (key == u"strike")
            QCOMPARE(f.fontStrikeOut(), v.toBool());
        else if (key == u"size")
            QCOMPARE(f.fontPointSize(), v.toDouble());
        else if (key == u"family")
            QCOMPARE(f.fontFamilies().toStringList().value(0), v.toString());
        else if (key == u"color")
            QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name() : QString(),
                     v.toString());
        else if (key == u"background")
            QCOMPARE(f.background().color().name(), v.toString());
        else if (key == u"valign")
            QCOMPARE(int(f.verticalAlignment()), v.toInt());
        else if (key == u"href")
            QCOMPARE(f.anchorHref(), v.toString());
        else
            QFAIL("unknown key");
    }
}

void TestReader::paragraphFormat_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QVariantMap>("expected");

    // Lengths in the document are pixels at 96 dpi: 15 twips each.
    QTest::newRow("centre") << QByteArray("\\qc C\\par") << "C"
                            << QVariantMap{{"align", int(Qt::AlignHCenter)}};
    QTest::newRow("right") << QByteArray("\\qr R\\par") << "R" << QVariantMap{{"align", int(Qt::AlignRight)}};
    QTest::newRow("justify") << QByteArray("\\qj J\\par") << "J"
                             << QVariantMap{{"align", int(Qt::AlignJustify)}};
    // \pard goes back to the default paragraph format, dropping the centring and the 300 twip
    // indent set before it.
    QTest::newRow("pard resets") << QByteArray("\\qc\\li300 a\\par\\pard P\\par") << "P"
                                 << QVariantMap{{"align", int(Qt::AlignLeft)}, {"left", 0.0}};
    // 1500/15 = 100, 300/15 = 20 and −150/15 = −10 pixels.
    QTest::newRow("indents") << QByteArray("\\li1500\\ri300\\fi-150 I\\par") << "I"
                             << QVariantMap{{"left", 100.0}, {"right", 20.0}, {"indent", -10.0}};
    // 240/15 = 16 and 120/15 = 8 pixels.
    QTest::newRow("spacing") << QByteArray("\\sb240\\sa120 S\\par") << "S"
                             << QVariantMap{{"top", 16.0}, {"bottom", 8.0}};
    // With \slmult1 the value counts in single lines of 240 twips, so 360 gives a proportional
    // height of 150 percent.
    QTest::newRow("line multiple") << QByteArray("\\sl360\\slmult1 L\\par") << "L"
                                   << QVariantMap{{"lineType", int(QTextBlockFormat::ProportionalHeight)},
                                                  {"line", 150.0}};
    // With \slmult0 a positive \sl is a minimum height: 300/15 = 20 pixels.
    QTest::newRow("line at least") << QByteArray("\\sl300\\slmult0 L\\par") << "L"
                                   << QVariantMap{{"lineType", int(QTextBlockFormat::MinimumHeight)},
                                                  {"line", 20.0}};
    // A negative \sl asks for exactly that height, giving a fixed 20 pixels.
    QTest::newRow("line exact") << QByteArray("\\sl-300\\slmult0 L\\par") << "L"
                                << QVariantMap{{"lineType", int(QTextBlockFormat::FixedHeight)},
                                               {"line", 20.0}};
    // \tqr and \tqc set the type of the next \tx stop; stops at 1500, 3000 and 4500 twips become
    // 100, 200 and 300, and the types print as QTextOption values 0 left, 1 right and 2 centre.
    QTest::newRow("tab stops") << QByteArray("\\tx1500\\tqr\\tx3000\\tqc\\tx4500 T\\par") << "T"
                               << QVariantMap{{"tabs", "100:0,200:1,300:2"}};
    // A \page between paragraphs becomes a page break before the next block.
    QTest::newRow("page break before")
        << QByteArray("a\\par\\page B\\par") << "B" << QVariantMap{{"pagebreak", true}};
    // \pagebb asks for the same break as a paragraph property.
    QTest::newRow("pagebb") << QByteArray("\\pagebb B\\par") << "B" << QVariantMap{{"pagebreak", true}};
    // Paragraph properties set inside a group do not carry over to paragraphs after it.
    QTest::newRow("group scoped") << QByteArray("{\\qc a\\par}P\\par") << "P"
                                  << QVariantMap{{"align", int(Qt::AlignLeft)}};
}

void TestReader::paragraphFormat()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, probe);
    QFETCH(QVariantMap, expected);
    auto doc = load(wrap(body));
    const QTextBlock block = blockWith(doc.get(), probe);
    QVERIFY(block.isValid());
    const QTextBlockFormat f = block.blockFormat();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &v = it.value();
        if (key == u"align") {
            // Only horizontal bits are compared, since the alignment can carry vertical bits as
            // well.
            QCOMPARE(int(f.alignment() & Qt::AlignHorizontal_Mask), v.toInt());
        } else if (key == u"left") {
            QCOMPARE(f.leftMargin(), v.toDouble());
        } else if (key == u"right") {
            QCOMPARE(f.rightMargin(), v.toDouble());
        } else if (key == u"indent") {
            QCOMPARE(f.textIndent(), v.toDouble());
        } else if (key == u"top") {
            QCOMPARE(f.topMargin(), v.toDouble());
        } else if (key == u"bottom") {
            QCOMPARE(f.bottomMargin(), v.toDouble());
        } else if (key == u"lineType") {
            QCOMPARE(f.lineHeightType(), v.toInt());
        } else if (key == u"line") {
            QCOMPARE(f.lineHeight(), v.toDouble());
        } else if (key == u"tabs") {
            QStringList tabs;
            for (const QTextOption::Tab &t : f.tabPositions())
                tabs << QStringLiteral("%1:%2").arg(t.position).arg(int(t.type));
            QCOMPARE(tabs.join(u','), v.toString());
        } else if (key == u"pagebreak") {
            // The policy is a flag set, so only the AlwaysBefore bit is tested.
            QCOMPARE(bool(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), v.toBool());
        } else {
            QFAIL("unknown key");
        }
    }
}

void TestReader::tables_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("cells"); // row-major cell texts, "|" between cells, "-" for a covered cell
    // Column width constraints as raw pixel values, joined with commas.
    QTest::addColumn<QString>("widths");

    // \cellx gives each cell's right edge in twips from the row start, so edges at 1500 and 3000
    // make two 100-pixel columns.
    QTest::newRow("2x2") << QByteArray(
        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\cellx1500\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par")
                         << 2 << 2 << "a|b|c|d"
                         << "100,100";
    // Edges from all rows merge into one grid at 1500 and 3000, so the lone cell reaching 3000 in
    // the first row spans both columns.
    QTest::newRow("rows with different edges use one grid")
        << QByteArray("\\trowd\\cellx3000\\pard\\intbl wide\\cell\\row"
                      "\\trowd\\cellx1500\\cellx3000\\pard\\intbl x\\cell y\\cell\\row\\pard z\\par")
        << 2 << 2 << "wide|-|x|y"
        << "100,100";
    // \clmgf opens a horizontal merge and \clmrg joins the next cell to it; the merged cell's
    // empty \cell adds no text.
    QTest::newRow("horizontal merge")
        << QByteArray("\\trowd\\clmgf\\cellx1500\\clmrg\\cellx3000\\pard\\intbl m\\cell\\cell\\row"
                      "\\trowd\\cellx1500\\cellx3000\\pard\\intbl c\\cell d\\cell\\row\\pard z\\par")
        << 2 << 2 << "m|-|c|d"
        << "100,100";
    // \clvmgf and \clvmrg merge down a column, so the second row's first cell is covered.
    QTest::newRow("vertical merge") << QByteArray(
        "\\trowd\\clvmgf\\cellx1500\\cellx3000\\pard\\intbl v\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1500\\cellx3000\\pard\\intbl\\cell d\\cell\\row\\pard z\\par")
                                    << 2 << 2 << "v|b|-|d"
                                    << "100,100";
    // A \par inside a cell starts a second paragraph in the cell instead of ending the table.
    QTest::newRow("two paragraphs in a cell")
        << QByteArray("\\trowd\\cellx1500\\pard\\intbl p1\\par p2\\cell\\row\\pard z\\par") << 1 << 1
        << "p1\np2"
        << "100";
    // The table is still built when nothing follows its last row.
    QTest::newRow("table at end of document")
        << QByteArray("\\trowd\\cellx1500\\pard\\intbl e\\cell\\row") << 1 << 1 << "e"
        << "100";
    // A cell with no closing \row still forms a row.
    QTest::newRow("row without row mark")
        << QByteArray("\\trowd\\cellx1500\\pard\\intbl e\\cell") << 1 << 1 << "e"
        << "100";
    // The \itap2 cells become paragraphs of the single outer cell and the \*\nesttableprops group
    // is skipped; the outer edge at 3000 gives 200 pixels.
    QTest::newRow("nested table flattened")
        << QByteArray("\\trowd\\cellx3000\\pard\\intbl outer\\par\\itap2 n1\\nestcell n2\\nestcell"
                      "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
                      "\\itap1\\cell\\row\\pard z\\par")
        << 1 << 1 << "outer\nn1\nn2\n"
        << "200";
}

void TestReader::tables()
{
    QFETCH(QByteArray, body);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, cells);
    QFETCH(QString, widths);
    auto doc = load(wrap(body));
    QTextTable *table = nullptr;
    // Only the first child frame that is a table is kept; later frames do not replace it.
    for (QTextFrame *f : doc->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(f);
    QVERIFY(table);
    QCOMPARE(table->rows(), rows);
    QCOMPARE(table->columns(), columns);
    QStringList texts;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // For a covered position cellAt returns the spanning cell, whose origin row or column
            // differs from r or c, so such positions print "-".
            if (cell.row() != r || cell.column() != c) {
                texts << QStringLiteral("-");
                continue;
            }
            QTextCursor cur = cell.firstCursorPosition();
            // Selecting from the first to the last cursor position takes every paragraph of the
            // cell; selectedText gives their breaks as U+2029, mapped to newlines below.
            cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            texts << cur.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        }
    }
    QCOMPARE(texts.join(u'|'), cells);
    QStringList w;
    for (const QTextLength &l : table->format().columnWidthConstraints())
        w << QString::number(l.rawValue());
    QCOMPARE(w.join(u','), widths);
}

void TestReader::tableCellFormat()
{
    // \brdrw30 becomes 2 pixels and \clpadl150 10 pixels at 15 twips each, \trgaph60 gives 4, and
    // \brdrcf1 and \clcbpat2 index the colour table.
    auto doc =
        load(wrap("\\trowd\\trgaph60\\clbrdrt\\brdrs\\brdrw30\\brdrcf1\\clbrdrb\\brdrdb\\brdrw15"
                  "\\clcbpat2\\clvertalc\\clpadl150\\cellx1500\\pard\\intbl a\\cell\\row\\pard z\\par"));
    QTextTable *table = qobject_cast<QTextTable *>(doc->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    const QTextTableCellFormat cf = table->cellAt(0, 0).format().toTableCellFormat();
    QCOMPARE(cf.topBorder(), 2.0);
    QCOMPARE(cf.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(cf.topBorderBrush().color(), QColor(Qt::red));
    QCOMPARE(cf.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    // No left border is given, so its width is 0.
    QCOMPARE(cf.leftBorder(), 0.0);
    QCOMPARE(cf.background().color(), QColor(Qt::blue));
    QCOMPARE(cf.verticalAlignment(), QTextCharFormat::AlignMiddle);
    QCOMPARE(cf.leftPadding(), 10.0);
    QCOMPARE(cf.rightPadding(), 4.0); // half the gap
    // The cell's text keeps its own character format next to the cell format.
    QCOMPARE(formatOf(doc.get(), QStringLiteral("a")).fontFamilies().toStringList().value(0),
             QStringLiteral("Arial"));
}

void TestReader::pictures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("original"); // the picture keeps its file bytes as the resource

    // The PNG is 40 by 20 pixels, matching the \picw and \pich used below.
    const QByteArray png = pngBytes(40, 20);
    // The goals give 1500/15 = 100 by 750/15 = 50 pixels, and \picscalex50 halves the width, so
    // the result is 50 by 50.
    QTest::newRow("png hex with goal and scale") << QByteArray(
        "{\\pict\\pngblip\\picw40\\pich20\\picwgoal1500\\pichgoal750\\picscalex50\\picscaley100 "
        + png.toHex() + "}") << QSizeF(50, 50) << true;
    // Without size words the image's own 40 by 20 pixels are used.
    QTest::newRow("png without goal uses pixels")
        << QByteArray("{\\pict\\pngblip " + png.toHex() + "}") << QSizeF(40, 20) << true;
    // The same bytes given raw after \bin instead of as hex give the same picture.
    QTest::newRow("png as bin") << QByteArray("{\\pict\\pngblip\\picw40\\pich20\\bin"
                                              + QByteArray::number(png.size()) + " " + png + "}")
                                << QSizeF(40, 20) << true;
    // The picture in \*\shppict is used and the one in \nonshppict dropped, so exactly one object
    // character appears.
    QTest::newRow("shppict preferred, nonshppict skipped") << QByteArray(
        "{\\*\\shppict{\\pict\\pngblip " + png.toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}")
                                                           << QSizeF(40, 20) << true;
    // A picture format that is not decoded still gets its goal size, 1500/15 = 100 pixels each
    // way, but its resource is not the file bytes.
    QTest::newRow("metafile shown as placeholder")
        << QByteArray("{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1500\\pichgoal1500 0102030405}")
        << QSizeF(100, 100) << false;
    // Bytes that do not load as an image also become a placeholder at the goal size, 300/15 = 20
    // pixels.
    QTest::newRow("corrupt png shown as placeholder")
        << QByteArray("{\\pict\\pngblip\\picwgoal300\\pichgoal300 89504e470d0a1a0a0000}") << QSizeF(20, 20)
        << false;
}

void TestReader::pictures()
{
    QFETCH(QByteArray, body);
    QFETCH(QSizeF, size);
    QFETCH(bool, original);
    // Text on both sides lets the check below confirm the picture adds exactly one object
    // character.
    auto doc = load(wrap("a" + body + "b\\par"));
    const QString text = doc->toPlainText();
    QCOMPARE(text, QStringLiteral("a\uFFFCb"));
    QTextCursor c(doc.get());
    // charFormat reports the character before the cursor, so position 2 reads the object character
    // at index 1.
    c.setPosition(2);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    QVERIFY(f.isValid());
    QCOMPARE(QSizeF(f.width(), f.height()), size);
    // The image format's name is the key the picture was stored under as a document resource.
    const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
    QVERIFY(res.isValid());
    // Kept file bytes come back as a QByteArray; a placeholder resource has another type.
    QCOMPARE(res.typeId() == QMetaType::QByteArray, original);
}

void TestReader::headerFooterAndPage()
{
    auto doc =
        load(wrap("\\paperw11906\\paperh16838\\margl1701\\margr1134\\margt1417\\margb1134"
                  "\\sectd\\headery600\\footery500{\\header\\pard\\qc HEAD\\par}{\\footer\\pard FOOT\\par}"
                  "{\\headerl left}body\\par"));
    // Header and footer text go to their own documents, and the \headerl group adds nothing to the
    // body either, so the body holds only "body".
    QCOMPARE(doc->toPlainText(), QStringLiteral("body"));
    const PageSetup p = DocumentPage::pageSetup(doc.get());
    // Page values stay in twips, unlike lengths in the body.
    QCOMPARE(p.paperWidth, 11906);
    QCOMPARE(p.paperHeight, 16838);
    QCOMPARE(p.marginLeft, 1701);
    QCOMPARE(p.marginRight, 1134);
    QCOMPARE(p.marginTop, 1417);
    QCOMPARE(p.headerDistance, 600);
    QCOMPARE(p.footerDistance, 500);
    // The header document keeps its own paragraph format, here the centring from \qc.
    QTextDocument *header = DocumentPage::header(doc.get());
    QVERIFY(header);
    QCOMPARE(header->toPlainText(), QStringLiteral("HEAD"));
    QCOMPARE(header->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextDocument *footer = DocumentPage::footer(doc.get());
    QVERIFY(footer);
    QCOMPARE(footer->toPlainText(), QStringLiteral("FOOT"));
    // The first section's page wins over the document's; later sections change nothing.
    auto doc2 = load(wrap("\\margt1000\\sectd\\margtsxn2000 a\\sect\\sectd\\margtsxn3000 b\\par"));
    QCOMPARE(DocumentPage::pageSetup(doc2.get()).marginTop, 2000);
    // Missing page setup means US Letter, as RTF defines it.
    QCOMPARE(DocumentPage::pageSetup(load(wrap("x")).get()), PageSetup::rtfDefaults());
    // Nonsense margins are replaced by usable ones.
    const PageSetup bad = DocumentPage::pageSetup(load(wrap("\\margl30000\\margr30000 x")).get());
    // Two margins of 30000 twips cannot fit the page, so the reader puts in margins that leave the
    // text area a positive width.
    QVERIFY(bad.marginLeft + bad.marginRight < bad.paperWidth);
}

void TestReader::lists_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("items");

    // The list table defines list 7 with a bullet level and list 8 with a decimal level; \ls1 and
    // \ls2 reach them through the override table.
    const QByteArray table =
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 "
        "?;}}\\listid7}"
        "{\\list{\\listlevel\\levelnfc0{\\leveltext \\'02\\'00.;}}\\listid8}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}{\\listoverride\\listid8\\ls2}}";
    // Paragraphs with the same \ls join one list, and the paragraph after \pard is outside it.
    QTest::newRow("bullets")
        << (table + "{\\listtext \\'b7\\tab}\\ls1 a\\par{\\listtext \\'b7\\tab}\\ls1 b\\par\\pard c\\par")
        << int(QTextListFormat::ListDisc) << 2;
    QTest::newRow("decimal") << (table + "\\ls2 a\\par\\ls2 b\\par\\ls2 c\\par\\pard d\\par")
                             << int(QTextListFormat::ListDecimal) << 3;
    // Old-style \pn groups make a list too: \pnlvlblt for bullets, \pnlvlbody with \pndec for
    // numbers.
    QTest::newRow("old style bullets")
        << QByteArray("{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}a\\par{\\*\\pn\\pnlvlblt}b\\par\\pard c\\par")
        << int(QTextListFormat::ListDisc) << 2;
    QTest::newRow("old style numbers") << QByteArray("{\\*\\pn\\pnlvlbody\\pndec}a\\par\\pard c\\par")
                                       << int(QTextListFormat::ListDecimal) << 1;
}

void TestReader::lists()
{
    QFETCH(QByteArray, body);
    QFETCH(int, style);
    QFETCH(int, items);
    auto doc = load(wrap(body));
    // The first block must be in the list and the last block, after \pard, must not.
    const QTextBlock first = doc->begin();
    QVERIFY(first.textList());
    QCOMPARE(int(first.textList()->format().style()), style);
    // count is the number of blocks in the list, so the \pard paragraph is not counted.
    QCOMPARE(first.textList()->count(), items);
    QCOMPARE(doc->lastBlock().textList(), nullptr);
}

void TestReader::notRtfIsPlainText()
{
    QTextDocument doc;
    // Input without an RTF header is loaded as plain text, and the result reports it was not RTF.
    const RtfReader::Result r = RtfReader::read(QByteArrayView("linha 1\r\nlinha \xc3\xa7"), &doc);
    QVERIFY(!r.isRtf);
    // CR LF ends a line and the two-byte sequence is read as UTF-8, as the expected text shows.
    QCOMPARE(doc.toPlainText(), QString::fromUtf8("linha 1\nlinha ç"));
}

void TestReader::truncatedKeepsText()
{
    QTextDocument doc;
    // Input cut off inside an open group still counts as RTF.
    const RtfReader::Result r = RtfReader::read(QByteArrayView("{\\rtf1\\ansi first\\par {\\b second"), &doc);
    QVERIFY(r.isRtf);
    QVERIFY(!r.complete);
    // Text read before the cut is kept together with its paragraph break.
    QCOMPARE(doc.toPlainText(), QStringLiteral("first\nsecond"));
    // The same document can be read into again, and a whole input reports complete.
    QVERIFY(RtfReader::read(QByteArrayView(wrap("ok")), &doc).complete);
}

QTEST_MAIN(TestReader)
#include "tst_reader.moc"
