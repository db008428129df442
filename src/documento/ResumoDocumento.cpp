// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResumoDocumento.h"

#include "Basico.h"
#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "EditorRtf.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "Session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using orvel::framework::TFormBasico;

namespace orvel::documento {

namespace {

// Read-only, so the summary can show the record but never edit it. The column string is passed to
// the DataEdit constructor.
framework::DataEdit *campoSomenteLeitura(const QString &coluna, QWidget *parent)
{
    auto *e = new framework::DataEdit(coluna, parent);
    e->setReadOnly(true);
    return e;
}

// The object name is set to the column, which is how campo() finds this widget. Tab moves focus
// instead of inserting a tab. The height is capped at the given number of lines plus 12 pixels of
// frame; for example, 4 lines at a line spacing of 16 give 76 pixels.
QPlainTextEdit *textoSomenteLeitura(const QString &coluna, QWidget *parent, int linhas)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(coluna);
    t->setReadOnly(true);
    t->setTabChangesFocus(true);
    t->setMaximumHeight(t->fontMetrics().lineSpacing() * linhas + 12);
    return t;
}

// The one report name is looked up in the registry twice: first as a summary, then as a window.
const QString relatorioDocumento = u"TFormRelatorioDocumento"_s;

} // namespace

// The pages are added in a fixed order, Identificação, Protocolos, Requerente, Movimentações,
// Cópias and Documento. FormKeyDown maps F2 to F7 onto tab indexes 0 to 5, so inserting or
// reordering a page shifts every shortcut.
TFormResumoDocumento::TFormResumoDocumento(QWidget *parent, framework::Sessao &sessao)
    : TFormModelo(parent)
    , m_sessao(sessao)
{
    setObjectName(u"FormResumoDocumento"_s);
    setWindowTitle(u"Resumo Documento"_s);
    resize(900, 640);

    m_imprimir = addToolButton(ToolBar2(), u"SpeedButton1"_s, u"&Imprimir (F11)"_s, u"document-print"_s,
                               QStyle::SP_DialogSaveButton, [this] { SpeedButton1Click(); });

    // Each query is created on the session connection and parented to the form, so it lives and
    // dies with the window.
    auto query = [this, &sessao](const QString &name, const QString &sql) {
        auto *q = new data::Query(sessao.conexao, this);
        q->setObjectName(name);
        q->setSql(sql);
        return q;
    };
    // This is the single row that every field in m_campos is filled from; openRecord runs it.
    m_sqlDocumento =
        query(u"SqlDocumento"_s, u"select * from viewdocumento where intdocumentoid = :intdocumentoid "_s);
    m_sqlRequerente = query(u"SqlDocumentoRequerente"_s,
                            u"select * from viewdocumentorequerente where intdocumentoid = :intdocumentoid "
                            "order by strfuncionario, intdocumentorequerenteid"_s);
    m_sqlProtocolo = query(u"sqlDocumentoProtocolo"_s,
                           u"select * from viewdocumentoprotocolo where intdocumentoid = :intdocumentoid "
                           "order by dtaenvio desc"_s);
    // An outer join: a movement recorded in a sector missing from the catalogue still belongs to
    // the history.
    m_sqlMovimentacao =
        query(u"SqlDocumentoMovimentacao"_s,
              u"SELECT viewdocumentomovimentacao.*, viewsetor.strsetor FROM viewdocumentomovimentacao "
              "left join viewsetor on viewdocumentomovimentacao.intsetorid = viewsetor.intsetorid "
              "where intdocumentoid = :intdocumentoid "
              "order by dtamovimentacao desc, intdocumentomovimentacaoid desc"_s);
    // The copies under the number of the sector that owns it: another sector's number that happens
    // to read the same is not one of them.
    m_sqlCopias =
        query(u"sqlDocumentoCopias"_s,
              u"select tbldocumento.intdocumentoid, tbldocumento.dtacriacao, tbldocumento.intsetorid, "
              "viewsetor.strsetor from tbldocumento "
              "join viewsetor ON viewsetor.intsetorid = tbldocumento.intsetordestinoid "
              "where strnumerodocumento = :strnumerodocumento and tbldocumento.intsetorid = :intsetorid "
              "order by strsetor"_s);
    // Returns one boolean row. It is true when the user's sector owns the document or is its
    // destination, has a row in tbldocumentosetor for it, or is the origin or destination of any
    // of its protocols. The same :intsetorid is bound to all four uses.
    m_sqlAcesso =
        query(u"SqlAcesso"_s,
              u"select exists (select 1 from tbldocumento where intdocumentoid = :intdocumentoid"
              "  and (intsetorid = :intsetorid or intsetordestinoid = :intsetorid))"
              " or exists (select 1 from tbldocumentosetor where intdocumentoid = :intdocumentoid"
              "  and intsetorid = :intsetorid)"
              " or exists (select 1 from tbldocumentoprotocolo where intdocumentoid = :intdocumentoid"
              "  and (intsetororigemid = :intsetorid or intsetordestinoid = :intsetorid)) as bolacesso"_s);

    auto *layout = new QVBoxLayout(body());
    auto *topo = new QHBoxLayout;
    // The width is sized for the given number of characters of '0' plus 12 pixels. For example, at
    // 8 pixels per digit, 18 characters give 156 pixels.
    auto campoTopo = [&](const QString &rotulo, const QString &coluna, int caracteres) {
        auto *form = new QFormLayout;
        auto *e = campoSomenteLeitura(coluna, body());
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(u'0') * caracteres + 12);
        TFormBasico::addField(form, rotulo, e);
        topo->addLayout(form);
        // Adding the field to m_campos is what makes limpa clear it and preenche fill it.
        m_campos << e;
    };
    campoTopo(u"Número:"_s, u"strnumerodocumento"_s, 18);
    campoTopo(u"Data de Criação:"_s, u"dtacriacao"_s, 19);
    topo->addStretch(1);
    layout->addLayout(topo);

    m_paginas = new QTabWidget(body());
    m_paginas->setObjectName(u"PagResumo"_s);
    layout->addWidget(m_paginas, 1);

    // Only controls filled from the document row go into m_campos. The grids are left out because
    // they have their own queries.
    auto adiciona = [this](QFormLayout *form, const QString &rotulo, QWidget *controle) {
        TFormBasico::addField(form, rotulo, controle);
        m_campos << controle;
    };

    // "&Identificação (F2)"
    auto *identificacao = new QWidget(m_paginas);
    identificacao->setObjectName(u"TabIdentificacao"_s);
    auto *iLayout = new QHBoxLayout(identificacao);
    auto *dados = new QFormLayout;
    adiciona(dados, u"Tipo Documento:"_s, campoSomenteLeitura(u"strtipodocumento"_s, identificacao));
    adiciona(dados, u"Município:"_s, campoSomenteLeitura(u"strmunicipio"_s, identificacao));
    adiciona(dados, u"Órgão:"_s, campoSomenteLeitura(u"strorgao"_s, identificacao));
    adiciona(dados, u"Status:"_s, campoSomenteLeitura(u"strstatusdocumento"_s, identificacao));
    adiciona(dados, u"Destinatário:"_s, campoSomenteLeitura(u"strdestinatario"_s, identificacao));
    adiciona(dados, u"Signatário:"_s, campoSomenteLeitura(u"strsignatario"_s, identificacao));
    adiciona(dados, u"Tipo Assunto:"_s, campoSomenteLeitura(u"strdocumentotipoassunto"_s, identificacao));
    // The object name is mixed case; campo() compares case-insensitively, so it is still found as
    // "strobservacao".
    adiciona(dados, u"Obs.:"_s, textoSomenteLeitura(u"strObservacao"_s, identificacao, 4));
    iLayout->addLayout(dados, 1);
    auto *ultimas = new QGroupBox(u"Últimas Informações"_s, identificacao);
    ultimas->setObjectName(u"GroupBox1"_s);
    auto *uLayout = new QFormLayout(ultimas);
    adiciona(uLayout, u"Movimentação:"_s, campoSomenteLeitura(u"strtipomovimentacao"_s, ultimas));
    adiciona(uLayout, u"Setor Origem:"_s, campoSomenteLeitura(u"strsetororigem"_s, ultimas));
    adiciona(uLayout, u"Funcionário Origem:"_s, campoSomenteLeitura(u"strfuncionarioorigem"_s, ultimas));
    adiciona(uLayout, u"Setor Atual:"_s, campoSomenteLeitura(u"strsetordestino"_s, ultimas));
    adiciona(uLayout, u"Funcionário Recebedor:"_s, campoSomenteLeitura(u"strfuncionariodestino"_s, ultimas));
    adiciona(uLayout, u"Data de Envio:"_s, campoSomenteLeitura(u"dtaenvio"_s, ultimas));
    adiciona(uLayout, u"Data de Recebimento:"_s, campoSomenteLeitura(u"dtarecebimento"_s, ultimas));
    adiciona(uLayout, u"Data de Movimentação:"_s, campoSomenteLeitura(u"dtamovimentacao"_s, ultimas));
    iLayout->addWidget(ultimas, 1);
    // This is index 0, reached with F2; the later pages follow on F3 to F7.
    m_paginas->addTab(identificacao, u"&Identificação (F2)"_s);

    // "&Protocolos (F3)"
    m_gridProtocolo = new framework::DataGrid(u"GridProtocolo"_s, m_paginas);
    m_gridProtocolo->setQuery(m_sqlProtocolo);
    m_gridProtocolo->setColumns({{u"dtaenvio"_s, 19, u"Data Envio"_s},
                                 {u"strsetororigem"_s, 28, u"Setor Origem"_s},
                                 {u"strfuncionarioorigem"_s, 24, u"Funcionário Origem"_s},
                                 {u"dtarecebimento"_s, 19, u"Data Recebimento"_s},
                                 {u"strsetordestino"_s, 28, u"Setor Destino"_s},
                                 {u"strfuncionariodestino"_s, 24, u"Funcionário Recebimento"_s},
                                 {u"strstatusprotocolo"_s, 12, u"Status"_s}});
    m_gridProtocolo->setAccessibleName(u"Protocolos do documento"_s);
    m_paginas->addTab(m_gridProtocolo, u"&Protocolos (F3)"_s);

    // "&Requerente(F4)"
    m_gridRequerente = new framework::DataGrid(u"GridRequerente"_s, m_paginas);
    m_gridRequerente->setQuery(m_sqlRequerente);
    m_gridRequerente->setColumns({{u"intmatriculaid"_s, 10, u"Matrícula"_s},
                                  {u"strfuncionario"_s, 40, u"Nome Funcionário"_s},
                                  {u"bolfuncionario"_s, 10, u"Funcionario"_s}});
    m_gridRequerente->setAccessibleName(u"Requerentes do documento"_s);
    m_paginas->addTab(m_gridRequerente, u"&Requerente(F4)"_s);

    // "&Movimentações (F5)"
    auto *movimentacoes = new QWidget(m_paginas);
    movimentacoes->setObjectName(u"TabMovimentacao"_s);
    auto *mLayout = new QVBoxLayout(movimentacoes);
    m_gridMovimentacao = new framework::DataGrid(u"GridMovimentacao"_s, movimentacoes);
    m_gridMovimentacao->setQuery(m_sqlMovimentacao);
    m_gridMovimentacao->setColumns({{u"dtamovimentacao"_s, 19, u"Data"_s},
                                    {u"strtipomovimentacao"_s, 28, u"Tipo Movimentação"_s},
                                    {u"strsetordestino"_s, 28, u"Setor Destino"_s},
                                    {u"strsetor"_s, 28, u"Setor Movimentação"_s}});
    m_gridMovimentacao->setAccessibleName(u"Movimentações do documento"_s);
    mLayout->addWidget(m_gridMovimentacao, 1);
    auto *obs = new QFormLayout;
    // The movement observation is left out of m_campos because it comes from the current movement
    // row, not from the document row.
    m_strmovimentacao = textoSomenteLeitura(u"strmovimentacao"_s, movimentacoes, 4);
    TFormBasico::addField(obs, u"Observação:"_s, m_strmovimentacao);
    mLayout->addLayout(obs);
    m_paginas->addTab(movimentacoes, u"&Movimentações (F5)"_s);

    // "&Cópias (F6)"
    m_gridCopias = new framework::DataGrid(u"GridCopias"_s, m_paginas);
    m_gridCopias->setQuery(m_sqlCopias);
    m_gridCopias->setColumns({{u"dtacriacao"_s, 19, u"Data Criação"_s}, {u"strsetor"_s, 40, u"Setor"_s}});
    m_gridCopias->setAccessibleName(u"Cópias do documento"_s);
    m_paginas->addTab(m_gridCopias, u"&Cópias (F6)"_s);

    // "&Documento (F7)"
    auto *documento = new QWidget(m_paginas);
    documento->setObjectName(u"TabDocumento"_s);
    auto *dLayout = new QVBoxLayout(documento);
    auto *titulo = new QFormLayout;
    adiciona(titulo, u"Título:"_s, campoSomenteLeitura(u"strtitulo"_s, documento));
    dLayout->addLayout(titulo);
    // The label stays hidden until preenche finds that the sector may not read the text; limpa
    // hides it again for each new document.
    m_lblSegredo = new QLabel(
        u"Documento secreto: o texto só pode ser lido nos setores por onde o documento passou."_s, documento);
    m_lblSegredo->setObjectName(u"lblSegredo"_s);
    m_lblSegredo->setWordWrap(true);
    m_lblSegredo->hide();
    dLayout->addWidget(m_lblSegredo);
    // The editor is also kept out of m_campos. preenche loads it with loadRtf only when
    // podeLerTexto allows.
    m_strdocumento = new EditorRtf(documento);
    m_strdocumento->setObjectName(u"strdocumento"_s);
    m_strdocumento->setReadOnly(true);
    m_strdocumento->setAccessibleName(u"Texto do documento"_s);
    dLayout->addWidget(m_strdocumento, 1);
    m_paginas->addTab(documento, u"&Documento (F7)"_s);

    // Each move to another movement row refreshes the Observação box with that row's text.
    framework::connectGuarded(m_sqlMovimentacao, &data::Query::afterScroll, this,
                              [this] { SqlDocumentoMovimentacaoAfterScroll(); });
}

TFormResumoDocumento::~TFormResumoDocumento() = default;

// Linear search by object name, ignoring case. Returns nullptr when no field has that name.
QWidget *TFormResumoDocumento::campo(const QString &coluna) const
{
    for (QWidget *w : m_campos)
        if (w->objectName().compare(coluna, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// The query is closed before the parameter is set, so open reruns it with the new id. For an
// unknown id the query stays open but empty, which FormShow then reports.
bool TFormResumoDocumento::openRecord(qlonglong id)
{
    m_sqlDocumento->close();
    m_sqlDocumento->setParam(u"intdocumentoid"_s, id);
    m_sqlDocumento->open();
    return !m_sqlDocumento->isEmpty();
}

// Clearing first means a previous document's values and grids never remain when the new one is
// missing or partly filled.
void TFormResumoDocumento::FormShow()
{
    limpa();
    if (!m_sqlDocumento->isOpen() || m_sqlDocumento->isEmpty()) {
        framework::Dialogs::instance().message(u"Documento não cadastrado"_s);
        return;
    }
    const QVariant id = m_sqlDocumento->value(u"intdocumentoid"_s);
    // The three detail queries are keyed by the id read back from the document row, not by the
    // value passed to openRecord.
    for (data::Query *q : {m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao}) {
        q->close();
        q->setParam(u"intdocumentoid"_s, id);
        q->open();
    }
    // Copies are found by number and owning sector rather than by id, because every copy has its
    // own id.
    m_sqlCopias->close();
    m_sqlCopias->setParam(u"strnumerodocumento"_s, m_sqlDocumento->value(u"strnumerodocumento"_s));
    m_sqlCopias->setParam(u"intsetorid"_s, m_sqlDocumento->value(u"intsetorid"_s));
    m_sqlCopias->open();
    preenche();
    // Each show starts on the first page, whatever page was open last time.
    m_paginas->setCurrentIndex(0);
}

// m_sqlAcesso is not listed because podeLerTexto already closes it after each use.
void TFormResumoDocumento::FormClose()
{
    for (data::Query *q : {m_sqlDocumento, m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao, m_sqlCopias})
        q->close();
}

// m_sqlDocumento is left open here because FormShow checks it right after this call, and
// openRecord is what filled it.
void TFormResumoDocumento::limpa()
{
    for (QWidget *w : m_campos)
        framework::ControlBinding::clear(w);
    for (data::Query *q : {m_sqlRequerente, m_sqlProtocolo, m_sqlMovimentacao, m_sqlCopias})
        q->close();
    m_strmovimentacao->clear();
    m_strdocumento->clear();
    m_lblSegredo->hide();
}

// The document counts as secret only when bolsegredo, trimmed, equals "S" in any case; for
// example, "s " is secret, while an empty value is readable. For a secret document, the access
// query runs for the session's work unit and is closed again. An empty result counts as no access.
bool TFormResumoDocumento::podeLerTexto()
{
    if (m_sqlDocumento->text(u"bolsegredo"_s).trimmed().compare(u"S"_s, Qt::CaseInsensitive) != 0)
        return true;
    m_sqlAcesso->close();
    m_sqlAcesso->setParam(u"intdocumentoid"_s, m_sqlDocumento->value(u"intdocumentoid"_s));
    m_sqlAcesso->setParam(u"intsetorid"_s, m_sessao.intunidadetrabalhoid);
    m_sqlAcesso->open();
    const bool acesso = !m_sqlAcesso->isEmpty() && m_sqlAcesso->value(u"bolacesso"_s).toBool();
    m_sqlAcesso->close();
    return acesso;
}

void TFormResumoDocumento::preenche()
{
    // Fills every registered field from the document row first. The sector override and the
    // secrecy check below then correct individual fields.
    for (QWidget *w : m_campos)
        framework::ControlBinding::fill(w, *m_sqlDocumento);
    // A document sent and not yet received is still in the sector that sent it; only a received
    // protocol puts it in its destination.
    if (m_sqlDocumento->intValue(u"intstatusprotocoloid"_s) != 2) {
        auto *atual = static_cast<QLineEdit *>(campo(u"strsetordestino"_s));
        atual->setText(m_sqlDocumento->text(u"strsetororigem"_s));
        atual->setCursorPosition(0);
    }
    // Without access, the title is cleared as well, not only the text. The editor is already empty
    // because limpa cleared it.
    if (podeLerTexto()) {
        m_strdocumento->loadRtf(m_sqlDocumento->text(u"strdocumento"_s).toLatin1());
    } else {
        framework::ControlBinding::clear(campo(u"strtitulo"_s));
        m_lblSegredo->show();
    }
    // The loaded text should not count as an edit, so the modified flag is reset after every fill,
    // including the empty case.
    m_strdocumento->setModified(false);
    // Called directly so the observation matches the movement row that is current after the
    // queries have opened.
    SqlDocumentoMovimentacaoAfterScroll();
}

void TFormResumoDocumento::SqlDocumentoMovimentacaoAfterScroll()
{
    // A closed or empty movement query clears the box, so no text from an earlier document or row
    // remains.
    if (!m_sqlMovimentacao->isOpen() || m_sqlMovimentacao->isEmpty()) {
        m_strmovimentacao->clear();
        return;
    }
    m_strmovimentacao->setPlainText(m_sqlMovimentacao->text(u"strmovimentacao"_s));
}

// Relies on Qt's key codes for F2 to F7 being consecutive. For example, F5 minus F2 gives 3, the
// Movimentações page. These keys are consumed even when the target tab is hidden or disabled.
bool TFormResumoDocumento::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7: {
        const int pagina = event->key() - Qt::Key_F2;
        if (m_paginas->isTabVisible(pagina) && m_paginas->isTabEnabled(pagina))
            m_paginas->setCurrentIndex(pagina);
        return true;
    }
    default:
        // F11 prints nothing: only the button does.
        return TFormModelo::FormKeyDown(event);
    }
}

// Does nothing without a loaded document. A summary registration is preferred over a window of the
// same name; when neither exists, the user gets the registry's "not available" message.
void TFormResumoDocumento::SpeedButton1Click()
{
    if (!m_sqlDocumento->isOpen() || m_sqlDocumento->isEmpty())
        return;
    const qlonglong id = m_sqlDocumento->intValue(u"intdocumentoid"_s);
    const framework::CommandRegistry &registry = framework::CommandRegistry::instance();
    framework::Dialogs &dialogs = framework::Dialogs::instance();
    if (registry.hasSummary(relatorioDocumento)) {
        // The report of one document, run for its key.
        framework::Summary relatorio = registry.createSummary(relatorioDocumento, this, m_sessao);
        // When load fails for the id, no dialog is shown.
        if (relatorio.load(id))
            dialogs.execModal(relatorio.window.get());
        return;
    }
    if (registry.hasWindow(relatorioDocumento)) {
        // A report window that takes the key in its "intDocumentoId", as the acting windows do.
        std::unique_ptr<QDialog> relatorio = registry.createWindow(relatorioDocumento, this, m_sessao);
        // Only the first child whose name matches intDocumentoId, ignoring case, receives the id.
        // A QLineEdit gets it through setText, and any other object through its "text" property.
        // When no child matches, the report opens without the key.
        for (QObject *filho : relatorio->findChildren<QObject *>()) {
            if (filho->objectName().compare(u"intDocumentoId"_s, Qt::CaseInsensitive) == 0) {
                if (auto *edit = qobject_cast<QLineEdit *>(filho))
                    edit->setText(QString::number(id));
                else
                    filho->setProperty("text", QString::number(id));
                break;
            }
        }
        dialogs.execModal(relatorio.get());
        return;
    }
    dialogs.message(framework::CommandRegistry::notAvailableMessage(), framework::Dialogs::applicationTitle(),
                    framework::Dialogs::Icon::Information);
}

} // namespace orvel::documento
