// SPDX-License-Identifier: GPL-3.0-or-later
#include "CadastrarUsuario.h"

#include "CharCase.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Directory.h"
#include "ErrorHandler.h"
#include "Passwords.h"
#include "Query.h"
#include "Session.h"
#include "SessionLog.h"
#include "Text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace orvel::administracao {

using framework::ControlBinding;
using framework::Dialogs;

namespace {

// Caption of the Apagar button when nothing is pending. ApagarClick treats any other caption as a
// pending edit to cancel, and saving or cancelling puts this caption back.
const QString ApagarCaption = QStringLiteral("&Apagar");

// Builds a sunken, selectable label a few pixels taller than its text, with a fixed height. It
// carries Tag 1, like the window's own queries.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumHeight(label->sizeHint().height() + 6);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ControlBinding::setTag(label, 1);
    return label;
}

/// The registration number of a text, when it is one.
std::optional<int> matriculaOf(const QString &text)
{
    // Surrounding spaces are ignored, so " 123 " gives 123. "12a", "" or a number too large for
    // int give no value, while a sign, as in "-5", is accepted.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

TFormCadastrarUsuario::TFormCadastrarUsuario(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(QStringLiteral("FormCadastrarUsuario"));
    setWindowTitle(QStringLiteral("Cadastrar Usuário"));

    // The list shows only users whose employee row has bolfuncionario = 1, ordered by name. A
    // tblusuario row with no matching viewfuncionario row is not listed.
    SqlPrincipal()->setSql(QStringLiteral(
        "select * from tblusuario inner join viewfuncionario on viewfuncionario.intmatriculaid = "
        "tblusuario.intmatriculaid where viewfuncionario.bolfuncionario = 1 order by strfuncionario"));
    // The look-up and the role queries are run by the window's own steps (Tag 1).
    m_sqlFuncionario = addQuery(QStringLiteral("SqlFuncionarioAtus"), {}, 1);
    m_sqlFuncionario->setConnection(s.adoConexao);
    // Without the directory connection the look-up gets no SQL and consultaFuncionario never opens
    // it, so the name and unit labels stay empty.
    if (s.adoConexao)
        m_sqlFuncionario->setSql(s.adoConexao->statement(data::Directory::Operation::LookupPerson));
    // Only profiles whose names match this LIKE pattern are offered as roles.
    m_sqlRoles = addQuery(QStringLiteral("SqlRoles"),
                          QStringLiteral("select * from tblperfil where strperfil like 'roldbperivo%' "
                                         "order by strperfil"),
                          1);
    // :usuariomatricula is bound in rebuildRoles. Grants are keyed by registration number, the
    // same value Button1Click writes into intusuarioid.
    m_sqlPermissao = addQuery(
        QStringLiteral("SqlPermissao"),
        QStringLiteral("select * from tblperfil inner join tblusuarioperfil on tblperfil.intperfilid = "
                       "tblusuarioperfil.intperfilid  where tblusuarioperfil.intusuarioid = "
                       ":usuariomatricula"),
        1);

    // Name and work unit as the directory gives them.
    m_labFuncionario =
        addField(QStringLiteral("Nome:"), valueLabel(nullptr, QStringLiteral("LabFuncionario")));
    auto *unidade = new QWidget;
    auto *unidadeLayout = new QHBoxLayout(unidade);
    unidadeLayout->setContentsMargins(0, 0, 0, 0);
    m_labUnidadeId = valueLabel(unidade, QStringLiteral("LabUnidadeTrabalhoId"));
    // The unit number gets eight digit widths, and the unit name takes the rest of the row.
    m_labUnidadeId->setFixedWidth(m_labUnidadeId->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    m_labUnidade = valueLabel(unidade, QStringLiteral("LabUnidadeTrabalho"));
    unidadeLayout->addWidget(m_labUnidadeId);
    unidadeLayout->addWidget(m_labUnidade, 1);
    addField(QStringLiteral("Setor:"), unidade);

    m_matricula = addDataEdit(QStringLiteral("intMatriculaId"), QStringLiteral("Usuário:"));
    framework::setCharCase(m_matricula, framework::CharCase::Upper);
    // The edit is read-only while browsing. Only InserirClick unlocks it, and saving or cancelling
    // locks it again.
    m_matricula->setReadOnly(true);
    m_matricula->setMaximumWidth(m_matricula->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    // textChanged fires for changes made in code too, so moving between rows runs the look-up as
    // well as typing does.
    connect(m_matricula, &QLineEdit::textChanged, this,
            [this] { framework::ErrorHandler::run(m_matricula, [this] { intMatriculaIdChange(); }); });

    m_permissoes = new QWidget;
    auto *permissoesLayout = new QHBoxLayout(m_permissoes);
    permissoesLayout->setContentsMargins(0, 0, 0, 0);
    m_roles = new QListWidget(m_permissoes);
    m_roles->setObjectName(QStringLiteral("Roles"));
    ControlBinding::setTag(m_roles, 1);
    // Between 7 and 12 text lines tall.
    m_roles->setMinimumHeight(m_roles->fontMetrics().height() * 7);
    m_roles->setMaximumHeight(m_roles->fontMetrics().height() * 12);
    m_atribuir = new QPushButton(QStringLiteral("Atribuir"), m_permissoes);
    m_atribuir->setObjectName(QStringLiteral("Button1"));
    framework::connectGuarded(m_atribuir, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_atribuir);
    buttons->addStretch(1);
    permissoesLayout->addWidget(m_roles, 1);
    permissoesLayout->addLayout(buttons);
    addField(QStringLiteral("Permissões"), m_permissoes);

    m_zeraSenha = addToolButton(ToolBar2(), QStringLiteral("BtnZeraSenha"), QStringLiteral("Zerar senha"),
                                QStringLiteral("view-refresh"), QStyle::SP_BrowserReload,
                                [this] { BtnZeraSenhaClick(); });

    // The registration edit is the key field and searches use intmatriculaid. The grid shows two
    // columns, with widths 10 and 75.
    setCampoChave(m_matricula);
    setCampoLocalizar(QStringLiteral("intmatriculaid"));
    setColumns({{QStringLiteral("intmatriculaid"), 10, QStringLiteral("Usuário")},
                {QStringLiteral("strfuncionario"), 75, QStringLiteral("Funcionário")}});
}

bool TFormCadastrarUsuario::permissoesVisiveis() const
{
    // isHidden reports the widget's own flag, so the answer holds even before the window itself is
    // shown.
    return !m_permissoes->isHidden();
}

void TFormCadastrarUsuario::showPermissoes(bool visible)
{
    // Hiding the form row also hides its "Permissões" label; setVisible covers a pnl1 layout that
    // is not a QFormLayout.
    if (auto *form = qobject_cast<QFormLayout *>(pnl1()->layout()))
        form->setRowVisible(m_permissoes, visible);
    m_permissoes->setVisible(visible);
}

// ---- Directory look-up and roles -------------------------------------------------------------

void TFormCadastrarUsuario::consultaFuncionario(const QVariant &matricula)
{
    // Closing first means that with no connection the query stays closed, which mostraFuncionario
    // shows as empty labels rather than the previous person.
    m_sqlFuncionario->close();
    if (m_sqlFuncionario->connection()) {
        m_sqlFuncionario->setParam(QStringLiteral("intmatriculaid"), matricula);
        m_sqlFuncionario->open();
    }
    mostraFuncionario();
}

void TFormCadastrarUsuario::mostraFuncionario()
{
    // A look-up that is not open, or is empty, blanks all three labels.
    const bool found = m_sqlFuncionario->isOpen() && !m_sqlFuncionario->isEmpty();
    auto text = [&](const char *field) {
        return found ? data::displayText(m_sqlFuncionario->value(QString::fromLatin1(field))) : QString();
    };
    m_labFuncionario->setText(text("strfuncionario"));
    m_labUnidadeId->setText(text("intunidadetrabalhoid"));
    m_labUnidade->setText(text("strunidadetrabalho"));
}

void TFormCadastrarUsuario::rebuildRoles(const QVariant &matricula)
{
    // Each call re-reads this user's grants, while the role list is opened once and reused.
    m_sqlPermissao->close();
    m_sqlPermissao->setParam(QStringLiteral("usuariomatricula"), matricula);
    m_sqlPermissao->open();
    // Grants are matched to roles by displayed name, so a granted profile outside the role pattern
    // never shows.
    QSet<QString> granted;
    for (int row = 0; row < m_sqlPermissao->rowCount(); ++row)
        granted.insert(data::displayText(
            m_sqlPermissao->valueAt(row, m_sqlPermissao->fieldIndex(QStringLiteral("strperfil")))));

    if (!m_sqlRoles->isOpen())
        m_sqlRoles->open();
    m_roles->clear();
    const int column = m_sqlRoles->fieldIndex(QStringLiteral("strperfil"));
    for (int row = 0; row < m_sqlRoles->rowCount(); ++row) {
        const QString role = data::displayText(m_sqlRoles->valueAt(row, column));
        auto *item = new QListWidgetItem(role, m_roles);
        // Each role becomes a checkbox, checked when the user already holds it. Button1Click reads
        // these check states.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(granted.contains(role) ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- Handlers --------------------------------------------------------------------------------

void TFormCadastrarUsuario::FormShow()
{
    TFormBasicoAdministracao::FormShow();
    // The first row has already looked its person up; with no user listed no one is shown.
    if (!m_sqlFuncionario->isOpen())
        consultaFuncionario(QVariant());
}

void TFormCadastrarUsuario::SqlPrincipalAfterScroll()
{
    TFormBasicoAdministracao::SqlPrincipalAfterScroll();
    // An empty list passes a null value; this clears the labels and leaves every role unchecked,
    // since the grants query then matches no row.
    const QVariant matricula =
        SqlPrincipal()->isEmpty() ? QVariant() : SqlPrincipal()->value(QStringLiteral("intmatriculaid"));
    consultaFuncionario(matricula);
    rebuildRoles(matricula);
}

void TFormCadastrarUsuario::intMatriculaIdChange()
{
    // Name and work unit follow the number while it is typed; a single character names no one.
    const QString text = m_matricula->text();
    // "7" clears the labels, "70" looks up 70, and "7a" clears them.
    const auto matricula = text.size() > 1 ? matriculaOf(text) : std::nullopt;
    consultaFuncionario(matricula ? QVariant(*matricula) : QVariant());
}

void TFormCadastrarUsuario::InserirClick()
{
    TFormBasicoAdministracao::InserirClick();
    // A user not yet saved has no grants, so the permissions stay hidden until saving or
    // cancelling.
    showPermissoes(false);
    m_matricula->setReadOnly(false);
    m_matricula->setFocus();
}

void TFormCadastrarUsuario::SalvarClick()
{
    const QString text = m_matricula->text().trimmed();
    if (text.isEmpty()) {
        Dialogs::instance().message(QStringLiteral("É preciso informar o Nome do Usuário!"),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Error);
        m_matricula->setFocus();
        return;
    }
    const auto matricula = matriculaOf(text);
    if (!matricula) {
        Dialogs::instance().message(QStringLiteral("A matrícula do usuário deve ser um número inteiro."),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Error);
        m_matricula->setFocus();
        return;
    }

    // naLista only says whether the number is already listed; the database check below decides
    // whether to insert.
    const bool naLista =
        SqlPrincipal()->isOpen() && SqlPrincipal()->locate(QStringLiteral("intmatriculaid"), *matricula);
    // If tblusuario already has a row for this number, the save ends with a message and the window
    // stays in insert mode.
    const data::Result existente = sessao().conexao->exec(
        QStringLiteral("SELECT * from tblusuario where intmatriculaid = :intmatriculaid"),
        {{QStringLiteral("intmatriculaid"), *matricula}});
    if (existente.rowCount() > 0) {
        Dialogs::instance().message(QStringLiteral("Usuário Já Cadastrado!"));
        return;
    }

    // A listed number with no tblusuario row gets only a message, and nothing is inserted.
    if (naLista) {
        Dialogs::instance().message(QStringLiteral("Usuário já cadastrado no sistema"));
    } else {
        if (!insereUsuario(*matricula))
            return; // the window stays in insert mode with what was typed
        Dialogs::instance().message(QStringLiteral(
            "Usuário cadastrado com sucesso! A Senha padrão é kv8605, ela deve ser alterada pelo usuário!"));
    }

    // The list is not read again: the new user is listed the next time the window opens.
    Apagar()->setText(ApagarCaption);
    enableCommands(true);
    showPermissoes(true);
    m_matricula->setReadOnly(true);
}

bool TFormCadastrarUsuario::insereUsuario(int matricula)
{
    // Both inserts run in one transaction, and commit is reached only if neither throws. A
    // DatabaseError is reported, shown and turned into false.
    data::Connection &conexao = *sessao().conexao;
    try {
        // The name kept for the employee is the directory's, looked up again for this number.
        QString nome;
        // The name is looked up before the transaction starts; with no directory connection it
        // stays empty.
        if (sessao().adoConexao)
            nome = sessao().adoConexao->lookupPerson(matricula).nome;

        data::Transaction transacao(conexao);
        // One parameter set serves both statements: the first uses three of them, the second
        // intmatriculaid and strfuncionario. strusuario is the number as text (42 gives "42"), the
        // form Button1Click searches for.
        const data::Params p{
            {QStringLiteral("intmatriculaid"), matricula},
            {QStringLiteral("strusuario"), QString::number(matricula)},
            {QStringLiteral("strpassword"), data::passwordDigest(QString::fromLatin1(SenhaPadrao))},
            {QStringLiteral("strfuncionario"), nome}};
        conexao.exec(QStringLiteral("INSERT INTO tblusuario (intmatriculaid, strusuario, strpassword) "
                                    "VALUES (:intmatriculaid, :strusuario, :strpassword)"),
                     p);
        // Employees are mirrored from the directory: a number already mirrored keeps its row.
        conexao.exec(
            QStringLiteral(
                "INSERT INTO TBLFUNCIONARIO(INTMATRICULAID, STRFUNCIONARIO, BOLFUNCIONARIO)\n"
                " SELECT cast(:intmatriculaid as integer), cast(:strfuncionario as text), 1 WHERE NOT EXISTS "
                "(SELECT 1 FROM tblfuncionario WHERE intmatriculaid = :intmatriculaid)"),
            p);
        transacao.commit();
        return true;
    } catch (const data::DatabaseError &e) {
        framework::ErrorHandler::report(this, e.message());
        Dialogs::instance().message(QStringLiteral("Não foi possível cadastrar o usuário.\n") + e.message(),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Error);
        return false;
    }
}

void TFormCadastrarUsuario::ApagarClick()
{
    const QString matricula = m_matricula->text().trimmed();
    // Any caption other than ApagarCaption means an edit is pending, so the button cancels instead
    // of deleting.
    const bool cancelando = Apagar()->text() != ApagarCaption;
    const QString pergunta = cancelando ? QStringLiteral("Deseja cancelar as alterações?")
                                        : QStringLiteral("Deseja apagar o registro!");
    if (Dialogs::instance().confirm(pergunta, Dialogs::confirmationCaption(), Dialogs::Icon::Question,
                                    false)) {
        if (cancelando) {
            if (SqlPrincipal()->isOpen() && !SqlPrincipal()->isEmpty())
                PreencheCampos();
            m_matricula->setReadOnly(true);
        } else {
            // The user row and its grants stay; only the database login goes.
            removeLogin(matricula);
            // Reopening reloads the list after the login is removed.
            SqlPrincipal()->close();
            SqlPrincipal()->open();
        }
        Apagar()->setText(ApagarCaption);
        enableCommands(true);
    }
    // This runs whatever the answer, so declining also shows the permissions again.
    showPermissoes(true);
}

void TFormCadastrarUsuario::removeLogin(const QString &matricula)
{
    // The login name is the number written again, so "007" looks for the role "7".
    const auto numero = matriculaOf(matricula);
    if (!numero)
        return; // no number, no login named after it
    const QString login = QString::number(*numero);
    data::Connection &conexao = *sessao().conexao;
    try {
        // pg_roles is PostgreSQL's catalogue of roles; a number with no role ends here without a
        // message.
        const data::Result existe =
            conexao.exec(QStringLiteral("select 1 from pg_roles where rolname = :rolname"),
                         {{QStringLiteral("rolname"), login}});
        if (existe.rowCount() == 0)
            return;
        // The login is all digits; quoted as an identifier it cannot be anything but a name.
        conexao.exec(QStringLiteral("drop user \"") + login + QStringLiteral("\""));
    } catch (const data::DatabaseError &e) {
        // Errors are only logged, and the caller reopens the list either way.
        data::Log(QStringLiteral("Login ") + login
                  + QStringLiteral(" não removido do banco de dados (nada a remover). Erro: ") + e.message());
    }
}

void TFormCadastrarUsuario::Button1Click()
{
    const auto matricula = matriculaOf(m_matricula->text());
    data::Connection &conexao = *sessao().conexao;
    // A number counts as registered only when a tblusuario row has strusuario equal to the number
    // as text, the form insereUsuario writes.
    const bool cadastrado =
        matricula
        && conexao.exec(QStringLiteral("SELECT * from tblusuario where strusuario = :strusuario"),
                        {{QStringLiteral("strusuario"), QString::number(*matricula)}})
                   .rowCount()
               > 0;
    if (!cadastrado) {
        Dialogs::instance().message(
            QStringLiteral("O usuário precisa estar cadastrado para receber permissões."));
        return;
    }

    try {
        // All of the user's grants are replaced together, or none is.
        data::Transaction transacao(conexao);
        const QString usuario = QStringLiteral("intusuarioid");
        // Every current grant of the user is deleted, then each checked role still present in
        // tblperfil is inserted.
        conexao.exec(QStringLiteral("DELETE FROM tblusuarioperfil where intusuarioid = :intusuarioid"),
                     {{usuario, *matricula}});
        for (int i = 0; i < m_roles->count(); ++i) {
            const QListWidgetItem *item = m_roles->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            const data::Result perfil =
                conexao.exec(QStringLiteral("SELECT * from tblperfil where strperfil = :strperfil"),
                             {{QStringLiteral("strperfil"), item->text()}});
            if (perfil.rowCount() == 0)
                continue; // the role is gone: nothing to grant
            // The profile id comes from the first matching tblperfil row.
            conexao.exec(QStringLiteral("INSERT INTO tblusuarioperfil (intusuarioid, intperfilid) "
                                        "VALUES (:intusuarioid, :intperfilid)"),
                         {{usuario, *matricula},
                          {QStringLiteral("intperfilid"), perfil.value(0, QStringLiteral("intperfilid"))}});
        }
        transacao.commit();
    } catch (const data::DatabaseError &e) {
        framework::ErrorHandler::report(m_atribuir, e.message());
        Dialogs::instance().message(QStringLiteral("Não foi possível atribuir as permissões.\n")
                                        + e.message(),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Error);
    }
}

void TFormCadastrarUsuario::BtnZeraSenhaClick()
{
    const QString text = m_matricula->text().trimmed();
    // An empty number does nothing and shows no message.
    if (text.isEmpty())
        return;
    // The question names the person in the name label, which is empty when the look-up found no
    // one.
    if (!Dialogs::instance().confirm(QStringLiteral("Deseja alterar a senha de ") + m_labFuncionario->text()
                                         + QStringLiteral(" para kv8605 ?"),
                                     Dialogs::applicationTitle(), Dialogs::Icon::Warning, false))
        return;

    bool alterada = false;
    // A value that is not a number, a number with no user, or a database error all end at the
    // failure message.
    if (const auto matricula = matriculaOf(text)) {
        try {
            // A number that is no user has no password to reset.
            alterada = data::storePassword(*sessao().conexao, *matricula, QString::fromLatin1(SenhaPadrao));
        } catch (const data::DatabaseError &e) {
            framework::ErrorHandler::report(m_zeraSenha, e.message());
        }
    }
    if (!alterada) {
        Dialogs::instance().message(QStringLiteral("Não foi possível alterar a senha."));
        return;
    }
    Dialogs::instance().message(QStringLiteral("Senha alterada com sucesso."));
    // The window closes only after the reset succeeded.
    FecharClick();
}

} // namespace orvel::administracao
