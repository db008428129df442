// SPDX-License-Identifier: GPL-3.0-or-later
// The connection: bound values, typed results, errors, transactions.

#include "DatabaseError.h"
#include "DbFixture.h"
#include "LazyConnection.h"

#include <QDate>
#include <QDateTime>

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

// A fixture with nothing of its own: every test below gets DbTest's freshly opened `session` (the
// program's login) and `admin` (superuser), both on the databases the suite shares.
class ConnectionTest : public DbTest
{
};

// Each string holds something that would break a statement built by splicing text: a quote and
// terminator, double quotes and backslashes, placeholder-looking text, or non-ASCII letters. Only
// binding brings each one back unchanged.
TEST_F(ConnectionTest, ValuesArriveIntactAndCannotChangeTheStatement)
{
    // A temporary table belongs to this session alone, so the shared database keeps no rows from
    // it after the test.
    session->exec(QStringLiteral("create temporary table t (id serial, strnome text)"));
    const QString tricky[] = {
        QStringLiteral("Joana D'Arc Conceição"),
        QStringLiteral("x'); drop table t; --"),
        QStringLiteral("aspas \"duplas\" e \\barra\\"),
        QStringLiteral(":strnome e $1 e $$"),
        QStringLiteral("ÁÀÃÂÊÉÍÓÕÚÇ áàãâêéíóõúç ñ € — “”"),
    };
    for (const QString &text : tricky) {
        // The key "strNome" differs in case from the ":strnome" marker. An unset parameter binds
        // NULL, so the lookup below would find nothing unless names are matched without regard to
        // case.
        session->exec(QStringLiteral("insert into t (strnome) values (:strnome)"),
                      Params{{QStringLiteral("strNome"), text}});
        // Looking the row up by equality with the same bound text proves the stored value is byte
        // for byte the one sent.
        const QVariant back = session->scalar(QStringLiteral("select strnome from t where strnome = :s"),
                                              Params{{QStringLiteral("s"), text}});
        EXPECT_EQ(back.toString(), text);
    }
    // Five strings give five rows. Any other count would mean a value ended the insert or ran a
    // statement of its own.
    EXPECT_EQ(session->scalar(QStringLiteral("select count(*) from t")).toInt(), 5);
}

TEST_F(ConnectionTest, ResultsAreTyped)
{
    // Integers come back as qlonglong whatever their SQL width, numeric as double, date and
    // timestamp as QDate and QDateTime, and SQL NULL as a null QVariant.
    const Result r = session->exec(
        QStringLiteral("select 42 as i, cast(9000000000 as bigint) as b, true as l, 1.5::numeric as n, "
                       "cast('2026-01-05' as date) as d, cast('2026-01-05 13:14:15.250' as timestamp) as t, "
                       "'texto' as s, cast(null as integer) as z, cast('abc' as varchar(12)) as v"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("i")), QVariant(qlonglong(42)));
    EXPECT_EQ(r.value(0, QStringLiteral("b")), QVariant(qlonglong(9000000000LL)));
    EXPECT_EQ(r.value(0, QStringLiteral("l")), QVariant(true));
    EXPECT_EQ(r.value(0, QStringLiteral("n")), QVariant(1.5));
    // The column was selected as "d" but is asked for as "D", so value() is expected to match
    // column names without regard to case.
    EXPECT_EQ(r.value(0, QStringLiteral("D")), QVariant(QDate(2026, 1, 5)));
    EXPECT_EQ(r.value(0, QStringLiteral("t")),
              QVariant(QDateTime(QDate(2026, 1, 5), QTime(13, 14, 15, 250))));
    EXPECT_EQ(r.value(0, QStringLiteral("s")), QVariant(QStringLiteral("texto")));
    EXPECT_TRUE(r.value(0, QStringLiteral("z")).isNull());
    // varchar(12) reports its declared length of 12 as the column size. An unknown column name
    // gives index -1 instead of throwing.
    EXPECT_EQ(r.columnSize(r.columnIndex(QStringLiteral("v"))), 12);
    EXPECT_EQ(r.columnIndex(QStringLiteral("nao_existe")), -1);
}

TEST_F(ConnectionTest, BoundDatesAndDayFirstText)
{
    // The session reads dates day first, as the clerks type them.
    EXPECT_EQ(session->scalar(QStringLiteral("select cast('05/01/2026' as date)")).toDate(),
              QDate(2026, 1, 5));
    // 31 December cannot be read with day and month swapped, so a bound QDate that comes back
    // equal shows it travels in an unambiguous form, not as day-first text.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select cast(:d as date)"),
                           Params{{QStringLiteral("d"), QDate(2026, 12, 31)}})
                  .toDate(),
              QDate(2026, 12, 31));
    // The 8 ms part checks that binding a QDateTime keeps milliseconds both going in and coming
    // out.
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7, 8));
    EXPECT_EQ(
        session->scalar(QStringLiteral("select cast(:d as timestamp)"), Params{{QStringLiteral("d"), moment}})
            .toDateTime(),
        moment);
    // An unset parameter is NULL.
    EXPECT_TRUE(session->scalar(QStringLiteral("select cast(:naodefinido as integer)")).isNull());
}

TEST_F(ConnectionTest, ErrorsCarryTheServerMessage)
{
    try {
        // 42P01 is PostgreSQL's undefined_table state. The message must name the missing table, so
        // it comes from the server rather than from a generic text.
        session->exec(QStringLiteral("select * from tabela_que_nao_existe"));
        // Reached only if exec returned normally; FAIL() ends the test here.
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabela_que_nao_existe")));
    }
    // The session goes on after an error.
    EXPECT_EQ(session->scalar(QStringLiteral("select 1")).toInt(), 1);
}

TEST_F(ConnectionTest, EmptyStatementIsANoOp)
{
    // Both a null QString and text holding only whitespace and an SQL comment must pass without a
    // server error.
    EXPECT_NO_THROW(session->exec(QString()));
    EXPECT_NO_THROW(session->exec(QStringLiteral("  -- nada\n")));
}

TEST_F(ConnectionTest, TransactionsAreAllOrNothing)
{
    session->exec(QStringLiteral("create temporary table t (n integer primary key)"));
    {
        // Transaction is scoped: its destructor rolls back whatever was not committed. The count
        // of 0 below checks that.
        Transaction t(*session);
        session->exec(QStringLiteral("insert into t values (1)"));
        // Leaving without commit undoes the row.
    }
    EXPECT_EQ(session->scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    try {
        Transaction t(*session);
        session->exec(QStringLiteral("insert into t values (2)"));
        // 23505 is unique_violation. It throws before commit(), so unwinding destroys t, which
        // rolls back both inserts; row 2 is gone as well, not only the duplicate.
        session->exec(QStringLiteral("insert into t values (2)")); // duplicate key
        t.commit();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
    }
    EXPECT_EQ(session->scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    {
        Transaction t(*session);
        session->exec(QStringLiteral("insert into t values (3)"));
        {
            // A Transaction opened while another is active becomes a savepoint. Leaving it
            // uncommitted undoes only row 4, and the outer commit keeps row 3, so the aggregate
            // reads "3".
            Transaction inner(*session); // a savepoint
            session->exec(QStringLiteral("insert into t values (4)"));
        }
        t.commit();
    }
    EXPECT_EQ(session->scalar(QStringLiteral("select string_agg(n::text, ',') from t")).toString(),
              QStringLiteral("3"));
    // After the outer commit no transaction is left open on the session.
    EXPECT_FALSE(session->inTransaction());
}

// Statements are prepared once per session and reused: a repeated statement adds no new prepared
// statement, a table changed under a kept plan still answers, an aborted transaction still says
// so, and the limit forgets the oldest.
TEST_F(ConnectionTest, PreparedStatementsAreReusedAndSurviveChanges)
{
    session->exec(QStringLiteral("create temporary table p (id integer, strnome text)"));
    // Counting from a baseline keeps the checks independent of whatever the session had prepared
    // before.
    const int before = session->preparedCount();
    for (int i = 0; i < 5; ++i)
        session->exec(QStringLiteral("insert into p values (:id, :strnome)"),
                      Params{{QStringLiteral("id"), i}, {QStringLiteral("strnome"), QStringLiteral("n")}});
    // Five runs of one text with different values add a single prepared statement, so the cache is
    // keyed by statement text, not by the bound values.
    EXPECT_EQ(session->preparedCount(), before + 1);
    const QString count = QStringLiteral("select * from p where id >= :id");
    EXPECT_EQ(session->exec(count, Params{{QStringLiteral("id"), 0}}).rowCount(), 5);
    // A second distinct text adds one more entry: before + 2.
    EXPECT_EQ(session->preparedCount(), before + 2);
    // A pattern match is planned for each pattern, never kept.
    for (const char *pattern : {"n%", "%x%", "N"})
        session->exec(QStringLiteral("select * from p where strnome iLike :p"),
                      Params{{QStringLiteral("p"), QString::fromLatin1(pattern)}});
    // Three runs with different patterns leave the count unchanged, so iLike statements bypass the
    // cache.
    EXPECT_EQ(session->preparedCount(), before + 2);

    // The kept plan's result type changes: the statement is prepared again and still answers.
    session->exec(QStringLiteral("alter table p add column extra integer default 7"));
    // The added column changes the result shape of the kept plan. exec must prepare again: ids 3
    // and 4 give two rows, and existing rows were filled with the default 7.
    const Result r = session->exec(count, Params{{QStringLiteral("id"), 3}});
    EXPECT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, QStringLiteral("extra")).toInt(), 7);

    // A new statement inside an aborted transaction reports the abort, not a preparing error.
    session->begin();
    // Division by zero fails inside the transaction opened by begin(), leaving it aborted.
    EXPECT_THROW(session->exec(QStringLiteral("select 1/0")), DatabaseError);
    try {
        // This text was never prepared. Preparing it in the aborted transaction must still surface
        // 25P02 (in_failed_sql_transaction), not an error from the preparing step.
        session->exec(QStringLiteral("select count(*) from p where id = :id"),
                      Params{{QStringLiteral("id"), 1}});
        ADD_FAILURE() << "no error in an aborted transaction";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
    }
    // After the rollback the same statement runs normally: exactly one row has id 1.
    session->rollback();
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select count(*) from p where id = :id"),
                           Params{{QStringLiteral("id"), 1}})
                  .toInt(),
              1);

    // With a limit of 3 and ten distinct texts "select 0 as n" to "select 9 as n", forgetting the
    // oldest leaves at most three kept, such as 7, 8 and 9.
    session->setPreparedLimit(3);
    for (int i = 0; i < 10; ++i)
        session->exec(QStringLiteral("select %1 as n").arg(i));
    EXPECT_LE(session->preparedCount(), 3);
    // "select 4 as n" was forgotten, so it has to be prepared again and must still answer 4.
    EXPECT_EQ(session->scalar(QStringLiteral("select 4 as n")).toInt(), 4);
    // The server's own list of prepared statements also stays at three or fewer, so forgotten
    // statements are released on the server, not just dropped from the client's cache.
    EXPECT_LE(session->scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt(), 3);
}

// A time with a zone reads as the server's wall clock, the clock of the timestamp columns it fills
// itself, whatever the workstation's zone.
TEST_F(ConnectionTest, TimeWithZoneReadsAsTheServersWallClock)
{
    // Asia/Kathmandu is offset by a non-whole number of hours (+05:45), so any conversion to the
    // workstation's zone would show up as a mismatch.
    session->exec(QStringLiteral("set time zone 'Asia/Kathmandu'"));
    const Result r = session->exec(QStringLiteral("select now() as agora, localtimestamp as parede"));
    const QDateTime agora = r.value(0, QStringLiteral("agora")).toDateTime();
    const QDateTime parede = r.value(0, QStringLiteral("parede")).toDateTime();
    // now() is a timestamp with zone and localtimestamp one without. Both read the same
    // transaction start, so they are equal only if the zoned value is read as the server's wall
    // clock.
    EXPECT_EQ(agora, parede);
    // Restores the session's default zone for any statement that follows in this test.
    session->exec(QStringLiteral("reset time zone"));
}

// A plain TEST with no fixture: it builds its own connections, one to a dead port and one with bad
// credentials.
TEST(ConnectionOpenTest, UnreachableServerAndWrongPasswordAreClearErrors)
{
    ConnectionParams p;
    p.host = QStringLiteral("127.0.0.1");
    p.port = 1; // nothing listens there
    p.database = QStringLiteral("dbperivo");
    p.user = QStringLiteral("orvelperfil");
    p.password = QStringLiteral("x");
    Connection c(p);
    // A failed open leaves the connection closed, and exec on a closed connection throws
    // DatabaseError as well.
    EXPECT_THROW(c.open(), DatabaseError);
    EXPECT_FALSE(c.isOpen());
    EXPECT_THROW(c.exec(QStringLiteral("select 1")), DatabaseError);

    // The real cluster port makes the server reachable, so the failure comes from authentication.
    // The server's message must mention "password".
    p.port = orvel::test::TestDatabase::cluster().port;
    p.host = QStringLiteral("localhost");
    p.database = QStringLiteral("postgres");
    p.password = QStringLiteral("senha errada");
    Connection wrong(p);
    try {
        wrong.open();
        FAIL() << "a wrong password was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password"))) << e.message().toStdString();
    }
}

// The second database is reached only when first asked for; a failed attempt says which database
// and where, and the next call tries again.
TEST_F(ConnectionTest, LazyConnectionOpensOnFirstUseAndSaysWhyItCannot)
{
    // Constructed with only a database name; the name shows up in the error text below.
    LazyConnection quorim(QStringLiteral("dbquorim"));
    ConnectionParams unreachable = db().quorim();
    unreachable.host = QStringLiteral("127.0.0.1");
    unreachable.port = 1; // nothing listens there
    // setParams only records the parameters; isOpen stays false until connection() is called.
    quorim.setParams(unreachable);
    EXPECT_FALSE(quorim.isOpen());
    try {
        // connection() makes the attempt. The error must start with the database name and
        // host:port, and must fit on one line.
        quorim.connection();
        FAIL() << "an unreachable database was opened";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Não foi possível conectar ao banco dbquorim em 127.0.0.1:1. Erro: ")))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(u'\n'));
    }

    // The failed attempt leaves nothing behind, so the next connection() tries again with the new
    // parameters.
    quorim.setParams(db().quorim());
    EXPECT_FALSE(quorim.isOpen()); // configuring is not connecting
    Connection &first = quorim.connection();
    EXPECT_TRUE(quorim.isOpen());
    // The session logs in as the user carried by db().quorim(), not as the fixture's program
    // login.
    EXPECT_EQ(first.scalar(QStringLiteral("select current_user")).toString(), QStringLiteral("usupgweb"));
    // Later calls return the same Connection object. The matching pg_backend_pid below shows it is
    // the same server session, not a reconnect.
    EXPECT_EQ(&quorim.connection(), &first);
    const QVariant pid = first.scalar(QStringLiteral("select pg_backend_pid()"));
    EXPECT_EQ(quorim.connection().scalar(QStringLiteral("select pg_backend_pid()")), pid); // the same session
}

TEST(ConnectionStringTest, ReadsTheUsualKeys)
{
    // libpq-style key=value text: quotes allow a space in a value and are removed, and a key with
    // no field of its own (sslmode) goes to extraOptions.
    const ConnectionParams p = ConnectionParams::fromConnectionString(
        QStringLiteral("host=db.tj port=6543 dbname=dbperivo user=postgres password='a b' sslmode=disable"));
    EXPECT_EQ(p.host, QStringLiteral("db.tj"));
    EXPECT_EQ(p.port, 6543);
    EXPECT_EQ(p.database, QStringLiteral("dbperivo"));
    EXPECT_EQ(p.user, QStringLiteral("postgres"));
    EXPECT_EQ(p.password, QStringLiteral("a b"));
    EXPECT_TRUE(p.extraOptions.contains(QStringLiteral("sslmode")));
    // An unterminated quote is rejected with DatabaseError instead of yielding partial parameters.
    EXPECT_THROW(ConnectionParams::fromConnectionString(QStringLiteral("host='sem fim")), DatabaseError);
}

} // namespace
