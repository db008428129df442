// SPDX-License-Identifier: GPL-3.0-or-later
// Variable markers in the plain text: found, normalised and replaced, also across formatting runs.

#include "RtfTestSupport.h"

#include "rtf/MarkerScanner.h"
#include "rtf/PlainText.h"
#include "rtf/RtfWriter.h"

#include <QTest>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

// Checks the marker layer of the RTF library: MarkerScanner finds "<<...>>" markers in plain text
// or in a loaded document, reports each with its position, normal form and validity, and can
// rewrite them in normal form inside the document. PlainText locates, replaces and inserts text by
// position. The data-driven slots pair a _data table with a slot that fetches a row and compares.
// The fixture slots load an RTF file, change the document, then check text, formats and a round
// trip through RtfWriter. Positions in these checks are QTextDocument cursor positions, so replace
// and insert take values that indexOf returned.
class TestMarkers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scan_data();
    void scan();
    void normalise_data();
    void normalise();
    void markerAcrossRunsIsReplacedAsOne();
    void replaceAllInTextOrder();
    void normaliseInPlace();
    void positionsAreCursorPositions();
    void pasteAtCaret();
};

void TestMarkers::scan_data()
{
    QTest::addColumn<QString>("text");
    // Results are joined with commas in text order, so an empty expected string means no marker
    // was found.
    QTest::addColumn<QString>("expected"); // position:normal or position:! for an invalid marker

    QTest::newRow("none") << QStringLiteral("sem marcadores") << QString();
    // The second marker starts at 8, because "<<A>>" takes five characters and " e " three more.
    QTest::newRow("two") << QStringLiteral("<<A>> e <<B C>>") << QStringLiteral("0:<<A>>,8:<<B C>>");
    // Accents are dropped, letters upper-cased, inner blank runs collapsed and edges trimmed, but
    // the position still points at the original "<<", here 4 after "Sr. ".
    QTest::newRow("accents and blanks") << QString::fromUtf8("Sr. << nome  do destinatário >>,")
                                        << QStringLiteral("4:<<NOME DO DESTINATARIO>>");
    QTest::newRow("no closing") << QStringLiteral("x <<DATA") << QStringLiteral("2:!");
    // A second "<<" before any ">>" makes the first marker invalid and starts a new one at 4.
    QTest::newRow("nested opening") << QStringLiteral("<<A <<B>>") << QStringLiteral("0:!,4:<<B>>");
    // A paragraph break ends a marker, so "<<A" is invalid; "<<C>>" is at 8 because the break
    // counts as one character.
    QTest::newRow("across paragraphs") << QStringLiteral("<<A\nB>> <<C>>") << QStringLiteral("0:!,8:<<C>>");
}

void TestMarkers::scan()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QStringList found;
    // Invalid markers print "!" instead of a normal form, so a row states only where they start.
    for (const Marker &m : MarkerScanner::scan(text))
        found << QStringLiteral("%1:%2").arg(m.position).arg(m.valid ? m.normal : QStringLiteral("!"));
    QCOMPARE(found.join(u','), expected);
}

void TestMarkers::normalise_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("expected");
    QTest::newRow("already normal") << QStringLiteral("<<SETOR>>") << QStringLiteral("<<SETOR>>");
    QTest::newRow("lower case accents")
        << QString::fromUtf8("<< nome do signatário >>") << QStringLiteral("<<NOME DO SIGNATARIO>>");
    QTest::newRow("cedilla tilde") << QString::fromUtf8("<<Situação Funcional>>")
                                   << QStringLiteral("<<SITUACAO FUNCIONAL>>");
    QTest::newRow("blank runs") << QStringLiteral("<<  DATA    ATUAL  >>")
                                << QStringLiteral("<<DATA ATUAL>>");
}

void TestMarkers::normalise()
{
    QFETCH(QString, marker);
    QFETCH(QString, expected);
    QCOMPARE(MarkerScanner::normalise(marker), expected);
}

void TestMarkers::markerAcrossRunsIsReplacedAsOne()
{
    // "<<NOME" is bold and " DO SIGNATARIO>>" plain; "<<", "CARGO" (italic), " DO SIGNATARIO>>".
    auto doc = load(fixture(QStringLiteral("modelo-memorando.rtf")));
    // Names are collected in text order with repeats, so both "<<SETOR>>" markers appear and each
    // marker split over runs appears once.
    QStringList names;
    for (const Marker &m : MarkerScanner::scan(doc.get()))
        names << m.normal;
    QCOMPARE(names, QStringList({"<<NUMERO DO DOCUMENTO>>", "<<SETOR>>", "<<SETOR DE DESTINO>>",
                                 "<<ASSUNTO>>", "<<SETOR DE DESTINO>>", "<<SETOR>>", "<<REQUERENTES>>",
                                 "<<NOME DO SIGNATARIO>>", "<<CARGO DO SIGNATARIO>>"}));

    const int at = PlainText::indexOf(doc.get(), QStringLiteral("<<NOME DO SIGNATARIO>>"));
    QVERIFY(at >= 0);
    // 22 is the length of "<<NOME DO SIGNATARIO>>"; the whole span is replaced although it crosses
    // a bold and a plain run.
    QVERIFY(PlainText::replace(doc.get(), at, 22, QStringLiteral("Fulano de Tal")));
    const int cargo = PlainText::indexOf(doc.get(), QStringLiteral("<<CARGO DO SIGNATARIO>>"));
    // 23 is the length of "<<CARGO DO SIGNATARIO>>"; the lookup comes after the first replacement
    // because that replacement shifts later positions.
    QVERIFY(PlainText::replace(doc.get(), cargo, 23, QStringLiteral("Diretor")));
    QCOMPARE(blockWith(doc.get(), QStringLiteral("Fulano")).text(), QStringLiteral("Fulano de Tal"));
    QCOMPARE(blockWith(doc.get(), QStringLiteral("Diretor")).text(), QStringLiteral("Diretor"));
    // The value takes the format of the marker's first character.
    QCOMPARE(formatOf(doc.get(), QStringLiteral("Fulano")).fontWeight(), int(QFont::Bold));
    // This marker starts with the plain "<<" run, so the value is not italic although "CARGO" was.
    QCOMPARE(formatOf(doc.get(), QStringLiteral("Diretor")).fontItalic(), false);

    // And it survives being stored.
    auto back = load(RtfWriter::write(doc.get()));
    // Comparing plain text after writing and reading back shows the replaced runs are stored
    // without lost or doubled characters.
    QCOMPARE(back->toPlainText(), doc->toPlainText());
}

void TestMarkers::replaceAllInTextOrder()
{
    auto doc = load(fixture(QStringLiteral("modelo-memorando.rtf")));
    // The replacement contains the search text, yet the count is 2, so replaced text is not
    // searched again.
    QCOMPARE(PlainText::replaceAll(doc.get(), QStringLiteral("<<SETOR>>"), QStringLiteral("DIA <<SETOR>>")),
             2);
    QCOMPARE(doc->toPlainText().count(QStringLiteral("DIA <<SETOR>>")), 2);
    // A search text that does not occur leaves the document as it was and returns 0.
    QCOMPARE(PlainText::replaceAll(doc.get(), QStringLiteral("<<INEXISTENTE>>"), QStringLiteral("x")), 0);
}

void TestMarkers::normaliseInPlace()
{
    auto doc = load(fixture(QStringLiteral("oficio.rtf")));
    // On success markers are rewritten in normal form in the document, and the check below shows
    // the marker's bold survives the rewrite.
    QVERIFY(MarkerScanner::normaliseInPlace(doc.get()));
    QVERIFY(doc->toPlainText().contains(QStringLiteral("Excelentíssimo Senhor <<NOME DO DESTINATARIO>>,")));
    QCOMPARE(formatOf(doc.get(), QStringLiteral("<<NOME DO DEST")).fontWeight(), int(QFont::Bold));

    auto bad = load(wrap("ok <<A>> then <<DATA\\par"));
    Marker invalid;
    // With an unclosed marker the call returns false and fills the given Marker with the invalid
    // one.
    QVERIFY(!MarkerScanner::normaliseInPlace(bad.get(), &invalid));
    // 14 is "ok " (3) plus "<<A>>" (5) plus " then " (6).
    QCOMPARE(invalid.position, 14);
    QCOMPARE(invalid.text, QStringLiteral("<<DATA"));
}

void TestMarkers::positionsAreCursorPositions()
{
    // Tables and pictures before the marker must not shift positions.
    auto doc = load(wrap("\\trowd\\cellx1500\\cellx3000\\pard\\intbl a\\cell b\\cell\\row\\pard "
                         "{\\pict\\wmetafile8 0102} x <<M>>\\par"));
    const int at = PlainText::indexOf(doc.get(), QStringLiteral("<<M>>"));
    QTextCursor c(doc.get());
    // Selecting five characters from the returned position yields the marker, so indexOf counts
    // the table cells and the picture as QTextCursor does.
    c.setPosition(at);
    c.setPosition(at + 5, QTextCursor::KeepAnchor);
    QCOMPARE(c.selectedText(), QStringLiteral("<<M>>"));
    // A length running past the end of the document makes replace return false.
    QVERIFY(!PlainText::replace(doc.get(), at, 100, QStringLiteral("x")));
}

void TestMarkers::pasteAtCaret()
{
    auto doc = load(wrap("Prezado {\\b Senhor}\\par"));
    // Position 8 lies right after "Prezado ", at the boundary before the bold run.
    QVERIFY(PlainText::insert(doc.get(), 8, QStringLiteral("<<NOME>> ")));
    QCOMPARE(doc->toPlainText(), QStringLiteral("Prezado <<NOME>> Senhor"));
}

QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
