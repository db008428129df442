// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Connection.h"
#include "QtPrinters.h"

#include <QString>

namespace orvel::test {

/// Throwaway copies of the three databases (application, personnel directory, dbquorim), made
/// from the templates that scripts/test-db.sh builds, and dropped again when the object goes.
/// Every test executable takes its own, so tests run side by side.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &name);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    enum class Kind { Perivo, Directory, Quorim };

    QString databaseName(Kind kind) const;
    /// The superuser through the cluster's socket (test set-up and inspection).
    data::ConnectionParams superuser(Kind kind = Kind::Perivo) const;
    /// The program's session login "orvelperfil" over TCP with its password.
    data::ConnectionParams session() const;
    /// The directory's reader "externo" over TCP.
    data::ConnectionParams directory() const;
    /// dbquorim's reader "usupgweb" over TCP.
    data::ConnectionParams quorim() const;

    /// Session password of the program's fixed login.
    static constexpr auto SessionPassword = "&mwQ8vRPzu2093!";

    /// Where the tests' cluster is, as its set-up (scripts/test-db.sh, the ctest fixture
    /// db_templates) wrote it to the file named by ORVEL_TEST_CLUSTER_FILE. Throws DatabaseError
    /// when the tests were not started through ctest.
    struct Cluster
    {
        QString socket; ///< folder of the Unix socket (the superuser's way in)
        int port = 0;
    };
    static Cluster cluster();

private:
    QString m_prefix;
    QString m_socket;
    int m_port = 0;
};

} // namespace orvel::test
