// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFunctions.h"

#include "Connection.h"

namespace orvel::data::ServerFunctions {

namespace {

// The SQL of a timestamp argument: only fixed text goes into the statement, the moment is bound.
QString timestampSql(const When &when, const QString &param, Params &params)
{
    // Null and Now become fixed SQL text and add no parameter. Only At binds its moment under
    // param, so a call with both timestamps of kind At binds envio and recebimento separately,
    // while Now leaves the moment to the server's clock at execution.
    switch (when.kind()) {
    case When::Kind::Null: return QStringLiteral("cast(null as timestamp)");
    case When::Kind::Now: return QStringLiteral("cast(now() as timestamp)");
    case When::Kind::At:
        params.set(param, when.moment());
        return QStringLiteral("cast(:") + param + QStringLiteral(" as timestamp)");
    }
    // Reached only for a kind value outside the three enumerators; it falls back to a NULL
    // timestamp.
    return QStringLiteral("cast(null as timestamp)");
}

// Builds a call of one of the protocol functions. The function name is always one of the fixed
// names passed by the wrappers below, and the arguments follow the function's order: item, sent,
// origin sector and employee, received, destination sector and employee, movement type.
void protocol(Connection &connection, const QString &function, const ProtocolArgs &a)
{
    // Every value is bound and then cast in the statement, so the server sees declared integer and
    // timestamp types rather than untyped parameters. The row the function returns is not read.
    Params p{{QStringLiteral("item"), a.itemId},
             {QStringLiteral("setororigem"), a.originSector},
             {QStringLiteral("funcionarioorigem"), a.originEmployee},
             {QStringLiteral("setordestino"), a.destinationSector},
             {QStringLiteral("funcionariodestino"), a.destinationEmployee},
             {QStringLiteral("tipo"), a.movementType}};
    const QString sent = timestampSql(a.sent, QStringLiteral("envio"), p);
    const QString received = timestampSql(a.received, QStringLiteral("recebimento"), p);
    connection.exec(QStringLiteral("select ") + function + QStringLiteral("(cast(:item as integer), ") + sent
                        + QStringLiteral(", cast(:setororigem as integer), "
                                         "cast(:funcionarioorigem as integer), ")
                        + received
                        + QStringLiteral(", cast(:setordestino as integer), "
                                         "cast(:funcionariodestino as integer), "
                                         "cast(:tipo as integer))"),
                    p);
}

// Same pattern for the automatic-movement functions: item, movement type, moment, text and sector,
// in that order.
void movement(Connection &connection, const QString &function, int itemId, int type, const When &when,
              const QString &text, int sector)
{
    Params p{{QStringLiteral("item"), itemId},
             {QStringLiteral("tipo"), type},
             {QStringLiteral("texto"), text},
             {QStringLiteral("setor"), sector}};
    const QString moment = timestampSql(when, QStringLiteral("quando"), p);
    connection.exec(QStringLiteral("select ") + function
                        + QStringLiteral("(cast(:item as integer), cast(:tipo as integer), ") + moment
                        + QStringLiteral(", cast(:texto as varchar), cast(:setor as integer))"),
                    p);
}

} // namespace

// The four public calls only choose the server function; the process and document variants share
// the two argument builders above.
void gerarProtocolo(Connection &connection, const ProtocolArgs &args)
{
    protocol(connection, QStringLiteral("gerarprotocolo"), args);
}

void gerarMovimentacaoAutomatica(Connection &connection, int processId, int movementType, const When &when,
                                 const QString &text, int sector)
{
    movement(connection, QStringLiteral("gerarmovimentacaoautomatica"), processId, movementType, when, text,
             sector);
}

void gerarDocumentoProtocolo(Connection &connection, const ProtocolArgs &args)
{
    protocol(connection, QStringLiteral("gerardocumentoprotocolo"), args);
}

void gerarDocumentoMovimentacaoAutomatica(Connection &connection, int documentId, int movementType,
                                          const When &when, const QString &text, int sector)
{
    movement(connection, QStringLiteral("gerardocumentomovimentacaoautomatica"), documentId, movementType,
             when, text, sector);
}

} // namespace orvel::data::ServerFunctions
