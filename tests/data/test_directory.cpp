// SPDX-License-Identifier: GPL-3.0-or-later
// The personnel directory: the embedded PostgreSQL one against the demo data, and the SQL Server
// client's behaviour when its server cannot be reached.

#include "ConnectionSettings.h"
#include "DatabaseError.h"
#include "DbFixture.h"
#include "PgDirectory.h"
#include "TdsDirectory.h"

#include <QElapsedTimer>

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

class DirectoryTest : public DbTest
{
protected:
    // The base fixture is set up before db() is read, because the directory is built from
    // db().directory() on the next line.
    void SetUp() override
    {
        DbTest::SetUp();
        directory = std::make_unique<PgDirectory>(db().directory());
        // The directory is opened here, so each test in this fixture starts from a live
        // connection. ReaderCannotWrite also counts on it being open, so that a refused delete
        // shows up as DatabaseError and not as a closed-connection error.
        directory->open();
    }
    std::unique_ptr<PgDirectory> directory;
};

TEST_F(DirectoryTest, IdentifiesTheDemoUsersWithTheirSectors)
{
    // Demo matrículas paired with the sector each must report. Each one is also checked against
    // tblfuncionario through the application session, so the directory and the application
    // database must agree on the name.
    const struct
    {
        qlonglong matricula;
        int sector;
    } users[] = {{1001, 1325}, {1002, 1344}, {1003, 1400}, {1004, 1356}};
    for (const auto &u : users) {
        const DirectoryPerson p = directory->identify(u.matricula);
        EXPECT_TRUE(p.found) << u.matricula;
        EXPECT_EQ(p.matricula, u.matricula);
        EXPECT_EQ(p.unidadeTrabalhoId, u.sector) << u.matricula;
        EXPECT_FALSE(p.nome.isEmpty());
        EXPECT_FALSE(p.unidadeTrabalho.isEmpty());
        EXPECT_GT(p.orgaoId, 0);
        // The application database mirrors the name.
        EXPECT_EQ(session
                      ->scalar(QStringLiteral("select strfuncionario from tblfuncionario where "
                                              "intmatriculaid = :m"),
                               Params{{QStringLiteral("m"), u.matricula}})
                      .toString(),
                  p.nome);
    }
    // An unknown matrícula does not throw. It yields a person with found false, a sector id of 0
    // and an empty name, and callers test found rather than catching.
    const DirectoryPerson nobody = directory->identify(987654321);
    EXPECT_FALSE(nobody.found);
    EXPECT_EQ(nobody.unidadeTrabalhoId, 0);
    EXPECT_TRUE(nobody.nome.isEmpty());
}

TEST_F(DirectoryTest, PersonLookUpNameAndJobTitle)
{
    // lookupPerson takes an optional matrícula, and an empty one gives a not-found person without
    // querying.
    EXPECT_FALSE(directory->lookupPerson(std::nullopt).found); // the user window opens empty
    const DirectoryPerson p = directory->lookupPerson(1002);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.unidadeTrabalhoId, 1344);
    // personName must give the same text as the nome that lookupPerson returned for the same
    // matrícula. For an unknown matrícula it gives an empty string, not an error.
    EXPECT_EQ(directory->personName(1002), p.nome);
    EXPECT_FALSE(directory->jobTitle(1002).isEmpty());
    EXPECT_TRUE(directory->personName(987654321).isEmpty());
}

TEST_F(DirectoryTest, StaffOfASectorByNameWithOptionalTodos)
{
    // Every row must belong to the requested sector, and column 1 (the name) must come out in
    // locale order.
    const Result staff = directory->staffOfSector(1344);
    ASSERT_GE(staff.rowCount(), 2);
    for (int r = 0; r < staff.rowCount(); ++r) {
        EXPECT_EQ(staff.value(r, QStringLiteral("intunidadetrabalhoid")).toInt(), 1344);
        // Each row is compared with the one before it. localeAwareCompare at or below 0 means the
        // order never goes down, so accented names sort the way the locale sorts them.
        if (r > 0) {
            EXPECT_LE(
                QString::localeAwareCompare(staff.value(r - 1, 1).toString(), staff.value(r, 1).toString()),
                0);
        }
    }
    const Result withTodos = directory->staffOfSector(1344, true);
    ASSERT_EQ(withTodos.rowCount(), staff.rowCount() + 1);
    EXPECT_EQ(withTodos.value(0, 0).toInt(), 0);
    EXPECT_EQ(withTodos.value(0, 1).toString(), QStringLiteral("TODOS"));
    // A sector id that does not exist gives an empty result, not an exception.
    EXPECT_EQ(directory->staffOfSector(-1).rowCount(), 0);
}

TEST_F(DirectoryTest, LegacyProtocolsOfASector)
{
    // The 2000–2100 range is wide enough that no demo protocol of sector 1344 falls outside it.
    const Result r = directory->legacyProtocols(1344, QDate(2000, 1, 1), QDate(2100, 1, 1));
    // columnIndex returns a negative value for a missing column, so each required column name must
    // be present.
    for (const char *column : {"intprocessoid", "dtenvio", "strtipodocumento", "txnumerodocumento",
                               "txemitente", "strunidadetrabalho"})
        EXPECT_GE(r.columnIndex(QString::fromLatin1(column)), 0) << column;
    EXPECT_GT(r.rowCount(), 0);
    // The legacy protocols already registered as processes are left out.
    const Result taken = directory->exec(QStringLiteral("select cast(pkprotocolo as integer) from "
                                                        "tblprotocolorecebido"));
    // Every id in tblprotocolorecebido is compared with every returned process id in column 0. Any
    // match means an already-registered protocol leaked into the list.
    for (int t = 0; t < taken.rowCount(); ++t)
        for (int row = 0; row < r.rowCount(); ++row)
            EXPECT_NE(r.value(row, 0).toInt(), taken.value(t, 0).toInt());
}

TEST_F(DirectoryTest, ReaderCannotWrite)
{
    // The directory connection may only read, so a delete must fail as DatabaseError.
    EXPECT_THROW(directory->exec(QStringLiteral("delete from tblunidadetrabalho")), DatabaseError);
}

TEST(TdsDirectoryTest, UnreachableServerGivesAClearError)
{
    // Nothing listens on port 1 of the loopback address, so open() is bound to fail.
    TdsDirectory directory(QStringLiteral("127.0.0.1:1"), QStringLiteral("DBA_COMUM"), 2);
    QElapsedTimer timer;
    timer.start();
    try {
        // open() must throw. Reaching FAIL() means a connection somehow succeeded.
        directory.open();
        FAIL() << "connected to nothing";
    } catch (const DatabaseError &e) {
        EXPECT_FALSE(e.message().isEmpty());
        // 08001 is the standard SQLSTATE for a client that could not establish a connection, so
        // callers can tell this case apart from query errors.
        EXPECT_EQ(e.sqlState(), QStringLiteral("08001"));
    }
    // After the failed open the object reports closed, and a lookup throws instead of returning a
    // not-found person.
    EXPECT_FALSE(directory.isOpen());
    EXPECT_THROW(directory.identify(1002), DatabaseError);
    // The exact statements of the institution's server are the ones sent.
    EXPECT_TRUE(directory.statement(Directory::Operation::Identify)
                    .contains(QStringLiteral(
                        "FROM DBA_COMUM.dbo.vw_Funcionario WHERE  intMatriculaId = :intMatriculaId")));
    // statement() hands back the SQL text for each Operation without any server, so the exact text
    // can be checked offline.
    EXPECT_TRUE(directory.statement(Directory::Operation::JobTitle)
                    .startsWith(QStringLiteral("SELECT strcargo as campo from nirvo..vewfuncionario")));
}

// Dates reach SQL Server as 'yyyyMMdd' texts, which it reads alike under any DATEFORMAT and
// language (the session reads day first; 'yyyy-MM-dd' would then be taken as year-day-month).
TEST(TdsDirectoryTest, ParametersTravelAsTheServerReadsThemUnderAnyDateFormat)
{
    // Each case lists a value and what parameter() must make of it. Dates become datetime as
    // yyyyMMdd, for example 2024-03-05 becomes "20240305". A timestamp adds " hh:mm:ss.zzz",
    // giving "20240305 14:07:09.120". A null date stays datetime but carries no bytes. Text
    // becomes nvarchar(4000) as UTF-8 bytes.
    const struct
    {
        const char *what;
        QVariant value;
        const char *declared;
        QByteArray bytes;
        bool isNull;
    } cases[] = {
        {"date", QDate(2024, 3, 5), "datetime", "20240305", false},
        {"date at the end of a year", QDate(2025, 12, 31), "datetime", "20251231", false},
        {"timestamp", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120)), "datetime", "20240305 14:07:09.120",
         false},
        {"null date", QVariant(QMetaType::fromType<QDate>()), "datetime", {}, true},
        {"text", QStringLiteral("São João d'Aliança"), "nvarchar(4000)",
         QStringLiteral("São João d'Aliança").toUtf8(), false},
    };
    for (const auto &c : cases) {
        const TdsDirectory::Parameter p = TdsDirectory::parameter(c.value);
        EXPECT_EQ(p.declaredType, QString::fromLatin1(c.declared)) << c.what;
        EXPECT_EQ(p.bytes, c.bytes) << c.what;
        EXPECT_EQ(p.isNull, c.isNull) << c.what;
    }
}

TEST(DirectorySettingsTest, SettingChoosesTheImplementation)
{
    ConnectionSettings s;
    s.servidorSql = QStringLiteral("localhost");
    s.databaseSql = QStringLiteral("DBA_COMUM");
    s.porta = QStringLiteral("5432");
    // With tipoDiretorio left unset, fromSettings builds the PostgreSQL directory. The
    // dynamic_cast is non-null only for that concrete type.
    EXPECT_NE(dynamic_cast<PgDirectory *>(Directory::fromSettings(s).get()), nullptr);
    // Setting tipoDiretorio to "sqlserver" switches fromSettings to the SQL Server client for the
    // same other settings.
    s.tipoDiretorio = QStringLiteral("sqlserver");
    EXPECT_NE(dynamic_cast<TdsDirectory *>(Directory::fromSettings(s).get()), nullptr);
}

} // namespace
