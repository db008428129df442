// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlterarProcesso.h"

#include "ErrorHandler.h"

#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace orvel::processo {

TFormAlterarProcesso::TFormAlterarProcesso(QWidget *parent, framework::Sessao &s)
    : TFormCadastrarProcesso(parent, s)
{
    setObjectName(u"FormAlterarProcesso"_s);
    setWindowTitle(u"Alterar Processo"_s);
    Inserir()->hide();
}

TFormAlterarProcesso::~TFormAlterarProcesso() = default;

void TFormAlterarProcesso::FormShow()
{
    TFormCadastrarProcesso::FormShow();
    // The chooser opens once the window is up (a modal window cannot close while it is still
    // being shown).
    QTimer::singleShot(0, this, [this] {
        framework::ErrorHandler::run(this, [this] {
            if (localizarProcesso() == Escolha::Fechado)
                close();
        });
    });
}

} // namespace orvel::processo
