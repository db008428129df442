// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlterarSenha.h"

#include "CharCase.h"
#include "Connection.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Passwords.h"
#include "Session.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel::administracao {

using framework::Dialogs;

namespace {

// Makes one of the three password edits. The style sheet shows input as '*' (character code 42),
// letters are forced to lower case, and the edit is at least 18 'M' widths wide.
QLineEdit *passwordEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    framework::setCharCase(edit, framework::CharCase::Lower);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    return edit;
}

} // namespace

TFormAlterarSenha::TFormAlterarSenha(QWidget *parent, framework::Sessao &s)
    : TFormModelo(parent)
    , m_sessao(s)
{
    setObjectName(QStringLiteral("FormAlterarSenha"));
    setWindowTitle(QStringLiteral("Alterar Senha"));

    // The toolbar button calls ToolButton1Click directly; Enter in the confirmation reaches the
    // same method through ErrorHandler::run below.
    m_alterar = addToolButton(ToolBar2(), QStringLiteral("ToolButton1"), QStringLiteral("&Alterar"),
                              QStringLiteral("dialog-password"), QStyle::SP_DialogApplyButton,
                              [this] { ToolButton1Click(); });

    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(24, 18, 24, 18);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_labUsuario = new QLabel(body());
    m_labUsuario->setObjectName(QStringLiteral("LabUsuario"));
    QFont bold = m_labUsuario->font();
    bold.setBold(true);
    m_labUsuario->setFont(bold);
    // The user shown is the session's registration number, and ToolButton1Click reads it back from
    // this label to know whose password changes.
    m_labUsuario->setText(QString::number(s.intmatriculaid));
    m_senhaAtual = passwordEdit(body(), QStringLiteral("SenhaAtual"));
    m_novaSenha = passwordEdit(body(), QStringLiteral("NovaSenha"));
    m_confirmacao = passwordEdit(body(), QStringLiteral("Confirmacao"));
    form->addRow(QStringLiteral("Usuário"), m_labUsuario);
    form->addRow(QStringLiteral("Senha atual"), m_senhaAtual);
    form->addRow(QStringLiteral("Nova Senha"), m_novaSenha);
    form->addRow(QStringLiteral("Confirmar Senha"), m_confirmacao);
    outer->addLayout(form);
    outer->addStretch(1);

    // Enter in the confirmation changes the password (the window has moved the focus on already).
    connect(m_confirmacao, &QLineEdit::returnPressed, this,
            [this] { framework::ErrorHandler::run(m_confirmacao, [this] { ToolButton1Click(); }); });

    resize(420, 260);
}

void TFormAlterarSenha::ToolButton1Click()
{
    // The typed current password must equal the session's password exactly, untrimmed.
    if (m_senhaAtual->text() != m_sessao.strsenha) {
        Dialogs::instance().message(QStringLiteral("Senha atual não confere"));
        m_senhaAtual->setFocus();
        return;
    }
    // The new password is trimmed for the empty check and for storing, but the comparison below
    // uses the untrimmed texts. So " abc" typed twice passes, and "abc" is stored.
    const QString nova = m_novaSenha->text().trimmed();
    if (nova.isEmpty()) {
        Dialogs::instance().message(QStringLiteral("Você deve digitar a nova senha."));
        m_novaSenha->setFocus();
        return;
    }
    if (m_novaSenha->text() != m_confirmacao->text()) {
        Dialogs::instance().message(QStringLiteral("Você deve digitar duas senhas iguais."));
        m_novaSenha->setFocus();
        return;
    }

    bool alterada = false;
    try {
        bool ok = false;
        // A label that is not a number, or a session without a connection, leaves alterada false,
        // which leads to the failure message.
        const int matricula = m_labUsuario->text().trimmed().toInt(&ok);
        if (ok && m_sessao.conexao) {
            alterada = data::storePassword(*m_sessao.conexao, matricula, nova);
        }
    } catch (const data::DatabaseError &e) {
        // After the database error is reported alterada is still false, so the user also sees the
        // failure message.
        framework::ErrorHandler::report(m_alterar, e.message());
    }
    if (!alterada) {
        Dialogs::instance().message(QStringLiteral("Não foi possível alterar a senha."));
        return;
    }
    Dialogs::instance().message(QStringLiteral("Senha alterada com sucesso."));
    // The window closes only after a successful change.
    FecharClick();
}

} // namespace orvel::administracao
