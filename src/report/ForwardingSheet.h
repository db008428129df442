// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Installation.h"
#include "report/ReportDefinition.h"

namespace orvel::report {

/**
 * The forwarding protocol sheet: one line per dispatch, grouped by origin
 * sector, closed by a signature line over "Funcionário". Reads the fields
 * intnumeroprotocolo, dtaenvio, strtipoassunto, strsetororigem and
 * strsetordestino.
 */
class ForwardingSheet
{
public:
    static Report report(const Installation &installation);
};

} // namespace orvel::report
