// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The distribution window tests: the shared set-up of the window tests, and processes made in a
// sector and sent between sectors. Logins: 1004/1356, 1012/1356 who distributes there.

#include "JanelaFixture.h"

namespace orvel::test {

class DistribuicaoFixture : public JanelaFixture
{
public:
    using JanelaFixture::JanelaFixture;

    /// A new process with that number, received in the sector two days ago (opening protocol).
    int novoProcesso(qlonglong numero, int setor, const QString &objeto)
    {
        const int processo =
            scalar(
                QStringLiteral("insert into tblprocesso (intnumeroprotocolo, intorgaoid, dtaentrada, "
                               "inttipoassuntoid, inttipodocumentoid, intmunicipiocomarcaid, strobjeto, "
                               "strobservacao, intsetorid) values (:n, 1, localtimestamp - interval "
                               "'2 days', 11, 1, 1, :o, '  ', :s) returning intprocessoid"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("o"), objeto}, {QStringLiteral("s"), setor}})
                .toInt();
        scalar(QStringLiteral("select gerarprotocolo(:p, localtimestamp - interval '2 days', 123, 0, "
                              "localtimestamp - interval '2 days' + interval '2 minutes', :s, 1002, 5)"),
               {{QStringLiteral("p"), processo}, {QStringLiteral("s"), setor}});
        return processo;
    }

    /// Sends the process from one sector to another now; received there at once when asked.
    void remete(int processo, int origem, int destino, bool recebido)
    {
        scalar(QStringLiteral("select gerarprotocolo(:p, localtimestamp, :o, 1012, case when :r then "
                              "localtimestamp + interval '1 minute' end, :d, 0, 1)"),
               {{QStringLiteral("p"), processo},
                {QStringLiteral("o"), origem},
                {QStringLiteral("r"), recebido},
                {QStringLiteral("d"), destino}});
    }
};

} // namespace orvel::test
