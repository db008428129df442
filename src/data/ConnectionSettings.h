// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace orvel::data {

/// The workstation's connection settings. The six values the logon form asks for keep the names
/// they have always had ("Servidor", "ServidorSQL", "Database", "DatabaseSQL", "Porta",
/// "PathAtualizacao"). On Windows they live under HKEY_LOCAL_MACHINE\Software\Tavrel\Perivo;
/// elsewhere in an INI file (the file named by the environment variable ORVEL_SETTINGS, else the
/// user's configuration folder, Tavrel/Perivo.ini).
struct ConnectionSettings
{
    QString servidor;        ///< PostgreSQL server of the application database
    QString servidorSql;     ///< server of the personnel directory
    QString database;        ///< application database name ("dbperivo")
    QString databaseSql;     ///< personnel database name ("DBA_COMUM")
    QString porta;           ///< PostgreSQL port, as text
    QString pathAtualizacao; ///< network folder of the update

    // Values beyond the six, with defaults that fit the embedded installation.
    QString tipoDiretorio;  ///< "postgres" (embedded directory, default) or "sqlserver"
    QString portaSql;       ///< port of the directory server; empty = default for its kind
    QString servidorQuorim; ///< server of the second PostgreSQL database; empty = servidor
    QString portaQuorim;    ///< its port; empty = 5432
    /// Password of the program's database login ("SenhaPrograma") when the installation gave it
    /// one of its own (orvel-admin install --program-password); empty = the program's default.
    QString senhaPrograma;

    /// True when the logon must ask for the settings (a server or database name is empty).
    bool needsQuestions() const;
    /// Replaces the legacy directory name "LumbraSG" (any case) by "DBA_COMUM"; true if it did.
    bool applyLumbraRule();
    bool usesSqlServerDirectory() const;

    static ConnectionSettings load();
    /// Writes the six values (and the extra ones that are set); false when the store is not
    /// writable, in which case the values serve this session only.
    bool save() const;
    /// Writes only "DatabaseSQL" (after the LumbraSG rule).
    bool saveDatabaseSql() const;

    /// The store, for the values other parts of the program keep beside these.
    static std::unique_ptr<QSettings> openStore();
};

} // namespace orvel::data
