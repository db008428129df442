// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Modelo.h"

class QLabel;
class QLineEdit;

namespace orvel::framework {
struct Sessao;
}

namespace orvel::administracao {

/// "Alterar Senha": the logged-on user replaces his own password. The current password must be
/// the one typed at logon; the new one is typed twice and stored in both of tblusuario's forms
/// (the digest and the server's md5). The three edits take lower case only and show "*".
class TFormAlterarSenha : public framework::TFormModelo
{
    Q_OBJECT

public:
    TFormAlterarSenha(QWidget *parent, framework::Sessao &s);

    QLabel *LabUsuario() const { return m_labUsuario; }
    QLineEdit *SenhaAtual() const { return m_senhaAtual; }
    QLineEdit *NovaSenha() const { return m_novaSenha; }
    QLineEdit *Confirmacao() const { return m_confirmacao; }
    QToolButton *ToolButton1() const { return m_alterar; }

    /// "&Alterar", also run by Enter in `Confirmacao`.
    void ToolButton1Click();

private:
    framework::Sessao &m_sessao;
    QLabel *m_labUsuario;
    QLineEdit *m_senhaAtual;
    QLineEdit *m_novaSenha;
    QLineEdit *m_confirmacao;
    QToolButton *m_alterar;
};

} // namespace orvel::administracao
