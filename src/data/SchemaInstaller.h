// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace orvel::data {

class Connection;

/// Installs and upgrades Orvel's databases from the SQL files built into the program: the
/// cluster's login roles, then the numbered migrations above the database's stored schema version
/// (each in a transaction of its own), then the files re-asserted on every install (functions,
/// grants, search path). Running it again changes nothing.
class SchemaInstaller
{
public:
    enum class Kind { Perivo, Directory, Quorim };

    struct Report
    {
        int fromVersion = 0;
        int toVersion = 0;
        QStringList applied; ///< migration files run by this install
    };

    explicit SchemaInstaller(Connection &connection);

    /// Creates or upgrades the schema of the database the connection is on. Refuses (DatabaseError)
    /// a database whose schema is newer than this program's. withRoles false leaves the
    /// cluster-wide login roles alone (a copy of an installed database already has them).
    Report install(Kind kind, bool withRoles = true);
    /// The schema version stored in the database (0 when none).
    int installedVersion();
    /// Newest migration this program carries.
    static int latestVersion(Kind kind);
    /// Loads the demo data (skipped by the files themselves when already loaded).
    void loadDemo(Kind kind);
    /// Defines and runs the synthetic-data generator; returns how many synthetic employees it
    /// mirrored into the application database (the directory must get the same).
    int generate(int processes, int documents);
    void generateDirectory(int employees);

    static QString kindName(Kind kind);

private:
    void runFile(const QString &resourcePath);
    Connection &m_connection;
};

} // namespace orvel::data
