// SPDX-License-Identifier: GPL-3.0-or-later
// The rich-text editor of the document windows: RTF written by a real word processor loads and
// saves without losing its text, the modified mark follows the edits, and finding, replacing and
// pasting work on the positions of the plain text that the marker routines use.

#include "EditorRtf.h"

#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using orvel::documento::EditorRtf;

namespace {

// Reads a named file from the RTF_FIXTURES_DIR directory and stops the run with qFatal when it is
// missing.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RTF_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

// A cursor's charFormat is that of the character before it, so placing the cursor at position + 1
// gives the format of the character at position.
QTextCharFormat formatAt(const EditorRtf &editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

} // namespace

class TestEditorRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsText_data();
    void roundTripKeepsText();
    void refusesWhatIsNotRtf();
    void modifiedMarkFollowsEdits();
    void findsFromPosition();
    void replacingASplitMarkerKeepsItsFirstFormat();
    void pastesRtfAtCaret();
    void zoomLeavesDocumentAlone();
    void zoomScalesScreenNotText();
};

// The brasao row has no expected string, so only non-empty text and the round trip are checked for
// it.
void TestEditorRtf::roundTripKeepsText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("oficio") << u"oficio.rtf"_s << u"<< nome do destinatário >>"_s;
    QTest::newRow("memorando") << u"modelo-memorando.rtf"_s << u"<<NOME DO SIGNATARIO>>"_s;
    QTest::newRow("brasao") << u"cabecalho-brasao.rtf"_s << QString();
}

void TestEditorRtf::roundTripKeepsText()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(file)));
    // A freshly loaded document must not count as an edit.
    QVERIFY(!editor.isModified());
    const QString text = editor.plainText();
    QVERIFY(!text.trimmed().isEmpty());
    if (!expected.isEmpty())
        QVERIFY2(text.contains(expected), qPrintable(text));

    const QByteArray saved = editor.saveRtf();
    // Saved bytes must begin with the RTF header group.
    QVERIFY(saved.startsWith("{\\rtf"));
    EditorRtf again;
    QVERIFY(again.loadRtf(saved));
    QCOMPARE(again.plainText(), text);
    // Writing is stable: what was read back writes the same bytes.
    QCOMPARE(again.saveRtf(), saved);
}

void TestEditorRtf::refusesWhatIsNotRtf()
{
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(u"oficio.rtf"_s)));
    const QString before = editor.plainText();
    // Plain text is refused, and the document already loaded stays as it was.
    QVERIFY(!editor.loadRtf("texto comum, sem RTF"));
    QCOMPARE(editor.plainText(), before);
    // Empty content is an empty document, not an error.
    QVERIFY(editor.loadRtf(QByteArray()));
    QCOMPARE(editor.plainText(), QString());
}

void TestEditorRtf::modifiedMarkFollowsEdits()
{
    EditorRtf editor;
    // The spy is attached before loading so every change of the mark is recorded. Each check reads
    // the argument of the last emission.
    QSignalSpy spy(&editor, &EditorRtf::modifiedChanged);
    QVERIFY(editor.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    QVERIFY(!editor.isModified());
    editor.setCaretPosition(0);
    QTest::keyClicks(editor.textEdit(), u"X"_s);
    QVERIFY(editor.isModified());
    QCOMPARE(spy.last().at(0).toBool(), true);
    // Clearing the mark by hand must also emit, carrying false.
    editor.setModified(false);
    QVERIFY(!editor.isModified());
    QCOMPARE(spy.last().at(0).toBool(), false);
    // Loading another document clears the mark and says so.
    QTest::keyClicks(editor.textEdit(), u"Y"_s);
    QVERIFY(editor.loadRtf(fixture(u"oficio.rtf"_s)));
    QVERIFY(!editor.isModified());
    QCOMPARE(spy.last().at(0).toBool(), false);
}

void TestEditorRtf::findsFromPosition()
{
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    const QString text = editor.plainText();
    const int first = int(text.indexOf(u"<<SETOR>>"_s));
    const int second = int(text.indexOf(u"<<SETOR>>"_s, first + 1));
    QVERIFY(first >= 0 && second > first);

    // Starting at first + 1 skips the first marker, and the lower-case search still matches the
    // upper-case text.
    QVERIFY(editor.findFrom(u"<<setor>>"_s, first + 1));
    QCOMPARE(editor.textEdit()->textCursor().selectionStart(), second);
    QCOMPARE(editor.selectedText(), u"<<SETOR>>"_s);
    QVERIFY(!editor.findFrom(u"<<setor>>"_s, first + 1, true)); // case counts when asked
    // From second + 1 either nothing more is found, or the match lies past the second marker, so
    // the search does not go back to the first.
    QVERIFY(!editor.findFrom(u"<<SETOR>>"_s, second + 1) || editor.caretPosition() > second);
    QVERIFY(!editor.findFrom(u"não existe no texto"_s, 0));
}

void TestEditorRtf::replacingASplitMarkerKeepsItsFirstFormat()
{
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    const QString marker = u"<<NOME DO SIGNATARIO>>"_s;
    const int at = int(editor.plainText().indexOf(marker));
    QVERIFY(at >= 0);
    QVERIFY(formatAt(editor, at).fontWeight() >= QFont::Bold); // "<<NOME" is bold

    // Selects exactly the marker's length from where it starts in the plain text.
    editor.selectRange(at, int(marker.size()));
    QCOMPARE(editor.selectedText(), marker);
    editor.replaceSelection(u"MARIA DA SILVA"_s);
    // "MARIA DA SILVA" has 14 characters, so the replacement covers at to at + 13 and the caret
    // ends at at + 14.
    QCOMPARE(editor.plainText().mid(at, 14), u"MARIA DA SILVA"_s);
    QVERIFY(!editor.plainText().contains(marker));
    QCOMPARE(editor.caretPosition(), at + 14);
    // Each of the 14 new characters must carry the bold of the marker's first piece, even though
    // the marker's format changes part way through.
    for (int i = 0; i < 14; ++i)
        QVERIFY2(formatAt(editor, at + i).fontWeight() >= QFont::Bold, qPrintable(QString::number(i)));
    QVERIFY(editor.isModified());
}

void TestEditorRtf::pastesRtfAtCaret()
{
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    const QString before = editor.plainText();
    EditorRtf heading;
    QVERIFY(heading.loadRtf(fixture(u"cabecalho-brasao.rtf"_s)));
    const QString pasted = heading.plainText();

    editor.setCaretPosition(0);
    editor.pasteRtfAtCaret(fixture(u"cabecalho-brasao.rtf"_s));
    const QString after = editor.plainText();
    // Only the first 20 characters of the trimmed pasted text and the last 40 of the original are
    // compared. This keeps the check free of how paragraphs join at the paste point.
    QVERIFY2(after.startsWith(pasted.trimmed().left(20)), qPrintable(after.left(80)));
    QVERIFY(after.endsWith(before.right(40)));
    QVERIFY(editor.isModified());
    // The body's picture came along and is written back.
    QVERIFY(pasted.contains(QChar::ObjectReplacementCharacter));
    QVERIFY(after.contains(QChar::ObjectReplacementCharacter));
    const QByteArray saved = editor.saveRtf();
    // \pict is the RTF group of an embedded picture.
    QVERIFY(saved.contains("\\pict"));
    EditorRtf again;
    QVERIFY(again.loadRtf(saved));
    QCOMPARE(again.plainText(), after);
}

void TestEditorRtf::zoomLeavesDocumentAlone()
{
    EditorRtf editor;
    QVERIFY(editor.loadRtf(fixture(u"oficio.rtf"_s)));
    const QByteArray saved = editor.saveRtf();
    // The spy starts after loading, so it counts only zoom changes.
    QSignalSpy spy(&editor, &EditorRtf::zoomChanged);
    QCOMPARE(editor.zoomPercent(), 100);
    editor.setZoomPercent(150);
    QCOMPARE(editor.zoomPercent(), 150);
    QCOMPARE(spy.count(), 1);
    // Values outside the range are clamped to the class's limits rather than refused.
    editor.setZoomPercent(10000);
    QCOMPARE(editor.zoomPercent(), EditorRtf::kZoomMaximo);
    editor.setZoomPercent(0);
    QCOMPARE(editor.zoomPercent(), EditorRtf::kZoomMinimo);
    editor.setHorizontalOffset(40);
    QCOMPARE(editor.horizontalOffset(), 40);
    // Zoom and horizontal offset change only the view: the mark stays clear and the saved bytes
    // equal those saved before.
    QVERIFY(!editor.isModified());
    QCOMPARE(editor.saveRtf(), saved);
}

void TestEditorRtf::zoomScalesScreenNotText()
{
    EditorRtf editor;
    editor.resize(500, 300);
    // The widget is shown and waited for, so layout and scroll bars have real sizes.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    QTextEdit *edit = editor.textEdit();
    // Scroll bar maximum plus viewport height is the height of the laid-out document as the view
    // shows it.
    const int alturaNormal = edit->verticalScrollBar()->maximum() + edit->viewport()->height();

    // A character drawn at (x, y) of the document is found on screen at (2x, 2y).
    editor.setZoomPercent(200);
    // Both bars go to 0 so the viewport's origin is the document's origin and doubling the point
    // maps it to the screen.
    edit->verticalScrollBar()->setValue(0);
    edit->horizontalScrollBar()->setValue(0);
    QTextCursor cursor(editor.document());
    cursor.setPosition(12);
    // A point by position 12's cursor rectangle, moved one pixel right. It is doubled below to
    // where the zoomed view draws it.
    const QPoint ponto = edit->cursorRect(cursor).center() + QPoint(1, 0);
    // The caret is moved to 0 first, so reaching 12 can only come from the click.
    editor.setCaretPosition(0);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, ponto * 2);
    QCOMPARE(editor.caretPosition(), 12);
    // The text is twice as tall on screen, so there is more to scroll.
    QVERIFY(edit->verticalScrollBar()->maximum() + edit->viewport()->height() > alturaNormal * 3 / 2);
    QVERIFY(!editor.isModified());
}

QTEST_MAIN(TestEditorRtf)
#include "test_editorrtf.moc"
