// SPDX-License-Identifier: GPL-3.0-or-later
// The update check against a local HTTP server: newer, same, older, missing and unreachable
// control files, the question on the logon form, and the wizard that downloads and installs.

#include "AppTestSupport.h"
#include "Dialogs.h"
#include "Logon.h"
#include "UpdateChecker.h"
#include "UpdateControlFile.h"
#include "UpdateWizard.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvel::app;
using orvel::framework::ScriptedDialogs;
using orvel::test::LocalHttpServer;

namespace {

// Builds the text of a control file: a header section with the signature, the version and a fixed
// date and time, a files section numbered from 1, and a section of news lines. For example, files
// {"a", "b"} give Arquivo1=a and Arquivo2=b. The default signature is the one every passing case
// below uses, and the row with "Outro" is expected to be Invalid.
QByteArray controlFile(const QString &version, const QStringList &files = {},
                       const QString &signature = QStringLiteral("WebUpdate"))
{
    QString text = QStringLiteral("[Atualizacao]\nAssinatura=%1\nVersao=%2\nData=15/03/2025\nHora=10:30\n")
                       .arg(signature, version);
    text += QStringLiteral("[Arquivos]\n");
    for (int i = 0; i < files.size(); ++i)
        text += QStringLiteral("Arquivo%1=%2\n").arg(i + 1).arg(files[i]);
    // The news lines are bare text, not key=value pairs; the parse test below shows they are kept
    // as whatsNew.
    text += QStringLiteral("[Novidades]\nCorreção do relatório de processos.\nNovo campo de observação.\n");
    // Encoded as UTF-8 because the news text has accented characters.
    return text.toUtf8();
}

// One row of the parameterized version check; the naming lambda of the instantiation uses name as
// the test's suffix.
struct CheckCase
{
    const char *name;
    const char *version; ///< announced version, or nullptr for no file on the server
    // Only read when version is non-null, since no file is served otherwise.
    const char *signature;
    UpdateChecker::Status expected;
};

class UpdateCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(UpdateCheckTest, ComparesTheAnnouncedVersionWithTheRunningOne)
{
    // Every expected status below is relative to a running version of 2.5.0, so the test stops
    // here if the test application reports another one.
    ASSERT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("2.5.0"));
    const CheckCase &c = GetParam();
    LocalHttpServer server;
    // With no version, nothing is served at the path, and the row expects NotFound.
    if (c.version)
        server.serve(QStringLiteral("/site/orvelatualiza/orvel.inf"),
                     controlFile(QString::fromLatin1(c.version), {}, QString::fromLatin1(c.signature)));
    UpdateChecker checker(QUrl(server.url(QStringLiteral("/site/orvelatualiza/orvel.inf"))));
    const UpdateChecker::Result r = checker.check(2000);
    // The checker's error text is printed only when the status differs, to show why.
    EXPECT_EQ(r.status, c.expected) << r.error.toStdString();
    // newVersion() must be true for the NewVersion rows and false for every other status.
    EXPECT_EQ(r.newVersion(), c.expected == UpdateChecker::Status::NewVersion);
    // Exactly one request reaches the server in every row, including the missing-file row, and it
    // carries the user agent checked next.
    ASSERT_EQ(server.userAgents().size(), 1);
    EXPECT_EQ(server.userAgents().first(), QStringLiteral("TWebUpdate"));
}

// The lambda makes each row's name part of the test name, so it must stay a plain identifier such
// as newerPatch.
INSTANTIATE_TEST_SUITE_P(
    Versions, UpdateCheckTest,
    ::testing::Values(CheckCase{"newer", "2.6.0", "WebUpdate", UpdateChecker::Status::NewVersion},
                      CheckCase{"newerPatch", "2.5.1", "WebUpdate", UpdateChecker::Status::NewVersion},
                      CheckCase{"sameShort", "2.5", "WebUpdate", UpdateChecker::Status::NoNewVersion},
                      CheckCase{"same", "2.5.0", "WebUpdate", UpdateChecker::Status::NoNewVersion},
                      CheckCase{"older", "2.4.9", "WebUpdate", UpdateChecker::Status::NoNewVersion},
                      CheckCase{"missingFile", nullptr, "", UpdateChecker::Status::NotFound},
                      CheckCase{"notAControlFile", "3.0", "Outro", UpdateChecker::Status::Invalid}),
    [](const ::testing::TestParamInfo<CheckCase> &p) { return std::string(p.param.name); });

// Covers two ways of not getting an answer: a port with nothing listening, and a server that
// accepts but stays silent.
TEST(UpdateCheck, UnreachableOrSilentServerMeansNoNewVersion)
{
    QUrl closedAddress;
    {
        // The server is destroyed at the end of this block, so the saved address points at a
        // closed port.
        LocalHttpServer gone;
        closedAddress = QUrl(gone.url(QStringLiteral("/orvel.inf")));
    } // the port is closed again
    UpdateChecker unreachable(closedAddress);
    const auto r1 = unreachable.check(2000);
    EXPECT_EQ(r1.status, UpdateChecker::Status::Unreachable);
    EXPECT_FALSE(r1.newVersion());

    // A server that accepts and never answers is given up at the deadline.
    LocalHttpServer silent;
    // In silent mode the server accepts the connection and never replies.
    silent.setSilent(true);
    UpdateChecker slow(QUrl(silent.url(QStringLiteral("/orvel.inf"))));
    // A short deadline keeps the test quick; running out of time gives the same Unreachable status
    // as the closed port.
    const auto r2 = slow.check(300);
    EXPECT_EQ(r2.status, UpdateChecker::Status::Unreachable);
    EXPECT_FALSE(r2.newVersion());
}

TEST(UpdateControlFile, ReadsSectionsIgnoringCaseAndKeepsTheNews)
{
    // The input mixes a ';' comment line, CRLF endings, upper- and lower-case section and key
    // names, spaces around '=', arbitrary keys in the files section, and blank lines around the
    // news.
    const auto f = UpdateControlFile::parse(
        "; comentário\r\n[ATUALIZACAO]\r\nassinatura = WebUpdate\r\nVERSAO=2.7.1\r\ndata=01/02/2026\r\n"
        "hora=08:05\r\n[arquivos]\r\nA=orvel\r\nB=Manual Orvel.doc\r\n[Novidades]\r\n\r\nLinha 1\r\n  Linha "
        "2\r\n\r\n");
    EXPECT_TRUE(f.valid);
    EXPECT_EQ(f.version, QVersionNumber(2, 7, 1));
    // The date field is read day first, as the expected QDate shows.
    EXPECT_EQ(f.date, QDate(2026, 2, 1));
    EXPECT_EQ(f.time, QTime(8, 5));
    // The files are taken from the values in order, whatever the keys are called.
    EXPECT_EQ(f.files, (QStringList{QStringLiteral("orvel"), QStringLiteral("Manual Orvel.doc")}));
    // Blank lines before and after the news are dropped, CRLF becomes \n, and the inner
    // indentation is kept.
    EXPECT_EQ(f.whatsNew, QStringLiteral("Linha 1\n  Linha 2"));
    // A header without a version is not valid, and neither is a body that is not a control file at
    // all, such as an HTML error page.
    EXPECT_FALSE(UpdateControlFile::parse("[Atualizacao]\nAssinatura=WebUpdate\n").valid); // no version
    EXPECT_FALSE(UpdateControlFile::parse("<html>404</html>").valid);
}

// The logon form asks the question when the server announces a newer version; "No" goes on to
// the logon, and an unreachable server asks nothing.
TEST(UpdateOnLogon, AsksOnlyWhenANewerVersionIsPublished)
{
    // Supplies the connection settings the logon form reads before it is shown.
    orvel::test::writeSettings({{QStringLiteral("Servidor"), QStringLiteral("localhost")},
                                {QStringLiteral("ServidorSQL"), QStringLiteral("localhost")},
                                {QStringLiteral("Database"), QStringLiteral("dbperivo")},
                                {QStringLiteral("DatabaseSQL"), QStringLiteral("dba_comum")},
                                {QStringLiteral("Porta"), QStringLiteral("5432")}});
    LocalHttpServer server;
    server.serve(QStringLiteral("/site/orvelatualiza/orvel.inf"), controlFile(QStringLiteral("2.6.0")));
    // The first pass points at the served control file. The second pass points at a path the
    // server does not serve, and no question may appear.
    for (const bool reachable : {true, false}) {
        // The logon form takes the update address from this environment variable; it is emptied
        // after the loop so that later tests do not inherit it.
        qputenv("ORVEL_UPDATE_URL", (reachable ? server.url(QStringLiteral("/site/orvelatualiza/orvel.inf"))
                                               : server.url(QStringLiteral("/nada/orvel.inf")))
                                        .toUtf8());
        ScriptedDialogs dialogs;
        // Answers "No" to the update question.
        dialogs.answerConfirm(false);
        bool usuarioFocused = false;
        // Runs while the logon form is modal. It waits up to 5 seconds for the user field to get
        // focus and then rejects, closing the form without a logon.
        dialogs.onModal(QStringLiteral("TFormLogon"), [&](QDialog *w) -> int {
            // The check runs once the form is drawn; the focus reaches the user edit after it.
            usuarioFocused = QTest::qWaitFor(
                [w] { return w->findChild<QWidget *>(QStringLiteral("Usuario"))->hasFocus(); }, 5000);
            return QDialog::Rejected;
        });
        TFormLogon logon;
        dialogs.execModal(&logon);
        // Focus must reach the user field in both passes, whether or not a question was asked.
        EXPECT_TRUE(usuarioFocused);
        EXPECT_EQ(logon.findChild<QLabel *>(QStringLiteral("lblVersao"))->text(),
                  QCoreApplication::applicationName());
        int questions = 0;
        // Counts the confirmation dialogs and checks their text and icon.
        for (const auto &s : dialogs.shown()) {
            if (s.kind == ScriptedDialogs::Shown::Kind::Confirm) {
                ++questions;
                EXPECT_EQ(s.text, QStringLiteral("Existe uma versão mais atual. Deseja Atualizar agora ?"));
                EXPECT_EQ(s.icon, orvel::framework::Dialogs::Icon::Information);
            }
        }
        EXPECT_EQ(questions, reachable ? 1 : 0);
        // The answer was "No", so the form must not report an update.
        EXPECT_FALSE(logon.atualizado());
    }
    qputenv("ORVEL_UPDATE_URL", "");
}

QAbstractButton *wizardButton(QWizard *w, QWizard::WizardButton which)
{
    return w->button(which);
}

// The wizard checks again, lists the files, downloads them and on "Reiniciar" puts them in place
// of the program's files (keeping the old ones) and restarts the program.
TEST(UpdateWizard, DownloadsInstallsAndRestarts)
{
    // Both folders are deleted when the test ends.
    QTemporaryDir program, downloads;
    // The download folder is set through a static call, so it is shared state; the test puts it
    // back to "." at the end.
    UpdateChecker::setDownloadFolder(downloads.path());
    {
        // The block closes the old file before the wizard has to replace it.
        QFile old(QDir(program.path()).filePath(QStringLiteral("orvel-teste")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("versao antiga");
    }
    LocalHttpServer server;
    // One listed file already exists in the program folder; the other is new and has a space in
    // its name.
    server.serve(
        QStringLiteral("/upd/orvel.inf"),
        controlFile(QStringLiteral("2.6.0"), {QStringLiteral("orvel-teste"), QStringLiteral("LEIA ME.txt")}));
    server.serve(QStringLiteral("/upd/orvel-teste"), QByteArray("versao nova"));
    server.serve(QStringLiteral("/upd/LEIA ME.txt"), QByteArray("leia-me"));

    UpdateWizard wizard(QUrl(server.url(QStringLiteral("/upd/orvel.inf"))));
    wizard.setProgramFolder(program.path());
    int restarts = 0;
    // Stands in for the real restart and counts how many times it is called.
    wizard.setRestartHandler([&] { ++restarts; });
    wizard.show();
    EXPECT_EQ(wizardButton(&wizard, QWizard::NextButton)->text(), QStringLiteral("Iniciar"));
    // Each next() advances one page: version, news, files, download, done.
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaVersao);
    EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblSituacao"))->text(),
              QStringLiteral("Nova versão disponível."));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaNovidades);
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaArquivos);
    EXPECT_EQ(wizardButton(&wizard, QWizard::NextButton)->text(), QStringLiteral("Obter atualização"));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaDownload);
    // The download runs in the event loop; the macro keeps processing events for up to 10 seconds
    // until it reports complete.
    QTRY_VERIFY_WITH_TIMEOUT(wizard.downloadComplete(), 10000);
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaConcluida);
    EXPECT_EQ(wizardButton(&wizard, QWizard::FinishButton)->text(), QStringLiteral("Reiniciar"));
    // Accepting on the last page installs the files and then calls the restart handler.
    wizard.accept();

    EXPECT_TRUE(wizard.restarted());
    EXPECT_EQ(restarts, 1);
    // An unreadable file gives a marker value, so a missing file shows up as a mismatch.
    auto read = [&](const QString &name) {
        QFile f(QDir(program.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    };
    EXPECT_EQ(read(QStringLiteral("orvel-teste")), QByteArray("versao nova"));
    // The replaced file is kept with the ".anterior" suffix.
    EXPECT_EQ(read(QStringLiteral("orvel-teste.anterior")), QByteArray("versao antiga"));
    EXPECT_EQ(read(QStringLiteral("LEIA ME.txt")), QByteArray("leia-me"));
    // The install leaves a log file in the download folder.
    EXPECT_TRUE(QFile::exists(QDir(downloads.path()).filePath(QStringLiteral("WUPDATE.LOG"))));
    UpdateChecker::setDownloadFolder(QStringLiteral("."));
}

TEST(UpdateWizard, MissingFileOnTheServerFailsTheDownloadAndInstallsNothing)
{
    QTemporaryDir program, downloads;
    UpdateChecker::setDownloadFolder(downloads.path());
    LocalHttpServer server;
    // The control file lists a file that the server never serves.
    server.serve(QStringLiteral("/upd/orvel.inf"),
                 controlFile(QStringLiteral("2.6.0"), {QStringLiteral("orvel-teste")}));
    UpdateWizard wizard(QUrl(server.url(QStringLiteral("/upd/orvel.inf"))));
    wizard.setProgramFolder(program.path());
    // Fails the test if a restart happens after the failed download.
    wizard.setRestartHandler([] { ADD_FAILURE() << "restarted after a failed download"; });
    wizard.show();
    // Four steps lead from the start page to the download page.
    wizard.next();
    wizard.next();
    wizard.next();
    wizard.next();
    ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaDownload);
    auto *failure = wizard.findChild<QLabel *>(QStringLiteral("lblFalha"));
    QTRY_VERIFY_WITH_TIMEOUT(!failure->isHidden(), 10000);
    EXPECT_EQ(failure->text(), QStringLiteral("Failed to download updates"));
    EXPECT_FALSE(wizard.downloadComplete());
    EXPECT_FALSE(wizardButton(&wizard, QWizard::NextButton)->isEnabled());
    // The program folder must stay empty, because nothing is installed after a failed download.
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(QStringLiteral("orvel-teste"))));
    UpdateChecker::setDownloadFolder(QStringLiteral("."));
}

// No program folder is set, because this run ends before any download.
TEST(UpdateWizard, SameVersionEndsOnTheVersionPage)
{
    LocalHttpServer server;
    server.serve(QStringLiteral("/orvel.inf"),
                 controlFile(QStringLiteral("2.5.0"), {QStringLiteral("orvel")}));
    UpdateWizard wizard(QUrl(server.url(QStringLiteral("/orvel.inf"))));
    wizard.show();
    wizard.next();
    EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblSituacao"))->text(),
              QStringLiteral("Não há novas versões disponíveis."));
    // With no newer version, the version page is the last page and Finish is offered.
    EXPECT_EQ(wizard.nextId(), -1);
    EXPECT_TRUE(wizardButton(&wizard, QWizard::FinishButton)->isVisible());
}

// ---- Names and failures of the install ----------------------------------------------------------

QByteArray readFile(const QString &folder, const QString &name)
{
    // Returns a marker value when the file cannot be opened, the same as the lambda in the install
    // test.
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void writeFile(const QString &folder, const QString &name, const QByteArray &content)
{
    QFile f(QDir(folder).filePath(name));
    // ASSERT_TRUE here returns only from this helper, not from the calling test, which goes on
    // running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(content);
}

// The server names the files; a name that is not a plain file name would write outside the
// program's folder, so the whole control file is refused and says why.
TEST(UpdateControlFile, RefusesFileNamesThatAreNotPlainNames)
{
    // The refused names cover parent steps, absolute paths, the two dot names, both kinds of
    // separator and drive-letter forms.
    const char *const refused[] = {"../x",  "/etc/x", "..",           ".", "sub/x", "sub\\x",
                                   "..\\x", "C:x",    "C:\\orvel.exe"};
    for (const char *name : refused) {
        const auto f = UpdateControlFile::parse(
            controlFile(QStringLiteral("2.6.0"), {QStringLiteral("orvel"), QString::fromUtf8(name)}));
        EXPECT_FALSE(f.valid) << name;
        // The error quotes the refused name.
        EXPECT_TRUE(f.error.contains(
            QStringLiteral("\"%1\" não é um nome de arquivo simples").arg(QString::fromUtf8(name))))
            << f.error.toStdString();
    }
    // Spaces, inner double dots and a leading dot are accepted; only the exact names "." and ".."
    // are refused.
    for (const char *name : {"orvel", "LEIA ME.txt", "orvel..anterior", ".config"}) {
        EXPECT_TRUE(UpdateControlFile::isPlainFileName(QString::fromUtf8(name))) << name;
    }
}

TEST(UpdateWizard, ControlFileWithAPathIsRefusedBeforeAnyDownload)
{
    for (const char *name : {"../x", "/etc/x"}) {
        QTemporaryDir program, downloads;
        UpdateChecker::setDownloadFolder(downloads.path());
        LocalHttpServer server;
        server.serve(QStringLiteral("/upd/orvel.inf"),
                     controlFile(QStringLiteral("2.6.0"), {QString::fromUtf8(name)}));
        const QUrl address(server.url(QStringLiteral("/upd/orvel.inf")));
        // The checker alone already reports Invalid for such a file.
        EXPECT_EQ(UpdateChecker(address).check(2000).status, UpdateChecker::Status::Invalid);

        UpdateWizard wizard(address);
        wizard.setProgramFolder(program.path());
        wizard.show();
        wizard.next();
        ASSERT_EQ(wizard.currentId(), UpdateWizard::PaginaVersao);
        // The version page shows why the file was refused.
        EXPECT_EQ(wizard.findChild<QLabel *>(QStringLiteral("lblSituacao"))->text(),
                  UpdateControlFile::refusedNameMessage(QString::fromUtf8(name)));
        EXPECT_EQ(wizard.nextId(), -1);
        EXPECT_FALSE(wizard.checkResult().newVersion());
        // Every request that reached the server was for the control file, so no download was
        // attempted.
        for (const QString &request : server.requests())
            EXPECT_TRUE(request.endsWith(QStringLiteral("orvel.inf"))) << request.toStdString();
        UpdateChecker::setDownloadFolder(QStringLiteral("."));
    }
}

// A step that fails in the middle puts back every file already replaced and removes the new ones.
TEST(UpdateWizard, FailedInstallPutsTheOldProgramBack)
{
    // Two ways for the install of "segundo" to fail: its staged copy is missing, or its old copy
    // cannot be moved aside.
    enum class Failure { StagedFileMissing, OldFileCannotBeMovedAside };
    for (const Failure failure : {Failure::StagedFileMissing, Failure::OldFileCannotBeMovedAside}) {
        QTemporaryDir program, staged;
        writeFile(program.path(), QStringLiteral("orvel-teste"), "versao antiga");
        writeFile(program.path(), QStringLiteral("segundo"), "segundo antigo");
        writeFile(staged.path(), QStringLiteral("novo.txt"), "arquivo novo");
        writeFile(staged.path(), QStringLiteral("orvel-teste"), "versao nova");
        if (failure == Failure::StagedFileMissing) {
            // "segundo" never reached the staging folder.
        } else {
            // A non-empty folder named "segundo.anterior" stands where the old file would be
            // moved.
            writeFile(staged.path(), QStringLiteral("segundo"), "segundo novo");
            // Something in the way of "segundo.anterior" that cannot be removed as a file.
            ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("segundo.anterior/ocupado")));
        }
        try {
            // "segundo" is listed last, so the two files before it are the ones the rollback has
            // to undo.
            UpdateWizard::installFiles(
                staged.path(),
                {QStringLiteral("novo.txt"), QStringLiteral("orvel-teste"), QStringLiteral("segundo")},
                program.path());
            // Reached only if installFiles did not throw.
            ADD_FAILURE() << "the install went through";
        } catch (const std::runtime_error &e) {
            // The exception message names the file that failed.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("segundo"))) << e.what();
        }
        EXPECT_EQ(readFile(program.path(), QStringLiteral("orvel-teste")), QByteArray("versao antiga"));
        EXPECT_EQ(readFile(program.path(), QStringLiteral("segundo")), QByteArray("segundo antigo"));
        // The new file must be removed again, and no ".anterior" copy may be left behind.
        EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(QStringLiteral("novo.txt"))));
        EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(QStringLiteral("orvel-teste.anterior"))));
    }
    // And nothing is written anywhere for a name that is not plain.
    QTemporaryDir program, staged;
    // A name that is not plain makes the call throw.
    EXPECT_THROW(UpdateWizard::installFiles(staged.path(), {QStringLiteral("../x")}, program.path()),
                 std::runtime_error);
}

// Sets up a wizard with two files to update and drives it to the download page. Members are
// destroyed in reverse order, so the wizard goes before the server and the folders.
struct WizardRun
{
    QTemporaryDir program, downloads;
    LocalHttpServer server;
    // Held by pointer so the wizard is built in the constructor, after the server can give its
    // address.
    std::unique_ptr<UpdateWizard> wizard;
    // Counted by a handler that captures this, so a WizardRun must not be copied or moved.
    int restarts = 0;

    // Two files on the update's list, both old ones in the program's folder; the server holds
    // the ones named in `served`.
    explicit WizardRun(const QStringList &served)
    {
        UpdateChecker::setDownloadFolder(downloads.path());
        writeFile(program.path(), QStringLiteral("orvel-teste"), "versao antiga");
        writeFile(program.path(), QStringLiteral("segundo"), "segundo antigo");
        server.serve(
            QStringLiteral("/upd/orvel.inf"),
            controlFile(QStringLiteral("2.6.0"), {QStringLiteral("orvel-teste"), QStringLiteral("segundo")}));
        // Each served file's content is "novo " followed by its name.
        for (const QString &name : served)
            server.serve(QStringLiteral("/upd/") + name, "novo " + name.toUtf8());
        wizard = std::make_unique<UpdateWizard>(QUrl(server.url(QStringLiteral("/upd/orvel.inf"))));
        wizard->setProgramFolder(program.path());
        wizard->setRestartHandler([this] { ++restarts; });
        wizard->show();
        // Four steps reach the download page, which starts the download.
        for (int i = 0; i < 4; ++i)
            wizard->next();
    }
    // Puts the shared download folder back for the tests that follow.
    ~WizardRun() { UpdateChecker::setDownloadFolder(QStringLiteral(".")); }
    bool oldProgramInPlace() const
    {
        return readFile(program.path(), QStringLiteral("orvel-teste")) == "versao antiga"
               && readFile(program.path(), QStringLiteral("segundo")) == "segundo antigo";
    }
};

TEST(UpdateWizard, DownloadErrorOnTheSecondFileSaysSoAndInstallsNothing)
{
    // Only the first file is served, so the download of "segundo" fails.
    WizardRun run({QStringLiteral("orvel-teste")});
    ASSERT_EQ(run.wizard->currentId(), UpdateWizard::PaginaDownload);
    auto *detail = run.wizard->findChild<QLabel *>(QStringLiteral("lblFalhaDetalhe"));
    QTRY_VERIFY_WITH_TIMEOUT(!detail->isHidden(), 10000);
    EXPECT_FALSE(run.wizard->findChild<QLabel *>(QStringLiteral("lblFalha"))->isHidden());
    EXPECT_TRUE(detail->text().startsWith(QStringLiteral("Não foi possível baixar segundo")))
        << detail->text().toStdString();
    // The detail tells the user that nothing was installed.
    EXPECT_TRUE(detail->text().contains(QStringLiteral("Nada foi instalado")));
    EXPECT_FALSE(run.wizard->button(QWizard::NextButton)->isEnabled());
    EXPECT_TRUE(run.oldProgramInPlace());
    EXPECT_EQ(run.restarts, 0);
}

TEST(UpdateWizard, InstallFailureTellsTheUserAndKeepsTheOldProgram)
{
    WizardRun run({QStringLiteral("orvel-teste"), QStringLiteral("segundo")});
    QTRY_VERIFY_WITH_TIMEOUT(run.wizard->downloadComplete(), 10000);
    run.wizard->next();
    ASSERT_EQ(run.wizard->currentId(), UpdateWizard::PaginaConcluida);
    // The second file disappears from the download folder before "Reiniciar".
    const QString staged = QDir(run.downloads.path()).filePath(QStringLiteral("atualizacao-orvel/segundo"));
    ASSERT_TRUE(QFile::remove(staged));
    // Created before accept so that it records the error message shown during the install.
    ScriptedDialogs dialogs;
    run.wizard->accept();
    EXPECT_FALSE(run.wizard->restarted());
    EXPECT_EQ(run.restarts, 0);
    // A failed install ends the wizard as rejected, without a restart.
    EXPECT_EQ(run.wizard->result(), QDialog::Rejected);
    // Exactly one message appears, and it uses the error icon.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("A atualização falhou")))
        << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown().back().icon, orvel::framework::Dialogs::Icon::Error);
    EXPECT_TRUE(run.oldProgramInPlace());
}

} // namespace
