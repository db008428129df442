// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace orvel::data {

class Connection;

/// A timestamp argument of the protocol functions: none (NULL), the server's current time, or a
/// given moment.
class When
{
public:
    static When null() { return When(Kind::Null, {}); }
    static When now() { return When(Kind::Now, {}); }
    static When at(const QDateTime &moment) { return When(Kind::At, moment); }

    enum class Kind { Null, Now, At };
    Kind kind() const { return m_kind; }
    QDateTime moment() const { return m_moment; }

private:
    When(Kind kind, const QDateTime &moment)
        : m_kind(kind)
        , m_moment(moment)
    {
    }
    Kind m_kind;
    QDateTime m_moment;
};

/// Arguments of a protocol (a dispatch of a process or of a document).
struct ProtocolArgs
{
    int itemId = 0;          ///< process or document key
    When sent = When::now(); ///< dtaenvio
    int originSector = 0;
    int originEmployee = 0;
    When received = When::null(); ///< dtarecebimento: null leaves the protocol awaiting receipt
    int destinationSector = 0;
    int destinationEmployee = 0;
    int movementType = 0;
};

/// Calls of the server functions that create every protocol and automatic movement. Their results
/// are not read: the new protocol is the item's newest one.
namespace ServerFunctions {

/// Movement texts the program writes with the automatic movements.
inline constexpr auto AberturaProcesso = "Movimentação automática de abertura do processo.";
inline constexpr auto RecebimentoProcesso = "Movimentação automática de recebimento do processo.";
inline constexpr auto CadastroDocumento = "Movimentação automática de cadastro do documento.";
inline constexpr auto RecebimentoDocumento = "Movimentação automática de recebimento do documento.";
inline constexpr auto EncaminhamentoDocumento = "Encaminhamento automático do documento.";
inline constexpr auto CancelamentoProtocolo = "Cancelamento de protocolo.";

void gerarProtocolo(Connection &connection, const ProtocolArgs &args);
void gerarMovimentacaoAutomatica(Connection &connection, int processId, int movementType, const When &when,
                                 const QString &text, int sector);
void gerarDocumentoProtocolo(Connection &connection, const ProtocolArgs &args);
void gerarDocumentoMovimentacaoAutomatica(Connection &connection, int documentId, int movementType,
                                          const When &when, const QString &text, int sector);

} // namespace ServerFunctions
} // namespace orvel::data
