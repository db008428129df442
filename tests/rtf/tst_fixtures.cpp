// SPDX-License-Identifier: GPL-3.0-or-later
// Documents written by a real word processor: our plain text equals the one it extracted, and
// the formatting it wrote is what we read.

#include "RtfTestSupport.h"

#include "rtf/DocumentPage.h"
#include "rtf/PlainText.h"

#include <QImage>
#include <QTest>
#include <QTextList>
#include <QTextTable>

using namespace orvel::rtf;
using namespace orvel::rtf::test;

// Each test reads fixtures from RTF_FIXTURES_DIR. The plain-text test needs a .rtf and a .txt with
// the same base name.
class TestFixtures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainTextMatchesWordProcessor_data();
    void plainTextMatchesWordProcessor();
    void oficioFormatting();
    void headingPicture();
};

// Each row is a base name: the test reads name.rtf and compares its readable text with name.txt.
void TestFixtures::plainTextMatchesWordProcessor_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("oficio") << QStringLiteral("oficio");
    QTest::newRow("modelo-memorando") << QStringLiteral("modelo-memorando");
    QTest::newRow("cabecalho-brasao") << QStringLiteral("cabecalho-brasao");
}

void TestFixtures::plainTextMatchesWordProcessor()
{
    QFETCH(QString, name);
    QTextDocument doc;
    const RtfReader::Result r = RtfReader::read(QByteArrayView(fixture(name + QStringLiteral(".rtf"))), &doc);
    QVERIFY(r.isRtf);
    QVERIFY(r.complete);
    const QString expected = normalised(QString::fromUtf8(fixture(name + QStringLiteral(".txt"))));
    // fixture() returns empty bytes when the file cannot be opened, so without this check a
    // missing .txt compared with a document read as empty would pass.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(normalised(PlainText::readable(&doc)), expected);
}

void TestFixtures::oficioFormatting()
{
    auto doc = load(fixture(QStringLiteral("oficio.rtf")));
    const QTextDocument *d = doc.get();

    // Page: A4 with the section's margins; the header holds the two centred heading lines.
    const PageSetup p = DocumentPage::pageSetup(d);
    // PageSetup values are compared directly as twips, with no scaling, unlike the document
    // lengths further down.
    QCOMPARE(p.paperWidth, 11906);
    QCOMPARE(p.paperHeight, 16838);
    QCOMPARE(p.marginLeft, 1701);
    QCOMPARE(p.marginTop, 2017);
    const QTextDocument *header = DocumentPage::header(d);
    QVERIFY(header);
    QCOMPARE(header->toPlainText(),
             QString::fromUtf8("PODER JUDICIÁRIO\nTRIBUNAL DE JUSTIÇA DO ESTADO — DIVISÃO DE PROTOCOLO"));
    QCOMPARE(header->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // formatOf sets the cursor one past the match, and a cursor reports the format of the
    // character before it, so this is the format of the match's first character.
    QCOMPARE(formatOf(header, QStringLiteral("PODER")).fontWeight(), int(QFont::Bold));

    // Runs.
    const QTextCharFormat title = formatOf(d, QStringLiteral("OFÍCIO"));
    QCOMPARE(title.fontWeight(), int(QFont::Bold));
    QCOMPARE(title.fontPointSize(), 14.0);
    QCOMPARE(title.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    QVERIFY(formatOf(d, QStringLiteral("tramitação")).fontItalic());
    QCOMPARE(formatOf(d, QStringLiteral("cinco dias")).underlineStyle(), QTextCharFormat::SingleUnderline);
    QCOMPARE(formatOf(d, QStringLiteral("pendentes de")).foreground().color(), QColor(192, 0, 0));
    const QTextCharFormat closing = formatOf(d, QStringLiteral("Atenciosamente"));
    QCOMPARE(closing.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(closing.fontPointSize(), 14.0);
    QCOMPARE(formatOf(d, QStringLiteral("Encaminho")).fontPointSize(), 11.0);

    // Paragraphs: justified with a first-line indent of 709 twips and 113 twips after.
    const QTextBlockFormat body = blockWith(d, QStringLiteral("Encaminho")).blockFormat();
    QCOMPARE(body.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The reader keeps lengths as twips divided by 15, so multiplying by 15 and rounding gives
    // back the twip count. For example, 709 twips is held as about 47.27, and 47.27 × 15 rounds to
    // 709.
    QCOMPARE(qRound(body.textIndent() * 15), 709);
    QCOMPARE(qRound(body.bottomMargin() * 15), 113);
    QCOMPARE(blockWith(d, QStringLiteral("<<MUNICIPIO>>")).blockFormat().alignment()
                 & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);

    // The 3x3 table with its borders and widths.
    QTextTable *table = qobject_cast<QTextTable *>(d->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->rows(), 3);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(qRound(table->format().columnWidthConstraints().value(0).rawValue() * 15), 3024);
    const QTextTableCellFormat cell = table->cellAt(2, 2).format().toTableCellFormat();
    // 10 twips, held as about 0.67 after the division by 15.
    QCOMPARE(qRound(cell.bottomBorder() * 15), 10);
    QCOMPARE(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    QCOMPARE(formatOf(d, QStringLiteral("Processo")).fontWeight(), int(QFont::Bold));

    // The bulleted list.
    const QTextBlock item = blockWith(d, QStringLiteral("certidão de tempo"));
    QVERIFY(item.textList());
    QCOMPARE(item.textList()->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(item.textList()->count(), 3);
    // The closing paragraph must lie outside the three-item list, so the list ends where its items
    // do.
    QCOMPARE(blockWith(d, QStringLiteral("Atenciosamente")).textList(), nullptr);
}

void TestFixtures::headingPicture()
{
    auto doc = load(fixture(QStringLiteral("cabecalho-brasao.rtf")));
    QTextDocument *header = DocumentPage::header(doc.get());
    QVERIFY(header);
    // The picture is a single object replacement character forming the header's first paragraph.
    QCOMPARE(header->toPlainText(), QString::fromUtf8("\uFFFC\nESTADO — PODER JUDICIÁRIO"));
    QTextCursor c(header);
    // Position 1 sits just after the picture, so charFormat() gives the picture's image format.
    c.setPosition(1);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    QVERIFY(f.isValid());
    // 1800 twips at 71 % by 66 %.
    QCOMPARE(qRound(f.width() * 15), 1278);
    QCOMPARE(qRound(f.height() * 15), 1188);
    const QImage image =
        QImage::fromData(header->resource(QTextDocument::ImageResource, QUrl(f.name())).toByteArray());
    const QImage original(QStringLiteral(RTF_FIXTURES_DIR "/brasao.png"));
    QCOMPARE(image.size(), original.size());
    // Both images are converted to one pixel format, so the comparison is of pixels and not of how
    // each was decoded.
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), original.convertToFormat(QImage::Format_ARGB32));
    // The body has its own copy of the picture.
    QCOMPARE(doc->toPlainText().count(QChar::ObjectReplacementCharacter), 1);
}

QTEST_MAIN(TestFixtures)
#include "tst_fixtures.moc"
