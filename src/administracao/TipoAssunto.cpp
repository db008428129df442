// SPDX-License-Identifier: GPL-3.0-or-later
#include "TipoAssunto.h"

#include "DataEdit.h"
#include "Dialogs.h"
#include "Query.h"

#include <QToolButton>

#include "RelatorioTipoAssunto.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormTipoAssunto::TFormTipoAssunto(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormTipoAssunto"_s);
    setWindowTitle(u"Tipos de Assuntos"_s);
    SqlPrincipal()->setSql(u"select * from tbltipoassunto order by strtipoassunto"_s);
    auto *id = addDataEdit(u"inttipoassuntoid"_s, u"Código:"_s);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::ClickFocus);
    id->setMaximumWidth(110);
    addDataEdit(u"strtipoassunto"_s, u"Tipo de Assunto:"_s);
    setCampoChave(id);
    setCampoLocalizar(u"strtipoassunto"_s);
    setColumns({{u"inttipoassuntoid"_s, 10, u"Código"_s}, {u"strtipoassunto"_s, 50, u"Tipo de Assunto"_s}});
    // Types are never deleted here: Apagar stays disabled ("Novo" still turns it into
    // "&Cancelar", and a new record is saved or left with the window's close box).
    Apagar()->setEnabled(false);
}

void TFormTipoAssunto::ImprimirClick()
{
    TFormRelatorioTipoAssunto(this, sessao()).preview();
}

} // namespace orvel::administracao
