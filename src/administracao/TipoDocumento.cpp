// SPDX-License-Identifier: GPL-3.0-or-later
#include "TipoDocumento.h"

#include "DataEdit.h"
#include "Dialogs.h"
#include "Query.h"

#include <QToolButton>

#include "RelatorioTipoDocumento.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormTipoDocumento::TFormTipoDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormTipoDocumento"_s);
    setWindowTitle(u"Tipos de Documentos"_s);
    SqlPrincipal()->setSql(u"select * from tbltipodocumento order by strtipodocumento"_s);
    auto *id = addDataEdit(u"inttipodocumentoid"_s, u"Código:"_s);
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::ClickFocus);
    id->setMaximumWidth(110);
    addDataEdit(u"strtipodocumento"_s, u"Tipo de Documento:"_s);
    setCampoChave(id);
    setCampoLocalizar(u"strtipodocumento"_s);
    setColumns(
        {{u"inttipodocumentoid"_s, 10, u"Código"_s}, {u"strtipodocumento"_s, 50, u"Tipo de Documento"_s}});
    // Types are never deleted here: Apagar stays disabled ("Novo" still turns it into
    // "&Cancelar", and a new record is saved or left with the window's close box).
    Apagar()->setEnabled(false);
}

void TFormTipoDocumento::ImprimirClick()
{
    TFormRelatorioTipoDocumento(this, sessao()).preview();
}

} // namespace orvel::administracao
