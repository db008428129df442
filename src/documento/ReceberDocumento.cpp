// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceberDocumento.h"

#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "SessionLog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

using framework::Dialogs;

// Lists the protocols still awaiting receipt (status 1) that were sent to the session's sector,
// ordered by document. The sector is supplied as :intUnidadeTrabalhoId when the window is shown.
const QString Pendentes =
    u"select viewDocumento.strnumerodocumento, viewDocumentoProtocolo.intdocumentoid, "
    "viewDocumentoProtocolo.dtaEnvio,  viewDocumentoProtocolo.strsetororigem, "
    "viewDocumentoProtocolo.strfuncionarioorigem, viewDocumento.strtipodocumento from "
    "viewDocumentoProtocolo inner join viewDocumento on viewDocumentoProtocolo.intdocumentoid = "
    "viewDocumento.intdocumentoid  where viewDocumentoProtocolo.intsetordestinoid = :intUnidadeTrabalhoId "
    "and viewDocumentoProtocolo.intstatusprotocoloid = 1 order by viewDocumentoProtocolo.intdocumentoid"_s;

// Reads the same rows as Pendentes. The number column is aliased so the Recebidos grid finds it as
// "documento", because PostgreSQL folds the unquoted alias to lower case.
const QString PendentesRecebidos =
    u"select viewDocumento.strnumerodocumento as Documento, viewDocumentoProtocolo.intdocumentoid, "
    "viewDocumentoProtocolo.dtaEnvio,  viewDocumentoProtocolo.strsetororigem, "
    "viewDocumentoProtocolo.strfuncionarioorigem, viewDocumento.strtipodocumento from "
    "viewDocumentoProtocolo inner join viewDocumento on viewDocumentoProtocolo.intdocumentoid = "
    "viewDocumento.intdocumentoid  where viewDocumentoProtocolo.intsetordestinoid = :intUnidadeTrabalhoId "
    "and viewDocumentoProtocolo.intstatusprotocoloid = 1 order by viewDocumentoProtocolo.intdocumentoid"_s;

// Prefers the database's own message when the exception is a DatabaseError. For any other
// exception it decodes what() with the local 8-bit encoding.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

// The label's buddy is the grid, so the label's mnemonic (Alt+R, Alt+E) moves focus straight into
// that list. The grid gets stretch 1 so it takes the box's spare height.
QGroupBox *painel(QWidget *parent, const QString &titulo, const QString &nota, QWidget *grid)
{
    auto *caixa = new QGroupBox(titulo, parent);
    auto *layout = new QVBoxLayout(caixa);
    auto *rotulo = new QLabel(nota, caixa);
    rotulo->setBuddy(grid);
    layout->addWidget(rotulo);
    layout->addWidget(grid, 1);
    return caixa;
}

/// "123/2005-DIA" → "1232005": the digits of the counter and the year, as a label without the
/// sector may carry them.
QString digitosDoNumero(const QString &numero)
{
    // Only the text before the first '-' is scanned; without a '-', the whole string is scanned.
    // For example, "45/2010" gives "452010".
    QString digitos;
    for (QChar c : numero.section(u'-', 0, 0)) {
        if (c.isDigit())
            digitos += c;
    }
    return digitos;
}

} // namespace

TFormReceberDocumento::TFormReceberDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormReceberDocumento"_s);
    setWindowTitle(u"Receber Documentos"_s);
    Inserir()->hide();
    Apagar()->hide();
    Localizar()->hide();
    // "&Receber" marks the current row of "A Receber", as Enter does there.
    Imprimir()->setText(u"&Receber"_s);
    m_documento = addToolButton(ToolBar2(), u"Documento"_s, u"&Documento"_s, u"document-properties"_s,
                                QStyle::SP_FileDialogInfoView, [this] { DocumentoClick(); });
    m_documento->setToolTip(u"Resumo do documento"_s);

    // Both lists are read once when the window opens and then only filtered.
    SqlPrincipal()->setSql(Pendentes);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    m_sqlRecebidos = addQuery(u"sqlRecebidos"_s, PendentesRecebidos, 1);
    setCampoLocalizar(u"strnumerodocumento"_s);

    // Only protocols still awaiting receipt in this sector change; the rows returned tell which
    // documents this workstation received. The rows are locked in the order of their keys, so two
    // workstations receiving the same pile wait for each other instead of deadlocking, and the one
    // that waited finds those protocols received and leaves them alone.
    m_sqlReceberProtocolos = addQuery(
        u"SqlReceberProtocolos"_s,
        u"update tbldocumentoprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
        "intfuncionariodestinoid = :intmatriculaid where intstatusprotocoloid = 1 and "
        "intdocumentoprotocoloid in (select pendente.intdocumentoprotocoloid from tbldocumentoprotocolo "
        "pendente join unnest(cast(:documentos as bigint[])) as marcado(intdocumentoid) on "
        "pendente.intdocumentoid = marcado.intdocumentoid where pendente.intsetordestinoid = "
        ":intunidadetrabalhoid and pendente.intstatusprotocoloid = 1 order by "
        "pendente.intdocumentoprotocoloid for update of pendente) returning tbldocumentoprotocolo.intdocumentoid"_s,
        1);
    // One automatic receipt movement per received document, in the order they were marked.
    m_sqlMovimentacoes = addQuery(
        u"SqlMovimentacoes"_s,
        u"select gerardocumentomovimentacaoautomatica(cast(recebido.intdocumentoid as integer), 6, "
        "cast(now() as timestamp), cast(:strtexto as varchar), :intunidadetrabalhoid) from "
        "unnest(cast(:documentos as bigint[])) with ordinality as recebido(intdocumentoid, ordem) order by "
        "recebido.ordem"_s,
        1);

    auto *layout = new QVBoxLayout(body());
    auto *linhaCodigo = new QHBoxLayout;
    m_codigoBarras = new QLineEdit(body());
    m_codigoBarras->setObjectName(u"edtCodigoBarras"_s);
    m_codigoBarras->setToolTip(u"Leia o número do documento com o leitor de código de barras"_s);
    // The field is sized for about 24 digits plus a 12-pixel margin, which is enough for a scanned
    // document number.
    m_codigoBarras->setMaximumWidth(m_codigoBarras->fontMetrics().horizontalAdvance(u"0"_s) * 24 + 12);
    auto *rotuloCodigo = new QLabel(u"Código de &barras:"_s, body());
    rotuloCodigo->setBuddy(m_codigoBarras);
    linhaCodigo->addWidget(rotuloCodigo);
    linhaCodigo->addWidget(m_codigoBarras);
    linhaCodigo->addStretch(1);
    layout->addLayout(linhaCodigo);

    const QList<framework::GridColumn> colunas{{u"dtaenvio"_s, 18, u"Data Envio"_s},
                                               {u"strtipodocumento"_s, 24, u"Tipo Documento"_s},
                                               {u"strsetororigem"_s, 28, u"Setor Origem"_s},
                                               {u"strfuncionarioorigem"_s, 28, u"Funcionário Origem"_s}};
    m_gridAReceber = new framework::DataGrid(u"dbgAReceber"_s, body());
    m_gridAReceber->setQuery(SqlPrincipal());
    m_gridAReceber->setColumns(QList<framework::GridColumn>{{u"strnumerodocumento"_s, 18, u"Documento"_s}}
                               + colunas);
    m_gridAReceber->setToolTip(u"Para Receber o Processo Tecle <ENTER> ou dê um Duplo Click"_s);
    m_gridAReceber->setAccessibleName(u"A Receber"_s);
    m_gridRecebidos = new framework::DataGrid(u"dbgRecebidos"_s, body());
    m_gridRecebidos->setQuery(m_sqlRecebidos);
    m_gridRecebidos->setColumns(QList<framework::GridColumn>{{u"documento"_s, 18, u"Documento"_s}} + colunas);
    m_gridRecebidos->setToolTip(u"Para Devolver o Processo Tecle <ENTER> ou dê um Duplo Click"_s);
    m_gridRecebidos->setAccessibleName(u"Recebidos"_s);
    // Each list takes half of the height.
    auto *aReceber = painel(body(), u"A Receber"_s,
                            u"Tecle <Enter> ou dê Duplo Click no Processo a &Receber"_s, m_gridAReceber);
    aReceber->setObjectName(u"pnlAReceber"_s);
    auto *recebidos = painel(body(), u"Recebidos"_s,
                             u"Tecle <Enter> ou dê Duplo Click no Processo Rec&ebido"_s, m_gridRecebidos);
    recebidos->setObjectName(u"pnlRecebidos"_s);
    layout->addWidget(aReceber, 1);
    layout->addWidget(recebidos, 1);
    m_status = new QStatusBar(body());
    m_status->setObjectName(u"StatusBar"_s);
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // The two lists are paired by intdocumentoid, and the marking object writes its notices to
    // this window's status bar.
    m_marcacao.liga(SqlPrincipal(), m_sqlRecebidos, u"intdocumentoid"_s);
    m_marcacao.setStatus(m_status);

    // Tab goes from the barcode field to A Receber and then to Recebidos.
    setTabOrder(m_codigoBarras, m_gridAReceber);
    setTabOrder(m_gridAReceber, m_gridRecebidos);

    connect(m_gridAReceber, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        framework::ErrorHandler::run(m_gridAReceber, [this, i] {
            // Model rows start at 0 and record numbers at 1. Double-clicking row 0 therefore makes
            // record 1 current before it is marked.
            SqlPrincipal()->setRecNo(i.row() + 1);
            Receber();
        });
    });
    connect(m_gridRecebidos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        framework::ErrorHandler::run(m_gridRecebidos, [this, i] {
            // The same row-to-record shift is applied, so the double-clicked row of Recebidos is
            // the one unmarked.
            m_sqlRecebidos->setRecNo(i.row() + 1);
            Devolver();
        });
    });
}

TFormReceberDocumento::~TFormReceberDocumento() = default;

void TFormReceberDocumento::FormShow()
{
    TFormBasico::FormShow();
    // Each time the window is shown, both lists are closed, unfiltered and reopened for the
    // session's sector. Documents sent since the last showing therefore appear.
    for (data::Query *q : {SqlPrincipal(), m_sqlRecebidos}) {
        q->close();
        q->clearFilter();
        q->setParam(u"intUnidadeTrabalhoId"_s, sessao().intunidadetrabalhoid);
        q->open();
    }
    // The marks are loaded only after both lists have been reopened.
    m_marcacao.carrega();
    m_status->clearMessage();
    m_codigoBarras->clear();
    m_codigoBarras->setFocus();
}

void TFormReceberDocumento::FormClose()
{
    TFormBasico::FormClose();
    SqlPrincipal()->close();
    m_sqlRecebidos->close();
}

void TFormReceberDocumento::Receber()
{
    m_marcacao.marcaAtual();
}

void TFormReceberDocumento::Devolver()
{
    m_marcacao.desmarcaAtual();
}

void TFormReceberDocumento::edtCodigoBarrasEnter()
{
    const QString lido = framework::MarcacaoListas::limpaLeitura(m_codigoBarras->text()).toUpper();
    m_codigoBarras->clear();
    m_codigoBarras->setFocus();
    if (lido.isEmpty())
        return;
    // A reading is accepted only if it is all digits or contains '/'. "1232005" and "123/2005-DIA"
    // pass; "ABC" is rejected.
    bool soDigitos = true;
    for (QChar c : lido)
        soDigitos = soDigitos && c.isDigit();
    if (!soDigitos && !lido.contains(u'/')) {
        m_marcacao.avisa(u"Código de barras inválido: %1."_s.arg(lido), true);
        return;
    }
    // Printed as "123/2005-DIA", or only its digits "1232005" when the label omits the sector.
    const data::Result &linhas = SqlPrincipal()->result();
    const int colunaNumero = linhas.columnIndex(u"strnumerodocumento"_s);
    // The search runs over the rows of A Receber. A digits-only reading is compared with each
    // number's digits; any other reading must equal the whole number.
    const QList<qlonglong> ids = m_marcacao.itensOnde([&](int r) {
        const QString numero = linhas.text(r, colunaNumero).trimmed().toUpper();
        return soDigitos ? digitosDoNumero(numero) == lido : numero == lido;
    });
    if (ids.isEmpty()) {
        m_marcacao.avisa(u"Documento %1 não está pendente de recebimento neste setor."_s.arg(lido), true);
        return;
    }
    if (ids.size() > 1) {
        // A copy repeats its source's number: the clerk picks the right one in the list.
        m_marcacao.avisa(
            u"O número %1 corresponde a mais de um documento a receber; marque-o na lista."_s.arg(lido),
            true);
        return;
    }
    const QString numero = m_marcacao.texto(ids.first(), u"strnumerodocumento"_s);
    // Scanning a document that is already marked only reports it and changes nothing.
    if (m_marcacao.marcado(ids.first())) {
        m_marcacao.avisa(u"Documento %1 já está em Recebidos."_s.arg(numero), false);
        return;
    }
    m_marcacao.marca(ids.first());
    m_marcacao.avisa(u"Documento %1 marcado para recebimento."_s.arg(numero), false);
}

bool TFormReceberDocumento::FormKeyDown(QKeyEvent *event)
{
    // Return and keypad Enter both count, but only with no modifier other than the keypad flag.
    // Shift+Enter and Ctrl+Enter go to the base handler.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && !(event->modifiers() & ~Qt::KeypadModifier);
    if (!enter)
        return TFormBasico::FormKeyDown(event);
    // Enter never moves between fields here: in a list it marks or unmarks.
    QWidget *foco = focusWidget();
    if (foco == m_gridAReceber)
        Receber();
    else if (foco == m_gridRecebidos)
        Devolver();
    else if (foco == m_codigoBarras)
        edtCodigoBarrasEnter();
    else
        return false;
    return true;
}

void TFormReceberDocumento::SalvarClick()
{
    Dialogs &dialogs = Dialogs::instance();
    // The marked documents are read before the transaction, in the order they were marked.
    const QList<qlonglong> marcados = m_marcacao.marcados();
    if (marcados.isEmpty()) {
        dialogs.message(u"Nenhum Documento Recebido!"_s, Dialogs::applicationTitle() + u": Alerta"_s,
                        Dialogs::Icon::Error);
        return;
    }
    if (!dialogs.confirm(u"Executar Operação de Recebimento?"_s, Dialogs::confirmationCaption()))
        return;

    const int setor = sessao().intunidadetrabalhoid;
    QList<qlonglong> recebidos;
    try {
        data::Transaction transacao(*sessao().conexao);
        // The ids travel as array text and are cast to bigint[] in the statement.
        m_sqlReceberProtocolos->setParam(u"documentos"_s, framework::MarcacaoListas::arrayTexto(marcados));
        m_sqlReceberProtocolos->setParam(u"intmatriculaid"_s, sessao().intmatriculaid);
        m_sqlReceberProtocolos->setParam(u"intunidadetrabalhoid"_s, setor);
        // The update returns only the documents whose protocols this workstation actually changed.
        // Protocols received or cancelled meanwhile elsewhere no longer have status 1 and drop
        // out.
        const data::Result atualizados = Executa(m_sqlReceberProtocolos);
        QSet<qlonglong> feitos;
        for (int r = 0; r < atualizados.rowCount(); ++r)
            feitos.insert(atualizados.value(r, 0).toLongLong());
        // The marks are walked instead of the returned rows, so recebidos keeps the marking order.
        // For example, with marks 10, 11, 12 and rows returned for 12 and 10, recebidos is [10,
        // 12] and 11 is reported as not received.
        for (qlonglong id : marcados) {
            if (feitos.contains(id))
                recebidos.append(id);
        }
        // Movements are requested only for documents that were received. If none were, the
        // movement statement is not run at all, and the commit stores nothing.
        if (!recebidos.isEmpty()) {
            m_sqlMovimentacoes->setParam(u"documentos"_s, framework::MarcacaoListas::arrayTexto(recebidos));
            m_sqlMovimentacoes->setParam(u"strtexto"_s,
                                         QString::fromUtf8(data::ServerFunctions::RecebimentoDocumento));
            m_sqlMovimentacoes->setParam(u"intunidadetrabalhoid"_s, setor);
            Executa(m_sqlMovimentacoes);
        }
        transacao.commit();
    } catch (const std::exception &e) {
        // Nothing was stored; the marks stay for another try.
        data::Log(u"Receber documentos: "_s + mensagemDe(e));
        dialogs.message(u"Falha na Operação.\n\r"_s + mensagemDe(e), u"Alerta"_s, Dialogs::Icon::Error);
        return;
    }

    // Each number is looked up before the marks are emptied, while the document is still in the
    // list.
    QStringList ignorados;
    for (qlonglong id : marcados) {
        if (!recebidos.contains(id))
            ignorados << m_marcacao.texto(id, u"strnumerodocumento"_s);
    }
    try {
        // Received or not, none of them is pending here any more.
        m_marcacao.esvaziaMarcados();
    } catch (const std::exception &e) {
        // The window closes instead of staying open on lists that could not be rebuilt.
        dialogs.message(u"Houve um Erro na Reconstrução da Tela.\n\r"_s + mensagemDe(e), u"Alerta"_s,
                        Dialogs::Icon::Error);
        close();
        return;
    }
    // A batch can succeed in part, so both the confirmation and the warning may appear one after
    // the other.
    if (!recebidos.isEmpty())
        dialogs.message(u"Documentos Recebidos!"_s, u"Confirmação"_s, Dialogs::Icon::Information);
    if (!ignorados.isEmpty()) {
        const QString texto =
            ignorados.size() == 1
                ? u"O documento %1 não foi recebido por esta estação: já havia sido recebido ou teve o "
                  "envio cancelado em outra estação de trabalho."_s
                : u"Os documentos %1 não foram recebidos por esta estação: já haviam sido recebidos ou "
                  "tiveram o envio cancelado em outra estação de trabalho."_s;
        dialogs.message(texto.arg(ignorados.join(u", "_s)), u"Alerta"_s, Dialogs::Icon::Warning);
    }
    // The count covers only the documents this workstation received, not all that were marked.
    m_status->showMessage(u"%1 documento(s) recebido(s)."_s.arg(recebidos.size()));
}

void TFormReceberDocumento::DocumentoClick()
{
    // A Receber is chosen when it has focus and rows; otherwise Recebidos when it has rows;
    // otherwise A Receber when it has rows. With focus in the barcode field, Recebidos empty and A
    // Receber filled, the summary is of A Receber's current row.
    data::Query *lista = nullptr;
    if (m_gridAReceber->hasFocus() && !SqlPrincipal()->isEmpty())
        lista = SqlPrincipal();
    else if (!m_sqlRecebidos->isEmpty())
        lista = m_sqlRecebidos;
    else if (!SqlPrincipal()->isEmpty())
        lista = SqlPrincipal();
    if (!lista || !lista->isOpen())
        return;
    using framework::CommandRegistry;
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString resumo = QString::fromLatin1(CommandRegistry::SummaryDocumento);
    // If no document summary is registered, the clerk is told it is not available and nothing
    // opens.
    if (!registry.hasSummary(resumo)) {
        Dialogs::instance().message(CommandRegistry::notAvailableMessage(), Dialogs::applicationTitle(),
                                    Dialogs::Icon::Information);
        return;
    }
    framework::Summary summary = registry.createSummary(resumo, this, sessao());
    // The summary is of the chosen list's current document. The window is shown only if loading
    // succeeds.
    if (summary.load(lista->intValue(u"intdocumentoid"_s)))
        Dialogs::instance().execModal(summary.window.get());
}

} // namespace orvel::documento
