// SPDX-License-Identifier: GPL-3.0-or-later
// The users and roles window against copies of the demo databases: what a row shows, registering
// a user with the employee copy, refusals, grants, the password reset and the removal of the
// database login.

#include "CadastrarUsuario.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Query.h"
#include "Text.h"
#include "UsuarioFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

using namespace orvel;
using namespace orvel::framework;
using administracao::TFormCadastrarUsuario;

namespace {

// The message shown after a registration; the default password it names is checked below as the
// stored digest of a new user.
const QString SucessoCadastro = QStringLiteral(
    "Usuário cadastrado com sucesso! A Senha padrão é kv8605, ela deve ser alterada pelo usuário!");

/// The window shown, as the main window shows it (without the modal loop).
struct Janela
{
    // Shows the form without its modal loop, so the test drives it directly; the destructor closes
    // it, leaving no window open once a test ends.
    explicit Janela(Sessao &sessao)
        : form(nullptr, sessao)
    {
        form.show();
    }
    ~Janela() { form.close(); }

    // Moves the main query to the row with that registration number; false when no row has it,
    // which the tests check before reading the form.
    bool vaiPara(int matricula)
    {
        return form.SqlPrincipal()->locate(QStringLiteral("intmatriculaid"), matricula);
    }
    // Typing key by key runs the edit's handlers as a user would, so the directory name is looked
    // up while the number is typed.
    void digita(const QString &text)
    {
        form.intMatriculaId()->clear();
        QTest::keyClicks(form.intMatriculaId(), text);
    }
    // The checked roles, in the list's order, which is name order, so the result compares directly
    // with name-ordered queries.
    QStringList marcados() const
    {
        QStringList out;
        for (int i = 0; i < form.Roles()->count(); ++i) {
            if (form.Roles()->item(i)->checkState() == Qt::Checked)
                out << form.Roles()->item(i)->text();
        }
        return out;
    }
    QStringList listados() const
    {
        QStringList out;
        for (int i = 0; i < form.Roles()->count(); ++i)
            out << form.Roles()->item(i)->text();
        return out;
    }
    // Leaves exactly the given roles checked and every other one unchecked; names not in the list
    // are ignored.
    void marca(const QStringList &roles)
    {
        for (int i = 0; i < form.Roles()->count(); ++i) {
            QListWidgetItem *item = form.Roles()->item(i);
            item->setCheckState(roles.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    /// Browsing: the number is read-only, the grant controls are shown, Apagar deletes.
    bool navegando() const
    {
        // All six conditions must hold; any one false means the window is still inserting or has a
        // control disabled.
        return form.intMatriculaId()->isReadOnly() && form.permissoesVisiveis()
               && form.Apagar()->text() == QStringLiteral("&Apagar") && form.Inserir()->isEnabled()
               && form.Fechar()->isEnabled() && form.Localizar()->isEnabled();
    }

    TFormCadastrarUsuario form;
};

} // namespace

class CadastrarUsuarioTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::UsuarioFixture> fx;
    int m_loginNumber = 0; // a registration number whose database login the tests create

    // The first column of every row as text, in the order the query returns them; no rows gives an
    // empty list.
    QStringList fromDb(const QString &sql, const data::Params &params = {})
    {
        QStringList out;
        const data::Result r = fx->admin->exec(sql, params);
        for (int row = 0; row < r.rowCount(); ++row)
            out << r.text(row, 0);
        return out;
    }
    // Every role granted to the user, those outside the roldbperivo family included, in name
    // order, so that filtering it yields what the window should check.
    QStringList grants(int matricula)
    {
        return fromDb(
            QStringLiteral("select strperfil from tblusuarioperfil join tblperfil using (intperfilid) "
                           "where intusuarioid = :m order by strperfil"),
            {{QStringLiteral("m"), matricula}});
    }
    int count(const QString &sql, int matricula)
    {
        return fx->scalar(sql, {{QStringLiteral("m"), matricula}}).toInt();
    }
    // Database logins live in pg_roles for the whole cluster; the login is named by the number as
    // text, hence the cast.
    bool loginExists(int matricula)
    {
        return count(QStringLiteral("select count(*) from pg_roles where rolname = cast(:m as text)"),
                     matricula)
               > 0;
    }
    // Reads the directory's view through its own admin connection, cast to text so it compares
    // with a label's text.
    QString directoryText(const QString &column, int matricula)
    {
        return fx->directoryAdmin
            ->scalar(
                QStringLiteral("select cast(%1 as text) from dbo.vw_funcionario where intmatriculaid = :m")
                    .arg(column),
                {{QStringLiteral("m"), matricula}})
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx = std::make_unique<test::UsuarioFixture>(QStringLiteral("admin_usuario"));
        // A person of the directory not mirrored yet, with a quote and accents in the name.
        fx->directoryAdmin->exec(QStringLiteral("insert into dbo.tblfuncionario (intmatriculaid, "
                                                "strfuncionario, intunidadetrabalhoid, intcargoid) "
                                                "values (7001, 'Zélia D''Arc Ñunes', 1344, 2)"));
        // A role of the family whose name holds a quote.
        fx->admin->exec(QStringLiteral("insert into tblperfil (strperfil) values ('roldbperivo''teste')"));
        // Database logins are cluster-wide: a number no other run uses.
        m_loginNumber = 8000000 + int(QRandomGenerator::global()->bounded(999999));
        // The user row for the login number makes the window list it; bounded(999999) yields 0 to
        // 999998, so the numbers fall between 8000000 and 8999998.
        fx->admin->exec(QStringLiteral("insert into tblfuncionario values (:m, 'Login de Teste', 1)"),
                        {{QStringLiteral("m"), m_loginNumber}});
        fx->admin->exec(
            QStringLiteral("insert into tblusuario (intmatriculaid, strusuario) values (:m, :s)"),
            {{QStringLiteral("m"), m_loginNumber}, {QStringLiteral("s"), QString::number(m_loginNumber)}});
    }
    // Drops the test login if a test left it; the check on fx and the number covers an
    // initTestCase that failed before setting them.
    void cleanupTestCase()
    {
        if (fx && m_loginNumber)
            fx->admin->exec(QStringLiteral("drop role if exists \"%1\"").arg(m_loginNumber));
        fx.reset();
    }
    // Only dialogs, errors and the session log are fresh per test; one database copy serves the
    // class, so users and grants written by one test stay for the next.
    void init() { fx->reset(); }
    void cleanup() { fx->finish(); }

    void opensOnTheFirstUserWithPersonAndGrants()
    {
        Janela w(fx->sessao);
        QCOMPARE(w.form.Titulo()->text(), QStringLiteral("Cadastrar Usuário"));
        QCOMPARE(w.form.SqlPrincipal()->rowCount(),
                 fx->scalar(QStringLiteral("select count(*) from tblusuario")).toInt());
        // The first row's person stays shown: opening the look-up at show does not clear it.
        const int first = w.form.intMatriculaId()->text().toInt();
        QVERIFY(first > 0);
        QCOMPARE(w.form.LabFuncionario()->text(), directoryText(QStringLiteral("strfuncionario"), first));
        // The list shows only roles of the roldbperivo family, so the user's grants are filtered
        // to that family before comparing.
        QCOMPARE(w.marcados(), grants(first).filter(QStringLiteral("roldbperivo")));
        QVERIFY(w.navegando());
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    void rowShowsPersonAndGrants_data()
    {
        QTest::addColumn<int>("matricula");
        QTest::newRow("administrator, with a role outside the family") << 1001;
        QTest::newRow("protocol clerk") << 1002;
        QTest::newRow("cabinet") << 1003;
        QTest::newRow("no roles") << 1005;
    }
    void rowShowsPersonAndGrants()
    {
        QFETCH(int, matricula);
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(matricula));
        QCOMPARE(w.form.intMatriculaId()->text(), QString::number(matricula));
        QCOMPARE(w.form.LabFuncionario()->text(), directoryText(QStringLiteral("strfuncionario"), matricula));
        QCOMPARE(w.form.LabUnidadeTrabalhoId()->text(),
                 directoryText(QStringLiteral("intunidadetrabalhoid"), matricula));
        QCOMPARE(w.form.LabUnidadeTrabalho()->text(),
                 directoryText(QStringLiteral("strunidadetrabalho"), matricula));
        // Every role of the family, in name order; only the granted ones checked.
        QCOMPARE(w.listados(), fromDb(QStringLiteral("select strperfil from tblperfil where strperfil like "
                                                     "'roldbperivo%' order by strperfil")));
        // The administrator holds rolconsultaexterna, yet it is never offered in the list.
        QVERIFY(!w.listados().contains(QStringLiteral("rolconsultaexterna")));
        QCOMPARE(w.marcados(), grants(matricula).filter(QStringLiteral("roldbperivo")));
    }

    // The typed text is trimmed, so " 1006 " registers 1006 and keeps its existing employee row;
    // 7002 has no directory row and registers with an empty name.
    void registersAUser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("matricula");
        QTest::addColumn<QString>("nome");
        QTest::newRow("employee already mirrored keeps its row") << " 1006 " << 1006 << "Luíza D'Ávila Souza";
        QTest::newRow("directory person copied with quote and accents")
            << "7001" << 7001 << "Zélia D'Arc Ñunes";
        QTest::newRow("number without a directory row: empty name") << "7002" << 7002 << "";
    }
    // The row count is taken before inserting, to show that saving does not reread the list while
    // a new window does.
    void registersAUser()
    {
        QFETCH(QString, typed);
        QFETCH(int, matricula);
        QFETCH(QString, nome);

        Janela w(fx->sessao);
        const int listed = w.form.SqlPrincipal()->rowCount();
        w.form.Inserir()->click();
        QVERIFY(!w.form.permissoesVisiveis());
        QVERIFY(!w.form.intMatriculaId()->isReadOnly());
        QCOMPARE(w.form.Apagar()->text(), QStringLiteral("&Cancelar"));
        w.digita(typed);
        // The directory's name shows while the number is typed.
        QCOMPARE(w.form.LabFuncionario()->text(), nome);
        w.form.Salvar()->click();

        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{SucessoCadastro});
        const data::Params m{{QStringLiteral("m"), matricula}};
        QCOMPARE(fx->scalar(QStringLiteral("select strusuario from tblusuario where intmatriculaid = :m"), m)
                     .toString(),
                 QString::number(matricula));
        QCOMPARE(fx->scalar(QStringLiteral("select strpassword from tblusuario where intmatriculaid = :m"), m)
                     .toString(),
                 data::passwordDigest(QStringLiteral("kv8605")));
        // A new user gets the digest of the default password only; the md5 form stays null.
        QVERIFY(fx->scalar(QStringLiteral("select strsenhamd5 from tblusuario where intmatriculaid = :m"), m)
                    .isNull());
        // Exactly one employee row: an employee already mirrored is not copied a second time.
        QCOMPARE(
            count(QStringLiteral("select count(*) from tblfuncionario where intmatriculaid = :m"), matricula),
            1);
        QCOMPARE(
            fx->scalar(QStringLiteral("select strfuncionario from tblfuncionario where intmatriculaid = :m"),
                       m)
                .toString(),
            nome);
        QCOMPARE(
            fx->scalar(QStringLiteral("select bolfuncionario from tblfuncionario where intmatriculaid = :m"),
                       m)
                .toInt(),
            1);
        QVERIFY(w.navegando());
        // The list is not read again until the window opens anew.
        QCOMPARE(w.form.SqlPrincipal()->rowCount(), listed);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));

        // A new window reads the list again and shows one row more.
        Janela again(fx->sessao);
        QCOMPARE(again.form.SqlPrincipal()->rowCount(), listed + 1);
    }

    // Saving a number that already has a user shows one refusal and leaves the form inserting,
    // with the stored password and employee row unchanged.
    void existingUserIsRefused()
    {
        Janela w(fx->sessao);
        const QString before =
            fx->scalar(QStringLiteral("select strpassword from tblusuario where intmatriculaid = 1002"))
                .toString();
        w.form.Inserir()->click();
        w.digita(QStringLiteral("1002"));
        w.form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{QStringLiteral("Usuário Já Cadastrado!")});
        // Still inserting: nothing was written and the number can be corrected.
        QCOMPARE(w.form.Apagar()->text(), QStringLiteral("&Cancelar"));
        QVERIFY(!w.form.intMatriculaId()->isReadOnly());
        QVERIFY(!w.form.permissoesVisiveis());
        QCOMPARE(fx->scalar(QStringLiteral("select strpassword from tblusuario where intmatriculaid = 1002"))
                     .toString(),
                 before);
        QCOMPARE(count(QStringLiteral("select count(*) from tblfuncionario where intmatriculaid = :m"), 1002),
                 1);
    }

    // "99999999999" exceeds the int range and is refused like letters; the statement row must be
    // refused as a number before any SQL runs.
    void badNumbersAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString vazio = QStringLiteral("É preciso informar o Nome do Usuário!");
        const QString inteiro = QStringLiteral("A matrícula do usuário deve ser um número inteiro.");
        QTest::newRow("empty") << "" << vazio;
        QTest::newRow("blanks") << "   " << vazio;
        QTest::newRow("letters") << "12a" << inteiro;
        QTest::newRow("quote") << "1'2" << inteiro;
        QTest::newRow("statement") << "1; drop table tblusuario" << inteiro;
        QTest::newRow("too large") << "99999999999" << inteiro;
    }
    // Each refusal shows one error box titled with the application's name, puts the focus back on
    // the number and adds no user.
    void badNumbersAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const int users = fx->scalar(QStringLiteral("select count(*) from tblusuario")).toInt();
        Janela w(fx->sessao);
        w.form.Inserir()->click();
        w.digita(typed);
        w.form.Salvar()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{message});
        QCOMPARE(fx->dialogs->shown().back().icon, Dialogs::Icon::Error);
        QCOMPARE(fx->dialogs->shown().back().caption, Dialogs::applicationTitle());
        QCOMPARE(w.form.focusWidget(), w.form.intMatriculaId());
        QCOMPARE(w.form.Apagar()->text(), QStringLiteral("&Cancelar"));
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from tblusuario")).toInt(), users);
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
    }

    // Without insert on tblfuncionario the employee copy fails; the grant comes back right after
    // the click, before any check. Both counts stay zero, so the user row is not written either,
    // and one error is recorded besides the message.
    void failedRegistrationWritesNothing()
    {
        // The employee copy is refused: the user row must not stay behind alone.
        fx->admin->exec(QStringLiteral("revoke insert on tblfuncionario from orvelperfil"));
        Janela w(fx->sessao);
        w.form.Inserir()->click();
        w.digita(QStringLiteral("7003"));
        w.form.Salvar()->click();
        fx->admin->exec(QStringLiteral("grant insert on tblfuncionario to orvelperfil"));

        QCOMPARE(fx->dialogs->messages().size(), size_t(1));
        QVERIFY(
            fx->dialogs->lastMessage().startsWith(QStringLiteral("Não foi possível cadastrar o usuário.")));
        QCOMPARE(count(QStringLiteral("select count(*) from tblusuario where intmatriculaid = :m"), 7003), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from tblfuncionario where intmatriculaid = :m"), 7003),
                 0);
        QCOMPARE(fx->errors.size(), 1); // logged as well
        QCOMPARE(w.form.Apagar()->text(), QStringLiteral("&Cancelar"));
        QVERIFY(!w.form.intMatriculaId()->isReadOnly());
    }

    // The quoted role name added in initTestCase checks that granting carries the quote as data; a
    // successful grant shows no message.
    void grantReplacesAllOfTheUsersRoles()
    {
        const QStringList wanted{QStringLiteral("roldbperivo'teste"), QStringLiteral("roldbperivoreceber")};
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(1001));
        QVERIFY(grants(1001).contains(QStringLiteral("rolconsultaexterna")));
        w.marca(wanted);
        w.form.Button1()->click();
        QVERIFY(fx->dialogs->messages().empty());
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        // The role outside the family is gone too: all grants are replaced.
        QCOMPARE(grants(1001), wanted);
        // Scrolling away and back shows the new grants.
        QVERIFY(w.vaiPara(1002));
        QVERIFY(w.vaiPara(1001));
        QCOMPARE(w.marcados(), wanted);
    }

    // A user registered in this window may receive grants at once, without reopening it.
    void newUserGetsTheRolesCheckedWhenGranted()
    {
        Janela w(fx->sessao);
        w.form.Inserir()->click();
        w.digita(QStringLiteral("1007"));
        w.form.Salvar()->click();
        QCOMPARE(fx->dialogs->lastMessage(), SucessoCadastro);
        const QStringList wanted{QStringLiteral("roldbperivomovimentar"),
                                 QStringLiteral("roldbperivoreceber")};
        w.marca(wanted);
        w.form.Button1()->click();
        QCOMPARE(grants(1007), wanted);
    }

    void grantNeedsARegisteredUser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("unknown number") << "7010";
        QTest::newRow("not a number") << "ABC";
    }
    // The unknown number and the text "ABC" are both refused for grants, and nothing is written to
    // tblusuarioperfil.
    void grantNeedsARegisteredUser()
    {
        QFETCH(QString, typed);
        Janela w(fx->sessao);
        w.form.Inserir()->click();
        w.digita(typed);
        // Answering "No" keeps the typed number, and the grant controls come back all the same.
        w.form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, QStringLiteral("Deseja cancelar as alterações?"));
        QVERIFY(w.form.permissoesVisiveis());
        QCOMPARE(w.form.Apagar()->text(), QStringLiteral("&Cancelar"));
        w.marca({QStringLiteral("roldbperivoreceber")});
        w.form.Button1()->click();
        QCOMPARE(fx->dialogs->lastMessage(),
                 QStringLiteral("O usuário precisa estar cadastrado para receber permissões."));
        QCOMPARE(count(QStringLiteral("select count(*) from tblusuarioperfil where intusuarioid = :m"), 7010),
                 0);
    }

    // Cancelling an insert, confirmed here, returns to the row shown before it (1003) in browsing
    // mode, and nothing is saved for the typed number.
    void cancellingTheInsertShowsTheRowAgain()
    {
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(1003));
        w.form.Inserir()->click();
        w.digita(QStringLiteral("7030"));
        fx->dialogs->answerConfirm(true);
        w.form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().caption, Dialogs::confirmationCaption());
        QCOMPARE(w.form.intMatriculaId()->text(), QStringLiteral("1003"));
        QCOMPARE(w.form.LabFuncionario()->text(), QStringLiteral("Paulo Henrique Vasconcelos"));
        QVERIFY(w.navegando());
        QCOMPARE(count(QStringLiteral("select count(*) from tblusuario where intmatriculaid = :m"), 7030), 0);
    }

    void passwordReset_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("declined") << false;
    }
    // The stored forms are set to X and Y first, so a reset shows as a change and a declined one
    // as no change.
    void passwordReset()
    {
        QFETCH(bool, yes);
        fx->admin->exec(QStringLiteral(
            "update tblusuario set strpassword = 'X', strsenhamd5 = 'Y' where intmatriculaid = 1002"));
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(1002));
        fx->dialogs->answerConfirm(yes);
        w.form.BtnZeraSenha()->click();

        // The first dialog is the confirmation: a warning naming the person and the default
        // password, with No as the default button.
        const auto &asked = fx->dialogs->shown().front();
        QCOMPARE(asked.text,
                 QStringLiteral("Deseja alterar a senha de Maria José da Conceição para kv8605 ?"));
        QCOMPARE(asked.icon, Dialogs::Icon::Warning);
        QVERIFY(!asked.defaultYes);
        const QString password =
            fx->scalar(QStringLiteral("select strpassword from tblusuario where intmatriculaid = 1002"))
                .toString();
        const QString md5 =
            fx->scalar(QStringLiteral("select strsenhamd5 from tblusuario where intmatriculaid = 1002"))
                .toString();
        if (yes) {
            QCOMPARE(password, data::passwordDigest(QStringLiteral("kv8605")));
            // The expected md5 is computed by the database, as in the reset itself.
            QCOMPARE(md5, fx->scalar(QStringLiteral("select md5('kv8605')")).toString());
            QCOMPARE(fx->dialogs->lastMessage(), QStringLiteral("Senha alterada com sucesso."));
            QVERIFY(!w.form.isVisible()); // a reset closes the window
        } else {
            QCOMPARE(password, QStringLiteral("X"));
            QCOMPARE(md5, QStringLiteral("Y"));
            QVERIFY(fx->dialogs->messages().empty());
            QVERIFY(w.form.isVisible());
        }
    }

    // A number with no user row cannot have its password reset: the failure message shows, the
    // window stays open and no row is created.
    void resetOfANumberThatIsNoUserFails()
    {
        Janela w(fx->sessao);
        w.form.Inserir()->click();
        w.digita(QStringLiteral("7040"));
        w.form.Apagar()->click(); // "No": keeps the number
        // Clearing the script drops the cancel question, so lastMessage comes from the reset only.
        fx->dialogs->clear();
        fx->dialogs->answerConfirm(true);
        w.form.BtnZeraSenha()->click();
        QCOMPARE(fx->dialogs->lastMessage(), QStringLiteral("Não foi possível alterar a senha."));
        QVERIFY(w.form.isVisible());
        QCOMPARE(count(QStringLiteral("select count(*) from tblusuario where intmatriculaid = :m"), 7040), 0);
    }

    // Deleting a user without a database login only asks for confirmation: no message, no error,
    // no log line, and the user row and grants stay.
    void deleteWithoutALoginChangesNothing()
    {
        const QStringList before = grants(1004);
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(1004));
        fx->dialogs->answerConfirm(true);
        w.form.Apagar()->click();
        QCOMPARE(fx->dialogs->shown().back().text, QStringLiteral("Deseja apagar o registro!"));
        QCOMPARE(fx->dialogs->messages().size(), size_t(0));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        QVERIFY(fx->logLines().isEmpty());
        // The user row and the grants stay.
        QCOMPARE(count(QStringLiteral("select count(*) from tblusuario where intmatriculaid = :m"), 1004), 1);
        QCOMPARE(grants(1004), before);
        QVERIFY(w.navegando());
    }

    // The program's own login cannot drop roles, so the deletion fails quietly: one log line names
    // the number and says "nada a remover", the user sees nothing and no error is recorded.
    void refusedLoginDropIsLoggedNotShown()
    {
        // The program's own login may not drop roles: the login stays, the window carries on.
        fx->admin->exec(QStringLiteral("create role \"%1\" login").arg(m_loginNumber));
        Janela w(fx->sessao);
        QVERIFY(w.vaiPara(m_loginNumber));
        fx->dialogs->answerConfirm(true);
        w.form.Apagar()->click();
        QVERIFY(loginExists(m_loginNumber));
        QCOMPARE(fx->dialogs->messages().size(), size_t(0));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        const QStringList log = fx->logLines();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.front().contains(QString::number(m_loginNumber))
                     && log.front().contains(QStringLiteral("nada a remover")),
                 qPrintable(log.front()));
        QVERIFY(w.navegando());
        // Dropping the login here lets the next test create it again under the same name.
        fx->admin->exec(QStringLiteral("drop role \"%1\"").arg(m_loginNumber));
    }

    void loginIsDroppedWhenTheSessionMay()
    {
        fx->admin->exec(QStringLiteral("create role \"%1\" login").arg(m_loginNumber));
        data::Connection privileged(fx->superuser());
        privileged.open();
        // A copy of the session points at a superuser connection, leaving the fixture's session
        // untouched; privileged is declared before the window, so it outlives it.
        Sessao sessao = fx->sessao;
        sessao.conexao = &privileged;
        Janela w(sessao);
        QVERIFY(w.vaiPara(m_loginNumber));
        fx->dialogs->answerConfirm(true);
        w.form.Apagar()->click();
        // The login is dropped, the user row stays, and neither a log line nor a message is
        // produced.
        QVERIFY(!loginExists(m_loginNumber));
        QCOMPARE(
            count(QStringLiteral("select count(*) from tblusuario where intmatriculaid = :m"), m_loginNumber),
            1);
        QVERIFY(fx->logLines().isEmpty());
        QVERIFY(fx->dialogs->messages().empty());
    }

    // The minimum size must fit a 1280 by 800 screen; the screenshot is taken only when
    // ORVEL_GRAB_DIR is set, at 1280 by 760 on row 1002.
    void fitsTheScreen()
    {
        Janela w(fx->sessao);
        const QSize hint = w.form.minimumSizeHint();
        QVERIFY2(hint.width() <= 1280 && hint.height() <= 800,
                 qPrintable(QStringLiteral("%1x%2").arg(hint.width()).arg(hint.height())));
        if (const QString dir = qEnvironmentVariable("ORVEL_GRAB_DIR"); !dir.isEmpty()) {
            w.form.setWindowState(Qt::WindowNoState);
            w.form.resize(1280, 760);
            QVERIFY(w.vaiPara(1002));
            w.form.grab().save(dir + QStringLiteral("/cadastrarusuario.png"));
        }
    }
};

// Creates the application the widgets need and runs every private slot above as a test.
QTEST_MAIN(CadastrarUsuarioTest)
#include "test_cadastrarusuario.moc"
