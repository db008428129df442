// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"
#include "Directory.h"
#include "LazyConnection.h"
#include "Session.h"

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace orvel::data {
struct ConnectionSettings;
}

namespace orvel::app {

/// The main window: holds the session and its connections, opens every other window from its
/// menus and toolbar, enables or hides commands by the user's roles and working sector, writes the
/// desktop shortcut and opens the manual.
class TFormPrincipal : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormPrincipal(QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    framework::Sessao &sessao() { return m_sessao; }
    data::Connection &conexao() { return m_conexao; }
    /// The second PostgreSQL database (dbquorim): configured at start, opened on first use.
    data::LazyConnection &conexao2() { return m_conexao2; }
    data::Directory *adoConexao() const { return m_adoConexao.get(); }
    void setAdoConexao(std::unique_ptr<data::Directory> directory);
    /// Points the second connection at dbquorim on the configured server ("ServidorQuorim", else
    /// "Servidor") and port ("PortaQuorim", else 5432). Nothing is opened here.
    void configureConexao2(const data::ConnectionSettings &settings);

    /// Opens the session's connection and runs its after-connect step.
    void conectar();
    /// The session's temporary user table, created once the connection is open.
    void ConexaoAfterConnect();

    /// What the window does when it first appears: caption, directory, gating, sector items,
    /// installation date. Runs by itself on the first show.
    void FormShow();
    /// Enables the commands the user's roles allow (asking an administrator for the sector).
    void VerificaPermissoes();

    /// Runs the command of a menu item (object name), as its menu item or button would.
    void executeCommand(const QString &menuItem);
    /// The loops of the process and document commands.
    void EscolheProcesso(const QString &targetCommand);
    void EscolheDocumento(const QString &targetCommand);
    void ConsultaProcesso();
    void ConsultaDocumento();

    /// Menu item or toolbar button by object name (nullptr when there is none).
    QAction *action(const QString &objectName) const;
    QMenu *menuAdministracao() const { return m_menuAdministracao; }
    QString panelText(int panel) const;

    /// The manual's location: ORVEL_MANUAL, else the workstation setting "Manual", else
    /// "Manual Orvel.doc" in the institution's folder (Windows) or the program's folder.
    static QString manualLocation();
    /// Who opens the manual (tests replace it); default: the system's handler for the file.
    static void setManualOpener(std::function<bool(const QUrl &)> opener);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildMenusAndToolbar();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption);
    QAction *addButton(const QString &name, const QString &hint, const QString &command, const QIcon &icon);
    void setGated(const QString &name, bool enabled);
    void applySectorItems();
    void readInstallationDate();
    bool askSector(bool showVersion);
    void openWindow(const QString &menuItem);
    void chooseThenAct(const char *chooserClass, const QString &idComponent, const QString &targetCommand);
    void consultationLoop(const char *chooserClass, const char *summaryClass);
    void openManual();
    void Sobre1Click();
    void notAvailable();
    void writeDesktopShortcut();

    framework::Sessao m_sessao;
    data::Connection m_conexao;
    data::LazyConnection m_conexao2{QStringLiteral("dbquorim")};
    std::unique_ptr<data::Directory> m_adoConexao;

    std::map<QString, QAction *> m_actions;
    QMenu *m_menuAdministracao = nullptr;
    QToolBar *m_toolbar = nullptr;
    QLabel *m_panels[3] = {nullptr, nullptr, nullptr};
    bool m_shown = false;
};

} // namespace orvel::app
