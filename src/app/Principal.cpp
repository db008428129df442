// SPDX-License-Identifier: GPL-3.0-or-later
#include "Principal.h"

#include "../framework/ErrorHandler.h" // the windows' handler (app has its own ErrorHandler.h)
#include "AppInfo.h"
#include "Artwork.h"
#include "CommandRegistry.h"
#include "ConnectionSettings.h"
#include "DesktopShortcut.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LogonCheck.h"
#include "SessionLog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>

namespace orvel::app {

namespace {

using framework::Chooser;
using framework::CommandRegistry;
using framework::Dialogs;
using framework::Summary;

// Roles and what each one turns on (menu items; their toolbar buttons follow them).
struct RoleGate
{
    // The role name exactly as it comes back in the groname column of the roles query;
    // VerificaPermissoes compares it case-sensitively.
    const char *role;
    // Object names of the menu items this role enables; setGated also enables every toolbar button
    // whose orvelCommand property names one of these items.
    std::initializer_list<const char *> items;
};
// One role may open several items, as the process-registration role does for both the new and the
// alter item. VerificaPermissoes only ever enables from this table, so two roles granting the same
// item simply enable it twice.
const RoleGate kRoleGates[] = {
    {"roldbperivocadastroprocesso", {"CadastrarProcesso1", "AlterarProcesso1"}},
    {"roldbperivoreceber", {"ReceberProcesso1"}},
    {"roldbperivomovimentar", {"MovimentarProcesso1"}},
    {"roldbperivocancelarprotocolo", {"CancelarProtocolo1"}},
    {"roldbperivocadastrodocumento", {"CadastrarDocumento1"}},
    {"roldbperivoreceberdocumento", {"ReceberDocumento1"}},
    {"roldbperivomovimentardocumento", {"MovimentarDocumento1"}},
    {"roldbperivocancelarprotocolodocumento", {"CancelarProtocoloDocumento1"}},
};
// Every item that any gate can enable. All of them are disabled when the menus are built and again
// at the start of each VerificaPermissoes run, so a second run starts from nothing and a role that
// was removed no longer leaves its items on.
const char *const kGatedItems[] = {
    "CadastrarProcesso1",  "AlterarProcesso1",     "ReceberProcesso1",
    "MovimentarProcesso1", "CancelarProtocolo1",   "CadastrarDocumento1",
    "ReceberDocumento1",   "MovimentarDocumento1", "CancelarProtocoloDocumento1"};
// These two roles enable no gated items. Instead they make the exceptional-process item and the
// whole administration menu visible, and the administration role also asks the user for a sector.
constexpr auto kRoleExcepcional = "roldbperivocadastroprocessoexcepcional";
constexpr auto kRoleAdministracao = "roldbperivoadministracao";

// A function-local static, so the opener outlives every window and setManualOpener can replace it
// before any window exists. It is returned by reference so that assigning to the result replaces
// the stored opener.
std::function<bool(const QUrl &)> &manualOpener()
{
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

// The empty area of the main window: the court's colours and the program's name.
class DesktopArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the whole area with a gradient, then draws the seal and two lines of text anchored to
    // the lower-right corner, so they follow that corner when the window is resized.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from y=0 (stop 0) to y=height() (stop 1), which makes it vertical and
        // stretched to the current height.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xee, 0xf2, 0xf7));
        g.setColorAt(1, QColor(0xc9, 0xd6, 0xe6));
        p.fillRect(rect(), g);
        const QPixmap seal = Artwork::windowIcon().pixmap(64, 64);
        // The anchor is 360 px in from the right edge and 120 px up from the bottom. In the
        // default 1200x760 window the seal sits at (840, 640), the title box starts at x=916, and
        // its 280 px width ends at 1196, just inside the right edge.
        const int x = width() - 360, y = height() - 120;
        p.drawPixmap(x, y, seal);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(34);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0x1f, 0x3a, 0x5f, 200));
        // The title box starts 76 px right of the seal's left edge, which is the 64 px seal plus a
        // 12 px gap. It is 44 px tall, begins 4 px above the seal, and the text is centred in it
        // vertically.
        p.drawText(QRect(x + 76, y - 4, 280, 44), Qt::AlignLeft | Qt::AlignVCenter, AppInfo::titulo());
        f.setPixelSize(13);
        f.setBold(false);
        p.setFont(f);
        // The subtitle is drawn 38 px below the seal's top, 2 px further right than the title, in
        // the same font at a smaller, non-bold size.
        p.drawText(QRect(x + 78, y + 38, 280, 30), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Protocolo de processos e documentos"));
    }
};

} // namespace

// The order of steps matters. The session must point at the connection members before anything
// uses it, and the menus and the action map must exist before the first showEvent calls FormShow,
// which looks items up through action().
TFormPrincipal::TFormPrincipal(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormPrincipal"));
    setWindowIcon(Artwork::windowIcon());
    setCentralWidget(new DesktopArea(this));
    // The session holds non-owning pointers to this window's own connection members, so they stay
    // valid exactly as long as the window lives.
    m_sessao.conexao = &m_conexao;
    m_sessao.conexao2 = &m_conexao2;
    buildMenusAndToolbar();
    resize(1200, 760);
    // The start-up setup runs during construction, before the window is shown, so the desktop
    // shortcut is written even if the window never appears.
    FormCreate();
}

// Destroys the owned directory together with both connection members.
TFormPrincipal::~TFormPrincipal() = default;

void TFormPrincipal::FormCreate()
{
    // From now on the errors the windows' handlers catch go to the session log, as those that
    // reach the application object do.
    framework::ErrorHandler::setSourceSink([](const QObject *source, const QString &message) {
        // simplified() trims the message and turns newlines and runs of whitespace into single
        // spaces, so each error reaches the session log as one line.
        ErrorHandler::report(source, message.simplified());
    });
    // This changes the process-wide default locale, which affects every QLocale created without
    // arguments after this point.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); // dates "dd/mm/yyyy"
    writeDesktopShortcut();
}

void TFormPrincipal::writeDesktopShortcut()
{
    // A second start rewrites it; a desktop that cannot be written only costs a log line.
    ErrorHandler::guard(this, [] {
        // Passes the executable's path and the folder it runs from. Any exception thrown by write
        // stays inside the guard instead of escaping the constructor.
        DesktopShortcut::write(DesktopShortcut::desktopFolder(), QStringLiteral("orvel 2.5"),
                               QCoreApplication::applicationFilePath(),
                               QCoreApplication::applicationDirPath());
    });
}

// Takes ownership of the directory and gives the session a non-owning pointer to it. Each call
// replaces the previous directory and repoints the session; passing null clears both.
void TFormPrincipal::setAdoConexao(std::unique_ptr<data::Directory> directory)
{
    m_adoConexao = std::move(directory);
    m_sessao.adoConexao = m_adoConexao.get();
}

void TFormPrincipal::configureConexao2(const data::ConnectionSettings &s)
{
    data::ConnectionParams p;
    // A blank ServidorQuorim falls back to the main server. For example, with ServidorQuorim empty
    // and Servidor set to db1, the host becomes db1.
    p.host = s.servidorQuorim.isEmpty() ? s.servidor : s.servidorQuorim;
    // When toInteger yields no value for PortaQuorim, the port falls back to AppInfo::portaQuorim.
    p.port = LogonCheck::toInteger(s.portaQuorim).value_or(AppInfo::portaQuorim);
    // The database name, user and password always come from AppInfo and never from the workstation
    // settings.
    p.database = AppInfo::bancoQuorim();
    p.user = AppInfo::loginQuorim();
    p.password = AppInfo::senhaQuorim();
    // This only stores the parameters; the lazy connection opens itself on first use.
    m_conexao2.setParams(p);
}

// ---------------------------------------------------------------------------------------------
// Menus and toolbar

QAction *TFormPrincipal::addCommand(QMenu *menu, const QString &name, const QString &caption)
{
    // An ampersand in the caption marks the mnemonic key. The status tip removes every ampersand,
    // so "&Novo Processo" appears there as "Novo Processo".
    auto *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setStatusTip(QString(caption).remove(u'&'));
    // Every trigger, whether by click, shortcut or a call from code, goes through executeCommand,
    // so its availability checks always apply. The guard keeps an exception from a command inside
    // the error handler, and the name is captured by value.
    connect(a, &QAction::triggered, this,
            [this, name] { ErrorHandler::guard(this, [this, name] { executeCommand(name); }); });
    // A repeated name overwrites the map entry. The older action stays in its menu, but action()
    // no longer finds it.
    m_actions[name] = a;
    return a;
}

QAction *TFormPrincipal::addButton(const QString &name, const QString &hint, const QString &command,
                                   const QIcon &icon)
{
    // This needs m_toolbar, which buildMenusAndToolbar creates only after all menus exist.
    auto *a = m_toolbar->addAction(icon, hint);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    // setGated uses this property to find the buttons that belong to a menu item. Buttons are
    // stored in the map under their own btn names, so action(command) always returns the menu
    // item, never the button.
    a->setProperty("orvelCommand", command);
    connect(a, &QAction::triggered, this,
            [this, command] { ErrorHandler::guard(this, [this, command] { executeCommand(command); }); });
    // The tool button widget gets the same object name, so it can be found by name just like its
    // action.
    if (QWidget *button = m_toolbar->widgetForAction(a))
        button->setObjectName(name);
    m_actions[name] = a;
    // Copies the icon onto the menu item that runs the same command, so the menu and the toolbar
    // show the same glyph. This only works because every menu item is created before the toolbar.
    if (QAction *item = action(command))
        item->setIcon(icon);
    return a;
}

void TFormPrincipal::buildMenusAndToolbar()
{
    using G = Artwork::Glyph;
    QMenuBar *bar = menuBar();

    QMenu *processo = bar->addMenu(QStringLiteral("&Processo"));
    processo->setObjectName(QStringLiteral("menuProcesso"));
    addCommand(processo, QStringLiteral("CadastrarProcesso1"), QStringLiteral("&Novo Processo"));
    addCommand(processo, QStringLiteral("AlterarProcesso1"), QStringLiteral("&Alterar Processo"));
    addCommand(processo, QStringLiteral("ProcessoExcepcional1"), QStringLiteral("Processo Excepcional"));
    processo->addSeparator();
    addCommand(processo, QStringLiteral("ReceberProcesso1"), QStringLiteral("&Receber Processo"));
    addCommand(processo, QStringLiteral("MovimentarProcesso1"), QStringLiteral("&Movimentar Processo"));
    // The submenu's own action is stored under DistribuirProcesso1 so that action() and
    // applySectorItems can hide the whole submenu. It has no triggered connection, so it runs no
    // command of its own.
    QMenu *distribuicao = processo->addMenu(QStringLiteral("Distribuição Interna"));
    distribuicao->setObjectName(QStringLiteral("DistribuirProcesso1"));
    distribuicao->menuAction()->setObjectName(QStringLiteral("DistribuirProcesso1"));
    m_actions[QStringLiteral("DistribuirProcesso1")] = distribuicao->menuAction();
    addCommand(distribuicao, QStringLiteral("DistribuirProcesso2"), QStringLiteral("Distribuir Processo"));
    addCommand(distribuicao, QStringLiteral("ReceberProcesso2"), QStringLiteral("Receber Processo"));
    addCommand(processo, QStringLiteral("CancelarProtocolo1"), QStringLiteral("Cancelar Protocolo"));
    addCommand(processo, QStringLiteral("ProtocolodeEncaminhamento1"),
               QStringLiteral("Protocolo de Encaminhamento"));
    processo->addSeparator();
    QMenu *consultas = processo->addMenu(QStringLiteral("Consultas"));
    consultas->setObjectName(QStringLiteral("Consultas1"));
    addCommand(consultas, QStringLiteral("Processo1"), QStringLiteral("Processo"));
    // Object names are kept exactly as they stand, because executeCommand and the command registry
    // look windows up by these strings.
    addCommand(processo, QStringLiteral("Relatrios2"), QStringLiteral("&Relatórios"));
    addCommand(processo, QStringLiteral("GeradordeEtiquetas1"), QStringLiteral("&Gerador de Etiquetas"));

    QMenu *documento = bar->addMenu(QStringLiteral("&Documento"));
    documento->setObjectName(QStringLiteral("menuDocumento"));
    addCommand(documento, QStringLiteral("CadastrarDocumento1"), QStringLiteral("Cadastrar &Documento"));
    addCommand(documento, QStringLiteral("LiberarNumeroDocumento1"),
               QStringLiteral("Liberar Número Documento"));
    documento->addSeparator();
    addCommand(documento, QStringLiteral("ReceberDocumento1"), QStringLiteral("&Receber Documento"));
    addCommand(documento, QStringLiteral("MovimentarDocumento1"), QStringLiteral("&Movimentar Documento"));
    addCommand(documento, QStringLiteral("CancelarProtocoloDocumento1"),
               QStringLiteral("&Cancelar Protocolo Documento"));
    documento->addSeparator();
    addCommand(documento, QStringLiteral("ConsultarDocumento1"), QStringLiteral("Consultar Documento"));
    addCommand(documento, QStringLiteral("Relatrios1"), QStringLiteral("Relatórios"));

    // Kept in a member because VerificaPermissoes and Sobre1Click show the menu or test whether it
    // is visible through its menuAction.
    m_menuAdministracao = bar->addMenu(QStringLiteral("&Administração"));
    m_menuAdministracao->setObjectName(QStringLiteral("menuAdministracao"));
    addCommand(m_menuAdministracao, QStringLiteral("Configuracao1"), QStringLiteral("Configuração"));
    addCommand(m_menuAdministracao, QStringLiteral("Municpio1"), QStringLiteral("Município"));
    addCommand(m_menuAdministracao, QStringLiteral("Setor1"), QStringLiteral("Setor"));
    addCommand(m_menuAdministracao, QStringLiteral("Usurios1"), QStringLiteral("Usuários"));
    addCommand(m_menuAdministracao, QStringLiteral("Juiz1"), QStringLiteral("Juiz"));
    QMenu *tipos = m_menuAdministracao->addMenu(QStringLiteral("Tipos"));
    tipos->setObjectName(QStringLiteral("Tipos1"));
    addCommand(tipos, QStringLiteral("TiposdeAssunto1"), QStringLiteral("Tipos de Assunto"));
    addCommand(tipos, QStringLiteral("TiposdeMovimentao1"), QStringLiteral("Tipos de Movimentação"));
    addCommand(tipos, QStringLiteral("ipodeDocumento1"), QStringLiteral("Tipos de Documento"));
    QMenu *documentos = m_menuAdministracao->addMenu(QStringLiteral("Documentos"));
    documentos->setObjectName(QStringLiteral("Documentos1"));
    addCommand(documentos, QStringLiteral("Grupos1"), QStringLiteral("Grupos"));
    addCommand(documentos, QStringLiteral("Variveis1"), QStringLiteral("Variáveis"));
    addCommand(documentos, QStringLiteral("Modelos1"), QStringLiteral("Modelos"));

    QMenu *seguranca = bar->addMenu(QStringLiteral("&Segurança"));
    seguranca->setObjectName(QStringLiteral("menuSeguranca"));
    addCommand(seguranca, QStringLiteral("rocarSenha1"), QStringLiteral("Trocar Senha"));
    seguranca->addSeparator();
    addCommand(seguranca, QStringLiteral("Sair2"), QStringLiteral("Sair"));

    QMenu *ajuda = bar->addMenu(QStringLiteral("&Ajuda"));
    ajuda->setObjectName(QStringLiteral("menuAjuda"));
    // addCommand returns the action, which lets the F1 shortcut be attached to it directly.
    addCommand(ajuda, QStringLiteral("Help1"), QStringLiteral("Help"))->setShortcut(QKeySequence(Qt::Key_F1));
    addCommand(ajuda, QStringLiteral("Sobre1"), QStringLiteral("Sobre"));
    // Help has no toolbar button, so its icon is set here rather than copied over by addButton.
    action(QStringLiteral("Help1"))->setIcon(Artwork::icon(G::Ajuda));

    // m_toolbar must be assigned before the first addButton call, which dereferences it.
    m_toolbar = addToolBar(QStringLiteral("Comandos"));
    m_toolbar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addButton(QStringLiteral("btnCadastrarProcesso"), QStringLiteral("Cadastrar Processo"),
              QStringLiteral("CadastrarProcesso1"), Artwork::icon(G::NovoProcesso));
    addButton(QStringLiteral("btnAlterarProcesso"), QStringLiteral("Alterar Processo"),
              QStringLiteral("AlterarProcesso1"), Artwork::icon(G::AlterarProcesso));
    addButton(QStringLiteral("btnReceberProcesso"), QStringLiteral("Receber Processo"),
              QStringLiteral("ReceberProcesso1"), Artwork::icon(G::Receber));
    addButton(QStringLiteral("btnMovimentarProcesso"), QStringLiteral("Movimentar Processo"),
              QStringLiteral("MovimentarProcesso1"), Artwork::icon(G::Movimentar));
    addButton(QStringLiteral("btnCancelarProtocolo"), QStringLiteral("Cancelar Protocolo"),
              QStringLiteral("CancelarProtocolo1"), Artwork::icon(G::Cancelar));
    // This button runs Processo1, which executeCommand sends to ConsultaProcesso rather than to
    // openWindow.
    addButton(QStringLiteral("btnConsultar"), QStringLiteral("Consultar"), QStringLiteral("Processo1"),
              Artwork::icon(G::Consultar));
    addButton(QStringLiteral("btnRelatorios"), QStringLiteral("Relatórios de Processo"),
              QStringLiteral("Relatrios2"), Artwork::icon(G::Relatorios));
    m_toolbar->addSeparator();
    addButton(QStringLiteral("btnCadastrarDocumento"), QStringLiteral("Cadastrar Documento"),
              QStringLiteral("CadastrarDocumento1"), Artwork::icon(G::NovoDocumento));
    // The release-number button carries no hint of its own; the menu's caption explains it.
    addButton(QStringLiteral("btnLiberarNumero"), QStringLiteral("Liberar Número Documento"),
              QStringLiteral("LiberarNumeroDocumento1"), Artwork::icon(G::LiberarNumero));
    addButton(QStringLiteral("btnReceberDocumento"), QStringLiteral("Receber Documento"),
              QStringLiteral("ReceberDocumento1"), Artwork::icon(G::ReceberDocumento));
    addButton(QStringLiteral("btnMovimentarDocumento"), QStringLiteral("Movimentar Documento"),
              QStringLiteral("MovimentarDocumento1"), Artwork::icon(G::MovimentarDocumento));
    addButton(QStringLiteral("btnCancelarProtocoloDocumento"),
              QStringLiteral("Cancelar Protocolo de Documento"),
              QStringLiteral("CancelarProtocoloDocumento1"), Artwork::icon(G::CancelarDocumento));
    addButton(QStringLiteral("btnConsultarDocumento"), QStringLiteral("Consultar Documento"),
              QStringLiteral("ConsultarDocumento1"), Artwork::icon(G::ConsultarDocumento));
    m_toolbar->addSeparator();
    addButton(QStringLiteral("btnTrocarSenha"), QStringLiteral("Trocar Senha"), QStringLiteral("rocarSenha1"),
              Artwork::icon(G::TrocarSenha));
    addButton(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("Sair2"),
              Artwork::icon(G::Sair));

    auto *status = statusBar();
    status->setObjectName(QStringLiteral("Status"));
    // The panels are 0 for the user, 1 for the sector and 2 for the version. The first two have
    // stretch 1 and minimum width 320 and share any spare width; the third has stretch 0 and
    // minimum width 110.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setMinimumWidth(i == 2 ? 110 : 320);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        status->addPermanentWidget(m_panels[i], i == 2 ? 0 : 1);
    }

    // Until the roles are read nothing gated is available.
    for (const char *item : kGatedItems)
        setGated(QString::fromLatin1(item), false);
    // These four items are hidden, not disabled. VerificaPermissoes shows the first two again
    // according to the user's roles, and applySectorItems shows the last three according to the
    // sector.
    action(QStringLiteral("ProcessoExcepcional1"))->setVisible(false);
    m_menuAdministracao->menuAction()->setVisible(false);
    action(QStringLiteral("DistribuirProcesso1"))->setVisible(false);
    action(QStringLiteral("GeradordeEtiquetas1"))->setVisible(false);
    action(QStringLiteral("ProtocolodeEncaminhamento1"))->setVisible(false);
}

// The lookup is by exact, case-sensitive object name. Menu items and btn-named buttons share this
// one map.
QAction *TFormPrincipal::action(const QString &objectName) const
{
    const auto it = m_actions.find(objectName);
    return it == m_actions.end() ? nullptr : it->second;
}

// Sets the named menu item first, if there is one, and then every button wired to it.
void TFormPrincipal::setGated(const QString &name, bool enabled)
{
    if (QAction *item = action(name))
        item->setEnabled(enabled);
    for (const auto &[key, a] : m_actions) {
        // Only toolbar buttons carry the orvelCommand property, so this loop changes exactly the
        // buttons wired to the same command.
        if (a->property("orvelCommand").toString() == name)
            a->setEnabled(enabled);
    }
}

QString TFormPrincipal::panelText(int panel) const
{
    // Any index outside 0..2 returns an empty string instead of reading past the array.
    return panel >= 0 && panel < 3 ? m_panels[panel]->text() : QString();
}

// ---------------------------------------------------------------------------------------------
// Connection and display

void TFormPrincipal::conectar()
{
    // The after-connect step runs right after open, because the temporary table belongs to this
    // connection's database session.
    m_conexao.open();
    ConexaoAfterConnect();
}

void TFormPrincipal::ConexaoAfterConnect()
{
    // A PostgreSQL temporary table lasts only for the database session, so every new connection
    // needs it again. Running this a second time on the same session would try to create a table
    // that already exists.
    m_conexao.exec(QStringLiteral("CREATE TEMPORARY TABLE tblusertemp(struser character varying(50))"));
    // The matricula is stored as text in the varchar(50) column, so an id of 1234 is inserted as
    // "1234". intmatriculaid must already be set when this runs.
    m_conexao.exec(QStringLiteral("Insert into tblusertemp (struser) values (:struser)"),
                   data::Params{{QStringLiteral("struser"), QString::number(m_sessao.intmatriculaid)}});
}

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run only on the first show, so hiding and showing the window again
    // does not repeat the start-up steps.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormPrincipal::FormShow()
{
    m_shown = true;
    setWindowTitle(Dialogs::applicationTitle());

    // A directory that cannot be read leaves the user without a sector: only the roles count.
    ErrorHandler::guard(this, [this] {
        // A throw here skips the rest of this lambda. Panels 0 and 1 stay empty and the session's
        // sector fields keep their earlier values, but the role check below still runs.
        if (!m_adoConexao)
            throw std::runtime_error("diretório de pessoal não conectado");
        const data::DirectoryPerson person = m_adoConexao->identify(m_sessao.intmatriculaid);
        m_sessao.intorgaoid = person.orgaoId;
        m_sessao.intunidadetrabalhoid = person.unidadeTrabalhoId;
        m_sessao.strunidadetrabalho = person.unidadeTrabalho;
        // When the person is not found, the matricula is left out, so the panel shows " - "
        // followed by whatever name identify returned.
        m_panels[0]->setText((person.found ? QString::number(person.matricula) : QString())
                             + QStringLiteral(" - ") + person.nome);
        m_panels[1]->setText(QString::number(m_sessao.intunidadetrabalhoid) + QStringLiteral(" - ")
                             + m_sessao.strunidadetrabalho);
    });
    // A separate guard, so a failing roles query leaves everything gated off but still lets the
    // sector items and the installation date be set.
    ErrorHandler::guard(this, [this] { VerificaPermissoes(); });
    // Runs after VerificaPermissoes, so a sector that an administrator picks in askSector decides
    // which sector items appear.
    applySectorItems();
    readInstallationDate();
}

void TFormPrincipal::VerificaPermissoes()
{
    // Resets everything first, so repeated runs reflect only the roles the user holds now.
    for (const char *item : kGatedItems)
        setGated(QString::fromLatin1(item), false);
    action(QStringLiteral("ProcessoExcepcional1"))->setVisible(false);
    m_menuAdministracao->menuAction()->setVisible(false);

    // strperfil is selected twice, the second time under the alias groname, and groname is the
    // column the loop reads.
    const data::Result roles = m_conexao.exec(
        QStringLiteral(
            "select tblperfil.intperfilid, strperfil, strperfil as groname, intusuarioid from tblperfil "
            "inner join tblusuarioperfil on tblusuarioperfil.intperfilid = tblperfil.intperfilid "
            "where intusuarioid = :intmatriculaid order by strperfil"),
        data::Params{{QStringLiteral("intmatriculaid"), m_sessao.intmatriculaid}});
    // Rows come ordered by strperfil. An administrator is asked for the sector in the middle of
    // the loop, once for each administration row, before the later rows have enabled their items.
    for (int row = 0; row < roles.rowCount(); ++row) {
        const QString role = roles.value(row, QStringLiteral("groname")).toString();
        for (const RoleGate &gate : kRoleGates) {
            if (role == QLatin1String(gate.role)) {
                for (const char *item : gate.items)
                    setGated(QString::fromLatin1(item), true);
            }
        }
        if (role == QLatin1String(kRoleExcepcional))
            action(QStringLiteral("ProcessoExcepcional1"))->setVisible(true);
        if (role == QLatin1String(kRoleAdministracao)) {
            m_menuAdministracao->menuAction()->setVisible(true);
            // The prompt is modal. Cancelling it or typing something that is not a number leaves
            // the sector as it was.
            askSector(true);
        }
    }
}

bool TFormPrincipal::askSector(bool showVersion)
{
    Dialogs &dialogs = Dialogs::instance();
    // The input is pre-filled with the current sector id. An empty optional means the user
    // cancelled the dialog.
    const auto answer = dialogs.input(QStringLiteral("Qual o setor"), QStringLiteral("Setor?"),
                                      QString::number(m_sessao.intunidadetrabalhoid));
    if (!answer)
        return false;
    // Text that is not an integer, such as "abc", shows a warning, leaves the sector unchanged and
    // returns false.
    const std::optional<int> sector = LogonCheck::toInteger(*answer);
    if (!sector) {
        dialogs.message(
            QStringLiteral(
                "O setor deve ser informado pelo seu número. O setor de trabalho não foi alterado."),
            QStringLiteral("Alerta"), Dialogs::Icon::Warning);
        return false;
    }
    // Only the id changes. The name shown in panel 1 stays the one the directory gave.
    m_sessao.intunidadetrabalhoid = *sector;
    m_panels[1]->setText(QString::number(*sector) + QStringLiteral(" - ") + m_sessao.strunidadetrabalho);
    // The version panel is filled only when this is called from the role check, never from
    // Sobre1Click.
    if (showVersion)
        m_panels[2]->setText(QStringLiteral("versao: ") + AppInfo::versaoCurta());
    return true;
}

void TFormPrincipal::applySectorItems()
{
    // Example: sector 1356 shows all three items, sector 1795 shows only the label generator, and
    // sectors 7 and 1355 show only the distribution submenu. Any other sector shows none of them.
    const int sector = m_sessao.intunidadetrabalhoid;
    action(QStringLiteral("DistribuirProcesso1"))
        ->setVisible(sector == 1356 || sector == 7 || sector == 1355);
    action(QStringLiteral("GeradordeEtiquetas1"))->setVisible(sector == 1356 || sector == 1795);
    action(QStringLiteral("ProtocolodeEncaminhamento1"))->setVisible(sector == 1356);
}

void TFormPrincipal::readInstallationDate()
{
    // Any exception from the query, not only a permission error, leads to the message and a fixed
    // fallback date. When no row matches the sector, the date is left as a null QDate, which is
    // invalid.
    try {
        const data::Result r =
            m_conexao.exec(QStringLiteral("select * from tblconfiguracao where intsetorid = :intsetorid"),
                           data::Params{{QStringLiteral("intsetorid"), m_sessao.intunidadetrabalhoid}});
        m_sessao.dtainstalacao =
            r.rowCount() > 0 ? r.value(0, QStringLiteral("dtainstalacao")).toDate() : QDate();
    } catch (...) {
        Dialogs::instance().message(
            QStringLiteral("Você não tem permissão para acessar a tabela de configuração. "
                           "Entre em contato com a Administração do Sistema."));
        m_sessao.dtainstalacao = QDate(2005, 1, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void TFormPrincipal::executeCommand(const QString &name)
{
    // A command runs only while its item is available to the user (enabled and not hidden).
    if (QAction *a = action(name)) {
        // Because every trigger goes through here, a call from code is held to the same rules as a
        // click. A name with no registered action skips these checks and falls through to the
        // branches below.
        if (!a->isEnabled() || !a->isVisible())
            return;
        // associatedObjects lists the menus and toolbars that hold the action. If one of the
        // holding menus has its own menu action hidden, the command is refused.
        for (QObject *owner : a->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(owner); menu && !menu->menuAction()->isVisible())
                return;
        }
    }
    if (name == u"CadastrarProcesso1") {
        const int sector = m_sessao.intunidadetrabalhoid;
        // Even when the item is enabled, only sectors 1344 and 1313 may register a process; any
        // other sector gets the restriction message.
        if (sector == 1344 || sector == 1313)
            openWindow(name);
        else
            Dialogs::instance().message(QStringLiteral("Acesso restrito à Divisão de Protocolo"));
    } else if (name == u"MovimentarProcesso1" || name == u"CancelarProtocolo1") {
        EscolheProcesso(name);
    } else if (name == u"MovimentarDocumento1") {
        // The flag is set before the chooser is created, so the chooser and the windows that read
        // the session see whether this is a consultation or a movement.
        m_sessao.bolconsultadocumento = false;
        EscolheDocumento(name);
    } else if (name == u"CancelarProtocoloDocumento1") {
        EscolheDocumento(name);
    } else if (name == u"Processo1") {
        ConsultaProcesso();
    } else if (name == u"ConsultarDocumento1") {
        m_sessao.bolconsultadocumento = true;
        ConsultaDocumento();
    } else if (name == u"Sair2") {
        // Closing the main window from the menu or the toolbar.
        close();
    } else if (name == u"Help1") {
        openManual();
    } else if (name == u"Sobre1") {
        Sobre1Click();
    } else {
        // Every other name goes to the command registry; a name it has no window for gets the
        // not-available message.
        openWindow(name);
    }
}

void TFormPrincipal::notAvailable()
{
    Dialogs::instance().message(CommandRegistry::notAvailableMessage(), Dialogs::applicationTitle(),
                                Dialogs::Icon::Information);
}

void TFormPrincipal::openWindow(const QString &menuItem)
{
    // The window is destroyed when this function returns, after its modal loop has ended.
    std::unique_ptr<QDialog> window = CommandRegistry::instance().createWindow(menuItem, this, m_sessao);
    if (!window) {
        notAvailable();
        return;
    }
    Dialogs::instance().execModal(window.get());
}

void TFormPrincipal::EscolheProcesso(const QString &targetCommand)
{
    chooseThenAct(CommandRegistry::ChooserProcesso, QStringLiteral("intProcessoId"), targetCommand);
}

void TFormPrincipal::EscolheDocumento(const QString &targetCommand)
{
    chooseThenAct(CommandRegistry::ChooserDocumento, QStringLiteral("intDocumentoId"), targetCommand);
}

void TFormPrincipal::ConsultaProcesso()
{
    consultationLoop(CommandRegistry::ChooserProcesso, CommandRegistry::SummaryProcesso);
}

void TFormPrincipal::ConsultaDocumento()
{
    consultationLoop(CommandRegistry::ChooserDocumento, CommandRegistry::SummaryDocumento);
}

void TFormPrincipal::chooseThenAct(const char *chooserClass, const QString &idComponent,
                                   const QString &targetCommand)
{
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString chooserName = QString::fromLatin1(chooserClass);
    // Both are checked before anything is created, so a missing chooser or target window shows the
    // message and opens nothing.
    if (!registry.hasChooser(chooserName) || !registry.hasWindow(targetCommand)) {
        notAvailable();
        return;
    }
    // The chooser and the target window are each created once and reused on every pass of the
    // loop, so whatever they hold carries over from one choice to the next.
    Chooser chooser = registry.createChooser(chooserName, this, m_sessao);
    std::unique_ptr<QDialog> target = registry.createWindow(targetCommand, this, m_sessao);
    QObject *idHolder = nullptr;
    for (QObject *child : target->findChildren<QObject *>()) {
        // The comparison ignores case, so a child named intprocessoid matches intProcessoId.
        // findChildren searches recursively, and the first match wins.
        if (child->objectName().compare(idComponent, Qt::CaseInsensitive) == 0) {
            idHolder = child;
            break;
        }
    }
    // This exception propagates out to the guard around the triggered lambda, which reports it.
    if (!idHolder)
        throw std::runtime_error(QStringLiteral("%1 não tem o componente %2")
                                     .arg(ErrorHandler::className(target.get()), idComponent)
                                     .toStdString());
    Dialogs &dialogs = Dialogs::instance();
    for (;;) {
        dialogs.execModal(chooser.window.get());
        const qlonglong id = chooser.chosenId();
        // The loop ends when the chooser returns a negative id, meaning nothing was chosen, or
        // when the chooser has been closed.
        if (id < 0 || chooser.closed())
            break;
        // A QLineEdit gets the text directly; any other holder gets it through its "text"
        // property.
        if (auto *edit = qobject_cast<QLineEdit *>(idHolder))
            edit->setText(QString::number(id));
        else
            idHolder->setProperty("text", QString::number(id));
        dialogs.execModal(target.get());
        // The chooser can be closed while the target window is open, so closed() is checked again
        // before the chooser is shown.
        if (chooser.closed())
            break;
    }
}

void TFormPrincipal::consultationLoop(const char *chooserClass, const char *summaryClass)
{
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString chooserName = QString::fromLatin1(chooserClass);
    const QString summaryName = QString::fromLatin1(summaryClass);
    if (!registry.hasChooser(chooserName) || !registry.hasSummary(summaryName)) {
        notAvailable();
        return;
    }
    // Same loop shape as chooseThenAct. When load returns false the summary is not shown and the
    // chooser opens again, unless it was closed.
    Summary summary = registry.createSummary(summaryName, this, m_sessao);
    Chooser chooser = registry.createChooser(chooserName, this, m_sessao);
    Dialogs &dialogs = Dialogs::instance();
    do {
        dialogs.execModal(chooser.window.get());
        const qlonglong id = chooser.chosenId();
        if (id < 0 || chooser.closed())
            break;
        if (summary.load(id))
            dialogs.execModal(summary.window.get());
    } while (!chooser.closed());
}

void TFormPrincipal::Sobre1Click()
{
    // Only an administrator may pick another sector; the sector items stay as they were.
    if (m_menuAdministracao->menuAction()->isVisible())
        askSector(false);
}

QString TFormPrincipal::manualLocation()
{
    // A non-empty ORVEL_MANUAL always wins; an empty value counts as unset.
    const QString forced = qEnvironmentVariable("ORVEL_MANUAL");
    if (!forced.isEmpty())
        return forced;
    const auto store = data::ConnectionSettings::openStore();
    // The setting is read again on every call, so a changed Manual value takes effect the next
    // time Help is used.
    const QString configured = store->value(QStringLiteral("Manual")).toString();
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    // On Windows the fallback is a fixed network path; everywhere else it is the manual file next
    // to the executable.
    return QStringLiteral("\\\\srvarquivos\\Sistemas\\Perivo\\Manual Orvel.doc");
#else
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Manual Orvel.doc"));
#endif
}

void TFormPrincipal::setManualOpener(std::function<bool(const QUrl &)> opener)
{
    // Passing an empty function restores the default opener, so a test can undo its replacement.
    manualOpener() =
        opener ? std::move(opener) : [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void TFormPrincipal::openManual()
{
    const QString location = manualLocation();
    // A value that contains a scheme separator is used as a URL; a plain path is turned into a
    // file URL.
    const QUrl url =
        location.contains(QStringLiteral("://")) ? QUrl(location) : QUrl::fromLocalFile(location);
    // Only local files are checked for existence; any other URL goes straight to the opener.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        Dialogs::instance().message(
            QStringLiteral("O manual do sistema não foi encontrado em \"%1\".").arg(location),
            QStringLiteral("Alerta"), Dialogs::Icon::Warning);
        return;
    }
    // The opener's false result is the only failure reported here; the opener decides what counts
    // as success.
    if (!manualOpener()(url))
        Dialogs::instance().message(
            QStringLiteral("Não foi possível abrir o manual do sistema (%1).").arg(location),
            QStringLiteral("Alerta"), Dialogs::Icon::Warning);
}

} // namespace orvel::app
