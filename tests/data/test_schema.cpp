// SPDX-License-Identifier: GPL-3.0-or-later
// The application database as the program's statements see it: views and their columns, the
// fixed rows, the helper functions, the session login's rights and the installer.

#include "DatabaseError.h"
#include "DbFixture.h"
#include "SchemaInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

using namespace orvel::data;
using orvel::test::DbTest;

namespace {

// Checks the database schema from the program's side, using the fixture's session connection for
// ordinary work and admin for setup and installation. columnsOf reads a relation's column names
// from an empty select, and kRelations lists, for each table or view, the columns the program
// reads. Further tests cover flag column types, fixed catalogue rows, helper SQL functions, an
// updatable view, delete and key rules, the session login's rights and per-connection temporary
// tables. The installer tests check that a repeated install changes nothing and that a newer
// recorded version is refused. They also upgrade an older schema built in a scratch database, and
// set login passwords without their text reaching the statement as SQL.
class SchemaTest : public DbTest
{
protected:
    QSet<QString> columnsOf(const QString &relation)
    {
        // limit 0 returns no rows but still describes every column, so only the names are read;
        // they are lowered because every list in kRelations is lowercase.
        const Result r =
            session->exec(QStringLiteral("select * from ") + relation + QStringLiteral(" limit 0"));
        QSet<QString> names;
        for (int c = 0; c < r.columnCount(); ++c)
            names.insert(r.columnName(c).toLower());
        return names;
    }
};

// One entry of kRelations: the relation to select from and the columns the program reads from it.
struct Relation
{
    const char *name;
    const char *columns; // blank separated
};

// Every column the windows and reports read from each view and table.
const Relation kRelations[] = {
    {"viewsetor", "intsetorid strsetor bolregistroinativo"},
    {"tblsetor", "intsetorid strsetor"},
    {"tblorgao", "intorgaoid strorgao"},
    {"viewmunicipio", "intmunicipioid strmunicipio"},
    {"tblmunicipio", "intmunicipioid strmunicipio"},
    {"tbltipoassunto", "inttipoassuntoid strtipoassunto"},
    {"tbltipomovimentacao",
     "inttipomovimentacaoid strtipomovimentacao bolautomatica bolgeraprotocolo intstatusprocessoid "
     "bolprazo boldistribuicao"},
    {"tblstatusprocesso", "intstatusprocessoid strstatusprocesso"},
    {"tbltipodocumento", "inttipodocumentoid strtipodocumento boldocumento"},
    {"tbljuiz", "intjuizid strjuiz"},
    {"tblusuario", "intmatriculaid strusuario strpassword strsenhamd5"},
    {"tblperfil", "intperfilid strperfil"},
    {"tblusuarioperfil", "intusuarioid intperfilid"},
    {"tblconfiguracao", "intconfiguracaoid intsetorid intnumerodocumento strabreveaturasetor dtainstalacao"},
    {"tblsequencia", "intsequenciaid intano"},
    {"tblfuncionario", "intmatriculaid strfuncionario bolfuncionario"},
    {"viewfuncionario", "intmatriculaid strfuncionario bolfuncionario"},
    {"tblprocesso",
     "intprocessoid intnumeroprotocolo intorgaoid dtaentrada dtaprocesso inttipoassuntoid "
     "inttipodocumentoid strnumerodocumento intmunicipiocomarcaid strobjeto strobservacao intsetorid "
     "intstatusprocessoid"},
    {"tblprotocolo",
     "intprotocoloid intprocessoid dtaenvio intsetororigemid intfuncionarioorigemid dtarecebimento "
     "intsetordestinoid intfuncionariodestinoid intstatusprotocoloid"},
    {"tblmovimentacao",
     "intmovimentacaoid intprocessoid inttipomovimentacaoid dtamovimentacao strmovimentacao intsetorid "
     "intprotocoloid intjuizid dtaprazo"},
    {"tblprocessorequerente",
     "intprocessorequerenteid intprocessoid intmatriculaid intrequerenteid inttipoparticipacaoid"},
    {"tblrequerente", "intrequerenteid strrequerente bolfuncionario"},
    {"tbltipoparticipacao", "inttipoparticipacaoid strtipoparticipacao bolativopassivo"},
    {"tbltipoassuntotipoparticipacao", "inttipoassuntoid inttipoparticipacaoid"},
    {"tblprocessoreferencia", "intprocessoid intprotocoloid intmovimentacaoid"},
    {"viewprocesso",
     "intprocessoid intnumeroprotocolo intorgaoid strorgao dtaentrada dtaprocesso inttipoassuntoid "
     "strtipoassunto strtipodocumento strnumerodocumento strmunicipio strobjeto strobservacao "
     "intstatusprocessoid strstatusprocesso intprotocoloid intstatusprotocoloid dtaenvio dtarecebimento "
     "intsetororigemid strsetororigem strfuncionarioorigem intsetordestinoid strsetordestino "
     "strfuncionariodestino strtipomovimentacao dtamovimentacao strparte"},
    {"viewprotocolo",
     "intprotocoloid intprocessoid dtaenvio dtarecebimento intsetororigemid strsetororigem "
     "strfuncionarioorigem intsetordestinoid strsetordestino strfuncionariodestino intstatusprotocoloid "
     "strstatusprotocolo"},
    {"viewmovimentacao",
     "intmovimentacaoid intprocessoid inttipomovimentacaoid dtamovimentacao strmovimentacao intsetorid "
     "intprotocoloid intjuizid dtaprazo strtipomovimentacao bolautomatica intsetordestinoid "
     "strsetordestino strjuiz"},
    {"viewprocessorequerente",
     "intprocessorequerenteid intprocessoid intmatriculaid strfuncionario bolfuncionario "
     "strtipoparticipacao intnumeroprotocolo dtaentrada strorgao strtipoassunto strtipodocumento "
     "strnumerodocumento strmunicipio strstatusprocesso intprotocoloid dtaenvio intsetororigemid "
     "strsetororigem intsetordestinoid strsetordestino"},
    {"tbldistribuicao",
     "intdistribuicaoid intprocessoid dtadistribuicao intfuncionarioorigemid intfuncionariodestinoid "
     "intsetorid dtarecebimento dtadevolucao"},
    {"tbldocumento",
     "intdocumentoid strnumerodocumento dtacriacao inttipodocumentoid intmunicipiocomarcaid "
     "intmunicipiotermoid intstatusdocumentoid strobservacao bolsegredo intsetorid intorgaoid "
     "txtdocumento strtitulo intdestinatarioid intsignatarioid intsetordestinoid "
     "intdocumentotipoassuntoid"},
    {"tbldocumentorequerente", "intdocumentorequerenteid intdocumentoid intmatriculaid"},
    {"tbldocumentosetor", "intdocumentoid intsetorid strmotivo"},
    {"tbldocumentoprotocolo",
     "intdocumentoprotocoloid intdocumentoid dtaenvio intsetororigemid intsetordestinoid dtarecebimento "
     "intfuncionariodestinoid intstatusprotocoloid"},
    {"tbldocumentomovimentacao",
     "intdocumentomovimentacaoid intdocumentoid intdocumentotipomovimentacaoid dtamovimentacao "
     "strmovimentacao intsetorid intdocumentoprotocoloid"},
    {"tbldocumentotipomovimentacao",
     "intdocumentotipomovimentacaoid strtipomovimentacao bolautomatica bolgeraprotocolo "
     "intstatusdocumentoid"},
    {"tbldocumentotipoassunto", "intdocumentotipoassuntoid strdocumentotipoassunto"},
    {"tbldocumentogrupo", "intdocumentogrupoid strgrupo strobservacao"},
    {"tbldocumentomodelo", "intdocumentomodeloid intgrupoid strtitulo strobservacao txtdocumentomodelo"},
    {"tbldocumentovariavel",
     "intdocumentovariavelid strdocumentovariavel boltipo bolmultiplo strsql strbanco"},
    {"viewdocumento",
     "intdocumentoid strnumerodocumento dtacriacao strtitulo strobservacao strdocumento intsetorid "
     "strsetor strtipodocumento strorgao strmunicipio strdocumentotipoassunto strstatusdocumento "
     "strdestinatario strsignatario intdocumentoprotocoloid intstatusprotocoloid dtaenvio dtarecebimento "
     "intsetororigemid strsetororigem intsetordestinoid strsetordestino strfuncionarioorigem "
     "strfuncionariodestino strtipomovimentacao dtamovimentacao strsetororigeminicial "
     "strsetordestinoinicial"},
    {"viewdocumentoprotocolo",
     "intdocumentoid dtaenvio intsetordestinoid strsetororigem strfuncionarioorigem dtarecebimento "
     "strsetordestino strfuncionariodestino intstatusprotocoloid strstatusprotocolo"},
    {"viewdocumentomovimentacao",
     "intdocumentomovimentacaoid intdocumentoid intdocumentotipomovimentacaoid dtamovimentacao "
     "strtipomovimentacao strmovimentacao intsetorid intsetordestinoid strsetordestino bolautomatica"},
    {"viewdocumentorequerente",
     "intdocumentorequerenteid intdocumentoid intmatriculaid strfuncionario bolfuncionario "
     "strnumerodocumento strtipodocumento strorgao intsetorid intsetordestinoid strsetordestino "
     "strsetororigeminicial strsetordestinoinicial strstatusdocumento"},
    {"viewdocumentofuncionario", "intmatriculaid strfuncionario"},
};

TEST_F(SchemaTest, EveryRelationOffersEveryColumnTheProgramReads)
{
    for (const Relation &rel : kRelations) {
        const QString name = QString::fromLatin1(rel.name);
        QSet<QString> have;
        // A relation that cannot be queried at all is reported once and skipped, so the remaining
        // relations are still checked.
        try {
            have = columnsOf(name);
        } catch (const DatabaseError &e) {
            ADD_FAILURE() << rel.name << ": " << e.message().toStdString();
            continue;
        }
        // SkipEmptyParts ignores doubled or trailing blanks in the column lists; each missing
        // column is reported with its relation.
        for (const QString &column : QString::fromLatin1(rel.columns).split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(have.contains(column)) << rel.name << " lacks " << column.toStdString();
    }
}

// At least one movement type must hold true and false in its two boolean flags and the letters S
// or N in its two text flags; the other statements need only run without error as the windows
// write them.
TEST_F(SchemaTest, FlagStorages)
{
    // Booleans where the windows compare with true/false, 'S'/'N' text where they compare letters.
    EXPECT_EQ(
        session
                ->scalar(QStringLiteral(
                    "select count(*) from tbltipomovimentacao where bolautomatica = true and "
                    "bolgeraprotocolo = false and bolprazo in ('S','N') and boldistribuicao in ('S','N')"))
                .toInt()
            > 0,
        true);
    EXPECT_NO_THROW(
        session->exec(QStringLiteral("select 1 from tbltipodocumento where boldocumento = true")));
    EXPECT_NO_THROW(session->exec(QStringLiteral("select 1 from viewsetor where bolregistroinativo = 'N'")));
    EXPECT_NO_THROW(session->exec(QStringLiteral("select 1 from tbldocumento where bolsegredo = 'S'")));
    EXPECT_NO_THROW(session->exec(
        QStringLiteral("select 1 from tbldocumentovariavel where boltipo = 'S' and bolmultiplo = 'N'")));
}

TEST_F(SchemaTest, FixedRows)
{
    // Each check pairs a count query with the exact count it must return; a failing check prints
    // its SQL.
    struct Check
    {
        const char *sql;
        int expected;
    } checks[] = {
        {"select count(*) from tbltipomovimentacao where inttipomovimentacaoid in (5, 6, 7)", 3},
        {"select count(*) from tbltipomovimentacao where inttipomovimentacaoid in (5, 6) and bolautomatica",
         2},
        {"select count(*) from tbldocumentotipomovimentacao where intdocumentotipomovimentacaoid in (1, 5, "
         "6, 7, 15)",
         5},
        {"select count(*) from viewprotocolo where false", 0},
        {"select count(*) from tbltipoassunto where inttipoassuntoid = 0", 1},
        {"select count(*) from tbltipodocumento where inttipodocumentoid = 0", 1},
        {"select count(*) from viewmunicipio where intmunicipioid = 1", 1},
        {"select count(*) from tblsequencia", 1},
        {"select count(*) from tblorgao where intorgaoid in (1, 2)", 2},
        {"select count(*) from tblsetor where intsetorid = 123", 0},
        {"select count(*) from tblperfil where strperfil in ('roldbperivoadministracao', "
         "'roldbperivocadastrodocumento', 'roldbperivocadastroprocesso', "
         "'roldbperivocadastroprocessoexcepcional', 'roldbperivocancelarprotocolo', "
         "'roldbperivocancelarprotocolodocumento', 'roldbperivomovimentar', "
         "'roldbperivomovimentardocumento', 'roldbperivoreceber', 'roldbperivoreceberdocumento')",
         10},
    };
    for (const Check &c : checks)
        EXPECT_EQ(session->scalar(QString::fromLatin1(c.sql)).toInt(), c.expected) << c.sql;

    const Result statuses = session->exec(
        QStringLiteral("select intstatusprotocoloid, strstatusprotocolo from tblstatusprotocolo order by 1"));
    // The three lowest status ids must be exactly 1, 2 and 3, each with a non-blank label; further
    // rows are allowed.
    ASSERT_GE(statuses.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(statuses.value(r, 0).toInt(), r + 1);
        EXPECT_FALSE(statuses.value(r, 1).toString().trimmed().isEmpty());
    }
}

TEST_F(SchemaTest, HelperFunctions)
{
    // isnull is a helper the schema supplies: with no row for sector -1, max is null, null + 1
    // stays null, and the second argument 0 comes back.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select isnull(max(intnumerodocumento)+1,0) from "
                                          "tblconfiguracao where intsetorid = -1"))
                  .toInt(),
              0);
    EXPECT_EQ(session->scalar(QStringLiteral("select isnull(count(*), 0) from tblsetor")).toInt() > 0, true);
    EXPECT_EQ(session->scalar(QStringLiteral("select isnull(cast(null as text), 'x')")).toString(),
              QStringLiteral("x"));
    // GetDate must agree with the server clock within 5 seconds, which leaves room for the time
    // between the two queries.
    const QDateTime now = session->serverNow();
    const QDateTime getdate = session->scalar(QStringLiteral("select GetDate()")).toDateTime();
    EXPECT_LT(qAbs(now.secsTo(getdate)), 5);
    // The accent-free text that the choosers compare on both sides.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select to_ascii(:t)"),
                           Params{{QStringLiteral("t"), QStringLiteral("Conceição Ação Pêssego Úrsula àÀ")}})
                  .toString(),
              QStringLiteral("Conceicao Acao Pessego Ursula aA"));
    // Stripping accents on both sides lets the pattern '%jose%' match 'JOSÉ', and ilike ignores
    // the case.
    EXPECT_TRUE(session->scalar(QStringLiteral("select to_ascii('JOSÉ') ilike to_ascii('%jose%')")).toBool());
}

TEST_F(SchemaTest, MunicipalityViewAcceptsTheCatalogueUpdate)
{
    // Takes the lowest id above 1, so row 1 is left as it is; the name with accents and an
    // apostrophe is passed as a parameter.
    const int id =
        session
            ->scalar(QStringLiteral("select min(intmunicipioid) from viewmunicipio where intmunicipioid > 1"))
            .toInt();
    ASSERT_GT(id, 0);
    session->exec(QStringLiteral("update viewmunicipio set strmunicipio = :strmunicipio where "
                                 "intmunicipioid = :intmunicipioid"),
                  Params{{QStringLiteral("strmunicipio"), QStringLiteral("São João d'Aliança")},
                         {QStringLiteral("intmunicipioid"), id}});
    // The change written through the view must be visible in tblmunicipio itself.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select strmunicipio from tblmunicipio where "
                                          "intmunicipioid = :i"),
                           Params{{QStringLiteral("i"), id}})
                  .toString(),
              QStringLiteral("São João d'Aliança"));
}

TEST_F(SchemaTest, SessionLoginHasOnlyWhatTheProgramNeeds)
{
    // What the program does as "orvelperfil".
    EXPECT_NO_THROW(
        session->exec(QStringLiteral("CREATE TEMPORARY TABLE tblusertemp(struser character varying(50))")));
    // Each of these statements must run for the session login; the update still needs the right to
    // update tblusuario even if no row has id -1.
    EXPECT_NO_THROW(session->exec(QStringLiteral("insert into tblusertemp values ('1002')")));
    EXPECT_NO_THROW(session->exec(QStringLiteral("select * from viewprocesso limit 1")));
    EXPECT_NO_THROW(session->exec(
        QStringLiteral("update tblusuario set strsenhamd5 = md5('x') where intmatriculaid = -1")));
    // What it must not do.
    EXPECT_THROW(session->exec(QStringLiteral("create table public.intrusa (x integer)")), DatabaseError);
    EXPECT_THROW(session->exec(QStringLiteral("drop table tblprocesso")), DatabaseError);
    EXPECT_THROW(session->exec(QStringLiteral("alter table tblprocesso add column x integer")),
                 DatabaseError);
    // The login must own no table in public and be neither a superuser nor allowed to create
    // databases.
    EXPECT_EQ(
        session
            ->scalar(QStringLiteral(
                "select count(*) from pg_tables where tableowner = 'orvelperfil' and schemaname = 'public'"))
            .toInt(),
        0);
    EXPECT_FALSE(session
                     ->scalar(QStringLiteral(
                         "select rolsuper or rolcreatedb from pg_roles where rolname = current_user"))
                     .toBool());
}

TEST_F(SchemaTest, TemporaryTableIsPerConnection)
{
    // A temporary table lives only in the connection that made it, so a second connection opened
    // with the same parameters gets an error when reading it.
    session->exec(QStringLiteral("CREATE TEMPORARY TABLE tblusertemp(struser character varying(50))"));
    Connection other(db().session());
    other.open();
    EXPECT_THROW(other.exec(QStringLiteral("select * from tblusertemp")), DatabaseError);
}

TEST_F(SchemaTest, InstallIsIdempotentAndRefusesANewerSchema)
{
    // The fixture's database must already be at the latest version, so install has nothing to
    // apply and reports the version it found.
    SchemaInstaller installer(*admin);
    const int before = installer.installedVersion();
    EXPECT_EQ(before, SchemaInstaller::latestVersion(SchemaInstaller::Kind::Perivo));
    const auto report = installer.install(SchemaInstaller::Kind::Perivo);
    EXPECT_TRUE(report.applied.isEmpty());
    EXPECT_EQ(report.toVersion, before);
    const int processes = admin->scalar(QStringLiteral("select count(*) from tblprocesso")).toInt();
    installer.loadDemo(SchemaInstaller::Kind::Perivo); // a second load adds nothing
    EXPECT_EQ(admin->scalar(QStringLiteral("select count(*) from tblprocesso")).toInt(), processes);

    // A recorded version above any the installer knows must make install throw, with that version
    // in the message; the row is then removed so later tests see the normal version.
    admin->exec(QStringLiteral("insert into tblversaoesquema (intversao) values (9999)"));
    try {
        installer.install(SchemaInstaller::Kind::Perivo);
        ADD_FAILURE() << "a newer schema was accepted";
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("9999")));
    }
    admin->exec(QStringLiteral("delete from tblversaoesquema where intversao = 9999"));
}

// "Nos Setores" and "Setor de Auditoria" run their statements exactly as written. The audit's
// unqualified intsetordestinoid names viewprocesso's column: the reference table joined beside
// it must not have a column of that name.
TEST_F(SchemaTest, DaysInSectorReportsRunAsWritten)
{
    // Run with qtdias 1, the having clause keeps groups whose latest receipt is at least a day old
    // or that were never received, and the demo must supply at least one.
    const QString nosSetores = QStringLiteral(
        "select intnumeroprotocolo, strorgao, strsetordestino, strsetororigem, "
        "tblmovimentacao.dtamovimentacao,"
        "tbltipoassunto.strtipoassunto, coalesce(Cast( (current_date - cast(Max(dtaRecebimento) as date) ) "
        "as "
        "varchar), 'Processo não recebido.') as intDiasAtraso from viewprocesso, tblmovimentacao,"
        "tblprocessoreferencia, tbltipoassunto where intStatusProtocoloId <> 3 and intStatusProcessoId = 1 "
        "and "
        "tblmovimentacao.intprocessoid=viewprocesso.intprocessoid and "
        "tblprocessoreferencia.intmovimentacaoid = "
        "tblmovimentacao.intmovimentacaoid and viewprocesso.inttipoassuntoid = "
        "tbltipoassunto.inttipoassuntoid "
        "group by intNumeroProtocolo, strOrgao,strsetororigem, tblmovimentacao.dtamovimentacao,"
        "tbltipoassunto.strtipoassunto,strsetordestino having (current_date - cast(Max(dtaRecebimento) as "
        "date) "
        ") >=:qtdias or (current_date - cast(Max(dtaRecebimento) as date) ) is null order by strsetordestino,"
        "(current_date - cast(Max(dtaRecebimento) as date) ) desc, strOrgao desc, intNumeroProtocolo");
    // Same shape as nosSetores plus a final date 72 hours after the movement; the unqualified
    // intsetordestinoid in the where clause limits it to one destination sector.
    const QString auditoria = QStringLiteral(
        "select intnumeroprotocolo, strorgao, strsetordestino, strsetororigem, "
        "tblmovimentacao.dtamovimentacao,"
        "(tblmovimentacao.dtamovimentacao + interval '72 hours') as dtafinal, "
        "tbltipoassunto.strtipoassunto, coalesce(Cast( (current_date - cast(Max(dtaRecebimento) as date) ) "
        "as "
        "varchar), 'Processo não recebido.') as intDiasAtraso from viewprocesso, tblmovimentacao,"
        "tblprocessoreferencia, tbltipoassunto where intStatusProtocoloId <> 3 and intStatusProcessoId = 1 "
        "and intsetordestinoid =:intsetorid and "
        "tblmovimentacao.intprocessoid=viewprocesso.intprocessoid and "
        "tblprocessoreferencia.intmovimentacaoid = "
        "tblmovimentacao.intmovimentacaoid and viewprocesso.inttipoassuntoid = "
        "tbltipoassunto.inttipoassuntoid "
        "group by intNumeroProtocolo, strOrgao, "
        "strsetordestino,strsetororigem,tblmovimentacao.dtamovimentacao,"
        "tbltipoassunto.strtipoassunto having (current_date - cast(Max(dtaRecebimento) as date) "
        ") >=:qtdias or (current_date - cast(Max(dtaRecebimento) as date) ) is null order by strsetororigem, "
        "(current_date - cast(Max(dtaRecebimento) as date) ) desc, strOrgao desc, intNumeroProtocolo");

    EXPECT_GT(session->exec(nosSetores, Params{{QStringLiteral("qtdias"), 1}}).rowCount(), 0);

    Result audit;
    // With qtdias 0 the having clause keeps every group; a never-received process has a null
    // difference, which coalesce turns into the text checked below.
    ASSERT_NO_THROW(audit = session->exec(auditoria, Params{{QStringLiteral("intsetorid"), 1325},
                                                            {QStringLiteral("qtdias"), 0}}));
    // The demo sends the audit one process still to receive and one received days ago.
    ASSERT_GE(audit.rowCount(), 2);
    // Every audit row's destination must be the name of sector 1325, read back from tblsetor.
    const QString audin =
        session->scalar(QStringLiteral("select strsetor from tblsetor where intsetorid = 1325")).toString();
    QStringList days;
    for (int r = 0; r < audit.rowCount(); ++r) {
        EXPECT_EQ(audit.value(r, QStringLiteral("strsetordestino")).toString(), audin);
        // The unquoted alias intDiasAtraso is folded by PostgreSQL to intdiasatraso; the day
        // counts are text because the statement casts them to varchar.
        days << audit.value(r, QStringLiteral("intdiasatraso")).toString();
    }
    EXPECT_TRUE(days.contains(QStringLiteral("Processo não recebido."))) << days.join(u'|').toStdString();
    // The received process must show 10 days, counted from current_date to the date of its latest
    // receipt.
    EXPECT_TRUE(days.contains(QStringLiteral("10"))) << days.join(u'|').toStdString();
}

// A judge that a movement names stays: the history shows the judge's name. Movements name an
// existing judge, or 0 / nothing for types without one.
TEST_F(SchemaTest, JudgesNamedByMovementsAreKept)
{
    // The smallest judge id that some movement names; the ASSERT below needs at least one.
    const int named = session
                          ->scalar(QStringLiteral("select min(intjuizid) from tbljuiz where intjuizid in "
                                                  "(select intjuizid from tblmovimentacao)"))
                          .toInt();
    ASSERT_GT(named, 0) << "the demo distributes processes to judges";
    try {
        session->exec(QStringLiteral("delete from tbljuiz Where intjuizid = :intjuizid"),
                      Params{{QStringLiteral("intjuizid"), named}});
        ADD_FAILURE() << "a judge named by movements was deleted";
    } catch (const DatabaseError &e) {
        // Deleting a named judge must fail with this SQLSTATE and a message holding the expected
        // text, and the count below shows the row survived.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23503"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("não pode ser excluído")))
            << e.message().toStdString();
    }
    EXPECT_EQ(session
                  ->scalar(QStringLiteral("select count(*) from tbljuiz where intjuizid = :i"),
                           Params{{QStringLiteral("i"), named}})
                  .toInt(),
              1);

    // A judge nobody names goes.
    const int unused =
        session
            ->scalar(QStringLiteral(
                "insert into tbljuiz (strjuiz) values ('Dr. Sem Movimentação') returning intjuizid"))
            .toInt();
    // A judge inserted just above is named by no movement, so its delete goes through.
    EXPECT_NO_THROW(session->exec(QStringLiteral("delete from tbljuiz Where intjuizid = :intjuizid"),
                                  Params{{QStringLiteral("intjuizid"), unused}}));

    const int process = session->scalar(QStringLiteral("select min(intprocessoid) from tblprocesso")).toInt();
    // Inserts a movement of type 2 for the lowest process in sector 1344, naming the given judge;
    // the judge is bound as a parameter so both 0 and null can be tried.
    const auto move = [&](const QVariant &judge) {
        session->exec(
            QStringLiteral(
                "insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
                "strmovimentacao, intsetorid, intjuizid) values (:p, 2, now(), 'Despacho', 1344, :j)"),
            Params{{QStringLiteral("p"), process}, {QStringLiteral("j"), judge}});
    };
    // 0 and null must be accepted as no judge and a live judge is accepted, while the judge
    // deleted above must be refused.
    EXPECT_NO_THROW(move(0));
    EXPECT_NO_THROW(move(QVariant()));
    EXPECT_NO_THROW(move(named));
    EXPECT_THROW(move(unused), DatabaseError); // deleted above
}

// External parties and employees share viewfuncionario's key column: their numbers never meet,
// and a new party is numbered far above every registration number.
TEST_F(SchemaTest, PartyIdsNeverMeetRegistrationNumbers)
{
    // No key may appear twice in viewfuncionario, where employees and parties share
    // intmatriculaid.
    EXPECT_EQ(session
                  ->scalar(QStringLiteral(
                      "select count(*) from (select intmatriculaid from viewfuncionario group by 1 "
                      "having count(*) > 1) d"))
                  .toInt(),
              0);
    // As the registration window adds a party.
    session->exec(QStringLiteral("insert into tblrequerente (strrequerente) values (:strrequerente)"),
                  Params{{QStringLiteral("strrequerente"), QStringLiteral("Parte Nova d'Ávila")}});
    // The id is read back by name, with the apostrophe doubled inside the SQL literal; max picks
    // one id even if the name repeats.
    const qlonglong id =
        session
            ->scalar(QStringLiteral(
                "select max(intrequerenteid) from tblrequerente where strrequerente = 'Parte Nova d''Ávila'"))
            .toLongLong();
    // The new id must exceed 900000000 and every employee's registration number, so the two ranges
    // cannot meet.
    EXPECT_GT(id, 900000000LL);
    EXPECT_GT(id,
              session->scalar(QStringLiteral("select max(intmatriculaid) from tblfuncionario")).toLongLong());
    const Result picked =
        session->exec(QStringLiteral("select * from viewfuncionario where intmatriculaid = :i"),
                      Params{{QStringLiteral("i"), id}});
    // Through viewfuncionario the new party appears exactly once, with bolfuncionario 0.
    ASSERT_EQ(picked.rowCount(), 1);
    EXPECT_EQ(picked.value(0, QStringLiteral("bolfuncionario")).toInt(), 0);
}

// An installation of the schema before the party and reference mends is upgraded in place: the
// reference table's column is renamed with its values, a party whose id met an employee's
// registration number is moved above them together with the process parties naming it, the other
// parties keep their ids, and installing once more changes nothing.
TEST_F(SchemaTest, InstallUpgradesAnEarlierSchema)
{
    ConnectionParams serverParams = db().superuser();
    // The scratch database is created from a superuser connection to the postgres database, which
    // stays open so that the database can be dropped at the end.
    serverParams.database = QStringLiteral("postgres");
    Connection server(serverParams);
    server.open();
    const QString name = db().databaseName(orvel::test::TestDatabase::Kind::Perivo) + QStringLiteral("_v3");
    server.exec(QStringLiteral("create database \"%1\"").arg(name));
    // Drops the scratch database when the test leaves, also after a failed ASSERT; errors are
    // swallowed because a destructor must not throw. Declared after server and before old, it runs
    // once old is closed and while server is still open.
    struct Drop
    {
        Connection &server;
        QString name;
        ~Drop()
        {
            try {
                server.exec(QStringLiteral("drop database if exists \"%1\" with (force)").arg(name));
            } catch (const DatabaseError &) {
                // Left behind: the next run of scripts/test-db.sh removes t_* databases.
            }
        }
    } drop{server, name};

    ConnectionParams oldParams = db().superuser();
    oldParams.database = name;
    Connection old(oldParams);
    old.open();
    // Version 3: the first three migrations, as an earlier program left them.
    old.execScript(QStringLiteral("create table public.tblversaoesquema (intversao integer primary key, "
                                  "dtaaplicacao timestamp not null default now())"));
    // Migration scripts are read from Qt resources, listed by name so that they run in order. The
    // first four characters of each name give its version, and only versions up to 3 are applied
    // and recorded, as an earlier install would have left them.
    const QDir migrations(QStringLiteral(":/db/perivo/migrations"));
    for (const QString &file : migrations.entryList(QDir::Files, QDir::Name)) {
        const int version = file.left(4).toInt();
        if (version > 3)
            continue;
        QFile f(migrations.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        old.execScript(QString::fromUtf8(f.readAll()));
        old.exec(QStringLiteral("insert into tblversaoesquema (intversao) values (:v)"),
                 Params{{QStringLiteral("v"), version}});
    }
    // Employee 7 and party 7 share a number while party 8 meets no employee; process 1 names both
    // parties, and the reference row still uses the column name intsetordestinoid.
    old.execScript(QStringLiteral(
        "insert into tblsetor (intsetorid, strsetor) values (1344, 'Protocolo');"
        "insert into tblfuncionario (intmatriculaid, strfuncionario) values (1002, 'Maria'), (7, 'Sete');"
        "insert into tblrequerente (intrequerenteid, strrequerente) values (7, 'Colide'), (8, 'Não colide');"
        "insert into tblprocesso (intprocessoid, intnumeroprotocolo, intorgaoid) values (1, 12026, 1);"
        "insert into tblprocessorequerente (intprocessoid, intrequerenteid) values (1, 7), (1, 8);"
        "insert into tblprotocolo (intprotocoloid, intprocessoid, dtaenvio, intsetororigemid, "
        "intsetordestinoid) "
        "values (1, 1, now(), 123, 1344);"
        "insert into tblprocessoreferencia (intprocessoid, intprotocoloid, intsetordestinoid) values (1, 1, "
        "1344);"));

    // The upgrade must start from the recorded version 3 and end at the latest version.
    const auto report = SchemaInstaller(old).install(SchemaInstaller::Kind::Perivo, false);
    EXPECT_EQ(report.fromVersion, 3);
    EXPECT_EQ(report.toVersion, SchemaInstaller::latestVersion(SchemaInstaller::Kind::Perivo));

    // The renamed column keeps its value, while viewprocesso still offers intsetordestinoid.
    EXPECT_EQ(old.scalar(QStringLiteral("select intsetordestinoatualid from tblprocessoreferencia")).toInt(),
              1344);
    EXPECT_EQ(old.scalar(QStringLiteral("select intsetordestinoid from viewprocesso")).toInt(), 1344);
    // Party 7 no longer exists under that id, and party 8 keeps both its id and its name.
    EXPECT_FALSE(
        old.scalar(QStringLiteral("select count(*) from tblrequerente where intrequerenteid = 7")).toBool());
    EXPECT_EQ(old.scalar(QStringLiteral("select strrequerente from tblrequerente where intrequerenteid = 8"))
                  .toString(),
              QStringLiteral("Não colide"));
    // The moved party is found by its name; the process parties now list 8 and the new id, so the
    // references followed the move.
    const qlonglong moved =
        old.scalar(QStringLiteral("select intrequerenteid from tblrequerente where strrequerente = 'Colide'"))
            .toLongLong();
    EXPECT_GT(moved, 900000000LL);
    EXPECT_EQ(
        old.scalar(QStringLiteral("select string_agg(intrequerenteid::text, ',' order by intrequerenteid) "
                                  "from tblprocessorequerente"))
            .toString(),
        QStringLiteral("8,%1").arg(moved));
    // A new party takes the id just after the moved one.
    old.exec(QStringLiteral("insert into tblrequerente (strrequerente) values ('Nova')"));
    EXPECT_EQ(
        old.scalar(QStringLiteral("select intrequerenteid from tblrequerente where strrequerente = 'Nova'"))
            .toLongLong(),
        moved + 1);

    // Once more: nothing to apply, nothing renumbered.
    const auto again = SchemaInstaller(old).install(SchemaInstaller::Kind::Perivo, false);
    EXPECT_TRUE(again.applied.isEmpty());
    EXPECT_EQ(
        old.scalar(QStringLiteral("select string_agg(intrequerenteid::text, ',' order by intrequerenteid) "
                                  "from tblrequerente"))
            .toString(),
        QStringLiteral("8,%1,%2").arg(moved).arg(moved + 1));
}

} // namespace

// An installation's own password for a login: set through libpq's quoting whatever it holds, and
// kept by the next install. A throwaway role stands in for the program's login, which the other
// tests of the cluster use at the same time.
TEST_F(SchemaTest, LoginPasswordsAreQuotedByLibpqAndKeptByTheNextInstall)
{
    // The role name carries the process id, so separate test runs on the same cluster get
    // different roles; any role left under that name is dropped before it is created.
    const QString role = QStringLiteral("t_senha_%1").arg(QCoreApplication::applicationPid());
    const QString database = db().databaseName(orvel::test::TestDatabase::Kind::Perivo);
    admin->execScript(QStringLiteral("drop role if exists %1; create role %1 login").arg(role));
    admin->execScript(QStringLiteral("grant connect on database \"%1\" to %2").arg(database, role));
    SchemaInstaller installer(*admin);
    // Connects with the session parameters but the throwaway role and the given password; true
    // only if the connection opens and current_user is that role, false on any DatabaseError.
    auto opensWith = [&](const QString &password) {
        ConnectionParams p = db().session();
        p.user = role;
        p.password = password;
        Connection c(p);
        try {
            c.open();
            return c.scalar(QStringLiteral("select current_user")).toString() == role;
        } catch (const DatabaseError &) {
            return false;
        }
    };
    // Passwords holding a quote, an attempt to close the literal and add a clause, backslashes,
    // dollar quotes, parameter and format markers, and non-ASCII text.
    const QString tricky[] = {
        QStringLiteral("a'b"),
        QStringLiteral("x' valid until '2000-01-01"),
        QStringLiteral("barra\\ e \\' aspas \"duplas\" $$ :senha %s"),
        QStringLiteral("Conceição €"),
    };
    // Each password must open the role, and the same password with one letter added must not, so
    // the whole text is what counts.
    for (const QString &password : tricky) {
        installer.setLoginPassword(role, password);
        EXPECT_TRUE(opensWith(password)) << password.toStdString();
        EXPECT_FALSE(opensWith(password + u'x')) << password.toStdString();
    }
    // Nothing of a password reaches the statement as SQL: the role did not expire.
    EXPECT_TRUE(admin
                    ->scalar(QStringLiteral("select rolvaliduntil from pg_roles where rolname = :r"),
                             Params{{QStringLiteral("r"), role}})
                    .isNull());
    // An empty password is refused, and the last one set, tricky[3], still opens the role.
    EXPECT_THROW(installer.setLoginPassword(role, QString()), DatabaseError);
    EXPECT_TRUE(opensWith(tricky[3]));

    // Installing again re-asserts the roles but leaves the program login's password as it is
    // (a new one would carry a new salt).
    const QString storedBefore =
        admin
            ->scalar(QStringLiteral("select rolpassword from pg_authid where rolname = :r"),
                     Params{{QStringLiteral("r"), SchemaInstaller::programLogin()}})
            .toString();
    // rolpassword is read from pg_authid before and after install; equal text shows that the
    // program login's password was not set again.
    installer.install(SchemaInstaller::Kind::Perivo);
    EXPECT_EQ(admin
                  ->scalar(QStringLiteral("select rolpassword from pg_authid where rolname = :r"),
                           Params{{QStringLiteral("r"), SchemaInstaller::programLogin()}})
                  .toString(),
              storedBefore);

    // The connect grant is revoked first because PostgreSQL refuses to drop a role that still
    // holds privileges.
    admin->execScript(
        QStringLiteral("revoke connect on database \"%1\" from %2; drop role %2").arg(database, role));
}
