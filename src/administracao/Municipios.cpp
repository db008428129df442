// SPDX-License-Identifier: GPL-3.0-or-later
#include "Municipios.h"

#include "DataEdit.h"
#include "Dialogs.h"
#include "Query.h"

#include <QFrame>
#include <QToolButton>

#include "RelatorioMunicipio.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormMunicipio::TFormMunicipio(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormMunicipio"_s);
    setWindowTitle(u"Municípios"_s);
    SqlPrincipal()->setSql(u"select * from viewmunicipio order by strmunicipio"_s);
    auto *id = addDataEdit(u"intmunicipioid"_s, u"Código:"_s);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::ClickFocus);
    id->setMaximumWidth(110);
    addDataEdit(u"strmunicipio"_s, u"Município:"_s);
    setCampoChave(id);
    setCampoLocalizar(u"strmunicipio"_s);
    setColumns({{u"intmunicipioid"_s, 10, u"Código"_s}, {u"strmunicipio"_s, 50, u"Municipio"_s}});
    // Municipalities can only be renamed here, so Inserir and Apagar are hidden.
    Inserir()->hide();
    Apagar()->hide();
    // Nothing is left right of the separator that sets Apagar apart.
    for (QFrame *line : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        line->hide();
}

void TFormMunicipio::ImprimirClick()
{
    // Each click builds a municipality report on this window's session and previews it.
    TFormRelatorioMunicipio(this, sessao()).preview();
}

} // namespace orvel::administracao
