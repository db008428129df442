// SPDX-License-Identifier: GPL-3.0-or-later
// The dataset: cursor flags, moves, locate, filter and notifications.

#include "DatabaseError.h"
#include "DbFixture.h"
#include "Query.h"

#include <QSignalSpy>

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

// Exercises Query against a 25-row generate_series statement that SetUp opens fresh for each test.
// Each row carries intid n, strnome 'Nome n', and strpar 'par' for even n or null for odd n. The
// tests pin down how recNo, bof and eof move, and how locate and a row filter search and count
// only accepted rows. They also check when afterScroll and afterOpen fire, and what happens to
// parameters when the SQL text changes.
class QueryTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        query = std::make_unique<Query>(session.get());
        query->setSql(QStringLiteral(
            "select n as intid, 'Nome ' || n as strNome, case when n % 2 = 0 then 'par' end as strpar "
            "from generate_series(1, :ultimo) n order by n"));
        // Set as ULTIMO while the SQL writes :ultimo, and paramNames later lists ultimo: parameter
        // names match regardless of case, as STRNOME does for columns.
        query->setParam(QStringLiteral("ULTIMO"), 25);
        query->open();
    }
    std::unique_ptr<Query> query;
};

TEST_F(QueryTest, OpensOnTheFirstRowAtBeginning)
{
    EXPECT_EQ(query->rowCount(), 25);
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_TRUE(query->bof());
    EXPECT_FALSE(query->eof());
    EXPECT_EQ(query->value(QStringLiteral("STRNOME")).toString(), QStringLiteral("Nome 1"));
    EXPECT_EQ(query->paramNames(), QStringList{QStringLiteral("ultimo")});
    EXPECT_THROW(query->value(QStringLiteral("naoexiste")), DatabaseError);
}

TEST_F(QueryTest, EndFlagsComeOneMoveLate)
{
    // last() raises eof at once, while next() raises it only on a move past the last row; bof
    // behaves the same way with first() and prior().
    query->last();
    EXPECT_TRUE(query->eof());
    query->prior();
    EXPECT_FALSE(query->eof());
    EXPECT_EQ(query->recNo(), 24);
    query->next(); // onto the last row: not yet at the end
    EXPECT_EQ(query->recNo(), 25);
    EXPECT_FALSE(query->eof());
    query->next(); // past it: now at the end, still on the last row
    EXPECT_TRUE(query->eof());
    EXPECT_EQ(query->recNo(), 25);

    query->first();
    EXPECT_TRUE(query->bof());
    query->next();
    EXPECT_FALSE(query->bof());
    // Back on row 1 after one step forward, bof stays false until another prior() tries to go
    // before it.
    query->prior();
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_FALSE(query->bof());
    query->prior();
    EXPECT_TRUE(query->bof());
}

TEST_F(QueryTest, MovesByPages)
{
    EXPECT_EQ(query->moveBy(10), 10);
    EXPECT_EQ(query->recNo(), 11);
    EXPECT_EQ(query->moveBy(10), 10);
    // moveBy returns how far the cursor really moved: from row 21 only 4 rows remain, and from row
    // 25 a move of -30 stops after 24 steps.
    EXPECT_EQ(query->moveBy(10), 4); // stops at the last row
    EXPECT_TRUE(query->eof());
    EXPECT_EQ(query->moveBy(-30), -24);
    EXPECT_TRUE(query->bof());
    EXPECT_TRUE(query->setRecNo(7));
    EXPECT_EQ(query->intValue(QStringLiteral("intid")), 7);
    EXPECT_FALSE(query->setRecNo(26));
}

TEST_F(QueryTest, AfterScrollFollowsEveryChangeOfRow)
{
    QSignalSpy scroll(query.get(), &Query::afterScroll);
    QSignalSpy opened(query.get(), &Query::afterOpen);
    query->next();
    query->next();
    query->last();
    // afterScroll fires only when the row changes, so this second last() adds nothing.
    query->last(); // no change of row
    EXPECT_EQ(scroll.count(), 3);
    query->open();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(scroll.count(), 4); // opening lands on the first row
}

TEST_F(QueryTest, Locate)
{
    struct Case
    {
        const char *field;
        QVariant value;
        Query::LocateOptions options;
        int expectedRecNo; // 0 = not found, cursor unchanged
    } cases[] = {
        {"intid", 17, {}, 17},
        {"intid", QStringLiteral("18"), {}, 18},
        {"strnome", QStringLiteral("Nome 12"), {}, 12},
        {"strnome", QStringLiteral("nome 12"), {}, 0},
        {"strnome", QStringLiteral("nome 12"), Query::CaseInsensitive, 12},
        {"strnome", QStringLiteral("nome 2"), Query::CaseInsensitive | Query::PartialKey, 2},
        {"strnome", QStringLiteral("Nome 2"), Query::PartialKey, 2},
        {"intid", 99, {}, 0},
        {"strpar", QStringLiteral("par"), {}, 2},
    };
    for (const Case &c : cases) {
        // Every case starts from row 5, so a match found before row 5 shows that the search starts
        // at the first row, and a miss must leave the cursor on row 5.
        query->setRecNo(5);
        // The text '18' finds the int 18; a partial key is a prefix, so 'Nome 2' would also fit
        // rows 20 to 25, yet row 2 wins as the first in order, past the nulls of odd strpar rows.
        const bool found = query->locate(QString::fromLatin1(c.field), c.value, c.options);
        EXPECT_EQ(found, c.expectedRecNo != 0) << c.field << " " << c.value.toString().toStdString();
        EXPECT_EQ(query->recNo(), c.expectedRecNo ? c.expectedRecNo : 5) << c.field;
    }
}

TEST_F(QueryTest, FilterKeepsOnlyAcceptedRows)
{
    query->setFilter([](const RowRef &row) { return row.value(QStringLiteral("intid")).toInt() % 5 == 0; });
    EXPECT_EQ(query->rowCount(), 5);
    EXPECT_EQ(query->intValue(QStringLiteral("intid")), 5);
    query->last();
    EXPECT_EQ(query->intValue(QStringLiteral("intid")), 25);
    EXPECT_TRUE(query->locate(QStringLiteral("intid"), 15));
    // recNo counts accepted rows only: 5, 10, 15 makes 15 the third.
    EXPECT_EQ(query->recNo(), 3);
    // Row 16 exists in the data but is filtered out, so locate cannot reach it.
    EXPECT_FALSE(query->locate(QStringLiteral("intid"), 16));
    query->open(); // the filter stays across opens
    EXPECT_EQ(query->rowCount(), 5);
    query->clearFilter();
    EXPECT_EQ(query->rowCount(), 25);
}

TEST_F(QueryTest, EmptyResultIsAtBothEnds)
{
    // generate_series(1, 0) yields no rows.
    query->setParam(QStringLiteral("ultimo"), 0);
    query->open();
    EXPECT_TRUE(query->isEmpty());
    EXPECT_TRUE(query->bof());
    EXPECT_TRUE(query->eof());
    EXPECT_EQ(query->recNo(), 0);
    // On an empty result a known column gives a null value instead of throwing, and the moves
    // below do nothing.
    EXPECT_TRUE(query->value(QStringLiteral("intid")).isNull());
    query->next();
    query->prior();
    EXPECT_EQ(query->moveBy(3), 0);
}

TEST_F(QueryTest, ParametersSurviveAChangeOfText)
{
    query->setSql(QStringLiteral("select :ultimo + 1 as v"));
    query->open();
    EXPECT_EQ(query->intValue(QStringLiteral("v")), 26);
    // New text without :ultimo drops that parameter's value and closes the query.
    query->setSql(QStringLiteral("select :outro as v"));
    EXPECT_FALSE(query->isParamSet(QStringLiteral("ultimo")));
    EXPECT_FALSE(query->isOpen());
}

TEST_F(QueryTest, ExecuteReportsChangedRows)
{
    session->exec(QStringLiteral("create temporary table t as select generate_series(1, 10) n"));
    Query del(session.get());
    del.setSql(QStringLiteral("delete from t where n > :limite"));
    del.setParam(QStringLiteral("limite"), 7);
    // Rows 8, 9 and 10 of the ten exceed 7, so execute reports 3 changed rows.
    EXPECT_EQ(del.execute(), 3);
}

} // namespace
