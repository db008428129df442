// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BasicoAdministracao.h"

class QTextEdit;
class QToolButton;

namespace orvel::data {
class Connection;
class Query;
} // namespace orvel::data

namespace orvel::framework {
class DataEdit;
class RadioGroup;
class ValueCheckBox;
} // namespace orvel::framework

namespace orvel::documento {

/// "Variáveis de Documento": the variables whose markers "<<NAME>>" templates hold. A typed
/// variable is asked when a document is composed; a database variable takes its values from a
/// query (column "campo") on one of four databases, which "&Testa SQL" tries out.
class TFormDocumentoVariavel : public framework::TFormBasicoAdministracao
{
    Q_OBJECT

public:
    TFormDocumentoVariavel(QWidget *parent, framework::Sessao &s);
    ~TFormDocumentoVariavel() override;

    framework::DataEdit *strdocumentovariavel() const { return m_nome; }
    framework::ValueCheckBox *boltipo() const { return m_tipo; }
    framework::ValueCheckBox *bolmultiplo() const { return m_multiplo; }
    framework::RadioGroup *strBanco() const { return m_banco; }
    QTextEdit *strsql() const { return m_sql; }
    QToolButton *btnTestaSql() const { return m_testaSql; }

    /// The database letters a query may name.
    static bool bancoValido(const QString &banco);

    // Handlers.
    void boltipoClick();
    void SalvarClick() override;
    void btnTestaSqlClick();
    void PreencheCampos() override;
    void LimpaCampos() override;

private:
    void atualizaHabilitados();
    /// The second PostgreSQL database, opened on first use; throws a clear error when it is not
    /// configured or cannot be reached.
    data::Connection *conexaoQuorim();

    framework::DataEdit *m_nome;
    framework::ValueCheckBox *m_tipo;
    framework::ValueCheckBox *m_multiplo;
    framework::RadioGroup *m_banco;
    QTextEdit *m_sql;
    QToolButton *m_testaSql;
    data::Query *m_sqlDuplicada;
    data::Query *m_sqlTeste;    ///< the window's PostgreSQL query
    data::Query *m_sqlTesteAdo; ///< the window's query on the personnel database
};

} // namespace orvel::documento
