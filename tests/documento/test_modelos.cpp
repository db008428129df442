// SPDX-License-Identifier: GPL-3.0-or-later
// Templates: the marker check and normalisation that saving runs (on the word processor's own
// RTF too, markers split across formatting runs included), the template window against a copy of
// the demo database (new, changed, refused and duplicate templates, the variable and the full
// editor on the "&Modelo" tab), and the template tree that registration picks from.

#include "DocumentoFixture.h"

#include "DataEdit.h"
#include "DocumentoArvoreModelo.h"
#include "DocumentoModelo.h"
#include "EditorRtf.h"
#include "LookupCombo.h"
#include "Query.h"
#include "ValidaVariaveis.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::EditorRtf;
using orvel::documento::TFormDocumentoArvoreModelo;
using orvel::documento::TFormDocumentoModelo;

namespace {

// Reads a file from the RTF fixture directory into memory; a missing file stops the whole test run
// with qFatal instead of failing a single test.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RTF_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

/// The editor's text with paragraphs typed as "\n".
void typeText(EditorRtf &editor, const QString &text)
{
    // Clearing first makes the typed text replace whatever the editor held;
    // QTextCursor::insertText turns each "\n" into a block separator, so "A\nB" becomes two
    // paragraphs.
    editor.clear();
    QTextCursor cursor(editor.document());
    cursor.insertText(text);
}

// Gives the plain text a stored RTF renders to, so the window's text can be compared with the
// database column without depending on RTF markup; the conversion to bytes goes through Latin-1.
QString plainOf(const QString &rtf)
{
    EditorRtf editor;
    editor.loadRtf(rtf.toLatin1());
    return editor.plainText();
}

// The refusal shown when a marker is malformed, shared by the data rows and the check on the
// alert's caption and icon.
const QString Refused = u"Há variáveis que não estão informadas corretamente!"_s;

} // namespace

// Each test starts from a database reset in init and is finished in cleanup, so inserts, updates
// and deletes made by one test are not seen by the next.
class ModelosTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;

    // Reads a single value from the database as an int; a null result, such as min() over no rows,
    // reads as 0.
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }

private Q_SLOTS:
    // One fixture for the whole class, created under its own name so its database copy is not
    // shared with the other test programs.
    void initTestCase() { fx = std::make_unique<test::DocumentoFixture>(u"documento_modelos"_s); }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    // Valid rows give the text after normalisation; refused rows give the text ValidaVariaveis
    // leaves selected, so the clerk sees which marker is wrong. For example "<< nome do
    // signatário >>" becomes "<<NOME DO SIGNATARIO>>": blanks at the ends are dropped, the double
    // space becomes one, the accent goes and the letters are made upper case.
    void validaVariaveis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("after");    // the text afterwards (valid) ...
        QTest::addColumn<QString>("selected"); // ... or the selection left (refused)
        QTest::newRow("accents, case and blanks")
            << u"Assina: << nome do  signatário >> em <<Setor>>."_s << true
            << u"Assina: <<NOME DO SIGNATARIO>> em <<SETOR>>."_s << QString();
        QTest::newRow("no markers") << u"Texto sem variáveis."_s << true << u"Texto sem variáveis."_s
                                    << QString();
        QTest::newRow("normal already")
            << u"<<SETOR>> e <<SETOR>>"_s << true << u"<<SETOR>> e <<SETOR>>"_s << QString();
        QTest::newRow("never closed")
            << u"Goiânia, <<DATA\nfim do texto"_s << false << QString() << u"<<DATA\nfim do texto"_s;
        QTest::newRow("two lines") << u"<<NOME DO\nSIGNATARIO>>"_s << false << QString()
                                   << u"<<NOME DO\nSIGNATARIO>>"_s;
        QTest::newRow("opened twice") << u"<<A <<B>>"_s << false << QString() << u"<<A <<B>>"_s;
        // The selection covers only the bad marker "<<X", not the good "<<setor>>" before it.
        QTest::newRow("refused after a good one") << u"<<setor>> e <<X"_s << false << QString() << u"<<X"_s;
        QTest::newRow("empty name") << u"texto <<  >> fim"_s << false << QString() << u"<<  >>"_s;
    }

    // The modified flag is cleared before the check, so the flag read afterwards shows only
    // whether normalisation rewrote something.
    void validaVariaveis()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, after);
        QFETCH(QString, selected);
        EditorRtf editor;
        typeText(editor, text);
        editor.setModified(false);
        QCOMPARE(documento::ValidaVariaveis(editor), valid);
        if (valid) {
            QCOMPARE(editor.plainText(), after);
            // Nothing to rewrite is no change.
            QCOMPARE(editor.isModified(), after != text);
        } else {
            // A refusal leaves the offending marker selected, which is the only result checked in
            // that case.
            QCOMPARE(editor.selectedText(), selected);
        }
    }

    // The marker opens before an inline picture and closes after it; the check must refuse it and
    // leave the picture character and the trailing "b>>" exactly where they were.
    void markerAroundAPictureIsRefused()
    {
        // Rewriting it would take the picture out of the text.
        EditorRtf editor;
        typeText(editor, u"<<A"_s);
        // The picture is registered as a document resource under "figura" so that insertImage can
        // refer to it by name.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        editor.document()->addResource(QTextDocument::ImageResource, QUrl(u"figura"_s), image);
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertImage(u"figura"_s);
        cursor.insertText(u"b>>"_s);
        QVERIFY(!documento::ValidaVariaveis(editor));
        QVERIFY(editor.plainText().contains(QChar::ObjectReplacementCharacter));
        QCOMPARE(editor.plainText().right(3), u"b>>"_s);
    }

    void validaVariaveisOnWordProcessorRtf()
    {
        // Markers split over bold/italic/plain runs are one piece of text and already normal.
        EditorRtf memorando;
        // The memo fixture keeps its markers split over bold, italic and plain runs; passing the
        // check with the same plain text and no modified flag shows that such a split is treated
        // as one normal marker.
        QVERIFY(memorando.loadRtf(fixture(u"modelo-memorando.rtf"_s)));
        const QString antes = memorando.plainText();
        QVERIFY(documento::ValidaVariaveis(memorando));
        QCOMPARE(memorando.plainText(), antes);
        QVERIFY(!memorando.isModified());

        // The letter's un-normalised marker is rewritten in place, keeping its formatting.
        EditorRtf oficio;
        QVERIFY(oficio.loadRtf(fixture(u"oficio.rtf"_s)));
        // Offset of the un-normalised marker; the format is read at at + 1, inside the marker. The
        // rewritten "<<NOME DO DESTINATARIO>>" has 24 characters against the original 26, and the
        // text before the marker is unchanged, so the same offset still finds it and at + 10 still
        // falls inside it.
        const int at = int(oficio.plainText().indexOf(u"<< nome do destinatário >>"_s));
        QVERIFY(at >= 0);
        QTextCursor cursor(oficio.document());
        cursor.setPosition(at + 1);
        const QTextCharFormat format = cursor.charFormat();
        QVERIFY(documento::ValidaVariaveis(oficio));
        QCOMPARE(oficio.plainText().mid(at, 24), u"<<NOME DO DESTINATARIO>>"_s);
        cursor.setPosition(at + 10);
        QCOMPARE(cursor.charFormat().fontWeight(), format.fontWeight());
        QCOMPARE(cursor.charFormat().fontItalic(), format.fontItalic());
    }

    void demoTemplatesAllCompose()
    {
        // Every demo template passes the check, and each of its markers names a variable whose
        // value can be had: typed ones are asked (no "O" letter, which would run an empty query),
        // database ones run on their database with the parameters composing gives them.
        const int documento =
            count(u"select min(intdocumentoid) from tbldocumento where intsetorid = 1344"_s);
        // The parameters every variable query receives here; the document is the lowest id of
        // sector 1344, so queries about a document get a real row.
        const data::Params parametros{
            {u"intmunicipiocomarcaid"_s, 1},  {u"intsetorid"_s, 1344},      {u"intorgaoid"_s, 1},
            {u"intdocumentoid"_s, documento}, {u"intsignatarioid"_s, 1002}, {u"intdestinatarioid"_s, 1003}};
        const data::Result modelos =
            fx->rows(u"select strtitulo, txtdocumentomodelo from tbldocumentomodelo order by strtitulo"_s);
        QStringList titulos;
        for (int i = 0; i < modelos.rowCount(); ++i) {
            const QString titulo = modelos.value(i, u"strtitulo"_s).toString();
            titulos << titulo;
            EditorRtf editor;
            QVERIFY2(editor.loadRtf(modelos.value(i, u"txtdocumentomodelo"_s).toString().toLatin1()),
                     qPrintable(titulo));
            QVERIFY2(documento::ValidaVariaveis(editor), qPrintable(titulo));
            const QString texto = editor.plainText();
            // Walks each "<<" and takes the name up to the next ">>". For "<<SETOR>>" at 0, ">>"
            // is at 7 and mid(2, 5) gives "SETOR". A missing ">>" cannot occur here, because
            // ValidaVariaveis has already accepted the text.
            for (qsizetype at = texto.indexOf(u"<<"_s); at >= 0; at = texto.indexOf(u"<<"_s, at + 2)) {
                const QString nome = texto.mid(at + 2, texto.indexOf(u">>"_s, at) - at - 2);
                const data::Result v = fx->rows(
                    u"select boltipo, strbanco, strsql from tbldocumentovariavel where strdocumentovariavel = :n"_s,
                    {{u"n"_s, nome}});
                // Exactly one variable row must carry the marker's name; zero or duplicate rows
                // fail with the template and the name.
                QVERIFY2(v.rowCount() == 1, qPrintable(titulo + u": "_s + nome));
                const QString banco = v.value(0, u"strbanco"_s).toString();
                if (v.value(0, u"boltipo"_s).toString() == u"N"_s) {
                    QVERIFY2(banco != u"O"_s, qPrintable(nome));
                    continue;
                }
                const QString sql = v.value(0, u"strsql"_s).toString();
                try {
                    // "O" runs the query on the session's database connection and "N" on the
                    // directory connection; each must return at least one row. A thrown error
                    // becomes a test failure that names the variable.
                    if (banco == u"O"_s)
                        QVERIFY2(fx->session->exec(sql, parametros).rowCount() > 0, qPrintable(nome));
                    else if (banco == u"N"_s)
                        QVERIFY2(fx->directory->exec(sql, parametros).rowCount() > 0, qPrintable(nome));
                } catch (const std::exception &e) {
                    QFAIL(qPrintable(nome + u": "_s + QString::fromLocal8Bit(e.what())));
                }
            }
        }
        // The templates made from the word processor's files are among them.
        for (const QString &t :
             {u"OFICIO DO TRIBUNAL"_s, u"MEMORANDO DE ENCAMINHAMENTO"_s, u"CERTIDAO COM BRASAO"_s})
            QVERIFY2(titulos.contains(t), qPrintable(t));
    }

    void windowShowsTheFirstTemplate()
    {
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        const int total = count(u"select count(*) from tbldocumentomodelo"_s);
        QCOMPARE(form.SqlPrincipal()->rowCount(), total);
        // The record counter text keeps its three trailing spaces, so the comparison must include
        // them.
        QCOMPARE(form.QtdRegistros()->text(), u"Registro 1 de %1.   "_s.arg(total));
        const QString titulo = form.SqlPrincipal()->text(u"strtitulo"_s);
        QCOMPARE(form.strTitulo()->text(), titulo);
        QCOMPARE(form.Label_Titulo()->text(), titulo);
        QCOMPARE(form.txtdocumentomodelo()->plainText(),
                 plainOf(form.SqlPrincipal()->text(u"txtdocumentomodelo"_s)));
        QVERIFY(!form.txtdocumentomodelo()->isModified());
        QVERIFY(!form.intGrupoid()->value().isEmpty());
        QVERIFY(form.SqlVariaveis()->rowCount() > 0);
        // Moving on shows the next template's text.
        form.ButtonProximo()->click();
        QCOMPARE(form.txtdocumentomodelo()->plainText(),
                 plainOf(form.SqlPrincipal()->text(u"txtdocumentomodelo"_s)));
    }

    void insertsATemplateWithNormalisedMarkers()
    {
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        // Inserting is started from the "&Modelo" tab to check that it switches to the
        // registration tab with empty fields.
        form.PageControl1()->setCurrentWidget(form.tabModelo());
        form.Inserir()->click();
        QCOMPARE(form.PageControl1()->currentWidget(), form.tabCadastro());
        QVERIFY(form.strTitulo()->text().isEmpty());
        QVERIFY(form.txtdocumentomodelo()->plainText().isEmpty());

        form.intGrupoid()->setValue(u"2"_s);
        // The title is typed key by key so that the label's upper-case copy, which follows the
        // typing, can be checked.
        QTest::keyClicks(form.strTitulo(), u"circular de ferias"_s);
        QCOMPARE(form.Label_Titulo()->text(), u"CIRCULAR DE FERIAS"_s);
        // This letter holds "<< nome do destinatário >>", so the stored text shows whether saving
        // normalised the markers.
        QVERIFY(form.txtdocumentomodelo()->loadRtf(fixture(u"oficio.rtf"_s)));
        form.strobservacao()->setPlainText(u"Modelo da circular anual."_s);
        form.Salvar()->click();

        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        const data::Result r = fx->rows(
            u"select intgrupoid, strobservacao, txtdocumentomodelo from tbldocumentomodelo where strtitulo = 'CIRCULAR DE FERIAS'"_s);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, u"intgrupoid"_s).toInt(), 2);
        QCOMPARE(r.value(0, u"strobservacao"_s).toString(), u"Modelo da circular anual."_s);
        const QString texto = plainOf(r.value(0, u"txtdocumentomodelo"_s).toString());
        QVERIFY(texto.contains(u"<<NOME DO DESTINATARIO>>"_s));
        QVERIFY(!texto.contains(u"<< nome"_s));
        // Either the salutation or a body longer than 200 characters shows that the letter's text
        // was stored along with its markers.
        QVERIFY(texto.contains(u"Excelentíssimo"_s) || texto.size() > 200);
        // Back in browse mode after saving: the delete button has its normal caption and inserting
        // is enabled again.
        QCOMPARE(form.Apagar()->text(), u"&Apagar"_s);
        QVERIFY(form.Inserir()->isEnabled());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("message");
        QTest::newRow("marker never closed") << u"1"_s << u"NOVO OFICIO"_s << u"Em <<DATA"_s << Refused;
        QTest::newRow("marker over two lines")
            << u"1"_s << u"NOVO OFICIO"_s << u"<<DATA\nPOR EXTENSO>>"_s << Refused;
        QTest::newRow("no group") << QString() << u"NOVO OFICIO"_s << u"texto"_s
                                  << u"Escolha um Grupo de Documentos"_s;
        QTest::newRow("blank title") << u"1"_s << u"   "_s << u"texto"_s << u"Título Inválido"_s;
        // Accents and case do not make another title.
        QTest::newRow("duplicate title")
            << u"3"_s << u"ofício padrão"_s << u"texto"_s << u"Título Já Existente."_s;
    }

    void refusals()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, message);
        // Each refusal must leave the number of templates unchanged.
        const int antes = count(u"select count(*) from tbldocumentomodelo"_s);
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        form.intGrupoid()->setValue(grupo);
        form.strTitulo()->setText(titulo);
        typeText(*form.txtdocumentomodelo(), texto);
        form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), message);
        // Only marker refusals switch to the "&Modelo" tab and select the bad marker, both rows
        // starting with "<<DATA"; the other refusals are checked by their message alone.
        if (message == Refused) {
            QCOMPARE(fx->dialogs->shown().back().caption, u"Alerta"_s);
            QCOMPARE(fx->dialogs->shown().back().icon, framework::Dialogs::Icon::Error);
            QCOMPARE(form.PageControl1()->currentWidget(), form.tabModelo());
            QVERIFY(form.txtdocumentomodelo()->selectedText().startsWith(u"<<DATA"_s));
        }
        QCOMPARE(count(u"select count(*) from tbldocumentomodelo"_s), antes);
        // Still being typed: the clerk corrects and saves.
        QCOMPARE(form.strTitulo()->text().trimmed().isEmpty(), titulo.trimmed().isEmpty());
        // Inserting stays disabled because the record is still being inserted after the refusal.
        QVERIFY(!form.Inserir()->isEnabled());
    }

    void updatesTheTemplateShown()
    {
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        // The template must exist in the demo data; the window then shows it and its key.
        QVERIFY(form.SqlPrincipal()->locate(u"strtitulo"_s, u"MEMORANDO INTERNO"_s));
        const QString chave = form.intdocumentomodeloid()->text();
        QVERIFY(!chave.isEmpty());
        // Saving its own title is no duplicate.
        EditorRtf *texto = form.txtdocumentomodelo();
        texto->setCaretPosition(0);
        // Typed at caret 0, so the saved text must begin with the normalised marker followed by
        // the template's original start, "MEMORANDO".
        texto->textEdit()->textCursor().insertText(u"<< município >>, "_s);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        const QString salvo =
            fx->scalar(u"select txtdocumentomodelo from tbldocumentomodelo where intdocumentomodeloid = :k"_s,
                       {{u"k"_s, chave.toInt()}})
                .toString();
        QVERIFY(plainOf(salvo).startsWith(u"<<MUNICIPIO>>, MEMORANDO"_s));
        // The list stays on the template saved.
        QCOMPARE(form.intdocumentomodeloid()->text(), chave);
        QCOMPARE(form.strTitulo()->text(), u"MEMORANDO INTERNO"_s);
    }

    void insertsVariablesAndEditsInTheFullEditor()
    {
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        EditorRtf *texto = form.txtdocumentomodelo();
        typeText(*texto, u"Para: "_s);
        // Caret 6 is just after "Para: ", where the variable button inserts the chosen marker.
        texto->setCaretPosition(6);
        form.lckVariaveis()->setValue(u"NOME DO DESTINATARIO"_s);
        form.SBVariavel()->click();
        QCOMPARE(texto->plainText(), u"Para: <<NOME DO DESTINATARIO>>"_s);
        QCOMPARE(form.PageControl1()->currentWidget(), form.tabModelo());
        // Enter in the variable list does the same.
        form.lckVariaveis()->setValue(u"SETOR"_s);
        form.lckVariaveis()->setFocus();
        QTest::keyClick(form.lckVariaveis(), Qt::Key_Return);
        // The second marker lands right after the first, because the caret moved past the earlier
        // insertion.
        QCOMPARE(texto->plainText(), u"Para: <<NOME DO DESTINATARIO>><<SETOR>>"_s);

        // "Edita Modelo": the full editor works on the text and hands it back.
        fx->dialogs->onModal(u"TFormEditorDocumento"_s, [](QDialog *window) {
            auto *editor = window->findChild<EditorRtf *>(u"txtEditor"_s);
            editor->setCaretPosition(0);
            editor->textEdit()->textCursor().insertText(u"Memorando. "_s);
            window->findChild<QPushButton *>(u"btnConfirmar"_s)->click();
            return window->result();
        });
        // Clearing the flag first lets the check below show that the text handed back marks the
        // template as changed.
        texto->setModified(false);
        form.SpeedButton1()->click();
        QCOMPARE(texto->plainText(), u"Memorando. Para: <<NOME DO DESTINATARIO>><<SETOR>>"_s);
        QVERIFY(texto->isModified());
    }

    void demoHeadingTemplateKeepsItsPicture()
    {
        EditorRtf editor;
        QVERIFY(editor.loadRtf(
            fx->scalar(
                  u"select txtdocumentomodelo from tbldocumentomodelo where strtitulo = 'CERTIDAO COM BRASAO'"_s)
                .toString()
                .toLatin1()));
        // The demo heading template keeps its picture as an object character, and saving it back
        // still writes a header group.
        QVERIFY(editor.plainText().contains(QChar::ObjectReplacementCharacter));
        QVERIFY(editor.saveRtf().contains("\\header"));
    }

    void deletesATemplate()
    {
        // A template made only for this test, so deleting it removes no demo data other tests
        // read.
        fx->admin->exec(u"insert into tbldocumentomodelo (intgrupoid, strtitulo, txtdocumentomodelo) "
                        "values (4, 'ZZ A APAGAR', '{\\rtf1 texto}')"_s);
        TFormDocumentoModelo form(nullptr, fx->sessao);
        form.show();
        QVERIFY(form.SqlPrincipal()->locate(u"strtitulo"_s, u"ZZ A APAGAR"_s));
        // The confirmation is answered yes in advance; the template must then be gone from the
        // table and the window must show another record.
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(count(u"select count(*) from tbldocumentomodelo where strtitulo = 'ZZ A APAGAR'"_s), 0);
        QVERIFY(form.strTitulo()->text() != u"ZZ A APAGAR"_s);
    }

    void treeGivesTheChosenTemplate()
    {
        const int chave = count(
            u"select intdocumentomodeloid from tbldocumentomodelo where strtitulo = 'MEMORANDO INTERNO'"_s);
        TFormDocumentoArvoreModelo tree(nullptr, fx->sessao);
        tree.show();
        QTreeView *view = tree.TreeView1();
        const QAbstractItemModel *model = view->model();
        // The top level holds one node for each group that has at least one template, counted with
        // the same join.
        const int grupos = count(
            u"select count(distinct g.intdocumentogrupoid) from tbldocumentogrupo g join tbldocumentomodelo m on m.intgrupoid = g.intdocumentogrupoid"_s);
        QCOMPARE(model->rowCount(), grupos);
        QModelIndex achado;
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex grupo = model->index(g, 0);
            for (int m = 0; m < model->rowCount(grupo); ++m) {
                if (model->index(m, 0, grupo).data().toString() == u"MEMORANDO INTERNO"_s)
                    achado = model->index(m, 0, grupo);
            }
        }
        QVERIFY(achado.isValid());
        QCOMPARE(achado.parent().data().toString(), u"Memorandos"_s);
        view->setCurrentIndex(achado);
        // The selected text is the title, 200 spaces and the template key.
        QCOMPARE(tree.textoSelecionado(),
                 u"MEMORANDO INTERNO"_s + QString(200, u' ') + QString::number(chave));
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(tree.escolhido());
        QCOMPARE(tree.chaveModelo(), qlonglong(chave));

        // A group node gives no key; Esc closes without a choice.
        TFormDocumentoArvoreModelo again(nullptr, fx->sessao);
        again.show();
        // The first top-level row is a group node, so no template key is given (-1).
        again.TreeView1()->setCurrentIndex(again.TreeView1()->model()->index(0, 0));
        QCOMPARE(again.chaveModelo(), qlonglong(-1));
        QTest::keyClick(again.TreeView1(), Qt::Key_Escape);
        QVERIFY(!again.escolhido());
        QVERIFY(!again.isVisible());
    }
};

// Runs every private slot of ModelosTest as a test, with the data rows for the functions that have
// _data companions.
QTEST_MAIN(ModelosTest)
#include "test_modelos.moc"
