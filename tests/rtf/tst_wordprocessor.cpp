// SPDX-License-Identifier: GPL-3.0-or-later
// Our RTF against a real word processor (LibreOffice, run headless): what we write opens there
// with the same text, formatting, table and heading picture, and what it writes reads here with
// the same text. Skipped where LibreOffice is not installed.

#include "RtfTestSupport.h"
#include "rtf/PlainText.h"
#include "rtf/RtfWriter.h"
#include "rtf/TextProperties.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextFrame>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

namespace {

// The expected text of fixture name, read from name.txt as UTF-8 and normalised like the converted
// output.
QString fixtureText(const QString &name)
{
    return normalised(QString::fromUtf8(fixture(name + QStringLiteral(".txt"))));
}

} // namespace

// Each test converts files with soffice into m_dir; initTestCase skips the whole class when
// soffice is not found.
class TestWordProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ourRtfOpensWithTheSameText_data();
    void ourRtfOpensWithTheSameText();
    void ourRtfKeepsFormattingTableAndHeadingPicture();
    void itsRtfReadsWithTheSameText_data();
    void itsRtfReadsWithTheSameText();
    void footnotesBookmarksAndListsOpenThere();
    void footnotesBookmarksAndListsReadFromIt();

private:
    /// Converts file with LibreOffice into dir; returns the converted file's contents.
    QByteArray convert(const QString &file, const QString &format, const QString &suffix);
    // Reads fixture name.rtf with RtfReader, writes it with RtfWriter to m_dir/name-orvel.rtf and
    // returns that path, or an empty string if the file cannot be opened.
    QString writeOurs(const QString &name);

    // Path of soffice found on the search path; empty when absent.
    QString m_soffice;
    // Holds the LibreOffice profile, the "out" directory and the files written here; removed with
    // the test object.
    QTemporaryDir m_dir;
};

// A QSKIP in initTestCase skips every test in the class.
void TestWordProcessor::initTestCase()
{
    m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (m_soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QVERIFY(m_dir.isValid());
}

// Output lands in m_dir/out under the input's complete base name plus suffix, e.g.
// oficio-orvel.rtf with ".fodt" is read from out/oficio-orvel.fodt. After 180 s the process is
// killed; on timeout or a missing file the result is empty.
QByteArray TestWordProcessor::convert(const QString &file, const QString &format, const QString &suffix)
{
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QProcess p;
    // A profile of its own, so that runs side by side do not share one.
    p.start(m_soffice,
            {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
             out, file});
    if (!p.waitForFinished(180000)) {
        p.kill();
        return QByteArray();
    }
    QFile f(out + u'/' + QFileInfo(file).completeBaseName() + suffix);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString TestWordProcessor::writeOurs(const QString &name)
{
    QTextDocument doc;
    RtfReader::read(QByteArrayView(fixture(name + QStringLiteral(".rtf"))), &doc);
    const QString path = m_dir.filePath(name + QStringLiteral("-orvel.rtf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(RtfWriter::write(&doc));
    return path;
}

void TestWordProcessor::ourRtfOpensWithTheSameText_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"oficio", "modelo-memorando", "cabecalho-brasao"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestWordProcessor::ourRtfOpensWithTheSameText()
{
    QFETCH(QString, name);
    const QString ours = writeOurs(name);
    QVERIFY(!ours.isEmpty());
    // The filter string asks LibreOffice for plain text encoded as UTF-8.
    const QByteArray text = convert(ours, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral(".txt"));
    QVERIFY2(!text.isEmpty(), "LibreOffice wrote nothing");
    QCOMPARE(normalised(QString::fromUtf8(text)), fixtureText(name));
}

void TestWordProcessor::ourRtfKeepsFormattingTableAndHeadingPicture()
{
    // Flat ODF is a single XML file, so formatting is checked by searching it for attribute
    // strings.
    const QByteArray oficio =
        convert(writeOurs(QStringLiteral("oficio")), QStringLiteral("fodt"), QStringLiteral(".fodt"));
    QVERIFY(!oficio.isEmpty());
    for (const char *wanted :
         {"fo:font-weight=\"bold\"", "fo:font-style=\"italic\"", "style:text-underline-style=\"solid\"",
          "<table:table ", "fo:text-align=\"center\"", "fo:text-align=\"justify\""})
        QVERIFY2(oficio.contains(wanted), wanted);
    QVERIFY2(oficio.contains("fo:color=\"#c00000\""), "the red words lost their colour");

    const QByteArray heading = convert(writeOurs(QStringLiteral("cabecalho-brasao")), QStringLiteral("fodt"),
                                       QStringLiteral(".fodt"));
    // The picture must lie between <style:header> and its closing tag, not elsewhere in the
    // document.
    const qsizetype header = heading.indexOf("<style:header>");
    QVERIFY2(header >= 0, "no page header");
    const qsizetype headerEnd = heading.indexOf("</style:header>", header);
    QVERIFY(headerEnd > header);
    const QByteArray inHeader = heading.mid(header, headerEnd - header);
    QVERIFY2(inHeader.contains("<draw:image"), "the heading picture is not in the page header");
    QVERIFY2(inHeader.contains("<office:binary-data>"), "the heading picture has no data");
}

// Uses the same three fixtures as the opposite direction.
void TestWordProcessor::itsRtfReadsWithTheSameText_data()
{
    ourRtfOpensWithTheSameText_data();
}

void TestWordProcessor::itsRtfReadsWithTheSameText()
{
    // LibreOffice writes its own RTF of the document; we read that.
    QFETCH(QString, name);
    const QString source = m_dir.filePath(name + QStringLiteral("-source.rtf"));
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(source);
    QVERIFY(QFile::copy(QStringLiteral(RTF_FIXTURES_DIR "/") + name + QStringLiteral(".rtf"), source));
    const QByteArray theirs = convert(source, QStringLiteral("rtf"), QStringLiteral(".rtf"));
    QVERIFY2(theirs.startsWith("{\\rtf"), "LibreOffice wrote no RTF");
    QTextDocument doc;
    // The result must report complete, and the readable text must match the same .txt fixture.
    const RtfReader::Result r = RtfReader::read(QByteArrayView(theirs), &doc);
    QVERIFY(r.complete);
    QCOMPARE(normalised(PlainText::readable(&doc)), fixtureText(name));
}

// The despacho-notas fixture checks a footnote, bookmark start, end and link, hidden text, small
// caps, uppercase, a list starting at 5 with a ")" suffix, and exactly two table cells.
void TestWordProcessor::footnotesBookmarksAndListsOpenThere()
{
    const QByteArray odt =
        convert(writeOurs(QStringLiteral("despacho-notas")), QStringLiteral("fodt"), QStringLiteral(".fodt"));
    QVERIFY(!odt.isEmpty());
    const qsizetype note = odt.indexOf("<text:note ");
    QVERIFY2(note >= 0, "the footnote is gone");
    const QByteArray noteText = odt.mid(note, odt.indexOf("</text:note>", note) - note);
    // The literal is split after \xc3\xb3 because a hex escape would otherwise take the following
    // "d" as another hex digit.
    QVERIFY(noteText.contains("Art. 1.022 do C\xc3\xb3"
                              "digo de Processo Civil."));
    QCOMPARE(noteText.count("<text:p "), 1); // no empty paragraph after the note's text
    for (const char *wanted :
         {"<text:bookmark-start text:name=\"fundamento\"/>", "<text:bookmark-end text:name=\"fundamento\"/>",
          "xlink:href=\"#fundamento\"", "text:display=\"none\"", "fo:font-variant=\"small-caps\"",
          "fo:text-transform=\"uppercase\"", "text:start-value=\"5\"", "style:num-suffix=\")\""})
        QVERIFY2(odt.contains(wanted), wanted);
    QCOMPARE(odt.count("<table:table-cell "), 2);
}

void TestWordProcessor::footnotesBookmarksAndListsReadFromIt()
{
    // LibreOffice writes footnotes, bookmarks and lists its own way; we read that.
    const QString source = m_dir.filePath(QStringLiteral("despacho-notas-source.rtf"));
    QFile::remove(source);
    QVERIFY(QFile::copy(QStringLiteral(RTF_FIXTURES_DIR "/despacho-notas.rtf"), source));
    const QByteArray theirs = convert(source, QStringLiteral("rtf"), QStringLiteral(".rtf"));
    QVERIFY2(theirs.startsWith("{\\rtf"), "LibreOffice wrote no RTF");
    auto doc = load(theirs);
    const QString text = PlainText::readable(doc.get());
    // Same split as above: the adjacent literals join into one string, and the break stops "d"
    // joining the hex escape.
    for (const char *wanted : {"pedido1, conforme", "5) Primeiro item", "6) Segundo item", "1. Antigo",
                               "1 Art. 1.022 do C\xc3\xb3" // NOLINT(bugprone-suspicious-missing-comma)
                               "digo de Processo Civil."})
        QVERIFY2(text.contains(QString::fromUtf8(wanted)), qPrintable(text));
    // Hidden text is left out by default and appears only when showHiddenText is set.
    QVERIFY(!text.contains(QStringLiteral("Texto oculto")));
    // The text right after the note mark carries Note 0, so the note does not extend over it.
    QCOMPARE(formatOf(doc.get(), QStringLiteral("1, conforme")).intProperty(TextProperty::Note), 0);
    QVERIFY(formatOf(doc.get(), QStringLiteral("Fundamento"))
                .anchorNames()
                .contains(QStringLiteral("fundamento")));
    QCOMPARE(formatOf(doc.get(), QStringLiteral("fundamento.")).anchorHref(), QStringLiteral("#fundamento"));

    RtfReader::Options shown;
    shown.showHiddenText = true;
    QTextDocument withHidden;
    RtfReader::read(QByteArrayView(theirs), &withHidden, shown);
    QVERIFY(PlainText::readable(&withHidden).contains(QStringLiteral("Texto oculto.")));
}

QTEST_MAIN(TestWordProcessor)
#include "tst_wordprocessor.moc"
