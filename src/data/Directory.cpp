// SPDX-License-Identifier: GPL-3.0-or-later
#include "Directory.h"

#include "ConnectionSettings.h"
#include "PgDirectory.h"
#include "TdsDirectory.h"

namespace orvel::data {

DirectoryPerson Directory::person(const Result &r)
{
    DirectoryPerson p;
    // An empty result gives the default person: found is false and every field is empty or zero.
    if (r.rowCount() == 0)
        return p;
    p.found = true;
    // Only row 0 is read, and its columns are looked up by their lower-case names.
    p.matricula = r.value(0, QStringLiteral("intmatriculaid")).toLongLong();
    p.nome = r.value(0, QStringLiteral("strfuncionario")).toString();
    p.unidadeTrabalhoId = r.value(0, QStringLiteral("intunidadetrabalhoid")).toInt();
    p.unidadeTrabalho = r.value(0, QStringLiteral("strunidadetrabalho")).toString();
    p.orgaoId = r.value(0, QStringLiteral("intorgaoid")).toInt();
    return p;
}

DirectoryPerson Directory::identify(qlonglong matricula)
{
    // The parameter is spelled as the Identify statement names it (":intMatriculaId").
    return person(
        exec(statement(Operation::Identify), Params{{QStringLiteral("intMatriculaId"), matricula}}));
}

DirectoryPerson Directory::lookupPerson(std::optional<qlonglong> matricula)
{
    Params p;
    // An absent registration number is bound as an invalid QVariant, which stands for a null
    // parameter.
    p.set(QStringLiteral("intmatriculaid"), matricula ? QVariant(*matricula) : QVariant());
    return person(exec(statement(Operation::LookupPerson), p));
}

Result Directory::staffOfSector(int sectorId, bool withTodos)
{
    Result staff =
        exec(statement(Operation::StaffOfSector), Params{{QStringLiteral("intunidadetrabalhoid"), sectorId}});
    if (!withTodos)
        return staff;
    // "TODOS" heads the list rather than being sorted among the names.
    const QStringList names{QStringLiteral("intmatriculaid"), QStringLiteral("strfuncionario"),
                            QStringLiteral("intunidadetrabalhoid")};
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(size_t(staff.rowCount()) + 1);
    rows.push_back({qlonglong(0), QStringLiteral("TODOS"), qlonglong(0)});
    for (int r = 0; r < staff.rowCount(); ++r)
        rows.push_back({staff.value(r, 0), staff.value(r, 1), staff.value(r, 2)});
    return Result(names, {FieldType::Integer, FieldType::String, FieldType::Integer}, std::move(rows));
}

QString Directory::personName(qlonglong matricula)
{
    const Result r =
        exec(statement(Operation::PersonName), Params{{QStringLiteral("intmatriculaid"), matricula}});
    // When there is no row, the name is empty.
    return r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
}

QString Directory::jobTitle(qlonglong matricula)
{
    const Result r =
        exec(statement(Operation::JobTitle), Params{{QStringLiteral("intmatriculaid"), matricula}});
    // The JobTitle statement must name its result column "campo".
    return r.rowCount() > 0 ? r.value(0, QStringLiteral("campo")).toString() : QString();
}

Result Directory::legacyProtocols(int sectorId, const QVariant &from, const QVariant &to)
{
    return exec(statement(Operation::LegacyProtocols),
                Params{{QStringLiteral("intUnidadeTrabalhoId"), sectorId},
                       {QStringLiteral("DataInicial"), from},
                       {QStringLiteral("DataFinal"), to}});
}

std::unique_ptr<Directory> Directory::fromSettings(const ConnectionSettings &settings)
{
    // For SQL Server, a non-empty port is appended to the server after a colon (for example
    // "srv:1433"), and the database name is kept as written.
    if (settings.usesSqlServerDirectory()) {
        QString server = settings.servidorSql;
        if (!settings.portaSql.isEmpty())
            server += u':' + settings.portaSql;
        return std::make_unique<TdsDirectory>(server, settings.databaseSql);
    }
    ConnectionParams p;
    p.host = settings.servidorSql;
    // When no directory port is set, the application database's port is used. Port text that is
    // not a number gives 0 through toInt.
    p.port = (settings.portaSql.isEmpty() ? settings.porta : settings.portaSql).toInt();
    // The name is lower-cased, so "DBA_COMUM" becomes "dba_comum".
    p.database = settings.databaseSql.toLower();
    // The credentials come from Directory's own constants, not from the settings.
    p.user = QString::fromLatin1(Login);
    p.password = QString::fromLatin1(Password);
    return std::make_unique<PgDirectory>(p);
}

} // namespace orvel::data
