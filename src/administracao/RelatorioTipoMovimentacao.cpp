// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioTipoMovimentacao.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

// The CASE expressions turn both flags into 'Sim' or 'Não' text under their own column names, and
// the left join keeps types with no status; the first four columns take 18 + 82 + 22 + 28 = 150
// mm, leaving the status the band width less 150.
TFormRelatorioTipoMovimentacao::TFormRelatorioTipoMovimentacao(QWidget *parent, framework::Sessao &s)
    : TFormRelatorioCatalogo(
        parent, s, u"TIPO DE MOVIMENTAÇÃO"_s,
        u"select intTipoMovimentacaoId, strTipoMovimentacao, CASE bolAutomatica WHEN true "
        "THEN 'Sim' ELSE 'Não' END as bolAutomatica, CASE bolGeraProtocolo WHEN true "
        "THEN 'Sim' ELSE 'Não' END as bolGeraProtocolo, "
        "tblTipoMovimentacao.intStatusProcessoId, strStatusProcesso from "
        "tblTipoMovimentacao left join tblStatusProcesso on "
        "tblTipoMovimentacao.intStatusProcessoId = tblStatusProcesso.intStatusProcessoId"_s,
        {{u"Código"_s, u"inttipomovimentacaoid"_s, 18, Qt::AlignRight},
         {u"Descrição"_s, u"strtipomovimentacao"_s, 82},
         {u"Automática"_s, u"bolautomatica"_s, 22},
         {u"Gera Protocolo"_s, u"bolgeraprotocolo"_s, 28},
         {u"Status"_s, u"strstatusprocesso"_s, 0}})
{
}

} // namespace orvel::administracao
