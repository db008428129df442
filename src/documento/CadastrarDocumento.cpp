// SPDX-License-Identifier: GPL-3.0-or-later
#include "CadastrarDocumento.h"

#include "CharCase.h"
#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "Copias.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "DocumentoArvoreModelo.h"
#include "EditorDocumento.h"
#include "EditorRtf.h"
#include "ErrorHandler.h"
#include "ImpressaoDocumento.h"
#include "LocalizarDocumento.h"
#include "LookupCombo.h"
#include "Numbers.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "SessionLog.h"
#include "Substituir.h"
#include "ValidaVariaveis.h"
#include "rtf/PlainText.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// The question shared by perguntaSalvar and FormCloseQuery when the editor text is unsaved.
const QString TituloConfirmacao = u"Salvar o Documento Atual?"_s;
// Shown by SalvarClick and InserirDadosClick when ValidaVariaveis rejects the composition buffer's
// markers.
const QString VariaveisIncorretas = u"Há variáveis que não estão informadas corretamente!"_s;

/// Puts the lookup's list under its own statement of the window.
framework::LookupCombo *novoLookup(const QString &nome, data::Query *query, const QString &chave,
                                   const QList<framework::GridColumn> &colunas, QWidget *parent)
{
    auto *combo = new framework::LookupCombo(nome, parent);
    combo->setLookup(query, chave, colunas);
    return combo;
}

// A hidden edit named after a column, so mostraDocumento fills it from the row by name like a
// visible control.
framework::DataEdit *campoOculto(const QString &nome, QWidget *parent)
{
    auto *edit = new framework::DataEdit(nome, parent);
    edit->hide();
    return edit;
}

} // namespace

TFormCadastrarDocumento::TFormCadastrarDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormCadastrarDocumento"_s);
    setWindowTitle(u"Cadastro de Documentos"_s);

    // Statements.
    SqlPrincipal()->setSql(
        u"select * from tbldocumento where intmunicipiocomarcaid = :intmunicipiocomarcaid and "
        "intsetorid = :intsetorid and intorgaoid = :intorgaoid order by intdocumentoid desc"_s);
    // Updates the editable columns of the row whose id the hidden field holds. The number, sector
    // and organ are not in the statement, so an edit never changes them.
    SqlSalvar()->setSql(
        u"update tbldocumento set   inttipodocumentoid = :inttipodocumentoid,   "
        "intdocumentotipoassuntoid = :intdocumentotipoassuntoid,   strobservacao = :strobservacao,   "
        "intdestinatarioid = :intdestinatarioid,   intsignatarioid = :intsignatarioid,   bolsegredo = "
        ":bolsegredo,   txtdocumento = :txtdocumento,   strtitulo = :strtitulo where intdocumentoid = "
        ":intdocumentoid "_s);
    // The creation time comes from GetDate() and the status from the literal 1. The municipality,
    // term, sector and organ come from the hidden controls insereDocumento fills just before.
    SqlInserir()->setSql(
        u"insert into tbldocumento   (strnumerodocumento, dtacriacao, inttipodocumentoid, "
        "intmunicipiocomarcaid, intmunicipiotermoid,   intstatusdocumentoid, intdestinatarioid, "
        "intsignatarioid, strobservacao, bolsegredo, intsetorid,   intorgaoid, txtdocumento, strtitulo, "
        "intdocumentotipoassuntoid) values   (:strnumerodocumento, GetDate(), :inttipodocumentoid, "
        ":intmunicipiocomarcaid, :intmunicipiotermoid,   1, :intdestinatarioid, :intsignatarioid, "
        ":strobservacao, :bolsegredo, :intsetorid,   :intorgaoid, :txtdocumento, :strtitulo, "
        ":intdocumentotipoassuntoid)"_s);
    // The window opens, fills and closes its datasets itself.
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    // Lists only the types flagged with boldocumento, sorted by name, for the type lookup.
    m_sqlTipoDocumento = addQuery(u"SqlTipoDocumento"_s,
                                  u"select inttipodocumentoid, strtipodocumento from tbltipodocumento "
                                  "where boldocumento = true order by strtipodocumento"_s,
                                  1);
    m_sqlDocumentoTipoAssunto = addQuery(u"SqlDocumentoTipoAssunto"_s,
                                         u"select intdocumentotipoassuntoid, strdocumentotipoassunto from "
                                         "tbldocumentotipoassunto order by strdocumentotipoassunto"_s,
                                         1);
    // The names SBVariavelClick wraps in "<<" and ">>" when inserting a variable into the buffer.
    m_sqlVariaveis =
        addQuery(u"SqlVariaveis"_s, u"Select * from tbldocumentovariavel order by strdocumentovariavel"_s, 1);
    // Each template comes with its group name. InsereModelo locates a template here by
    // intdocumentomodeloid.
    m_sqlModelos = addQuery(
        u"SqlModelos"_s,
        u"Select strGrupo,tbldocumentomodelo.* from tbldocumentomodelo inner join tbldocumentogrupo on "
        "tbldocumentogrupo.intdocumentogrupoid = tbldocumentomodelo.intgrupoid Order By strGrupo, "
        "strtitulo"_s,
        1);
    // Shared by the recipient and signatory lookups, which both store intmatriculaid.
    m_sqlFuncionario = addQuery(u"SqlFuncionario"_s,
                                u"select intmatriculaid, strfuncionario from viewdocumentofuncionario "
                                "order by strfuncionario"_s,
                                1);
    // Starts with no SQL. PesquisaRequerente writes the statement for each search.
    m_sqlFuncionarioRequerente = addQuery(u"SqlFuncionarioRequerente"_s, QString(), 1);
    // The parties of the current document. abreRequerentes opens it only when a document id is
    // set.
    m_sqlRequerente = addQuery(u"SqlRequerente"_s,
                               u"select * from viewdocumentorequerente where intdocumentoid = "
                               ":intdocumentoid order by strfuncionario"_s,
                               1);
    // The documents with the same number created by this sector, each joined to its destination
    // sector. These are the copies shown in GridCopias.
    m_sqlDocumentoCopias =
        addQuery(u"SqlDocumentoCopias"_s,
                 u"select tbldocumento.intdocumentoid, viewsetor.intsetorid, viewsetor.strsetor  from "
                 "tbldocumento     join viewsetor ON viewsetor.intsetorid = tbldocumento.intsetordestinoid "
                 "where strnumerodocumento = :strnumerodocumento and tbldocumento.intsetorid = :intsetorid "
                 "order by strsetor"_s,
                 1);
    // Documents of the sector, or shared with it through tbldocumentosetor, used by
    // LocalizarClick. Because of the left join, a sector's own document shared with two other
    // sectors appears in two rows, and locate stops at the first.
    m_sqlDocumentosGerais = addQuery(
        u"SqlDocumentosGerais"_s,
        u"select *  from tbldocumento    left join tbldocumentosetor on "
        "tbldocumentosetor.intdocumentoid = tbldocumento.intdocumentoid where "
        "tbldocumento.intmunicipiocomarcaid = 1 and (tbldocumento.intsetorid = :intsetorid  or "
        "tbldocumentosetor.intsetorid = :intsetorid) and tbldocumento.intorgaoid = :intorgaoid order "
        "by tbldocumento.intdocumentoid desc"_s,
        1);
    // A document with this number owned by or shared with the sector, highest id first.
    // MovimentarClick falls back to its first row.
    m_sqlDocumentoSetor =
        addQuery(u"SqlDocumentoSetor"_s,
                 u"select tbldocumento.intdocumentoid  from tbldocumento    left join tbldocumentosetor on "
                 "tbldocumentosetor.intdocumentoid = tbldocumento.intdocumentoid where "
                 "tbldocumento.strnumerodocumento = :strnumerodocumento and (tbldocumento.intsetorid = "
                 ":intsetorid or tbldocumentosetor.intsetorid = :intsetorid) order by "
                 "tbldocumento.intdocumentoid desc"_s,
                 1);
    m_sqlAnoAtual = addQuery(u"SqlAnoAtual"_s, u"SELECT to_char(now(), 'YYYY') as ano"_s, 1);
    // A document with this number owned by the sector itself. MovimentarClick tries it before the
    // shared one.
    m_sqlDocumento = addQuery(u"sqlDocumento"_s,
                              u" select intdocumentoid from tbldocumento  where strnumerodocumento = "
                              ":strnumerodocumento and intSetorId = :intsetorid"_s,
                              1);
    // Starts with no SQL. SpeedButton1Click sets an insert and SpeedButton2Click sets a delete
    // before each run.
    m_sqlInsertRequerente = addQuery(u"SqlInsertRequerente"_s, QString(), 1);
    // currval gives the sequence value last produced in this session, so read right after the
    // insert it is the new document's id.
    m_sqlUltimoDocumento =
        addQuery(u"SqlUltimoDocumento"_s, u"SELECT CURRVAL('tbldocumento_intdocumentoid_seq')"_s, 1);
    // Moving in the list of shared documents shows that row in the controls, under ErrorHandler.
    connect(m_sqlDocumentosGerais, &data::Query::afterScroll, this, [this] {
        framework::ErrorHandler::run(m_sqlDocumentosGerais, [this] { SqlDocumentosGeraisAfterScroll(); });
    });

    // Tool bar: "&Desfazer" instead of deleting, and the window's own commands.
    Apagar()->setText(u"&Desfazer"_s);
    Apagar()->setToolTip(u"Desfazer as alterações"_s);
    m_copias = addToolButton(ToolBar2(), u"Copias"_s, u"&Cópias"_s, u"edit-copy"_s,
                             QStyle::SP_FileDialogDetailedView, [this] { CopiasClick(); });
    m_modelo = addToolButton(ToolBar2(), u"Modelo"_s, u"&Modelos"_s, u"document-new"_s,
                             QStyle::SP_FileDialogNewFolder, [this] { ModeloClick(); });
    m_inserirDados = addToolButton(ToolBar2(), u"InserirDados"_s, u"Ins. &Dados"_s, u"insert-text"_s,
                                   QStyle::SP_FileDialogListView, [this] { InserirDadosClick(); });
    m_inserirDados->setToolTip(u"Inserir os dados variáveis do documento"_s);
    m_editaTexto = addToolButton(ToolBar2(), u"EditaTexto"_s, u"&Editar Texto"_s,
                                 u"accessories-text-editor"_s, QStyle::SP_FileIcon);
    m_editaTexto->hide();
    // Opens the movement window for this document's number, through MovimentarClick.
    m_movimentar = addToolButton(ToolBar2(), u"Movimentar"_s, u"&Movimentar"_s, u"mail-send"_s,
                                 QStyle::SP_ArrowForward, [this] { MovimentarClick(); });
    m_movimentar->setToolTip(u"Movimentar documentos"_s);

    auto *layout = new QVBoxLayout(body());

    // Hidden values of the row.
    m_intdocumentoid = campoOculto(u"intdocumentoid"_s, body());
    m_intmunicipiotermoid = campoOculto(u"intmunicipiotermoid"_s, body());
    // Never written by this window: a new document has none (null).
    framework::ControlBinding::setTag(m_intmunicipiotermoid, 1);
    // These three are filled from the session by insereDocumento just before the insert.
    m_intmunicipiocomarcaid = campoOculto(u"intmunicipiocomarcaid"_s, body());
    m_intsetorid = campoOculto(u"intsetorid"_s, body());
    m_intorgaoid = campoOculto(u"intorgaoid"_s, body());
    setCampoChave(m_intdocumentoid);
    setCampoLocalizar(u"strnumerodocumento"_s);

    // Above the pages: the title and the variables.
    auto *topo = new QFormLayout;
    layout->addLayout(topo);
    // Titles are kept in upper case and at most 100 characters.
    m_strTitulo = new framework::DataEdit(u"strTitulo"_s, body());
    framework::setCharCase(m_strTitulo, framework::CharCase::Upper);
    m_strTitulo->setMaxLength(100);
    addField(topo, u"&Título:"_s, m_strTitulo);
    auto *linhaVariaveis = new QWidget(body());
    auto *linhaVariaveisLayout = new QHBoxLayout(linhaVariaveis);
    linhaVariaveisLayout->setContentsMargins(0, 0, 0, 0);
    // Tag 1 keeps this lookup out of the controls mostraDocumento and ApagarClick fill from a row,
    // which take only tag 0.
    m_lckVariaveis = novoLookup(u"lckVariaveis"_s, m_sqlVariaveis, u"strdocumentovariavel"_s,
                                {{u"strdocumentovariavel"_s, 40, u"Variável"_s}}, linhaVariaveis);
    framework::ControlBinding::setTag(m_lckVariaveis, 1);
    // The list does not drop on entry. Instead, eventFilter moves to the buffer page when the
    // lookup is clicked or focused.
    m_lckVariaveis->setDropDownOnEntry(false);
    m_lckVariaveis->installEventFilter(this);
    m_sbVariavel = new QToolButton(linhaVariaveis);
    m_sbVariavel->setObjectName(u"SBVariavel"_s);
    m_sbVariavel->setIcon(themedIcon(u"list-add"_s, QStyle::SP_ArrowDown));
    m_sbVariavel->setToolTip(u"Insere Variável"_s);
    m_sbVariavel->setAccessibleName(u"Insere Variável"_s);
    linhaVariaveisLayout->addWidget(m_lckVariaveis, 1);
    linhaVariaveisLayout->addWidget(m_sbVariavel);
    addField(topo, u"&Variáveis:"_s, linhaVariaveis);
    // The caption's mnemonic focuses the lookup itself instead of the row widget that holds it.
    if (auto *rotulo = qobject_cast<QLabel *>(topo->labelForField(linhaVariaveis)))
        rotulo->setBuddy(m_lckVariaveis);

    // Three pages. The buffer (index 1) and the editor (index 2) are shown one at a time by
    // mostraPagina.
    m_pagDocumento = new QTabWidget(body());
    m_pagDocumento->setObjectName(u"pagDocumento"_s);
    layout->addWidget(m_pagDocumento, 1);

    // "Identificação".
    m_tabIdentificacao = new QWidget(m_pagDocumento);
    m_tabIdentificacao->setObjectName(u"tabIdentificacao"_s);
    auto *identificacao = new QVBoxLayout(m_tabIdentificacao);
    auto *dados = new QFormLayout;
    identificacao->addLayout(dados);
    m_strnumerodocumento = addDataEdit(dados, u"strnumerodocumento"_s, u"&Número Documento"_s);
    // The number comes only from the sector's counter in insereDocumento, so the clerk cannot type
    // one.
    m_strnumerodocumento->setReadOnly(true);
    m_inttipodocumentoid = novoLookup(u"inttipodocumentoid"_s, m_sqlTipoDocumento, u"inttipodocumentoid"_s,
                                      {{u"strtipodocumento"_s, 40, u"Tipo"_s}}, m_tabIdentificacao);
    addField(dados, u"Tipo &Documento"_s, m_inttipodocumentoid);
    // Plain text only, Tab leaves instead of inserting a tab, and the height is four lines plus 12
    // pixels.
    m_strobservacao = new QTextEdit(m_tabIdentificacao);
    m_strobservacao->setObjectName(u"strobservacao"_s);
    m_strobservacao->setAcceptRichText(false);
    m_strobservacao->setTabChangesFocus(true);
    m_strobservacao->setMaximumHeight(m_strobservacao->fontMetrics().lineSpacing() * 4 + 12);
    addField(dados, u"&Observação"_s, m_strobservacao);
    // mostraDocumento and ApagarClick check this box only when bolsegredo holds "S".
    m_bolsegredo = new QCheckBox(u"Documento &secreto?"_s, m_tabIdentificacao);
    m_bolsegredo->setObjectName(u"bolsegredo"_s);
    addField(dados, QString(), m_bolsegredo);
    m_intdestinatarioid = novoLookup(u"intdestinatarioid"_s, m_sqlFuncionario, u"intmatriculaid"_s,
                                     {{u"strfuncionario"_s, 40, u"Funcionário"_s}}, m_tabIdentificacao);
    addField(dados, u"D&estinatário"_s, m_intdestinatarioid);
    m_intsignatarioid = novoLookup(u"intsignatarioid"_s, m_sqlFuncionario, u"intmatriculaid"_s,
                                   {{u"strfuncionario"_s, 40, u"Funcionário"_s}}, m_tabIdentificacao);
    // Filtered so that leaving the signatory by Tab or mouse offers to save.
    m_intsignatarioid->installEventFilter(this);
    addField(dados, u"Si&gnatário"_s, m_intsignatarioid);
    m_intdocumentotipoassuntoid =
        novoLookup(u"intdocumentotipoassuntoid"_s, m_sqlDocumentoTipoAssunto, u"intdocumentotipoassuntoid"_s,
                   {{u"strdocumentotipoassunto"_s, 40, u"Assunto"_s}}, m_tabIdentificacao);
    addField(dados, u"Tipo &Assunto"_s, m_intdocumentotipoassuntoid);

    // The parties.
    auto *grupoRequerente = new QGroupBox(u"Requerentes"_s, m_tabIdentificacao);
    m_panelRequerente = grupoRequerente;
    m_panelRequerente->setObjectName(u"PanelRequerente"_s);
    auto *requerente = new QVBoxLayout(grupoRequerente);
    auto *linhaRequerente = new QHBoxLayout;
    auto *rotuloFuncionario = new QLabel(u"&Funcionário:"_s, grupoRequerente);
    m_strrequerente = new QLineEdit(grupoRequerente);
    m_strrequerente->setObjectName(u"strrequerente"_s);
    framework::setCharCase(m_strrequerente, framework::CharCase::Upper);
    m_strrequerente->setToolTip(u"Pressione Enter para pesquisar"_s);
    // Filtered so that Enter runs the search instead of moving on.
    m_strrequerente->installEventFilter(this);
    m_sqlFuncionarioRequerente->setObjectName(u"SqlFuncionarioRequerente"_s);
    // Hidden until a search. It then takes the search edit's place, Esc goes back, and Insert adds
    // the chosen employee. Tag 1 keeps it out of row filling.
    m_intfuncionarioid = novoLookup(
        u"intfuncionarioid"_s, m_sqlFuncionarioRequerente, u"intmatriculaid"_s,
        {{u"strfuncionario"_s, 40, u"Nome"_s}, {u"intmatriculaid"_s, 10, u"Matrícula"_s}}, grupoRequerente);
    framework::ControlBinding::setTag(m_intfuncionarioid, 1);
    m_intfuncionarioid->setToolTip(u"Pressione Esc para voltar ou Insert para adcionar o requerente"_s);
    m_intfuncionarioid->installEventFilter(this);
    m_intfuncionarioid->hide();
    rotuloFuncionario->setBuddy(m_strrequerente);
    // The add button either searches or adds, depending on which of the two widgets is showing.
    m_speedButton3 = new QToolButton(grupoRequerente);
    m_speedButton3->setObjectName(u"SpeedButton3"_s);
    m_speedButton3->setIcon(themedIcon(u"list-add"_s, QStyle::SP_DialogYesButton));
    m_speedButton3->setToolTip(u"Adiciona Requerente ao Processo"_s);
    m_speedButton3->setAccessibleName(u"Adiciona Requerente ao Processo"_s);
    m_speedButton4 = new QToolButton(grupoRequerente);
    m_speedButton4->setObjectName(u"SpeedButton4"_s);
    m_speedButton4->setIcon(themedIcon(u"list-remove"_s, QStyle::SP_DialogNoButton));
    m_speedButton4->setToolTip(u"Remove o Requerente do Processo"_s);
    m_speedButton4->setAccessibleName(u"Remove o Requerente do Processo"_s);
    linhaRequerente->addWidget(rotuloFuncionario);
    linhaRequerente->addWidget(m_strrequerente, 1);
    linhaRequerente->addWidget(m_intfuncionarioid, 1);
    linhaRequerente->addWidget(m_speedButton3);
    linhaRequerente->addWidget(m_speedButton4);
    requerente->addLayout(linhaRequerente);
    m_gridRequerente = new framework::DataGrid(u"GridRequerente"_s, grupoRequerente);
    m_gridRequerente->setQuery(m_sqlRequerente);
    m_gridRequerente->setColumns({{u"intmatriculaid"_s, 10, u"Matrícula"_s},
                                  {u"strfuncionario"_s, 40, u"Funcionário"_s},
                                  {u"bolfuncionario"_s, 6, u"Funcionário"_s, true}});
    m_gridRequerente->setAccessibleName(u"Requerentes do documento"_s);
    requerente->addWidget(m_gridRequerente, 1);
    identificacao->addWidget(grupoRequerente, 1);

    auto *rotuloCopias = new QLabel(u"Cópias &encaminhadas"_s, m_tabIdentificacao);
    // The copies of the current number, reopened by abreCopias after saving, showing a row, or
    // closing the copies window.
    m_gridCopias = new framework::DataGrid(u"GridCopias"_s, m_tabIdentificacao);
    m_gridCopias->setQuery(m_sqlDocumentoCopias);
    m_gridCopias->setColumns({{u"intdocumentoid"_s, 10, u"Código"_s}, {u"strsetor"_s, 40, u"Setor"_s}});
    rotuloCopias->setBuddy(m_gridCopias);
    identificacao->addWidget(rotuloCopias);
    identificacao->addWidget(m_gridCopias);

    // The composition buffer and the document editor. Their inner text boxes are no bound
    // controls: the text is read and written by the window itself.
    m_tabDocumento = new QWidget(m_pagDocumento);
    m_tabDocumento->setObjectName(u"tabDocumento"_s);
    auto *buffer = new QVBoxLayout(m_tabDocumento);
    // The composition buffer, where templates land and markers are replaced. What is saved is
    // m_txtDocumento1's text, which gets a copy of this one.
    m_txtdocumento = new EditorRtf(m_tabDocumento);
    m_txtdocumento->setObjectName(u"txtdocumento"_s);
    m_txtdocumento->setAccessibleName(u"Texto em composição"_s);
    framework::ControlBinding::setTag(m_txtdocumento->textEdit(), 1);
    buffer->addWidget(m_txtdocumento);

    m_tabDocumento1 = new QWidget(m_pagDocumento);
    m_tabDocumento1->setObjectName(u"tabDocumento1"_s);
    auto *editor = new QVBoxLayout(m_tabDocumento1);
    auto *barraEditor = new QHBoxLayout;
    m_wpToolButton1 = new QToolButton(m_tabDocumento1);
    m_wpToolButton1->setObjectName(u"WPToolButton1"_s);
    m_wpToolButton1->setIcon(themedIcon(u"document-print-preview"_s, QStyle::SP_FileDialogContentsView));
    m_wpToolButton1->setToolTip(u"Visualizar impressão"_s);
    m_wpToolButton1->setAccessibleName(u"Visualizar impressão"_s);
    barraEditor->addWidget(m_wpToolButton1);
    m_editorCompleto = new QToolButton(m_tabDocumento1);
    m_editorCompleto->setObjectName(u"EditorCompleto"_s);
    m_editorCompleto->setIcon(themedIcon(u"accessories-text-editor"_s, QStyle::SP_FileDialogDetailedView));
    m_editorCompleto->setToolTip(u"Formatar o texto no editor de documentos"_s);
    m_editorCompleto->setAccessibleName(u"Formatar o texto no editor de documentos"_s);
    barraEditor->addWidget(m_editorCompleto);
    barraEditor->addStretch(1);
    editor->addLayout(barraEditor);
    // The editor whose RTF executaDocumento saves and whose modified flag decides every save
    // prompt.
    m_txtDocumento1 = new EditorRtf(m_tabDocumento1);
    m_txtDocumento1->setObjectName(u"txtDocumento1"_s);
    m_txtDocumento1->setAccessibleName(u"Texto do documento"_s);
    framework::ControlBinding::setTag(m_txtDocumento1->textEdit(), 1);
    editor->addWidget(m_txtDocumento1, 1);

    m_pagDocumento->addTab(m_tabIdentificacao, u"&Identificação"_s);
    m_pagDocumento->addTab(m_tabDocumento, u"D&ocumento"_s);
    m_pagDocumento->addTab(m_tabDocumento1, u"Do&cumento"_s);
    // The window starts with the editor page offered and the buffer tab hidden.
    m_pagDocumento->setTabVisible(1, false);

    // Page changes made by mostraPagina are ignored through m_trocaInterna. A clerk's own change
    // on a new document tries to save it first.
    connect(m_pagDocumento, &QTabWidget::currentChanged, this, [this] {
        if (!m_trocaInterna)
            framework::ErrorHandler::run(m_pagDocumento, [this] { pagDocumentoChange(); });
    });
    framework::connectGuarded(m_sbVariavel, &QToolButton::clicked, this, [this] { SBVariavelClick(); });
    // With the search edit showing, or the result lookup hidden, the button searches. Otherwise it
    // adds the chosen employee.
    framework::connectGuarded(m_speedButton3, &QToolButton::clicked, this, [this] {
        if (m_strrequerente->isVisible() || m_intfuncionarioid->isHidden())
            PesquisaRequerente();
        else
            SpeedButton1Click();
    });
    framework::connectGuarded(m_speedButton4, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    framework::connectGuarded(m_wpToolButton1, &QToolButton::clicked, this, [this] { WPToolButton1Click(); });
    framework::connectGuarded(m_editorCompleto, &QToolButton::clicked, this,
                              [this] { EditorCompletoClick(); });

    setTabOrder(m_strTitulo, m_lckVariaveis);
    setTabOrder(m_lckVariaveis, m_sbVariavel);
    setTabOrder(m_sbVariavel, m_pagDocumento);
}

TFormCadastrarDocumento::~TFormCadastrarDocumento() = default;

// ---------------------------------------------------------------------------------------------
// Opening, showing a row, leaving it

void TFormCadastrarDocumento::FormShow()
{
    // The lookups are opened once per show. The party search is closed so it starts empty.
    for (data::Query *q :
         {m_sqlTipoDocumento, m_sqlDocumentoTipoAssunto, m_sqlVariaveis, m_sqlModelos, m_sqlFuncionario})
        q->open();
    m_sqlFuncionarioRequerente->close();
    m_sqlAnoAtual->open();

    // The main list holds the session sector's and organ's documents in municipality 1, newest
    // first.
    SqlPrincipal()->close();
    SqlPrincipal()->setParam(u"intmunicipiocomarcaid"_s, 1);
    SqlPrincipal()->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    SqlPrincipal()->setParam(u"intorgaoid"_s, sessao().intorgaoid);
    SqlPrincipal()->open();
    // With no document yet, the window starts a new one. Localizar and Fechar are then enabled
    // again after InserirClick turned commands off.
    if (SqlPrincipal()->isEmpty()) {
        InserirClick();
        // Nothing typed yet: a sector without documents of its own can still look for one shared
        // with it (a released number) or leave.
        Localizar()->setEnabled(true);
        Fechar()->setEnabled(true);
    }

    mostraPagina(Pagina::Identificacao);
    // The editor's margin and zoom follow the window size. For example, 900 by 700 gives an offset
    // of 60 and a zoom of 100.
    m_txtDocumento1->setHorizontalOffset(width() / 15);
    m_txtDocumento1->setZoomPercent(height() / 7);
}

// m_trocaInterna is true only until this returns, so the currentChanged this switch emits does not
// reach pagDocumentoChange. Identificacao and Editor show tab 2 and hide tab 1, while Buffer does
// the opposite.
void TFormCadastrarDocumento::mostraPagina(Pagina pagina)
{
    QScopedValueRollback interna(m_trocaInterna, true);
    const bool buffer = pagina == Pagina::Buffer;
    m_pagDocumento->setTabVisible(1, buffer);
    m_pagDocumento->setTabVisible(2, !buffer);
    m_pagDocumento->setCurrentIndex(pagina == Pagina::Identificacao ? 0 : buffer ? 1 : 2);
}

// A key of 0 or less clears the hidden id, so the next Salva inserts.
void TFormCadastrarDocumento::setDocumentoAtual(qlonglong chave)
{
    m_documentoAtual = chave;
    m_intdocumentoid->setText(chave > 0 ? QString::number(chave) : QString());
}

// Text that is not RTF is shown as UTF-8 plain text. The modified flag is cleared so loading never
// counts as an edit.
void TFormCadastrarDocumento::carregaTexto(EditorRtf *editor, const QByteArray &rtf)
{
    if (!editor->loadRtf(rtf)) {
        // A text stored without RTF is shown as it is.
        editor->clear();
        editor->textEdit()->setPlainText(QString::fromUtf8(rtf));
    }
    editor->setModified(false);
}

void TFormCadastrarDocumento::mostraDocumento(data::Query &query)
{
    // The counter is written even for an empty dataset, for example "Registro 0 de 0." Only then
    // does the method return with the controls untouched.
    QtdRegistros()->setText(u"Registro %1 de %2.   "_s.arg(query.recNo()).arg(query.rowCount()));
    if (query.isEmpty())
        return;
    const QStringList colunas = query.fieldNames();
    // Only controls with tag 0, of a bound kind, and named like a column are filled, with names
    // compared without case. For example, "strTitulo" takes the column strtitulo.
    for (QWidget *control : framework::ControlBinding::controls(this)) {
        if (framework::ControlBinding::tag(control) == 0
            && framework::ControlBinding::isBound(framework::ControlBinding::kindOf(control))
            && colunas.contains(control->objectName(), Qt::CaseInsensitive))
            framework::ControlBinding::fill(control, query);
    }
    m_bolsegredo->setChecked(query.text(u"bolsegredo"_s).trimmed() == u"S"_s);
    setDocumentoAtual(query.intValue(u"intdocumentoid"_s));
    // The same RTF goes to both editors, so buffer and editor start equal.
    const QByteArray rtf = query.text(u"txtdocumento"_s).toLatin1();
    carregaTexto(m_txtdocumento, rtf);
    carregaTexto(m_txtDocumento1, rtf);
    // Parties and copies follow the new row's id and number.
    abreRequerentes();
    abreCopias();
    habilitaDocumento(true);
}

void TFormCadastrarDocumento::SqlPrincipalAfterScroll()
{
    mostraDocumento(*SqlPrincipal());
}

void TFormCadastrarDocumento::SqlDocumentosGeraisAfterScroll()
{
    mostraDocumento(*m_sqlDocumentosGerais);
}

// Only an unsaved editor text asks. Edits to other fields alone move on without a prompt. False,
// which keeps the current row, comes from Cancel or from a Yes whose save failed.
bool TFormCadastrarDocumento::perguntaSalvar(bool viaSalvar)
{
    if (m_txtDocumento1->isModified()) {
        switch (framework::Dialogs::instance().ask(TituloConfirmacao,
                                                   framework::Dialogs::confirmationCaption(),
                                                   framework::Dialogs::Icon::Question)) {
        case framework::Dialogs::Answer::Cancel: return false;
        case framework::Dialogs::Answer::Yes:
            // SalvarClick checks type and variables but returns nothing. A still-modified editor
            // after it means the save did not happen.
            if (viaSalvar) {
                SalvarClick();
                // A text that could not be saved is not left behind.
                if (m_txtDocumento1->isModified())
                    return false;
            } else if (!Salva()) {
                return false;
            }
            return true;
        case framework::Dialogs::Answer::No: break;
        }
    }
    habilitaComandos(true);
    return true;
}

// The main list's moves save through SalvarClick, with its checks.
bool TFormCadastrarDocumento::SqlPrincipalBeforeScroll()
{
    return perguntaSalvar(true);
}

// Moves in the shared list save through Salva directly.
bool TFormCadastrarDocumento::SqlDocumentosGeraisBeforeScroll()
{
    return perguntaSalvar(false);
}

// This and the five navigation handlers below move only when the unsaved-text prompt lets them.
void TFormCadastrarDocumento::ButtonPrimeiroClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonPrimeiroClick();
}

void TFormCadastrarDocumento::ButtonAnteriorClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonAnteriorClick();
}

void TFormCadastrarDocumento::ButtonPaginaAnteriorClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonPaginaAnteriorClick();
}

void TFormCadastrarDocumento::ButtonProximoClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonProximoClick();
}

void TFormCadastrarDocumento::ButtonPaginaProximoClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonPaginaProximoClick();
}

void TFormCadastrarDocumento::ButtonUltimoClick()
{
    if (SqlPrincipalBeforeScroll())
        TFormBasico::ButtonUltimoClick();
}

// Closes at once when the editor is unchanged. On No the flag is cleared, so any later
// FormCloseQuery in the same close returns true at once.
bool TFormCadastrarDocumento::FormCloseQuery()
{
    if (!m_txtDocumento1->isModified())
        return true;
    const auto resposta = framework::Dialogs::instance().ask(
        TituloConfirmacao, framework::Dialogs::confirmationCaption(), framework::Dialogs::Icon::Question);
    if (resposta == framework::Dialogs::Answer::Cancel)
        return false;
    // A text that could not be saved keeps the window open, so that it is not lost.
    if (resposta == framework::Dialogs::Answer::Yes && !Salva())
        return false;
    m_txtDocumento1->setModified(false);
    return true;
}

void TFormCadastrarDocumento::FecharClick()
{
    if (FormCloseQuery())
        TFormBasico::FecharClick();
}

// A refused close ignores the event, so the window stays.
void TFormCadastrarDocumento::closeEvent(QCloseEvent *event)
{
    bool fecha = true;
    framework::ErrorHandler::run(this, [&] { fecha = FormCloseQuery(); });
    if (!fecha) {
        event->ignore();
        return;
    }
    TFormBasico::closeEvent(event);
}

// Closing with Esc goes through the same save question as closing the window.
void TFormCadastrarDocumento::reject()
{
    bool fecha = true;
    framework::ErrorHandler::run(this, [&] { fecha = FormCloseQuery(); });
    if (fecha)
        TFormBasico::reject();
}

// Returning false for the search edit leaves Enter to the edit and its event filter. Other keys
// skip TFormBasico's record keys by calling TFormModelo directly.
bool TFormCadastrarDocumento::FormKeyDown(QKeyEvent *event)
{
    // The record keys of the framework do not act here; Enter moves on and F12 closes as in every
    // window, except that Enter in the party search searches.
    if (focusWidget() == m_strrequerente)
        return false;
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the record keys are skipped on purpose
    return TFormModelo::FormKeyDown(event);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TFormCadastrarDocumento::habilitaComandos(bool habilitado)
{
    enableCommands(habilitado);
}

// Copies, templates, data insertion, editing, dispatch and the parties panel act only on a saved
// document.
void TFormCadastrarDocumento::habilitaDocumento(bool habilitado)
{
    for (QToolButton *b : {m_copias, m_modelo, m_inserirDados, m_editaTexto, m_movimentar})
        b->setEnabled(habilitado);
    m_panelRequerente->setEnabled(habilitado);
}

// A cancelled or failed save of pending text aborts the new document. Commands are turned off, and
// Salvar alone is enabled again further on.
void TFormCadastrarDocumento::InserirClick()
{
    // A text not yet saved is offered for saving first, as when moving to another row.
    if (m_txtDocumento1->isModified() && !SqlPrincipalBeforeScroll())
        return;
    enableCommands(false);
    LimpaCampos();
    m_bolsegredo->setChecked(false);
    // Id 0 clears the hidden key, so the next Salva inserts.
    setDocumentoAtual(0);
    habilitaDocumento(false);
    mostraPagina(Pagina::Identificacao);
    m_txtDocumento1->clear();
    m_txtdocumento->clear();
    // The parties, the search and the copies are closed because a new document has none.
    m_sqlRequerente->close();
    m_sqlFuncionarioRequerente->close();
    m_sqlDocumentoCopias->close();
    restauraPesquisaRequerente();
    Salvar()->setEnabled(true);
    QtdRegistros()->setText(QString());
    m_inttipodocumentoid->setFocus();
}

// m_salvando stops a second save while one runs, for example when a prompt or focus change reaches
// pagDocumentoChange or the signatory exit. QScopedValueRollback clears it on every return.
void TFormCadastrarDocumento::SalvarClick()
{
    if (m_salvando)
        return;
    QScopedValueRollback guarda(m_salvando, true);
    if (m_inttipodocumentoid->value().isEmpty()) {
        framework::Dialogs::instance().message(u"Você deve preencher o tipo de documento."_s);
        mostraPagina(Pagina::Identificacao);
        m_inttipodocumentoid->setFocus();
        return;
    }
    // The buffer's markers must be valid before any save, even an update.
    if (!ValidaVariaveis()) {
        framework::Dialogs::instance().message(VariaveisIncorretas, u"Alerta"_s,
                                               framework::Dialogs::Icon::Error);
        return;
    }
    if (!Salva())
        return;
    habilitaComandos(true);
    habilitaDocumento(true);
}

// The empty hidden id chooses insert. Any id chooses the update of that row.
bool TFormCadastrarDocumento::Salva()
{
    if (m_intdocumentoid->text().trimmed().isEmpty())
        return insereDocumento();
    return alteraDocumento();
}

bool TFormCadastrarDocumento::alteraDocumento()
{
    // An empty subject is sent as "0".
    if (m_intdocumentotipoassuntoid->value().isEmpty())
        m_intdocumentotipoassuntoid->setValue(u"0"_s);
    try {
        executaDocumento(SqlSalvar());
    } catch (const std::exception &e) {
        data::Log(u"Salvar documento: "_s + QString::fromLocal8Bit(e.what()));
        showError(e);
        return false;
    }
    m_txtDocumento1->setModified(false);
    m_panelRequerente->setEnabled(true);
    return true;
}

void TFormCadastrarDocumento::executaDocumento(data::Query *comando)
{
    // Limpa clears the statement's parameters on every exit, including a throw from exec.
    struct Limpa
    {
        data::Query *q;
        ~Limpa() { q->clearParams(); }
    } limpa{comando};
    // The RTF saved is the editor's, not the composition buffer's.
    comando->setParam(u"txtdocumento"_s, m_txtDocumento1->saveRtf());
    data::Params parametros = ParametrosComando(comando);
    // No recipient or signatory chosen is none (null), not employee 0.
    for (const framework::LookupCombo *funcionario : {m_intdestinatarioid, m_intsignatarioid})
        if (funcionario->value().trimmed().isEmpty())
            parametros.set(funcionario->objectName(), QVariant());
    // The statement is run on the session connection with the collected parameters, not through
    // the dataset itself.
    sessao().conexao->exec(comando->sql(), parametros);
}

// The type check is repeated because perguntaSalvar and FormCloseQuery reach Salva without
// SalvarClick.
bool TFormCadastrarDocumento::insereDocumento()
{
    if (m_inttipodocumentoid->value().isEmpty()) {
        framework::Dialogs::instance().message(u"informe o tipo de documento"_s);
        mostraPagina(Pagina::Identificacao);
        return false;
    }
    if (m_intdocumentotipoassuntoid->value().isEmpty())
        m_intdocumentotipoassuntoid->setValue(u"0"_s);

    data::Connection &conexao = *sessao().conexao;
    const int setor = sessao().intunidadetrabalhoid;
    // The values the new row takes from the session, through their controls.
    m_intmunicipiocomarcaid->setText(u"1"_s);
    // A cleared term field gives the new row no term.
    m_intmunicipiotermoid->clear();
    m_intsetorid->setText(QString::number(setor));
    m_intorgaoid->setText(QString::number(sessao().intorgaoid));

    qlonglong chave = 0;
    QString numero;
    try {
        // The number, the insert, the id and the automatic movement are committed together. The
        // early return and any exception leave the transaction uncommitted to its destructor.
        data::Transaction transacao(conexao);
        // The counter row stays locked until the transaction ends: a clerk of the same sector
        // saving at this moment waits and gets the next number; a failure gives the number back.
        const data::DocumentNumber n = data::takeDocumentNumber(conexao, setor);
        // A sector without a numbering setup cannot save. The message names the sector, or its
        // number when the session has no name for it.
        if (!n.valid) {
            const QString nome = sessao().strunidadetrabalho.trimmed();
            framework::Dialogs::instance().message(
                u"O setor %1 não possui configuração de numeração de documentos, por isso não pode "
                "cadastrar documentos. Peça ao administrador que cadastre a configuração do setor."_s.arg(
                    nome.isEmpty() ? QString::number(setor) : nome),
                u"Alerta"_s, framework::Dialogs::Icon::Warning);
            return false;
        }
        m_strnumerodocumento->setText(n.text);
        executaDocumento(SqlInserir());
        // The id is read inside the same transaction, right after the insert, so currval is the
        // new row's.
        chave = Executa(m_sqlUltimoDocumento).value(0, 0).toLongLong();
        // The movement is written in the same transaction, so a failure there undoes the insert
        // and gives the number back.
        data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
            conexao, int(chave), 5, data::When::now(),
            QString::fromUtf8(data::ServerFunctions::CadastroDocumento), setor);
        transacao.commit();
        numero = n.text;
    } catch (const std::exception &e) {
        // The number shown was given back, so it is cleared from the screen.
        m_strnumerodocumento->clear();
        data::Log(u"Cadastrar documento: "_s + QString::fromLocal8Bit(e.what()));
        showError(e);
        return false;
    }

    // With the key set, later saves update this row, and the parties and copies can be opened for
    // it.
    setDocumentoAtual(chave);
    m_txtDocumento1->setModified(false);
    m_panelRequerente->setEnabled(true);
    abreRequerentes();
    abreCopias();
    // A Yes puts the clerk on the identification page, in the party search.
    if (framework::Dialogs::instance().confirm(
            u"Documento cadastrado com sucesso!\r\nDeseja cadastrar os requerentes ?"_s, u"Orvel"_s,
            framework::Dialogs::Icon::Question, false)) {
        mostraPagina(Pagina::Identificacao);
        m_strrequerente->setFocus();
    }
    return true;
}

// Shows the main list's current row again in the bound controls. The editors keep their text. A
// row shown from the shared list is replaced by the main list's row.
void TFormCadastrarDocumento::ApagarClick()
{
    mostraPagina(Pagina::Identificacao);
    if (SqlPrincipal()->isOpen() && !SqlPrincipal()->isEmpty()) {
        // The controls show the list's row again; the editor keeps what it holds.
        const QStringList colunas = SqlPrincipal()->fieldNames();
        for (QWidget *control : framework::ControlBinding::controls(this)) {
            if (framework::ControlBinding::tag(control) == 0
                && framework::ControlBinding::isBound(framework::ControlBinding::kindOf(control))
                && colunas.contains(control->objectName(), Qt::CaseInsensitive))
                framework::ControlBinding::fill(control, *SqlPrincipal());
        }
        m_bolsegredo->setChecked(SqlPrincipal()->text(u"bolsegredo"_s).trimmed() == u"S"_s);
        setDocumentoAtual(SqlPrincipal()->intValue(u"intdocumentoid"_s));
        abreRequerentes();
        abreCopias();
        habilitaDocumento(true);
    }
    habilitaComandos(true);
    // The document commands follow whether a document is current after the refill. For example, a
    // new unsaved document keeps them disabled.
    for (QToolButton *b : {m_copias, m_modelo, m_inserirDados, m_editaTexto, m_movimentar})
        b->setEnabled(m_documentoAtual > 0);
}

// The save question comes after the search dialog, so cancelling the search asks nothing. The
// shared list is reread with the session's sector and organ.
void TFormCadastrarDocumento::LocalizarClick()
{
    TFormLocalizarDocumento dialogo(this);
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted || !dialogo.confirmado())
        return;
    if (!SqlDocumentosGeraisBeforeScroll())
        return;
    m_sqlDocumentosGerais->close();
    m_sqlDocumentosGerais->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    m_sqlDocumentosGerais->setParam(u"intorgaoid"_s, sessao().intorgaoid);
    m_sqlDocumentosGerais->open();
    const QString texto = dialogo.texto().trimmed();
    // The match is a case-insensitive prefix of the number. A miss leaves the current row on
    // screen and names the text searched.
    if (m_sqlDocumentosGerais->locate(u"strnumerodocumento"_s, texto,
                                      data::Query::PartialKey | data::Query::CaseInsensitive)) {
        SqlDocumentosGeraisAfterScroll();
        habilitaComandos(true);
    } else {
        framework::Dialogs::instance().message(
            u"Nenhum documento do setor tem número começando por \"%1\"."_s.arg(texto));
    }
}

// Prints the editor's document, not the buffer.
void TFormCadastrarDocumento::ImprimirClick()
{
    ImprimirDocumento(this, *m_txtDocumento1->document());
}

void TFormCadastrarDocumento::WPToolButton1Click()
{
    VisualizarImpressao(this, *m_txtDocumento1->document());
}

// The full editor works on a copy. Cancelling it, or returning the same RTF, leaves the text and
// its modified flag as they were.
void TFormCadastrarDocumento::EditorCompletoClick()
{
    const QByteArray antes = m_txtDocumento1->saveRtf();
    QByteArray rtf = antes;
    if (!TFormEditorDocumento::editar(this, rtf, m_strTitulo->text()) || rtf == antes)
        return;
    m_txtDocumento1->loadRtf(rtf);
    m_txtDocumento1->setModified(true);
}

// Switching pages on a document not yet saved tries to save it first, except while a save runs.
void TFormCadastrarDocumento::pagDocumentoChange()
{
    if (m_documentoAtual == 0 && !m_salvando)
        SalvarClick();
}

// Any answer other than yes leaves the data unsaved and focus where it went.
void TFormCadastrarDocumento::intsignatarioidExit()
{
    if (framework::Dialogs::instance().confirm(u"Deseja salvar?"_s, framework::Dialogs::confirmationCaption(),
                                               framework::Dialogs::Icon::Warning, false))
        SalvarClick();
}

// ---------------------------------------------------------------------------------------------
// Templates and composition

bool TFormCadastrarDocumento::ValidaVariaveis()
{
    return documento::ValidaVariaveis(*m_txtdocumento);
}

// Empty when the tree is cancelled or nothing was chosen.
std::optional<QString> TFormCadastrarDocumento::escolheModelo()
{
    TFormDocumentoArvoreModelo arvore(this, sessao());
    if (framework::Dialogs::instance().execModal(&arvore) != QDialog::Accepted || !arvore.escolhido())
        return std::nullopt;
    return arvore.textoSelecionado();
}

void TFormCadastrarDocumento::ModeloClick()
{
    // The editor page is shown before the tree opens.
    mostraPagina(Pagina::Editor);
    if (const std::optional<QString> no = escolheModelo())
        InsereModelo(*no);
}

void TFormCadastrarDocumento::InsereModelo(const QString &textoNo)
{
    if (textoNo.trimmed().isEmpty())
        return;
    // A buffer that already holds text is replaced only after confirmation.
    if (!m_txtdocumento->plainText().trimmed().isEmpty()
        && !framework::Dialogs::instance().confirm(
            u"ATENÇÃO\r\rVocê está prestes a substituir o Documento Atual, por um Novo Modelo\r\rContinuar?"_s,
            framework::Dialogs::confirmationCaption(), framework::Dialogs::Icon::Error, false))
        return;
    bool ok = false;
    // The template id is read from the last ten characters of the node text. For example, a text
    // ending in "        42" gives 42. A group node's text does not parse.
    const int modelo = textoNo.right(10).trimmed().toInt(&ok);
    if (!ok || !m_sqlModelos->isOpen() || !m_sqlModelos->locate(u"intdocumentomodeloid"_s, modelo))
        return; // a group, or a template no longer there
    // Only an empty title is filled, with the template title, " Nº " and the number. For example,
    // OFÍCIO and 15 give "OFÍCIO Nº 15".
    if (m_strTitulo->text().trimmed().isEmpty())
        m_strTitulo->setText(m_sqlModelos->text(u"strtitulo"_s) + u" Nº "_s + m_strnumerodocumento->text());
    const QByteArray rtf = m_sqlModelos->text(u"txtdocumentomodelo"_s).toLatin1();
    carregaTexto(m_txtdocumento, rtf);
    carregaTexto(m_txtDocumento1, rtf);
    // carregaTexto cleared the flags. Setting them marks the new template as unsaved, so the
    // prompts offer saving it.
    m_txtdocumento->setModified(true);
    m_txtDocumento1->setModified(true);
}

// From the editor page the first click only switches to the buffer. A click there inserts the
// variable at the caret, for example NOME as "<<NOME>>".
void TFormCadastrarDocumento::SBVariavelClick()
{
    if (m_pagDocumento->currentWidget() == m_tabDocumento1) {
        mostraPagina(Pagina::Buffer);
        return;
    }
    const QString variavel = m_lckVariaveis->value();
    if (variavel.isEmpty())
        return;
    rtf::PlainText::insert(m_txtdocumento->document(), m_txtdocumento->caretPosition(),
                           u"<<"_s + variavel + u">>"_s);
}

// Variables are inserted into the buffer only, so using the lookup from the editor page brings the
// buffer up.
void TFormCadastrarDocumento::lckVariaveisBeforeDropDown()
{
    if (m_pagDocumento->currentWidget() == m_tabDocumento1)
        mostraPagina(Pagina::Buffer);
}

// The buffer's markers are checked first. The replacement dialog is created once and reused by
// later runs.
void TFormCadastrarDocumento::InserirDadosClick()
{
    mostraPagina(Pagina::Buffer);
    if (!ValidaVariaveis()) {
        framework::Dialogs::instance().message(VariaveisIncorretas, u"Alerta"_s,
                                               framework::Dialogs::Icon::Error);
        return;
    }
    if (!m_substituir)
        m_substituir = std::make_unique<TFormSubstituir>(this, sessao());
    TFormSubstituir &dialogo = *m_substituir;
    QTextDocument *texto = m_txtdocumento->document();

    for (;;) {
        // Each pass searches from the start. A replaced marker is gone, so the first "<<" found is
        // always the next one still to fill.
        const int inicio = rtf::PlainText::indexOf(texto, u"<<"_s);
        if (inicio < 0)
            break;
        const int fim = rtf::PlainText::indexOf(texto, u">>"_s, inicio + 2);
        if (fim < 0) {
            // A value brought in a "<<" of its own.
            m_txtdocumento->selectRange(inicio, 2);
            framework::Dialogs::instance().message(VariaveisIncorretas, u"Alerta"_s,
                                                   framework::Dialogs::Icon::Error);
            return;
        }
        // The selection covers the marker with its brackets. For example, "<<" at 10 and ">>" at
        // 18 give a length of 10, covering positions 10 to 19.
        m_txtdocumento->selectRange(inicio, fim + 2 - inicio);
        const QString marcador = m_txtdocumento->selectedText();

        dialogo.setMarcador(marcador);
        dialogo.setUmRegistro(false);
        // A blank or non-numeric text gives null. For example, "" gives null and " 7 " gives 7.
        const auto inteiro = [](const QString &valor) {
            bool ok = false;
            const qlonglong v = valor.trimmed().toLongLong(&ok);
            return ok ? QVariant(v) : QVariant();
        };
        dialogo.setDocumento(inteiro(m_intdocumentoid->text()), inteiro(m_intsignatarioid->value()),
                             inteiro(m_intdestinatarioid->value()));
        try {
            dialogo.prepara();
        } catch (const std::exception &e) {
            // The run ends; the markers not yet filled stay in the buffer.
            const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
            const QString mensagem = db ? db->message() : QString::fromLocal8Bit(e.what());
            data::Log(u"Substituir "_s + marcador + u": "_s + mensagem);
            framework::Dialogs::instance().message(mensagem, QString(), framework::Dialogs::Icon::Error);
            return;
        }
        framework::Dialogs::instance().execModal(&dialogo);
        const QString acao = dialogo.acao();
        // An empty action is a cancel. The editor still receives the buffer with the replacements
        // made so far, marked unsaved.
        if (acao.isEmpty()) {
            framework::Dialogs::instance().message(u"Cancelada!"_s, u"Substituição"_s);
            mostraPagina(Pagina::Editor);
            m_txtDocumento1->loadRtf(m_txtdocumento->saveRtf());
            m_txtDocumento1->setModified(true);
            return;
        }
        QString valor = dialogo.valor();
        // Repeated until none is left. For example, "A, , , B" becomes "A, , B" and then "A, B".
        while (valor.contains(u", , "_s))
            valor.replace(u", , "_s, u", "_s);
        // A value holding its own marker would be offered again for ever (taken by itself when
        // its query has one row): the run ends here instead.
        if (valor.contains(marcador)) {
            framework::Dialogs::instance().message(
                u"O valor informado para %1 contém o próprio marcador.\nA substituição foi interrompida."_s
                    .arg(marcador),
                u"Substituição"_s, framework::Dialogs::Icon::Error);
            return;
        }
        // AcaoTodos replaces every copy of the marker. Otherwise only the first copy from the
        // selected position is replaced.
        if (acao == QLatin1String(TFormSubstituir::AcaoTodos)) {
            rtf::PlainText::replaceAll(texto, marcador, valor);
        } else {
            const int onde = rtf::PlainText::indexOf(texto, marcador, inicio);
            if (onde >= 0)
                rtf::PlainText::replace(texto, onde, int(marcador.size()), valor);
        }
    }
    // When no marker is left, the filled buffer becomes the editor's text, marked unsaved.
    mostraPagina(Pagina::Editor);
    m_txtDocumento1->loadRtf(m_txtdocumento->saveRtf());
    m_txtDocumento1->setModified(true);
}

// ---------------------------------------------------------------------------------------------
// Parties

void TFormCadastrarDocumento::abreRequerentes()
{
    // Without a saved document the list stays closed, so the grid is empty.
    m_sqlRequerente->close();
    if (m_documentoAtual <= 0)
        return;
    m_sqlRequerente->setParam(u"intdocumentoid"_s, m_documentoAtual);
    m_sqlRequerente->open();
}

// The copies are matched by the number and the session sector. With no number the list stays
// closed.
void TFormCadastrarDocumento::abreCopias()
{
    m_sqlDocumentoCopias->close();
    if (m_strnumerodocumento->text().trimmed().isEmpty())
        return;
    m_sqlDocumentoCopias->setParam(u"strnumerodocumento"_s, m_strnumerodocumento->text().trimmed());
    m_sqlDocumentoCopias->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    m_sqlDocumentoCopias->open();
}

// Puts the search edit back, empty, in place of the result lookup.
void TFormCadastrarDocumento::restauraPesquisaRequerente()
{
    m_intfuncionarioid->hide();
    m_sqlFuncionarioRequerente->close();
    m_strrequerente->show();
    m_strrequerente->clear();
}

// A numeric text matches registrations containing it, for example "123" finds 41234. Any other
// text matches names without accents or case. An empty text fails toLongLong, so the name search
// with "%%" lists every employee.
void TFormCadastrarDocumento::PesquisaRequerente()
{
    const QString digitado = m_strrequerente->text().trimmed();
    bool numero = false;
    digitado.toLongLong(&numero);
    const QString condicao = numero ? u" cast(intmatriculaid as varchar) ilike :strfuncionario "_s
                                    : u" to_ascii(strfuncionario) ilike to_ascii(:strfuncionario) "_s;
    m_sqlFuncionarioRequerente->setSql(u"select * from viewdocumentofuncionario where"_s + condicao
                                       + u" order by  strfuncionario"_s);
    m_sqlFuncionarioRequerente->setParam(u"strfuncionario"_s, QString(u"%"_s + digitado + u"%"_s));
    m_sqlFuncionarioRequerente->open();
    m_strrequerente->hide();
    m_intfuncionarioid->show();
    m_intfuncionarioid->setFocus();
    m_intfuncionarioid->setEditText(digitado);
    // The first result is preselected. The list drops down only while the window is visible.
    if (!m_sqlFuncionarioRequerente->isEmpty()) {
        m_intfuncionarioid->setValue(m_sqlFuncionarioRequerente->text(u"intmatriculaid"_s));
        if (isVisible())
            m_intfuncionarioid->showPopup();
    }
}

void TFormCadastrarDocumento::SpeedButton1Click()
{
    // Nothing is added without a saved document and a chosen employee.
    if (m_documentoAtual <= 0 || m_intfuncionarioid->value().isEmpty())
        return;
    m_sqlInsertRequerente->setSql(u"insert into tbldocumentorequerente (intdocumentoid, intmatriculaid) "
                                  "values (:intdocumentoid, :intmatriculaid)"_s);
    m_sqlInsertRequerente->setParam(u"intmatriculaid"_s, m_intfuncionarioid->value().toLongLong());
    // After the insert the parties are reread and the search starts over, focused for the next
    // name.
    Executa(m_sqlInsertRequerente);
    abreRequerentes();
    restauraPesquisaRequerente();
    m_strrequerente->setFocus();
}

void TFormCadastrarDocumento::SpeedButton2Click()
{
    // Removes the party at the grid's cursor, by its tbldocumentorequerente id, after
    // confirmation.
    if (!m_sqlRequerente->isOpen() || m_sqlRequerente->isEmpty())
        return;
    if (!framework::Dialogs::instance().confirm(u"Deseja apagar o requerente deste documento?"_s,
                                                framework::Dialogs::confirmationCaption(),
                                                framework::Dialogs::Icon::Warning, false))
        return;
    m_sqlInsertRequerente->setSql(u"delete from tbldocumentorequerente where intdocumentorequerenteid = "
                                  ":intdocumentorequerenteid"_s);
    m_sqlInsertRequerente->setParam(u"intdocumentorequerenteid"_s,
                                    m_sqlRequerente->intValue(u"intdocumentorequerenteid"_s));
    Executa(m_sqlInsertRequerente);
    abreRequerentes();
    restauraPesquisaRequerente();
    m_strrequerente->setFocus();
}

void TFormCadastrarDocumento::strRequerenteKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        PesquisaRequerente();
}

void TFormCadastrarDocumento::intfuncionarioidKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        restauraPesquisaRequerente();
        m_strrequerente->setFocus();
    } else if (event->key() == Qt::Key_Insert) {
        SpeedButton1Click();
    }
}

// Enter in the search edit and Esc or Insert in the result lookup are consumed, so those widgets
// do not also act on them. Every other event goes on to the base filter.
bool TFormCadastrarDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == m_strrequerente && enter) {
            framework::ErrorHandler::run(m_strrequerente, [&] { strRequerenteKeyDown(tecla); });
            return true;
        }
        if (watched == m_intfuncionarioid
            && (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Insert)) {
            framework::ErrorHandler::run(m_intfuncionarioid, [&] { intfuncionarioidKeyDown(tecla); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_intsignatarioid) {
        const auto motivo = static_cast<QFocusEvent *>(event)->reason();
        // Only Tab, Backtab or a mouse move prompts. Focus lost to a dialog, or while the window
        // is hidden, does not.
        if (isVisible()
            && (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason
                || motivo == Qt::MouseFocusReason))
            framework::ErrorHandler::run(m_intsignatarioid, [this] { intsignatarioidExit(); });
    } else if (watched == m_lckVariaveis
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
        lckVariaveisBeforeDropDown();
    }
    return TFormBasico::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Copies and dispatch

void TFormCadastrarDocumento::CopiasClick()
{
    // The copies carry the current controls and are made only for a saved document. The copies
    // list is reread once the dialog closes.
    if (m_documentoAtual <= 0)
        return;
    // The copies carry the text as the editor has it, the clerk's changes included.
    TFormCopias copias(this, sessao(), DocumentoCopias::lerControles(this, m_txtDocumento1->saveRtf()));
    framework::Dialogs::instance().execModal(&copias);
    abreCopias();
}

// The window is created by command name and given the id both as a property and in the first line
// edit named intDocumentoId, compared without case.
void TFormCadastrarDocumento::abreMovimentacao(qlonglong documento)
{
    std::unique_ptr<QDialog> janela =
        framework::CommandRegistry::instance().createWindow(u"MovimentarDocumento1"_s, this, sessao());
    if (!janela) {
        framework::Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage());
        return;
    }
    janela->setProperty("intDocumentoId", documento);
    for (auto *campo : janela->findChildren<QLineEdit *>()) {
        if (campo->objectName().compare(u"intDocumentoId"_s, Qt::CaseInsensitive) == 0) {
            campo->setText(QString::number(documento));
            break;
        }
    }
    // Ownership passes to Qt: WA_DeleteOnClose deletes the modeless window when it closes.
    QDialog *w = janela.release();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    w->show();
}

// A document of the sector's own with this number is preferred. Failing that, the newest one
// shared with the sector is used. With neither, the document is reported as unsaved.
void TFormCadastrarDocumento::MovimentarClick()
{
    const QString numero = m_strnumerodocumento->text().trimmed();
    m_sqlDocumento->close();
    m_sqlDocumento->setParam(u"strnumerodocumento"_s, numero);
    m_sqlDocumento->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    m_sqlDocumento->open();
    if (!m_sqlDocumento->isEmpty()) {
        abreMovimentacao(m_sqlDocumento->intValue(u"intdocumentoid"_s));
        return;
    }
    m_sqlDocumentoSetor->close();
    m_sqlDocumentoSetor->setParam(u"strnumerodocumento"_s, numero);
    m_sqlDocumentoSetor->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    m_sqlDocumentoSetor->open();
    if (m_sqlDocumentoSetor->isEmpty()) {
        framework::Dialogs::instance().message(u"Este Documento não foi salvo"_s);
        return;
    }
    abreMovimentacao(m_sqlDocumentoSetor->intValue(u"intdocumentoid"_s));
}

} // namespace orvel::documento
