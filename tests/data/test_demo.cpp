// SPDX-License-Identifier: GPL-3.0-or-later
// The demo data and the synthetic court: each demo login finds work in its windows, every demo
// template composes, and protocols, movements and the reference tables agree the way the server
// functions keep them, in the demo and in a court generated in several batches.

#include "DatabaseError.h"
#include "DbFixture.h"
#include "PgDirectory.h"
#include "SchemaInstaller.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

using namespace orvel::data;
using orvel::test::DbTest;
using orvel::test::TestDatabase;

namespace {

/// What the server functions guarantee for every process and document: the reference rows name
/// the newest protocol and movement, every movement belongs to a protocol of its own item, and no
/// protocol was sent before the previous one of its item was received.
void expectConsistentHistories(Connection &c)
{
    // Each check pairs a label with a query that counts rows breaking one rule. "is distinct from"
    // also catches a NULL on either side: a reference naming nothing while protocols exist, or
    // naming one where none exist. Sorting by id after the date makes "newest" unique when two
    // rows share a timestamp. In the lag checks the first protocol of an item has no previous
    // receipt, so the comparison is NULL and the row is not counted.
    struct Check
    {
        const char *what;
        const char *sql; // counts the offending rows
    } checks[] = {
        {"reference names the newest protocol",
         "select count(*) from tblprocessoreferencia r where r.intprotocoloid is distinct from "
         "(select p.intprotocoloid from tblprotocolo p where p.intprocessoid = r.intprocessoid "
         "order by p.dtaenvio desc, p.intprotocoloid desc limit 1)"},
        {"reference names the newest protocol's destination",
         "select count(*) from tblprocessoreferencia r join tblprotocolo p on p.intprotocoloid = "
         "r.intprotocoloid where r.intsetordestinoatualid is distinct from p.intsetordestinoid"},
        {"reference names the newest movement",
         "select count(*) from tblprocessoreferencia r where r.intmovimentacaoid is distinct from "
         "(select m.intmovimentacaoid from tblmovimentacao m where m.intprocessoid = r.intprocessoid "
         "order by m.dtamovimentacao desc, m.intmovimentacaoid desc limit 1)"},
        {"every process has its reference row",
         "select count(*) from tblprocesso p where not exists (select 1 from tblprocessoreferencia r "
         "where r.intprocessoid = p.intprocessoid)"},
        {"movements belong to protocols of their own process",
         "select count(*) from tblmovimentacao m join tblprotocolo p on p.intprotocoloid = "
         "m.intprotocoloid where p.intprocessoid <> m.intprocessoid"},
        {"no process protocol sent before the previous one was received",
         "select count(*) from (select dtaenvio, lag(dtarecebimento) over (partition by intprocessoid "
         "order by dtaenvio, intprotocoloid) as anterior from tblprotocolo) x where x.dtaenvio < x.anterior"},
        {"received process protocols have their receipt after the send",
         "select count(*) from tblprotocolo where intstatusprotocoloid = 2 and not dtarecebimento >= "
         "dtaenvio"},
        {"protocols awaiting receipt have no receipt",
         "select count(*) from tblprotocolo where intstatusprotocoloid in (1, 3) and dtarecebimento is not "
         "null"},
        {"document reference names the newest protocol",
         "select count(*) from tbldocumentoreferencia r where r.intdocumentoprotocoloid is distinct from "
         "(select p.intdocumentoprotocoloid from tbldocumentoprotocolo p where p.intdocumentoid = "
         "r.intdocumentoid order by p.dtaenvio desc, p.intdocumentoprotocoloid desc limit 1)"},
        {"every document has its reference row",
         "select count(*) from tbldocumento d where not exists (select 1 from tbldocumentoreferencia r "
         "where r.intdocumentoid = d.intdocumentoid)"},
        {"no document protocol sent before the previous one was received",
         "select count(*) from (select dtaenvio, lag(dtarecebimento) over (partition by intdocumentoid "
         "order by dtaenvio, intdocumentoprotocoloid) as anterior from tbldocumentoprotocolo) x "
         "where x.dtaenvio < x.anterior"},
        {"party ids never meet registration numbers", "select count(*) from (select intmatriculaid from "
                                                      "viewfuncionario group by 1 having count(*) > 1) d"},
    };
    // EXPECT keeps going after a failure, so every broken rule is reported in one run, each with
    // its label.
    for (const Check &check : checks)
        EXPECT_EQ(c.scalar(QString::fromLatin1(check.sql)).toInt(), 0) << check.what;
}

// A fixture with nothing of its own over the shared demo databases.
class DemoTest : public DbTest
{
};

TEST_F(DemoTest, EachLoginFindsWorkInItsWindows)
{
    // atLeast is the minimum count a case needs. Every case here needs one matching row.
    struct Case
    {
        const char *what;
        const char *sql; // a count
        int atLeast;
    } cases[] = {
        {"1003: processes to receive in 1400",
         "select count(*) from viewprocesso where intstatusprotocoloid = 1 and intsetordestinoid = 1400", 1},
        {"1004: processes to receive in 1356",
         "select count(*) from viewprocesso where intstatusprotocoloid = 1 and intsetordestinoid = 1356", 1},
        {"1001: processes to receive in 1325",
         "select count(*) from viewprocesso where intstatusprotocoloid = 1 and intsetordestinoid = 1325", 1},
        {"1001: a process received in 1325 days ago",
         "select count(*) from viewprocesso where intstatusprotocoloid = 2 and intsetordestinoid = 1325 "
         "and dtarecebimento < current_date",
         1},
        {"1002: dispatches from 1344 still to cancel",
         "select count(*) from viewprocesso where intstatusprotocoloid = 1 and intsetororigemid = 1344", 1},
        {"1002: processes in 1344 to move",
         "select count(*) from viewprocesso where intstatusprotocoloid = 2 and intsetordestinoid = 1344", 1},
        {"1004: documents to receive in 1356",
         "select count(*) from viewdocumento where intstatusprotocoloid = 1 and intsetordestinoid = 1356", 1},
        {"1003: documents to receive in 1400",
         "select count(*) from viewdocumento where intstatusprotocoloid = 1 and intsetordestinoid = 1400", 1},
        {"1004: a distribution to acknowledge",
         "select count(*) from tbldistribuicao d join tblfuncionario f on f.intmatriculaid = "
         "d.intfuncionarioorigemid join tblprocesso p on p.intprocessoid = d.intprocessoid join "
         "tbltipoassunto t "
         "on t.inttipoassuntoid = p.inttipoassuntoid where d.intfuncionariodestinoid = 1004 and d.intsetorid "
         "= "
         "1356 and d.dtarecebimento is null",
         1},
        {"1004: a distribution acknowledged, to dispatch back",
         "select count(*) from tbldistribuicao d join tblfuncionario f on f.intmatriculaid = "
         "d.intfuncionarioorigemid join tblprocesso p on p.intprocessoid = d.intprocessoid join "
         "tbltipoassunto t "
         "on t.inttipoassuntoid = p.inttipoassuntoid where d.intfuncionariodestinoid = 1004 and d.intsetorid "
         "= "
         "1356 and d.dtarecebimento is not null and d.dtadevolucao is null",
         1},
        {"1004: a distribution dispatched back",
         "select count(*) from tbldistribuicao d join tblfuncionario f on f.intmatriculaid = "
         "d.intfuncionarioorigemid where d.intfuncionariodestinoid = 1004 and d.intsetorid = 1356 and "
         "d.dtadevolucao is not null",
         1},
        {"1356: a process distributed, dispatched back and sent on to another sector",
         "select count(*) from tbldistribuicao d join tblprotocolo p on p.intprocessoid = d.intprocessoid "
         "and p.intsetororigemid = 1356 and p.dtarecebimento > d.dtadevolucao where d.intsetorid = 1356",
         1},
        {"a dispatch from 1356 in the current month, not in the future",
         "select count(*) from tblprotocolo where intsetororigemid = 1356 and dtaenvio >= "
         "date_trunc('month', localtimestamp) and dtaenvio <= localtimestamp",
         1},
        {"an active sector without a configuration row",
         "select count(*) from viewsetor s where bolregistroinativo = 'N' and not exists (select 1 from "
         "tblconfiguracao c where c.intsetorid = s.intsetorid)",
         1},
        {"a user with an empty password",
         "select count(*) from tblusuario where trim(coalesce(strpassword, '')) = ''", 1},
        {"a process with five parties",
         "select count(*) from (select intprocessoid from tblprocessorequerente group by 1 "
         "having count(*) >= 5) x",
         1},
        {"a process with 200 movements, received in 1400",
         "select count(*) from viewprocesso v where intstatusprotocoloid = 2 and intsetordestinoid = 1400 "
         "and (select count(*) from tblmovimentacao m where m.intprocessoid = v.intprocessoid) >= 200",
         1},
        {"a cancelled dispatch re-issued", "select count(*) from tblprotocolo where intstatusprotocoloid = 3",
         1},
    };
    // The queries run as the program's login, so a view or table that login cannot read fails here
    // too, as a thrown error.
    for (const Case &c : cases)
        EXPECT_GE(session->scalar(QString::fromLatin1(c.sql)).toInt(), c.atLeast) << c.what;

    // The demo logins of the README, and the user that cannot log on.
    EXPECT_EQ(
        session
            ->scalar(QStringLiteral(
                "select count(*) from tblusuario where intmatriculaid in (1001, 1002, 1003, 1004, 1005) "
                "and strpassword <> ''"))
            .toInt(),
        5);
}

TEST_F(DemoTest, ProtocolsMovementsAndReferencesAgree)
{
    // The checks run on the superuser connection.
    expectConsistentHistories(*admin);
}

// Composing runs a database variable's query (database "O" here, "N" on the directory) and asks
// a typed value for every other marker; a typed variable left with a database letter would run an
// empty query and end the composition. Every marker of every demo template must get through.
TEST_F(DemoTest, EveryTemplateComposes)
{
    // Variables whose database letter is "N" run on this directory connection; those with "O" run
    // on the session.
    PgDirectory directory(db().directory());
    directory.open();
    // The lowest document that has a recipient gives the document-based queries a real row to
    // read.
    const int document =
        session
            ->scalar(QStringLiteral(
                "select min(intdocumentoid) from tbldocumento where intdestinatarioid is not null"))
            .toInt();
    // min() over no rows is NULL, which toInt() turns into 0, so missing demo documents stop the
    // test here.
    ASSERT_GT(document, 0);
    const Result templates = session->exec(
        QStringLiteral("select strtitulo, txtdocumentomodelo from tbldocumentomodelo order by strtitulo"));
    ASSERT_GE(templates.rowCount(), 4);
    // A marker is <<name>> with no angle brackets or line breaks inside; capture 1 is the name
    // looked up in tbldocumentovariavel.
    static const QRegularExpression marker(QStringLiteral("<<([^<>\\r\\n]+)>>"));
    for (int t = 0; t < templates.rowCount(); ++t) {
        const QString title = templates.value(t, 0).toString();
        auto it = marker.globalMatch(templates.value(t, 1).toString());
        int markers = 0;
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            ++markers;
            // Each failure inside the loop is labelled with its template title and marker name.
            SCOPED_TRACE(QString(title + QStringLiteral(": ") + name).toStdString());
            const Result variable =
                session->exec(QStringLiteral("select boltipo, strsql, strbanco from tbldocumentovariavel "
                                             "where strdocumentovariavel = :n"),
                              Params{{QStringLiteral("n"), name}});
            // No variable row means the marker asks the user for a typed value, so there is no
            // query to run.
            if (variable.rowCount() == 0)
                continue; // not a variable: typed
            const QString banco = variable.value(0, 2).toString();
            const QString sql = variable.value(0, 1).toString();
            // For a typed variable (boltipo "N"), a database letter is an error: composing would
            // run its empty query and stop.
            if (variable.value(0, 0).toString() == u"N") {
                EXPECT_TRUE(banco != u"O" && banco != u"N")
                    << "a typed variable names database " << banco.toStdString();
                continue;
            }
            // The query runs with fixed sample values for county, sector, body and document; it
            // only has to run without error.
            if (banco == u"O") {
                EXPECT_NO_THROW(session->exec(sql, Params{{QStringLiteral("intmunicipiocomarcaid"), 1},
                                                          {QStringLiteral("intsetorid"), 1344},
                                                          {QStringLiteral("intorgaoid"), 1},
                                                          {QStringLiteral("intdocumentoid"), document}}));
            } else if (banco == u"N") {
                // Directory queries get a signatory and a recipient registration number from the
                // demo data.
                EXPECT_NO_THROW(directory.exec(sql, Params{{QStringLiteral("intsignatarioid"), 1007},
                                                           {QStringLiteral("intdestinatarioid"), 1004}}));
            }
        }
        // A template with no markers at all fails, since it would exercise none of the
        // composition.
        EXPECT_GT(markers, 0) << title.toStdString();
    }
}

// A court generated in batches reads as one: the numbers continue, the batches' processes follow
// each other in time, everything agrees as the server functions would leave it, and the progress
// told after each batch ends at the total with nothing left.
class GeneratorTest : public DbTest
{
};

TEST_F(GeneratorTest, BatchesMakeOneConsistentCourt)
{
    // generateCourt also writes employees to the directory database, so it needs a superuser
    // connection there.
    Connection directory(db().superuser(TestDatabase::Kind::Directory));
    directory.open();
    // The counts, last id and sequence are taken first, so every expectation below is a delta over
    // whatever the demo already holds.
    const int processesBefore = admin->scalar(QStringLiteral("select count(*) from tblprocesso")).toInt();
    const int lastBefore =
        admin->scalar(QStringLiteral("select max(intprocessoid) from tblprocesso")).toInt();
    const int sequenceBefore =
        admin->scalar(QStringLiteral("select intsequenciaid from tblsequencia")).toInt();
    const int documentsBefore =
        admin->scalar(QStringLiteral("select count(*) from tbldocumento where intsetordestinoid is null"))
            .toInt();

    std::vector<SchemaInstaller::GenerateProgress> told;
    // The checks below show the meaning of the arguments: 250 processes, 40 documents with no
    // destination sector, a progress callback, and batches of 100.
    SchemaInstaller::generateCourt(
        *admin, directory, 250, 40, [&](const SchemaInstaller::GenerateProgress &p) { told.push_back(p); },
        100);

    EXPECT_EQ(admin->scalar(QStringLiteral("select count(*) from tblprocesso")).toInt(),
              processesBefore + 250);
    EXPECT_EQ(admin->scalar(QStringLiteral("select intsequenciaid from tblsequencia")).toInt(),
              sequenceBefore + 250);
    EXPECT_EQ(
        admin->scalar(QStringLiteral("select count(*) from tbldocumento where intsetordestinoid is null"))
            .toInt(),
        documentsBefore + 40);
    // Batch 1 covers the oldest share of the six years, batch 3 the newest.
    const Params ids{{QStringLiteral("a"), lastBefore}};
    // With lastBefore = 1000, batch 1 is ids 1001–1100 and batch 3 is ids 1201–1250. The newest
    // entry of batch 1 must come before the oldest entry of batch 3.
    EXPECT_LT(admin
                  ->scalar(QStringLiteral("select max(dtaentrada) from tblprocesso where intprocessoid "
                                          "between :a + 1 and :a + 100"),
                           ids)
                  .toDateTime(),
              admin
                  ->scalar(QStringLiteral("select min(dtaentrada) from tblprocesso where intprocessoid "
                                          "> :a + 200"),
                           ids)
                  .toDateTime());
    // The oldest new process must lie more than five years back, so the batches spread over the
    // whole span instead of bunching near now.
    EXPECT_LT(
        admin->scalar(QStringLiteral("select min(dtaentrada) from tblprocesso where intprocessoid > :a"), ids)
            .toDateTime(),
        QDateTime::currentDateTime().addYears(-5));
    // New external parties are numbered above the registration numbers.
    EXPECT_EQ(
        admin->scalar(QStringLiteral("select count(*) from tblrequerente where intrequerenteid < 900000000"))
            .toInt(),
        0);
    // The whole database, demo rows included, must still satisfy every rule after the batches.
    expectConsistentHistories(*admin);
    // The directory knows every synthetic employee the application database names.
    const int employees =
        admin->scalar(QStringLiteral("select count(*) from tblfuncionario where intmatriculaid > 500000"))
            .toInt();
    // The test expects exactly 200 employees numbered above 500000 for this call.
    EXPECT_EQ(employees, 200);
    // The directory view must list the same number, so every employee the application database
    // names can be looked up there.
    EXPECT_EQ(
        directory.scalar(QStringLiteral("select count(*) from vw_funcionario where intmatriculaid > 500000"))
            .toInt(),
        employees);

    // Told: the start, after each batch, then the directory and the statistics.
    std::vector<qint64> batches;
    // Entries with total 0 are the later directory and statistics steps; only entries with a
    // positive total count as batch progress.
    for (const auto &p : told) {
        if (p.total > 0)
            batches.push_back(p.done);
    }
    // 250 in batches of 100: the start at 0, then 100, 200, and 250 after a last batch of 50.
    EXPECT_EQ(batches, (std::vector<qint64>{0, 100, 200, 250}));
    // Searching from the end finds the final batch report, which comes before the steps with total
    // 0.
    const auto last = std::find_if(told.rbegin(), told.rend(), [](const auto &p) { return p.total > 0; });
    ASSERT_NE(last, told.rend());
    // At the final batch nothing remains, so the time estimate is exactly 0.
    EXPECT_EQ(last->remainingMs, 0);
    // The text shows done of total and the percentage.
    EXPECT_TRUE(last->text().contains(QStringLiteral("250 de 250 (100%)"))) << last->text().toStdString();
    // The very last report is the statistics step, which comes after the directory step.
    EXPECT_TRUE(told.back().text().contains(QStringLiteral("estatísticas")))
        << told.back().text().toStdString();
}

} // namespace
