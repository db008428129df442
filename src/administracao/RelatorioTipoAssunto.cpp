// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioTipoAssunto.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

// Reads tbltipoassunto ordered by name into the same two-column layout as the other catalogue
// lists: a 25 mm code and the description filling the line.
TFormRelatorioTipoAssunto::TFormRelatorioTipoAssunto(QWidget *parent, framework::Sessao &s)
    : TFormRelatorioCatalogo(
        parent, s, u"TIPO DE ASSUNTO"_s, u"select * from tbltipoassunto order by strtipoassunto"_s,
        {{u"Código"_s, u"inttipoassuntoid"_s, 25, Qt::AlignRight}, {u"Descrição"_s, u"strtipoassunto"_s, 0}})
{
}

} // namespace orvel::administracao
