// SPDX-License-Identifier: GPL-3.0-or-later
// Malformed input of every kind loads without crash or hang and round-trips cleanly. Replays the
// fuzz corpus plus generated cases (truncations, byte flips, garbage, pathological nesting).
// Each case is cheap by construction of the reader's limits; no timing is asserted here.

#include "RtfTestSupport.h"
#include "fuzz/RtfFuzzOne.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

// Each slot hands bytes to fuzzOne and fails with the returned message whenever that message is
// not empty; an empty string is the only passing result.
class TestRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathological_data();
    void pathological();
    void corpus_data();
    void corpus();
    void mutations();
};

// Each row stresses one limit or edge of the reader: depth, length of words and numbers,
// out-of-range parameters, truncated escapes, table and field marks without their structure, bad
// Unicode, unknown code pages, and bookmarks and footnotes crossing hidden text.
void TestRobustness::pathological_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << QByteArray("{\\rtf1");
    // 200000 levels of groups, so reading must not cost a native stack frame per brace.
    QTest::newRow("deep nesting") << ("{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(200000, '}')
                                      + "}");
    // Same depth but never closed, so the input ends with every group still open.
    QTest::newRow("deep nesting unclosed") << ("{\\rtf1 " + QByteArray(200000, '{') + "x");
    // 10000 closing braces after the document group has already ended, pushing the brace count
    // below zero.
    QTest::newRow("many closing braces") << ("{\\rtf1 a}" + QByteArray(10000, '}'));
    QTest::newRow("huge numbers") << QByteArray(
        "{\\rtf1\\fs999999999999\\li-99999999999\\paperw0\\margl2147483647\\sl-2147483648\\uc999999 "
        "\\u99999999 a\\cellx99999999}");
    // \bin announces 999999999 raw bytes but only " xyz}" follows, so the skip has to stop at the
    // end of the input.
    QTest::newRow("bin larger than input") << QByteArray("{\\rtf1 a\\bin999999999 xyz}");
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 xyz}");
    QTest::newRow("escape at end") << QByteArray("{\\rtf1 a\\'");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\");
    // The explicit length keeps the embedded NUL bytes; the length-less constructor would end the
    // array at the first NUL, before "b".
    QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b\0\\par\0}", 18);
    QTest::newRow("long control word") << ("{\\rtf1 \\" + QByteArray(100000, 'a') + "1 x}");
    QTest::newRow("long number") << ("{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}");
    // replace is non-overlapping, so the 100000 backslashes become 50000 "\'" pairs, and every hex
    // escape is followed by another backslash instead of two hex digits.
    QTest::newRow("broken escapes") << ("{\\rtf1 " + QByteArray(100000, '\\').replace("\\\\", "\\'") + "}");
    // Each '{' becomes "{\pict ", giving 5000 picture groups nested inside one another, with a
    // short hex run only in the innermost.
    QTest::newRow("nested pictures") << ("{\\rtf1 " + QByteArray(5000, '{').replace("{", "{\\pict ")
                                         + "89504e47" + QByteArray(5000, '}') + "}");
    // Nine hex digits, an odd count, so the last digit has no partner to make a byte.
    QTest::newRow("odd hex picture") << QByteArray("{\\rtf1 {\\pict\\pngblip 89504e470}}");
    // One row defines 500 cell boundaries but ends 2000 cells, four times as many as defined.
    QTest::newRow("one wide row") << ("{\\rtf1 \\trowd" + QByteArray("\\cellx100").repeated(500) + "\\intbl"
                                      + QByteArray("x\\cell ").repeated(2000) + "\\row}");
    // r runs from 1 to 299, and each row sets its two boundaries at r*7 and r*13 twips, e.g. 7 and
    // 13 for r=1, 14 and 26 for r=2, so no two rows share column positions.
    QTest::newRow("ragged rows") << ("{\\rtf1 " + [] {
        QByteArray s;
        for (int r = 1; r < 300; ++r)
            s += "\\trowd\\cellx" + QByteArray::number(r * 7) + "\\cellx" + QByteArray::number(r * 13)
                 + "\\intbl a\\cell b\\cell\\row";
        return s;
    }() + "}");
    // Continuation flags \clvmrg and \clmrg with no \clvmgf or \clmgf opening the merge.
    QTest::newRow("merge without start")
        << QByteArray("{\\rtf1 \\trowd\\clvmrg\\cellx100\\clmrg\\cellx200\\intbl a\\cell b\\cell\\row}");
    // Cell and row ends, plain and nested, appear with no \trowd ever given.
    QTest::newRow("cell without table") << QByteArray("{\\rtf1 a\\cell b\\row c\\nestcell d\\nestrow}");
    // 2000 HYPERLINK fields, each one's result group holding the next, closed by 2000 "}}" pairs.
    QTest::newRow("fields nested")
        << ("{\\rtf1 " + QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt ").repeated(2000) + "t"
            + QByteArray("}}").repeated(2000) + "}");
    QTest::newRow("font name beyond the 16-bit range")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\u65536?\\u70000?\\u-70000?B;}}\\f0 x}");
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 \\u-10179?a\\u-8704?b\\u55357 ?}");
    // Code pages 99999 and 12345 and charset 250 are unlikely to be known, yet \'e9 must still
    // decode to something.
    QTest::newRow("unknown code page") << QByteArray(
        "{\\rtf1\\ansi\\ansicpg99999 \\'e9{\\fonttbl{\\f0\\cpg12345\\fcharset250 X;}}\\f0\\'e9}");
    // Under code page 932 the byte \'82 is the last thing in the input, so the second byte of its
    // pair never arrives.
    QTest::newRow("dbcs lead byte at end") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82");
    QTest::newRow("lists without tables")
        << QByteArray("{\\rtf1 \\ls99\\ilvl99 a\\par{\\*\\pn\\pnlvlblt}b\\par}");
    QTest::newRow("header inside header") << QByteArray("{\\rtf1 {\\header a{\\header b}{\\footer c}}d}");
    QTest::newRow("list in table cell")
        << QByteArray("{\\rtf1 \\trowd\\cellx1000\\pard\\intbl\\ls1 a\\par\\ls1 b\\cell\\row}");
    // Link addresses holding what the writer must escape or drop to read back the same.
    QTest::newRow("link with escaped brace and high byte")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"a\\{b\\}\\'ff\xff\"}{\\fldrslt t}}}");
    QTest::newRow("link with control symbols") << QByteArray(
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\\~y\\-z\\_\\tab\\u8232?\\u-4?\"}{\\fldrslt t}}}");
    // Unquoted target holding an escaped backslash.
    QTest::newRow("link unquoted with backslash")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK a\\\\b}{\\fldrslt t}}}");
    // A link target of 100000 characters.
    QTest::newRow("link very long") << ("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"" + QByteArray(100000, 'q')
                                        + "\"}{\\fldrslt t}}}");
    // Footnotes, bookmarks and hidden text mixed the way that once read back differently.
    QTest::newRow("bookmark ends in a note, starts in hidden text")
        << QByteArray("{\\rtf1{\\v {\\footnote {\\*\\bkmkend a}{}}1{\\*\\bkmkstart a}");
    // \rtf with no version number, nested empty groups, and a \footnote that is the last token of
    // the input.
    QTest::newRow("footnote as the outer group") << QByteArray("{\\rtf{{{{}}}{}}{}\\footnote");
    QTest::newRow("two marks in one note")
        << QByteArray("{\\rtf1{\\footnote {}}{\\footnote \\chftn \\chftn x}}");
    // Bookmark b starts in visible text and ends in hidden text; c starts in hidden text and ends
    // outside it.
    QTest::newRow("bookmark inside hidden text") << QByteArray(
        "{\\rtf1 a{\\*\\bkmkstart b}{\\v x{\\*\\bkmkend b}y{\\*\\bkmkstart c}}z{\\*\\bkmkend c}\\par}");
    // 2500 starts named b0 to b2499, but ends only b0 to b6 via i % 7, e.g. i=9 ends b2; so most
    // starts never end and each end name recurs about 357 times.
    QTest::newRow("many bookmarks in one paragraph") << ("{\\rtf1 " + [] {
        QByteArray s;
        for (int i = 0; i < 2500; ++i)
            s += "{\\*\\bkmkstart b" + QByteArray::number(i) + "}x{\\*\\bkmkend b" + QByteArray::number(i % 7)
                 + "}";
        return s;
    }() + "\\par}");
    // The explicit length keeps the bytes after the embedded NUL; the input has no RTF header at
    // all.
    QTest::newRow("not rtf garbage") << QByteArray("\xff\xfe\x00\x01 garbage {\\b}", 18);
}

// Any non-empty message from fuzzOne fails the row and is printed as the failure text.
void TestRobustness::pathological()
{
    QFETCH(QByteArray, input);
    const QString error = fuzzOne(QByteArrayView(input));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Rows come from every file in the corpus and fixtures directories whose suffix is "rtf" or empty,
// in name order; other suffixes, such as the .txt fixtures, are left out.
void TestRobustness::corpus_data()
{
    QTest::addColumn<QString>("path");
    const QStringList dirs = {QStringLiteral(RTF_CORPUS_DIR), QStringLiteral(RTF_FIXTURES_DIR)};
    for (const QString &dir : dirs) {
        for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
            if (fi.suffix() == u"rtf" || fi.suffix().isEmpty())
                QTest::newRow(qPrintable(fi.fileName())) << fi.absoluteFilePath();
        }
    }
}

// The whole file is tried first, then 39 prefixes of it.
void TestRobustness::corpus()
{
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    const QString error = fuzzOne(QByteArrayView(data));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Truncated anywhere, it still loads and round-trips.
    for (int i = 1; i < 40; ++i) {
        // Prefixes step in fortieths of the size: for a 4000-byte file, i=1 keeps 100 bytes and
        // i=39 keeps 3900; an empty file yields 39 empty inputs.
        const QByteArray cut = data.left(data.size() * i / 40);
        const QString e = fuzzOne(QByteArrayView(cut));
        QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("cut at %1: %2").arg(cut.size()).arg(e)));
    }
}

void TestRobustness::mutations()
{
    // Byte flips of the small fixtures with a fixed seed, so a failure can be replayed.
    QRandomGenerator rng(20240601);
    // Three fixtures are mutated; an empty one fails the check before any mutation, since
    // bounded() needs a positive size.
    const QByteArray sources[] = {fixture(QStringLiteral("oficio.rtf")),
                                  fixture(QStringLiteral("modelo-memorando.rtf")),
                                  fixture(QStringLiteral("despacho-notas.rtf"))};
    // RTF-significant characters, so that many mutations form braces, escapes and control words
    // rather than plain noise; sizeof counts the terminator, hence sizeof - 1 so the NUL is never
    // picked.
    const char alphabet[] = "{}\\'*0123456789abcdefuxpardcelltrowd;- \n";
    for (const QByteArray &source : sources) {
        QVERIFY(!source.isEmpty());
        for (int round = 0; round < 150; ++round) {
            QByteArray mutated = source;
            // Between 1 and 8 bytes change per round, each at a fresh random position, so the same
            // byte may be hit twice.
            const int flips = 1 + int(rng.bounded(8));
            for (int k = 0; k < flips; ++k) {
                const int at = int(rng.bounded(quint32(mutated.size())));
                // Half the flips take a character from the alphabet, the other half any byte value
                // 0 to 255.
                if (rng.bounded(2))
                    mutated[at] = alphabet[rng.bounded(quint32(sizeof(alphabet) - 1))];
                else
                    mutated[at] = char(rng.bounded(256));
            }
            const QString e = fuzzOne(QByteArrayView(mutated));
            // The failing input goes to one fixed file in the temp directory, overwritten by each
            // failure, and QFAIL then ends the slot.
            if (!e.isEmpty()) {
                QFile dump(QDir::temp().filePath(QStringLiteral("rtf-mutation-failure.rtf")));
                if (dump.open(QIODevice::WriteOnly))
                    dump.write(mutated);
                QFAIL(qPrintable(
                    QStringLiteral("round %1: %2 (input saved to %3)").arg(round).arg(e, dump.fileName())));
            }
        }
    }
    // Random bytes behind an RTF header.
    for (int round = 0; round < 100; ++round) {
        // 2000 bytes follow the header, about one in three from the alphabet, and no closing brace
        // is ever added.
        QByteArray garbage = "{\\rtf1 ";
        for (int k = 0; k < 2000; ++k)
            garbage += (rng.bounded(3) == 0) ? alphabet[rng.bounded(quint32(sizeof(alphabet) - 1))]
                                             : char(rng.bounded(256));
        const QString e = fuzzOne(QByteArrayView(garbage));
        QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("garbage %1: %2").arg(round).arg(e)));
    }
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
