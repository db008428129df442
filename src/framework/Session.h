// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DatabaseError.h"
#include "LazyConnection.h"

#include <QDate>
#include <QString>

namespace orvel::data {
class Directory;
} // namespace orvel::data

namespace orvel::framework {

/// The logged-on user's session, held by the main window and read by every window: who is
/// logged on, in which working sector, and the connections every window uses.
struct Sessao
{
    qlonglong intmatriculaid = 0;
    QString strsenha;
    int intunidadetrabalhoid = 0; ///< working sector (an administrator may pick another)
    QString strunidadetrabalho;
    int intorgaoid = 0;
    QDate dtainstalacao;
    bool bolconsultadocumento = false;

    data::Connection *conexao = nullptr; ///< the session's PostgreSQL connection ("Conexao")
    /// The second PostgreSQL database ("Conexao2", dbquorim), opened on first use; see quorim().
    data::LazyConnection *conexao2 = nullptr;
    data::Directory *adoConexao = nullptr; ///< the personnel directory ("ADOConexao")

    /// The open connection to dbquorim, opening it the first time it is asked for. Throws
    /// DatabaseError with a clear message when the session has none or it cannot be reached.
    data::Connection &quorim() const
    {
        if (!conexao2)
            throw data::DatabaseError(QStringLiteral("A conexão com o banco dbquorim não foi configurada."));
        return conexao2->connection();
    }
};

} // namespace orvel::framework
