// SPDX-License-Identifier: GPL-3.0-or-later
#include "PgDirectory.h"

namespace orvel::data {

// Only stores the connection settings; nothing reaches the server until open.
PgDirectory::PgDirectory(const ConnectionParams &params)
    : m_connection(params)
{
}

void PgDirectory::open()
{
    m_connection.open();
}

void PgDirectory::close()
{
    m_connection.close();
}

bool PgDirectory::isOpen() const
{
    return m_connection.isOpen();
}

// Statements and parameters go unchanged to the connection, so callers bind the named placeholders
// that the statements below carry.
Result PgDirectory::exec(const QString &sql, const Params &params)
{
    return m_connection.exec(sql, params);
}

QString PgDirectory::statement(Operation operation) const
{
    switch (operation) {
    case Operation::Identify:
        return QStringLiteral(
            "SELECT intmatriculaid, strfuncionario, intunidadetrabalhoid, strunidadetrabalho, "
            "intorgaoid FROM vw_funcionario WHERE intMatriculaId = :intMatriculaId");
    case Operation::LookupPerson:
        // The function gets the registration number cast to integer and the list of wanted columns
        // as one text argument.
        return QStringLiteral(
            "select * from sp_seleciona_funcionario(cast(:intmatriculaid as integer), "
            "'intmatriculaid, strfuncionario, intunidadetrabalhoid, strunidadetrabalho, intorgaoid')");
    case Operation::StaffOfSector:
        return QStringLiteral(
            "select intmatriculaid, strfuncionario, intunidadetrabalhoid from vw_funcionario "
            "where intunidadetrabalhoid = :intunidadetrabalhoid order by strfuncionario asc");
    case Operation::PersonName:
        return QStringLiteral(
            "select strfuncionario from vw_funcionario where intmatriculaid = :intmatriculaid");
    case Operation::JobTitle:
        // The column is renamed campo, so callers read it under that fixed name rather than
        // strcargo.
        return QStringLiteral(
            "SELECT strcargo as campo from vw_funcionario where intmatriculaid = :intmatriculaid");
    case Operation::LegacyProtocols:
        // Keys are cast to integer so they read as FieldType::Integer. Only protocols of subject
        // 'A' that were not turned into processes, were sent to the given unit within the date
        // range and are not yet received are listed, newest first.
        return QStringLiteral(
            "select cast(pkProtocolo as integer) as intprocessoid, fkTipoDocumento, "
            "txNumeroDocumento, txEmitente, fkComarca, fkOrgaoOrigem, fkOrgaoDestino, "
            "cast(fkMatricula as integer) as fkMatricula, txResumo, dtEnvio, intUnidadeTrabalhoId, "
            "strUnidadeTrabalho, txDescricao as strTipoDocumento from tblprotocolo "
            "inner join tblunidadetrabalho on tblunidadetrabalho.intOrganograma = "
            "cast(tblprotocolo.fkOrgaoDestino as integer) "
            "inner join tblTipoDocumento on tblTipoDocumento.pkTipoDocumento = "
            "tblprotocolo.fkTipoDocumento "
            "where txAssunto = 'A' and txGerarProcesso <> 1 "
            "and intUnidadeTrabalhoId = :intUnidadeTrabalhoId "
            "and dtEnvio between :DataInicial and :DataFinal "
            "and pkProtocolo not in (select pkprotocolo from tblprotocoloRecebido) "
            "order by dtEnvio desc");
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty statement.
    return {};
}

} // namespace orvel::data
