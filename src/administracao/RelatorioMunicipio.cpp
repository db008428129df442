// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioMunicipio.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

// Lists municipalities ordered by name; the code column is 25 mm and right-aligned, and the
// description, with width 0, takes the rest of the line.
TFormRelatorioMunicipio::TFormRelatorioMunicipio(QWidget *parent, framework::Sessao &s)
    : TFormRelatorioCatalogo(
        parent, s, u"MUNICÍPIOS"_s, u"select * from viewmunicipio order by strmunicipio"_s,
        {{u"Código"_s, u"intmunicipioid"_s, 25, Qt::AlignRight}, {u"Descrição"_s, u"strmunicipio"_s, 0}})
{
}

} // namespace orvel::administracao
