// SPDX-License-Identifier: GPL-3.0-or-later
// Process and document numbers taken by many clerks at the same moment.

#include "DbFixture.h"
#include "Numbers.h"

#include <QDate>

#include <algorithm>
#include <set>
#include <thread>

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

// Checks the number counters kept in the database: tblsequencia holds the process counter with its
// year, and tblconfiguracao holds one document counter per sector. The single-connection tests set
// a counter through admin and read what takeProcessNumber or takeDocumentNumber gives the session.
// The concurrent tests run threads that each open their own Connection, and require that no number
// repeats. For document numbers taken inside transactions, they also require that rolled-back
// takes leave no gap.
class NumbersTest : public DbTest
{
};

TEST_F(NumbersTest, ProcessNumberFollowsTheSequenceAndTheYear)
{
    // The stored year is an old one, yet the expected number is 1234 with the current year: the
    // counter goes on from 1233 instead of restarting, and the year row moves to the current year.
    admin->exec(QStringLiteral("update tblsequencia set intsequenciaid = 1233, intano = 2007"));
    const qlonglong n = takeProcessNumber(*session);
    EXPECT_EQ(n, composeProcessNumber(1234, QDate::currentDate().year()));
    EXPECT_EQ(session->scalar(QStringLiteral("select intano from tblsequencia")).toInt(),
              QDate::currentDate().year());
}

TEST_F(NumbersTest, NoSequenceRowNoNumber)
{
    // Runs on admin inside a Transaction that is never committed, so the deleted row returns when
    // t is destroyed and later tests still find it.
    Transaction t(*admin);
    admin->exec(QStringLiteral("delete from tblsequencia"));
    EXPECT_EQ(takeProcessNumber(*admin), 0);
    // rolled back when t goes
}

TEST_F(NumbersTest, ConcurrentClerksNeverShareAProcessNumber)
{
    constexpr int clerks = 8;
    constexpr int each = 50;
    std::vector<std::vector<qlonglong>> taken(clerks);
    std::vector<std::thread> threads;
    for (int c = 0; c < clerks; ++c) {
        // Each thread opens its own connection, so the 8 × 50 = 400 takes compete as separate
        // sessions; each thread writes only its own inner vector, so the vectors need no lock.
        threads.emplace_back([&, c] {
            Connection conn(db().session());
            conn.open();
            for (int i = 0; i < each; ++i)
                taken[size_t(c)].push_back(takeProcessNumber(conn));
        });
    }
    for (auto &t : threads)
        t.join();
    std::set<qlonglong> unique;
    for (const auto &list : taken)
        unique.insert(list.begin(), list.end());
    // 400 distinct values means no repeat; 0, the result for a missing sequence row, must not
    // appear either.
    EXPECT_EQ(unique.size(), size_t(clerks * each));
    EXPECT_EQ(unique.count(0), 0u);
}

TEST_F(NumbersTest, DocumentNumberContinuesTheSectorCounter)
{
    admin->exec(
        QStringLiteral("update tblconfiguracao set intnumerodocumento = 122 where intsetorid = 1344"));
    const QString abbreviation =
        session
            ->scalar(
                QStringLiteral("select strabreveaturasetor from tblconfiguracao where intsetorid = 1344"))
            .toString();
    const int year = session->scalar(QStringLiteral("select to_char(now(), 'YYYY')")).toInt();
    DocumentNumber n = takeDocumentNumber(*session, 1344);
    ASSERT_TRUE(n.valid);
    EXPECT_EQ(n.counter, 123);
    EXPECT_EQ(n.text, QStringLiteral("123/%1-%2").arg(year).arg(abbreviation));
    EXPECT_EQ(takeDocumentNumber(*session, 1344).counter, 124);

    admin->exec(
        QStringLiteral("update tblconfiguracao set intnumerodocumento = null where intsetorid = 1344"));
    // A null counter yields 0 on the next take.
    EXPECT_EQ(takeDocumentNumber(*session, 1344).counter, 0);
    EXPECT_FALSE(takeDocumentNumber(*session, -5).valid); // no configuration row
}

TEST_F(NumbersTest, ConcurrentDocumentNumbersInTransactions)
{
    admin->exec(QStringLiteral("update tblconfiguracao set intnumerodocumento = 0 where intsetorid = 1344"));
    constexpr int clerks = 6;
    constexpr int each = 30;
    std::vector<std::vector<qlonglong>> taken(clerks);
    std::vector<std::thread> threads;
    for (int c = 0; c < clerks; ++c) {
        threads.emplace_back([&, c] {
            Connection conn(db().session());
            conn.open();
            for (int i = 0; i < each; ++i) {
                // Each take runs in its own transaction; on the skipped iterations t is destroyed
                // without commit, which rolls the counter back.
                Transaction t(conn);
                const DocumentNumber n = takeDocumentNumber(conn, 1344);
                // Every fifth registration fails after taking its number: the number returns.
                if (i % 5 == 4)
                    continue;
                taken[size_t(c)].push_back(n.counter);
                t.commit();
            }
        });
    }
    for (auto &t : threads)
        t.join();
    std::vector<qlonglong> all;
    for (const auto &list : taken)
        all.insert(all.end(), list.begin(), list.end());
    // After sorting, any repeated number sits beside its twin, where adjacent_find finds it.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a number was given twice";
    // Numbers of the registrations that failed were given back: no gaps.
    ASSERT_FALSE(all.empty());
    // Each of the 6 clerks commits 24 of 30 takes (i = 4, 9, 14, 19, 24 and 29 fail), so the 144
    // numbers must run exactly from 1 to 144.
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), qlonglong(all.size()));
}

} // namespace
