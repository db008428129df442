// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioSetor.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

// Reads viewsetor with no filter on bolregistroinativo, so unlike the TFormSetor window the print
// includes inactive sectors.
TFormRelatorioSetor::TFormRelatorioSetor(QWidget *parent, framework::Sessao &s)
    : TFormRelatorioCatalogo(
        parent, s, u"SETORES"_s, u"select * from viewsetor order by strsetor"_s,
        {{u"Código"_s, u"intsetorid"_s, 25, Qt::AlignRight}, {u"Descrição"_s, u"strsetor"_s, 0}})
{
}

} // namespace orvel::administracao
