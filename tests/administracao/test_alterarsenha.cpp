// SPDX-License-Identifier: GPL-3.0-or-later
// The password change window against a copy of the demo database: refusals, both stored forms of
// the new password, lower-case typing, Enter in the confirmation and a failing update.

#include "AlterarSenha.h"
#include "Text.h"
#include "UsuarioFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace orvel;
using namespace orvel::framework;
using administracao::TFormAlterarSenha;

namespace {

// The demo user whose password every test changes, and the password the session holds as typed at
// logon; init restores both stored forms to it before each test.
constexpr int Matricula = 1002;
const QString SenhaLogon = QStringLiteral("protocolo");

} // namespace

class AlterarSenhaTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::UsuarioFixture> fx;

    // Reads one column of the test user's row through the admin connection; the column name is
    // spliced into the SQL text and the number is bound.
    QString stored(const QString &column)
    {
        return fx
            ->scalar(QStringLiteral("select %1 from tblusuario where intmatriculaid = :m").arg(column),
                     {{QStringLiteral("m"), Matricula}})
            .toString();
    }
    // The md5 is computed by the database with the same cast as the stored column, so comparisons
    // match whatever the database produces for accented text.
    QString md5(const QString &text)
    {
        return fx->scalar(QStringLiteral("select md5(cast(:t as varchar))"), {{QStringLiteral("t"), text}})
            .toString();
    }
    // Clearing first makes each call set the whole text, not append to what an earlier fill left.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        // Typed key by key, so that the edit's own rules (lower case) apply; letters outside
        // ASCII arrive as key events carrying their text.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void fill(TFormAlterarSenha &form, const QString &atual, const QString &nova,
                     const QString &confirmacao)
    {
        type(form.SenhaAtual(), atual);
        type(form.NovaSenha(), nova);
        type(form.Confirmacao(), confirmacao);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One fixture, and so one copy of the demo database, serves every test of the class; the
        // session is logged on as the test user with the logon password.
        fx = std::make_unique<test::UsuarioFixture>(QStringLiteral("admin_senha"));
        fx->sessao.intmatriculaid = Matricula;
        fx->sessao.strsenha = SenhaLogon;
    }
    void cleanupTestCase() { fx.reset(); }
    void init()
    {
        // Each test starts with both stored forms set from the logon password, whatever an earlier
        // test changed, so refusals and changes do not depend on test order.
        fx->reset();
        fx->admin->exec(
            QStringLiteral("update tblusuario set strpassword = :p, strsenhamd5 = md5(cast(:s as varchar)) "
                           "where intmatriculaid = :m"),
            {{QStringLiteral("p"), data::passwordDigest(SenhaLogon)},
             {QStringLiteral("s"), SenhaLogon},
             {QStringLiteral("m"), Matricula}});
    }
    void cleanup() { fx->finish(); }

    // The screenshot is taken only when ORVEL_GRAB_DIR is set; the size check keeps the window
    // within a 1280 by 800 screen.
    void showsTheLoggedOnUser()
    {
        TFormAlterarSenha form(nullptr, fx->sessao);
        form.show();
        QCOMPARE(form.Titulo()->text(), QStringLiteral("Alterar Senha"));
        QCOMPARE(form.LabUsuario()->text(), QStringLiteral("1002"));
        for (QLineEdit *edit : {form.SenhaAtual(), form.NovaSenha(), form.Confirmacao()})
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(form.ToolButton1()->text(), QStringLiteral("&Alterar"));
        const QSize hint = form.minimumSizeHint();
        QVERIFY(hint.width() <= 1280 && hint.height() <= 800);
        if (const QString dir = qEnvironmentVariable("ORVEL_GRAB_DIR"); !dir.isEmpty()) {
            fill(form, QStringLiteral("abc"), QStringLiteral("abcd"), QString());
            form.grab().save(dir + QStringLiteral("/alterarsenha.png"));
        }
    }

    // Each row expects exactly one message box and the focus left on the named edit, which the
    // test matches by object name.
    void refusals_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString confere = QStringLiteral("Senha atual não confere");
        const QString digitar = QStringLiteral("Você deve digitar a nova senha.");
        const QString iguais = QStringLiteral("Você deve digitar duas senhas iguais.");
        QTest::newRow("wrong current") << "outra"
                                       << "nova"
                                       << "nova" << confere << "SenhaAtual";
        // The current password is compared as typed, trailing blank included, so "protocolo " does
        // not match "protocolo".
        QTest::newRow("current with a trailing blank") << "protocolo "
                                                       << "nova"
                                                       << "nova" << confere << "SenhaAtual";
        QTest::newRow("empty new") << "protocolo"
                                   << ""
                                   << "" << digitar << "NovaSenha";
        QTest::newRow("blanks only") << "protocolo"
                                     << "   "
                                     << "   " << digitar << "NovaSenha";
        QTest::newRow("confirmation differs") << "protocolo"
                                              << "nova1"
                                              << "nova2" << iguais << "NovaSenha";
        // The new password is stored trimmed, but the confirmation must match it as typed.
        QTest::newRow("confirmation without the blanks") << "protocolo"
                                                         << " nova "
                                                         << "nova" << iguais << "NovaSenha";
    }
    // Besides the message and focus, a refusal must leave the window open and both stored forms of
    // the password untouched.
    void refusals()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TFormAlterarSenha form(nullptr, fx->sessao);
        form.show();
        fill(form, atual, nova, confirmacao);
        form.ToolButton1()->click();
        QCOMPARE(fx->dialogs->messages(), std::vector<QString>{message});
        QVERIFY(form.focusWidget());
        QCOMPARE(form.focusWidget()->objectName(), focus);
        QVERIFY(form.isVisible());
        QCOMPARE(stored(QStringLiteral("strpassword")), data::passwordDigest(SenhaLogon));
        QCOMPARE(stored(QStringLiteral("strsenhamd5")), md5(SenhaLogon));
    }

    void changesBothForms_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("kept");
        // The edits turn typing into lower case, so "PROTOCOLO" matches the logon password and
        // "NoVa'Senha" and "nova'SENHA" both become "nova'senha"; the quote checks that the update
        // carries it as data.
        QTest::newRow("typed with caps lock on, quote") << "PROTOCOLO"
                                                        << "NoVa'Senha"
                                                        << "nova'SENHA"
                                                        << "nova'senha";
        QTest::newRow("blanks around are trimmed") << "protocolo"
                                                   << "  nova senha  "
                                                   << "  nova senha  "
                                                   << "nova senha";
        // Non-ASCII capitals typed as key events are lowered too: "AÇÃO-Ü" becomes "ação-ü", equal
        // to the confirmation.
        QTest::newRow("accents") << "protocolo"
                                 << "AÇÃO-Ü"
                                 << "ação-ü"
                                 << "ação-ü";
    }
    // A successful change shows one success message, closes the window and rewrites both the
    // digest and the md5 columns from the trimmed, lower-case password.
    void changesBothForms()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, kept);
        TFormAlterarSenha form(nullptr, fx->sessao);
        form.show();
        fill(form, atual, nova, confirmacao);
        form.ToolButton1()->click();
        QCOMPARE(fx->dialogs->messages(),
                 std::vector<QString>{QStringLiteral("Senha alterada com sucesso.")});
        QVERIFY(!form.isVisible());
        // The logon compares the digest first and the md5 second: both follow the new password.
        QCOMPARE(stored(QStringLiteral("strpassword")), data::passwordDigest(kept));
        QCOMPARE(stored(QStringLiteral("strsenhamd5")), md5(kept));
        QVERIFY2(fx->errors.isEmpty(), qPrintable(fx->errors.join(u'\n')));
        // The session keeps the password typed at logon: a second change asks for that one.
        QCOMPARE(fx->sessao.strsenha, SenhaLogon);
        // Clearing the script makes lastMessage below come from the second window only.
        fx->dialogs->clear();
        TFormAlterarSenha second(nullptr, fx->sessao);
        second.show();
        fill(second, kept, QStringLiteral("outra"), QStringLiteral("outra"));
        second.ToolButton1()->click();
        // The second window checks the current password against the session's logon password, not
        // the stored one, so the password just set is refused.
        QCOMPARE(fx->dialogs->lastMessage(), QStringLiteral("Senha atual não confere"));
    }

    // Return in the confirmation edit runs the same change as the button, with the same success
    // message and stored digest.
    void enterInTheConfirmationChanges()
    {
        TFormAlterarSenha form(nullptr, fx->sessao);
        form.show();
        fill(form, SenhaLogon, QStringLiteral("enter"), QStringLiteral("enter"));
        form.Confirmacao()->setFocus();
        QTest::keyClick(form.Confirmacao(), Qt::Key_Return);
        QCOMPARE(fx->dialogs->lastMessage(), QStringLiteral("Senha alterada com sucesso."));
        QCOMPARE(stored(QStringLiteral("strpassword")), data::passwordDigest(QStringLiteral("enter")));
    }

    void failingUpdateKeepsTheWindow()
    {
        // Taking the update right away from the program's login makes the change fail; it is
        // granted back right after the click, before any check, so a failing check cannot leave
        // later tests without it.
        fx->admin->exec(QStringLiteral("revoke update on tblusuario from orvelperfil"));
        TFormAlterarSenha form(nullptr, fx->sessao);
        form.show();
        fill(form, SenhaLogon, QStringLiteral("nova"), QStringLiteral("nova"));
        form.ToolButton1()->click();
        fx->admin->exec(QStringLiteral("grant update on tblusuario to orvelperfil"));
        QCOMPARE(fx->dialogs->messages(),
                 std::vector<QString>{QStringLiteral("Não foi possível alterar a senha.")});
        QVERIFY(form.isVisible());
        QCOMPARE(stored(QStringLiteral("strpassword")), data::passwordDigest(SenhaLogon));
    }
};

// Creates the application the widgets need and runs every private slot above as a test.
QTEST_MAIN(AlterarSenhaTest)
#include "test_alterarsenha.moc"
