// SPDX-License-Identifier: GPL-3.0-or-later
#include "CadastrarProcessoExcepcional.h"

#include "DataEdit.h"
#include "DateTimePicker.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace orvel::processo {

TFormCadastrarProcessoExcepcional::TFormCadastrarProcessoExcepcional(QWidget *parent, framework::Sessao &s)
    : TFormCadastrarProcesso(parent, s)
{
    setObjectName(u"FormCadastrarProcessoExcepcional"_s);
    setWindowTitle(u"Cadastrar Processo Excepcional"_s);
    // The clerk types the day the process entered.
    dtaEntrada()->setShowTime(false);
}

TFormCadastrarProcessoExcepcional::~TFormCadastrarProcessoExcepcional() = default;

void TFormCadastrarProcessoExcepcional::InserirClick()
{
    // Not the ordinary registration's "&Novo", which saves at once with the next number.
    TFormBasico::InserirClick(); // NOLINT(bugprone-parent-virtual-call)
    preparaNovo();
    // Number and entry date are typed; nothing is stored until "&Salvar".
    dtaEntrada()->clear();
    intnumeroprotocolo()->setFocus();
}

bool TFormCadastrarProcessoExcepcional::verificaCampos()
{
    const QString numero = intnumeroprotocolo()->text().trimmed();
    if (numero.isEmpty()) {
        mensagem(u"Você deve informar o número do processo"_s);
        intnumeroprotocolo()->setFocus();
        return false;
    }
    bool ok = false;
    if (numero.toLongLong(&ok) <= 0 || !ok) {
        mensagem(u"O número do processo deve ser um número inteiro positivo."_s);
        intnumeroprotocolo()->setFocus();
        return false;
    }
    if (dtaEntrada()->isEmpty()) {
        mensagem(u"Você deve informar a data de entrada"_s);
        dtaEntrada()->setFocus();
        return false;
    }
    if (!dtaEntrada()->dateTime().isValid()) {
        mensagem(u"A data de entrada não é uma data válida (dd/mm/aaaa)."_s);
        dtaEntrada()->setFocus();
        return false;
    }
    return TFormCadastrarProcesso::verificaCampos();
}

void TFormCadastrarProcessoExcepcional::SalvarClick()
{
    const bool novo = processoId() < 0;
    TFormCadastrarProcesso::SalvarClick();
    // Once registered, the number and the date belong to the process.
    if (novo && processoId() >= 0) {
        intnumeroprotocolo()->setEnabled(false);
        dtaEntrada()->setEnabled(false);
    }
}

} // namespace orvel::processo
