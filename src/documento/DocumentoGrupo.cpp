// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentoGrupo.h"

#include "DataEdit.h"
#include "Query.h"

#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace orvel::documento {

TFormDocumentoGrupo::TFormDocumentoGrupo(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormDocumentoGrupo"_s);
    setWindowTitle(u"Grupo de Documentos"_s);
    SqlPrincipal()->setSql(u"Select *  from tbldocumentogrupo order by strgrupo"_s);
    addDataEdit(u"strgrupo"_s, u"&Grupo"_s);
    auto *observacao = new QTextEdit;
    observacao->setObjectName(u"strobservacao"_s);
    observacao->setAcceptRichText(false);
    observacao->setTabChangesFocus(true);
    addField(u"&Observação"_s, observacao);
    // The key column is bound to a field with no label. It is hidden, and setCampoChave makes it
    // the record key the base form uses to tell rows apart.
    auto *id = addDataEdit(u"intdocumentogrupoid"_s, QString());
    hideField(id);
    setCampoChave(id);
    // Localizar searches by group name.
    setCampoLocalizar(u"strgrupo"_s);
    setColumns({{u"strgrupo"_s, 60, u"Grupo"_s}});
}

} // namespace orvel::documento
