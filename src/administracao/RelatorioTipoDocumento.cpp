// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioTipoDocumento.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

// Same rows and order as the TFormTipoDocumento window's own query, printed as a 25 mm
// right-aligned code and a description that takes the remaining width.
TFormRelatorioTipoDocumento::TFormRelatorioTipoDocumento(QWidget *parent, framework::Sessao &s)
    : TFormRelatorioCatalogo(parent, s, u"TIPO DE DOCUMENTO"_s,
                             u"select * from tbltipodocumento order by strtipodocumento"_s,
                             {{u"Código"_s, u"inttipodocumentoid"_s, 25, Qt::AlignRight},
                              {u"Descrição"_s, u"strtipodocumento"_s, 0}})
{
}

} // namespace orvel::administracao
