// SPDX-License-Identifier: GPL-3.0-or-later
// The logon against the real test database: the check with both password forms, the md5
// refresh, the failure counter, the keys, the settings questions, and the whole start-up
// sequence with its log lines.

#include "ShellDbTest.h"

#include "ConnectionSettings.h"
#include "Dialogs.h"
#include "KeyboardState.h"
#include "Logon.h"
#include "Principal.h"
#include "Startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

#include <tuple>

using namespace orvel::app;
using orvel::framework::ScriptedDialogs;
using orvel::test::ShellDbTest;

namespace {

// Fixture for the logon tests: on top of ShellDbTest's database setup, it installs a keyboard
// probe that gives no answer for any lock. The Caps and Num warnings then stay out of the messages
// unless a test installs its own probe, as ThreeConnectionErrorsEndTheLogon does.
class LogonTest : public ShellDbTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the database and settings are ready before the probe is
        // replaced.
        ShellDbTest::SetUp();
        // An empty optional stands for an unknown lock state.
        // BadPortTextCountsAsAConnectionErrorWithoutLockWarnings shows that the connection message
        // then carries no lock warning at all.
        KeyboardState::setProbe([](KeyboardState::Lock) { return std::optional<bool>(); });
    }
    // Resetting the probe to an empty function keeps a test's own probe from reaching the next
    // test.
    void TearDown() override { KeyboardState::setProbe({}); }

    // Finds the form's line edit by object name. The tests depend on the form naming its edits
    // exactly "Usuario" and "Senha".
    static QLineEdit *edit(TFormLogon &f, const char *name)
    {
        return f.findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    // Fills both edits with setText, without key events. The caller runs the check itself, with
    // Image2Click or a key press.
    static void type(TFormLogon &f, const QString &user, const QString &password)
    {
        edit(f, "Usuario")->setText(user);
        edit(f, "Senha")->setText(password);
    }
};

// Each row: what is stored for user 7001, what is typed, and whether the logon succeeds.
struct CheckCase
{
    // Used as the generated test name, so each row needs a distinct value.
    const char *name;
    const char *storedPassword; ///< its digest is stored in strpassword (nullptr = NULL, "" = a blank)
    const char *storedMd5Of;    ///< md5 stored in strsenhamd5 (nullptr = NULL)
    // The text put in the password edit.
    const char *typed;
    // True means the dialog ends Accepted with falhou() false. False means it ends Rejected with
    // the invalid-credentials message.
    bool accepted;
};

// Runs AcceptsEitherPasswordForm once for each CheckCase row below.
class LogonCheckTest : public LogonTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(LogonCheckTest, AcceptsEitherPasswordForm)
{
    // A null pointer in the row becomes a null QVariant, so that column is stored as SQL NULL.
    const CheckCase &c = GetParam();
    setUser(7001, c.storedPassword ? QVariant(QString::fromUtf8(c.storedPassword)) : QVariant(),
            c.storedMd5Of ? QVariant(QString::fromUtf8(c.storedMd5Of)) : QVariant());
    // An empty stored password is written over with three spaces, so the row holds a blank value
    // rather than the digest of an empty string.
    if (c.storedPassword && !*c.storedPassword)
        admin->exec(QStringLiteral("update tblusuario set strpassword = '   ' where intmatriculaid = 7001"));
    ScriptedDialogs dialogs;
    TFormLogon form;
    // The user is always 7001, the number setUser used just above.
    type(form, QStringLiteral("7001"), QString::fromUtf8(c.typed));
    // Runs the same check as clicking the OK image.
    form.Image2Click();
    EXPECT_EQ(form.falhou(), !c.accepted);
    EXPECT_EQ(form.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
    // A wrong password does not count toward falhas(). Only connection errors raise that counter,
    // as ThreeConnectionErrorsEndTheLogon shows.
    EXPECT_EQ(form.falhas(), 0);
    // A successful check shows no message. The streamed last message only helps to diagnose a
    // failure.
    if (c.accepted)
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    else
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário ou senha inválidos!"));
}

// Walking the rows: onlyMd5Matches stores the digest of "antiga" and the md5 of "nova", and typing
// "nova" is accepted through the md5. noStoredPasswordEvenIfMd5Matches and blankStoredPassword
// show that a matching md5 is refused while strpassword is NULL or blank. The quote rows show that
// "x' or '1'='1" is refused, while a real quote in a stored password still matches.
INSTANTIATE_TEST_SUITE_P(
    Passwords, LogonCheckTest,
    ::testing::Values(CheckCase{"digestMatches", "protocolo", nullptr, "protocolo", true},
                      CheckCase{"wrongPassword", "protocolo", "protocolo", "outra", false},
                      CheckCase{"onlyMd5Matches", "antiga", "nova", "nova", true},
                      CheckCase{"noStoredPasswordEvenIfMd5Matches", nullptr, "nova", "nova", false},
                      CheckCase{"blankStoredPassword", "", "x", "x", false},
                      CheckCase{"quoteInPassword", "o'brien", nullptr, "o'brien", true},
                      CheckCase{"quoteInWrongPassword", "protocolo", "protocolo", "x' or '1'='1", false},
                      CheckCase{"accentsInPassword", "çãoé", nullptr, "çãoé", true}),
    [](const ::testing::TestParamInfo<CheckCase> &p) { return std::string(p.param.name); });

// A number with no row in tblusuario gets the same message as a wrong password, so the two cases
// look alike to the clerk.
TEST_F(LogonTest, UnknownUserIsInvalid)
{
    ScriptedDialogs dialogs;
    TFormLogon form;
    type(form, QStringLiteral("999999"), QStringLiteral("x"));
    form.Image2Click();
    EXPECT_TRUE(form.falhou());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário ou senha inválidos!"));
}

// The number typed as " 7002", with a leading space, still finds user 7002, and the old md5
// "velha" is replaced by md5("abc").
TEST_F(LogonTest, RefreshesTheStoredMd5WithTheTrimmedPassword)
{
    // The digest of "abc " matches as typed; the md5 kept afterwards is that of "abc".
    setUser(7002, QStringLiteral("abc "), QStringLiteral("velha"));
    ScriptedDialogs dialogs;
    TFormLogon form;
    type(form, QStringLiteral(" 7002"), QStringLiteral("abc "));
    form.Image2Click();
    EXPECT_FALSE(form.falhou());
    EXPECT_EQ(storedMd5(7002).toString(), md5(QStringLiteral("abc")));
}

// These checks run before any database lookup, and each one leaves the form open for another
// attempt.
TEST_F(LogonTest, RegistrationNumberMustBeFilledAndNumeric)
{
    setUser(7003, QStringLiteral("segredo"));
    ScriptedDialogs dialogs;
    TFormLogon form;
    // Each row pairs a typed registration number with the message expected for it.
    const struct
    {
        const char *typed;
        const char *message;
    } cases[] = {{"", "Você deve preencher o nome do usuário."},
                 {"abc", "Você deve utilizar sua matrícula para entrar no sistema."},
                 {"12a", "Você deve utilizar sua matrícula para entrar no sistema."},
                 {"99999999999", "Você deve utilizar sua matrícula para entrar no sistema."}};
    // One form is reused across all rows, which works only because each refusal leaves it open.
    for (const auto &c : cases) {
        type(form, QString::fromUtf8(c.typed), QStringLiteral("segredo"));
        form.Image2Click();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message)) << c.typed;
        EXPECT_TRUE(form.falhou()) << c.typed; // the form stays, nothing decided yet
        // Validation refusals never reach the connection step, so the failure counter stays at
        // zero.
        EXPECT_EQ(form.falhas(), 0);
    }
    // An empty password is asked for instead of counting as a wrong one.
    type(form, QStringLiteral("7003"), QString());
    form.Image2Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Você deve preencher a senha."));
    EXPECT_EQ(form.result(), 0);
    // The same form then logs on.
    type(form, QStringLiteral("7003"), QStringLiteral("segredo"));
    // The earlier refusals leave no state that would stop a later correct logon on the same form.
    form.Image2Click();
    EXPECT_FALSE(form.falhou());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Port 1 makes every connection attempt fail. The third consecutive failure is the one that ends
// the form.
TEST_F(LogonTest, ThreeConnectionErrorsEndTheLogon)
{
    auto values = settingsValues();
    values[QStringLiteral("Porta")] = QStringLiteral("1"); // nothing listens there
    orvel::test::writeSettings(values);
    // This probe answers true for Caps and false for every other lock. That gives "CAPS LOCK está
    // ligado" and "NUM LOCK está desligado" in the message.
    KeyboardState::setProbe([](KeyboardState::Lock lock) {
        return std::optional<bool>(lock == KeyboardState::Lock::Caps); // Caps on, Num off
    });
    ScriptedDialogs dialogs;
    TFormLogon form;
    type(form, QStringLiteral("7001"), QStringLiteral("x"));
    // Trace: after click 1 falhas is 1 and falhou is false. After click 2 they are 2 and false.
    // After click 3 they are 3 and true, and the dialog is Rejected.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        form.Image2Click();
        EXPECT_EQ(form.falhas(), attempt);
        EXPECT_EQ(form.falhou(), attempt == 3);
        // The same full message, with both lock warnings, is shown on every attempt.
        EXPECT_EQ(dialogs.lastMessage(),
                  QStringLiteral("Não foi possível conectar!\n\nATENÇÃO: o CAPS LOCK está "
                                 "ligado!!!\n\nATENÇÃO: o NUM LOCK está desligado!!!"));
    }
    EXPECT_EQ(form.result(), QDialog::Rejected);
    const QStringList log = orvel::test::logMessages();
    // Exactly one log line per failed attempt. The assert stops the test before the loop below
    // runs on a wrong count.
    ASSERT_EQ(log.size(), 3);
    for (const QString &line : log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("Erro ao conectar ao banco. Erro: ")))
            << line.toStdString();
}

TEST_F(LogonTest, BadPortTextCountsAsAConnectionErrorWithoutLockWarnings)
{
    // A missing port alone does not bring up the questions.
    auto values = settingsValues();
    // Without "Porta" the port cannot be read, and the check fails as a connection error.
    values.remove(QStringLiteral("Porta"));
    orvel::test::writeSettings(values);
    ScriptedDialogs dialogs;
    TFormLogon form;
    // Building the form asked no settings questions, unlike
    // MissingSettingsAreAskedInOrderAndStored.
    EXPECT_TRUE(dialogs.shown().empty());
    type(form, QStringLiteral("7001"), QStringLiteral("x"));
    form.Image2Click();
    EXPECT_EQ(form.falhas(), 1);
    // One connection error is below the three that end the form.
    EXPECT_FALSE(form.falhou());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Não foi possível conectar!"));
}

// Real key events, which need a shown form: typing, Return and Escape go through the same paths a
// clerk's keyboard would.
TEST_F(LogonTest, EnterChecksEscapeLeavesAndThePasswordIsLowerCase)
{
    setUser(7004, QStringLiteral("maiuscula"));
    ScriptedDialogs dialogs;
    {
        // Each block destroys its form before the next one is built.
        TFormLogon form;
        form.show();
        QTest::keyClicks(edit(form, "Usuario"), QStringLiteral("7004"));
        QTest::keyClicks(edit(form, "Senha"), QStringLiteral("MAIUSCULA"));
        // Upper-case keystrokes end up lower case in the password edit. Only the lowered text
        // matches the "maiuscula" stored by setUser.
        EXPECT_EQ(edit(form, "Senha")->text(), QStringLiteral("maiuscula"));
        EXPECT_EQ(edit(form, "Senha")->echoMode(), QLineEdit::Password);
        // Return in the password edit runs the check, and here it accepts.
        QTest::keyClick(edit(form, "Senha"), Qt::Key_Return);
        EXPECT_FALSE(form.falhou());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    {
        TFormLogon form;
        form.show();
        QTest::keyClicks(edit(form, "Usuario"), QStringLiteral("7004"));
        // Escape while the user edit has focus rejects the form without any check.
        QTest::keyClick(edit(form, "Usuario"), Qt::Key_Escape);
        EXPECT_TRUE(form.falhou());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
}

TEST_F(LogonTest, MissingSettingsAreAskedInOrderAndStored)
{
    // Only Porta and Database are stored, so the form's constructor asks for the rest.
    orvel::test::writeSettings({{QStringLiteral("Porta"), QStringLiteral("5432")},
                                {QStringLiteral("Database"), QStringLiteral("dbperivo")}});
    ScriptedDialogs dialogs;
    // The first question is cancelled once: it is asked again.
    dialogs.answerInput(std::nullopt);
    // Six answers follow the cancel. The stored Database and Porta are asked again too, and "6543"
    // overwrites the stored "5432".
    for (const char *answer : {"SRVSQL01", "LumbraSG", "srvpg", "dbperivo", "6543", "\\\\srv\\orvel"})
        dialogs.answerInput(QString::fromUtf8(answer));
    // The questions are asked while the form is being built, before any logon.
    TFormLogon form;
    QStringList captions, defaults;
    for (const auto &s : dialogs.shown())
        captions << s.caption;
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Servidor SQLServer"), QStringLiteral("Servidor SQLServer"),
                           QStringLiteral("Banco de Dados SQLServer"), QStringLiteral("Servidor Postgres"),
                           QStringLiteral("Banco de Dados Postgres"), QStringLiteral("Porta Postgres"),
                           QStringLiteral("Path de Atualizacao")}));
    // Index 2 is the database-name question, because indexes 0 and 1 are the repeated server
    // question.
    EXPECT_EQ(dialogs.shown()[2].text,
              QStringLiteral("Informações do SQLServer - Nome do Banco (DBA_COMUM):"));
    EXPECT_EQ(dialogs.shown()[5].text,
              QStringLiteral(
                  "Informações do Postgres - Porta de comunicação com o banco de dados (5432 ou 6543):"));
    const auto stored = orvel::test::readSettings();
    EXPECT_EQ(stored.value(QStringLiteral("ServidorSQL")), QStringLiteral("SRVSQL01"));
    EXPECT_EQ(stored.value(QStringLiteral("DatabaseSQL")), QStringLiteral("DBA_COMUM")); // LumbraSG rule
    EXPECT_EQ(stored.value(QStringLiteral("Servidor")), QStringLiteral("srvpg"));
    EXPECT_EQ(stored.value(QStringLiteral("Porta")), QStringLiteral("6543"));
    EXPECT_EQ(stored.value(QStringLiteral("PathAtualizacao")), QStringLiteral("\\\\srv\\orvel"));
    // The form's settings hold the replaced name, the same value that was written to the settings.
    EXPECT_EQ(form.settings().databaseSql, QStringLiteral("DBA_COMUM"));
    // falhou() is true straight after construction, since no check has been made yet.
    EXPECT_TRUE(form.falhou());
}

// The stored name here is lower case while the answer in the test above was mixed case, so the
// match ignores case. The replacement is written back without any question.
TEST_F(LogonTest, StoredLumbraSGIsReplacedWithoutQuestions)
{
    auto values = settingsValues();
    values[QStringLiteral("DatabaseSQL")] = QStringLiteral("lumbrasg");
    orvel::test::writeSettings(values);
    ScriptedDialogs dialogs;
    TFormLogon form;
    // No question is asked when the stored settings are complete.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(form.settings().databaseSql, QStringLiteral("DBA_COMUM"));
    EXPECT_EQ(orvel::test::readSettings().value(QStringLiteral("DatabaseSQL")), QStringLiteral("DBA_COMUM"));
}

// The whole sequence: logon form, main window, both connections, the log lines in order.
TEST_F(LogonTest, StartupLogsEveryStepAndHandsTheSessionOver)
{
    setUser(1002, QStringLiteral("protocolo"));
    ScriptedDialogs dialogs;
    // The hook runs in place of exec when Startup shows the logon modally. It fills and checks the
    // form, and returns its result as exec would.
    dialogs.onModal(QStringLiteral("TFormLogon"), [](QDialog *w) -> int {
        auto *form = static_cast<TFormLogon *>(w);
        form->findChild<QLineEdit *>(QStringLiteral("Usuario"))->setText(QStringLiteral("1002"));
        form->findChild<QLineEdit *>(QStringLiteral("Senha"))->setText(QStringLiteral("protocolo"));
        form->Image2Click();
        return form->result();
    });
    Startup startup;
    // run() hands back the main window to the caller, or null when the start-up stops.
    std::unique_ptr<TFormPrincipal> principal = startup.run();
    ASSERT_TRUE(principal);
    // The whole start-up log, in order. Any extra, missing or reordered step breaks this
    // comparison.
    EXPECT_EQ(
        orvel::test::logMessages(),
        (QStringList{
            QStringLiteral(" ----------------- Iniciado o Orvel ----------------"),
            QStringLiteral("criando tela de logon"), QStringLiteral("exibindo tela de logon"),
            QStringLiteral("atribuindo valores de conexão ao sistema com os dados fornecidos pelo usuário"),
            QStringLiteral("login com êxito. destruindo tela de login"),
            QStringLiteral("Inciando a aplicação..."), QStringLiteral("Criando form principal"),
            QStringLiteral("conectando pelo form principal"), QStringLiteral("preparando conexao sql server"),
            QStringLiteral("liberando memória do form splash")}));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Orvel 2.5"));
    // The session holds the typed registration number and password of the clerk.
    EXPECT_EQ(principal->sessao().intmatriculaid, 1002);
    EXPECT_EQ(principal->sessao().strsenha, QStringLiteral("protocolo"));
    // The main connection logs on as orvelperfil, not as the clerk.
    EXPECT_EQ(principal->conexao().params().user, QStringLiteral("orvelperfil"));
    // tblusertemp, read through the main connection, gives back the clerk's number as text.
    EXPECT_EQ(principal->conexao().scalar(QStringLiteral("select struser from tblusertemp")).toString(),
              QStringLiteral("1002"));
    // The directory connection is already open when run() returns.
    ASSERT_NE(principal->adoConexao(), nullptr);
    EXPECT_TRUE(principal->adoConexao()->isOpen());
    // The second database is only configured: the first document variable that reads it opens it.
    EXPECT_EQ(principal->conexao2().params().database, QStringLiteral("dbquorim"));
    EXPECT_EQ(principal->conexao2().params().user, QStringLiteral("usupgweb"));
    EXPECT_EQ(principal->conexao2().params().port, db().session().port); // PortaQuorim
    EXPECT_FALSE(principal->conexao2().isOpen());
    // The session points at the window's own second connection, so anything holding the session
    // reaches that same object.
    EXPECT_EQ(principal->sessao().conexao2, &principal->conexao2());
}

// Without settings of its own, dbquorim is looked for on the application's server at port 5432.
TEST_F(LogonTest, SecondDatabaseDefaultsToTheServerAndPort5432)
{
    // Without ServidorQuorim and PortaQuorim, the host is taken from "Servidor" and the port falls
    // back to 5432.
    auto values = settingsValues();
    values.remove(QStringLiteral("ServidorQuorim"));
    values.remove(QStringLiteral("PortaQuorim"));
    values[QStringLiteral("Servidor")] = QStringLiteral("127.0.0.1");
    orvel::test::writeSettings(values);
    // Reads back the settings written just above.
    const auto settings = orvel::data::ConnectionSettings::load();
    TFormPrincipal principal;
    // configureConexao2 only sets the parameters. It opens nothing, as the last check shows.
    principal.configureConexao2(settings);
    EXPECT_EQ(principal.conexao2().params().host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(principal.conexao2().params().port, 5432);
    EXPECT_FALSE(principal.conexao2().isOpen());
}

TEST_F(LogonTest, StartupEndsAfterAWrongPasswordOrAnUnreachableDirectory)
{
    setUser(1002, QStringLiteral("protocolo"));
    // The lambda captures this string by reference, so each block sets the password before run()
    // calls the lambda.
    QString typedPassword;
    auto logonWith = [&typedPassword](QDialog *w) -> int {
        auto *form = static_cast<TFormLogon *>(w);
        form->findChild<QLineEdit *>(QStringLiteral("Usuario"))->setText(QStringLiteral("1002"));
        form->findChild<QLineEdit *>(QStringLiteral("Senha"))->setText(typedPassword);
        form->Image2Click();
        return form->result();
    };
    {
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("TFormLogon"), logonWith);
        typedPassword = QStringLiteral("errada");
        // A wrong password makes run() return null, and the failure line is the last one logged.
        EXPECT_FALSE(Startup().run());
        EXPECT_EQ(orvel::test::logMessages().last(),
                  QStringLiteral("login não teve êxito. Saindo do sistema."));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Usuário ou senha inválidos!"));
    }
    {
        auto values = settingsValues();
        // The logon passes with this database name, but the connection made afterwards fails, so
        // run() still returns null.
        values[QStringLiteral("DatabaseSQL")] = QStringLiteral("banco_que_nao_existe");
        orvel::test::writeSettings(values);
        // Clears the lines of the first run, so only this run's log is checked.
        orvel::test::clearLog();
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("TFormLogon"), logonWith);
        typedPassword = QStringLiteral("protocolo");
        EXPECT_FALSE(Startup().run());
        const QStringList log = orvel::test::logMessages();
        EXPECT_TRUE(log.last().startsWith(QStringLiteral("não foi possível conectar no sql server. Erro: ")))
            << log.last().toStdString();
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Não foi possível conectar no servidor do SqlServer. "
                                                        "Entre em contato com a Administração do Sistema."));
    }
}

// The installation's own password of the program login, carried by the workstation setting
// "SenhaPrograma": a setting the server does not know is refused like an unreachable server, and
// the session runs with the one that matched.
TEST_F(LogonTest, ProgramPasswordSettingMustMatchTheServer)
{
    // User 1002 with a correct personal password, so only the SenhaPrograma setting decides the
    // result.
    setUser(1002, QStringLiteral("protocolo"));
    const struct
    {
        const char *name;
        const char *setting; ///< nullptr = not set: the program's default
        bool opens;
    } cases[] = {{"default", nullptr, true},
                 {"matches", orvel::test::TestDatabase::SessionPassword, true},
                 {"copyTakenElsewhere", "&mwQ8vRPzu2093!x", false}};
    for (const auto &c : cases) {
        auto values = settingsValues();
        // The default row leaves the key out entirely rather than storing an empty value.
        if (c.setting)
            values[QStringLiteral("SenhaPrograma")] = QString::fromUtf8(c.setting);
        orvel::test::writeSettings(values);
        // Each row starts with an empty log, so contains() sees only that row's run.
        orvel::test::clearLog();
        ScriptedDialogs dialogs;
        dialogs.onModal(QStringLiteral("TFormLogon"), [](QDialog *w) -> int {
            auto *form = static_cast<TFormLogon *>(w);
            type(*form, QStringLiteral("1002"), QStringLiteral("protocolo"));
            form->Image2Click();
            // A refused program password counts as one connection failure, the same as an
            // unreachable server. A passed check leaves the counter at 0.
            EXPECT_EQ(form->falhas(), form->verificado() ? 0 : 1);
            if (!form->verificado())
                form->reject(); // the clerk gives up after the refusal
            return form->result();
        });
        const std::unique_ptr<TFormPrincipal> principal = Startup().run();
        EXPECT_EQ(bool(principal), c.opens) << c.name;
        if (c.opens) {
            // The session connection uses the password that matched on the server.
            EXPECT_EQ(principal->conexao().params().password,
                      QString::fromLatin1(orvel::test::TestDatabase::SessionPassword));
            EXPECT_TRUE(principal->conexao().isOpen()) << c.name;
        } else {
            // Compares only the text before the first newline, so anything added after the first
            // line is ignored.
            EXPECT_EQ(dialogs.lastMessage().section(u'\n', 0, 0),
                      QStringLiteral("Não foi possível conectar!"))
                << c.name;
            EXPECT_TRUE(orvel::test::logMessages().contains(
                QStringLiteral("login não teve êxito. Saindo do sistema.")));
        }
    }
}

// ---- Leaving the logon --------------------------------------------------------------------------

// Modal windows run their own event loop here, as on a workstation; message boxes are still
// recorded and answered without blocking.
class ExecDialogs : public ScriptedDialogs
{
public:
    // Uses the real exec loop, so the logon waits for events as it would on a workstation. Message
    // boxes still go through ScriptedDialogs.
    int execModal(QDialog *window) override { return window->exec(); }
};

// What the clerk did before leaving: typing 1002 and pressing Enter with an empty password, or
// with the server out of reach, once or twice (the failure flag is clear after each of these).
enum class Prelude { TypedOnly, EmptyPassword, OneConnectionError, TwoConnectionErrors };
// How the form was left.
enum class Closing { TitleBarOrAltF4, CloseCall, EscapeInEdit, EscapeOnForm, ExitImage, Reject };

// Returns the first visible TFormLogon among the top-level widgets, or null if none is on screen.
TFormLogon *openLogon()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<TFormLogon *>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

// Runs the clerk's steps once the logon form is on screen in its own modal loop (the splash
// before it runs events too, so a plain single shot could fire too early).
void whenLogonShown(std::function<void(TFormLogon *)> steps)
{
    // The timer has no parent. The lambda stops it and frees it with deleteLater once it has run
    // the steps or given up.
    auto *timer = new QTimer;
    // Checks every 10 ms. With the 1000-attempt limit below, it gives up after about 10 seconds.
    timer->setInterval(10);
    // The lambda is not mutable, so the attempt counter lives behind a shared pointer that it can
    // change.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, steps = std::move(steps)] {
        TFormLogon *form = openLogon();
        // Steps run only once the form is the active modal widget, which means its own exec loop
        // is running.
        const bool ready = form && QApplication::activeModalWidget() == form;
        // If the form never becomes ready, the steps never run, and the test's ASSERT_TRUE(driven)
        // reports it.
        if (!ready && ++*attempts < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (ready)
            steps(form);
    });
    timer->start();
}

// Each case pairs what the clerk did first with how the form was then left.
class LeaveLogonTest : public LogonTest, public ::testing::WithParamInterface<std::tuple<Prelude, Closing>>
{
protected:
    // Applies one of the six closing paths to a form already on screen.
    static void leave(TFormLogon *form, Closing closing)
    {
        switch (closing) {
        case Closing::TitleBarOrAltF4: {
            // The window manager's close request (title bar button, Alt+F4) reaches the window.
            QCloseEvent event;
            // The close event goes to the form's native window, where a window-manager request
            // arrives, not to the widget.
            QCoreApplication::sendEvent(form->windowHandle(), &event);
            break;
        }
        case Closing::CloseCall: form->close(); break;
        case Closing::EscapeInEdit: QTest::keyClick(edit(*form, "Senha"), Qt::Key_Escape); break;
        case Closing::EscapeOnForm: QTest::keyClick(form, Qt::Key_Escape); break;
        case Closing::ExitImage:
            // Left-clicks the child widget named "Image3".
            QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
            break;
        case Closing::Reject: form->reject(); break;
        }
    }
};

// Each of the 24 combinations must end Startup with no main window and with the failure line as
// the last log line.
TEST_P(LeaveLogonTest, EveryWayOutButTheCheckEndsTheProgram)
{
    const auto [prelude, closing] = GetParam();
    setUser(1002, QStringLiteral("protocolo"));
    // Only the connection-error preludes need an unreachable port. The others keep the working
    // settings.
    if (prelude == Prelude::OneConnectionError || prelude == Prelude::TwoConnectionErrors) {
        auto values = settingsValues();
        values[QStringLiteral("Porta")] = QStringLiteral("1"); // nothing listens there
        orvel::test::writeSettings(values);
    }
    ExecDialogs dialogs;
    bool driven = false, stillOpen = false;
    // Runs inside the logon's own modal loop, once whenLogonShown sees it active.
    whenLogonShown([&](TFormLogon *form) {
        driven = true;
        QTest::keyClicks(edit(*form, "Usuario"), QStringLiteral("1002"));
        if (prelude == Prelude::EmptyPassword) {
            // Return with an empty password brings up the request for a password, and the form
            // stays open.
            QTest::keyClick(edit(*form, "Senha"), Qt::Key_Return);
        } else if (prelude != Prelude::TypedOnly) {
            QTest::keyClicks(edit(*form, "Senha"), QStringLiteral("protocolo"));
            // One or two failures stay below the three that end the form, so it is still open when
            // leave() runs.
            for (int i = 0; i < (prelude == Prelude::OneConnectionError ? 1 : 2); ++i)
                QTest::keyClick(edit(*form, "Senha"), Qt::Key_Return);
        }
        leave(form, closing);
        // A closing path that leaves the form visible is recorded, and hiding it ends exec so the
        // test fails instead of hanging.
        stillOpen = form->isVisible();
        if (stillOpen)
            form->hide(); // ends the modal loop so that the test can report it
    });
    const std::unique_ptr<TFormPrincipal> principal = Startup().run();

    // If this is false, the logon never became the active modal widget within the polling limit.
    ASSERT_TRUE(driven);
    EXPECT_FALSE(stillOpen);
    EXPECT_FALSE(principal);
    // No main window may be left among the top-level widgets either.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormPrincipal *>(w), nullptr);
    const QStringList log = orvel::test::logMessages();
    EXPECT_EQ(log.last(), QStringLiteral("login não teve êxito. Saindo do sistema."));
    EXPECT_FALSE(log.contains(QStringLiteral("login com êxito. destruindo tela de login")));
    if (prelude == Prelude::EmptyPassword) {
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Você deve preencher a senha."));
    }
}

// Indexes the arrays by enum value, so they must follow the enum order. For example,
// (EmptyPassword, Reject) gives "emptyPassword_reject".
std::string leaveCaseName(const ::testing::TestParamInfo<std::tuple<Prelude, Closing>> &info)
{
    static const char *const preludes[] = {"typedOnly", "emptyPassword", "oneConnectionError",
                                           "twoConnectionErrors"};
    static const char *const closings[] = {"titleBarOrAltF4", "closeCall", "escapeInEdit",
                                           "escapeOnForm",    "exitImage", "reject"};
    return std::string(preludes[int(std::get<0>(info.param))]) + "_" + closings[int(std::get<1>(info.param))];
}

// Combine produces 4 × 6 = 24 cases, named by leaveCaseName.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveLogonTest,
    ::testing::Combine(::testing::Values(Prelude::TypedOnly, Prelude::EmptyPassword,
                                         Prelude::OneConnectionError, Prelude::TwoConnectionErrors),
                       ::testing::Values(Closing::TitleBarOrAltF4, Closing::CloseCall, Closing::EscapeInEdit,
                                         Closing::EscapeOnForm, Closing::ExitImage, Closing::Reject)),
    leaveCaseName);

// The same real modal loop lets the clerk in once the password is typed after all.
TEST_F(LogonTest, AnEmptyPasswordAskedForThenTheRightOneLogsOn)
{
    // Same real modal loop: the first Return asks for a password, then the typed password and a
    // second Return log on.
    setUser(1002, QStringLiteral("protocolo"));
    ExecDialogs dialogs;
    whenLogonShown([](TFormLogon *form) {
        QTest::keyClicks(edit(*form, "Usuario"), QStringLiteral("1002"));
        QTest::keyClick(edit(*form, "Senha"), Qt::Key_Return);
        QTest::keyClicks(edit(*form, "Senha"), QStringLiteral("protocolo"));
        QTest::keyClick(edit(*form, "Senha"), Qt::Key_Return);
    });
    const std::unique_ptr<TFormPrincipal> principal = Startup().run();
    ASSERT_TRUE(principal);
    EXPECT_EQ(principal->sessao().intmatriculaid, 1002);
    // The request for a password is the only message shown during the whole start-up.
    EXPECT_EQ(dialogs.messages(), std::vector<QString>{QStringLiteral("Você deve preencher a senha.")});
}

} // namespace
