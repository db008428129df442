// SPDX-License-Identifier: GPL-3.0-or-later
// The record-editing windows against the real database: generated statements, binding of every
// kind of control into statements, the insert/cancel/delete states, navigation, the find dialog,
// failing statements and the Tag rule.

#include "BasicoAdministracao.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "DateTimePicker.h"
#include "FormFixture.h"
#include "Localizar.h"
#include "LookupCombo.h"
#include "Query.h"
#include "RadioGroup.h"
#include "SessionLog.h"
#include "ValueCheckBox.h"

#include <QFile>
#include <QFormLayout>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvel;
using namespace orvel::framework;

namespace {

/// The subject-type catalogue as its window declares it.
class FormTipoAssunto : public TFormBasicoAdministracao
{
public:
    // The key is the read-only code edit. setCampoChave names the key control that the generated
    // Where clauses use, and setCampoLocalizar names the column the find dialog searches. The test
    // of generated statements relies on exactly this set of bound controls.
    explicit FormTipoAssunto(Sessao &sessao)
        : TFormBasicoAdministracao(sessao)
    {
        setWindowTitle(QStringLiteral("Tipos de Assuntos"));
        // The main query's text is also where NomeTabela reads the table name from, as the
        // nomeTabela test shows.
        SqlPrincipal()->setSql(QStringLiteral("select * from tbltipoassunto order by strtipoassunto"));
        auto *id = addDataEdit(QStringLiteral("inttipoassuntoid"), QStringLiteral("Código:"));
        id->setReadOnly(true);
        // Click focus keeps the read-only code out of the Tab order while it can still be clicked.
        id->setFocusPolicy(Qt::ClickFocus);
        addDataEdit(QStringLiteral("strtipoassunto"), QStringLiteral("Tipo de Assunto:"));
        setCampoChave(id);
        setCampoLocalizar(QStringLiteral("strtipoassunto"));
        // Each grid column is given as a field name, a width and a caption.
        setColumns({{QStringLiteral("inttipoassuntoid"), 10, QStringLiteral("Código")},
                    {QStringLiteral("strtipoassunto"), 50, QStringLiteral("Tipo de Assunto")}});
    }
};

/// The movement-type catalogue: a hidden key, flags with values and a lookup, a Tag-1 label edit.
class FormTipoMovimentacao : public TFormBasicoAdministracao
{
public:
    // The main query joins the status table, yet the generated statements touch only
    // tbltipomovimentacao. The statements keep the mixed-case names of the controls while the
    // table name is lower-cased.
    explicit FormTipoMovimentacao(Sessao &sessao)
        : TFormBasicoAdministracao(sessao)
    {
        setWindowTitle(QStringLiteral("Tipo de Movimentação"));
        SqlPrincipal()->setSql(QStringLiteral(
            "select intTipoMovimentacaoId, strTipoMovimentacao, bolAutomatica, bolGeraProtocolo, "
            "tblTipoMovimentacao.intStatusProcessoId, strStatusProcesso from tblTipoMovimentacao "
            "left join tblStatusProcesso on tblTipoMovimentacao.intStatusProcessoId = "
            "tblStatusProcesso.intStatusProcessoId"));
        addDataEdit(QStringLiteral("strTipoMovimentacao"), QStringLiteral("Tipo Movimentaçao:"));
        // The key edit has no caption and is hidden. It still supplies the Where clause of the
        // update and delete statements.
        auto *id = addDataEdit(QStringLiteral("intTipoMovimentacaoId"), QString());
        hideField(id);
        addValueCheckBox(QStringLiteral("bolAutomatica"), QStringLiteral("Movimentação Automática"));
        addValueCheckBox(QStringLiteral("bolGeraProtocolo"),
                         QStringLiteral("Movimentação Gera Protocolo Automaticamente"));
        // The arguments are the bound column, the caption, the lookup's own query, its key field
        // and the columns shown in its list. When no status is chosen, the lookup is written as 0.
        addLookupCombo(QStringLiteral("intStatusProcessoId"), QStringLiteral("Status do Processo:"),
                       QStringLiteral("select * from tblStatusProcesso"),
                       QStringLiteral("intstatusprocessoid"),
                       {{QStringLiteral("strStatusProcesso"), 30, QStringLiteral("Status")}});
        // A helper field that is not a column: Tag 1 keeps it out of every automatic step.
        auto *note = addDataEdit(QStringLiteral("strObservacaoLocal"), QStringLiteral("Nota:"));
        // strObservacaoLocal is not a column of the main query. Tag 1 keeps it out of the
        // statements and out of filling from the row, which is why no error reaches the handler.
        ControlBinding::setTag(note, 1);
        setCampoChave(id);
        setCampoLocalizar(QStringLiteral("strtipomovimentacao"));
    }
};

/// A catalogue over the test table with one control of every kind.
class FormTeste : public TFormBasicoAdministracao
{
public:
    // One control of each bindable kind over tblfwteste. The members are public so that tests can
    // type into them directly.
    explicit FormTeste(Sessao &sessao)
        : TFormBasicoAdministracao(sessao)
    {
        setWindowTitle(QStringLiteral("Teste"));
        SqlPrincipal()->setSql(QStringLiteral("select * from tblfwteste order by intfwtesteid"));
        id = addDataEdit(QStringLiteral("intfwtesteid"), QStringLiteral("Código:"));
        id->setReadOnly(true);
        nome = addDataEdit(QStringLiteral("strnome"), QStringLiteral("Nome:"));
        // A plain memo is bound by the object name set on the next line. Unlike a plain line edit,
        // it is expected to be written to strobs.
        obs = addField(QStringLiteral("Observação:"), new QPlainTextEdit);
        obs->setObjectName(QStringLiteral("strobs"));
        numero = addDataEdit(QStringLiteral("intnumero"), QStringLiteral("Número:"));
        lookup = addLookupCombo(QStringLiteral("intlookupid"), QStringLiteral("Assunto:"),
                                QStringLiteral("select * from tbltipoassunto order by strtipoassunto"),
                                QStringLiteral("inttipoassuntoid"),
                                {{QStringLiteral("strtipoassunto"), 30, QStringLiteral("Assunto")}});
        // A plain check box bound through its object name. The tests expect S or N from it, while
        // the ValueCheckBox below gives T or F, as the flag pair "S T" shows.
        flag = addField(QString(), new QCheckBox(QStringLiteral("Marcado")));
        flag->setObjectName(QStringLiteral("bolflag"));
        valor = addValueCheckBox(QStringLiteral("bolvalor"), QStringLiteral("Valor"));
        data = addField(QStringLiteral("Data:"), new DateTimePicker(QStringLiteral("dtadata")));
        vencimento = addDataEdit(QStringLiteral("dtavencimento"), QStringLiteral("Vencimento:"));
        // The items store A and B, so choosing item index 1 writes "B" to strtipo.
        tipo = addField(QString(), new RadioGroup(QStringLiteral("strtipo"), QStringLiteral("Tipo")));
        tipo->addItem(QStringLiteral("Alfa"), QStringLiteral("A"));
        tipo->addItem(QStringLiteral("Beta"), QStringLiteral("B"));
        setCampoChave(id);
        setCampoLocalizar(QStringLiteral("strnome"));
    }

    DataEdit *id;
    DataEdit *nome;
    QPlainTextEdit *obs;
    DataEdit *numero;
    LookupCombo *lookup;
    QCheckBox *flag;
    ValueCheckBox *valor;
    DateTimePicker *data;
    DataEdit *vencimento;
    RadioGroup *tipo;
};

/// A record window with hand-written statements, a plain edit and a Tag-1 twin of a column.
class FormManual : public TFormBasico
{
public:
    // Only SqlInserir gets text here. SqlSalvar stays empty, so saving an existing row runs
    // nothing, which is what emptyStatementHoldersAreNoOps relies on.
    explicit FormManual(Sessao &sessao)
        : TFormBasico(sessao)
    {
        auto *layout = new QVBoxLayout(body());
        // Created first, so that a careless lookup "by name" would find it before the real one.
        twin = new DataEdit(QStringLiteral("strnome"), body());
        // Tag 1 keeps this twin out of filling, clearing and parameter binding. A lookup that took
        // the first control named strnome would therefore bind the wrong edit.
        ControlBinding::setTag(twin, 1);
        id = new DataEdit(QStringLiteral("intfwtesteid"), body());
        nome = new DataEdit(QStringLiteral("strnome"), body());
        numero = new DataEdit(QStringLiteral("intnumero"), body());
        // A plain line edit named like a parameter of the insert. The tests expect it never to be
        // bound or filled, but to be cleared by Inserir.
        plain = new QLineEdit(body());
        plain->setObjectName(QStringLiteral("strextra"));
        for (QWidget *w :
             {static_cast<QWidget *>(twin), static_cast<QWidget *>(id), static_cast<QWidget *>(nome),
              static_cast<QWidget *>(numero), static_cast<QWidget *>(plain)})
            layout->addWidget(w);
        SqlPrincipal()->setSql(QStringLiteral("select * from tblfwteste order by intfwtesteid"));
        // intsemcontrole has no control, so its parameter is left unset and stored as null, while
        // strextra has only the plain edit.
        SqlInserir()->setSql(
            QStringLiteral("insert into tblfwteste (strnome, intnumero, intsemcontrole, strextra) "
                           "values (:strnome, :intnumero, :intsemcontrole, :strextra)"));
        setCampoChave(id);
        setCampoLocalizar(QStringLiteral("strnome"));
    }

    DataEdit *twin;
    DataEdit *id;
    DataEdit *nome;
    DataEdit *numero;
    QLineEdit *plain;
};

/// Browses 25 generated rows.
class FormLista : public TFormBasico
{
public:
    // Rows 1 to 25 come from generate_series. Row 7 alone is named Joana, so a search for "jo" has
    // exactly one match. There is no table behind it, so this window is used only to browse and to
    // search.
    explicit FormLista(Sessao &sessao)
        : TFormBasico(sessao)
    {
        auto *layout = new QVBoxLayout(body());
        id = new DataEdit(QStringLiteral("intid"), body());
        nome = new DataEdit(QStringLiteral("strnome"), body());
        layout->addWidget(id);
        layout->addWidget(nome);
        SqlPrincipal()->setSql(
            QStringLiteral("select n as intid, case when n = 7 then 'Joana' else 'Nome ' || n end as strnome "
                           "from generate_series(1, 25) n order by n"));
        setCampoChave(id);
        setCampoLocalizar(QStringLiteral("strnome"));
    }
    DataEdit *id;
    DataEdit *nome;
};

} // namespace

class FormsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the session, an admin connection for fixture rows, the recorded dialogs and the errors
    // handed to the error handler.
    std::unique_ptr<test::FormFixture> fx;

    int rows() { return fx->scalar(QStringLiteral("select count(*) from tblfwteste")).toInt(); }
    // The name is put into the SQL as it is, so it may be an expression, such as the two flags
    // joined by a blank.
    QVariant column(const QString &name, int id)
    {
        return fx->scalar(
            QStringLiteral("select %1 from tblfwteste where intfwtesteid = %2").arg(name).arg(id));
    }
    // The values must follow the seven listed columns in order. They go through the admin
    // connection, outside any window.
    void insertRow(const QString &values)
    {
        fx->admin->exec(QStringLiteral("insert into tblfwteste (strnome, intnumero, dtavencimento, "
                                       "bolflag, bolvalor, strtipo, intlookupid) values ")
                        + values);
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<test::FormFixture>(QStringLiteral("framework_forms")); }
    void cleanupTestCase() { fx.reset(); }
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    // The expected name is the word after the first "from", lower-cased and cut at a blank or a
    // line break, for a table or a view alike.
    void nomeTabela_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("order by") << "select * from tbltipoassunto order by strtipoassunto"
                                  << "tbltipoassunto";
        QTest::newRow("join, mixed case")
            << "select intTipoMovimentacaoId from tblTipoMovimentacao left join tblStatusProcesso on 1=1"
            << "tbltipomovimentacao";
        QTest::newRow("line break after the table")
            << "select * FROM tblconfiguracao\r\ninner join viewsetor using (intsetorid)"
            << "tblconfiguracao";
        QTest::newRow("view") << "select * from viewmunicipio order by strmunicipio"
                              << "viewmunicipio";
    }
    void nomeTabela()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        // Built but not shown, so setSql replaces the main query before anything opens it.
        FormTipoAssunto form(fx->sessao);
        form.SqlPrincipal()->setSql(sql);
        QCOMPARE(form.NomeTabela(), table);
    }

    // The update sets every bound non-key column and filters on the key, the insert leaves the key
    // out, and the delete filters on the key alone. The texts are compared exactly, capital
    // "Where" and spacing included, so any change to the generator's wording fails this test.
    void generatesTheCatalogueStatementsExactly()
    {
        FormTipoAssunto form(fx->sessao);
        form.show();
        QCOMPARE(form.SqlSalvar()->sql(),
                 QStringLiteral("update tbltipoassunto set strtipoassunto = :strtipoassunto Where "
                                "inttipoassuntoid = :inttipoassuntoid"));
        QCOMPARE(form.SqlInserir()->sql(),
                 QStringLiteral("insert into tbltipoassunto (strtipoassunto) Values ( :strtipoassunto )"));
        QCOMPARE(form.SqlApagar()->sql(),
                 QStringLiteral("delete from tbltipoassunto Where inttipoassuntoid = :inttipoassuntoid"));
        // The title label repeats the window title.
        QCOMPARE(form.Titulo()->text(), QStringLiteral("Tipos de Assuntos"));
        QVERIFY(form.SqlPrincipal()->isOpen());
        QVERIFY(fx->errors.isEmpty());
    }

    // The hidden key is still used in the Where clauses. The lookup's column is included, while
    // the Tag-1 note is missing from all three statements.
    void hiddenKeyAndTagOneInGeneratedStatements()
    {
        FormTipoMovimentacao form(fx->sessao);
        form.show();
        QCOMPARE(form.SqlSalvar()->sql(),
                 QStringLiteral("update tbltipomovimentacao set strTipoMovimentacao = :strTipoMovimentacao,"
                                "bolAutomatica = :bolAutomatica,bolGeraProtocolo = :bolGeraProtocolo,"
                                "intStatusProcessoId = :intStatusProcessoId Where "
                                "intTipoMovimentacaoId = :intTipoMovimentacaoId"));
        QCOMPARE(form.SqlInserir()->sql(),
                 QStringLiteral("insert into tbltipomovimentacao (strTipoMovimentacao,bolAutomatica,"
                                "bolGeraProtocolo,intStatusProcessoId) Values ( :strTipoMovimentacao, "
                                ":bolAutomatica, :bolGeraProtocolo, :intStatusProcessoId )"));
        QCOMPARE(form.SqlApagar()->sql(), QStringLiteral("delete from tbltipomovimentacao Where "
                                                         "intTipoMovimentacaoId = :intTipoMovimentacaoId"));
        // The Tag-1 note was not filled from the (missing) column: no error reached the handler.
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    // Only bolAutomatica is checked, so the stored flags must read true and false. The status
    // lookup is left empty.
    void movementTypeFlagsAreWrittenAsTAndF()
    {
        FormTipoMovimentacao form(fx->sessao);
        form.show();
        form.Inserir()->click();
        form.findChild<DataEdit *>(QStringLiteral("strTipoMovimentacao"))->setText(QStringLiteral("Teste"));
        form.findChild<ValueCheckBox *>(QStringLiteral("bolAutomatica"))->setChecked(true);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        const QString row = QStringLiteral("from tbltipomovimentacao where strtipomovimentacao = 'Teste'");
        QCOMPARE(fx->scalar(QStringLiteral("select bolautomatica ") + row).toBool(), true);
        QCOMPARE(fx->scalar(QStringLiteral("select bolgeraprotocolo ") + row).toBool(), false);
        // No status chosen: the empty lookup is written as 0.
        QCOMPARE(fx->scalar(QStringLiteral("select intstatusprocessoid ") + row).toInt(), 0);
    }

    // The columns give the name, memo and number as typed, one checked state for both boxes, and
    // the stored expectations. In the second row, "  Ana    Maria  " is expected to lose its outer
    // blanks, and its four inner blanks to be stored as two. The first row shows that quotes
    // survive binding and that memo lines are joined by single blanks unless the memo is marked as
    // typed.
    void insertsEveryKindOfControl_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QVariant>("storedNome");
        QTest::addColumn<QVariant>("storedObs");
        QTest::addColumn<QString>("storedFlags");
        QTest::addColumn<bool>("asTyped"); // the memo is marked to keep its text as typed
        QTest::newRow("quote kept, memo on one line")
            << "D'Ávila \"Sá\""
            << "linha 1\nlinha 2\nlinha 3"
            << "" << true << QVariant(QStringLiteral("D'Ávila \"Sá\""))
            << QVariant(QStringLiteral("linha 1 linha 2 linha 3")) << "S T" << false;
        QTest::newRow("blanks cleaned, boxes unchecked")
            << "  Ana    Maria  "
            << "x"
            << "42" << false << QVariant(QStringLiteral("Ana  Maria")) << QVariant(QStringLiteral("x"))
            << "N F" << false;
        // Empty texts are stored as null, while a "0" typed in the number edit is stored as 0.
        QTest::newRow("empty texts are null") << ""
                                              << ""
                                              << "0" << false << QVariant() << QVariant() << "N F" << false;
        QTest::newRow("memo as typed: blanks and line breaks kept")
            << "Ana"
            << "  linha 1\n\n   linha  2  "
            << "" << true << QVariant(QStringLiteral("Ana"))
            << QVariant(QStringLiteral("  linha 1\n\n   linha  2  ")) << "S T" << true;
        QTest::newRow("memo as typed: empty is still null")
            << "Ana"
            << ""
            << "" << true << QVariant(QStringLiteral("Ana")) << QVariant() << "S T" << true;
    }
    void insertsEveryKindOfControl()
    {
        QFETCH(QString, nome);
        QFETCH(QString, obs);
        QFETCH(QString, numero);
        QFETCH(bool, checked);
        QFETCH(QVariant, storedNome);
        QFETCH(QVariant, storedObs);
        QFETCH(QString, storedFlags);
        QFETCH(bool, asTyped);

        FormTeste form(fx->sessao);
        // Marked before show, on the memo only, so only strobs keeps its blanks and line breaks.
        ControlBinding::setAsTyped(form.obs, asTyped);
        form.show();
        form.Inserir()->click();
        form.nome->setText(nome);
        form.obs->setPlainText(obs);
        form.numero->setText(numero);
        form.flag->setChecked(checked);
        form.valor->setChecked(checked);
        // Typed day first, so 05/03/2024 is stored as 5 March 2024.
        form.vencimento->setText(QStringLiteral("05/03/2024"));
        form.tipo->setItemIndex(1);
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(rows(), 1);

        // Text and null-ness are compared apart, because a null value and an empty string both
        // convert to an empty string.
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), storedNome.toString());
        QCOMPARE(column(QStringLiteral("strnome"), 1).isNull(), storedNome.isNull());
        QCOMPARE(column(QStringLiteral("strobs"), 1).toString(), storedObs.toString());
        QCOMPARE(column(QStringLiteral("strobs"), 1).isNull(), storedObs.isNull());
        // The edit shows the text as it was stored.
        QCOMPARE(form.nome->text().isEmpty(), storedNome.isNull());
        // Empty integer edit and empty integer lookup are 0, never null.
        QCOMPARE(column(QStringLiteral("intnumero"), 1),
                 QVariant(numero.isEmpty() ? 0LL : numero.toLongLong()));
        // The lookup was never touched, and an empty lookup is written as 0.
        QCOMPARE(column(QStringLiteral("intlookupid"), 1), QVariant(0LL));
        QCOMPARE(column(QStringLiteral("bolflag || ' ' || bolvalor"), 1).toString(), storedFlags);
        // The empty picker leaves its parameter unset: null.
        QVERIFY(column(QStringLiteral("dtadata"), 1).isNull());
        QCOMPARE(column(QStringLiteral("dtavencimento"), 1).toDate(), QDate(2024, 3, 5));
        QCOMPARE(column(QStringLiteral("strtipo"), 1).toString(), QStringLiteral("B"));
        // The list was reopened on the new row.
        QCOMPARE(form.SqlPrincipal()->rowCount(), 1);
    }

    // A hand-written insert. nome is bound and the Tag-1 twin is ignored, so strnome holds
    // "Manual". The empty integer edit gives 0. Both the parameter without a control and the one
    // matched only by a plain edit are stored as null.
    void unsetParameterIsNullButEmptyIntegerIsZero()
    {
        FormManual form(fx->sessao);
        form.show();
        form.Inserir()->click();
        form.nome->setText(QStringLiteral("Manual"));
        form.twin->setText(QStringLiteral("gêmeo"));
        form.plain->setText(QStringLiteral("livre"));
        form.Salvar()->click();
        QVERIFY2(fx->dialogs->messages().empty(), qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Manual"));
        QCOMPARE(column(QStringLiteral("intnumero"), 1), QVariant(0LL));
        QVERIFY(column(QStringLiteral("intsemcontrole"), 1).isNull());
        // A plain edit is never bound, even when it bears a parameter's name.
        QVERIFY(column(QStringLiteral("strextra"), 1).isNull());
    }

    // strextra is given a value in the table so that the plain edit would visibly change if it
    // were filled. Twin and plain get their text before show, so the checks show which controls
    // the opening of the list overwrites and which ones Inserir clears.
    void tagOneControlsAreLeftAlone()
    {
        insertRow(QStringLiteral("('Primeiro', 1, null, 'S', 'T', 'A', null)"));
        fx->admin->exec(QStringLiteral("update tblfwteste set strextra = 'coluna'"));
        FormManual form(fx->sessao);
        form.twin->setText(QStringLiteral("meu"));
        form.plain->setText(QStringLiteral("digitado"));
        form.show();
        QCOMPARE(form.nome->text(), QStringLiteral("Primeiro"));
        QCOMPARE(form.twin->text(), QStringLiteral("meu"));
        QCOMPARE(form.plain->text(), QStringLiteral("digitado")); // plain edits are not filled
        form.Inserir()->click();
        QCOMPARE(form.twin->text(), QStringLiteral("meu"));
        QVERIFY(form.plain->text().isEmpty()); // but they are cleared
        QVERIFY(form.nome->text().isEmpty());
    }

    // With Tag 1 on the main query, show does not open it and scrolling does not fill the
    // controls, yet the record counter still reads the list. Insere writes the row, but the list
    // keeps its single row because it is not reopened.
    void tagOneMainQueryIsNotFilledNorReopened()
    {
        insertRow(QStringLiteral("('Primeiro', 1, null, 'S', 'T', 'A', null)"));
        FormManual form(fx->sessao);
        ControlBinding::setTag(form.SqlPrincipal(), 1);
        form.show();
        QVERIFY(!form.SqlPrincipal()->isOpen()); // Tag 1: not opened with the window
        form.SqlPrincipal()->open();
        QVERIFY(form.nome->text().isEmpty()); // nor shown on scroll
        QCOMPARE(form.QtdRegistros()->text(), QStringLiteral("Registro 1 de 1.   "));
        form.nome->setText(QStringLiteral("Segundo"));
        form.Insere();
        QCOMPARE(rows(), 2);
        QCOMPARE(form.SqlPrincipal()->rowCount(), 1); // not reopened after the statement
    }

    // Three rows are inserted, then row 2 is edited. After the save the list must still be on
    // record 2, with the key edit, the counter and the grid agreeing. The grid row is 1 because
    // grid rows count from 0 while recNo counts from 1.
    void updatesAndMovesToTheEditedKey()
    {
        for (int i = 1; i <= 3; ++i)
            insertRow(QStringLiteral("('Nome %1', %1, '1899-12-30', 'N', 'F', 'A', 0)").arg(i));
        FormTeste form(fx->sessao);
        form.show();
        // The empty date shows as an empty data edit; the edit takes the column's size.
        QVERIFY(form.vencimento->text().isEmpty());
        // The length limit comes from the column's declared size, not from the window.
        QCOMPARE(form.nome->maxLength(), 40);
        QVERIFY(form.SqlPrincipal()->setRecNo(2));
        QCOMPARE(form.nome->text(), QStringLiteral("Nome 2"));
        form.nome->setText(QStringLiteral("Alterado"));
        form.Salvar()->click();
        QCOMPARE(column(QStringLiteral("strnome"), 2).toString(), QStringLiteral("Alterado"));
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Nome 1"));
        QCOMPARE(form.SqlPrincipal()->recNo(), 2);
        QCOMPARE(form.id->text(), QStringLiteral("2"));
        QCOMPARE(form.QtdRegistros()->text(), QStringLiteral("Registro 2 de 3.   "));
        QCOMPARE(form.wwDBGrid1()->currentIndex().row(), 1);
    }

    // The table's check constraint refuses the name "proibido", as the test expects. A refused
    // insert gives exactly one error dialog and writes nothing, and it keeps what was typed even
    // though the list is reopened.
    void failingStatementShowsServerErrorAndKeepsTypedValues()
    {
        insertRow(QStringLiteral("('Existente', 5, null, 'N', 'F', 'A', 0)"));
        FormTeste form(fx->sessao);
        form.show();

        // An insert the server refuses.
        form.Inserir()->click();
        form.nome->setText(QStringLiteral("proibido"));
        form.numero->setText(QStringLiteral("7"));
        form.Salvar()->click();
        QCOMPARE(int(fx->dialogs->messages().size()), 1);
        QVERIFY2(fx->dialogs->lastMessage().contains(QStringLiteral("tblfwteste_strnome_check")),
                 qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(fx->dialogs->shown().back().icon, Dialogs::Icon::Error);
        QCOMPARE(rows(), 1);
        QCOMPARE(form.nome->text(), QStringLiteral("proibido"));
        QCOMPARE(form.numero->text(), QStringLiteral("7"));
        QVERIFY(form.SqlPrincipal()->isOpen()); // the list is reopened all the same

        // An update the server refuses.
        form.ApagarClick(); // no answer scripted: "No", nothing happens
        fx->dialogs->answerConfirm(true);
        // With Yes scripted, the delete button in insert mode cancels, and the existing row is
        // shown again.
        form.Apagar()->click(); // cancel: the row is shown again
        QCOMPARE(form.nome->text(), QStringLiteral("Existente"));
        form.nome->setText(QStringLiteral("proibido"));
        form.Salvar()->click();
        // The refused update adds the second message and leaves the stored name unchanged, while
        // the edit keeps "proibido".
        QCOMPARE(int(fx->dialogs->messages().size()), 2);
        QCOMPARE(form.nome->text(), QStringLiteral("proibido"));
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Existente"));
        // The holder keeps its text for the next attempt.
        QVERIFY(form.SqlSalvar()->sql().startsWith(QStringLiteral("update tblfwteste set")));
        // The same window then saves a valid name, which shows that the failed attempt left
        // nothing behind that blocks the next save.
        form.nome->setText(QStringLiteral("Permitido"));
        form.Salvar()->click();
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Permitido"));
        QVERIFY(fx->errors.isEmpty());
    }

    // The key edit is given letters. The save must stop before any statement runs, and the message
    // must name the field by its caption "Código", which is its label without the colon.
    void nonIntegerKeyStopsTheSaveNamingTheField()
    {
        insertRow(QStringLiteral("('Existente', 5, null, 'N', 'F', 'A', 0)"));
        FormTeste form(fx->sessao);
        form.show();
        form.id->setText(QStringLiteral("1a"));
        form.nome->setText(QStringLiteral("Outro"));
        form.Salvar()->click();
        QCOMPARE(int(fx->dialogs->messages().size()), 1);
        QVERIFY2(fx->dialogs->lastMessage().contains(QStringLiteral("\"Código\"")),
                 qPrintable(fx->dialogs->lastMessage()));
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Existente"));
        QVERIFY(fx->errors.isEmpty());
    }

    // A value that does not convert stops the save before anything is sent, says which field is
    // wrong, and leaves the clerk in the middle of the new record with what he typed.
    void badValueStopsTheSaveNamingTheField_data()
    {
        // field selects the edit to spoil, and caption is the label that the message must quote.
        // 31/02/2024 is a well-formed date that does not exist.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter in an integer") << "numero"
                                              << "12a"
                                              << "Número";
        QTest::newRow("impossible date") << "vencimento"
                                         << "31/02/2024"
                                         << "Vencimento";
        QTest::newRow("not a date at all") << "vencimento"
                                           << "amanhã"
                                           << "Vencimento";
    }
    void badValueStopsTheSaveNamingTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        FormTeste form(fx->sessao);
        form.show();
        form.Inserir()->click();
        form.nome->setText(QStringLiteral("Novo"));
        // The edit is found by its bound column name.
        auto *edit = form.findChild<DataEdit *>(field == u"numero" ? QStringLiteral("intnumero")
                                                                   : QStringLiteral("dtavencimento"));
        QVERIFY(edit);
        edit->setText(text);
        form.Salvar()->click();
        // Nothing is written, and the single message quotes both the caption and the text that
        // failed to convert.
        QCOMPARE(rows(), 0);
        QCOMPARE(int(fx->dialogs->messages().size()), 1);
        QVERIFY2(fx->dialogs->lastMessage().contains(QLatin1Char('"') + caption + QLatin1Char('"')),
                 qPrintable(fx->dialogs->lastMessage()));
        QVERIFY2(fx->dialogs->lastMessage().contains(text), qPrintable(fx->dialogs->lastMessage()));
        QVERIFY(fx->errors.isEmpty());
        QCOMPARE(edit->text(), text);
        QCOMPARE(form.nome->text(), QStringLiteral("Novo"));
        // Still typing a new record: Novo and Fechar stay off until it is saved or abandoned.
        QVERIFY(!form.Inserir()->isEnabled());
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Cancelar"));
        // Once the value is corrected, the same save inserts the row and leaves insert mode.
        edit->setText(field == u"numero" ? QStringLiteral("12") : QStringLiteral("28/02/2024"));
        form.Salvar()->click();
        QCOMPARE(rows(), 1);
        QVERIFY(form.Inserir()->isEnabled());
    }

    // When the last row is deleted the controls are emptied: the next save inserts a new row
    // instead of updating the key of the row that is gone.
    void emptyListClearsTheControls()
    {
        // The only row is deleted. The key edit must then be empty, so that the next save takes
        // the insert path.
        insertRow(QStringLiteral("('Único', 5, null, 'N', 'F', 'A', 0)"));
        FormTeste form(fx->sessao);
        form.show();
        QCOMPARE(form.nome->text(), QStringLiteral("Único"));
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(rows(), 0);
        QVERIFY(form.id->text().isEmpty());
        QVERIFY(form.nome->text().isEmpty());
        form.nome->setText(QStringLiteral("Outro"));
        form.Salvar()->click();
        QCOMPARE(rows(), 1);
        QCOMPARE(fx->scalar(QStringLiteral("select strnome from tblfwteste")).toString(),
                 QStringLiteral("Outro"));
    }

    // Insert mode turns Apagar into a cancel button and disables Inserir, Localizar, Imprimir and
    // Fechar. The saved name holds an apostrophe, which the check query doubles.
    void newSaveThenCancelAndDelete()
    {
        FormTipoAssunto form(fx->sessao);
        form.show();
        const int before = form.SqlPrincipal()->rowCount();
        form.Inserir()->click();
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Cancelar"));
        for (QToolButton *b : {form.Inserir(), form.Localizar(), form.Imprimir(), form.Fechar()})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        auto *nome = form.findChild<DataEdit *>(QStringLiteral("strtipoassunto"));
        nome->setText(QStringLiteral("Zé d'Água"));
        form.Salvar()->click();
        QCOMPARE(form.SqlPrincipal()->rowCount(), before + 1);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from tbltipoassunto where strtipoassunto = "
                                           "'Zé d''Água'"))
                     .toInt(),
                 1);
        // Saved, but the delete button still offers to cancel until it is pressed.
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Cancelar"));
        // After the save these buttons are enabled again, although Apagar still offers to cancel.
        for (QToolButton *b : {form.Inserir(), form.Localizar(), form.Imprimir(), form.Fechar()})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));

        // Pressing Apagar to cancel asks a question with the confirmation caption and the question
        // icon, defaulting to No. A scripted Yes turns the button back into &Apagar.
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        auto asked = fx->dialogs->shown().back();
        QCOMPARE(asked.text, QStringLiteral("Deseja cancelar as alterações?"));
        QCOMPARE(asked.caption, Dialogs::confirmationCaption());
        QCOMPARE(asked.icon, Dialogs::Icon::Question);
        QVERIFY(!asked.defaultYes);
        QCOMPARE(form.Apagar()->text(), QStringLiteral("&Apagar"));

        // Now a real delete of the new row, found by name.
        QVERIFY(form.SqlPrincipal()->locate(QStringLiteral("strtipoassunto"), QStringLiteral("Zé d'Água")));
        QCOMPARE(nome->text(), QStringLiteral("Zé d'Água"));
        // The delete is asked with its own text. With no scripted answer it takes the default No,
        // so the row count does not change until Yes is scripted.
        form.Apagar()->click(); // answered "No" by default: nothing happens
        QCOMPARE(fx->dialogs->shown().back().text, QStringLiteral("Deseja apagar o registro!"));
        QCOMPARE(form.SqlPrincipal()->rowCount(), before + 1);
        fx->dialogs->answerConfirm(true);
        form.Apagar()->click();
        QCOMPARE(form.SqlPrincipal()->rowCount(), before);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from tbltipoassunto where strtipoassunto = "
                                           "'Zé d''Água'"))
                     .toInt(),
                 0);
    }

    // One row is inserted so that the window opens on it. An added query with no text must still
    // open with the window, and a save must run nothing while the list is reopened on the stored
    // value.
    void emptyStatementHoldersAreNoOps()
    {
        insertRow(QStringLiteral("('Um', 1, null, 'N', 'F', 'A', 0)"));
        FormManual form(fx->sessao);
        // An extra Tag-0 query without text opens with the window without error.
        data::Query *extra = form.addQuery(QStringLiteral("SqlVazia"));
        form.show();
        QVERIFY(extra->isOpen());
        QVERIFY(form.SqlPrincipal()->isOpen());
        QCOMPARE(form.nome->text(), QStringLiteral("Um"));
        // SqlSalvar has no text: saving an existing row runs nothing and reports nothing.
        form.nome->setText(QStringLiteral("Dois"));
        form.Salvar()->click();
        QVERIFY(fx->dialogs->shown().empty());
        QVERIFY(fx->errors.isEmpty());
        QCOMPARE(column(QStringLiteral("strnome"), 1).toString(), QStringLiteral("Um"));
        QCOMPARE(form.nome->text(), QStringLiteral("Um")); // the list was reopened on the row
    }

    // Parameters are filled at open from the controls of the same name, so intnumero 41 gives 42.
    // strfixo has no control and keeps the value set in code. nome is bound nowhere because the
    // query has no such parameter.
    void queriesOpenWithParametersFromControls()
    {
        FormManual form(fx->sessao);
        form.numero->setText(QStringLiteral("41"));
        form.nome->setText(QStringLiteral("ignorado")); // Tag 0, but the query has no such parameter
        data::Query *extra =
            form.addQuery(QStringLiteral("SqlExtra"),
                          QStringLiteral("select :intnumero + 1 as intproximo, :strfixo::text as strfixo"));
        extra->setParam(QStringLiteral("strfixo"), QStringLiteral("posto pelo código"));
        // The third argument is the Tag, and Tag 1 leaves opening to the window's own code.
        data::Query *own = form.addQuery(QStringLiteral("SqlPropria"), QStringLiteral("select 1"), 1);
        form.show();
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QVERIFY(extra->isOpen());
        QCOMPARE(extra->value(QStringLiteral("intproximo")).toInt(), 42);
        // A parameter without a control keeps what the window's code gave it.
        QCOMPARE(extra->value(QStringLiteral("strfixo")).toString(), QStringLiteral("posto pelo código"));
        QVERIFY(!own->isOpen()); // Tag 1: the window's own code opens it
        // Closing the window closes the queries it opened with show.
        form.close();
        QVERIFY(!extra->isOpen());
    }

    // Return in the text edit accepts the dialog and requests a search with the typed text. Escape
    // rejects and hides it without a search. Each dialog is first waited on until it becomes
    // active.
    void localizarKeys()
    {
        TFormLocalizar dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(dialog.Texto(), QStringLiteral("abc"));
        QTest::keyClick(dialog.Texto(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.searchRequested());
        QCOMPARE(dialog.text(), QStringLiteral("abc"));

        TFormLocalizar other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(other.Texto(), Qt::Key_Escape);
        QVERIFY(!other.isVisible());
        QCOMPARE(other.result(), int(QDialog::Rejected));
        QVERIFY(!other.searchRequested());
    }

    // The main query fails when the window is shown. Exactly one error naming the missing table
    // goes to the handler and the window stays visible, but the query added after it is not
    // opened, because the rest of the show steps stop.
    void showErrorGoesToTheHandlerAndTheWindowStillShows()
    {
        FormManual form(fx->sessao);
        form.SqlPrincipal()->setSql(QStringLiteral("select * from tabela_que_nao_existe"));
        data::Query *later = form.addQuery(QStringLiteral("SqlDepois"), QStringLiteral("select 1"));
        form.show();
        QVERIFY(form.isVisible());
        QCOMPARE(fx->errors.size(), 1);
        QVERIFY2(fx->errors.first().contains(QStringLiteral("tabela_que_nao_existe")),
                 qPrintable(fx->errors.first()));
        QVERIFY(!later->isOpen()); // the remaining show steps did not run
    }

    // A control without its column is named in the session log when the list first opens; the
    // other controls still show the row.
    void missingColumnIsLoggedAndTheOthersFilled()
    {
        insertRow(QStringLiteral("('Um', 1, null, 'N', 'F', 'A', 0)"));
        // The session log is sent to a temporary file and restored afterwards, so the test does
        // not touch the normal log.
        QTemporaryDir dir;
        const QString logPath = dir.filePath(QStringLiteral("Log.txt"));
        const QString oldPath = data::SessionLog::path();
        data::SessionLog::setPath(logPath);
        {
            FormManual form(fx->sessao);
            form.setWindowTitle(QStringLiteral("Janela de Teste"));
            auto *stray = new DataEdit(QStringLiteral("strnaoexiste"), form.body());
            form.body()->layout()->addWidget(stray);
            form.show();
            QCOMPARE(form.nome->text(), QStringLiteral("Um"));
            QVERIFY(fx->errors.isEmpty());
        }
        data::SessionLog::setPath(oldPath);
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // A count of 1 shows that the missing column is logged once, and the window title
        // identifies where it came from.
        QCOMPARE(text.count(QStringLiteral("strnaoexiste")), 1);
        QVERIFY2(text.contains(QStringLiteral("Janela de Teste")), qPrintable(text));
    }

    // Several bound statements in one transaction: all or nothing, the error comes back to the
    // window as an exception and the list is not reopened behind its back.
    void executaRunsBoundStatementsInOneTransaction()
    {
        // The second statement is Tag 1, so it is not opened with the window. Its :strnome comes
        // from the nome control and :intsegundo only from code.
        FormManual form(fx->sessao);
        data::Query *second = form.addQuery(
            QStringLiteral("SqlSegundo"),
            QStringLiteral("insert into tblfwteste (strnome, intnumero) values (:strnome, :intsegundo)"), 1);
        form.show();
        form.nome->setText(QStringLiteral("  Dois  espaços  "));
        form.numero->setText(QStringLiteral("4"));

        {
            // Both statements run under one transaction and are kept only by commit. If an
            // exception leaves the block first, the transaction is destroyed uncommitted.
            data::Transaction t(*fx->session);
            form.Executa(form.SqlInserir());
            second->setParam(QStringLiteral("intsegundo"), 9);
            form.Executa(second);
            t.commit();
        }
        // Two rows: "  Dois  espaços  " is expected to be stored as "Dois espaços" in both of
        // them, and the second holds the 9 set in code.
        QCOMPARE(rows(), 2);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from tblfwteste where strnome = 'Dois espaços'"))
                     .toInt(),
                 2);
        QCOMPARE(fx->scalar(QStringLiteral("select intnumero from tblfwteste where intnumero = 9")).toInt(),
                 9);
        // Parameters are used once: the window's own value does not linger into the next run.
        QVERIFY(!second->isParamSet(QStringLiteral("intsegundo")));

        // The second statement fails: the first is undone with it.
        form.nome->setText(QStringLiteral("proibido"));
        // The first insert is bound with "Permitido", then nome changes before the second runs and
        // is refused. The expected count of 2 shows that the first insert was undone too, and the
        // empty dialog list shows that Executa throws instead of showing a message.
        bool threw = false;
        try {
            data::Transaction t(*fx->session);
            form.nome->setText(QStringLiteral("Permitido"));
            form.Executa(form.SqlInserir());
            form.nome->setText(QStringLiteral("proibido"));
            form.Executa(second);
            t.commit();
        } catch (const data::DatabaseError &e) {
            threw = true;
            QVERIFY2(e.message().contains(QStringLiteral("tblfwteste_strnome_check")),
                     qPrintable(e.message()));
        }
        QVERIFY(threw);
        QCOMPARE(rows(), 2);
        QVERIFY(fx->dialogs->shown().empty());

        // A conversion error is thrown before anything is sent, naming the field.
        form.numero->setText(QStringLiteral("x1"));
        try {
            form.Executa(form.SqlInserir());
            QFAIL("no error");
        } catch (const data::DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("intnumero")), qPrintable(e.message()));
        }
        QCOMPARE(rows(), 2);
    }

    // The layout helpers also work on a layout inside a window that does not build its fields
    // itself. The helper gives the field a label whose buddy is the edit, and fieldCaption drops
    // the colon from "Assunto:".
    void layoutHelpersServeAnyForm()
    {
        FormManual form(fx->sessao);
        auto *box = new QWidget(form.body());
        form.body()->layout()->addWidget(box);
        auto *layout = new QFormLayout(box);
        DataEdit *obs =
            TFormBasico::addDataEdit(layout, QStringLiteral("strobs"), QStringLiteral("Observação:"));
        LookupCombo *lookup =
            form.addLookupCombo(layout, QStringLiteral("intlookupid"), QStringLiteral("Assunto:"),
                                QStringLiteral("select * from tbltipoassunto order by strtipoassunto"),
                                QStringLiteral("inttipoassuntoid"),
                                {{QStringLiteral("strtipoassunto"), 30, QStringLiteral("Assunto")}});
        auto *label = qobject_cast<QLabel *>(layout->labelForField(obs));
        QVERIFY(label);
        QCOMPARE(label->buddy(), obs);
        QCOMPARE(TFormBasico::fieldCaption(lookup), QStringLiteral("Assunto"));
        form.show();
        // Each lookup gets its own query named "Sql" followed by its column, and that query opens
        // with the window.
        QVERIFY(form.findChild<data::Query *>(QStringLiteral("Sqlintlookupid"))->isOpen());
        // Hiding a field also hides its label.
        TFormBasico::hideField(obs);
        QVERIFY(obs->isHidden());
        QVERIFY(label->isHidden());
    }

    // Each two-character state holds the back buttons' state and then the forward buttons' state
    // after that step, as listed. Page buttons move ten rows: from row 1 two pages lead to 11 and
    // 21. In "pages and ends", PaginaAnterior from 25 lands on 15 with the state "10".
    void navigation_data()
    {
        // Each step: a button, then the row, and whether the back and forward buttons are enabled.
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("enabled"); // per step: back/forward as "11", "10" ...
        QTest::newRow("to the last row one by one")
            << QStringList{"ButtonPaginaProximo", "ButtonPaginaProximo", "ButtonProximo", "ButtonProximo",
                           "ButtonProximo",       "ButtonProximo",       "ButtonProximo", "ButtonProximo"}
            << QList<int>{11, 21, 22, 23, 24, 25, 25, 25} << "11 11 11 11 11 11 11 10";
        QTest::newRow("last then next disables at once")
            << QStringList{"ButtonUltimo", "ButtonProximo", "ButtonPaginaProximo"} << QList<int>{25, 25, 25}
            << "11 10 10";
        QTest::newRow("back at the beginning")
            << QStringList{"ButtonAnterior", "ButtonProximo", "ButtonAnterior", "ButtonAnterior",
                           "ButtonAnterior"}
            << QList<int>{1, 2, 1, 1, 1} << "01 11 11 11 01";
        QTest::newRow("pages and ends")
            << QStringList{"ButtonUltimo",         "ButtonProximo",  "ButtonPaginaAnterior",
                           "ButtonPaginaAnterior", "ButtonPrimeiro", "ButtonPrimeiro"}
            << QList<int>{25, 25, 15, 5, 1, 1} << "11 10 10 10 10 01";
    }
    // The list opens on row 1 of 25, and the counter text includes its trailing blanks. Each
    // button is found by object name, and each step checks the record number, the shown key and
    // all three back and three forward buttons.
    void navigation()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, rows);
        QFETCH(QString, enabled);
        FormLista form(fx->sessao);
        form.show();
        QCOMPARE(form.QtdRegistros()->text(), QStringLiteral("Registro 1 de 25.   "));
        const QStringList states = enabled.split(u' ');
        for (int i = 0; i < buttons.size(); ++i) {
            form.findChild<QToolButton *>(buttons.at(i))->click();
            const QString where = QStringLiteral("step %1 (%2)").arg(i).arg(buttons.at(i));
            QVERIFY2(form.SqlPrincipal()->recNo() == rows.at(i), qPrintable(where));
            QVERIFY2(form.id->text() == QString::number(rows.at(i)), qPrintable(where));
            const bool back = states.at(i).at(0) == u'1';
            const bool forward = states.at(i).at(1) == u'1';
            for (QToolButton *b : {form.ButtonPrimeiro(), form.ButtonPaginaAnterior(), form.ButtonAnterior()})
                QVERIFY2(b->isEnabled() == back, qPrintable(where + u' ' + b->objectName()));
            for (QToolButton *b : {form.ButtonUltimo(), form.ButtonPaginaProximo(), form.ButtonProximo()})
                QVERIFY2(b->isEnabled() == forward, qPrintable(where + u' ' + b->objectName()));
        }
        QCOMPARE(form.QtdRegistros()->text(), QStringLiteral("Registro %1 de 25.   ").arg(rows.last()));
        QCOMPARE(form.ButtonProximo()->toolTip(), QStringLiteral("Próximo Registro"));
    }

    // Every search starts from row 3. "jo" finds Joana on row 7 by the start of the name,
    // regardless of case. No match, an empty text or closing the dialog without searching leaves
    // the list on row 3.
    void localizar_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("search");
        QTest::addColumn<int>("row");
        QTest::newRow("begins with, any case") << "jo" << true << 7;
        QTest::newRow("nothing matches: stays") << "xyz" << true << 3;
        QTest::newRow("empty text searches a blank") << "" << true << 3;
        QTest::newRow("closed without searching") << "Nome 20" << false << 3;
    }
    void localizar()
    {
        QFETCH(QString, typed);
        QFETCH(bool, search);
        QFETCH(int, row);
        FormLista form(fx->sessao);
        form.show();
        form.SqlPrincipal()->setRecNo(3);
        QString seen;
        // Intercepts the modal find dialog. The callback plays the user and returns the dialog's
        // result as the result of its execution, and it records what the text edit holds after the
        // click.
        fx->dialogs->onModal(QStringLiteral("TFormLocalizar"), [&](QDialog *window) {
            auto *dialog = static_cast<TFormLocalizar *>(window);
            dialog->Texto()->setText(typed);
            if (search)
                dialog->SpeedButton1()->click();
            else
                dialog->Fechar()->click();
            seen = dialog->Texto()->text();
            return dialog->result();
        });
        form.Localizar()->click();
        QCOMPARE(form.SqlPrincipal()->recNo(), row);
        QCOMPARE(form.id->text(), QString::number(row));
        // An empty search is expected to have been turned into a single blank in the dialog's
        // text.
        if (search && typed.isEmpty())
            QCOMPARE(seen, QStringLiteral(" "));
    }
};

QTEST_MAIN(FormsTest)
#include "test_forms.moc"
