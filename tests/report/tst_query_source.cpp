// SPDX-License-Identifier: GPL-3.0-or-later
// The data layer's dataset read as a report row source (rows from a fake connection).

#include "report/MemoryRowSource.h"
#include "report/ReportContext.h"
#include "report/ReportEngine.h"
#include "report/data/QueryRowSource.h"

#include "Query.h"
#include "SqlExecutor.h"

#include <QTest>

using namespace orvel;

namespace {

/// Answers every statement with the same in-memory rows.
class FakeConnection : public data::SqlExecutor
{
public:
    explicit FakeConnection(int rows)
        : m_rows(rows)
    {
    }
    // Ignores the statement and parameters. Each call rebuilds the same m_rows rows.
    data::Result exec(const QString &, const data::Params & = {}) override
    {
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < m_rows; ++i) {
            // Row i has protocol 1000+i and sector i/2, so rows 0 and 1 share "Setor 0" and rows 2
            // and 3 share "Setor 1". Its date is 5 March 2007 plus i days, and the observation is
            // null on odd rows.
            rows.push_back({qlonglong(1000 + i), QStringLiteral("Setor %1").arg(i / 2),
                            QDate(2007, 3, 5).addDays(i),
                            i % 2 ? QVariant() : QVariant(QStringLiteral("obs"))});
        }
        // Column names and types follow the same order as the values in each row.
        return data::Result({QStringLiteral("intNumeroProtocolo"), QStringLiteral("strsetor"),
                             QStringLiteral("dtaenvio"), QStringLiteral("strobservacao")},
                            {data::FieldType::Integer, data::FieldType::String, data::FieldType::Date,
                             data::FieldType::String},
                            std::move(rows));
    }

private:
    int m_rows;
};

} // namespace

class QuerySourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTypedRowsInOrder();
    void emptyDatasetIsAtEnd();
    void filteredDatasetGivesVisibleRowsOnly();
    void reportOverAQuery();
};

void QuerySourceTest::readsTypedRowsInOrder()
{
    FakeConnection connection(3);
    data::Query query(&connection);
    query.setSql(QStringLiteral("select ..."));
    query.open();
    // This constructor doesn't own the query, which must stay open while the source is read.
    report::QueryRowSource source(query);
    QCOMPARE(source.rowCount(), 3);
    // The field lookup ignores case: the upper-case name finds column 0.
    QCOMPARE(source.fieldIndex(QStringLiteral("INTNUMEROPROTOCOLO")), 0);
    QStringList seen;
    for (source.first(); !source.eof(); source.next()) {
        // The integer column comes through as a 64-bit value, not converted to text.
        QCOMPARE(source.value(0).typeId(), int(QMetaType::LongLong));
        QCOMPARE(source.value(QStringLiteral("dtaenvio")).typeId(), int(QMetaType::QDate));
        seen << source.value(QStringLiteral("intnumeroprotocolo")).toString();
    }
    QCOMPARE(seen, QStringList({QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1002")}));
    // Once the source is at the end, value() gives an invalid QVariant instead of a row's data.
    QVERIFY(!source.value(0).isValid());                      // at the end
    QVERIFY(!source.value(QStringLiteral("nada")).isValid()); // unknown field: null, no exception
    // first() rewinds, so the same source can be walked more than once.
    source.first();                                           // and again from the top
    QCOMPARE(source.value(0).toLongLong(), 1000);
}

void QuerySourceTest::emptyDatasetIsAtEnd()
{
    FakeConnection connection(0);
    auto query = std::make_unique<data::Query>(&connection);
    query->setSql(QStringLiteral("select ..."));
    query->open();
    // Ownership of the query moves into the source, which keeps it alive for as long as it reads.
    report::QueryRowSource source(std::move(query)); // owns the dataset, as a sub-list does
    // With zero rows, first() leaves the source already at the end.
    source.first();
    QVERIFY(source.eof());
    // The four column names are still known from the result even when it has no rows.
    QCOMPARE(source.fieldNames().size(), 4);
}

void QuerySourceTest::filteredDatasetGivesVisibleRowsOnly()
{
    FakeConnection connection(6);
    data::Query query(&connection);
    query.setSql(QStringLiteral("select ..."));
    // Keeps even protocol numbers: of 1000 to 1005 that is 1000, 1002 and 1004, so three rows.
    query.setFilter([](const data::RowRef &row) {
        return row.value(QStringLiteral("intnumeroprotocolo")).toInt() % 2 == 0;
    });
    query.open();
    report::QueryRowSource source(query);
    int count = 0;
    for (source.first(); !source.eof(); source.next()) {
        QCOMPARE(source.value(0).toLongLong() % 2, 0);
        ++count;
    }
    QCOMPARE(count, 3);
}

void QuerySourceTest::reportOverAQuery()
{
    FakeConnection connection(4);
    data::Query query(&connection);
    query.setSql(QStringLiteral("select ..."));
    query.open();
    report::Report r;
    report::ReportGroup group;
    // Grouping by sector splits the four rows into "Setor 0" (rows 0 and 1) and "Setor 1" (rows 2
    // and 3).
    group.keys = {QStringLiteral("strsetor")};
    group.footer.height = 5;
    group.footer.add(
        report::ReportItem::computed([](const report::ReportContext &c) { return c.count(); }, 0, 0)
            .named(QStringLiteral("count")));
    r.groups.push_back(group);
    r.detail.height = 5;
    r.detail.add(
        report::ReportItem::dataField(QStringLiteral("dtaenvio"), 0, 0).named(QStringLiteral("date")));
    report::QueryRowSource source(query);
    report::ReportEngine engine(r);
    const report::Document doc = engine.layout(source);
    const auto &page = doc.pages.front();
    QCOMPARE(page.textsNamed(QStringLiteral("date")).size(), std::size_t(4));
    // The first row's date, 2007-03-05, is printed day first as "05/03/2007".
    QCOMPARE(page.textsNamed(QStringLiteral("date")).front().text, QStringLiteral("05/03/2007"));
    // One footer per sector group, so two count texts on the page.
    QCOMPARE(page.textsNamed(QStringLiteral("count")).size(), std::size_t(2));
}

QTEST_MAIN(QuerySourceTest)
#include "tst_query_source.moc"
