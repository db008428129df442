// SPDX-License-Identifier: GPL-3.0-or-later
// The registration window against a copy of the demo database: numbering on the first save (the
// counter, a null counter, a new year, a sector without configuration, a failed insert, two
// workstations at once), the saved values as typed, composition of a template through the
// substitution dialog ("Sub. &Todos", "Substituir", cancelling), templates, parties, a released
// number found by "&Localizar", and the questions on leaving a modified text.

#include "DocumentoFixture.h"

#include "CadastrarDocumento.h"
#include "CommandRegistry.h"
#include "Copias.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DocumentoArvoreModelo.h"
#include "EditorRtf.h"
#include "LiberarNumero.h"
#include "LocalizarDocumento.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "Substituir.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormCadastrarDocumento;
using orvel::documento::TFormSubstituir;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(RTF_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return file.readAll();
}

/// The node text of a template in the template tree: title, 200 blanks, key.
QString noModelo(const QString &titulo, int chave)
{
    return titulo + QString(200, u' ') + QString::number(chave);
}

/// The clerk replaces the editor's text by typing.
void digita(documento::EditorRtf *editor, const QString &texto)
{
    QTextCursor cursor = editor->textEdit()->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(texto);
}

/// Answers of the substitution dialog by marker: a typed value and the button, or cancel.
struct Resposta
{
    QString valor;
    QString botao = u"SBSubstituir"_s; ///< "SBSubstituir", "SBTodos" or "SBCancelar"
};

} // namespace

class CadastrarTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::DocumentoFixture> fx;
    QString m_ano;
    int m_tipo = 0;      ///< a document type
    int m_memorando = 0; ///< the template of the word-processor fixture
    int m_tres = 0;      ///< a template with three typed markers

    QVariant contador(int setor)
    {
        return fx->scalar(u"select intnumerodocumento from tblconfiguracao where intsetorid = :s"_s,
                          {{u"s"_s, setor}});
    }
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }

    /// "&Novo", a type, and the "Documento" page: the first save.
    void registra(TFormCadastrarDocumento &form, const QString &titulo = {})
    {
        form.Inserir()->click();
        form.inttipodocumentoid()->setValue(QString::number(m_tipo));
        if (!titulo.isEmpty())
            form.strTitulo()->setText(titulo);
        form.pagDocumento()->setCurrentIndex(2);
    }

    /// Answers every showing of the substitution dialog from the plan and records the markers.
    void respondeSubstituir(std::map<QString, std::vector<Resposta>> plano, QStringList &mostrados)
    {
        fx->dialogs->onModal(u"TFormSubstituir"_s, [plano, &mostrados](QDialog *d) mutable {
            auto &f = static_cast<TFormSubstituir &>(*d);
            mostrados.append(f.Label_Variavel()->text());
            if (!f.acao().isEmpty()) // taken by itself
                return f.result();
            auto &fila = plano[f.Label_Variavel()->text()];
            if (fila.empty()) {
                f.SBCancelar()->click();
                return f.result();
            }
            const Resposta r = fila.front();
            fila.erase(fila.begin());
            if (f.modoDigitado())
                f.Memo1()->setPlainText(r.valor);
            else // a row of the variable's query
                (f.wwDBGrid1()->isVisible() ? f.SqlExec() : f.SqlExec2())->locate(u"campo"_s, r.valor);
            f.findChild<QPushButton *>(r.botao)->click();
            return f.result();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_cadastrar"_s);
        m_ano = fx->scalar(u"select to_char(now(), 'YYYY')"_s).toString();
        m_tipo =
            fx->scalar(u"select min(inttipodocumentoid) from tbltipodocumento where boldocumento"_s).toInt();
        m_memorando = fx->scalar(u"insert into tbldocumentomodelo (intgrupoid, strtitulo, strobservacao, "
                                 "txtdocumentomodelo) values (2, 'MEMORANDO DE TESTE', '', :t) returning "
                                 "intdocumentomodeloid"_s,
                                 {{u"t"_s, QString::fromLatin1(fixture(u"modelo-memorando.rtf"_s))}})
                          .toInt();
        m_tres = fx->scalar(u"insert into tbldocumentomodelo (intgrupoid, strtitulo, strobservacao, "
                            "txtdocumentomodelo) values (2, 'TRES MARCADORES', '', :t) returning "
                            "intdocumentomodeloid"_s,
                            {{u"t"_s, u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 "
                                      "Assunto: <<ASSUNTO>>\\par Data: <<DATA POR EXTENSO>>\\par "
                                      "Local: <<LOCAL DA REUNIAO>>\\par}"_s}})
                     .toInt();
        fx->admin->exec(u"insert into tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) "
                        "values (3002, 'Núcleo Sem Configuração', 'N', 1)"_s);
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        fx->reset();
        fx->sessao.intorgaoid = 1;
        fx->logon(1002, 1344, u"Divisão de Protocolo Geral"_s);
    }
    void cleanup() { fx->finish(); }

    void numbersTheFirstSave_data()
    {
        QTest::addColumn<QVariant>("antes");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("segundo");
        QTest::newRow("counter 122 gives 123") << QVariant(122) << u"123"_s << u"124"_s;
        QTest::newRow("null counter gives 0") << QVariant() << u"0"_s << u"1"_s;
    }
    void numbersTheFirstSave()
    {
        QFETCH(QVariant, antes);
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        // A sector without documents of its own yet.
        fx->logon(1002, 1795, u"Seção de Arquivo Geral"_s);
        fx->admin->exec(u"update tblconfiguracao set intnumerodocumento = :c where intsetorid = 1795"_s,
                        {{u"c"_s, antes}});
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Apagar()->text(), u"&Desfazer"_s);

        fx->dialogs->answerConfirm(true); // "Deseja cadastrar os requerentes ?"
        registra(form);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        const QString numero = primeiro + u"/"_s + m_ano + u"-SEARQ"_s;
        QCOMPARE(form.strnumerodocumento()->text(), numero);
        QCOMPARE(fx->dialogs->shown().back().text,
                 u"Documento cadastrado com sucesso!\r\nDeseja cadastrar os requerentes ?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, u"Orvel"_s);
        QCOMPARE(form.pagDocumento()->currentWidget(), form.tabIdentificacao());
        QVERIFY(form.Modelo()->isEnabled());
        QVERIFY(form.PanelRequerente()->isEnabled());
        QCOMPARE(contador(1795).toString(), primeiro);

        // The row, its key in the window, and the registration movement of the sector.
        const qlonglong chave = form.documentoAtual();
        QVERIFY(chave > 0);
        QCOMPARE(form.intdocumentoid()->text(), QString::number(chave));
        const data::Params k{{u"k"_s, chave}};
        QCOMPARE(
            fx->scalar(u"select strnumerodocumento || '|' || intsetorid || '|' || intorgaoid || '|' || "
                       "intmunicipiocomarcaid || '|' || coalesce(intmunicipiotermoid::text, '-') || '|' || "
                       "intstatusdocumentoid || '|' || intdocumentotipoassuntoid || '|' || bolsegredo "
                       "from tbldocumento where intdocumentoid = :k"_s,
                       k)
                .toString(),
            numero + u"|1795|1|1|-|1|0|N"_s);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao where intdocumentoid = :k and "
                       "intdocumentotipomovimentacaoid = 5 and intsetorid = 1795 and strmovimentacao = "
                       "'Movimentação automática de cadastro do documento.'"_s,
                       k),
                 1);

        // The next document takes the next number.
        registra(form);
        QCOMPARE(form.strnumerodocumento()->text(), segundo + u"/"_s + m_ano + u"-SEARQ"_s);
        QCOMPARE(contador(1795).toString(), segundo);
    }

    /// On the first day of a new year the year changes and the counter goes on.
    void newYearKeepsTheCounter()
    {
        fx->admin->exec(u"update tblconfiguracao set intnumerodocumento = 500 where intsetorid = 1344"_s);
        // The server's clock as this workstation sees it: 1 January of the next year.
        const int proximo = m_ano.toInt() + 1;
        fx->admin->exec(u"create function public.now() returns timestamptz language sql stable as "
                        "$$ select timestamptz '%1-01-01 08:00:00' $$"_s.arg(proximo));
        data::Connection conexao(fx->database().session());
        conexao.open();
        fx->sessao.conexao = &conexao;
        {
            TFormCadastrarDocumento form(nullptr, fx->sessao);
            form.show();
            registra(form);
            QCOMPARE(form.strnumerodocumento()->text(), u"501/%1-DIPRO"_s.arg(proximo));
        }
        fx->sessao.conexao = fx->session.get();
        fx->admin->exec(u"drop function public.now()"_s);
        QCOMPARE(contador(1344).toInt(), 501);
    }

    /// Saves that give no number: no type, a sector without configuration, a failing insert.
    void refusedSavesTakeNoNumber_data()
    {
        QTest::addColumn<int>("setor");
        QTest::addColumn<int>("orgao");
        QTest::addColumn<bool>("comTipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no type") << 1344 << 1 << false << u"Você deve preencher o tipo de documento."_s;
        QTest::newRow("sector without configuration")
            << 3002 << 1 << true
            << u"O setor Núcleo Sem Configuração não possui configuração de numeração de documentos, "
               "por isso não pode cadastrar documentos. Peça ao administrador que cadastre a "
               "configuração do setor."_s;
        QTest::newRow("insert fails") << 1344 << 999 << true << QString();
    }
    void refusedSavesTakeNoNumber()
    {
        QFETCH(int, setor);
        QFETCH(int, orgao);
        QFETCH(bool, comTipo);
        QFETCH(QString, mensagem);
        fx->logon(1002, setor,
                  setor == 3002 ? u"Núcleo Sem Configuração"_s : u"Divisão de Protocolo Geral"_s);
        fx->sessao.intorgaoid = orgao;
        const QVariant antes = contador(1344);
        const int documentos = count(u"select count(*) from tbldocumento"_s);
        const int movimentos = count(u"select count(*) from tbldocumentomovimentacao"_s);

        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        if (comTipo)
            form.inttipodocumentoid()->setValue(QString::number(m_tipo));
        form.pagDocumento()->setCurrentIndex(2);

        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
        if (!mensagem.isEmpty())
            QCOMPARE(fx->dialogs->lastMessage(), mensagem);
        else
            QVERIFY(fx->dialogs->lastMessage().contains(u"tblorgao"_s)
                    || fx->dialogs->lastMessage().contains(u"foreign key"_s)
                    || fx->dialogs->lastMessage().contains(u"chave estrangeira"_s));
        QCOMPARE(form.documentoAtual(), 0);
        QCOMPARE(form.strnumerodocumento()->text(), QString());
        QVERIFY(!form.Modelo()->isEnabled());
        QCOMPARE(contador(1344), antes);
        QCOMPARE(count(u"select count(*) from tbldocumento"_s), documentos);
        QCOMPARE(count(u"select count(*) from tbldocumentomovimentacao"_s), movimentos);
        QVERIFY(!fx->session->inTransaction());
    }

    /// Two workstations of one sector at the same moment: the second waits for the first's
    /// counter row and gets the next number.
    void twoClerksNeverShareANumber()
    {
        fx->admin->exec(u"update tblconfiguracao set intnumerodocumento = 300 where intsetorid = 1344"_s);
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        const qlonglong pid = fx->session->scalar(u"select pg_backend_pid()"_s).toLongLong();
        std::promise<QString> tomado;
        std::future<QString> numeroOutro = tomado.get_future();
        std::atomic<bool> esperou{false};
        QString erro;
        std::thread estacao([&] {
            try {
                fx->other->begin();
                tomado.set_value(data::takeDocumentNumber(*fx->other, 1344).text);
                data::Connection vigia(fx->database().superuser());
                vigia.open();
                for (int i = 0; i < 6000 && !esperou; ++i) {
                    esperou = vigia
                                  .scalar(u"select count(*) from pg_stat_activity where pid = :pid "
                                          "and wait_event_type = 'Lock'"_s,
                                          {{u"pid"_s, pid}})
                                  .toInt()
                              > 0;
                    if (!esperou)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                fx->other->commit();
            } catch (const std::exception &e) {
                erro = QString::fromLocal8Bit(e.what());
                if (fx->other->inTransaction())
                    fx->other->rollback();
            }
        });
        const QString outro = numeroOutro.get();
        registra(form);
        estacao.join();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(esperou);
        QCOMPARE(outro, u"301/"_s + m_ano + u"-DIPRO"_s);
        QCOMPARE(form.strnumerodocumento()->text(), u"302/"_s + m_ano + u"-DIPRO"_s);
    }

    /// What the clerk typed is stored as typed (quotes included), the text is the editor's, and
    /// a shown document shows it back.
    void savesAndShowsAsTyped()
    {
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        const QString titulo = u"OFÍCIO D'OESTE \"URGENTE\"; Nº 7 -- FIM"_s;
        registra(form, titulo);
        const qlonglong chave = form.documentoAtual();
        form.strobservacao()->setPlainText(u"Observação com 'aspas' e \"duplas\""_s);
        form.bolsegredo()->setChecked(true);
        form.intsignatarioid()->setValue(u"1005"_s);
        digita(form.txtDocumento1(), u"Texto do documento: ação d'água."_s);
        QVERIFY(form.txtDocumento1()->isModified());
        form.Salvar()->click();
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QVERIFY(!form.txtDocumento1()->isModified());

        const data::Result r = fx->rows(u"select strtitulo, strobservacao, bolsegredo, intsignatarioid, "
                                        "intdestinatarioid, txtdocumento from tbldocumento where "
                                        "intdocumentoid = :k"_s,
                                        {{u"k"_s, chave}});
        QCOMPARE(r.value(0, 0).toString(), titulo);
        QCOMPARE(r.value(0, 1).toString(), u"Observação com 'aspas' e \"duplas\""_s);
        QCOMPARE(r.value(0, 2).toString(), u"S"_s);
        QCOMPARE(r.value(0, 3).toInt(), 1005);
        QVERIFY(r.value(0, 4).isNull());
        QVERIFY(r.value(0, 5).toString().startsWith(u"{\\rtf"_s));

        // Shown again from the list: the values and the text come back.
        TFormCadastrarDocumento outra(nullptr, fx->sessao);
        outra.show();
        QCOMPARE(outra.documentoAtual(), chave); // newest first
        QCOMPARE(outra.strTitulo()->text(), titulo);
        QVERIFY(outra.bolsegredo()->isChecked());
        QCOMPARE(outra.intsignatarioid()->value(), u"1005"_s);
        QCOMPARE(outra.txtDocumento1()->plainText().trimmed(), u"Texto do documento: ação d'água."_s);
        QVERIFY(!outra.txtDocumento1()->isModified());
    }

    /// A template with a marker twice (a sector chosen among the rows of its variable): "Sub.
    /// &Todos" fills both at once, "Substituir" only the first, and the dialog comes back for the
    /// second. Database variables of one row are filled without being asked; a variable whose
    /// query finds nothing is typed.
    void composesATemplate_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("vezes"); // how often <<SETOR DE DESTINO>> is asked
        QTest::newRow("Sub. Todos") << u"SBTodos"_s << 1;
        QTest::newRow("Substituir") << u"SBSubstituir"_s << 2;
    }
    void composesATemplate()
    {
        QFETCH(QString, botao);
        QFETCH(int, vezes);
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        registra(form);
        const QString numero = form.strnumerodocumento()->text();
        form.InsereModelo(noModelo(u"MEMORANDO DE TESTE"_s, m_memorando));
        QCOMPARE(form.strTitulo()->text(), u"MEMORANDO DE TESTE Nº "_s + numero);
        QVERIFY(form.txtDocumento1()->plainText().contains(u"<<SETOR DE DESTINO>>"_s));
        QVERIFY(form.txtDocumento1()->isModified());
        form.intsignatarioid()->setValue(u"1005"_s);

        QStringList mostrados;
        respondeSubstituir(
            {{u"<<SETOR DE DESTINO>>"_s,
              {{u"Seção de Arquivo Geral"_s, botao}, {u"Secretaria da 1ª Câmara Cível"_s, botao}}},
             {u"<<ASSUNTO>>"_s, {{u"Situação funcional"_s}}},
             {u"<<REQUERENTES>>"_s, {{u"Ana, , Beatriz, , , Carlos"_s}}}},
            mostrados);
        form.InserirDados()->click();

        QCOMPARE(mostrados.count(u"<<SETOR DE DESTINO>>"_s), vezes);
        QCOMPARE(mostrados.count(u"<<SETOR>>"_s), 2); // one row: taken by itself, one at a time
        QCOMPARE(mostrados.count(u"<<NUMERO DO DOCUMENTO>>"_s), 1);
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{});
        const QString texto = form.txtDocumento1()->plainText();
        QVERIFY2(!texto.contains(u"<<"_s), qPrintable(texto));
        QVERIFY(texto.contains(u"MEMORANDO Nº "_s + numero));
        QVERIFY(texto.contains(u"Do(a): Divisão de Protocolo Geral"_s));
        QVERIFY(texto.contains(u"Ao(À): Seção de Arquivo Geral"_s));
        QVERIFY(texto.contains(vezes == 1 ? u"Solicito ao Seção de Arquivo Geral que"_s
                                          : u"Solicito ao Secretaria da 1ª Câmara Cível que"_s));
        QVERIFY(texto.contains(u"servidores Ana, Beatriz, Carlos."_s));
        QVERIFY(texto.contains(u"Antônio Carlos Ferreira"_s)); // signatory from the directory
        QCOMPARE(form.pagDocumento()->currentWidget(), form.tabDocumento1());
        QVERIFY(!form.pagDocumento()->isTabVisible(1));
        QVERIFY(form.txtDocumento1()->isModified());

        // Saved, the composed text is the document's.
        form.Salvar()->click();
        QVERIFY(fx->scalar(u"select txtdocumento from tbldocumento where intdocumentoid = :k"_s,
                           {{u"k"_s, form.documentoAtual()}})
                    .toString()
                    .contains(u"Arquivo Geral"_s));
    }

    /// Cancelling on the second of three markers keeps the first filled and the others as
    /// markers; the editor shows the buffer.
    void cancelEndsTheRun()
    {
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        registra(form);
        form.InsereModelo(noModelo(u"TRES MARCADORES"_s, m_tres));
        QStringList mostrados;
        respondeSubstituir({{u"<<ASSUNTO>>"_s, {{u"Férias"_s}}}}, mostrados);
        form.InserirDados()->click();
        QCOMPARE(mostrados, (QStringList{u"<<ASSUNTO>>"_s, u"<<DATA POR EXTENSO>>"_s}));
        QCOMPARE(fx->dialogs->lastMessage(), u"Cancelada!"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, u"Substituição"_s);
        const QString texto = form.txtDocumento1()->plainText();
        QVERIFY(texto.contains(u"Assunto: Férias"_s));
        QVERIFY(texto.contains(u"Data: <<DATA POR EXTENSO>>"_s));
        QVERIFY(texto.contains(u"Local: <<LOCAL DA REUNIAO>>"_s));
        QCOMPARE(form.pagDocumento()->currentWidget(), form.tabDocumento1());

        // A value holding its own marker would come back for ever: the run stops.
        mostrados.clear();
        fx->dialogs->answerConfirm(true); // "ATENÇÃO": the template again over the text
        form.InsereModelo(noModelo(u"TRES MARCADORES"_s, m_tres));
        respondeSubstituir({{u"<<ASSUNTO>>"_s, {{u"ver <<ASSUNTO>>"_s, u"SBTodos"_s}}}}, mostrados);
        form.InserirDados()->click();
        QCOMPARE(mostrados, QStringList{u"<<ASSUNTO>>"_s});
        QVERIFY(fx->dialogs->lastMessage().startsWith(u"O valor informado para <<ASSUNTO>> contém"_s));
        QVERIFY(form.txtdocumento()->plainText().contains(u"Assunto: <<ASSUNTO>>"_s));

        // A bad marker stops the run before any dialog.
        mostrados.clear();
        form.txtdocumento()->textEdit()->setPlainText(u"Texto <<SEM FIM"_s);
        form.InserirDados()->click();
        QVERIFY(mostrados.isEmpty());
        QCOMPARE(fx->dialogs->lastMessage(), u"Há variáveis que não estão informadas corretamente!"_s);
        QCOMPARE(form.pagDocumento()->currentWidget(), form.tabDocumento());
    }

    /// A second template over a text asks first; "No" keeps the text; a group node does nothing.
    void secondTemplateAsks()
    {
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        registra(form, u"MEU TITULO"_s);
        form.InsereModelo(noModelo(u"TRES MARCADORES"_s, m_tres));
        QCOMPARE(form.strTitulo()->text(), u"MEU TITULO"_s); // a title is kept
        fx->dialogs->clear();
        form.InsereModelo(noModelo(u"MEMORANDO DE TESTE"_s, m_memorando));
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QVERIFY(fx->dialogs->shown().back().text.startsWith(u"ATENÇÃO"_s));
        QVERIFY(form.txtDocumento1()->plainText().contains(u"<<LOCAL DA REUNIAO>>"_s));
        fx->dialogs->answerConfirm(true);
        form.InsereModelo(u"Memorandos"_s + QString(200, u' '));
        QVERIFY(form.txtDocumento1()->plainText().contains(u"<<LOCAL DA REUNIAO>>"_s));
    }

    /// The template tree, the copies window and the dispatch window get the document shown.
    void handsTheDocumentOn()
    {
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        registra(form);
        const qlonglong chave = form.documentoAtual();
        const QString numero = form.strnumerodocumento()->text();

        // "&Modelos": the template chosen in the tree goes into the buffer and the editor.
        fx->dialogs->onModal(u"TFormDocumentoArvoreModelo"_s, [this](QDialog *d) {
            auto &arvore = static_cast<documento::TFormDocumentoArvoreModelo &>(*d);
            QAbstractItemModel *modelo = arvore.TreeView1()->model();
            const QModelIndexList achados =
                modelo->match(modelo->index(0, 0), documento::TFormDocumentoArvoreModelo::TextoNoRole,
                              QString(QString(200, u' ') + QString::number(m_tres)), 1,
                              Qt::MatchEndsWith | Qt::MatchRecursive);
            if (achados.isEmpty())
                return int(QDialog::Rejected);
            arvore.TreeView1()->setCurrentIndex(achados.first());
            arvore.TreeView1DblClick();
            return arvore.result();
        });
        form.Modelo()->click();
        QVERIFY(form.txtDocumento1()->plainText().contains(u"<<LOCAL DA REUNIAO>>"_s));
        QVERIFY(form.txtdocumento()->plainText().contains(u"<<LOCAL DA REUNIAO>>"_s));
        QCOMPARE(form.strTitulo()->text(), u"TRES MARCADORES Nº "_s + numero);

        // "&Cópias": the copies window copies the text as the editor has it.
        digita(form.txtDocumento1(), u"Texto revisto no editor"_s);
        QString copiado;
        QString numeroCopiado;
        fx->dialogs->onModal(u"TFormCopias"_s, [&](QDialog *d) {
            auto &copias = static_cast<documento::TFormCopias &>(*d);
            numeroCopiado = copias.documento().strnumerodocumento;
            copiado = QString::fromLatin1(copias.documento().txtdocumento);
            return int(QDialog::Rejected);
        });
        form.Copias()->click();
        QCOMPARE(numeroCopiado, numero);
        QVERIFY(copiado.contains(u"Texto revisto no editor"_s));

        // "&Movimentar": the dispatch window, when there is one, gets the document's key.
        auto &registro = framework::CommandRegistry::instance();
        registro.clear();
        form.Movimentar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());
        QPointer<QDialog> aberta;
        registro.registerWindow(u"MovimentarDocumento1"_s, [&aberta](QWidget *parent, framework::Sessao &) {
            auto *w = new QDialog(parent);
            auto *campo = new QLineEdit(w);
            campo->setObjectName(u"intDocumentoId"_s);
            aberta = w;
            return w;
        });
        form.Movimentar()->click();
        QVERIFY(aberta);
        QVERIFY(aberta->isVisible());
        QVERIFY(!aberta->isModal());
        QCOMPARE(aberta->findChild<QLineEdit *>(u"intDocumentoId"_s)->text(), QString::number(chave));
        aberta->close();
        registro.clear();
    }

    /// Parties by registration number and by a name typed without accents; removal asks.
    void addsAndRemovesParties()
    {
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        registra(form);
        form.pagDocumento()->setCurrentIndex(0);
        const data::Params k{{u"k"_s, form.documentoAtual()}};
        for (const QString &digitado : {u"1005"_s, u"CLAUDIA REGINA"_s}) {
            form.strrequerente()->setText(digitado);
            QTest::keyClick(form.strrequerente(), Qt::Key_Return);
            QVERIFY(form.intfuncionarioid()->isVisible());
            QCOMPARE(form.SqlFuncionarioRequerente()->rowCount(), 1);
            QTest::keyClick(form.intfuncionarioid(), Qt::Key_Insert);
            QVERIFY(form.strrequerente()->isVisible());
            QVERIFY(form.strrequerente()->text().isEmpty());
        }
        QCOMPARE(count(u"select count(*) from tbldocumentorequerente where intdocumentoid = :k and "
                       "intmatriculaid in (1005, 1020)"_s,
                       k),
                 2);
        QCOMPARE(form.SqlRequerente()->rowCount(), 2);
        form.SqlRequerente()->first();
        fx->dialogs->answerConfirm(true);
        form.SpeedButton4()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja apagar o requerente deste documento?"_s);
        QCOMPARE(form.SqlRequerente()->rowCount(), 1);
    }

    /// A number released to another sector is found there by "&Localizar" and can be written.
    void releasedNumberIsFoundByLocalizar()
    {
        documento::TFormLiberarNumero liberar(nullptr, fx->sessao);
        liberar.show();
        liberar.intsetor()->setText(u"1400"_s);
        Q_EMIT liberar.intsetor()->editingFinished();
        liberar.strmotivo()->setPlainText(u"Pedido do gabinete"_s);
        liberar.Liberar()->click();
        const QString numero = liberar.strnumerodocumento()->text();
        QVERIFY(numero.endsWith(u"-DIPRO"_s));
        liberar.close();

        fx->dialogs->clear();
        fx->logon(1003, 1400, u"Secretaria da 1ª Câmara Cível"_s);
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.SqlPrincipal()->rowCount(), 0); // no document of its own: a new one
        QVERIFY(form.Localizar()->isEnabled());
        fx->dialogs->onModal(u"TFormLocalizarDocumento"_s, [&](QDialog *d) {
            auto &l = static_cast<documento::TFormLocalizarDocumento &>(*d);
            l.Texto()->setText(numero.left(numero.indexOf(u'-') + 2).toLower());
            l.SpeedButton1()->click();
            return l.result();
        });
        form.Localizar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{});
        QCOMPARE(form.strnumerodocumento()->text(), numero);
        const qlonglong chave = form.documentoAtual();
        QCOMPARE(chave, fx->scalar(u"select intdocumentoid from tbldocumento where strnumerodocumento = :n"_s,
                                   {{u"n"_s, numero}})
                            .toLongLong());
        // The receiving sector writes it.
        form.inttipodocumentoid()->setValue(QString::number(m_tipo));
        digita(form.txtDocumento1(), u"Escrito pela câmara."_s);
        form.Salvar()->click();
        QVERIFY(fx->scalar(u"select txtdocumento from tbldocumento where intdocumentoid = :k"_s,
                           {{u"k"_s, chave}})
                    .toString()
                    .contains(u"Escrito pela c"_s));

        // Nothing that begins so: the clerk is told.
        fx->dialogs->onModal(u"TFormLocalizarDocumento"_s, [&](QDialog *d) {
            auto &l = static_cast<documento::TFormLocalizarDocumento &>(*d);
            l.Texto()->setText(u"99999/"_s);
            l.SpeedButton1()->click();
            return l.result();
        });
        form.Localizar()->click();
        QCOMPARE(form.documentoAtual(), chave);
        QVERIFY(fx->dialogs->lastMessage().contains(u"99999/"_s));
    }

    /// Leaving a modified text asks "Salvar o Documento Atual?": Cancel stays, No leaves without
    /// saving, Yes saves and leaves; when nothing changed there is no question.
    void leavingAModifiedTextAsks_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("fechou");
        QTest::addColumn<bool>("salvou");
        QTest::newRow("Cancel") << int(framework::Dialogs::Answer::Cancel) << false << false;
        QTest::newRow("No") << int(framework::Dialogs::Answer::No) << true << false;
        QTest::newRow("Yes") << int(framework::Dialogs::Answer::Yes) << true << true;
    }
    void leavingAModifiedTextAsks()
    {
        QFETCH(int, resposta);
        QFETCH(bool, fechou);
        QFETCH(bool, salvou);
        qlonglong chave = 0;
        {
            TFormCadastrarDocumento form(nullptr, fx->sessao);
            form.show();
            registra(form);
            chave = form.documentoAtual();
            fx->dialogs->clear();
            form.Fechar()->click(); // nothing modified: no question
            QVERIFY(fx->dialogs->shown().empty());
        }
        TFormCadastrarDocumento form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.documentoAtual(), chave);
        digita(form.txtDocumento1(), u"Alterado"_s);
        fx->dialogs->answerAsk(framework::Dialogs::Answer(resposta));
        form.Fechar()->click();
        QCOMPARE(fx->dialogs->shown().size(), size_t(1));
        QCOMPARE(fx->dialogs->shown().back().text, u"Salvar o Documento Atual?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        QCOMPARE(form.isVisible(), !fechou);
        QCOMPARE(fx->scalar(u"select coalesce(txtdocumento, '') like '%Alterado%' from tbldocumento "
                            "where intdocumentoid = :k"_s,
                            {{u"k"_s, chave}})
                     .toBool(),
                 salvou);

        // Moving to another row asks the same way; Cancel stays on the row.
        if (!fechou) {
            fx->dialogs->answerAsk(framework::Dialogs::Answer::Cancel);
            form.ButtonProximo()->click();
            QCOMPARE(form.documentoAtual(), chave);
            // "&Novo" over a modified text asks too; Cancel keeps the document.
            fx->dialogs->answerAsk(framework::Dialogs::Answer::Cancel);
            form.Inserir()->click();
            QCOMPARE(form.documentoAtual(), chave);
            QCOMPARE(form.txtDocumento1()->plainText().trimmed(), u"Alterado"_s);
            fx->dialogs->answerAsk(framework::Dialogs::Answer::No);
            form.ButtonProximo()->click();
            QVERIFY(form.documentoAtual() != chave);
        }
    }
};

QTEST_MAIN(CadastrarTest)
#include "test_cadastrar.moc"
