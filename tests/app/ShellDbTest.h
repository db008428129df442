// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppTestSupport.h"
#include "DbFixture.h"
#include "Text.h"

#include <QStringList>

namespace orvel::test {

/// A throwaway database set plus the workstation settings that point the program at it, and a
/// way to give a user a password and roles.
class ShellDbTest : public DbTest
{
protected:
    // DbTest::SetUp must run first, because settingsValues reads the port and database names from
    // db().
    void SetUp() override
    {
        DbTest::SetUp();
        writeSettings(settingsValues());
        // Emptying the log lets each test see only its own entries.
        clearLog();
    }

    QMap<QString, QString> settingsValues() const
    {
        // All three servers point at the same local port; only the database names differ, taken
        // from the throwaway set.
        const QString port = QString::number(db().session().port);
        return {{QStringLiteral("Servidor"), QStringLiteral("localhost")},
                {QStringLiteral("Porta"), port},
                {QStringLiteral("Database"), db().databaseName(TestDatabase::Kind::Perivo)},
                {QStringLiteral("ServidorSQL"), QStringLiteral("localhost")},
                {QStringLiteral("DatabaseSQL"), db().databaseName(TestDatabase::Kind::Directory)},
                {QStringLiteral("PortaSQL"), port},
                {QStringLiteral("TipoDiretorio"), QStringLiteral("postgres")},
                {QStringLiteral("ServidorQuorim"), QStringLiteral("localhost")},
                {QStringLiteral("PortaQuorim"), port},
                {QStringLiteral("PathAtualizacao"), QStringLiteral("/tmp/atualizacao")}};
    }

    /// Gives the user a stored password digest (of `password`, unless null) and md5, and exactly
    /// these roles.
    void setUser(int matricula, const QVariant &password, const QVariant &md5Of = {},
                 const QStringList &roles = {})
    {
        // A null password stores a null digest; a null md5Of passes null to md5, which PostgreSQL
        // answers with null.
        const data::Params p{{QStringLiteral("m"), matricula},
                             {QStringLiteral("p"), password.isNull()
                                                       ? QVariant()
                                                       : QVariant(data::passwordDigest(password.toString()))},
                             {QStringLiteral("s"), md5Of}};
        // Insert or, when the matricula exists, replace just the two password columns; strusuario
        // is set only on insert.
        admin->exec(
            QStringLiteral(
                "insert into tblusuario (intmatriculaid, strusuario, strpassword, strsenhamd5) "
                "values (:m, 'teste', :p, md5(cast(:s as varchar))) on conflict (intmatriculaid) "
                "do update set strpassword = excluded.strpassword, strsenhamd5 = excluded.strsenhamd5"),
            p);
        // Deleting first and then inserting gives exactly the listed roles; a role name with no
        // match in tblperfil inserts nothing.
        admin->exec(QStringLiteral("delete from tblusuarioperfil where intusuarioid = :m"), p);
        for (const QString &role : roles)
            admin->exec(QStringLiteral("insert into tblusuarioperfil (intusuarioid, intperfilid) "
                                       "select :m, intperfilid from tblperfil where strperfil = :r"),
                        data::Params{{QStringLiteral("m"), matricula}, {QStringLiteral("r"), role}});
    }

    QVariant storedMd5(int matricula)
    {
        return admin->scalar(QStringLiteral("select strsenhamd5 from tblusuario where intmatriculaid = :m"),
                             data::Params{{QStringLiteral("m"), matricula}});
    }
    // Computes md5 on the server the same way setUser stores it, so tests can compare with
    // storedMd5.
    QString md5(const QString &text)
    {
        return admin
            ->scalar(QStringLiteral("select md5(cast(:t as varchar))"),
                     data::Params{{QStringLiteral("t"), text}})
            .toString();
    }
};

} // namespace orvel::test
