// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "AppInfo.h"
#include "Dialogs.h"
#include "Directory.h"
#include "ErrorHandler.h"
#include "Logon.h"
#include "LogonCheck.h"
#include "Principal.h"
#include "SessionLog.h"
#include "Splash.h"

#include <QCoreApplication>

namespace orvel::app {

namespace {

using data::Log;
using framework::Dialogs;

} // namespace

// Runs start-up in a fixed order. It installs a dialog for session-log failures, shows the splash
// and runs the logon form modally. It then builds the main window, hands it the logon's user and
// connection settings, connects it and opens the SQL Server directory. Each step logs a line; a
// failure logs the error text and returns nullptr. The splash is released only on success;
// otherwise it lives until the Startup object is destroyed.
Startup::Startup() = default;
Startup::~Startup() = default;

std::unique_ptr<TFormPrincipal> Startup::run()
{
    // Installed first, so a failure while writing any of the log lines below reaches the user as
    // an error dialog.
    data::SessionLog::setFailureHandler([](const QString &text, const QString &caption) {
        Dialogs::instance().message(text, caption, Dialogs::Icon::Error);
    });
    // The start-up title is used until logon succeeds; the full title is set after it.
    QCoreApplication::setApplicationName(AppInfo::tituloInicial());
    Log(QStringLiteral(" ----------------- Iniciado o Orvel ----------------"));

    m_splash = std::make_unique<TFormSplash>();
    m_splash->showNow();

    Log(QStringLiteral("criando tela de logon"));
    std::unique_ptr<TFormLogon> logon;
    try {
        logon = std::make_unique<TFormLogon>();
    } catch (...) {
        Log(QStringLiteral("ocorreu um erro ao criar a tela de logon. Erro: ")
            + ErrorHandler::currentErrorText());
        return nullptr;
    }

    Log(QStringLiteral("exibindo tela de logon"));
    const int resultado = Dialogs::instance().execModal(logon.get());

    Log(QStringLiteral("atribuindo valores de conexão ao sistema com os dados fornecidos pelo usuário"));
    // The logon's values are copied out here, before the check and before the form is destroyed,
    // because the main window is configured from these copies after logon.reset.
    const data::ConnectionSettings settings = logon->settings();
    const QString usuario = logon->usuario();
    const QString senha = logon->senha();
    const QString login = logon->loginConexao();
    const QString loginSenha = logon->senhaConexao();

    // Only an accepted check opens the session: a form closed any other way (its title bar, the
    // window manager, a dialog result made up elsewhere) is a failed logon.
    if (resultado != QDialog::Accepted || !logon->verificado() || logon->falhou()) {
        Log(QStringLiteral("login não teve êxito. Saindo do sistema."));
        return nullptr;
    }

    Log(QStringLiteral("login com êxito. destruindo tela de login"));
    // The logon form is destroyed before the main window exists; from here on only the copied
    // values are used.
    logon.reset();
    m_splash->repaintNow();
    Log(QStringLiteral("Inciando a aplicação..."));
    QCoreApplication::setApplicationName(AppInfo::titulo());
    Log(QStringLiteral("Criando form principal"));

    std::unique_ptr<TFormPrincipal> principal;
    try {
        principal = std::make_unique<TFormPrincipal>();
        // Any exception in this block, including one from value(), is logged by the catch below
        // and ends start-up with nullptr.
        principal->sessao().intmatriculaid = LogonCheck::toInteger(usuario).value();
        principal->sessao().strsenha = senha;
        data::Connection &conexao = principal->conexao();
        // The main connection is closed and given the logon's server settings with the connection
        // login and password; opening it is left to conectar in the next step.
        conexao.close();
        data::ConnectionParams p = LogonCheck::connectionParams(settings);
        p.user = login;
        p.password = loginSenha;
        conexao.setParams(p);
        principal->configureConexao2(settings);
    } catch (...) {
        Log(QStringLiteral("ocorreu um erro ao criar o formulário principal. Erro: ")
            + ErrorHandler::currentErrorText());
        return nullptr;
    }

    Log(QStringLiteral("conectando pelo form principal"));
    try {
        // Any failure to connect is reported to the user as a lack of permission.
        principal->conectar();
    } catch (...) {
        Log(QStringLiteral("erro ao tentar logar definitivamente. Erro: ")
            + ErrorHandler::currentErrorText());
        Dialogs::instance().message(QStringLiteral("Você não possui permissão!"));
        return nullptr;
    }

    Log(QStringLiteral("preparando conexao sql server"));
    try {
        std::unique_ptr<data::Directory> directory = data::Directory::fromSettings(settings);
        // The directory is closed and opened again, so start-up ends with an open connection, and
        // its ownership then passes to the main window.
        directory->close();
        directory->open();
        principal->setAdoConexao(std::move(directory));
    } catch (...) {
        Log(QStringLiteral("não foi possível conectar no sql server. Erro: ")
            + ErrorHandler::currentErrorText());
        Dialogs::instance().message(QStringLiteral("Não foi possível conectar no servidor do SqlServer. "
                                                   "Entre em contato com a Administração do Sistema."));
        return nullptr;
    }

    // The second database (dbquorim) serves only some document variables: it is opened by the
    // first one that needs it, not here.

    Log(QStringLiteral("liberando memória do form splash"));
    m_splash.reset();
    return principal;
}

} // namespace orvel::app
