// SPDX-License-Identifier: GPL-3.0-or-later
#include "Setor.h"

#include "DataEdit.h"
#include "Dialogs.h"
#include "Query.h"

#include <QFrame>
#include <QToolButton>

#include "RelatorioSetor.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormSetor::TFormSetor(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormSetor"_s);
    setWindowTitle(u"Setores"_s);
    SqlPrincipal()->setSql(u"select * from viewsetor where bolregistroinativo = 'N' order by strsetor"_s);
    auto *id = addDataEdit(u"intsetorid"_s, u"Código:"_s);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::ClickFocus);
    id->setMaximumWidth(110);
    // Nothing here is saved: the name is shown, not edited.
    addDataEdit(u"strsetor"_s, u"Setor:"_s)->setReadOnly(true);
    setCampoChave(id);
    setCampoLocalizar(u"strsetor"_s);
    setColumns({{u"intsetorid"_s, 10, u"Código"_s}, {u"strsetor"_s, 100, u"Setor"_s}});
    Inserir()->hide();
    Salvar()->hide();
    Apagar()->hide();
    // Nothing is left right of the separator that sets Apagar apart.
    for (QFrame *line : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        line->hide();
}

void TFormSetor::ImprimirClick()
{
    TFormRelatorioSetor(this, sessao()).preview();
}

} // namespace orvel::administracao
