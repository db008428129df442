// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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
    /// Gives a login role of the cluster a password of the installation's choosing (an install
    /// keeps it afterwards). Needs a superuser or a role with CREATEROLE. An empty password is
    /// refused (DatabaseError).
    void setLoginPassword(const QString &role, const QString &password);
    /// The login every session of the desktop program runs under.
    static QString programLogin() { return QStringLiteral("orvelperfil"); }
    /// Where the synthetic court stands while it is being generated.
    struct GenerateProgress
    {
        QString step;            ///< what is being filled
        qint64 done = 0;         ///< processes generated so far
        qint64 total = 0;        ///< processes asked for
        qint64 elapsedMs = 0;    ///< since the processes began
        qint64 remainingMs = -1; ///< estimate; -1 while unknown
        /// One line for a person watching: what, how far, how long still.
        QString text() const;
    };
    using ProgressSink = std::function<void(const GenerateProgress &)>;

    /// Defines and runs the synthetic-data generator in batches of batchSize processes (each
    /// batch a transaction of its own, reported to progress as it ends); returns how many
    /// synthetic employees it mirrored into the application database (the directory must get
    /// the same).
    int generate(int processes, int documents, const ProgressSink &progress = {},
                 int batchSize = DefaultBatchSize);
    void generateDirectory(int employees);
    /// The whole synthetic court: demo data of both databases, the processes and documents, the
    /// directory's synthetic employees and fresh planner statistics, each step reported.
    static void generateCourt(Connection &application, Connection &directory, int processes, int documents,
                              const ProgressSink &progress = {}, int batchSize = DefaultBatchSize);
    static constexpr int DefaultBatchSize = 50000;

    static QString kindName(Kind kind);

private:
    void runFile(const QString &resourcePath);
    Connection &m_connection;
};

} // namespace orvel::data
