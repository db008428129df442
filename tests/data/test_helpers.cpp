// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers that need no database: statement parameters, digests, texts, numbers, dates, the
// record-editing value rules, the session log and the connection settings.

#include "ConnectionSettings.h"
#include "DatabaseError.h"
#include "DateText.h"
#include "FormValues.h"
#include "NamedSql.h"
#include "Numbers.h"
#include "SessionLog.h"
#include "Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvel::data;

namespace {

// One statement, its expected $n form, and its distinct parameter names in order of first
// appearance.
struct SqlCase
{
    const char *sql;
    const char *positional;
    QStringList names;
};

class NamedSqlTest : public ::testing::TestWithParam<SqlCase>
{
};

TEST_P(NamedSqlTest, RewritesOnlyRealParameters)
{
    // Each case checks the rewritten text and the name list together. A name found inside a
    // literal or comment must appear in neither.
    const SqlCase &c = GetParam();
    const NamedSql named(QString::fromUtf8(c.sql));
    EXPECT_EQ(named.positional().toStdString(), c.positional);
    EXPECT_EQ(named.names(), c.names);
}

// The cases cover text that is skipped: quoted strings with doubled quotes, double-quoted
// identifiers, line comments, nested block comments, dollar-quoted bodies and E'' strings with
// backslash escapes. A :: cast is not a parameter. A name used twice reuses its $n, and after an
// unclosed quote the rest of the statement is left as is.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedSqlTest,
    ::testing::Values(
        SqlCase{"select * from t where a = :a", "select * from t where a = $1", {"a"}},
        // The same name in another case is the same parameter.
        SqlCase{"where intnumeroprotocolo = :intNumero and x = :INTNUMERO",
                "where intnumeroprotocolo = $1 and x = $1",
                {"intNumero"}},
        SqlCase{"select :a::integer, :b", "select $1::integer, $2", {"a", "b"}},
        SqlCase{"select '12:30' as t, ':nao' , :sim", "select '12:30' as t, ':nao' , $1", {"sim"}},
        SqlCase{"select 'it''s :no', :yes", "select 'it''s :no', $1", {"yes"}},
        SqlCase{"select \":quoted\" from x where y = :y", "select \":quoted\" from x where y = $1", {"y"}},
        SqlCase{"select 1 -- :comment\n, :p", "select 1 -- :comment\n, $1", {"p"}},
        SqlCase{"select /* :a /* nested :b */ :c */ :d", "select /* :a /* nested :b */ :c */ $1", {"d"}},
        SqlCase{
            "select $$ :body $$, $tag$ :x $tag$, :real", "select $$ :body $$, $tag$ :x $tag$, $1", {"real"}},
        SqlCase{"select E'\\' :inside', :out", "select E'\\' :inside', $1", {"out"}},
        SqlCase{"update t set a = :a where b = :b and c = :a",
                "update t set a = $1 where b = $2 and c = $1",
                {"a", "b"}},
        SqlCase{"select to_char(now(), 'YYYY') as ano", "select to_char(now(), 'YYYY') as ano", {}},
        SqlCase{"select 'sem fim :x", "select 'sem fim :x", {}}));

TEST(NamedSqlTest, EmptyStatementIsNoOp)
{
    // A statement counts as empty when it holds nothing but whitespace and comments.
    EXPECT_TRUE(NamedSql(QString()).isEmpty());
    EXPECT_TRUE(NamedSql(QStringLiteral("  \n -- nada\n /* x */ ")).isEmpty());
    EXPECT_FALSE(NamedSql(QStringLiteral("select 1")).isEmpty());
}

TEST(PasswordDigestTest, KnownVectors)
{
    // ";" (3B) followed by the first 15 MD5 bytes, upper-case hex.
    const std::pair<const char *, const char *> cases[] = {
        {"admin", "3B21232F297A57A5A743894A0E4A801F"},
        {"kv8605", "3B3E037AD8EC08CC18EC61DDF04776F5"},
        {"protocolo", "3BE4F11641098BD59A263A91E91EB650"},
        {"senha com espaço ", "3BEE2EE2DD621871FC9E6267CB64B8CC"},
        {"", "3BD41D8CD98F00B204E9800998ECF842"},
    };
    // The empty password is digested like any other, not rejected.
    for (const auto &[password, digest] : cases)
        EXPECT_EQ(passwordDigest(QString::fromUtf8(password)).toStdString(), digest) << password;
}

TEST(RetiraAcentoTest, Table)
{
    // retiraAcento upper-cases, replaces the listed accented letters, trims the ends and collapses
    // runs of spaces. For example, "  Ação   Judicial  " becomes "ACAO JUDICIAL".
    const std::pair<const char *, const char *> cases[] = {
        {"nome do signatário", "NOME DO SIGNATARIO"},
        {"  Ação   Judicial  ", "ACAO JUDICIAL"},
        {"CORAÇÃO à vista", "CORACAO A VISTA"},
        {"José Conceição", "JOSE CONCEICAO"},
        {"ÊÉÍÓÕÚÇÂÀÁÃ", "EEIOOUCAAAA"},
        {"a    b", "A B"},
        {"", ""},
        // Letters outside the replaced set stay as upper case.
        {"über", "ÜBER"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(retiraAcento(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(RetiraAcentoTest, MarkerNormalisation)
{
    // Spaces just inside the markers are dropped and the content is normalised as retiraAcento
    // does. A marker holding only spaces becomes "<<>>".
    EXPECT_EQ(normalizeMarker(QStringLiteral("<< nome do destinatário >>")),
              QStringLiteral("<<NOME DO DESTINATARIO>>"));
    EXPECT_EQ(normalizeMarker(QStringLiteral("<<SETOR>>")), QStringLiteral("<<SETOR>>"));
    EXPECT_EQ(normalizeMarker(QStringLiteral("<<   >>")), QStringLiteral("<<>>"));
}

TEST(NumbersTest, ProcessNumbers)
{
    // The number's digits come first, then the four-digit year: 1234 and 2007 give 12342007. A
    // number of 0 leaves just the year, 2026.
    EXPECT_EQ(composeProcessNumber(1234, 2007), 12342007);
    EXPECT_EQ(composeProcessNumber(7, 2009), 72009);
    EXPECT_EQ(composeProcessNumber(12, 2010), 122010);
    EXPECT_EQ(composeProcessNumber(0, 2026), 2026);
}

TEST(NumbersTest, DocumentNumbers)
{
    // The format is number/year-suffix, and a zero number is kept as "0".
    EXPECT_EQ(composeDocumentNumber(123, 2005, QStringLiteral("DIA")), QStringLiteral("123/2005-DIA"));
    EXPECT_EQ(composeDocumentNumber(0, 2026, QStringLiteral("DIPRO")), QStringLiteral("0/2026-DIPRO"));
}

TEST(DateTextTest, FormatAndParse)
{
    // Dates are written as dd/MM/yyyy, and an invalid QDate gives an empty string.
    EXPECT_EQ(DateText::formatDate(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(DateText::formatDateTime(QDateTime(QDate(2026, 12, 31), QTime(23, 5, 9))),
              QStringLiteral("31/12/2026 23:05:09"));
    EXPECT_EQ(DateText::formatDate(QDate()), QString());

    EXPECT_EQ(DateText::parseDate(QStringLiteral("05/01/2026")), QDate(2026, 1, 5));
    // Parsing accepts a day and month without leading zeros. It rejects dates that do not exist,
    // ISO order, month 13, letters and empty text.
    EXPECT_EQ(DateText::parseDate(QStringLiteral("5/1/2026")), QDate(2026, 1, 5));
    for (const char *bad : {"31/02/2026", "2026-01-05", "", "05/13/2026", "aa/bb/cccc"})
        EXPECT_FALSE(DateText::parseDate(QString::fromLatin1(bad))) << bad;

    EXPECT_EQ(DateText::parseDateTime(QStringLiteral("05/01/2026 13:45:10")),
              QDateTime(QDate(2026, 1, 5), QTime(13, 45, 10)));
    // Seconds and the whole time part are optional: a missing time means midnight, while hour 25
    // makes the parse fail.
    EXPECT_EQ(DateText::parseDateTime(QStringLiteral("05/01/2026 13:45")),
              QDateTime(QDate(2026, 1, 5), QTime(13, 45)));
    EXPECT_EQ(DateText::parseDateTime(QStringLiteral("05/01/2026")),
              QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    EXPECT_FALSE(DateText::parseDateTime(QStringLiteral("05/01/2026 25:00")));
}

// What a command's parameter is sent as, by the first letters of its name.
TEST(FormValuesTest, StatementValues)
{
    // For statementValue the name prefix decides the conversion. Newlines in text become single
    // spaces, "True"/"False" become T/F, and " 42 " becomes 42. "1.234,50" is read with a dot for
    // thousands and a comma for decimals, giving 1234.5. A midnight date-time becomes a plain
    // date. An empty string or unset value gives NULL, except "outro" unset, which must give a
    // valid empty string.
    const QVariant nullValue;
    struct Case
    {
        const char *name;
        QVariant value;
        bool set;
        QVariant expected; // invalid = NULL
    } cases[] = {
        {"strnome", QStringLiteral("D'Arc"), true, QStringLiteral("D'Arc")},
        {"strnome", QString(), true, nullValue},
        {"strnome", QVariant(), false, nullValue},
        {"strobs", QStringLiteral("linha 1\r\nlinha 2\nlinha 3"), true,
         QStringLiteral("linha 1 linha 2 linha 3")},
        {"bolprazo", QStringLiteral("S"), true, QStringLiteral("S")},
        {"bolativo", QStringLiteral("True"), true, QStringLiteral("T")},
        {"bolativo", QStringLiteral("False"), true, QStringLiteral("F")},
        {"bolativo", QVariant(), false, nullValue},
        {"intsetorid", qlonglong(0), true, qlonglong(0)},
        {"intsetorid", QString(), true, nullValue},
        {"intsetorid", QVariant(), false, nullValue},
        {"intsetorid", QStringLiteral(" 42 "), true, qlonglong(42)},
        {"monvalor", 12.5, true, 12.5},
        {"monvalor", QStringLiteral("1.234,50"), true, 1234.5},
        {"dtaprazo", QStringLiteral("05/01/2026"), true, QDate(2026, 1, 5)},
        {"dtaenvio", QStringLiteral("05/01/2026 10:20:30"), true,
         QDateTime(QDate(2026, 1, 5), QTime(10, 20, 30))},
        {"dtaenvio", QDateTime(QDate(2026, 1, 5), QTime(0, 0)), true, QDate(2026, 1, 5)},
        {"dtaprazo", QVariant(), false, nullValue},
        {"dtaprazo", QString(), true, nullValue},
        {"outro", QStringLiteral("x"), true, QStringLiteral("x")},
        {"outro", QVariant(), false, QString()},
        {"indice", QVariant(), false, nullValue},
    };
    for (const Case &c : cases) {
        const QVariant v = statementValue(QString::fromLatin1(c.name), c.value, c.set);
        // An invalid expected value stands for NULL, so only nullness is checked.
        if (!c.expected.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.name << " " << c.value.toString().toStdString();
        } else {
            EXPECT_FALSE(v.isNull()) << c.name;
            EXPECT_EQ(v, c.expected) << c.name << " got " << v.toString().toStdString();
        }
    }
}

TEST(FormValuesTest, ConvertByPrefix)
{
    // The prefix match ignores case ("intSetorId"). "bol" maps to String, and a name with no known
    // prefix gives Unknown.
    EXPECT_EQ(typeByPrefix(QStringLiteral("intSetorId")), ValueType::Integer);
    EXPECT_EQ(typeByPrefix(QStringLiteral("strx")), ValueType::String);
    EXPECT_EQ(typeByPrefix(QStringLiteral("bolx")), ValueType::String);
    EXPECT_EQ(typeByPrefix(QStringLiteral("dtax")), ValueType::DateTime);
    EXPECT_EQ(typeByPrefix(QStringLiteral("numx")), ValueType::Float);
    EXPECT_EQ(typeByPrefix(QStringLiteral("monx")), ValueType::Float);
    EXPECT_EQ(typeByPrefix(QStringLiteral("MatriculaId")), ValueType::Unknown);

    // An empty string converts to 0 for Integer and Float, to NULL for DateTime and to "00:00" for
    // Time. Text that will not parse throws DatabaseError, and FixedChar keeps only the first
    // letter ("Sim" becomes "S").
    EXPECT_EQ(convertValue(ValueType::Integer, QString()), qlonglong(0));
    EXPECT_EQ(convertValue(ValueType::Integer, QStringLiteral("0")), qlonglong(0));
    EXPECT_EQ(convertValue(ValueType::Integer, QStringLiteral("17")), qlonglong(17));
    EXPECT_THROW(convertValue(ValueType::Integer, QStringLiteral("17a")), DatabaseError);
    EXPECT_EQ(convertValue(ValueType::Float, QString()), 0.0);
    EXPECT_TRUE(convertValue(ValueType::DateTime, QString()).isNull());
    EXPECT_THROW(convertValue(ValueType::DateTime, QStringLiteral("31/02/2026")), DatabaseError);
    EXPECT_EQ(convertValue(ValueType::Time, QString()), QStringLiteral("00:00"));
    EXPECT_EQ(convertValue(ValueType::FixedChar, QStringLiteral("Sim")), QStringLiteral("S"));
}

TEST(SessionLogTest, AppendsDatedLinesAndReportsFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Log.txt"));
    // The log path and failure handler are process-wide settings. The handler is cleared at the
    // end because its lambda captures the local failure by reference.
    SessionLog::setPath(path);
    QString failure;
    SessionLog::setFailureHandler(
        [&](const QString &text, const QString &caption) { failure = caption + u':' + text; });
    Log(QStringLiteral(" ----------------- Iniciado o Orvel ----------------"));
    Log(QStringLiteral("criando tela de logon"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Each line starts with "dd/MM/yyyy hh:mm:ss - ". The message follows as given, so a leading
    // space produces " -  ".
    const QRegularExpression shape(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2} - "));
    EXPECT_TRUE(shape.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" -  ----------------- Iniciado o Orvel ----------------")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" - criando tela de logon")));
    EXPECT_TRUE(failure.isEmpty());

    // A folder that does not exist cannot hold the log: the user is told, nothing is thrown.
    SessionLog::setPath(dir.filePath(QStringLiteral("nao/existe/Log.txt")));
    // The write fails but Log must not throw. It reports through the handler with caption "Erro",
    // and the test reads that back as "Erro:" followed by the text.
    EXPECT_NO_THROW(Log(QStringLiteral("x")));
    EXPECT_EQ(failure, QStringLiteral("Erro:Não foi possível gravar no arquivo de log"));
    SessionLog::setFailureHandler({});
}

TEST(ConnectionSettingsTest, QuestionsAndLumbraRule)
{
    ConnectionSettings s;
    s.servidor = QStringLiteral("localhost");
    s.servidorSql = QStringLiteral("sqlsrv");
    s.database = QStringLiteral("dbperivo");
    s.databaseSql = QStringLiteral("DBA_COMUM");
    // The questions are asked only when one of the four server or database names is empty. The
    // port is not required.
    EXPECT_FALSE(s.needsQuestions());
    // A missing port alone does not bring the questions back.
    s.porta.clear();
    EXPECT_FALSE(s.needsQuestions());
    // Pointers to members blank one field at a time on a copy, so each field is shown to bring the
    // questions back on its own.
    for (QString ConnectionSettings::*field :
         {&ConnectionSettings::servidor, &ConnectionSettings::servidorSql, &ConnectionSettings::database,
          &ConnectionSettings::databaseSql}) {
        ConnectionSettings t = s;
        t.*field = QString();
        EXPECT_TRUE(t.needsQuestions());
    }
    // The name is matched without regard to case. A match rewrites databaseSql to DBA_COMUM and
    // returns true, while any other name returns false and is left alone.
    for (const char *name : {"LumbraSG", "lumbrasg", "LUMBRASG"}) {
        ConnectionSettings t = s;
        t.databaseSql = QString::fromLatin1(name);
        EXPECT_TRUE(t.applyLumbraRule());
        EXPECT_EQ(t.databaseSql, QStringLiteral("DBA_COMUM"));
    }
    EXPECT_FALSE(s.applyLumbraRule());
}

TEST(ConnectionSettingsTest, StoreKeepsTheSixValues)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Perivo.ini"));
    // ORVEL_SETTINGS points save and load at a temporary ini file. It is unset at the end so later
    // tests read the default location.
    qputenv("ORVEL_SETTINGS", file.toUtf8());
    ConnectionSettings s;
    s.servidor = QStringLiteral("pg.tribunal.local");
    s.servidorSql = QStringLiteral("SQLSRV01");
    s.database = QStringLiteral("dbperivo");
    s.databaseSql = QStringLiteral("DBA_COMUM");
    s.porta = QStringLiteral("5432");
    s.pathAtualizacao = QStringLiteral("\\\\servidor\\orvel");
    ASSERT_TRUE(s.save());
    const ConnectionSettings back = ConnectionSettings::load();
    EXPECT_EQ(back.servidor, s.servidor);
    EXPECT_EQ(back.servidorSql, s.servidorSql);
    EXPECT_EQ(back.database, s.database);
    EXPECT_EQ(back.databaseSql, s.databaseSql);
    EXPECT_EQ(back.porta, s.porta);
    EXPECT_EQ(back.pathAtualizacao, s.pathAtualizacao);
    // tipoDiretorio was never set, so the loaded settings do not choose the SQL Server directory.
    EXPECT_FALSE(back.usesSqlServerDirectory());
    QSettings raw(file, QSettings::IniFormat);
    // The raw file is read to check the key name: databaseSql is stored under DatabaseSQL.
    EXPECT_EQ(raw.value(QStringLiteral("DatabaseSQL")).toString(), QStringLiteral("DBA_COMUM"));
    qunsetenv("ORVEL_SETTINGS");
}

} // namespace
