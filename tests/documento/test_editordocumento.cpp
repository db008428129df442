// SPDX-License-Identifier: GPL-3.0-or-later
// The word-processor window: opened on a text and handing the edited text back (or not, when
// cancelled), its format bar acting on the selection, find, replace and tables through the input
// boxes of the dialogs service, and edits never thrown away unasked.

#include "Dialogs.h"
#include "EditorDocumento.h"
#include "EditorRtf.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

using namespace Qt::StringLiterals;
using orvel::documento::EditorRtf;
using orvel::documento::TFormEditorDocumento;
using orvel::framework::ScriptedDialogs;

namespace {

// Reads a named file from the RTF_FIXTURES_DIR directory. A missing fixture ends the whole run
// with qFatal, so no test goes on with empty bytes.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RTF_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

// Loads the bytes into a fresh EditorRtf and returns its plain text, so two RTF buffers can be
// compared by text alone. Bytes the editor refuses give a marker string instead of a document's
// text.
QString textOf(const QByteArray &rtf)
{
    EditorRtf editor;
    if (!editor.loadRtf(rtf))
        return u"<não é RTF>"_s;
    return editor.plainText();
}

} // namespace

class TestEditorDocumento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editarHandsTheTextBack_data();
    void editarHandsTheTextBack();
    void formatBarActsOnSelection();
    void findsAndReplaces();
    void insertsTables();
    void cancelAsksBeforeDiscarding();
};

// One row closes the window with the confirm button, the other with the cancel button.
void TestEditorDocumento::editarHandsTheTextBack_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmado") << true;
    QTest::newRow("cancelado") << false;
}

void TestEditorDocumento::editarHandsTheTextBack()
{
    QFETCH(bool, confirm);
    ScriptedDialogs dialogs;
    dialogs.answerConfirm(true); // discard, when cancelled
    // Runs when the editor window comes up modally. It types at the start of the text, presses the
    // button chosen by the row, and returns the window's result as the outcome of the modal call.
    dialogs.onModal(u"TFormEditorDocumento"_s, [confirm](QDialog *window) {
        auto *editor = window->findChild<EditorRtf *>(u"txtEditor"_s);
        // The caret goes to 0 so the typed words land before all of the original text, which the
        // prefix checks below rely on.
        editor->setCaretPosition(0);
        QTest::keyClicks(editor->textEdit(), u"Goiania, "_s);
        QTest::mouseClick(window->findChild<QPushButton *>(confirm ? u"btnConfirmar"_s : u"btnCancelar"_s),
                          Qt::LeftButton);
        return window->result();
    });
    const QByteArray original = fixture(u"modelo-memorando.rtf"_s);
    QByteArray rtf = original;
    // editar takes the buffer by reference and returns whether the edit was confirmed.
    QCOMPARE(TFormEditorDocumento::editar(nullptr, rtf), confirm);
    if (confirm) {
        QVERIFY(textOf(rtf).startsWith(u"Goiania, "_s));
        // "Goiania, " has 9 characters, so mid(9) drops exactly the typed prefix. What remains
        // must equal the untouched fixture's text.
        QCOMPARE(textOf(rtf).mid(9), textOf(original));
    } else {
        // On cancel the buffer must match byte for byte, not just by text.
        QCOMPARE(rtf, original);
    }
}

void TestEditorDocumento::formatBarActsOnSelection()
{
    // Kept for the whole test because the invalid-size check below reads its last message.
    ScriptedDialogs dialogs;
    TFormEditorDocumento window;
    EditorRtf *editor = window.txtEditor();
    QVERIFY(editor->loadRtf(fixture(u"oficio.rtf"_s)));
    const int at = int(editor->plainText().indexOf(u"Senhor"_s));
    QVERIFY(at >= 0);
    // Selects the six characters of "Senhor", so the format actions below act on that word.
    editor->selectRange(at, 6);

    window.acao(u"actNegrito"_s)->trigger();
    window.acao(u"actItalico"_s)->trigger();
    window.acao(u"actCentro"_s)->trigger();
    window.cmbTamanho()->setEditText(u"18"_s);
    // Both the combo's edit text and the handler are given the same text, and the handler is
    // called directly.
    window.TamanhoChange(u"18"_s);
    QTextCursor cursor(editor->document());
    // A cursor reports the format of the character before it, so position at + 3 reads a character
    // inside the selected word.
    cursor.setPosition(at + 3);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    QVERIFY(cursor.charFormat().fontItalic());
    QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
    QVERIFY(cursor.blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(editor->isModified());
    // A size that is not a number changes nothing and says so.
    window.TamanhoChange(u"grande"_s);
    QCOMPARE(dialogs.lastMessage(), u"Tamanho de fonte inválido."_s);
    QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);

    // The text survives the round trip with its formatting.
    EditorRtf again;
    // Saving and reloading into a second editor checks that bold and size are written to the RTF,
    // not just held on screen.
    QVERIFY(again.loadRtf(editor->saveRtf()));
    QTextCursor back(again.document());
    back.setPosition(at + 3);
    QVERIFY(back.charFormat().fontWeight() >= QFont::Bold);
    QCOMPARE(back.charFormat().fontPointSize(), 18.0);

    // One zoom-in step from the default 100 gives 110, and the zoom label must follow.
    window.acao(u"actZoomMais"_s)->trigger();
    QCOMPARE(editor->zoomPercent(), 110);
    QCOMPARE(window.lblZoom()->text(), u"Zoom: 110%"_s);
}

void TestEditorDocumento::findsAndReplaces()
{
    ScriptedDialogs dialogs;
    TFormEditorDocumento window;
    EditorRtf *editor = window.txtEditor();
    QVERIFY(editor->loadRtf(fixture(u"modelo-memorando.rtf"_s)));
    const QString text = editor->plainText();
    const int first = int(text.indexOf(u"<<SETOR>>"_s));
    // Searching from first + 1 skips the first marker and finds the next one.
    const int second = int(text.indexOf(u"<<SETOR>>"_s, first + 1));
    QVERIFY(second > first);

    // The answer is in lower case while the text has the marker in upper case, so the find action
    // must ignore case.
    dialogs.answerInput(u"<<setor>>"_s);
    window.acao(u"actLocalizar"_s)->trigger();
    QCOMPARE(editor->textEdit()->textCursor().selectionStart(), first);
    window.acao(u"actLocalizarProximo"_s)->trigger(); // F3: the next one
    QCOMPARE(editor->textEdit()->textCursor().selectionStart(), second);
    // A third search past the last marker reports that nothing was found.
    window.acao(u"actLocalizarProximo"_s)->trigger();
    QVERIFY(dialogs.lastMessage().startsWith(u"Texto não encontrado"_s));

    const int count = int(text.count(u"<<SETOR>>"_s));
    // The two inputs are consumed in order: the text to find, then its replacement.
    dialogs.answerInput(u"<<SETOR>>"_s);
    dialogs.answerInput(u"Diretoria de Informática"_s);
    window.acao(u"actSubstituir"_s)->trigger();
    QCOMPARE(dialogs.lastMessage(), QString::number(count) + u" ocorrência(s) substituída(s)."_s);
    QVERIFY(!editor->plainText().contains(u"<<SETOR>>"_s));
    QCOMPARE(int(editor->plainText().count(u"Diretoria de Informática"_s)), count);
    // A longer marker that merely begins like the searched one is left as it was.
    QVERIFY(editor->plainText().contains(u"<<SETOR DE DESTINO>>"_s));
    // One undo step takes the whole replacement back.
    window.acao(u"actDesfazer"_s)->trigger();
    // After the undo, the whole text must equal the text captured before the search, so no single
    // occurrence is left replaced.
    QCOMPARE(editor->plainText(), text);
}

void TestEditorDocumento::insertsTables()
{
    ScriptedDialogs dialogs;
    TFormEditorDocumento window;
    EditorRtf *editor = window.txtEditor();
    // Answers are consumed in order: 2 rows, then 3 columns.
    dialogs.answerInput(u"2"_s);
    dialogs.answerInput(u"3"_s);
    window.acao(u"actInserirTabela"_s)->trigger();
    QTextTable *table = editor->textEdit()->textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    // The insert-row action is enabled while the caret sits in the new table.
    QVERIFY(window.acao(u"actInserirLinha"_s)->isEnabled());
    window.acao(u"actInserirLinha"_s)->trigger();
    QCOMPARE(table->rows(), 3);
    // \trowd is the RTF control word that opens a table row, so the table reaches the saved bytes.
    QVERIFY(editor->saveRtf().contains("\\trowd"));

    // Refused sizes insert nothing.
    editor->clear();
    // 0 is outside the accepted range of 1 to 100. The message appears and no table is inserted.
    dialogs.answerInput(u"0"_s);
    window.acao(u"actInserirTabela"_s)->trigger();
    QCOMPARE(dialogs.lastMessage(), u"Informe um número entre 1 e 100."_s);
    QVERIFY(!editor->textEdit()->textCursor().currentTable());
    // With no table under the caret, the insert-row action is disabled again.
    QVERIFY(!window.acao(u"actInserirLinha"_s)->isEnabled());
}

void TestEditorDocumento::cancelAsksBeforeDiscarding()
{
    ScriptedDialogs dialogs;
    TFormEditorDocumento window;
    window.show();
    // Typing marks the text as modified, which is what makes closing ask first.
    QTest::keyClicks(window.txtEditor()->textEdit(), u"texto novo"_s);
    dialogs.answerConfirm(false);
    // Escape with confirm answered no must leave the window open, and the last dialog shown must
    // be the confirm.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(dialogs.shown().back().kind, ScriptedDialogs::Shown::Kind::Confirm);
    dialogs.answerConfirm(true);
    // With confirm answered yes, the cancel button closes the window as rejected.
    window.btnCancelar()->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestEditorDocumento)
#include "test_editordocumento.moc"
