// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

#include <QVariant>

class QLabel;
class QListWidget;
class QPushButton;

namespace orvel::framework {
class DataEdit;
}

namespace orvel::administracao {

/// "Cadastrar Usuário": registers employees of the personnel directory as users of the program
/// (a row of tblusuario keyed by the registration number, with the default password, and a copy
/// of the name in tblfuncionario), grants them roles through tblusuarioperfil, resets their
/// passwords to the default one and removes the database login named after a registration
/// number. The list shows the users with their names; the panel shows the directory's name and
/// work unit of the number in `intMatriculaId` and the "roldbperivo" roles, checked when granted.
class TFormCadastrarUsuario : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormCadastrarUsuario(QWidget *parent, framework::Sessao &s);

    /// Password of every new or reset user, to be changed by the user.
    static constexpr auto SenhaPadrao = "kv8605";

    framework::DataEdit *intMatriculaId() const { return m_matricula; }
    QListWidget *Roles() const { return m_roles; }
    QPushButton *Button1() const { return m_atribuir; }
    QToolButton *BtnZeraSenha() const { return m_zeraSenha; }
    /// The directory's name, work unit id and work unit name of the number being shown.
    QLabel *LabFuncionario() const { return m_labFuncionario; }
    QLabel *LabUnidadeTrabalhoId() const { return m_labUnidadeId; }
    QLabel *LabUnidadeTrabalho() const { return m_labUnidade; }

    /// The directory's person look-up (on the personnel directory's connection).
    data::Query *SqlFuncionarioAtus() const { return m_sqlFuncionario; }
    data::Query *SqlRoles() const { return m_sqlRoles; }
    data::Query *SqlPermissao() const { return m_sqlPermissao; }

    /// Whether the permissions label, `Roles` and `Atribuir` are shown.
    bool permissoesVisiveis() const;

    void FormShow() override;
    void SqlPrincipalAfterScroll() override;
    void InserirClick() override;
    void SalvarClick() override;
    void ApagarClick() override;
    /// "Atribuir": replaces the user's grants by the checked roles.
    void Button1Click();
    /// "Zerar senha": gives the user the default password again.
    void BtnZeraSenhaClick();
    void intMatriculaIdChange();

private:
    void showPermissoes(bool visible);
    /// Runs the directory look-up for a registration number (null: no one) and shows the result.
    void consultaFuncionario(const QVariant &matricula);
    void mostraFuncionario();
    void rebuildRoles(const QVariant &matricula);
    /// Drops the database login named after the number when there is one; a refusal is logged.
    void removeLogin(const QString &matricula);
    /// Writes the user row and the employee copy together.
    bool insereUsuario(int matricula);

    framework::DataEdit *m_matricula;
    QLabel *m_labFuncionario;
    QLabel *m_labUnidadeId;
    QLabel *m_labUnidade;
    QWidget *m_permissoes;
    QListWidget *m_roles;
    QPushButton *m_atribuir;
    QToolButton *m_zeraSenha;
    data::Query *m_sqlFuncionario;
    data::Query *m_sqlRoles;
    data::Query *m_sqlPermissao;
};

} // namespace orvel::administracao
