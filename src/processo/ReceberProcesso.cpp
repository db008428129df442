// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceberProcesso.h"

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

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {

using framework::Dialogs;

// Lists the protocols awaiting receipt (status 1) whose destination is the user's work unit. Each
// row carries its process's number, subject type and object, and the origin sector and origin
// employee; the employee is joined only when bolfuncionario = 1. Rows come ordered by process id,
// and the grid shows the number from intnumeroprotocolo.
const QString Pendentes =
    u"select intNumeroProtocolo, tblProtocolo.intProcessoId, dtaEnvio, viewsetororigem.strSetor as "
    "strSetorOrigem, viewfuncionarioorigem.strFuncionario as strFuncionarioOrigem, strTipoAssunto, "
    "strObjeto from tblprotocolo inner join tblprocesso on tblprocesso.intProcessoId = "
    "tblprotocolo.intProcessoId inner JOIN tbltipoassunto ON tbltipoassunto.inttipoassuntoid = "
    "tblprocesso.inttipoassuntoid LEFT JOIN tblsetor viewsetororigem ON viewsetororigem.intsetorid = "
    "tblprotocolo.intsetororigemid LEFT JOIN tblfuncionario viewfuncionarioorigem ON "
    "viewfuncionarioorigem.intmatriculaid = tblprotocolo.intfuncionarioorigemid AND "
    "viewfuncionarioorigem.bolfuncionario = 1 LEFT JOIN tblsetor viewsetordestino ON "
    "viewsetordestino.intsetorid = tblprotocolo.intsetordestinoid where viewsetordestino.intSetorid = "
    ":intUnidadeTrabalhoId and tblprotocolo.intStatusProtocoloId = 1 order by tblprotocolo.intProcessoId"_s;

// Uses the same joins and filter as Pendentes, so this list opens on the same pending rows, but
// the process number comes back as "Processo". That is why the "Recebidos" grid takes its first
// column from "processo" rather than "intnumeroprotocolo".
const QString PendentesRecebidos =
    u"select tblprocesso.intNumeroProtocolo as Processo, tblProtocolo.intProcessoId, "
    "tblprotocolo.dtaEnvio, viewsetororigem.strSetor as strSetorOrigem, "
    "viewfuncionarioorigem.strFuncionario as strFuncionarioOrigem, strTipoAssunto, tblProcesso.strObjeto "
    "from tblprotocolo inner join tblprocesso on tblprocesso.intProcessoId = tblprotocolo.intProcessoId "
    "inner JOIN tbltipoassunto ON tbltipoassunto.inttipoassuntoid = tblprocesso.inttipoassuntoid LEFT "
    "JOIN tblsetor viewsetororigem ON viewsetororigem.intsetorid = tblprotocolo.intsetororigemid LEFT "
    "JOIN tblfuncionario viewfuncionarioorigem ON viewfuncionarioorigem.intmatriculaid = "
    "tblprotocolo.intfuncionarioorigemid AND viewfuncionarioorigem.bolfuncionario = 1 LEFT JOIN "
    "tblsetor viewsetordestino ON viewsetordestino.intsetorid = tblprotocolo.intsetordestinoid where "
    "viewsetordestino.intSetorid = :intUnidadeTrabalhoId and tblprotocolo.intStatusProtocoloId = 1 "
    "order by tblprotocolo.intProcessoId"_s;

// A database error carries its own message. Any other exception gives what(), decoded as local
// 8-bit text, so both kinds can go to the log and to a dialog in the same way.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

// Puts the note label above the grid inside a titled box. The label's buddy is the grid, so the
// note's & shortcut moves focus into the list. The grid gets stretch 1, so it takes whatever
// height the label leaves.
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

} // namespace

// The window only marks processes and saves them, so inserting, deleting and printing are hidden.
// The extra "Processo" button opens the summary of the current row.
TFormReceberProcesso::TFormReceberProcesso(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormReceberProcesso"_s);
    setWindowTitle(u"Receber Processos"_s);
    Inserir()->hide();
    Apagar()->hide();
    Imprimir()->hide();
    m_processo = addToolButton(ToolBar2(), u"Processo"_s, u"&Processo"_s, u"document-properties"_s,
                               QStyle::SP_FileDialogInfoView, [this] { ProcessoClick(); });
    m_processo->setToolTip(u"Resumo do processo"_s);

    // Both lists are read once when the window opens and then only filtered.
    SqlPrincipal()->setSql(Pendentes);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    m_sqlRecebidos = addQuery(u"SqlRecebidos"_s, PendentesRecebidos, 1);
    setCampoLocalizar(u"intNumeroProtocolo"_s);

    // Only protocols still awaiting receipt in this sector change; the rows returned tell which
    // processes this workstation received. The rows are locked in the order of their keys, so two
    // workstations receiving the same pile wait for each other instead of deadlocking, and the one
    // that waited finds those protocols received and leaves them alone.
    m_sqlReceberProtocolos = addQuery(
        u"SqlReceberProtocolos"_s,
        u"update tblprotocolo set intstatusprotocoloid = 2, dtarecebimento = now(), "
        "intfuncionariodestinoid = :intmatriculaid where intstatusprotocoloid = 1 and intprotocoloid in "
        "(select pendente.intprotocoloid from tblprotocolo pendente join unnest(cast(:processos as "
        "bigint[])) as marcado(intprocessoid) on pendente.intprocessoid = marcado.intprocessoid where "
        "pendente.intsetordestinoid = :intunidadetrabalhoid and pendente.intstatusprotocoloid = 1 order "
        "by pendente.intprotocoloid for update of pendente) returning tblprotocolo.intprocessoid"_s,
        1);
    // One automatic receipt movement per received process, in the order they were marked.
    m_sqlMovimentacoes = addQuery(
        u"SqlMovimentacoes"_s,
        u"select gerarmovimentacaoautomatica(cast(recebido.intprocessoid as integer), 6, cast(now() as "
        "timestamp), cast(:strtexto as varchar), :intunidadetrabalhoid) from unnest(cast(:processos as "
        "bigint[])) with ordinality as recebido(intprocessoid, ordem) order by recebido.ordem"_s,
        1);

    auto *layout = new QVBoxLayout(body());
    auto *linhaCodigo = new QHBoxLayout;
    m_codigoBarras = new QLineEdit(body());
    m_codigoBarras->setObjectName(u"edtCodigoBarras"_s);
    m_codigoBarras->setToolTip(u"Leia a etiqueta do processo com o leitor de código de barras"_s);
    // Makes the field about 24 digits wide plus a 12-pixel margin. For example, with a 7-pixel '0'
    // that is 7 × 24 + 12 = 180 pixels.
    m_codigoBarras->setMaximumWidth(m_codigoBarras->fontMetrics().horizontalAdvance(u"0"_s) * 24 + 12);
    auto *rotuloCodigo = new QLabel(u"Código de &barras:"_s, body());
    rotuloCodigo->setBuddy(m_codigoBarras);
    linhaCodigo->addWidget(rotuloCodigo);
    linhaCodigo->addWidget(m_codigoBarras);
    linhaCodigo->addStretch(1);
    layout->addLayout(linhaCodigo);

    // These columns are shared by both lists. Each grid puts its own number and date columns in
    // front, because the two queries name the process number differently.
    const QList<framework::GridColumn> colunas{{u"strtipoassunto"_s, 22, u"Tipo Assunto"_s},
                                               {u"strobjeto"_s, 40, u"Objeto"_s},
                                               {u"strsetororigem"_s, 24, u"Setor Origem"_s},
                                               {u"strfuncionarioorigem"_s, 24, u"Funcionário Origem"_s},
                                               {u"intprocessoid"_s, 9, u"Processo"_s}};
    m_gridAReceber = new framework::DataGrid(u"dbgAReceber"_s, body());
    m_gridAReceber->setQuery(SqlPrincipal());
    m_gridAReceber->setColumns(QList<framework::GridColumn>{{u"intnumeroprotocolo"_s, 12, u"Processo"_s},
                                                            {u"dtaenvio"_s, 18, u"Data Envio"_s}}
                               + colunas);
    m_gridAReceber->setToolTip(u"Para Receber o Processo Tecle <ENTER> ou dê um Duplo Click"_s);
    m_gridAReceber->setAccessibleName(u"A Receber"_s);
    m_gridRecebidos = new framework::DataGrid(u"dbgRecebidos"_s, body());
    m_gridRecebidos->setQuery(m_sqlRecebidos);
    m_gridRecebidos->setColumns(
        QList<framework::GridColumn>{{u"processo"_s, 12, u"Processo"_s}, {u"dtaenvio"_s, 18, u"Data Envio"_s}}
        + colunas);
    m_gridRecebidos->setToolTip(u"Para Devolver o Processo Tecle <ENTER> ou dê um Duplo Click"_s);
    m_gridRecebidos->setAccessibleName(u"Recebidos"_s);
    // Each list takes half of the height.
    layout->addWidget(painel(body(), u"A Receber"_s,
                             u"Tecle <Enter> ou dê Duplo Click no Processo a &Receber"_s, m_gridAReceber),
                      1);
    layout->addWidget(painel(body(), u"Recebidos"_s,
                             u"Tecle <Enter> ou dê Duplo Click no Processo Rec&ebido"_s, m_gridRecebidos),
                      1);
    m_status = new QStatusBar(body());
    m_status->setObjectName(u"StatusBar"_s);
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // Ties the pending and received queries together through intprocessoid. A process is
    // identified by that id when it moves between the lists, not by its number, which can repeat.
    m_marcacao.liga(SqlPrincipal(), m_sqlRecebidos, u"intprocessoid"_s);
    // The marking helper's notices (avisa) are written to this status bar.
    m_marcacao.setStatus(m_status);

    // The bar-code field comes first, so a scanner can be used as soon as the window opens; Tab
    // then goes to the pending list and then to the received one.
    setTabOrder(m_codigoBarras, m_gridAReceber);
    setTabOrder(m_gridAReceber, m_gridRecebidos);

    // setRecNo counts from 1 while model rows count from 0, so the clicked row 0 becomes record 1.
    // The current record must be set before marking, because marking acts on the current row.
    connect(m_gridAReceber, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        framework::ErrorHandler::run(m_gridAReceber, [this, i] {
            SqlPrincipal()->setRecNo(i.row() + 1);
            dbgAReceberMarca();
        });
    });
    connect(m_gridRecebidos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        framework::ErrorHandler::run(m_gridRecebidos, [this, i] {
            m_sqlRecebidos->setRecNo(i.row() + 1);
            dbgRecebidosDesmarca();
        });
    });
}

TFormReceberProcesso::~TFormReceberProcesso() = default;

void TFormReceberProcesso::FormShow()
{
    TFormBasico::FormShow();
    // Each query is closed and its filter cleared before reopening, so the list starts from every
    // process pending in the user's current work unit. Reopening with the same session value also
    // picks up protocols sent since the last time the window was shown.
    for (data::Query *q : {SqlPrincipal(), m_sqlRecebidos}) {
        q->close();
        q->clearFilter();
        q->setParam(u"intUnidadeTrabalhoId"_s, sessao().intunidadetrabalhoid);
        q->open();
    }
    // This runs only after both queries are open, because the marking is rebuilt from their rows.
    m_marcacao.carrega();
    m_status->clearMessage();
    m_codigoBarras->clear();
    m_codigoBarras->setFocus();
}

void TFormReceberProcesso::FormClose()
{
    TFormBasico::FormClose();
    // Both result sets are released on close; FormShow reads them again the next time the window
    // opens.
    SqlPrincipal()->close();
    m_sqlRecebidos->close();
}

// ---- Marking -------------------------------------------------------------------------------------

void TFormReceberProcesso::dbgAReceberMarca()
{
    m_marcacao.marcaAtual();
}

void TFormReceberProcesso::dbgRecebidosDesmarca()
{
    m_marcacao.desmarcaAtual();
}

// Scans every row of the pending query, comparing the number column with numero. Only the ids that
// the marking helper returns for the matching rows come back. For example, number 150 pending from
// two órgãos gives two ids.
QList<qlonglong> TFormReceberProcesso::processosDoNumero(qlonglong numero) const
{
    const data::Result &linhas = SqlPrincipal()->result();
    const int colunaNumero = linhas.columnIndex(u"intnumeroprotocolo"_s);
    return m_marcacao.itensOnde([&](int r) { return linhas.value(r, colunaNumero).toLongLong() == numero; });
}

void TFormReceberProcesso::edtCodigoBarrasEnter()
{
    // A scanner types the label's text and Enter; Code 39's start and stop "*" may come along.
    const QString lido = framework::MarcacaoListas::limpaLeitura(m_codigoBarras->text());
    // The field is cleared and refocused before the read is checked, so the next scan always
    // starts in an empty field, whatever happens to this one.
    m_codigoBarras->clear();
    m_codigoBarras->setFocus();
    // A read that is empty once cleaned is ignored without any notice.
    if (lido.isEmpty())
        return;
    bool ok = false;
    // Leading zeros are accepted: a read of "00123" gives 123. Text with letters fails toLongLong,
    // and zero or a negative number is refused as well; these are the only cases reported as an
    // invalid code.
    const qlonglong numero = lido.toLongLong(&ok);
    if (!ok || numero <= 0) {
        // Errors pass true to avisa and plain notices pass false.
        m_marcacao.avisa(u"Código de barras inválido: %1."_s.arg(lido), true);
        return;
    }
    const QList<qlonglong> ids = processosDoNumero(numero);
    if (ids.isEmpty()) {
        m_marcacao.avisa(u"Processo %1 não está pendente de recebimento neste setor."_s.arg(numero), true);
        return;
    }
    if (ids.size() > 1) {
        // Numbers repeat between órgãos: the clerk picks the right one in the list.
        m_marcacao.avisa(
            u"O número %1 corresponde a mais de um processo a receber; marque-o na lista."_s.arg(numero),
            true);
        return;
    }
    // A second scan of a process that is already marked changes nothing and only reports where the
    // process is.
    if (m_marcacao.marcado(ids.first())) {
        m_marcacao.avisa(u"Processo %1 já está em Recebidos."_s.arg(numero), false);
        return;
    }
    m_marcacao.marca(ids.first());
    m_marcacao.avisa(u"Processo %1 marcado para recebimento."_s.arg(numero), false);
}

bool TFormReceberProcesso::FormKeyDown(QKeyEvent *event)
{
    // Only a bare Enter counts; the keypad modifier is allowed so the numeric keypad's Enter works
    // too. Shift+Enter or Ctrl+Enter goes to the base handler instead.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                       && !(event->modifiers() & ~Qt::KeypadModifier);
    if (!enter)
        return TFormBasico::FormKeyDown(event);
    // Enter never moves between fields here: in a list it marks or unmarks.
    QWidget *foco = focusWidget();
    if (foco == m_gridAReceber)
        dbgAReceberMarca();
    else if (foco == m_gridRecebidos)
        dbgRecebidosDesmarca();
    else if (foco == m_codigoBarras)
        edtCodigoBarrasEnter();
    else
        return false;
    return true;
}

// ---- Commands ------------------------------------------------------------------------------------

void TFormReceberProcesso::SalvarClick()
{
    Dialogs &dialogs = Dialogs::instance();
    const QList<qlonglong> marcados = m_marcacao.marcados();
    // With nothing marked, no confirmation is asked for and nothing is sent to the database.
    if (marcados.isEmpty()) {
        dialogs.message(u"Nenhum Processo Recebido!"_s, Dialogs::applicationTitle() + u": Alerta"_s,
                        Dialogs::Icon::Error);
        return;
    }
    if (!dialogs.confirm(u"Executar Operação de Recebimento?"_s, Dialogs::confirmationCaption()))
        return;

    // The work unit is read once, so the protocol update and the movements use the same sector.
    const int setor = sessao().intunidadetrabalhoid;
    QList<qlonglong> recebidos;
    try {
        // Any exception before commit leaves the transaction uncommitted. Protocols and movements
        // are therefore stored together or not at all.
        data::Transaction transacao(*sessao().conexao);
        // The ids go as one text array that the SQL casts to bigint[], so the whole pile is
        // received in a single statement.
        m_sqlReceberProtocolos->setParam(u"processos"_s, framework::MarcacaoListas::arrayTexto(marcados));
        m_sqlReceberProtocolos->setParam(u"intmatriculaid"_s, sessao().intmatriculaid);
        m_sqlReceberProtocolos->setParam(u"intunidadetrabalhoid"_s, setor);
        const data::Result atualizados = Executa(m_sqlReceberProtocolos);
        // RETURNING gives only the processes this statement actually moved to status 2. Looping
        // over marcados keeps the marking order. For example, with [7, 3, 9] marked and 3 already
        // received elsewhere, the update returns {7, 9}, so recebidos is [7, 9].
        QSet<qlonglong> feitos;
        for (int r = 0; r < atualizados.rowCount(); ++r)
            feitos.insert(atualizados.value(r, 0).toLongLong());
        for (qlonglong id : marcados) {
            if (feitos.contains(id))
                recebidos.append(id);
        }
        // When no process is left to receive, the movement statement is skipped, but the empty
        // transaction is still committed.
        if (!recebidos.isEmpty()) {
            m_sqlMovimentacoes->setParam(u"processos"_s, framework::MarcacaoListas::arrayTexto(recebidos));
            m_sqlMovimentacoes->setParam(u"strtexto"_s,
                                         QString::fromUtf8(data::ServerFunctions::RecebimentoProcesso));
            m_sqlMovimentacoes->setParam(u"intunidadetrabalhoid"_s, setor);
            Executa(m_sqlMovimentacoes);
        }
        transacao.commit();
    } catch (const std::exception &e) {
        // Nothing was stored; the marks stay for another try.
        data::Log(u"Receber processos: "_s + mensagemDe(e));
        dialogs.message(u"Falha na Operação.\n\r"_s + mensagemDe(e), u"Alerta"_s, Dialogs::Icon::Error);
        return;
    }

    // The numbers of the skipped processes are read before esvaziaMarcados runs, because once the
    // marks are emptied their rows can no longer be looked up.
    QList<qlonglong> ignorados;
    QStringList numerosIgnorados;
    for (qlonglong id : marcados) {
        if (!recebidos.contains(id)) {
            ignorados.append(id);
            numerosIgnorados << m_marcacao.texto(id, u"intnumeroprotocolo"_s);
        }
    }
    try {
        // Received or not, none of them is pending here any more.
        m_marcacao.esvaziaMarcados();
    } catch (const std::exception &e) {
        // If the lists cannot be rebuilt, the window closes rather than showing lists that may not
        // match the database.
        dialogs.message(u"Houve um Erro na Reconstrução da Tela.\n\r"_s + mensagemDe(e), u"Alerta"_s,
                        Dialogs::Icon::Error);
        close();
        return;
    }
    if (!recebidos.isEmpty())
        dialogs.message(u"Processos Recebidos!"_s, u"Confirmação"_s, Dialogs::Icon::Information);
    if (!ignorados.isEmpty()) {
        // The singular or plural wording is chosen from the count: with only 3 skipped, the text
        // reads "O processo 150 …"; with several, the numbers are joined with ", ".
        const QString texto =
            numerosIgnorados.size() == 1
                ? u"O processo %1 não foi recebido por esta estação: já havia sido recebido ou teve o "
                  "envio cancelado em outra estação de trabalho."_s
                : u"Os processos %1 não foram recebidos por esta estação: já haviam sido recebidos ou "
                  "tiveram o envio cancelado em outra estação de trabalho."_s;
        dialogs.message(texto.arg(numerosIgnorados.join(u", "_s)), u"Alerta"_s, Dialogs::Icon::Warning);
    }
    // The count can be 0 when every marked process had already been taken by another workstation.
    m_status->showMessage(u"%1 processo(s) recebido(s)."_s.arg(recebidos.size()));
}

void TFormReceberProcesso::ProcessoClick()
{
    // The focused list wins. When neither list has focus, the pending list is used unless it is
    // empty.
    data::Query *lista = m_gridRecebidos->hasFocus() ? m_sqlRecebidos : SqlPrincipal();
    if (!m_gridRecebidos->hasFocus() && !m_gridAReceber->hasFocus()) {
        // Neither list has the keyboard (the bar-code field has): the one with rows.
        if (SqlPrincipal()->isEmpty())
            lista = m_sqlRecebidos;
    }
    // With no current row there is no process to show, so nothing opens.
    if (!lista->isOpen() || lista->isEmpty())
        return;
    using framework::CommandRegistry;
    const CommandRegistry &registry = CommandRegistry::instance();
    const QString resumo = QString::fromLatin1(CommandRegistry::SummaryProcesso);
    // The summary window is looked up by name in the registry. If that name was never registered,
    // the user is told the function is unavailable.
    if (!registry.hasSummary(resumo)) {
        Dialogs::instance().message(CommandRegistry::notAvailableMessage(), Dialogs::applicationTitle(),
                                    Dialogs::Icon::Information);
        return;
    }
    framework::Summary summary = registry.createSummary(resumo, this, sessao());
    // The dialog opens only when the summary managed to load the current row's process.
    if (summary.load(lista->intValue(u"intprocessoid"_s)))
        Dialogs::instance().execModal(summary.window.get());
}

} // namespace orvel::processo
