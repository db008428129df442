// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"

#include <QDateTime>
#include <QString>

namespace orvel::data {
class Connection;
}

namespace orvel::relatorios {

/// "Cadastro de Documento": the complete record of one document on the standard page — its
/// number, creation date, type, status, órgão, municipality and observation, then its parties,
/// its movements and its protocols.
class TFormRelatorioCadastroDocumento
{
public:
    static const QString sqlPrincipal;
    static const QString sqlRequerente;
    static const QString sqlMovimentacao;
    static const QString sqlProtocolo;

    /// Reads the document (and its three lists) by key and lays the report out; an unknown key
    /// prints the page bands without a record.
    static report::Document gera(data::Connection &conexao, qlonglong intdocumentoid,
                                 const QDateTime &impressoEm = {});
};

} // namespace orvel::relatorios
