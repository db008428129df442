// SPDX-License-Identifier: GPL-3.0-or-later
#include "Juiz.h"

#include "DataEdit.h"
#include "Query.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormJuiz::TFormJuiz(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormJuiz"_s);
    setWindowTitle(u"Juiz"_s);
    SqlPrincipal()->setSql(u"select * from tbljuiz order by strjuiz"_s);
    auto *id = addDataEdit(u"intjuizid"_s, u"Código:"_s);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::ClickFocus);
    id->setMaximumWidth(110);
    addDataEdit(u"strjuiz"_s, u"Juiz:"_s);
    setCampoChave(id);
    setCampoLocalizar(u"strjuiz"_s);
    setColumns({{u"intjuizid"_s, 15, u"Código"_s}, {u"strjuiz"_s, 77, u"Juiz"_s}});
    // No printed list of judges.
    Imprimir()->hide();
}

} // namespace orvel::administracao
