// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace orvel::data {
class Connection;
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

    data::Connection *conexao = nullptr;   ///< the session's PostgreSQL connection ("Conexao")
    data::Connection *conexao2 = nullptr;  ///< the second PostgreSQL database ("Conexao2", dbquorim)
    data::Directory *adoConexao = nullptr; ///< the personnel directory ("ADOConexao")
};

} // namespace orvel::framework
