// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Params.h"
#include "Result.h"
#include "SqlExecutor.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace orvel::data {

struct ConnectionSettings;

/// A person of the personnel directory. A registration number without a row gives empty values
/// (0 for integers) and found = false.
struct DirectoryPerson
{
    bool found = false;
    qlonglong matricula = 0;
    QString nome;
    int unidadeTrabalhoId = 0;
    QString unidadeTrabalho;
    int orgaoId = 0;
};

/// The personnel directory: employee names, work units (sectors), órgãos and job titles, plus the
/// older protocol system's tables and the free queries of document variables of database "N".
/// Each operation runs its fixed statement through exec(), in the directory's own SQL dialect.
class Directory : public SqlExecutor
{
public:
    enum class Operation {
        Identify,      ///< the user at start-up (:intMatriculaId)
        LookupPerson,  ///< the user window's person look-up (:intmatriculaid, may be null)
        StaffOfSector, ///< employees of a work unit by name (:intunidadetrabalhoid)
        PersonName,    ///< name of one person (:intmatriculaid)
        JobTitle,      ///< job title in column "campo" (:intmatriculaid)
        LegacyProtocols, ///< older system's protocols to register (:intUnidadeTrabalhoId, :DataInicial, :DataFinal)
    };

    ~Directory() override = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// The statement an operation runs.
    virtual QString statement(Operation operation) const = 0;

    DirectoryPerson identify(qlonglong matricula);
    DirectoryPerson lookupPerson(std::optional<qlonglong> matricula);
    /// The work unit's employees ordered by name; withTodos puts the row 0, "TODOS", 0 first.
    Result staffOfSector(int sectorId, bool withTodos = false);
    QString personName(qlonglong matricula);
    QString jobTitle(qlonglong matricula);
    Result legacyProtocols(int sectorId, const QVariant &from, const QVariant &to);

    /// The directory the settings name: the embedded PostgreSQL one, or SQL Server.
    static std::unique_ptr<Directory> fromSettings(const ConnectionSettings &settings);

    /// Login of the personnel directory.
    static constexpr auto Login = "externo";
    static constexpr auto Password = "kv8605";

private:
    DirectoryPerson person(const Result &r);
};

} // namespace orvel::data
