// SPDX-License-Identifier: GPL-3.0-or-later
// The process registration window against a copy of the demo database: "&Novo" registers at once
// (number, placeholders, opening protocol and movement), the checks and the update of "&Salvar",
// the window's states, the parties (search without accents or by number, creation, adding,
// removing, "Limpar", the keyboard), "&Movimentar" and "&Localizar" through the registry, and the
// numbers: two workstations at once, a registration that fails midway, a number already taken.

#include "ProcessoFixture.h"

#include "CadastroFalsos.h"

#include "CadastrarProcesso.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DateTimePicker.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "SessionLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::processo::TFormCadastrarProcesso;

namespace {

// Expected text of a successful registration, CRLF included; tests compare the whole list of shown
// messages against it, so any change to the wording fails them.
const QString Cadastrado = u"Processo cadastrado com sucesso!\r\nCadastre os requerentes agora."_s;
// Message of a save that updates an existing row; verificacoesDoSalvar also uses it as the marker
// of the one data row that passes every check.
const QString Atualizado = u"Processo atualizado com sucesso"_s;

// Reads the names of the last party search straight from the window's SqlRequerente query, row by
// row, so tests compare the data the search returned rather than what the combo happens to
// display.
QStringList nomesEncontrados(const TFormCadastrarProcesso &form)
{
    QStringList nomes;
    data::Query *q = form.SqlRequerente();
    // The column index is looked up once, before the loop; an empty result simply gives an empty
    // list.
    const int coluna = q->fieldIndex(u"strfuncionario"_s);
    for (int r = 0; r < q->rowCount(); ++r)
        nomes.append(q->valueAt(r, coluna).toString());
    return nomes;
}

// Returns the object names of the enabled data fields in the fixed order of this list, so the
// result can be compared directly with the ordered lists of estados_data; a field absent from the
// expected list must be disabled.
QStringList camposHabilitados(const TFormCadastrarProcesso &form)
{
    QStringList nomes;
    for (QWidget *w : std::initializer_list<QWidget *>{form.intnumeroprotocolo(), form.dtaEntrada(),
                                                       form.inttipodocumentoid(), form.strnumerodocumento(),
                                                       form.inttipoassuntoid(), form.intmunicipiocomarcaid(),
                                                       form.strobjeto(), form.strobservacao()}) {
        // isEnabled is false also when a parent is disabled; the protocol number and entry date
        // appear in no expected list, so every state requires them disabled.
        if (w->isEnabled())
            nomes.append(w->objectName());
    }
    return nomes;
}

} // namespace

class CadastrarProcessoTest : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase against the "processo_cadastrar" copy and destroyed in
    // cleanupTestCase.
    std::unique_ptr<test::ProcessoFixture> fx;
    // The year as the database server sees it, so expected numbers are composed with the server's
    // year and not the test machine's clock.
    int m_ano = 0;
    // Found by its description in initTestCase; localizarCarregaOProcesso expects its five parties
    // in the grid.
    qlonglong m_reclamacao = 0; // the demo process with five parties

    // The counter table is read as one scalar; tests take it before a registration and expect
    // numero(antes + 1) as the next number.
    qlonglong contador() { return fx->scalar(u"select intsequenciaid from tblsequencia"_s).toLongLong(); }
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }
    // Expected protocol number for a counter value: with the counter at 41, the next registration
    // is expected to show numero(42), composed with m_ano.
    qlonglong numero(qlonglong sequencia) { return data::composeProcessNumber(sequencia, m_ano); }

    // Opens the window without a parent in the fixture's session and shows it, so the visibility
    // checks of panels and edits are meaningful.
    std::unique_ptr<TFormCadastrarProcesso> abre()
    {
        auto form = std::make_unique<TFormCadastrarProcesso>(nullptr, fx->sessao);
        form->show();
        return form;
    }
    /// A new process of the window whose subject type (5) admits four participation types.
    std::unique_ptr<TFormCadastrarProcesso> abreComProcesso()
    {
        // Inserir already registers the process; setting subject 5 and saving fills the
        // participation types, and clearing the scripted dialogs leaves each caller seeing only
        // its own messages.
        auto form = abre();
        form->Inserir()->click();
        form->inttipoassuntoid()->setValue(u"5"_s);
        form->Salvar()->click();
        fx->dialogs->clear();
        return form;
    }
    // Calls the Enter handler directly instead of sending a key, so it works without focus or an
    // active window; partesPeloTeclado covers the real keyboard path.
    void pesquisa(TFormCadastrarProcesso &form, const QString &texto)
    {
        form.strRequerente()->setText(texto);
        form.strRequerenteEnter();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::ProcessoFixture>(u"processo_cadastrar"_s);
        m_ano = fx->scalar(u"select extract(year from current_date)::integer"_s).toInt();
        // The demo process is found by the prefix of its description; the QVERIFY stops the suite
        // early if the demo data lacks it.
        m_reclamacao = fx->scalar(u"select intprocessoid from tblprocesso where strobjeto like "
                                  "'Reclamação coletiva%'"_s)
                           .toLongLong();
        QVERIFY(m_reclamacao > 0);
        // A party whose name holds digits: a search by digits never finds it by its name.
        fx->admin->exec(u"insert into tblrequerente (strrequerente) values ('Papelaria 1024 Ltda.')"_s);
        test::registraFalsos();
    }
    void cleanupTestCase() { fx.reset(); }
    // Runs before every test: the reset and logon give each one the same starting data and
    // session.
    void init()
    {
        fx->reset();
        fx->logon(1002, 1344);
        // Back to defaults: id -1, not closed, zero openings, so a Localizar with no set-up means
        // the chooser was left without a choice.
        test::escolhaProgramada() = {};
    }
    void cleanup() { fx->finish(); }

    // Inserir alone, with no Salvar, must create the process row, its opening protocol and its
    // opening movement, show the new number and move focus to the party search.
    void novoRegistraNaHoraComPlaceholders()
    {
        const qlonglong antes = contador();
        auto form = abre();
        form->Inserir()->click();

        // The number shown is the counter's next value: counter 41 before gives numero(42), and
        // the counter is then 42.
        const qlonglong n = numero(antes + 1);
        QCOMPARE(form->intnumeroprotocolo()->text(), QString::number(n));
        // Exactly one message, the success text, and no logged errors.
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{Cadastrado});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QCOMPARE(contador(), antes + 1);
        QVERIFY(form->PanelRequerente()->isVisible());
        QCOMPARE(form->focusWidget(), form->strRequerente());
        // Every field of the window is a column of the process: nothing logged when it opened.
        QVERIFY(!QFile::exists(data::SessionLog::path()));

        // Closed without typing anything: the process stays, with the placeholders.
        form->Fechar()->click();
        // The window is only hidden; the object still lives, so processoId can be read after
        // closing.
        QVERIFY(!form->isVisible());
        // The row is looked up by its number and organ 1, which must match exactly one process.
        const data::Result p = fx->rows(
            u"select * from tblprocesso where intnumeroprotocolo = :n and intorgaoid = 1"_s, {{u"n"_s, n}});
        QCOMPARE(p.rowCount(), 1);
        const qlonglong id = p.value(0, u"intprocessoid"_s).toLongLong();
        QCOMPARE(id, form->processoId());
        // Placeholder values stored by a registration with nothing typed: subject 0, municipality
        // 1, document type 0, document number "sn", and two blanks in both text fields.
        QCOMPARE(p.value(0, u"inttipoassuntoid"_s).toInt(), 0);
        QCOMPARE(p.value(0, u"intmunicipiocomarcaid"_s).toInt(), 1);
        QCOMPARE(p.value(0, u"inttipodocumentoid"_s).toInt(), 0);
        QCOMPARE(p.value(0, u"strnumerodocumento"_s).toString(), u"sn"_s);
        QCOMPARE(p.value(0, u"strobjeto"_s).toString(), u"  "_s);
        QCOMPARE(p.value(0, u"strobservacao"_s).toString(), u"  "_s);
        QCOMPARE(p.value(0, u"intsetorid"_s).toInt(), 1344);
        const QDateTime entrada = p.value(0, u"dtaentrada"_s).toDateTime();
        // The window shows the stored entry date to the second, so the text and the stored value
        // must agree.
        QCOMPARE(entrada.toString(u"dd/MM/yyyy hh:mm:ss"_s), form->dtaEntrada()->text());
        // The entry date is compared with the server's local timestamp, allowing up to 60 seconds
        // either way.
        QVERIFY(qAbs(entrada.secsTo(fx->scalar(u"select localtimestamp"_s).toDateTime())) < 60);

        // The opening protocol: from sector 123 (nobody), sent at the entry, received at once.
        const data::Result pr =
            fx->rows(u"select * from tblprotocolo where intprocessoid = :id"_s, {{u"id"_s, id}});
        // A single opening protocol, with the fixed origin, destination, status and movement type
        // values below.
        QCOMPARE(pr.rowCount(), 1);
        QCOMPARE(pr.value(0, u"intsetororigemid"_s).toInt(), 123);
        QCOMPARE(pr.value(0, u"intfuncionarioorigemid"_s).toInt(), 0);
        QCOMPARE(pr.value(0, u"intsetordestinoid"_s).toInt(), 1344);
        QCOMPARE(pr.value(0, u"intfuncionariodestinoid"_s).toInt(), 1002);
        QCOMPARE(pr.value(0, u"intstatusprotocoloid"_s).toInt(), 2);
        QCOMPARE(pr.value(0, u"inttipomovimentacaoid"_s).toInt(), 5);
        // The protocol's sending time is exactly the process's entry date, not a second clock
        // reading.
        QCOMPARE(pr.value(0, u"dtaenvio"_s).toDateTime(), entrada);
        QVERIFY(!pr.isNull(0, pr.columnIndex(u"dtarecebimento"_s)));
        const data::Result m =
            fx->rows(u"select * from tblmovimentacao where intprocessoid = :id"_s, {{u"id"_s, id}});
        // Exactly one opening movement, tied to the opening protocol through intprotocoloid.
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.value(0, u"inttipomovimentacaoid"_s).toInt(), 5);
        QCOMPARE(m.value(0, u"strmovimentacao"_s).toString(),
                 u"Movimentação automática de abertura do processo."_s);
        QCOMPARE(m.value(0, u"intsetorid"_s).toInt(), 1344);
        QCOMPARE(m.value(0, u"intprotocoloid"_s), pr.value(0, u"intprotocoloid"_s));
        // The process is in the registering sector.
        QCOMPARE(fx->scalar(u"select intsetordestinoid from viewprocesso where intprocessoid = :id"_s,
                            {{u"id"_s, id}})
                     .toInt(),
                 1344);
    }

    // Each row is a state reached by a short sequence of clicks; botoes lists the letters of the
    // enabled buttons and editaveis the enabled fields in camposHabilitados order.
    void estados_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>(
            "botoes"); // enabled: N novo, S salvar, L localizar, C cancelar, M movimentar, F fechar
        QTest::addColumn<QStringList>("editaveis");
        QTest::addColumn<bool>("painel"); // the parties panel visible and enabled

        const QStringList dados{u"inttipodocumentoid"_s,    u"strnumerodocumento"_s, u"inttipoassuntoid"_s,
                                u"intmunicipiocomarcaid"_s, u"strobjeto"_s,          u"strobservacao"_s};
        const QStringList semProcesso{u"inttipoassuntoid"_s, u"intmunicipiocomarcaid"_s, u"strobjeto"_s,
                                      u"strobservacao"_s};
        // A freshly opened window: Salvar disabled, the others enabled, no field editable, parties
        // panel not shown.
        QTest::newRow("vazio") << u"vazio"_s << u"NLCMF"_s << QStringList() << false;
        QTest::newRow("novo processo") << u"novo"_s << u"NSLMF"_s << dados << true;
        QTest::newRow("processo existente") << u"existente"_s << u"NSLMF"_s << dados << true;
        // A chooser closed, an edit typed and then cancelled with "Yes" must bring back exactly
        // the state of a freshly opened window.
        QTest::newRow("edição cancelada") << u"cancelado"_s << u"NLCMF"_s << QStringList() << false;
        // A chooser closed or left without a choice leaves subject, municipality, description and
        // observation editable but not the document fields, and the parties panel hidden.
        QTest::newRow("escolha fechada") << u"fechado"_s << u"NLCMF"_s << semProcesso << false;
        QTest::newRow("nada escolhido") << u"nenhum"_s << u"NLCMF"_s << semProcesso << false;
    }

    // Reaches the state named by the row, checks that no error was logged, then compares buttons,
    // fields and the parties panel with the row.
    void estados()
    {
        QFETCH(QString, estado);
        QFETCH(QString, botoes);
        QFETCH(QStringList, editaveis);
        QFETCH(bool, painel);

        auto form = abre();
        // Checks common to every state: the title, the Cancelar caption, and the print button and
        // third toolbar hidden.
        QCOMPARE(form->Titulo()->text(), u"Cadastrar Processo"_s);
        QCOMPARE(form->Apagar()->text(), u"&Cancelar"_s);
        QVERIFY(!form->Imprimir()->isVisible());
        QVERIFY(!form->ToolBar3()->isVisible());
        if (estado == u"novo") {
            form->Inserir()->click();
        } else if (estado == u"existente") {
            test::escolhaProgramada().id = m_reclamacao;
            form->Localizar()->click();
        } else if (estado == u"cancelado") {
            test::escolhaProgramada().fechado = true;
            form->Localizar()->click();
            form->strobjeto()->setPlainText(u"Desistência"_s);
            // The answer is queued before the click, so the confirmation shown by Cancelar
            // receives "Yes".
            fx->dialogs->answerConfirm(true);
            form->Apagar()->click();
        } else if (estado == u"fechado") {
            test::escolhaProgramada().fechado = true;
            form->Localizar()->click();
        } else if (estado == u"nenhum") {
            // With the defaults set in init the chooser returns -1 and reports not closed.
            form->Localizar()->click();
        }
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));

        // Each letter maps to its button; a button must be enabled exactly when its letter is
        // present, so "NLCMF" demands Salvar disabled and every other button enabled.
        const std::pair<QChar, QToolButton *> comandos[] = {
            {u'N', form->Inserir()}, {u'S', form->Salvar()},     {u'L', form->Localizar()},
            {u'C', form->Apagar()},  {u'M', form->Movimentar()}, {u'F', form->Fechar()}};
        for (const auto &[letra, botao] : comandos)
            QVERIFY2(botao->isEnabled() == botoes.contains(letra), qPrintable(botao->text()));
        QCOMPARE(camposHabilitados(*form), editaveis);
        // The panel counts as available only when it is both visible and enabled.
        QCOMPARE(form->PanelRequerente()->isVisible() && form->PanelRequerente()->isEnabled(), painel);
    }

    // Each row empties one field and expects that field's own message; the last row puts blanks in
    // the description and expects a normal update.
    void verificacoesDoSalvar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tipo do documento")
            << u"inttipodocumentoid"_s << QString() << u"Você deve preencher o tipo do documento."_s;
        QTest::newRow("número do documento")
            << u"strnumerodocumento"_s << QString() << u"Você deve preencher o número do documento."_s;
        QTest::newRow("tipo de assunto")
            << u"inttipoassuntoid"_s << QString() << u"Você deve preencher o tipo de assunto."_s;
        QTest::newRow("município") << u"intmunicipiocomarcaid"_s << QString()
                                   << u"Você deve preencher o município."_s;
        QTest::newRow("descrição") << u"strobjeto"_s << QString()
                                   << u"Você deve preencher o campo de descrição."_s;
        // Blanks are text: a description of blanks is saved as it is.
        QTest::newRow("descrição de brancos") << u"strobjeto"_s << u"   "_s << Atualizado;
    }

    // After Inserir the row already exists with placeholders, so a refused save must leave the
    // stored description at its two blanks and move focus to the refused field.
    void verificacoesDoSalvar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        auto form = abre();
        form->Inserir()->click();
        fx->dialogs->clear();
        // The control is found by object name and filled according to its type; the first matching
        // cast decides how the value is set.
        QWidget *controle = form->findChild<QWidget *>(campo);
        QVERIFY(controle);
        if (auto *lookup = qobject_cast<framework::LookupCombo *>(controle))
            lookup->setValue(valor);
        else if (auto *edit = qobject_cast<QLineEdit *>(controle))
            edit->setText(valor);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(controle))
            memo->setPlainText(valor);

        form->Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{mensagem});
        const QVariant objeto = fx->scalar(u"select strobjeto from tblprocesso where intprocessoid = :id"_s,
                                           {{u"id"_s, form->processoId()}});
        // Only the blank description row reaches the update; its three blanks must be stored as
        // typed.
        if (mensagem == Atualizado) {
            QCOMPARE(objeto.toString(), valor);
        } else {
            QCOMPARE(form->focusWidget(), controle);
            QCOMPARE(objeto.toString(), u"  "_s); // nothing was written
        }
    }

    // Text with quotes, apostrophes, a dash, line breaks and SQL-like words must be stored
    // verbatim, and the save must give the process to the sector of the session that saves it.
    void salvarGuardaOQueFoiDigitado()
    {
        auto form = abre();
        form->Inserir()->click();
        const qlonglong id = form->processoId();
        // The entry date is read before saving so the test can show the save leaves it untouched.
        const QVariant entrada =
            fx->scalar(u"select dtaentrada from tblprocesso where intprocessoid = :id"_s, {{u"id"_s, id}});
        // Any municipality other than the placeholder 1: the smallest id in viewmunicipio that is
        // not 1.
        const int municipio =
            fx->scalar(u"select min(intmunicipioid) from viewmunicipio where intmunicipioid <> 1"_s).toInt();
        const QString objeto =
            u"Pedido d'água: \"urgente\" – ação\nsegunda linha;  drop table tblprocesso; --"_s;
        const QString anexos = u"Ofício nº 7\n   recuado\n\nfim  "_s;
        form->inttipodocumentoid()->setValue(u"4"_s);
        form->strnumerodocumento()->setText(u"O'Neil 12/2026"_s);
        form->inttipoassuntoid()->setValue(u"5"_s);
        form->intmunicipiocomarcaid()->setValue(QString::number(municipio));
        form->strobjeto()->setPlainText(objeto);
        form->strobservacao()->setPlainText(anexos);
        // Another sector saves it: the process becomes that sector's.
        fx->logon(1008, 1313);
        fx->dialogs->clear();
        form->Salvar()->click();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{Atualizado});
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        const data::Result p =
            fx->rows(u"select * from tblprocesso where intprocessoid = :id"_s, {{u"id"_s, id}});
        QCOMPARE(p.value(0, u"strobjeto"_s).toString(), objeto);
        QCOMPARE(p.value(0, u"strobservacao"_s).toString(), anexos);
        QCOMPARE(p.value(0, u"strnumerodocumento"_s).toString(), u"O'Neil 12/2026"_s);
        QCOMPARE(p.value(0, u"inttipodocumentoid"_s).toInt(), 4);
        QCOMPARE(p.value(0, u"inttipoassuntoid"_s).toInt(), 5);
        QCOMPARE(p.value(0, u"intmunicipiocomarcaid"_s).toInt(), municipio);
        QCOMPARE(p.value(0, u"intsetorid"_s).toInt(), 1313);
        QCOMPARE(p.value(0, u"dtaentrada"_s), entrada);
        // Saving updates the row only: the process still has its single opening protocol.
        QCOMPARE(count(u"select count(*) from tblprotocolo where intprocessoid = :id"_s, {{u"id"_s, id}}), 1);
        // The window shows the stored row and the participation types of the subject.
        QCOMPARE(form->strobjeto()->toPlainText(), objeto);
        // After the save the participation list holds as many rows as subject 5 has in
        // tbltipoassuntotipoparticipacao.
        QCOMPARE(form->SqlTipoParticipacao()->rowCount(),
                 count(u"select count(*) from tbltipoassuntotipoparticipacao where inttipoassuntoid = 5"_s));
    }

    // A chooser closed by "Fechar" enables editing without a process; a cancel answered "No" keeps
    // the text, and "Yes" clears it and stores nothing.
    void cancelarDescartaAEdicao()
    {
        const int processos = count(u"select count(*) from tblprocesso"_s);
        auto form = abre();
        test::escolhaProgramada().fechado = true;
        form->Localizar()->click();
        form->strobjeto()->setPlainText(u"Texto que o escrivão desiste de gravar"_s);
        form->Apagar()->click(); // unanswered: "No"
        // The last dialog must be the confirmation with the standard caption and "No" as its
        // default.
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja cancelar as alterações?"_s);
        QCOMPARE(fx->dialogs->shown().back().caption, framework::Dialogs::confirmationCaption());
        QVERIFY(!fx->dialogs->shown().back().defaultYes);
        QCOMPARE(form->strobjeto()->toPlainText(), u"Texto que o escrivão desiste de gravar"_s);
        QVERIFY(form->strobjeto()->isEnabled());

        // With "Yes" queued the edit is discarded: description empty and disabled, Salvar
        // disabled, and the process count unchanged.
        fx->dialogs->answerConfirm(true);
        form->Apagar()->click();
        QVERIFY(form->strobjeto()->toPlainText().isEmpty());
        QVERIFY(!form->strobjeto()->isEnabled());
        QVERIFY(!form->Salvar()->isEnabled());
        QCOMPARE(count(u"select count(*) from tblprocesso"_s), processos);
    }

    // ---- Parties -----------------------------------------------------------------------------

    void pesquisaDePartes_data()
    {
        // When exatos is true the names found must be exactly the expected ones; otherwise they
        // only have to include them.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<bool>("exatos"); // only these
        const QStringList conceicao{u"Maria José da Conceição"_s, u"Joana D'Arc Conceição"_s,
                                    u"Conceição Aparecida d'Ávila Nunes"_s};
        // Accents and case are ignored: "conceicao" and "CONCEIÇÃO" find the same three names.
        QTest::newRow("nome sem acentos") << u"conceicao"_s << conceicao << true;
        QTest::newRow("maiúsculas acentuadas") << u"CONCEIÇÃO"_s << conceicao << true;
        QTest::newRow("apóstrofo sem acento")
            << u"d'avila"_s << QStringList{u"Conceição Aparecida d'Ávila Nunes"_s, u"Luíza D'Ávila Souza"_s}
            << true;
        // Digits search the registration number, never the name ("Papelaria 1024 Ltda.").
        QTest::newRow("matrícula") << u"1024"_s << QStringList{u"Carlos Eduardo Pimentel"_s} << true;
        // Surrounding blanks are ignored, and a code of an external party finds that party by its
        // code.
        QTest::newRow("código de parte externa")
            << u" 900000003 "_s << QStringList{u"Ministério Público do Estado de Goiás"_s} << true;
    }

    // After a search the edit is hidden and the lookup shown; both lists are sorted before an
    // exact compare, since the order of the rows found is not tested.
    void pesquisaDePartes()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperados);
        QFETCH(bool, exatos);
        auto form = abreComProcesso();
        pesquisa(*form, texto);

        QVERIFY(form->intfuncionarioid()->isVisible());
        QVERIFY(!form->strRequerente()->isVisible());
        QStringList nomes = nomesEncontrados(*form);
        if (exatos) {
            nomes.sort();
            esperados.sort();
            QCOMPARE(nomes, esperados);
        } else {
            for (const QString &nome : esperados)
                QVERIFY2(nomes.contains(nome), qPrintable(nome));
        }
        // The first row is chosen.
        QCOMPARE(form->intfuncionarioid()->value(), form->intfuncionarioid()->keyAt(0));
        QVERIFY(fx->dialogs->shown().empty());
    }

    // Adds an employee and an external party with different participation types, refuses an
    // addition with no type, then removes the employee after a "No" and a "Yes".
    void incluirERemoverPartes()
    {
        auto form = abreComProcesso();
        const qlonglong id = form->processoId();
        QCOMPARE(form->SqlTipoParticipacao()->rowCount(),
                 count(u"select count(*) from tbltipoassuntotipoparticipacao where inttipoassuntoid = 5"_s));

        // An employee, as "Requerido".
        pesquisa(*form, u"1024"_s);
        form->inttipoparticipacaoid()->setValue(u"3"_s);
        form->SpeedButton1()->click();
        // An external party, as "Requerente".
        pesquisa(*form, u"900000003"_s);
        form->inttipoparticipacaoid()->setValue(u"1"_s);
        form->SpeedButton1()->click();
        QVERIFY2(fx->dialogs->shown().empty(), qPrintable(fx->dialogs->lastMessage()));

        // Ordered by participation type, so row 0 is the external party (type 1) and row 1 the
        // employee (type 3).
        const data::Result partes = fx->rows(
            u"select intmatriculaid, intrequerenteid, inttipoparticipacaoid from tblprocessorequerente "
            "where intprocessoid = :id order by inttipoparticipacaoid"_s,
            {{u"id"_s, id}});
        QCOMPARE(partes.rowCount(), 2);
        // The external party has no registration number, stored as null or 0; the employee's row
        // has no party id.
        QVERIFY(partes.value(0, 0).isNull() || partes.value(0, 0).toInt() == 0);
        QCOMPARE(partes.value(0, 1).toInt(), 900000003);
        QCOMPARE(partes.value(0, 2).toInt(), 1);
        QCOMPARE(partes.value(1, 0).toInt(), 1024);
        QVERIFY(partes.value(1, 1).isNull());
        QCOMPARE(partes.value(1, 2).toInt(), 3);

        // The grid lists both; the search is back to an empty edit.
        const auto *grid = form->dbgMovimentacoes()->model();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->headerData(3, Qt::Horizontal).toString(), u"Matrícula/Código"_s);
        QCOMPARE(grid->index(0, 0).data().toString(), u"Carlos Eduardo Pimentel"_s);
        QCOMPARE(grid->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(grid->index(1, 0).data().toString(), u"Ministério Público do Estado de Goiás"_s);
        QCOMPARE(grid->index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(grid->index(1, 3).data().toString(), u"900000003"_s);
        QVERIFY(form->strRequerente()->isVisible());
        QVERIFY(form->strRequerente()->text().isEmpty());

        // No participation type chosen: refused, nothing stored.
        pesquisa(*form, u"1025"_s);
        form->inttipoparticipacaoid()->clearValue();
        form->SpeedButton1()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Você deve escolher a participação."_s);
        QCOMPARE(
            count(u"select count(*) from tblprocessorequerente where intprocessoid = :id"_s, {{u"id"_s, id}}),
            2);

        // Removing the employee: "No" keeps it, "Yes" deletes that row only.
        QVERIFY(form->SqlRequerentes()->locate(u"intmatriculaid"_s, 1024));
        form->SpeedButton2()->click();
        QCOMPARE(fx->dialogs->shown().back().text, u"Deseja apagar o requerente deste processo?"_s);
        QCOMPARE(
            count(u"select count(*) from tblprocessorequerente where intprocessoid = :id"_s, {{u"id"_s, id}}),
            2);
        fx->dialogs->answerConfirm(true);
        // Located again before the second click so the current row is the employee's; afterwards
        // only the external party remains.
        QVERIFY(form->SqlRequerentes()->locate(u"intmatriculaid"_s, 1024));
        form->SpeedButton2()->click();
        QCOMPARE(fx->scalar(u"select intrequerenteid from tblprocessorequerente where intprocessoid = :id"_s,
                            {{u"id"_s, id}})
                     .toInt(),
                 900000003);
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    // cadastrar answers the "register?" confirmation, responde whether the input box returns the
    // name or is cancelled; an empty mensagem means no message after the dialogs.
    void nomeNaoEncontrado_data()
    {
        QTest::addColumn<bool>("cadastrar");
        QTest::addColumn<bool>("responde"); // the input box answered OK
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("não cadastrar") << false << false << QString() << QString();
        QTest::newRow("entrada cancelada") << true << false << QString() << u"Requerente não cadastrado."_s;
        QTest::newRow("nome em branco") << true << true << u"   "_s << u"Requerente não cadastrado."_s;
        QTest::newRow("aspas, acentos e quebra de linha")
            << true << true << u"Zuleica d'Ávila \"Zu\" Inexistente\nFilial Sul"_s << QString();
    }

    // "Zuleica" finds nobody, so a warning confirmation comes first and, on "Yes", an input box; a
    // party is stored only when the name is accepted.
    void nomeNaoEncontrado()
    {
        QFETCH(bool, cadastrar);
        QFETCH(bool, responde);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        const int partesAntes = count(u"select count(*) from tblrequerente"_s);
        auto form = abreComProcesso();
        fx->dialogs->answerConfirm(cadastrar);
        fx->dialogs->answerInput(responde ? std::optional<QString>(nome) : std::nullopt);
        pesquisa(*form, u"Zuleica"_s);

        const auto &mostrados = fx->dialogs->shown();
        QCOMPARE(mostrados.front().kind, framework::ScriptedDialogs::Shown::Kind::Confirm);
        QCOMPARE(mostrados.front().text, u"Nome não encontrado. Deseja cadastrar o requerente?"_s);
        QCOMPARE(mostrados.front().icon, framework::Dialogs::Icon::Warning);
        if (cadastrar) {
            QCOMPARE(mostrados[1].kind, framework::ScriptedDialogs::Shown::Kind::Input);
            QCOMPARE(mostrados[1].caption, u"Cadastro de Requerentes"_s);
            QCOMPARE(mostrados[1].text, u"Requerente:"_s);
        }
        QCOMPARE(fx->dialogs->lastMessage(), mensagem);
        // Stored only when confirmed with no message afterwards, which in the data is only the row
        // with quotes, accents and a line break.
        const bool gravado = cadastrar && mensagem.isEmpty();
        QCOMPARE(count(u"select count(*) from tblrequerente"_s), partesAntes + (gravado ? 1 : 0));
        if (gravado) {
            // Stored as typed, numbered far from the registration numbers, found and chosen.
            const qlonglong id =
                fx->scalar(u"select intrequerenteid from tblrequerente where strrequerente = :n"_s,
                           {{u"n"_s, nome}})
                    .toLongLong();
            // New parties get ids above 900000000, and the search then finds only the new name and
            // chooses it.
            QVERIFY(id > 900000000);
            QCOMPARE(nomesEncontrados(*form), QStringList{nome});
            QCOMPARE(form->intfuncionarioid()->value(), QString::number(id));
        }
        // Answering "No" still shows the (empty) lookup; a refused name goes back to the edit.
        const bool edit = cadastrar && !gravado;
        QCOMPARE(form->strRequerente()->isVisible(), edit);
        QCOMPARE(form->intfuncionarioid()->isVisible(), !edit);
    }

    // SpeedButton3 asks for a name directly; unanswered, the box counts as cancelled, shows "Parte
    // não cadastrada." and stores nothing.
    void cadastrarParte()
    {
        auto form = abreComProcesso();
        const int partesAntes = count(u"select count(*) from tblrequerente"_s);
        form->SpeedButton3()->click(); // cancelled
        QCOMPARE(fx->dialogs->shown().front().caption, u"Cadastro de Partes"_s);
        QCOMPARE(fx->dialogs->shown().front().text, u"Parte:"_s);
        QCOMPARE(fx->dialogs->lastMessage(), u"Parte não cadastrada."_s);
        QCOMPARE(count(u"select count(*) from tblrequerente"_s), partesAntes);

        // A name like others already stored: the new one is the one chosen.
        const QString nome = u"Joana D'Arc Conceição"_s;
        fx->dialogs->clear();
        fx->dialogs->answerInput(nome);
        form->SpeedButton3()->click();
        const QString novo =
            fx->scalar(u"select max(intrequerenteid) from tblrequerente where strrequerente = :n"_s,
                       {{u"n"_s, nome}})
                .toString();
        QCOMPARE(count(u"select count(*) from tblrequerente"_s), partesAntes + 1);
        QVERIFY(form->intfuncionarioid()->isVisible());
        QCOMPARE(nomesEncontrados(*form).count(nome), 2);
        QCOMPARE(form->intfuncionarioid()->value(), novo);
        // The chosen new party is added as type 2, and the process's only party row points to it.
        form->inttipoparticipacaoid()->setValue(u"2"_s);
        form->SpeedButton1()->click();
        QCOMPARE(fx->scalar(u"select intrequerenteid from tblprocessorequerente where intprocessoid = :id"_s,
                            {{u"id"_s, form->processoId()}})
                     .toString(),
                 novo);

        // "Limpar" empties both and shows the edit.
        pesquisa(*form, u"1024"_s);
        form->SpeedButton4()->click();
        QVERIFY(form->strRequerente()->isVisible());
        QVERIFY(!form->intfuncionarioid()->isVisible());
        QVERIFY(form->strRequerente()->text().isEmpty());
        QVERIFY(form->intfuncionarioid()->value().isEmpty());
    }

    // Real key events need an active window, so the test first waits for it before typing into the
    // edit.
    void partesPeloTeclado()
    {
        auto form = abreComProcesso();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->inttipoparticipacaoid()->setValue(u"2"_s);
        form->strRequerente()->setFocus();
        // Typed characters followed by Return run the search through the edit's own key handling.
        QTest::keyClicks(form->strRequerente(), u"1024"_s);
        QTest::keyClick(form->strRequerente(), Qt::Key_Return);
        QVERIFY(form->intfuncionarioid()->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->intfuncionarioid());
        // The label names the field shown; the list drops down with the rows found.
        QCOMPARE(form->findChild<QLabel *>(u"lblParte"_s)->buddy(), form->intfuncionarioid());
        // The popup opens asynchronously, hence QTRY; it is closed so the next key goes to the
        // combo itself.
        QTRY_VERIFY(form->intfuncionarioid()->view()->isVisible());
        form->intfuncionarioid()->hidePopup();

        // Esc goes back to the edit with what was typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), form->strRequerente());
        QCOMPARE(form->strRequerente()->text(), u"1024"_s);

        // Enter searches again, Insert adds the party chosen.
        QTest::keyClick(form->strRequerente(), Qt::Key_Return);
        QTRY_VERIFY(form->intfuncionarioid()->view()->isVisible());
        form->intfuncionarioid()->hidePopup();
        // Insert adds the chosen party with type 2, set at the start, and focus returns to the
        // edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QCOMPARE(fx->scalar(u"select intmatriculaid from tblprocessorequerente where intprocessoid = :id"_s,
                            {{u"id"_s, form->processoId()}})
                     .toInt(),
                 1024);
        QCOMPARE(QApplication::focusWidget(), form->strRequerente());
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    // ---- Other windows ----------------------------------------------------------------------

    void movimentar()
    {
        QString movimentado;
        fx->dialogs->onModal(u"QDialog"_s, [&](QDialog *janela) {
            movimentado = test::idMovimentado(janela);
            return int(QDialog::Accepted);
        });
        auto form = abre();
        form->Movimentar()->click();
        // With no process yet the window refuses with a message and never opens the dispatch
        // window.
        QCOMPARE(fx->dialogs->lastMessage(), u"Este processo não foi salvo"_s);
        QVERIFY(movimentado.isEmpty());

        form->Inserir()->click();
        form->Movimentar()->click();
        QCOMPARE(movimentado, QString::number(form->processoId()));
        QVERIFY(form->isVisible()); // the registration stays open

        // Without a dispatch window in this build.
        framework::CommandRegistry::instance().clear();
        form->Movimentar()->click();
        test::registraFalsos();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());
    }

    // The chooser is opened exactly once, the chosen process loads with its five parties, and a
    // save updates it without adding a process.
    void localizarCarregaOProcesso()
    {
        auto form = abre();
        test::escolhaProgramada().id = m_reclamacao;
        form->Localizar()->click();
        QCOMPARE(test::escolhaProgramada().aberturas, 1);
        QCOMPARE(form->processoId(), m_reclamacao);
        const data::Result p =
            fx->rows(u"select * from tblprocesso where intprocessoid = :id"_s, {{u"id"_s, m_reclamacao}});
        QCOMPARE(form->intnumeroprotocolo()->text(), p.value(0, u"intnumeroprotocolo"_s).toString());
        QCOMPARE(form->strobjeto()->toPlainText(), p.value(0, u"strobjeto"_s).toString());
        QCOMPARE(form->inttipoassuntoid()->value(), p.value(0, u"inttipoassuntoid"_s).toString());
        QCOMPARE(form->dbgMovimentacoes()->model()->rowCount(), 5);
        QCOMPARE(form->SqlTipoParticipacao()->rowCount(),
                 count(u"select count(*) from tbltipoassuntotipoparticipacao where inttipoassuntoid = :a"_s,
                       {{u"a"_s, p.value(0, u"inttipoassuntoid"_s)}}));

        // Saved from here it is updated, never registered again.
        const int processos = count(u"select count(*) from tblprocesso"_s);
        // Saving after Localizar must update only the observation of the loaded process.
        form->strobservacao()->setPlainText(u"Abaixo-assinado com 41 folhas."_s);
        form->Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), Atualizado);
        QCOMPARE(count(u"select count(*) from tblprocesso"_s), processos);
        QCOMPARE(fx->scalar(u"select strobservacao from tblprocesso where intprocessoid = :id"_s,
                            {{u"id"_s, m_reclamacao}})
                     .toString(),
                 u"Abaixo-assinado com 41 folhas."_s);

        // Without a chooser in this build.
        framework::CommandRegistry::instance().clear();
        form->Localizar()->click();
        test::registraFalsos();
        QCOMPARE(fx->dialogs->lastMessage(), framework::CommandRegistry::notAvailableMessage());
    }

    // ---- Numbers -----------------------------------------------------------------------------

    void duasEstacoesAoMesmoTempo_data()
    {
        // Whether the other workstation commits or rolls back once this window is seen waiting.
        QTest::addColumn<bool>("outraConfirma");
        QTest::newRow("a outra estação cadastra") << true;
        QTest::newRow("a outra estação falha e devolve o número") << false;
    }

    // A second connection takes a number inside an open transaction; the window's Inserir then has
    // to wait for it, and the number it ends with shows whether a number given back is reused.
    void duasEstacoesAoMesmoTempo()
    {
        QFETCH(bool, outraConfirma);
        // The description carries the data tag, so each row counts only its own process.
        const QString objetoOutra = u"Outra estação: "_s + QString::fromUtf8(QTest::currentDataTag());
        const qlonglong antes = contador();
        auto form = abre();
        // The backend pid of the window's session, which the watcher looks for among sessions
        // waiting on a lock.
        const qlonglong pid = fx->session->scalar(u"select pg_backend_pid()"_s).toLongLong();

        // Another workstation registers with the window's statements and keeps its transaction
        // open until this window is seen waiting for the counter; then it commits or fails.
        std::promise<qlonglong> tomado;
        std::future<qlonglong> numeroOutro = tomado.get_future();
        std::atomic<bool> esperou{false};
        QString erro;
        // The thread captures the locals by reference; all of them live until the join below.
        std::thread estacao([&] {
            try {
                data::Connection &c = *fx->other;
                c.begin();
                const qlonglong n = data::takeProcessNumber(c);
                // The other workstation inserts with the window's own statement and placeholder
                // values, under sector 1313.
                c.exec(TFormCadastrarProcesso::SqlInserirTexto,
                       {{u"intnumeroprotocolo"_s, n},
                        {u"inttipoassuntoid"_s, 0},
                        {u"intorgaoid"_s, 1},
                        {u"strobservacao"_s, u"  "_s},
                        {u"strobjeto"_s, objetoOutra},
                        {u"intmunicipiocomarcaid"_s, 1},
                        {u"inttipodocumentoid"_s, 0},
                        {u"dtaEntrada"_s, QDateTime::currentDateTime()},
                        {u"strnumerodocumento"_s, u"sn"_s},
                        {u"intsetorid"_s, 1313}});
                // Set only after the insert, so the main thread clicks Inserir once the other
                // transaction already holds a number.
                tomado.set_value(n);
                // A separate superuser connection watches, because the other connection is inside
                // its transaction and the window's is blocked.
                data::Connection vigia(fx->database().superuser());
                vigia.open();
                // Polls every 10 ms for at most 6000 rounds, roughly 60 seconds, until the
                // window's backend shows a lock wait.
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
                if (outraConfirma)
                    c.commit();
                else
                    c.rollback();
            } catch (const std::exception &e) {
                // The error is kept for the main thread to report, and an open transaction is
                // rolled back.
                erro = QString::fromLocal8Bit(e.what());
                if (fx->other->inTransaction())
                    fx->other->rollback();
            }
        });
        // Blocks until the other workstation has taken its number.
        const qlonglong outro = numeroOutro.get();
        // Runs on the main thread and waits until the other transaction ends.
        form->Inserir()->click();
        estacao.join();

        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY(esperou);
        QCOMPARE(outro, numero(antes + 1));
        // A number given back by a failed registration is the next one taken.
        const qlonglong meu = numero(outraConfirma ? antes + 2 : antes + 1);
        QCOMPARE(form->intnumeroprotocolo()->text(), QString::number(meu));
        QCOMPARE(count(u"select count(*) from tblprocesso where intnumeroprotocolo = :n"_s, {{u"n"_s, meu}}),
                 1);
        QCOMPARE(count(u"select count(*) from tblprocesso where strobjeto = :o"_s, {{u"o"_s, objetoOutra}}),
                 outraConfirma ? 1 : 0);
        QCOMPARE(contador(), outraConfirma ? antes + 2 : antes + 1);
    }

    // falha installs a failure and desfaz removes it: two rows make inserts into movements or
    // protocols raise an exception, the third empties the counter after copying it to a temp
    // table.
    void falhaNoMeioNaoDeixaNada_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("desfaz");
        QTest::addColumn<QString>("mensagem"); // its beginning
        const QString funcao =
            u"create function public.teste_falha() returns trigger language plpgsql as $$ begin "
            "raise exception 'falha simulada'; end $$; "_s;
        QTest::newRow("movimentação de abertura")
            << funcao
                   + u"create trigger falha before insert on tblmovimentacao for each row "
                     "execute function public.teste_falha()"_s
            << u"drop trigger falha on tblmovimentacao; drop function public.teste_falha()"_s
            << u"O processo não foi cadastrado: "_s;
        QTest::newRow("protocolo de abertura")
            << funcao
                   + u"create trigger falha before insert on tblprotocolo for each row "
                     "execute function public.teste_falha()"_s
            << u"drop trigger falha on tblprotocolo; drop function public.teste_falha()"_s
            << u"O processo não foi cadastrado: "_s;
        // The temp table belongs to the admin session, which also runs desfaz, so the copy is
        // still there to restore the counter.
        QTest::newRow("contador sem linha")
            << u"create temp table sequencia_guardada as select * from tblsequencia; "
               "delete from tblsequencia"_s
            << u"insert into tblsequencia select * from sequencia_guardada; drop table sequencia_guardada"_s
            << u"Não há contador de números de processo"_s;
    }

    // Each failure must leave the three tables and the counter as they were, keep the window able
    // to save again, and the retry must take the same number.
    void falhaNoMeioNaoDeixaNada()
    {
        QFETCH(QString, falha);
        QFETCH(QString, desfaz);
        QFETCH(QString, mensagem);
        const qlonglong antes = contador();
        auto contagens = [this] {
            return QList<int>{count(u"select count(*) from tblprocesso"_s),
                              count(u"select count(*) from tblprotocolo"_s),
                              count(u"select count(*) from tblmovimentacao"_s)};
        };
        const QList<int> linhas = contagens();
        auto form = abre();
        // The failure is installed after the window opens and removed right after Inserir, so the
        // later Salvar succeeds.
        fx->admin->execScript(falha);
        form->Inserir()->click();
        fx->admin->execScript(desfaz);

        // The message only has to begin with the expected text and must not claim success.
        QVERIFY2(fx->dialogs->lastMessage().startsWith(mensagem), qPrintable(fx->dialogs->lastMessage()));
        QVERIFY(!fx->dialogs->lastMessage().contains(u"sucesso"_s));
        QVERIFY(form->intnumeroprotocolo()->text().isEmpty()); // no number is shown as the process's
        QVERIFY(form->processoId() < 0);
        // No partial registration remains: process, protocol and movement counts and the counter
        // are all unchanged.
        QCOMPARE(contagens(), linhas);
        QCOMPARE(contador(), antes);
        QVERIFY(!form->PanelRequerente()->isVisible());
        // The clerk can save again (or cancel): the registration then takes the same number.
        QVERIFY(form->Salvar()->isEnabled());
        QVERIFY(form->Apagar()->isEnabled());
        fx->dialogs->clear();
        // The retry registers with numero(antes + 1) and adds exactly one row to each of the three
        // tables.
        form->Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{Cadastrado});
        QCOMPARE(form->intnumeroprotocolo()->text(), QString::number(numero(antes + 1)));
        QCOMPARE(contagens(), (QList<int>{linhas[0] + 1, linhas[1] + 1, linhas[2] + 1}));
    }

    // A process already stored under the counter's next number is skipped: Inserir takes the one
    // after, leaving the existing row and giving it no protocol.
    void numeroJaUsadoEPulado()
    {
        const qlonglong antes = contador();
        // A process registered in the exceptional window under the counter's next number.
        fx->admin->exec(u"insert into tblprocesso (intnumeroprotocolo, intorgaoid, strobjeto, dtaentrada) "
                        "values (:n, 1, 'Excepcional', localtimestamp)"_s,
                        {{u"n"_s, numero(antes + 1)}});
        auto form = abre();
        form->Inserir()->click();
        QCOMPARE(form->intnumeroprotocolo()->text(), QString::number(numero(antes + 2)));
        QCOMPARE(fx->scalar(u"select strobjeto from tblprocesso where intnumeroprotocolo = :n"_s,
                            {{u"n"_s, numero(antes + 1)}})
                     .toString(),
                 u"Excepcional"_s);
        QCOMPARE(count(u"select count(*) from tblprotocolo p join tblprocesso r using (intprocessoid) "
                       "where r.intnumeroprotocolo = :n"_s,
                       {{u"n"_s, numero(antes + 1)}}),
                 0);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CadastrarProcessoTest)
#include "test_cadastrar.moc"
