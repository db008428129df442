// SPDX-License-Identifier: GPL-3.0-or-later
// What word processors put in court documents beyond plain paragraphs: footnotes, cells past
// the row's definition, list numbering, hidden and capitalised text, bookmarks and links inside
// the document. Each case is read, written and read again.

#include "DocumentDump.h"
#include "RtfTestSupport.h"

#include "rtf/MarkerScanner.h"
#include "rtf/PlainText.h"
#include "rtf/RtfWriter.h"
#include "rtf/TextProperties.h"

#include <QTest>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

class TestFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keptThroughRoundTrip_data();
    void keptThroughRoundTrip();
    void documentModel();
    void hiddenTextShownOrNot_data();
    void hiddenTextShownOrNot();
    void hiddenTextTakesNoRoom();
    void editedInTheEditor();
    void markerInsideANote();
};

namespace {

// Looks only at the root frame's direct children and returns null when the document has no notes
// frame.
const QTextFrame *notesFrame(const QTextDocument *doc)
{
    for (const QTextFrame *frame : doc->rootFrame()->childFrames()) {
        if (frame->frameFormat().boolProperty(TextProperty::NotesFrame))
            return frame;
    }
    return nullptr;
}

} // namespace

// Each row gives the input RTF, the readable text expected after the first read and after the
// reread, and a fragment the first write must contain.
void TestFormats::keptThroughRoundTrip_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");        // PlainText::readable after reading
    QTest::addColumn<QString>("written");     // the same after writing and reading back
    QTest::addColumn<QByteArray>("rtfHolds"); // found in what the writer wrote

    // The row defines one cell edge at 2000 but holds two cells. The writer must give the second
    // cell its own edge at 4000.
    QTest::newRow("cell past the last cellx")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\intbl A\\cell B\\cell\\row}") << "A\nB\n"
        << "A\nB\n"
        << QByteArray("\\cellx4000");
    // With no \cellx at all, the writer still writes cell edges, one of them at 2880.
    QTest::newRow("cells past a row with no cellx")
        << QByteArray("{\\rtf1\\trowd\\intbl A\\cell B\\cell\\row}") << "A\nB\n"
        << "A\nB\n"
        << QByteArray("\\cellx2880");
    // The note's text follows the body, its paragraphs tagged with the note.
    QTest::newRow("footnote") << QByteArray("{\\rtf1 Text.\\chftn{\\footnote \\chftn Note body.} More.\\par}")
                              << "Text.1 More.\n1Note body.\n"
                              << "Text.1 More.\n1Note body.\n"
                              << QByteArray("\\chftn}{\\footnote");
    // Each mark sits in a superscript group, and each note repeats its mark. Readable text numbers
    // the notes 1 and 2 in order and puts each note's paragraphs after the body.
    QTest::newRow("footnotes as a word processor writes them") << QByteArray(
        "{\\rtf1 A{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} First.\\par Second line.}"
        " B{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Other.}\\par}")
                                                               << "A1 B2\n1 First.\nSecond line.\n2 Other.\n"
                                                               << "A1 B2\n1 First.\nSecond line.\n2 Other.\n"
                                                               << QByteArray("\\super\\chftn}");
    // A note with no \chftn before it still gets the number 1 in the body text, while its own text
    // carries no number.
    QTest::newRow("footnote without a mark gets one")
        << QByteArray("{\\rtf1 A{\\footnote N.}\\par}") << "A1\nN.\n"
        << "A1\nN.\n"
        << QByteArray("{\\footnote");
    // A note inside a table cell reads like one in the body: the mark stays in the cell's text and
    // the note follows.
    QTest::newRow("footnote in a table cell")
        << QByteArray("{\\rtf1\\trowd\\cellx2000\\intbl A\\chftn{\\footnote\\pard N.}\\cell\\row}")
        << "A1\nN.\n"
        << "A1\nN.\n"
        << QByteArray("{\\footnote");
    // A \chftn with no note after it becomes the plain digit and is written back as text.
    QTest::newRow("mark without a note stays a number") << QByteArray("{\\rtf1 A\\chftn B\\par}") << "A1B\n"
                                                        << "A1B\n"
                                                        << QByteArray("A1B");
    // Old-style \pn paragraph numbering becomes a list, which the writer writes with \levelnfc0.
    QTest::newRow("legacy numbered list")
        << QByteArray("{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
                      "{\\pntext 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}b\\par}")
        << "1. a\n2. b\n"
        << "1. a\n2. b\n"
        << QByteArray("\\levelnfc0");
    // Lower-case letters starting at 3 give (c) and (d). The \pard paragraph ends that list, and
    // the last paragraph starts a new decimal list with no text after its number, hence "1 d".
    QTest::newRow("legacy list with start and text around")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}a\\par"
                      "{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart3{\\pntxtb (}{\\pntxta )}}b\\par\\pard c\\par"
                      "{\\*\\pn\\pnlvlbody\\pndec}d\\par}")
        << "(c) a\n(d) b\nc\n1 d\n"
        << "(c) a\n(d) b\nc\n1 d\n"
        << QByteArray("\\levelstartat3");
    // A bullet level from the old scheme still reads as a bullet after the round trip.
    QTest::newRow("legacy bullets stay bullets")
        << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}a\\par}") << "\u2022 a\n"
        << "\u2022 a\n"
        << QByteArray("\\levelnfc23");
    // The level starts at 5 and puts ")" after the number, so the items read 5) and 6). The writer
    // keeps \leveljc2 and adds \leveljcn2 and \levelfollow0 next to it.
    QTest::newRow("list start, alignment and text")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\leveljc2\\levelstartat5"
                      "{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}\\listid9}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid9\\ls1}}\\ls1 a\\par\\ls1 b\\par}")
        << "5) a\n6) b\n"
        << "5) a\n6) b\n"
        << QByteArray("\\leveljc2\\leveljcn2\\levelfollow0\\levelstartat5{\\leveltext\\'02\\'00)");
    // Upper-case roman numbering from 4 gives IV and V.
    QTest::newRow("roman list from 4")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc1\\levelstartat4{\\leveltext\\'"
                      "03\\'00 -;}}\\listid3}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid3\\ls7}}\\ls7 a\\par\\ls7 b\\par}")
        << "IV - a\nV - b\n"
        << "IV - a\nV - b\n"
        << QByteArray("\\levelnfc1");
    // Two overrides of the same list share one count, so b continues as 2 after the unlisted x.
    QTest::newRow("two overrides of one list number on") << QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid4}}"
        "{\\*\\listoverridetable{\\listoverride\\listid4\\ls1}{\\listoverride\\listid4\\ls2}}"
        "\\ls1 a\\par\\pard x\\par\\ls2 b\\par}") << "1. a\nx\n2. b\n"
                                                         << "1. a\nx\n2. b\n"
                                                         << QByteArray("\\ls1");
    // The second override restarts the level at 1, so c and d count from 1 again while a and b use
    // the first override.
    QTest::newRow("override that starts again") << QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid4}}"
        "{\\*\\listoverridetable{\\listoverride\\listid4\\ls1}{\\listoverride\\listid4\\listoverridecount1"
        "{\\lfolevel\\listoverridestartat\\levelstartat1}\\ls2}}"
        "\\ls1 a\\par\\ls1 b\\par\\pard x\\par\\ls2 c\\par\\ls2 d\\par}")
                                                << "1. a\n2. b\nx\n1. c\n2. d\n"
                                                << "1. a\n2. b\nx\n1. c\n2. d\n"
                                                << QByteArray("\\ls2");
    // Hidden text is left out of the readable text but written back inside \v.
    QTest::newRow("hidden text kept out of sight") << QByteArray("{\\rtf1 a{\\v hidden}b\\par}") << "ab\n"
                                                   << "ab\n"
                                                   << QByteArray("\\v hidden}");
    // Bold inside hidden text is written with both \b and \v.
    QTest::newRow("hidden text with formats") << QByteArray("{\\rtf1 a{\\v x{\\b y}}b\\par}") << "ab\n"
                                              << "ab\n"
                                              << QByteArray("\\b\\v y}");
    QTest::newRow("caps and small caps")
        << QByteArray("{\\rtf1 {\\caps Caps} {\\scaps Small}\\par}") << "Caps Small\n"
        << "Caps Small\n"
        << QByteArray("\\caps Caps}");
    QTest::newRow("bookmark around text")
        << QByteArray("{\\rtf1 a{\\*\\bkmkstart art1}Art. 1{\\*\\bkmkend art1} b\\par}") << "aArt. 1 b\n"
        << "aArt. 1 b\n"
        << QByteArray("{\\*\\bkmkstart art1}");
    // A bookmark that encloses nothing, including one at the end of a paragraph, is kept and
    // written back empty before \par.
    QTest::newRow("empty bookmark") << QByteArray("{\\rtf1 a{\\*\\bkmkstart here}{\\*\\bkmkend here}b\\par "
                                                  "c{\\*\\bkmkstart end}{\\*\\bkmkend end}\\par}")
                                    << "ab\nc\n"
                                    << "ab\nc\n"
                                    << QByteArray("{\\*\\bkmkstart end}{\\*\\bkmkend end}\\par");
    // A HYPERLINK field with \l points to a bookmark, and the writer doubles the switch's
    // backslash in the field instruction.
    QTest::newRow("link to a bookmark")
        << QByteArray("{\\rtf1 {\\*\\bkmkstart sec}Sec{\\*\\bkmkend sec}\\par "
                      "{\\field{\\*\\fldinst HYPERLINK \\\\l \"sec\"}{\\fldrslt see}}\\par}")
        << "Sec\nsee\n"
        << "Sec\nsee\n"
        << QByteArray("HYPERLINK \\\\l \"sec\"");
    // The switch is also read when it has a single backslash, and the output uses the doubled
    // form.
    QTest::newRow("link to a bookmark, switch unescaped") << QByteArray(
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\l \"sec\" \\o \"tip\"}{\\fldrslt see}}\\par}")
                                                          << "see\n"
                                                          << "see\n"
                                                          << QByteArray("HYPERLINK \\\\l \"sec\"");
}

// Besides the readable text, the whole dump of the reread document must equal the first. Writing
// the reread document must also repeat the first output byte for byte. QVERIFY2 prints the output
// when the fragment is missing.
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

void TestFormats::documentModel()
{
    // What an editor finds in the QTextDocument of a word processor's court document.
    auto doc = load(fixture(QStringLiteral("despacho-notas.rtf")));
    const QTextDocument *d = doc.get();

    // The reference mark: the note's number, superscript, tagged with the note.
    const QTextCharFormat ref = formatOf(d, QStringLiteral("1, conforme"));
    // formatOf gives the first character of "1, conforme", the mark itself. It carries Note 0,
    // which ties it to the note paragraph tagged 0 below.
    QCOMPARE(ref.intProperty(TextProperty::Note), 0);
    QCOMPARE(ref.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    const QTextFrame *notes = notesFrame(d);
    QVERIFY(notes);
    const QTextBlock note = notes->firstCursorPosition().block();
    QCOMPARE(note.text(), QStringLiteral("1 Art. 1.022 do Código de Processo Civil."));
    QCOMPARE(note.blockFormat().intProperty(TextProperty::NoteParagraph), 0);
    // The mark repeated at the start of the note also carries Note 0.
    QCOMPARE(formatOf(d, QStringLiteral("1 Art.")).intProperty(TextProperty::Note), 0);

    // The bookmark over "Fundamento" and the link to it.
    QVERIFY(formatOf(d, QStringLiteral("Fundamento")).anchorNames().contains(QStringLiteral("fundamento")));
    // The bookmark name must not reach the checked character of " legal", so the bookmark covers
    // only its own text.
    QVERIFY(!formatOf(d, QStringLiteral(" legal")).anchorNames().contains(QStringLiteral("fundamento")));
    // A link to a bookmark is stored as an href of "#" followed by the bookmark's name.
    QCOMPARE(formatOf(d, QStringLiteral("fundamento.")).anchorHref(), QStringLiteral("#fundamento"));

    QCOMPARE(formatOf(d, QStringLiteral("Despacho")).fontCapitalization(), QFont::AllUppercase);
    QCOMPARE(formatOf(d, QStringLiteral("Relatório")).fontCapitalization(), QFont::SmallCaps);

    // Numbers from 5 with ")" after them; the older scheme's list is numbered, not bulleted.
    const QTextBlock first = blockWith(d, QStringLiteral("Primeiro item"));
    QVERIFY(first.textList());
    // ListStart 5 with suffix ")" is why listLabel gives "6)" for the second item.
    QCOMPARE(first.textList()->format().intProperty(TextProperty::ListStart), 5);
    QCOMPARE(first.textList()->format().numberSuffix(), QStringLiteral(")"));
    QCOMPARE(PlainText::listLabel(blockWith(d, QStringLiteral("Segundo item"))), QStringLiteral("6)"));
    const QTextBlock old = blockWith(d, QStringLiteral("Antigo"));
    QVERIFY(old.textList());
    // The paragraph numbered in the older scheme reads as a decimal list labelled "1.".
    QCOMPARE(old.textList()->format().style(), QTextListFormat::ListDecimal);
    QCOMPARE(PlainText::listLabel(old), QStringLiteral("1."));

    // The cell past the row's only \cellx.
    const auto *table = qobject_cast<const QTextTable *>(d->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    // The table has two columns although the row defines one \cellx, and "B" sits in the second.
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->cellAt(0, 1).firstCursorPosition().block().text(), QStringLiteral("B"));
}

void TestFormats::hiddenTextShownOrNot_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("text");
    // With hidden text out of sight, the hidden group becomes a single object replacement
    // character between a and b. When shown, its words are ordinary text tagged Hidden.
    QTest::newRow("out of sight") << false << QStringLiteral("a\uFFFCb");
    QTest::newRow("shown") << true << QStringLiteral("ahidden boldb");
}

void TestFormats::hiddenTextShownOrNot()
{
    QFETCH(bool, show);
    QFETCH(QString, text);
    RtfReader::Options options;
    options.showHiddenText = show;
    QTextDocument doc;
    RtfReader::read(QByteArrayView("{\\rtf1 a{\\v hidden {\\b bold}}b\\par}"), &doc, options);
    QCOMPARE(doc.toPlainText(), text);
    QCOMPARE(PlainText::readable(&doc), show ? QStringLiteral("ahidden boldb\n") : QStringLiteral("ab\n"));
    if (show)
        QVERIFY(formatOf(&doc, QStringLiteral("hidden")).boolProperty(TextProperty::Hidden));
    // Either way it is written back as hidden text, its bold part bold.
    const QByteArray rtf = RtfWriter::write(&doc);
    // In both cases the writer emits the hidden group with \v and its bold part as \b\v.
    QVERIFY2(rtf.contains("\\v hidden }") && rtf.contains("\\b\\v bold}"), rtf.constData());
    QTextDocument shown;
    options.showHiddenText = true;
    // Reading back with hidden text shown proves the hidden words survive even from the
    // out-of-sight document.
    RtfReader::read(QByteArrayView(rtf), &shown, options);
    QCOMPARE(shown.toPlainText(), QStringLiteral("ahidden boldb"));
}

void TestFormats::hiddenTextTakesNoRoom()
{
    auto plain = load("{\\rtf1 ab\\par}");
    auto hidden = load("{\\rtf1 a{\\v " + QByteArray(200, 'W') + "}b\\par}");
    // Two hundred hidden letters: not even one more letter's width.
    QVERIFY(hidden->idealWidth() < plain->idealWidth() + 5);
}

void TestFormats::editedInTheEditor()
{
    auto doc = load(fixture(QStringLiteral("despacho-notas.rtf")));
    // The user adds to the note's text, bookmarks a word and links to it.
    QTextCursor c(notesFrame(doc.get())->lastCursorPosition());
    c.insertText(QStringLiteral(" Grifo nosso."));
    const int at = PlainText::indexOf(doc.get(), QStringLiteral("Fim"));
    QVERIFY(at >= 0);
    c.setPosition(at);
    // Selects the three letters of "Fim" and merges only the anchor name, so the rest of their
    // format is kept.
    c.setPosition(at + 3, QTextCursor::KeepAnchor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({QStringLiteral("fim")});
    c.mergeCharFormat(anchor);
    c.movePosition(QTextCursor::EndOfBlock);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("#fim"));
    // The link goes at the end of the same paragraph, with a format holding only the anchor flag
    // and the href.
    c.insertText(QStringLiteral(" ir"), link);

    // Typing right after the reference mark gives text in the mark's format: it stays text.
    const int mark = PlainText::indexOf(doc.get(), QStringLiteral("1, conforme"));
    QVERIFY(mark > 0);
    // mark + 1 is just past the one-character mark, counted the same way as PlainText::indexOf.
    PlainText::insert(doc.get(), mark + 1, QStringLiteral("*"));

    const QByteArray rtf = RtfWriter::write(doc.get());
    // Inside the \\footnote group, behind the reference mark.
    const qsizetype note = rtf.indexOf("{\\footnote");
    QVERIFY(note > 0);
    // Searching from where the footnote group starts, the added words must come right before the
    // two closing braces.
    QVERIFY(rtf.indexOf("Processo Civil. Grifo nosso.}}", note) > note);
    // The bookmark encloses exactly the run "Fim", which the writer gives as \f0\fs24.
    QVERIFY(rtf.contains("{\\*\\bkmkstart fim}{\\f0\\fs24 Fim}{\\*\\bkmkend fim}"));
    // The "#fim" href is written as a HYPERLINK field with the \l switch.
    QVERIFY(rtf.contains("HYPERLINK \\\\l \"fim\""));
    auto back = load(rtf);
    QCOMPARE(notesFrame(back.get())->firstCursorPosition().block().text(),
             QStringLiteral("1 Art. 1.022 do Código de Processo Civil. Grifo nosso."));
    // After the reread, the star still follows the mark "1" as ordinary text.
    QVERIFY(PlainText::text(back.get()).contains(QStringLiteral("pedido1*, conforme")));
    QVERIFY(formatOf(back.get(), QStringLiteral("Fim")).anchorNames().contains(QStringLiteral("fim")));
    QCOMPARE(formatOf(back.get(), QStringLiteral(" ir")).anchorHref(), QStringLiteral("#fim"));
}

void TestFormats::markerInsideANote()
{
    // Templates put variable markers in footnotes too: they are found, filled and stay there.
    auto doc =
        load("{\\rtf1 Processo{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Autos << numero >>.}\\par}");
    const QList<Marker> markers = MarkerScanner::scan(doc.get());
    // The marker inside the note is the only one found in the document.
    QCOMPARE(markers.size(), 1);
    QVERIFY(MarkerScanner::normaliseInPlace(doc.get()));
    // After normalising, the marker reads "<<NUMERO>>", and replaceAll fills it exactly once.
    QCOMPARE(PlainText::replaceAll(doc.get(), QStringLiteral("<<NUMERO>>"), QStringLiteral("0001234-56")), 1);
    const QByteArray rtf = RtfWriter::write(doc.get());
    // The value must land after the footnote group begins, so it stays in the note.
    QVERIFY2(rtf.contains("{\\footnote") && rtf.indexOf("0001234-56") > rtf.indexOf("{\\footnote"),
             rtf.constData());
    // The filled note keeps its mark 1 and follows the body in readable text.
    QCOMPARE(PlainText::readable(load(rtf).get()), QStringLiteral("Processo1\n1 Autos 0001234-56.\n"));
}

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
