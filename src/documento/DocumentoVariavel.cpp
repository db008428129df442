// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentoVariavel.h"

#include "CharCase.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Directory.h"
#include "Query.h"
#include "RadioGroup.h"
#include "Session.h"
#include "Text.h"
#include "ValueCheckBox.h"

#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// Turns a caught exception into the text shown to the user: a data::DatabaseError gives its own
// message(), and any other exception gives its what() string decoded with the local 8-bit codec.
QString textoDoErro(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const data::DatabaseError *>(&e))
        return db->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TFormDocumentoVariavel::TFormDocumentoVariavel(QWidget *parent, framework::Sessao &s)
    : TFormBasicoAdministracao(s, parent)
{
    setObjectName(u"FormDocumentoVariavel"_s);
    setWindowTitle(u"Variáveis de Documento"_s);
    // The main query lists every variable ordered by name, which is the order the grid and the
    // search by strdocumentovariavel work on.
    SqlPrincipal()->setSql(u"select * from tbldocumentovariavel order by strdocumentovariavel"_s);

    m_nome = addDataEdit(u"strdocumentovariavel"_s, u"&Descrição"_s);
    // Names are kept in upper case as typed, and SalvarClick also passes them through
    // data::retiraAcento, so the duplicate check compares names in the form they are stored.
    framework::setCharCase(m_nome, framework::CharCase::Upper);
    // The key edit has no label and is hidden, but setCampoChave below still registers it, so
    // SalvarClick can read the current record's id from it.
    auto *id = addDataEdit(u"intdocumentovariavelid"_s, QString());
    hideField(id);
    // Both check boxes store "S" when checked and "N" when not.
    m_tipo = addValueCheckBox(u"boltipo"_s, u"&Variável de Banco"_s, u"S"_s, u"N"_s);
    m_multiplo = addValueCheckBox(u"bolmultiplo"_s, u"&Resultado Múltiplo"_s, u"S"_s, u"N"_s);
    // The group stores a one-letter code. bancoValido accepts exactly these four letters, so an
    // item added here also needs its letter there.
    m_banco = new framework::RadioGroup(u"strBanco"_s, u"&Banco de Pesquisa"_s);
    m_banco->addItem(u"Orvel"_s, u"O"_s);
    m_banco->addItem(u"Quorim"_s, u"Q"_s);
    m_banco->addItem(u"Nirvo"_s, u"N"_s);
    m_banco->addItem(u"Lumbra SG"_s, u"L"_s);
    m_banco->setColumns(4);
    addField(QString(), m_banco);
    m_sql = new QTextEdit;
    m_sql->setObjectName(u"strsql"_s);
    m_sql->setAcceptRichText(false);
    m_sql->setTabChangesFocus(true);
    addField(u"&SQL"_s, m_sql);

    m_testaSql = addToolButton(ToolBar2(), u"btnTestaSql"_s, u"&Testa SQL"_s, u"system-run"_s,
                               QStyle::SP_MediaPlay, [this] { btnTestaSqlClick(); });
    m_testaSql->setToolTip(u"Executa a consulta no banco escolhido, sem alterar dados"_s);

    m_sqlDuplicada = addQuery(u"SqlVariavelDuplicada"_s,
                              u"Select intdocumentovariavelid From tbldocumentovariavel "
                              "where strdocumentovariavel = :strdocumentovariavel"_s,
                              1);
    // Created with no SQL: btnTestaSqlClick sets both the text and the connection before each
    // test.
    m_sqlTeste = addQuery(u"SqlTestaSql"_s, {}, 1);
    // A second test query on the session's adoConexao, used when the chosen letter is neither "O"
    // nor "Q".
    m_sqlTesteAdo = new data::Query(s.adoConexao, this);
    m_sqlTesteAdo->setObjectName(u"SqlTestaSqlAdo"_s);
    framework::ControlBinding::setTag(m_sqlTesteAdo, 1);

    setCampoChave(id);
    setCampoLocalizar(u"strdocumentovariavel"_s);
    setColumns({{u"strdocumentovariavel"_s, 40, u"Variável"_s},
                {u"boltipo"_s, 8, u"Banco"_s},
                {u"bolmultiplo"_s, 8, u"Múltiplo"_s},
                {u"strbanco"_s, 6, u"Banco"_s}});

    // toggled fires on every state change, including a record being loaded, and only updates the
    // enabled state. clicked fires only on user clicks, so "Resultado Múltiplo" is cleared only by
    // the user's own action.
    connect(m_tipo, &QCheckBox::toggled, this, [this] { atualizaHabilitados(); });
    connect(m_tipo, &QCheckBox::clicked, this, [this] { boltipoClick(); });
    atualizaHabilitados();
}

TFormDocumentoVariavel::~TFormDocumentoVariavel() = default;

// An empty value, meaning no button is chosen, fails as well.
bool TFormDocumentoVariavel::bancoValido(const QString &banco)
{
    return banco == u"O"_s || banco == u"Q"_s || banco == u"N"_s || banco == u"L"_s;
}

void TFormDocumentoVariavel::atualizaHabilitados()
{
    // "Resultado Múltiplo" and the SQL only apply to a database variable, so both follow the
    // "Variável de Banco" box.
    m_multiplo->setEnabled(m_tipo->isChecked());
    m_sql->setEnabled(m_tipo->isChecked());
}

void TFormDocumentoVariavel::boltipoClick()
{
    if (!m_tipo->isChecked())
        m_multiplo->setChecked(false);
    atualizaHabilitados();
}

void TFormDocumentoVariavel::PreencheCampos()
{
    // Runs after the base class has filled or cleared the fields, so the enabled state matches the
    // record now shown.
    TFormBasicoAdministracao::PreencheCampos();
    atualizaHabilitados();
}

void TFormDocumentoVariavel::LimpaCampos()
{
    TFormBasicoAdministracao::LimpaCampos();
    atualizaHabilitados();
}

void TFormDocumentoVariavel::SalvarClick()
{
    auto &dialogs = framework::Dialogs::instance();
    if (m_nome->text().trimmed().isEmpty()) {
        dialogs.message(u"Variável Inválida."_s);
        return;
    }
    // The accent-stripped name goes back into the edit before PreencheParametros reads it, so the
    // query searches for the stored form.
    m_nome->setText(data::retiraAcento(m_nome->text()));

    PreencheParametros(m_sqlDuplicada);
    m_sqlDuplicada->open();
    // A row whose id differs from the current key is another variable with this name. When the
    // current record is being edited, its own row is not counted. For a new record the key is
    // empty, so any row counts as a duplicate.
    const QString chave = controlText(CampoChave()).trimmed();
    bool existe = false;
    for (m_sqlDuplicada->first(); !m_sqlDuplicada->eof(); m_sqlDuplicada->next()) {
        if (m_sqlDuplicada->text(u"intdocumentovariavelid"_s) != chave)
            existe = true;
    }
    m_sqlDuplicada->close();
    if (existe) {
        dialogs.message(u"Esta variável já Existe."_s);
        return;
    }
    // A database letter is only required for a database variable.
    if (m_tipo->isChecked() && !bancoValido(m_banco->value())) {
        dialogs.message(u"Informe o Banco de pesquisa"_s);
        return;
    }
    TFormBasicoAdministracao::SalvarClick();
}

data::Connection *TFormDocumentoVariavel::conexaoQuorim()
{
    if (!sessao().conexao2)
        throw data::DatabaseError(u"A conexão com o banco Quorim não está configurada nesta estação."_s);
    try {
        return &sessao().quorim(); // opened here the first time it is needed
    } catch (const std::exception &e) {
        throw data::DatabaseError(u"Não foi possível conectar ao banco Quorim: "_s + textoDoErro(e));
    }
}

void TFormDocumentoVariavel::btnTestaSqlClick()
{
    auto &dialogs = framework::Dialogs::instance();
    const QString banco = m_banco->value();
    // For a typed variable no letter is needed. In that case any value other than "O" or "Q",
    // including an empty one, takes the else branch.
    if (m_tipo->isChecked() && !bancoValido(banco)) {
        dialogs.message(u"Informe o Banco de pesquisa"_s);
        return;
    }
    const QString sql = m_sql->toPlainText();
    try {
        if (banco == u"O"_s || banco == u"Q"_s) {
            data::Connection *conexao = banco == u"O"_s ? sessao().conexao : conexaoQuorim();
            // The test only reads: whatever the text does is undone, and a statement that
            // would write is refused by the server.
            data::Transaction transacao(*conexao);
            // Issued right after the transaction starts, before the test query runs, because the
            // access mode applies to the whole transaction.
            conexao->exec(u"SET TRANSACTION READ ONLY"_s);
            m_sqlTeste->setConnection(conexao);
            m_sqlTeste->setSql(sql);
            // Opening is what runs the text. The rows are not shown: only success or the error
            // matters.
            m_sqlTeste->open();
            m_sqlTeste->close();
            // Puts the query back on the session's main connection after a successful test. The
            // catch block does the same after a failure.
            m_sqlTeste->setConnection(sessao().conexao);
        } else {
            if (!sessao().adoConexao)
                throw data::DatabaseError(u"A conexão com o banco de pessoal não está disponível."_s);
            m_sqlTesteAdo->setConnection(sessao().adoConexao);
            m_sqlTesteAdo->setSql(sql);
            m_sqlTesteAdo->open();
            m_sqlTesteAdo->close();
        }
    } catch (const std::exception &e) {
        // Both queries are closed whichever branch failed, so the next test starts from a closed
        // query on the main connection.
        m_sqlTeste->close();
        m_sqlTeste->setConnection(sessao().conexao);
        m_sqlTesteAdo->close();
        dialogs.message(u"Falha!\r\r"_s + textoDoErro(e), QString(), framework::Dialogs::Icon::Error);
        return;
    }
    dialogs.message(u"Tudo Ok!"_s);
}

} // namespace orvel::documento
