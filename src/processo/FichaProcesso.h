// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QWidget;

namespace orvel::framework {
struct Sessao;
}

namespace orvel::processo {

/// Shows the print preview of the complete process sheet ("FICHA COMPLETA DO PROCESSO") of a
/// process, found in the command registry; a program built without the reports says the function
/// is not available.
void imprimeFichaProcesso(QWidget *parent, framework::Sessao &sessao, qlonglong intprocessoid);

} // namespace orvel::processo
