// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Documents made for the dispatch, receipt and cancellation tests as the registration and the
// server functions make them.

#include "DocumentoFixture.h"

namespace orvel::test {

/// A new document of a sector with its automatic registration movement; returns its key.
inline int novoDocumento(DocumentoFixture &fx, int setor, const QString &numero,
                         const QString &quando = QStringLiteral("now()"))
{
    const int id =
        fx.scalar(QStringLiteral(
                      "insert into tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, "
                      "intmunicipiocomarcaid, intstatusdocumentoid, bolsegredo, intsetorid, intorgaoid, "
                      "strtitulo, intdocumentotipoassuntoid) values (:n, now(), (select "
                      "min(inttipodocumentoid) from tbldocumento), 1, 1, 'N', :s, 1, 'TESTE', 1) "
                      "returning intdocumentoid"),
                  {{QStringLiteral("n"), numero}, {QStringLiteral("s"), setor}})
            .toInt();
    // The quando text is placed into the SQL with arg rather than bound, so callers pass an SQL
    // expression such as the default now(), not a value; the function then adds a type 5 movement
    // for the sector.
    fx.admin->exec(QStringLiteral("select gerardocumentomovimentacaoautomatica(:d, 5, cast(%1 as timestamp), "
                                  "cast('Movimentação automática de cadastro do documento.' as varchar), :s)")
                       .arg(quando),
                   {{QStringLiteral("d"), id}, {QStringLiteral("s"), setor}});
    // The key of the new row, which enviaDocumento and recebeDocumento take as their documento
    // argument.
    return id;
}

/// Dispatches the document from one sector to another now, as the dispatch window does.
inline void enviaDocumento(DocumentoFixture &fx, int documento, int origem, int destino)
{
    // The protocol row is made first because the movement inserted next looks up its key.
    fx.admin->exec(
        QStringLiteral("select gerardocumentoprotocolo(:d, cast(localtimestamp as timestamp), :o, 1002, "
                       "NULL, :t, 0, 1)"),
        {{QStringLiteral("d"), documento}, {QStringLiteral("o"), origem}, {QStringLiteral("t"), destino}});
    // Adds a type 1 'Envio' movement on the origin sector, tied to the highest protocol key of the
    // document. That is the row just made only if no larger key exists, so this must run right
    // after the call above.
    fx.admin->exec(
        QStringLiteral("insert into tbldocumentomovimentacao (intdocumentoid, "
                       "intdocumentotipomovimentacaoid, dtamovimentacao, strmovimentacao, intsetorid, "
                       "intdocumentoprotocoloid) select :d, 1, localtimestamp, 'Envio', :o, "
                       "max(intdocumentoprotocoloid) from tbldocumentoprotocolo where intdocumentoid = :d"),
        {{QStringLiteral("d"), documento}, {QStringLiteral("o"), origem}});
}

/// The destination receives the document now.
inline void recebeDocumento(DocumentoFixture &fx, int documento, int setor)
{
    // Only protocols to this sector still in status 1 become status 2 with a receipt time. A
    // second call updates nothing, but the movement below is still added.
    fx.admin->exec(
        QStringLiteral("update tbldocumentoprotocolo set intstatusprotocoloid = 2, dtarecebimento = "
                       "now(), intfuncionariodestinoid = 1003 where intdocumentoid = :d and "
                       "intsetordestinoid = :s and intstatusprotocoloid = 1"),
        {{QStringLiteral("d"), documento}, {QStringLiteral("s"), setor}});
    // Adds a type 6 movement on the receiving sector, just as the registration movement is made in
    // novoDocumento.
    fx.admin->exec(
        QStringLiteral("select gerardocumentomovimentacaoautomatica(:d, 6, cast(now() as timestamp), "
                       "cast('Movimentação automática de recebimento do documento.' as varchar), :s)"),
        {{QStringLiteral("d"), documento}, {QStringLiteral("s"), setor}});
}

} // namespace orvel::test
