// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentoModelo.h"

#include "CharCase.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "EditorDocumento.h"
#include "EditorRtf.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Query.h"
#include "Text.h"
#include "ValidaVariaveis.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

TFormDocumentoModelo::TFormDocumentoModelo(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormDocumentoModelo"_s);
    setWindowTitle(u"Gera Modelos"_s);
    SqlPrincipal()->setSql(
        u"Select   strGrupo, tbldocumentomodelo.intdocumentomodeloid,   tbldocumentomodelo.intgrupoid,"
        "   tbldocumentomodelo.strtitulo,   tbldocumentomodelo.strobservacao,"
        "   tbldocumentomodelo.txtdocumentomodelo from tbldocumentomodelo INNER JOIN tbldocumentogrupo"
        " on tbldocumentomodelo.intgrupoid = tbldocumentogrupo.intdocumentogrupoid Order by strGrupo,"
        " strTitulo"_s);
    SqlSalvar()->setSql(u"Update tbldocumentomodelo set intgrupoid = :intgrupoid, strtitulo = :strtitulo,"
                        " txtdocumentomodelo = :txtdocumentomodelo, strobservacao = :strobservacao Where"
                        " intdocumentomodeloid = :intdocumentomodeloid  "_s);
    SqlInserir()->setSql(
        u"Insert into tbldocumentomodelo  (intgrupoid, strtitulo,strObservacao,txtdocumentomodelo)"
        " Values (:intgrupoid, :strtitulo,:strObservacao,:txtdocumentomodelo)"_s);
    SqlApagar()->setSql(
        u"delete from tbldocumentomodelo  Where intdocumentomodeloid = :intdocumentomodeloid"_s);
    // The :strtitulo parameter is filled from the window's controls by PreencheParametros in
    // SalvarClick. The query is opened only there, to look for other templates with the same
    // title.
    m_sqlTituloDuplicado =
        addQuery(u"SqlTituloDuplicado"_s,
                 u"Select intdocumentomodeloid from tbldocumentomodelo where strTitulo = :strtitulo"_s, 1);

    m_abas = new QTabWidget(body());
    m_abas->setObjectName(u"PageControl1"_s);
    auto *corpo = new QVBoxLayout(body());
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->addWidget(m_abas);

    // "&Cadastro": group, title, observation and the list of templates.
    m_tabCadastro = new QWidget;
    m_tabCadastro->setObjectName(u"tabCadastro"_s);
    auto *cadastro = new QVBoxLayout(m_tabCadastro);
    auto *form = new QFormLayout;
    cadastro->addLayout(form);
    m_grupo = new framework::LookupCombo(u"intGrupoid"_s);
    m_grupo->setLookup(addQuery(u"SqlGrupo"_s, u"Select * from tbldocumentogrupo order by strgrupo"_s),
                       u"intdocumentogrupoid"_s, {{u"strgrupo"_s, 40, u"Grupo"_s}});
    addField(form, u"&Grupo:"_s, m_grupo);
    m_titulo = addDataEdit(form, u"strTitulo"_s, u"&Título:"_s);
    framework::setCharCase(m_titulo, framework::CharCase::Upper);
    m_observacao = new QTextEdit;
    m_observacao->setObjectName(u"strobservacao"_s);
    m_observacao->setAcceptRichText(false);
    m_observacao->setTabChangesFocus(true);
    m_observacao->setMaximumHeight(100);
    addField(form, u"&Observação:"_s, m_observacao);
    m_chave = addDataEdit(form, u"intdocumentomodeloid"_s, QString());
    hideField(m_chave);
    m_grade = new framework::DataGrid(u"wwDBGrid1"_s);
    m_grade->setQuery(SqlPrincipal());
    m_grade->setColumns({{u"strgrupo"_s, 30, u"Grupo"_s}, {u"strtitulo"_s, 60, u"Modelo"_s}});
    m_grade->setAccessibleName(u"Modelos cadastrados"_s);
    framework::ControlBinding::setTag(m_grade, 1);
    cadastro->addWidget(m_grade, 1);
    m_abas->addTab(m_tabCadastro, u"&Cadastro"_s);

    // "&Modelo": the text, with the variable list and the full editor.
    m_tabModelo = new QWidget;
    m_tabModelo->setObjectName(u"tabModelo"_s);
    auto *modelo = new QVBoxLayout(m_tabModelo);
    auto *barra = new QHBoxLayout;
    auto *rotulo = new QLabel(u"&Variáveis:"_s);
    m_variaveis = new framework::LookupCombo(u"lckVariaveis"_s);
    m_variaveis->setLookup(
        addQuery(u"SqlVariaveis"_s, u"Select * from tbldocumentovariavel order by strdocumentovariavel"_s),
        u"strdocumentovariavel"_s, {{u"strdocumentovariavel"_s, 40, u"Variável"_s}});
    // A choice of the window, not a field of the template.
    framework::ControlBinding::setTag(m_variaveis, 1);
    rotulo->setBuddy(m_variaveis);
    m_insereVariavel = new QPushButton(u"&Insere Variável"_s);
    m_insereVariavel->setObjectName(u"SBVariavel"_s);
    m_insereVariavel->setToolTip(u"Insere o marcador da variável escolhida no texto, no cursor"_s);
    m_editaModelo = new QPushButton(u"&Edita Modelo"_s);
    m_editaModelo->setObjectName(u"SpeedButton1"_s);
    m_editaModelo->setToolTip(u"Abre o texto no editor completo"_s);
    m_labelTitulo = new QLabel;
    m_labelTitulo->setObjectName(u"Label_Titulo"_s);
    QFont fonte = m_labelTitulo->font();
    fonte.setBold(true);
    m_labelTitulo->setFont(fonte);
    barra->addWidget(rotulo);
    barra->addWidget(m_variaveis, 1);
    barra->addWidget(m_insereVariavel);
    barra->addWidget(m_editaModelo);
    barra->addWidget(m_labelTitulo, 2);
    modelo->addLayout(barra);
    m_texto = new EditorRtf;
    m_texto->setObjectName(u"txtdocumentomodelo"_s);
    m_texto->textEdit()->setAccessibleName(u"Texto do modelo"_s);
    modelo->addWidget(m_texto, 1);
    m_abas->addTab(m_tabModelo, u"&Modelo"_s);

    setCampoChave(m_chave);
    // "&Localizar" finds a template by the beginning of its title.
    setCampoLocalizar(u"strtitulo"_s);

    framework::connectGuarded(m_insereVariavel, &QPushButton::clicked, this, [this] { SBVariavelClick(); });
    framework::connectGuarded(m_editaModelo, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // This is a plain connection, not a guarded one. It only copies the title into the label on
    // the "Modelo" tab.
    connect(m_titulo, &QLineEdit::textChanged, this, [this] { strTituloChange(); });
}

TFormDocumentoModelo::~TFormDocumentoModelo() = default;

data::Query *TFormDocumentoModelo::SqlGrupo() const
{
    return m_grupo->lookupQuery();
}

data::Query *TFormDocumentoModelo::SqlVariaveis() const
{
    return m_variaveis->lookupQuery();
}

bool TFormDocumentoModelo::ValidaVariaveis()
{
    return documento::ValidaVariaveis(*m_texto);
}

void TFormDocumentoModelo::carregaTexto()
{
    // A closed or empty main query leaves no record to show, so the editor is cleared.
    if (!SqlPrincipal()->isOpen() || SqlPrincipal()->isEmpty()) {
        m_texto->clear();
        return;
    }
    const QVariant valor = SqlPrincipal()->value(u"txtdocumentomodelo"_s);
    // RTF is 7-bit text; a database driver may hand it over as text or as bytes.
    const QByteArray rtf =
        valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toLatin1();
    // loadRtf reports whether the bytes were usable RTF, and the fallback depends on that result.
    if (!m_texto->loadRtf(rtf)) {
        // Text kept in the column without RTF (typed elsewhere) is shown as plain text.
        m_texto->clear();
        m_texto->textEdit()->setPlainText(valor.toString());
        // The modified flag is reset so that showing a record does not count as an edit.
        m_texto->setModified(false);
    }
}

void TFormDocumentoModelo::PreencheCampos()
{
    TFormBasico::PreencheCampos();
    // The base fills the bound controls. The text editor is not one of them, so its content is
    // loaded afterwards from the current row.
    carregaTexto();
}

void TFormDocumentoModelo::LimpaCampos()
{
    TFormBasico::LimpaCampos();
    m_texto->clear();
}

void TFormDocumentoModelo::FormShow()
{
    TFormBasico::FormShow();
    // When the catalogue has no templates, the window opens directly in insertion.
    if (SqlPrincipal()->isEmpty())
        InserirClick();
}

bool TFormDocumentoModelo::FormKeyDown(QKeyEvent *event)
{
    // Enter in the variable list inserts the variable instead of moving on.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget *foco = focusWidget();
    // The focus may be on a child of the lookup, such as its line edit, so descendants count as
    // the lookup too. Only the press, not the release, triggers the insertion.
    if (enter && event->type() == QEvent::KeyPress
        && (foco == m_variaveis || m_variaveis->isAncestorOf(foco))) {
        SBVariavelClick();
        return true;
    }
    return TFormBasico::FormKeyDown(event);
}

void TFormDocumentoModelo::InserirClick()
{
    // The tab is switched first so that the group lookup is visible when it receives the focus
    // after the base has prepared the insertion.
    m_abas->setCurrentWidget(m_tabCadastro);
    TFormBasico::InserirClick();
    m_grupo->setFocus();
}

void TFormDocumentoModelo::SalvarClick()
{
    auto &dialogs = framework::Dialogs::instance();
    // The checks run in order: variables in the text, then group, then title, then duplicate
    // title. The first one that fails selects the tab holding its control, focuses that control
    // and stops the save.
    if (!ValidaVariaveis()) {
        m_abas->setCurrentWidget(m_tabModelo);
        m_texto->setFocus();
        dialogs.message(u"Há variáveis que não estão informadas corretamente!"_s, u"Alerta"_s,
                        framework::Dialogs::Icon::Error);
        return;
    }
    if (m_grupo->value().isEmpty()) {
        dialogs.message(u"Escolha um Grupo de Documentos"_s);
        m_abas->setCurrentWidget(m_tabCadastro);
        m_grupo->setFocus();
        return;
    }
    // Accents are removed in the control itself. Both the duplicate check and the save therefore
    // use the stripped title.
    m_titulo->setText(data::retiraAcento(m_titulo->text()));
    if (m_titulo->text().isEmpty()) {
        dialogs.message(u"Título Inválido"_s);
        m_abas->setCurrentWidget(m_tabCadastro);
        m_titulo->setFocus();
        return;
    }
    PreencheParametros(m_sqlTituloDuplicado);
    m_sqlTituloDuplicado->open();
    const QString chave = m_chave->text().trimmed();
    bool existe = false;
    // Any row whose key differs from the current record's key is another template with this title.
    // For example, editing template 7, rows {7} pass but rows {7, 12} refuse. When inserting, the
    // key is empty, so any row refuses.
    for (m_sqlTituloDuplicado->first(); !m_sqlTituloDuplicado->eof(); m_sqlTituloDuplicado->next()) {
        if (m_sqlTituloDuplicado->text(u"intdocumentomodeloid"_s) != chave)
            existe = true;
    }
    m_sqlTituloDuplicado->close();
    if (existe) {
        dialogs.message(u"Título Já Existente."_s);
        m_abas->setCurrentWidget(m_tabCadastro);
        m_titulo->setFocus();
        return;
    }

    // The text is not a control the framework binds: it goes as the RTF the editor writes.
    const QString rtf = QString::fromLatin1(m_texto->saveRtf());
    // An empty hidden key means no record is loaded, so the save is an insertion.
    const bool inserindo = chave.isEmpty();
    data::Query *comando = inserindo ? SqlInserir() : SqlSalvar();
    // The parameter is set on the command about to run, because no bound control supplies the
    // text.
    comando->setParam(u"txtdocumentomodelo"_s, rtf);
    const bool salvo = inserindo ? Insere() : Altera();
    if (!salvo) {
        // The clerk corrects and saves again: nothing typed is lost.
        enableCommands(!inserindo && Apagar()->text() == u"&Apagar"_s);
        return;
    }
    // After a successful save, the delete button gets its usual caption back and all commands are
    // enabled.
    Apagar()->setText(u"&Apagar"_s);
    enableCommands(true);
}

void TFormDocumentoModelo::ApagarClick()
{
    TFormBasico::ApagarClick();
    // When a delete leaves exactly one row, the fields are refilled from that row.
    if (SqlPrincipal()->rowCount() < 2 && !SqlPrincipal()->isEmpty())
        PreencheCampos();
}

void TFormDocumentoModelo::SBVariavelClick()
{
    const QString nome = m_variaveis->value();
    if (nome.isEmpty())
        return;
    // Pasted at the caret like typed text: it takes the format found there.
    QTextCursor cursor = m_texto->textEdit()->textCursor();
    // The variable is written as a <<name>> marker at the caret. Nothing is inserted when no
    // variable is chosen.
    cursor.insertText(u"<<"_s + nome + u">>"_s);
    m_texto->textEdit()->setTextCursor(cursor);
    m_abas->setCurrentWidget(m_tabModelo);
    m_texto->setFocus();
}

void TFormDocumentoModelo::SpeedButton1Click()
{
    QByteArray rtf = m_texto->saveRtf();
    // The modified flag and caret are taken before the full editor opens, so they can be restored
    // afterwards.
    const bool estavaModificado = m_texto->isModified();
    const int cursor = m_texto->caretPosition();
    // rtf is handed over to be edited in place. When editar returns false, the text, flag and
    // caret are left exactly as they were.
    if (!TFormEditorDocumento::editar(this, rtf, m_titulo->text()))
        return;
    // When the returned RTF equals what the editor already holds, nothing is reloaded. The old
    // flag is restored, so opening and closing the full editor without changes does not mark the
    // template as edited.
    if (rtf == m_texto->saveRtf()) {
        m_texto->setModified(estavaModificado);
        return;
    }
    m_texto->loadRtf(rtf);
    m_texto->setModified(true);
    // The caret goes back to the same character offset it had before the full editor opened.
    m_texto->setCaretPosition(cursor);
}

void TFormDocumentoModelo::strTituloChange()
{
    m_labelTitulo->setText(m_titulo->text());
}

} // namespace orvel::documento
