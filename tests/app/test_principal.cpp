// SPDX-License-Identifier: GPL-3.0-or-later
// The main window against the real test database and personnel directory: gating by role and by
// working sector, the administrator's sector question, the status panels, the installation date,
// the choose-then-act and consultation loops, the error handler, the shortcut and the manual.

#include "ShellDbTest.h"

#include "../../src/framework/ErrorHandler.h" // the windows' handler; "ErrorHandler.h" is the shell's
#include "CommandRegistry.h"
#include "DatabaseError.h"
#include "DesktopShortcut.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "PgDirectory.h"
#include "Principal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <set>

using namespace orvel::app;
using orvel::framework::CommandRegistry;
using orvel::framework::ScriptedDialogs;
using orvel::framework::Sessao;
using orvel::test::ShellDbTest;

namespace {

// The nine gated commands with their toolbar buttons.
const std::pair<const char *, const char *> kGated[] = {
    {"CadastrarProcesso1", "btnCadastrarProcesso"},
    {"AlterarProcesso1", "btnAlterarProcesso"},
    {"ReceberProcesso1", "btnReceberProcesso"},
    {"MovimentarProcesso1", "btnMovimentarProcesso"},
    {"CancelarProtocolo1", "btnCancelarProtocolo"},
    {"CadastrarDocumento1", "btnCadastrarDocumento"},
    {"ReceberDocumento1", "btnReceberDocumento"},
    {"MovimentarDocumento1", "btnMovimentarDocumento"},
    {"CancelarProtocoloDocumento1", "btnCancelarProtocoloDocumento"},
};
// Commands every user has.
const char *const kAlways[] = {"Processo1",
                               "btnConsultar",
                               "Relatrios2",
                               "btnRelatorios",
                               "LiberarNumeroDocumento1",
                               "btnLiberarNumero",
                               "ConsultarDocumento1",
                               "btnConsultarDocumento",
                               "Relatrios1",
                               "rocarSenha1",
                               "btnTrocarSenha",
                               "Sair2",
                               "btnSair",
                               "Help1",
                               "Sobre1"};

// Fixture for the main-window tests. TearDown clears the command registry, so windows registered
// by one test are not seen by the next.
class PrincipalTest : public ShellDbTest
{
protected:
    void TearDown() override { CommandRegistry::instance().clear(); }

    // Builds a main window the way start-up does: registration number, session connection
    // parameters, conectar(), then the opened directory. FormShow, where the gating and the sector
    // lookup run, is called only when show is true.
    std::unique_ptr<TFormPrincipal> window(int matricula, bool show = true)
    {
        auto w = std::make_unique<TFormPrincipal>();
        w->sessao().intmatriculaid = matricula;
        w->conexao().setParams(db().session());
        w->conectar();
        auto directory = std::make_unique<orvel::data::PgDirectory>(db().directory());
        directory->open();
        // The directory has to be in place before FormShow, because FormShow reads the sector from
        // it. UnreadableDirectoryLeavesOnlyWhatTheRolesAllow removes it to see what happens
        // without it.
        w->setAdoConexao(std::move(directory));
        if (show)
            w->FormShow();
        return w;
    }
    // A missing action name records a failure and returns false, so the loops over names go on.
    static bool enabled(TFormPrincipal &w, const char *name)
    {
        QAction *a = w.action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a && a->isEnabled();
    }
    static bool visible(TFormPrincipal &w, const char *name)
    {
        QAction *a = w.action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a && a->isVisible();
    }
};

TEST_F(PrincipalTest, EveryCommandHasItsCaptionAndEveryButtonItsHint)
{
    ScriptedDialogs dialogs;
    // Not shown: captions, hints and shortcuts already exist before FormShow.
    auto w = window(1020, false);
    const std::pair<const char *, const char *> captions[] = {
        {"CadastrarProcesso1", "&Novo Processo"},
        {"ProcessoExcepcional1", "Processo Excepcional"},
        {"DistribuirProcesso1", "Distribuição Interna"},
        {"DistribuirProcesso2", "Distribuir Processo"},
        {"ProtocolodeEncaminhamento1", "Protocolo de Encaminhamento"},
        {"Relatrios2", "&Relatórios"},
        {"GeradordeEtiquetas1", "&Gerador de Etiquetas"},
        {"CadastrarDocumento1", "Cadastrar &Documento"},
        {"CancelarProtocoloDocumento1", "&Cancelar Protocolo Documento"},
        {"Configuracao1", "Configuração"},
        {"Municpio1", "Município"},
        {"TiposdeMovimentao1", "Tipos de Movimentação"},
        {"ipodeDocumento1", "Tipos de Documento"},
        {"Variveis1", "Variáveis"},
        {"rocarSenha1", "Trocar Senha"},
        {"Help1", "Help"},
        {"Sobre1", "Sobre"},
        {"btnCancelarProtocoloDocumento", "Cancelar Protocolo de Documento"},
        {"btnRelatorios", "Relatórios de Processo"},
        {"btnConsultar", "Consultar"}};
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(w->action(QString::fromLatin1(name))->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(w->action(QStringLiteral("btnConsultar"))->toolTip(), QStringLiteral("Consultar"));
    EXPECT_EQ(w->action(QStringLiteral("Help1"))->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w->menuAdministracao()->title(), QStringLiteral("&Administração"));
}

TEST_F(PrincipalTest, UserWithoutRolesKeepsOnlyTheFreeCommands)
{
    // setUser with no roles, so every gated command must stay off.
    setUser(1002, QStringLiteral("x"));
    ScriptedDialogs dialogs;
    auto w = window(1002);
    for (const auto &[item, button] : kGated) {
        EXPECT_FALSE(enabled(*w, item)) << item;
        EXPECT_FALSE(enabled(*w, button)) << button;
    }
    for (const char *name : kAlways)
        EXPECT_TRUE(enabled(*w, name) && visible(*w, name)) << name;
    // Exceptional processes are hidden without their own role.
    EXPECT_FALSE(visible(*w, "ProcessoExcepcional1"));
    EXPECT_FALSE(w->menuAdministracao()->menuAction()->isVisible());
    // Only administrators are asked for a sector.
    EXPECT_TRUE(dialogs.shown().empty()); // no sector question
    EXPECT_EQ(w->panelText(0), QStringLiteral("1002 - Maria José da Conceição"));
    EXPECT_EQ(w->panelText(1), QStringLiteral("1344 - Divisão de Protocolo Geral"));
    // Panel 2 stays empty for a user who is not an administrator.
    EXPECT_EQ(w->panelText(2), QString());
    EXPECT_EQ(w->windowTitle(), QCoreApplication::applicationName());

    // A disabled command does nothing even when asked directly.
    w->executeCommand(QStringLiteral("ReceberProcesso1"));
    // The call through executeCommand reaches no window and shows no message.
    EXPECT_TRUE(dialogs.shown().empty());
}

struct RoleCase
{
    const char *role;
    // Names from kGated's first column. Every gated item not listed here must be off.
    std::set<std::string> enabled; ///< gated menu items the role turns on
};

class RoleGatingTest : public PrincipalTest, public ::testing::WithParamInterface<RoleCase>
{
};

// Each user gets one role plus rolconsultaexterna, so any effect of rolconsultaexterna would show
// up in every row.
TEST_P(RoleGatingTest, EachRoleTurnsOnExactlyItsCommands)
{
    const RoleCase &c = GetParam();
    setUser(1020, QStringLiteral("x"), {},
            {QString::fromLatin1(c.role), QStringLiteral("rolconsultaexterna")});
    ScriptedDialogs dialogs;
    auto w = window(1020);
    for (const auto &[item, button] : kGated) {
        // A toolbar button follows its menu item in every case.
        const bool expected = c.enabled.count(item) > 0;
        EXPECT_EQ(enabled(*w, item), expected) << item;
        EXPECT_EQ(enabled(*w, button), expected) << button;
    }
    // Only the exceptional-registration role shows this item, and that role turns on none of the
    // nine gated commands.
    EXPECT_EQ(visible(*w, "ProcessoExcepcional1"),
              std::string(c.role) == "roldbperivocadastroprocessoexcepcional");
    const bool administrador = std::string(c.role) == "roldbperivoadministracao";
    EXPECT_EQ(w->menuAdministracao()->menuAction()->isVisible(), administrador);
    // No answer is scripted, so the administrator's sector question counts as shown and cancelled.
    EXPECT_EQ(dialogs.shown().size(), administrador ? 1u : 0u); // the sector question (cancelled here)
}

INSTANTIATE_TEST_SUITE_P(
    Roles, RoleGatingTest,
    ::testing::Values(RoleCase{"roldbperivocadastroprocesso", {"CadastrarProcesso1", "AlterarProcesso1"}},
                      RoleCase{"roldbperivocadastroprocessoexcepcional", {}},
                      RoleCase{"roldbperivoreceber", {"ReceberProcesso1"}},
                      RoleCase{"roldbperivomovimentar", {"MovimentarProcesso1"}},
                      RoleCase{"roldbperivocancelarprotocolo", {"CancelarProtocolo1"}},
                      RoleCase{"roldbperivocadastrodocumento", {"CadastrarDocumento1"}},
                      RoleCase{"roldbperivoreceberdocumento", {"ReceberDocumento1"}},
                      RoleCase{"roldbperivomovimentardocumento", {"MovimentarDocumento1"}},
                      RoleCase{"roldbperivocancelarprotocolodocumento", {"CancelarProtocoloDocumento1"}},
                      RoleCase{"roldbperivoadministracao", {}}),
    [](const ::testing::TestParamInfo<RoleCase> &p) { return std::string(p.param.role); });

struct SectorCase
{
    // The user whose working sector the directory holds.
    int matricula;
    // The sector the directory gives for that user.
    int sector;
    // Expected visibility of the distribution, label-generator and forwarding items.
    bool distribuicao, etiquetas, encaminhamento;
    bool cadastra; ///< may register processes (Divisão de Protocolo)
};

class SectorGatingTest : public PrincipalTest, public ::testing::WithParamInterface<SectorCase>
{
};

// Every user has the registration role, so only the sector decides CadastrarProcesso1's outcome.
TEST_P(SectorGatingTest, SectorItemsFollowTheWorkingSector)
{
    const SectorCase &c = GetParam();
    setUser(c.matricula, QStringLiteral("x"), {}, {QStringLiteral("roldbperivocadastroprocesso")});
    ScriptedDialogs dialogs;
    auto w = window(c.matricula);
    // The sector comes from the directory for each registration number.
    EXPECT_EQ(w->sessao().intunidadetrabalhoid, c.sector);
    EXPECT_EQ(visible(*w, "DistribuirProcesso1"), c.distribuicao);
    EXPECT_EQ(visible(*w, "GeradordeEtiquetas1"), c.etiquetas);
    EXPECT_EQ(visible(*w, "ProtocolodeEncaminhamento1"), c.encaminhamento);
    // Process registration: outside the protocol sectors it is refused; inside, the window is
    // not part of this version yet.
    w->executeCommand(QStringLiteral("CadastrarProcesso1"));
    // In sectors 1344 and 1313 the command passes the sector check and finds no registered window.
    // Elsewhere it is refused with the restricted-access message.
    EXPECT_EQ(dialogs.lastMessage(), c.cadastra ? CommandRegistry::notAvailableMessage()
                                                : QStringLiteral("Acesso restrito à Divisão de Protocolo"));
    // A command inside a hidden submenu does not run.
    dialogs.clear();
    w->executeCommand(QStringLiteral("DistribuirProcesso2"));
    // When the submenu is visible, the command runs and shows the not-available message, which
    // makes one message.
    EXPECT_EQ(dialogs.messages().size(), c.distribuicao ? 1u : 0u);
}

// Trace: user 1004 in sector 1356 sees all three sector items but may not register. User 1013 in
// sector 7 sees only distribution.
INSTANTIATE_TEST_SUITE_P(Sectors, SectorGatingTest,
                         ::testing::Values(SectorCase{1002, 1344, false, false, false, true},
                                           SectorCase{1008, 1313, false, false, false, true},
                                           SectorCase{1004, 1356, true, true, true, false},
                                           SectorCase{1013, 7, true, false, false, false},
                                           SectorCase{1016, 1355, true, false, false, false},
                                           SectorCase{1019, 1795, false, true, false, false},
                                           SectorCase{1020, 1325, false, false, false, false}),
                         [](const ::testing::TestParamInfo<SectorCase> &p) {
                             // Sectors are unique across the rows, so names such as "setor1344"
                             // never clash.
                             return "setor" + std::to_string(p.param.sector);
                         });

TEST_F(PrincipalTest, AdministratorsSectorAnswer)
{
    setUser(1001, QStringLiteral("admin"), {}, {QStringLiteral("roldbperivoadministracao")});
    {
        // A typed sector replaces the directory's, keeps its name, and decides the sector items.
        ScriptedDialogs dialogs;
        // The typed 1356 replaces the directory's 1325, which the blocks below keep.
        dialogs.answerInput(QStringLiteral("1356"));
        auto w = window(1001);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Qual o setor"));
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Setor?"));
        EXPECT_EQ(w->sessao().intunidadetrabalhoid, 1356);
        // Panel 1 shows the new number with the sector name unchanged.
        EXPECT_EQ(w->panelText(1), QStringLiteral("1356 - Coordenadoria de Auditoria Interna"));
        // The version appears in panel 2 only after an accepted answer.
        EXPECT_EQ(w->panelText(2), QStringLiteral("versao: 2.5"));
        EXPECT_TRUE(visible(*w, "DistribuirProcesso1"));
        EXPECT_TRUE(visible(*w, "GeradordeEtiquetas1"));
        EXPECT_TRUE(visible(*w, "ProtocolodeEncaminhamento1"));

        // "Sobre" asks again; the sector items are not recomputed and panel 2 stays.
        dialogs.answerInput(QStringLiteral("1795"));
        w->executeCommand(QStringLiteral("Sobre1"));
        EXPECT_EQ(w->sessao().intunidadetrabalhoid, 1795);
        EXPECT_EQ(w->panelText(1), QStringLiteral("1795 - Coordenadoria de Auditoria Interna"));
        EXPECT_TRUE(visible(*w, "ProtocolodeEncaminhamento1"));
    }
    // Two non-numeric answers, one with an embedded space, and a cancel.
    for (const std::optional<QString> &answer :
         {std::optional<QString>(QStringLiteral("abc")), std::optional<QString>(QStringLiteral("13 56")),
          std::optional<QString>()}) {
        // Non-numeric or cancelled: the directory's sector stays.
        ScriptedDialogs dialogs;
        dialogs.answerInput(answer);
        auto w = window(1001);
        // None of the three answers changes the directory's sector 1325.
        EXPECT_EQ(w->sessao().intunidadetrabalhoid, 1325);
        EXPECT_EQ(w->panelText(1), QStringLiteral("1325 - Coordenadoria de Auditoria Interna"));
        EXPECT_EQ(w->panelText(2), QString());
        // A non-numeric answer shows one message. A cancel shows none.
        EXPECT_EQ(dialogs.messages().size(), answer ? 1u : 0u);
    }
    {
        // Other users get nothing from "Sobre".
        setUser(1002, QStringLiteral("x"));
        ScriptedDialogs dialogs;
        auto w = window(1002);
        w->executeCommand(QStringLiteral("Sobre1"));
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(PrincipalTest, InstallationDateFromTheSectorConfiguration)
{
    setUser(1002, QStringLiteral("x"));
    // Inserts or updates the row for sector 1344, the sector of user 1002, so the date is set
    // whichever state the table was in.
    admin->exec(QStringLiteral("insert into tblconfiguracao (intsetorid, strabreveaturasetor, dtainstalacao) "
                               "values (1344, 'DPG-T', date '2011-03-04') on conflict (intsetorid) "
                               "do update set dtainstalacao = excluded.dtainstalacao"));
    ScriptedDialogs dialogs;
    EXPECT_EQ(window(1002)->sessao().dtainstalacao, QDate(2011, 3, 4));
    admin->exec(QStringLiteral("delete from tblconfiguracao where intsetorid = 1344"));
    // With no row for the sector, the date stays invalid.
    EXPECT_FALSE(window(1002)->sessao().dtainstalacao.isValid());
    // Without permission on the table: the message and 01/01/2005.
    admin->exec(QStringLiteral("revoke select on tblconfiguracao from orvelperfil"));
    auto w = window(1002);
    admin->exec(QStringLiteral("grant select on tblconfiguracao to orvelperfil"));
    // When the table cannot be read, the date falls back to 2005-01-01.
    EXPECT_EQ(w->sessao().dtainstalacao, QDate(2005, 1, 1));
    EXPECT_EQ(dialogs.lastMessage(),
              QStringLiteral("Você não tem permissão para acessar a tabela de configuração. "
                             "Entre em contato com a Administração do Sistema."));
}

TEST_F(PrincipalTest, UnreadableDirectoryLeavesOnlyWhatTheRolesAllow)
{
    setUser(1002, QStringLiteral("x"), {}, {QStringLiteral("roldbperivoreceber")});
    ScriptedDialogs dialogs;
    auto w = window(1002, false);
    // Removes the directory before FormShow, so the sector cannot be read.
    w->setAdoConexao(nullptr);
    w->FormShow();
    // The roles still come through the main connection, so the granted command is on.
    EXPECT_TRUE(enabled(*w, "ReceberProcesso1"));
    EXPECT_FALSE(enabled(*w, "CadastrarProcesso1"));
    // The sector stays 0, and the log names TFormPrincipal as the object that failed.
    EXPECT_EQ(w->sessao().intunidadetrabalhoid, 0);
    EXPECT_TRUE(orvel::test::logMessages().last().startsWith(
        QStringLiteral("Ocorreu um erro na aplicação. Objeto causador: TFormPrincipal erro: ")));
}

// ---------------------------------------------------------------------------------------------
// The loops, with stand-in windows registered as later subsystems register theirs.

struct LoopScript
{
    // One entry is taken at each showing of the chooser. An id of -1 ends the loop, and a true
    // closed flag acts on nothing.
    std::deque<std::pair<qlonglong, bool>> choices; ///< per showing of the chooser: id, closed
    QStringList targetIds;                          ///< id component text at each showing of the target
    std::vector<bool> consultaFlags;                ///< bolconsultadocumento at each showing of the chooser
    std::set<qlonglong> summaryRows;                ///< ids the summary finds
    // Ids of the summaries that were actually shown, in order.
    QList<qlonglong> summariesShown;
};
LoopScript g_script;

class StandInChooser : public QDialog
{
    Q_OBJECT
public:
    StandInChooser(QWidget *parent, Sessao &s)
        : QDialog(parent)
        , m_sessao(s)
    {
    }
    qlonglong chosenId() const { return m_id; }
    bool closedFlag() const { return m_closed; }
    // Called by the scripted modal hook in place of exec. It records the session's consultation
    // flag, then takes the next scripted choice.
    void step()
    {
        g_script.consultaFlags.push_back(m_sessao.bolconsultadocumento);
        std::tie(m_id, m_closed) = g_script.choices.front();
        g_script.choices.pop_front();
    }

private:
    Sessao &m_sessao;
    // -1 means nothing is chosen.
    qlonglong m_id = -1;
    bool m_closed = false;
};

class StandInTarget : public QDialog
{
    Q_OBJECT
public:
    // Holds two edits named as the id columns, so the loop can put the chosen id into the matching
    // one.
    StandInTarget(QWidget *parent, Sessao &)
        : QDialog(parent)
    {
        // Named as the column; the loop finds it ignoring case.
        (new QLineEdit(this))->setObjectName(QStringLiteral("intprocessoid"));
        (new QLineEdit(this))->setObjectName(QStringLiteral("intdocumentoid"));
    }
};

class StandInSummary : public QDialog
{
    Q_OBJECT
public:
    StandInSummary(QWidget *parent, Sessao &)
        : QDialog(parent)
    {
    }
    // Keeps the id and reports the record as found only for ids listed in summaryRows.
    bool openRecord(qlonglong id)
    {
        m_id = id;
        return g_script.summaryRows.count(id) > 0;
    }
    qlonglong m_id = -1;
};

class LoopTest : public PrincipalTest
{
protected:
    void SetUp() override
    {
        PrincipalTest::SetUp();
        // Clears anything left in the script by an earlier test.
        g_script = {};
        auto &r = CommandRegistry::instance();
        r.registerChooser<StandInChooser>(QString::fromLatin1(CommandRegistry::ChooserProcesso));
        r.registerChooser<StandInChooser>(QString::fromLatin1(CommandRegistry::ChooserDocumento));
        r.registerSummary<StandInSummary>(QString::fromLatin1(CommandRegistry::SummaryProcesso));
        r.registerSummary<StandInSummary>(QString::fromLatin1(CommandRegistry::SummaryDocumento));
        for (const char *name : {"MovimentarProcesso1", "CancelarProtocolo1", "MovimentarDocumento1",
                                 "CancelarProtocoloDocumento1"})
            r.registerWindow<StandInTarget>(QString::fromLatin1(name));
        setUser(1002, QStringLiteral("x"), {},
                {QStringLiteral("roldbperivomovimentar"), QStringLiteral("roldbperivomovimentardocumento"),
                 QStringLiteral("roldbperivocancelarprotocolodocumento")});
        // Each showing of the chooser consumes one scripted choice and is accepted.
        dialogs.onModal(QStringLiteral("StandInChooser"), [](QDialog *w) {
            static_cast<StandInChooser *>(w)->step();
            return int(QDialog::Accepted);
        });
        dialogs.onModal(QStringLiteral("StandInTarget"), [](QDialog *w) {
            const QString processo = w->findChild<QLineEdit *>(QStringLiteral("intprocessoid"))->text();
            const QString documento = w->findChild<QLineEdit *>(QStringLiteral("intdocumentoid"))->text();
            // Records the process id text, or "doc:" plus the document id when the process edit is
            // empty, so tests can tell which edit the loop filled.
            g_script.targetIds << (processo.isEmpty() ? QStringLiteral("doc:") + documento : processo);
            return int(QDialog::Accepted);
        });
        dialogs.onModal(QStringLiteral("StandInSummary"), [](QDialog *w) {
            g_script.summariesShown << static_cast<StandInSummary *>(w)->m_id;
            return int(QDialog::Accepted);
        });
    }
    // A member, so it exists before SetUp registers the modal hooks on it, and it lives for the
    // whole test.
    ScriptedDialogs dialogs;
};

TEST_F(LoopTest, ChooseThenActRepeatsUntilNothingIsChosenOrTheChooserIsClosed)
{
    auto w = window(1002);
    // Trace: 5 and 7 each open the target. -1 stops the loop, and all three entries are consumed.
    g_script.choices = {{5, false}, {7, false}, {-1, false}};
    w->executeCommand(QStringLiteral("MovimentarProcesso1"));
    EXPECT_EQ(g_script.targetIds, (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    EXPECT_TRUE(g_script.choices.empty());

    // Closing the chooser with a chosen id acts on nothing.
    g_script = {};
    // The closed flag wins over the chosen id 9.
    g_script.choices = {{9, true}};
    w->executeCommand(QStringLiteral("MovimentarProcesso1"));
    EXPECT_TRUE(g_script.targetIds.isEmpty());
}

TEST_F(LoopTest, DocumentCommandsSetTheConsultationFlag)
{
    auto w = window(1002);
    g_script.choices = {{3, false}, {-1, false}};
    w->executeCommand(QStringLiteral("MovimentarDocumento1"));
    // A document command fills the document edit, not the process one.
    EXPECT_EQ(g_script.targetIds, QStringList{QStringLiteral("doc:3")});

    // After a consultation, cancelling a document searches in consultation mode.
    g_script.choices = {{-1, false}};
    w->executeCommand(QStringLiteral("ConsultarDocumento1"));
    g_script.choices = {{-1, false}};
    w->executeCommand(QStringLiteral("CancelarProtocoloDocumento1"));
    // The first command's two showings record false and false. The consultation records true, and
    // the cancellation that follows it also records true.
    EXPECT_EQ(g_script.consultaFlags, (std::vector<bool>{false, false, true, true}));
    g_script.choices = {{-1, false}};
    w->executeCommand(QStringLiteral("MovimentarDocumento1"));
    // A later document command runs with the flag cleared again.
    EXPECT_FALSE(g_script.consultaFlags.back());
}

TEST_F(LoopTest, ConsultationShowsTheSummaryOnlyWhenItFindsTheRecord)
{
    auto w = window(1002);
    g_script.summaryRows = {11};
    // Id 11 is found and its summary is shown. Id 12 is not found and shows nothing. -1 ends the
    // loop.
    g_script.choices = {{11, false}, {12, false}, {-1, false}};
    // The toolbar button starts the same consultation loop.
    w->action(QStringLiteral("btnConsultar"))->trigger();
    EXPECT_EQ(g_script.summariesShown, (QList<qlonglong>{11}));
    EXPECT_TRUE(g_script.choices.empty());
}

TEST_F(LoopTest, CommandsWithoutWindowsSaySoAndTheLoopsToo)
{
    // Cleared before the window is built, so no command has a registered window.
    CommandRegistry::instance().clear();
    auto w = window(1002);
    // Both loop commands and plain window commands fall back to the not-available message.
    for (const char *name : {"MovimentarProcesso1", "Processo1", "rocarSenha1", "Relatrios1"}) {
        dialogs.clear();
        w->action(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Função ainda não disponível nesta versão.")) << name;
    }
    // The toolbar button runs the same command.
    dialogs.clear();
    w->action(QStringLiteral("btnTrocarSenha"))->trigger();
    EXPECT_EQ(dialogs.lastMessage(), CommandRegistry::notAvailableMessage());
}

// ---------------------------------------------------------------------------------------------
// Errors nobody catches: logged with the object's class, nothing shown, the program goes on.

class ThrowingButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    // Throws out of Qt's event dispatch, so only an application-wide handler can catch it.
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("clique com defeito"); }
};

TEST_F(PrincipalTest, UncaughtErrorsAreLoggedAndTheProgramGoesOn)
{
    setUser(1002, QStringLiteral("x"));
    ScriptedDialogs dialogs;
    // The factory throws when the window for rocarSenha1 is requested.
    CommandRegistry::instance().registerWindow(
        QStringLiteral("rocarSenha1"),
        [](QWidget *, Sessao &) -> QDialog * { throw std::runtime_error("janela com defeito"); });
    auto w = window(1002);
    // Clears the window's start-up lines, so the comparison sees exactly one line.
    orvel::test::clearLog();
    w->action(QStringLiteral("btnTrocarSenha"))->trigger();
    EXPECT_EQ(orvel::test::logMessages(),
              QStringList{QStringLiteral(
                  "Ocorreu um erro na aplicação. Objeto causador: TFormPrincipal erro: janela com defeito")});
    // The error is logged only, and no dialog appears.
    EXPECT_TRUE(dialogs.shown().empty());

    // An event handler that throws ends in the application's handler.
    ThrowingButton button(QStringLiteral("x"));
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(orvel::test::logMessages().last(),
              QStringLiteral(
                  "Ocorreu um erro na aplicação. Objeto causador: ThrowingButton erro: clique com defeito"));

    // So does a slot.
    QPushButton plain(QStringLiteral("y"));
    // An exception from a connected lambda slot is logged too. Only the end of the line is
    // checked.
    QObject::connect(&plain, &QPushButton::clicked, [] { throw std::runtime_error("slot com defeito"); });
    plain.show();
    QTest::mouseClick(&plain, Qt::LeftButton);
    EXPECT_TRUE(orvel::test::logMessages().last().endsWith(QStringLiteral("erro: slot com defeito")));

    // The window still works.
    w->executeCommand(QStringLiteral("Relatrios2"));
    EXPECT_EQ(dialogs.lastMessage(), CommandRegistry::notAvailableMessage());
}

// Errors that the windows' own handlers catch (the framework's guard around clicks, shows and
// dataset notifications) reach the session log in the same form once the main window exists.
TEST_F(PrincipalTest, ErrorsCaughtByTheWindowsHandlersReachTheSessionLog)
{
    setUser(1002, QStringLiteral("x"));
    ScriptedDialogs dialogs;
    auto w = window(1002);
    orvel::test::clearLog();
    QPushButton button(QStringLiteral("Salvar"));
    button.setObjectName(QStringLiteral("Salvar"));
    // connectGuarded wraps the slot, so its exception reaches the windows' handler, which names
    // the sender's class.
    orvel::framework::connectGuarded(&button, &QPushButton::clicked, &button, [] {
        // The newline in the message becomes a space in the log line.
        throw orvel::data::DatabaseError(QStringLiteral("falhou\nno servidor"));
    });
    button.click();
    // Runs the callable under the handler, which names w's class as the object that failed.
    orvel::framework::ErrorHandler::run(w.get(), [] { throw std::out_of_range("fora do intervalo"); });
    EXPECT_EQ(
        orvel::test::logMessages(),
        (QStringList{
            QStringLiteral(
                "Ocorreu um erro na aplicação. Objeto causador: QPushButton erro: falhou no servidor"),
            QStringLiteral(
                "Ocorreu um erro na aplicação. Objeto causador: TFormPrincipal erro: fora do intervalo")}));
    // Neither handler shows anything on screen.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PrincipalTest, DesktopShortcutIsRewrittenAtEveryStart)
{
    ScriptedDialogs dialogs;
    const QString path = QDir(DesktopShortcut::desktopFolder())
                             .filePath(DesktopShortcut::fileName(QStringLiteral("orvel 2.5")));
    // Removing the shortcut first shows that constructing the window creates it.
    QFile::remove(path);
    {
        TFormPrincipal first;
    }
    ASSERT_TRUE(QFile::exists(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Overwrites the file with junk, so the second construction must rewrite it in full.
        f.write("estragado");
    }
    {
        TFormPrincipal second;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=orvel 2.5"))) << text.toStdString();
    // The Exec line quotes the test program's own path.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath() + u'"'));
}

TEST_F(PrincipalTest, ManualOpensFromTheConfiguredPlace)
{
    ScriptedDialogs dialogs;
    QList<QUrl> opened;
    // Replaces the opener, so nothing really opens and each requested URL is recorded.
    TFormPrincipal::setManualOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QTemporaryDir dir;
    const QString manual = QDir(dir.path()).filePath(QStringLiteral("Manual Orvel.doc"));
    // ORVEL_MANUAL gives the manual's place, here a file not created yet.
    qputenv("ORVEL_MANUAL", manual.toUtf8());
    TFormPrincipal w;
    w.action(QStringLiteral("Help1"))->trigger(); // not there yet
    EXPECT_TRUE(opened.isEmpty());
    // A missing manual shows a message that contains its path, and the opener is not called.
    EXPECT_TRUE(dialogs.lastMessage().contains(manual));
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w.action(QStringLiteral("Help1"))->trigger();
    // Once the file exists, even empty, it is opened as a local-file URL.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    // Restores the environment and the opener, so later tests use the defaults.
    qunsetenv("ORVEL_MANUAL");
    TFormPrincipal::setManualOpener({});
}

} // namespace

#include "test_principal.moc"
