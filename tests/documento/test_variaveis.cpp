// SPDX-License-Identifier: GPL-3.0-or-later
// Variables and groups of templates against a copy of the demo database: names stored without
// accents and unique, a database variable refused without its database, the type box enabling
// the query, and "&Testa SQL" on the application database, on dbquorim (opened on first use, and
// failing clearly when it cannot be reached) and on the personnel database, never writing.

#include "DocumentoFixture.h"
#include "LazyConnection.h"

#include "CommandRegistry.h"
#include "DataEdit.h"
#include "DocumentoGrupo.h"
#include "DocumentoVariavel.h"
#include "Query.h"
#include "RadioGroup.h"
#include "RegistroDocumento.h"
#include "ValueCheckBox.h"

#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::TFormDocumentoGrupo;
using orvel::documento::TFormDocumentoVariavel;

// Each test starts from a reset copy of the demo database. The session's second connection points
// at the shared lazy dbquorim connection, so tests that swap it in are undone by init before the
// next test.
class VariaveisTest : public QObject
{
    Q_OBJECT

private:
    // Owns the database copy, the session and the recorded dialogs. It is built once per run and
    // reset before every test.
    std::unique_ptr<test::DocumentoFixture> fx;
    // Created once per run with only its parameters set. The window is expected to open it the
    // first time a query needs it. It must go before fx, whose database supplied those parameters.
    std::unique_ptr<data::LazyConnection> quorim;

    // Runs a scalar query and converts it to int. The tests compare counts taken before and after
    // an action to prove that a refused save or a tested query wrote nothing.
    int count(const QString &sql, const data::Params &params = {}) { return fx->scalar(sql, params).toInt(); }

    // Fills a new record the way a user would, in this order: press Inserir so the controls are
    // cleared for a new row, then the name, the type box, the database item and the query text.
    // The type box is clicked only when banco is true, because a click toggles it. An item of -1
    // leaves no database chosen.
    void novaVariavel(TFormDocumentoVariavel &form, const QString &nome, bool banco, int itemBanco,
                      const QString &sql = {})
    {
        form.Inserir()->click();
        form.strdocumentovariavel()->setText(nome);
        if (banco)
            form.boltipo()->click();
        form.strBanco()->setItemIndex(itemBanco);
        form.strsql()->setPlainText(sql);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::DocumentoFixture>(u"documento_variaveis"_s);
        // dbquorim is not opened by the test: the window opens it when first needed.
        quorim = std::make_unique<data::LazyConnection>(u"dbquorim"_s);
        // Only the parameters are given here; nothing is opened until a query needs the
        // connection.
        quorim->setParams(fx->database().quorim());
    }
    void cleanupTestCase()
    {
        // Released before fx, because its parameters came from the fixture's database.
        quorim.reset();
        fx.reset();
    }
    void init()
    {
        fx->reset();
        // Re-pointed every time because testaSql may leave the session on a local, unreachable
        // connection.
        fx->sessao.conexao2 = quorim.get();
    }
    void cleanup() { fx->finish(); }

    // Each row names the typed text, whether the type box is checked, the database radio item, the
    // expected last message (empty means saved), the stored name and the stored database letter.
    // For example, "  nome do servidor   público " is expected to be trimmed, to have its runs of
    // blanks reduced to one, to be upper-cased and to lose its accent, giving "NOME DO SERVIDOR
    // PUBLICO". A database item chosen with the type box unchecked is still stored as its letter,
    // as the Q row shows.
    void savesVariables_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("banco");
        QTest::addColumn<int>("item");        // radio item, -1 for none
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("letra");
        QTest::newRow("typed, accents removed") << u"  nome do servidor   público "_s << false << 0
                                                << QString() << u"NOME DO SERVIDOR PUBLICO"_s << u"O"_s;
        QTest::newRow("typed with Quorim left")
            << u"numero da pauta"_s << false << 1 << QString() << u"NUMERO DA PAUTA"_s << u"Q"_s;
        QTest::newRow("database on Nirvo")
            << u"ramal do setor"_s << true << 2 << QString() << u"RAMAL DO SETOR"_s << u"N"_s;
        QTest::newRow("database without database")
            << u"sem banco"_s << true << -1 << u"Informe o Banco de pesquisa"_s << QString() << QString();
        QTest::newRow("blank name") << u"   "_s << false << 0 << u"Variável Inválida."_s << QString()
                                    << QString();
        // "município" without its accent is expected to match a variable already present in the
        // demo copy, so the save is refused.
        QTest::newRow("duplicate by accents")
            << u"município"_s << false << 0 << u"Esta variável já Existe."_s << QString() << QString();
    }

    void savesVariables()
    {
        QFETCH(QString, nome);
        QFETCH(bool, banco);
        QFETCH(int, item);
        QFETCH(QString, message);
        QFETCH(QString, guardado);
        QFETCH(QString, letra);
        // Counted before the window opens, so that a refused save can be shown to add no row.
        const int antes = count(u"select count(*) from tbldocumentovariavel"_s);
        TFormDocumentoVariavel form(nullptr, fx->sessao);
        form.show();
        // Only a database variable gets query text, because a typed variable leaves the query edit
        // disabled.
        novaVariavel(form, nome, banco, item, banco ? u"select 1 as campo"_s : QString());
        form.Salvar()->click();
        // Refusal path: the exact message must appear and the table must keep its count, then the
        // row has nothing more to check.
        if (!message.isEmpty()) {
            QCOMPARE(fx->dialogs->lastMessage(), message);
            QCOMPARE(count(u"select count(*) from tbldocumentovariavel"_s), antes);
            return;
        }
        // No dialog at all means the save succeeded. On failure the last message is printed so the
        // refusal reason shows in the test output.
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        // Looked up by the expected stored name, so exactly one row is found only when the name
        // was normalised to guardado. strsql is fetched but not compared.
        const data::Result r = fx->rows(
            u"select boltipo, bolmultiplo, strbanco, strsql from tbldocumentovariavel where strdocumentovariavel = :n"_s,
            {{u"n"_s, guardado}});
        QCOMPARE(r.rowCount(), 1);
        // boltipo is stored as S or N. bolmultiplo stays N because the test never clicks that box.
        QCOMPARE(r.value(0, u"boltipo"_s).toString(), banco ? u"S"_s : u"N"_s);
        QCOMPARE(r.value(0, u"bolmultiplo"_s).toString(), u"N"_s);
        QCOMPARE(r.value(0, u"strbanco"_s).toString(), letra);
    }

    // Edits the existing PARTES variable, which loads as a database variable with multiple values
    // and an enabled query. It then saves new query text.
    void changingAVariableKeepsItsName()
    {
        TFormDocumentoVariavel form(nullptr, fx->sessao);
        form.show();
        // locate moves the main query to PARTES and the controls show that row. The next checks
        // confirm the loaded state before anything is edited.
        QVERIFY(form.SqlPrincipal()->locate(u"strdocumentovariavel"_s, u"PARTES"_s));
        QVERIFY(form.boltipo()->isChecked());
        QVERIFY(form.bolmultiplo()->isChecked());
        QVERIFY(form.strsql()->isEnabled());
        form.strsql()->setPlainText(
            u"select strfuncionario as campo from viewdocumentorequerente where intdocumentoid = :intdocumentoid"_s);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        // A count of 1 shows that the row still carries the name PARTES and now holds query text
        // without "order by", like the text typed.
        QCOMPARE(
            count(
                u"select count(*) from tbldocumentovariavel where strdocumentovariavel = 'PARTES' and strsql not like '%order by%'"_s),
            1);
    }

    // A new variable starts with the type box unchecked, which disables both the query edit and
    // the multiple box. Checking the type box enables both of them.
    void typeBoxEnablesTheQuery()
    {
        TFormDocumentoVariavel form(nullptr, fx->sessao);
        form.show();
        form.Inserir()->click();
        QCOMPARE(form.strBanco()->value(), u"O"_s); // a new variable starts on "Orvel"
        QVERIFY(!form.strsql()->isEnabled());
        QVERIFY(!form.bolmultiplo()->isEnabled());
        form.boltipo()->click();
        QVERIFY(form.strsql()->isEnabled());
        QVERIFY(form.bolmultiplo()->isEnabled());
        // The multiple box is checked and then the type box unchecked: the multiple box is
        // expected to lose its check as well as become disabled.
        form.bolmultiplo()->click();
        form.boltipo()->click();
        QVERIFY(!form.bolmultiplo()->isChecked());
        QVERIFY(!form.bolmultiplo()->isEnabled());
        QVERIFY(!form.strsql()->isEnabled());
    }

    // The item is the database radio index, and -1 means none is chosen. When quorimReachable is
    // false, an unreachable connection is swapped in. The expected text is the whole message on
    // success and only its prefix on failure, where "\r\r" separates "Falha!" from the database's
    // own words.
    void testaSql_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("quorimReachable");
        QTest::addColumn<QString>("expected"); // message, or its beginning for failures
        QTest::newRow("Orvel ok")
            << 0 << u"select strsetor as campo from viewsetor where intsetorid = :intsetorid"_s << true
            << u"Tudo Ok!"_s;
        QTest::newRow("Orvel syntax error") << 0 << u"selec campo from"_s << true << u"Falha!\r\r"_s;
        // A delete is expected to be reported as a failure, and the count check below shows the
        // table unchanged.
        QTest::newRow("Orvel never writes")
            << 0 << u"delete from tbldocumentovariavel"_s << true << u"Falha!\r\r"_s;
        QTest::newRow("Quorim opened on first use") << 1 << u"select 1 as campo"_s << true << u"Tudo Ok!"_s;
        QTest::newRow("Quorim unreachable") << 1 << u"select 1 as campo"_s << false
                                            << u"Falha!\r\rNão foi possível conectar ao banco Quorim"_s;
        QTest::newRow("Nirvo ok") << 2 << u"select 1 as campo"_s << true << u"Tudo Ok!"_s;
        QTest::newRow("Lumbra error")
            << 3 << u"select * from tabela_que_nao_existe"_s << true << u"Falha!\r\r"_s;
        QTest::newRow("no database") << -1 << u"select 1"_s << true << u"Informe o Banco de pesquisa"_s;
    }

    void testaSql()
    {
        QFETCH(int, item);
        QFETCH(QString, sql);
        QFETCH(bool, quorimReachable);
        QFETCH(QString, expected);
        // A copy of the demo connection's parameters with its port moved, so that opening this
        // connection cannot succeed.
        data::ConnectionParams fora = fx->database().quorim();
        fora.port = 1; // nothing listens there
        // A stack object that is put into the session only for the unreachable row. The end of the
        // test, or init for the next test, points the session back at the shared connection.
        data::LazyConnection inalcancavel(u"dbquorim"_s);
        inalcancavel.setParams(fora);
        if (!quorimReachable)
            fx->sessao.conexao2 = &inalcancavel;
        // Counted before the test so that every row, including the delete, can be shown to leave
        // the table as it was.
        const int antes = count(u"select count(*) from tbldocumentovariavel"_s);

        TFormDocumentoVariavel form(nullptr, fx->sessao);
        form.show();
        // The type box is checked so that the query edit is enabled and its text is used.
        novaVariavel(form, u"TESTE"_s, true, item, sql);
        form.btnTestaSql()->click();
        // A prefix comparison, so that failures may carry any text the database returns after
        // "Falha!\r\r".
        QVERIFY2(fx->dialogs->lastMessage().startsWith(expected), qPrintable(fx->dialogs->lastMessage()));
        // A failure must use the error icon and say more than the bare prefix.
        if (expected.startsWith(u"Falha"_s)) {
            QCOMPARE(fx->dialogs->shown().back().icon, framework::Dialogs::Icon::Error);
            QVERIFY(fx->dialogs->lastMessage().size() > expected.size()); // the database's words
        }
        QCOMPARE(count(u"select count(*) from tbldocumentovariavel"_s), antes);
        // The window's query is back on the main connection, which still works.
        fx->dialogs->clear();
        // A second run on item 0 after any other database shows that the window's query was handed
        // back to the main connection and still works there.
        form.strBanco()->setItemIndex(0);
        form.strsql()->setPlainText(u"select 1 as campo"_s);
        form.btnTestaSql()->click();
        QCOMPARE(fx->dialogs->lastMessage(), u"Tudo Ok!"_s);
        // Restored here as well as in init, so that the local unreachable connection is not left
        // in the session when it is destroyed.
        fx->sessao.conexao2 = quorim.get();
    }

    // A fresh registry is filled by registerWindows. Each menu item name must create a window
    // whose meta-object class name is the expected one. "Variveis1" is used as it stands.
    void menuCommandsOpenTheWindows()
    {
        // The names are the main window's menu items of Administração › Documentos.
        framework::CommandRegistry registry;
        documento::registerWindows(registry);
        const std::pair<const char *, const char *> comandos[] = {
            {"Grupos1", "orvel::documento::TFormDocumentoGrupo"},
            {"Variveis1", "orvel::documento::TFormDocumentoVariavel"},
            {"Modelos1", "orvel::documento::TFormDocumentoModelo"}};
        for (const auto &[menu, classe] : comandos) {
            // A null result means no command was registered under that name, and the menu name is
            // then printed in the failure.
            auto janela = registry.createWindow(QString::fromLatin1(menu), nullptr, fx->sessao);
            QVERIFY2(janela, menu);
            QCOMPARE(janela->metaObject()->className(), classe);
        }
    }

    // Inserts a group through the window. The list must grow by one row, and the table must hold
    // the row with both texts exactly as typed.
    void groups()
    {
        TFormDocumentoGrupo form(nullptr, fx->sessao);
        form.show();
        // Taken from the window's own list, so the later comparison shows that the list was
        // reopened after the insert.
        const int antes = form.SqlPrincipal()->rowCount();
        form.Inserir()->click();
        // The controls are found by object name, which is also the column they are bound to.
        form.findChild<framework::DataEdit *>(u"strgrupo"_s)->setText(u"Editais"_s);
        form.findChild<QTextEdit *>(u"strobservacao"_s)->setPlainText(u"Editais de convocação."_s);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(form.SqlPrincipal()->rowCount(), antes + 1);
        QCOMPARE(
            count(
                u"select count(*) from tbldocumentogrupo where strgrupo = 'Editais' and strobservacao = 'Editais de convocação.'"_s),
            1);
    }
};

QTEST_MAIN(VariaveisTest)
#include "test_variaveis.moc"
