// SPDX-License-Identifier: GPL-3.0-or-later
#include "TipoMovimentacao.h"

#include "DataEdit.h"
#include "Dialogs.h"
#include "LookupCombo.h"
#include "Query.h"

#include "ValueCheckBox.h"
#include <QToolButton>

#include "RelatorioTipoMovimentacao.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

TFormTipoMovimentacao::TFormTipoMovimentacao(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormTipoMovimentacao"_s);
    setWindowTitle(u"Tipo de Movimentação"_s);
    // The left join keeps movement types with no status, whose strStatusProcesso then comes back
    // null; the status name is shown in the grid, while the combo edits intStatusProcessoId.
    SqlPrincipal()->setSql(
        u"select intTipoMovimentacaoId, strTipoMovimentacao, bolAutomatica, bolGeraProtocolo, "
        "tblTipoMovimentacao.intStatusProcessoId, strStatusProcesso from tblTipoMovimentacao "
        "left join tblStatusProcesso on tblTipoMovimentacao.intStatusProcessoId = "
        "tblStatusProcesso.intStatusProcessoId"_s);
    addDataEdit(u"strTipoMovimentacao"_s, u"Tipo Movimentaçao:"_s);
    // The key is hidden: the generated update and delete find the row by it.
    auto *id = addDataEdit(u"intTipoMovimentacaoId"_s, QString());
    hideField(id);
    // Each check box is bound to one flag column of the main query.
    addValueCheckBox(u"bolAutomatica"_s, u"Movimentação Automática"_s);
    addValueCheckBox(u"bolGeraProtocolo"_s, u"Movimentação Gera Protocolo Automaticamente"_s);
    // The combo lists tblStatusProcesso, stores its intstatusprocessoid in intStatusProcessoId and
    // shows strStatusProcesso 30 wide.
    auto *status = addLookupCombo(u"intStatusProcessoId"_s, u"Status do Processo:"_s,
                                  u"select * from tblStatusProcesso"_s, u"intstatusprocessoid"_s,
                                  {{u"strStatusProcesso"_s, 30, u"Status"_s}});
    status->setToolTip(u"Informe para qual Status o Processo será mudado"_s);
    setCampoChave(id);
    setCampoLocalizar(u"strtipomovimentacao"_s);
    setColumns({{u"intTipoMovimentacaoId"_s, 10, u"ID"_s},
                {u"strTipoMovimentacao"_s, 50, u"Tipo Movimentação"_s},
                {u"bolAutomatica"_s, 5, u"Automática"_s, true},
                {u"bolGeraProtocolo"_s, 5, u"Gera Protocolo"_s, true},
                {u"strStatusProcesso"_s, 20, u"Status Processo"_s}});
    // Types are never deleted here (see TFormTipoAssunto).
    Apagar()->setEnabled(false);
}

// Builds a one-off report with this window as the preview's parent; the report object is a
// temporary that lives only until preview() returns.
void TFormTipoMovimentacao::ImprimirClick()
{
    TFormRelatorioTipoMovimentacao(this, sessao()).preview();
}

} // namespace orvel::administracao
