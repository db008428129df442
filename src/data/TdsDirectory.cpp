// SPDX-License-Identifier: GPL-3.0-or-later
#include "TdsDirectory.h"

#include "DatabaseError.h"
#include "NamedSql.h"

#include <QDateTime>
#include <QMutex>

#include <sybdb.h>
#include <sybfront.h>

namespace orvel::data {

namespace {

// Holds the first error text reported by the library callbacks since it was last taken; it is
// shared by every connection of the process and guarded by its mutex.
QMutex g_errorMutex;
QString g_lastError;

void remember(const QString &text)
{
    QMutexLocker lock(&g_errorMutex);
    // Later errors are dropped until takeError clears the text, so the first report since then is
    // the one thrown.
    if (g_lastError.isEmpty())
        g_lastError = text;
}

// Returns the stored error, or fallback when none was stored, and always clears it. Calling it
// with an empty fallback just discards stale errors before an operation.
QString takeError(const QString &fallback)
{
    QMutexLocker lock(&g_errorMutex);
    QString text = g_lastError.isEmpty() ? fallback : g_lastError;
    g_lastError.clear();
    return text;
}

int onError(DBPROCESS *, int, int, int, char *dberrstr, char *oserrstr)
{
    QString text = QString::fromUtf8(dberrstr ? dberrstr : "erro do SQL Server");
    if (oserrstr && *oserrstr)
        text += QStringLiteral(" (") + QString::fromUtf8(oserrstr) + u')';
    remember(text);
    // INT_CANCEL makes the failing library call return FAIL to its caller instead of ending the
    // program.
    return INT_CANCEL;
}

int onMessage(DBPROCESS *, DBINT, int, int severity, char *msgtext, char *, char *, int)
{
    if (severity > 10 && msgtext) // informational messages (database changed ...) are not errors
        remember(QString::fromUtf8(msgtext));
    return 0;
}

void initialise()
{
    // The static initialiser runs the lambda once, even with concurrent first callers, so the
    // library is initialised and the handlers are installed a single time per process.
    static const bool done = [] {
        dbinit();
        dberrhandle(onError);
        dbmsghandle(onMessage);
        return true;
    }();
    Q_UNUSED(done);
}

// Maps a library column type to the program's field kinds; every type not listed, text and binary
// included, is read as a string.
FieldType typeOf(int t)
{
    switch (t) {
    case SYBINT1:
    case SYBINT2:
    case SYBINT4:
    case SYBINT8:
    case SYBINTN:
    case SYBBIT:
    case SYBBITN: return FieldType::Integer;
    case SYBFLT8:
    case SYBREAL:
    case SYBFLTN:
    case SYBNUMERIC:
    case SYBDECIMAL:
    case SYBMONEY:
    case SYBMONEY4:
    case SYBMONEYN: return FieldType::Float;
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN: return FieldType::DateTime;
    default: return FieldType::String;
    }
}

QVariant readCell(DBPROCESS *proc, int column, FieldType type)
{
    const int t = dbcoltype(proc, column);
    BYTE *data = dbdata(proc, column);
    const DBINT len = dbdatlen(proc, column);
    // A cell with no data and zero length is SQL NULL. It comes back as a null string variant
    // whatever the column kind.
    if (!data && len == 0)
        return QVariant(QMetaType::fromType<QString>());
    switch (type) {
    case FieldType::Integer: {
        DBBIGINT v = 0;
        // Every integer kind, bit included, is widened to 64 bits through dbconvert, so a tinyint
        // 7 and a bigint 7 both arrive as qlonglong 7.
        dbconvert(proc, t, data, len, SYBINT8, reinterpret_cast<BYTE *>(&v), sizeof v);
        return qlonglong(v);
    }
    case FieldType::Float: {
        DBFLT8 v = 0;
        dbconvert(proc, t, data, len, SYBFLT8, reinterpret_cast<BYTE *>(&v), sizeof v);
        return double(v);
    }
    case FieldType::DateTime: {
        DBDATEREC rec{};
        DBDATETIME dt{};
        // Date kinds are first converted to the full datetime form, then split into calendar and
        // clock parts for QDate and QTime.
        dbconvert(proc, t, data, len, SYBDATETIME, reinterpret_cast<BYTE *>(&dt), sizeof dt);
        dbdatecrack(proc, &rec, &dt);
        return QDateTime(QDate(rec.dateyear, rec.datemonth, rec.datedmonth),
                         QTime(rec.datehour, rec.dateminute, rec.datesecond, rec.datemsecond));
    }
    default: {
        // The buffer allows four bytes per source byte plus 64 spare bytes for the text form; a
        // 10-byte value gets 104 bytes. A negative conversion result yields an empty string.
        QByteArray buffer(len * 4 + 64, '\0');
        const DBINT n =
            dbconvert(proc, t, data, len, SYBCHAR, reinterpret_cast<BYTE *>(buffer.data()), buffer.size());
        return QString::fromUtf8(buffer.constData(), n > 0 ? n : 0);
    }
    }
}

} // namespace

TdsDirectory::TdsDirectory(const QString &server, const QString &catalogue, int loginTimeoutSeconds)
    : m_server(server)
    , m_catalogue(catalogue)
    , m_loginTimeout(loginTimeoutSeconds)
{
}

TdsDirectory::~TdsDirectory()
{
    close();
}

// Closing first lets open be called again to reconnect. takeError({}) drops errors left by earlier
// calls, so a failure here reports its own message.
void TdsDirectory::open()
{
    close();
    initialise();
    takeError({});
    LOGINREC *login = dblogin();
    if (!login)
        throw DatabaseError(QStringLiteral("Não foi possível preparar o acesso ao SQL Server."));
    DBSETLUSER(login, Login);
    DBSETLPWD(login, Password);
    DBSETLAPP(login, "orvel");
    DBSETLCHARSET(login, "UTF-8");
    DBSETLENCRYPT(login, FALSE);
    const QByteArray catalogue = m_catalogue.toUtf8();
    if (!catalogue.isEmpty())
        DBSETLDBNAME(login, catalogue.constData());
    // The login timeout comes from the constructor; each later command waits at most 30 seconds
    // for the server.
    dbsetlogintime(m_loginTimeout);
    dbsettime(30);
    const QByteArray server = m_server.toUtf8();
    m_proc = dbopen(login, server.constData());
    // The login record is needed only by dbopen and is freed whether or not the connection opened.
    dbloginfree(login);
    if (!m_proc)
        throw DatabaseError(takeError(QStringLiteral("Não foi possível conectar no servidor ") + m_server),
                            QStringLiteral("08001"));
    // Date texts in statements are day first, as the program writes them.
    RETCODE rc = dbcmd(m_proc, SessionSettings);
    if (rc == SUCCEED)
        rc = dbsqlexec(m_proc);
    // Every result of the settings batch is consumed before the connection takes another command;
    // a FAIL from any of them fails the whole preparation.
    for (RETCODE more; rc == SUCCEED && (more = dbresults(m_proc)) != NO_MORE_RESULTS;) {
        if (more == FAIL)
            rc = FAIL;
    }
    // The handle is closed before throwing, so isOpen reports false after a failed preparation.
    // 08001 is the SQLSTATE for a connection that could not be established.
    if (rc != SUCCEED) {
        const QString message =
            takeError(QStringLiteral("Não foi possível preparar a sessão do SQL Server."));
        close();
        throw DatabaseError(message, QStringLiteral("08001"));
    }
}

void TdsDirectory::close()
{
    if (m_proc) {
        dbclose(m_proc);
        m_proc = nullptr;
    }
}

bool TdsDirectory::isOpen() const
{
    // A handle the library has marked dead counts as closed even though m_proc is still set.
    return m_proc && !DBDEAD(m_proc);
}

// Each operation maps to statement text with :name placeholders, which exec turns into
// sp_executesql parameters; an operation not listed yields an empty string.
QString TdsDirectory::statement(Operation operation) const
{
    switch (operation) {
    case Operation::Identify:
        return QStringLiteral(
            "SELECT intmatriculaid, strfuncionario, intunidadetrabalhoid, strunidadetrabalho, "
            "intorgaoid FROM DBA_COMUM.dbo.vw_Funcionario WHERE  intMatriculaId = :intMatriculaId");
    case Operation::LookupPerson:
        return QStringLiteral(
            "EXEC sp_seleciona_funcionario :intmatriculaid , 'intmatriculaid, strfuncionario, "
            "intunidadetrabalhoid, strunidadetrabalho, intorgaoid'");
    case Operation::StaffOfSector:
        return QStringLiteral(
            "select intmatriculaid, strfuncionario, intunidadetrabalhoid from vw_funcionario "
            "where intunidadetrabalhoid = :intunidadetrabalhoid order by strfuncionario asc");
    case Operation::PersonName:
        return QStringLiteral(
            "select strfuncionario from vw_funcionario where intmatriculaid = :intmatriculaid");
    case Operation::JobTitle:
        return QStringLiteral(
            "SELECT strcargo as campo from nirvo..vewfuncionario where intmatriculaid = :intmatriculaid");
    case Operation::LegacyProtocols:
        return QStringLiteral(
            "select convert(integer, pkProtocolo) as intprocessoid, fkTipoDocumento, "
            "txNumeroDocumento, txEmitente, fkComarca, fkOrgaoOrigem, fkOrgaoDestino, "
            "convert(integer, fkMatricula) as fkMatricula, txResumo, dtEnvio, intUnidadeTrabalhoId, "
            "strUnidadeTrabalho, txDescricao as strTipoDocumento from tblprotocolo inner join "
            "nirvo..tblunidadetrabalho tblunidadetrabalho on tblunidadetrabalho.intOrganograma = "
            "convert(integer, tblprotocolo.fkOrgaoDestino) inner join tblTipoDocumento on "
            "tblTipoDocumento.pkTipoDocumento = tblprotocolo.fkTipoDocumento where txAssunto = 'A' "
            "and txGerarProcesso <> 1 and intUnidadeTrabalhoId = :intUnidadeTrabalhoId and dtEnvio "
            "between :DataInicial and :DataFinal and pkProtocolo not in (select pkprotocolo from "
            "tblprotocoloRecebido) order by dtEnvio desc");
    }
    return {};
}

TdsDirectory::Parameter TdsDirectory::parameter(const QVariant &v)
{
    // Every value starts as an nvarchar(4000) text parameter, and only integer types change the
    // wire type. A null value keeps its declared type and carries no bytes.
    Parameter p;
    p.declaredType = QStringLiteral("nvarchar(4000)");
    p.tdsType = SYBNVARCHAR;
    p.isNull = v.isNull();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        p.declaredType = QStringLiteral("bigint");
        p.tdsType = SYBINT8;
        if (!p.isNull) {
            const DBBIGINT n = v.toLongLong();
            p.bytes = QByteArray(reinterpret_cast<const char *>(&n), sizeof n);
        }
        break;
    // Dates travel as text declared datetime and the server converts them; the unseparated
    // yyyyMMdd form is read the same whatever day or month order the session uses.
    case QMetaType::QDate:
        p.declaredType = QStringLiteral("datetime");
        if (!p.isNull)
            p.bytes = v.toDate().toString(QStringLiteral("yyyyMMdd")).toUtf8();
        break;
    case QMetaType::QDateTime:
        p.declaredType = QStringLiteral("datetime");
        if (!p.isNull)
            p.bytes = v.toDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss.zzz")).toUtf8();
        break;
    default:
        if (!p.isNull)
            p.bytes = v.toString().toUtf8();
        break;
    }
    return p;
}

Result TdsDirectory::exec(const QString &sql, const Params &params)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("A conexão com o SQL Server não está aberta."),
                            QStringLiteral("08003"));
    // ":name" becomes "@name"; the values travel as typed parameters of sp_executesql.
    const NamedSql named(sql);
    QString text = named.positional();
    QStringList declarations;
    std::vector<QByteArray> names, values;
    std::vector<int> types;
    std::vector<bool> nulls;
    // Replacing from the highest number down keeps $1 from matching the start of $10: with ten
    // names, replacing $1 first would turn $10 into the first name followed by 0.
    for (int i = named.names().size() - 1; i >= 0; --i) // $10 before $1
        text.replace(u'$' + QString::number(i + 1), u'@' + named.names()[i]);
    // Each name from NamedSql gets one declaration, such as "@id bigint", in @params and one
    // value, kept in the same order as the declarations.
    for (const QString &name : named.names()) {
        const Parameter p = parameter(params.value(name));
        declarations.append(u'@' + name + u' ' + p.declaredType);
        names.push_back((u'@' + name).toUtf8());
        values.push_back(p.bytes);
        types.push_back(p.tdsType);
        nulls.push_back(p.isNull);
    }
    takeError({});
    const QByteArray statementText = text.toUtf8();
    const QByteArray declarationText = declarations.join(QStringLiteral(", ")).toUtf8();
    // The statement goes as an RPC of sp_executesql: @stmt first, then @params only when there are
    // placeholders, then each value in declaration order.
    RETCODE rc = dbrpcinit(m_proc, "sp_executesql", 0);
    if (rc == SUCCEED)
        rc = dbrpcparam(m_proc, "@stmt", 0, SYBNVARCHAR, -1, statementText.size(),
                        reinterpret_cast<BYTE *>(const_cast<char *>(statementText.constData())));
    if (rc == SUCCEED && !declarations.isEmpty())
        rc = dbrpcparam(m_proc, "@params", 0, SYBNVARCHAR, -1, declarationText.size(),
                        reinterpret_cast<BYTE *>(const_cast<char *>(declarationText.constData())));
    for (size_t i = 0; rc == SUCCEED && i < names.size(); ++i) {
        // Only bigint values go as binary integers; dates and strings go as nvarchar text that the
        // server converts to the type declared in @params. A null is sent with length 0 and no
        // data pointer.
        const int type = types[i] == SYBINT8 ? SYBINT8 : SYBNVARCHAR;
        rc = dbrpcparam(m_proc, const_cast<char *>(names[i].constData()), 0, type, -1,
                        nulls[i] ? 0 : DBINT(values[i].size()),
                        nulls[i] ? nullptr
                                 : reinterpret_cast<BYTE *>(const_cast<char *>(values[i].constData())));
    }
    if (rc == SUCCEED)
        rc = dbrpcsend(m_proc);
    if (rc == SUCCEED)
        rc = dbsqlok(m_proc);
    // A failure while building, sending or awaiting the server's first reply throws the first
    // error the callbacks stored, or else the generic text.
    if (rc != SUCCEED)
        throw DatabaseError(takeError(QStringLiteral("Erro ao executar o comando no SQL Server.")));

    // The last result set with columns is the answer (a procedure may send several).
    QStringList columns;
    std::vector<FieldType> kinds;
    std::vector<std::vector<QVariant>> rows;
    RETCODE more;
    while ((more = dbresults(m_proc)) != NO_MORE_RESULTS) {
        if (more == FAIL)
            throw DatabaseError(takeError(QStringLiteral("Erro ao ler o resultado do SQL Server.")));
        const int n = dbnumcols(m_proc);
        // Results without columns, such as the row counts of a procedure's inner statements, are
        // skipped and leave an earlier set in place. A later set with columns replaces what was
        // collected before.
        if (n <= 0)
            continue;
        columns.clear();
        kinds.clear();
        rows.clear();
        for (int c = 1; c <= n; ++c) {
            columns.append(QString::fromUtf8(dbcolname(m_proc, c)));
            kinds.push_back(typeOf(dbcoltype(m_proc, c)));
        }
        // Library column numbers start at 1, hence c - 1 when indexing kinds.
        while (dbnextrow(m_proc) != NO_MORE_ROWS) {
            std::vector<QVariant> row;
            row.reserve(size_t(n));
            for (int c = 1; c <= n; ++c)
                row.push_back(readCell(m_proc, c, kinds[size_t(c - 1)]));
            rows.push_back(std::move(row));
        }
    }
    // When no result had columns, the Result has no columns and no rows.
    return Result(columns, kinds, std::move(rows));
}

} // namespace orvel::data
