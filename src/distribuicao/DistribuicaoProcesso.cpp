// SPDX-License-Identifier: GPL-3.0-or-later
#include "DistribuicaoProcesso.h"

#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "Directory.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Query.h"
#include "Session.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace orvel::distribuicao {

using framework::Dialogs;

namespace {

// estadoConsulta puts this caption back on the Apagar button each time the window returns to
// browsing.
const QString ApagarCaption = u"&Apagar"_s;

/// The directory's own text of an operation (its SQL dialect), or the common one when the
/// session has no directory.
QString diretorio(framework::Sessao &s, data::Directory::Operation operation, const QString &sql)
{
    return s.adoConexao ? s.adoConexao->statement(operation) : sql;
}

/// A whole number of days: nearest, an exact half to the even number.
QString dias(const QVariant &value)
{
    if (value.isNull())
        return {};
    // For example, 2.5 gives "2", 3.5 gives "4" and 1.7 gives "2"; a null figure leaves the box
    // empty.
    return QString::number(qlonglong(std::nearbyint(value.toDouble())));
}

QLineEdit *caixa(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TFormDistribuicaoProcesso::TFormDistribuicaoProcesso(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormDistribuicaoProcesso"_s);
    setWindowTitle(u"Distribuição de Processos"_s);

    // The insert runs in SalvarClick, so the base's Salvar button doubles as Distribuir.
    Salvar()->setText(u"&Distribuir"_s);
    Imprimir()->hide();
    m_relatorio = addToolButton(ToolBar2(), u"Relatorio"_s, u"&Relatório"_s, u"x-office-document"_s,
                                QStyle::SP_FileDialogInfoView, [this] { RelatorioClick(); });
    m_produtividade = addToolButton(ToolBar2(), u"Produtividade"_s, u"Produtividade"_s, u"office-chart-bar"_s,
                                    QStyle::SP_FileDialogListView, [this] { ProdutividadeClick(); });

    // The list is read and shown by the window itself: its columns are not the controls' names.
    SqlPrincipal()->setObjectName(u"SqlDistribuidos"_s);
    // abreDistribuidos fills :intsetorid with the user's work unit; preencheDetalhes uses the
    // intprocessoid and intdistribuicaoid columns to find the row's details.
    SqlPrincipal()->setSql(
        u"select tblprocesso.intnumeroprotocolo, tbldistribuicao.intfuncionariodestinoid, "
        "tbldistribuicao.dtadistribuicao, tbltipoassunto.strtipoassunto, tblprocesso.strobjeto, "
        "tblprocesso.intprocessoid, tbldistribuicao.intdistribuicaoid from tbldistribuicao inner join "
        "tblprocesso on tblprocesso.intprocessoid = tbldistribuicao.intprocessoid inner join "
        "tbltipoassunto on tbltipoassunto.inttipoassuntoid = tblprocesso.inttipoassuntoid where "
        "tbldistribuicao.intsetorid = :intsetorid order by tbldistribuicao.dtadistribuicao desc"_s);
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    setCampoLocalizar(u"intnumeroprotocolo"_s);

    // abreFuncionarios fills this query's parameter, and its rows are both the choices of the
    // MatriculaId lookup and the list SalvarClick checks the chosen key against.
    m_sqlFuncionario = addQuery(
        u"SqlFuncionario"_s,
        diretorio(s, data::Directory::Operation::StaffOfSector,
                  u"select intmatriculaid, strfuncionario, intunidadetrabalhoid from vw_funcionario "
                  "where intunidadetrabalhoid = :intunidadetrabalhoid order by strfuncionario asc"_s),
        1);
    // Both staff queries run on the session's adoConexao, the same object that gave their SQL
    // text.
    m_sqlFuncionario->setConnection(s.adoConexao);
    m_sqlFuncionarioDestino = addQuery(
        u"SqlFuncionarioDestino"_s,
        diretorio(s, data::Directory::Operation::PersonName,
                  u"select strfuncionario from vw_funcionario where intmatriculaid = :intmatriculaid"_s),
        1);
    m_sqlFuncionarioDestino->setConnection(s.adoConexao);
    // The two figures in days come from the server's clock, in fractions of a day.
    m_sqlDetalhes =
        addQuery(u"SqlDetalhes"_s,
                 u"select tbldistribuicao.*, extract(epoch from current_timestamp - dtarecebimento) / 86400 "
                 "as numdiascarga, extract(epoch from dtadevolucao - dtarecebimento) / 86400 as numprazodias "
                 "from tbldistribuicao where intprocessoid = :intprocessoid"_s,
                 1);
    // The server's time as the time-stamp columns hold it.
    m_sqlData = addQuery(u"SqlData"_s, u"select localtimestamp as data"_s, 1);
    // The process id is bound under two names, one for each use, and preencheDetalhes sets both to
    // the same value. The first row, the earliest dispatch from the sector after its latest
    // status-2 receipt there, gives the "Saída do Setor" date.
    m_sqlProtocolo = addQuery(
        u"SqlProtocolo"_s,
        u"select dtarecebimento from tblprotocolo where intprocessoid = :intprocessoid and "
        "intsetororigemid = :intsetororigemid and dtaenvio > (select max(dtarecebimento) from "
        "tblprotocolo where intprocessoid = :intprocessoid2 and intsetordestinoid = :intsetordestinoid "
        "and intstatusprotocoloid = 2) order by dtaenvio"_s,
        1);
    // The row with the latest receipt of the process with this number says which sector holds it
    // now, and consultaProcesso compares that sector with the user's. The number is bound twice,
    // once for each name.
    m_sqlProcesso = addQuery(
        u"SqlProcesso"_s,
        u"select viewprotocolo.intprocessoid, viewprotocolo.intsetordestinoid from viewprotocolo inner "
        "join tblprocesso on tblprocesso.intprocessoid = viewprotocolo.intprocessoid where "
        "tblprocesso.intnumeroprotocolo = :intnumeroprotocolo and viewprotocolo.dtarecebimento = "
        "(select max(viewprotocolo.dtarecebimento) from viewprotocolo inner join tblprocesso on "
        "tblprocesso.intprocessoid = viewprotocolo.intprocessoid where tblprocesso.intnumeroprotocolo "
        "= :intnumeroprotocolo2)"_s,
        1);
    // The employee and the time come from their controls; the process from the lookup.
    SqlSalvar()->setSql(
        u"insert into tbldistribuicao(intprocessoid, dtadistribuicao, intfuncionarioorigemid, "
        "intfuncionariodestinoid, intsetorid) values(:intprocessoid, :dtDistribuicao, "
        ":intfuncionarioorigemid, :MatriculaId, :intsetorid)"_s);
    // Nothing returned: another workstation deleted the row first.
    SqlApagar()->setSql(u"delete from tbldistribuicao where intdistribuicaoid = :intdistribuicaoid "
                        "returning intdistribuicaoid"_s);

    auto *layout = new QVBoxLayout(body());
    m_pageControl = new QTabWidget(body());
    m_pageControl->setObjectName(u"PageControl"_s);
    layout->addWidget(m_pageControl);

    // "Distribuições": the list and the selected distribution's figures.
    m_tabDistribuicoes = new QWidget;
    m_tabDistribuicoes->setObjectName(u"tabDistribuicoes"_s);
    m_pageControl->addTab(m_tabDistribuicoes, u"Distribuições"_s);
    auto *lista = new QVBoxLayout(m_tabDistribuicoes);
    m_dbgDistribuidos = new framework::DataGrid(u"dbgDistribuidos"_s, m_tabDistribuicoes);
    m_dbgDistribuidos->setQuery(SqlPrincipal());
    m_dbgDistribuidos->setColumns({{u"intnumeroprotocolo"_s, 12, u"Processo"_s},
                                   {u"strtipoassunto"_s, 30, u"Tipo Assunto"_s},
                                   {u"strobjeto"_s, 50, u"Objeto"_s},
                                   {u"dtadistribuicao"_s, 19, u"Data da Distribuição"_s}});
    m_dbgDistribuidos->setAccessibleName(u"Distribuições do setor"_s);
    lista->addWidget(m_dbgDistribuidos, 1);

    auto *quadro = new QFrame(m_tabDistribuicoes);
    quadro->setFrameShape(QFrame::StyledPanel);
    auto *grade = new QGridLayout(quadro);
    lista->addWidget(quadro);
    m_funcionario = caixa(quadro, u"funcionario"_s);
    m_dtRecebimento = caixa(quadro, u"dtRecebimento"_s);
    m_diasCarga = caixa(quadro, u"diasCarga"_s);
    m_dtDevolucao = caixa(quadro, u"dtDevolucao"_s);
    m_prazoDias = caixa(quadro, u"PrazoDias"_s);
    m_dtSaida = caixa(quadro, u"dtSaida"_s);
    // Each entry puts a label in its column and the box in the next one, spanning largura columns.
    // "Distribuído para" spans columns 1 to 3; the other rows hold two pairs, at columns 0 and 2.
    const struct
    {
        QLineEdit *caixa;
        QString rotulo;
        int linha, coluna, largura;
    } caixas[] = {
        {m_funcionario, u"Distribuído para:"_s, 0, 0, 3}, {m_dtRecebimento, u"Data/Recebimento:"_s, 1, 0, 1},
        {m_diasCarga, u"Dias em Carga:"_s, 1, 2, 1},      {m_dtDevolucao, u"Data/Despacho"_s, 2, 0, 1},
        {m_prazoDias, u"Prazo/Dias"_s, 2, 2, 1},          {m_dtSaida, u"Saída do Setor:"_s, 3, 0, 1},
    };
    for (const auto &c : caixas) {
        auto *rotulo = new QLabel(c.rotulo, quadro);
        rotulo->setBuddy(c.caixa);
        grade->addWidget(rotulo, c.linha, c.coluna);
        grade->addWidget(c.caixa, c.linha, c.coluna + 1, 1, c.largura);
    }
    // Only the box columns (1 and 3) grow with the frame, so the labels keep their width.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);

    // "Cadastro": a new distribution, or the selected one.
    m_tabCadastro = new QWidget;
    m_tabCadastro->setObjectName(u"tabCadastro"_s);
    m_pageControl->addTab(m_tabCadastro, u"Cadastro"_s);
    auto *cadastro = new QVBoxLayout(m_tabCadastro);
    auto *form = new QFormLayout;
    cadastro->addLayout(form);
    cadastro->addStretch(1);
    m_numProtocolo = new QLineEdit(m_tabCadastro);
    m_numProtocolo->setObjectName(u"numProtocolo"_s);
    // The box is about 16 digits wide, plus 12 pixels for the frame and margins.
    m_numProtocolo->setMaximumWidth(m_numProtocolo->fontMetrics().horizontalAdvance(u"0"_s) * 16 + 12);
    addField(form, u"&Processo:"_s, m_numProtocolo);
    m_dtDistribuicao = new framework::DataEdit(u"dtDistribuicao"_s, m_tabCadastro);
    m_dtDistribuicao->setReadOnly(true);
    m_dtDistribuicao->setMaximumWidth(m_dtDistribuicao->fontMetrics().horizontalAdvance(u"0"_s) * 22 + 12);
    addField(form, u"Data/Distribuição:"_s, m_dtDistribuicao);
    m_matriculaId = new framework::LookupCombo(u"MatriculaId"_s, m_tabCadastro);
    // The lookup's key is intmatriculaid and it shows strfuncionario; PreencheCampos sets its
    // value from the list's intfuncionariodestinoid.
    m_matriculaId->setLookup(m_sqlFuncionario, u"intmatriculaid"_s,
                             {{u"strfuncionario"_s, 40, u"Nome do Funcionário"_s}});
    addField(form, u"F&uncionário:"_s, m_matriculaId);

    setTabOrder(m_pageControl, m_dbgDistribuidos);
    setTabOrder(m_numProtocolo, m_dtDistribuicao);
    setTabOrder(m_dtDistribuicao, m_matriculaId);

    // "Exit": the focus goes to another control of this window.
    m_numProtocolo->installEventFilter(this);
    // The window starts in browsing state: Distribuir is off and the Cadastro fields are
    // read-only.
    estadoConsulta();
}

TFormDistribuicaoProcesso::~TFormDistribuicaoProcesso() = default;

bool TFormDistribuicaoProcesso::eventFilter(QObject *watched, QEvent *event)
{
    // Focus lost to another window or to a popup does not count as leaving the box, so the lookup
    // runs only when focus moves to another control of this window. Errors it throws go to
    // ErrorHandler::run.
    if (watched == m_numProtocolo && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            framework::ErrorHandler::run(m_numProtocolo, [this] { numProtocoloExit(); });
    }
    // The event is always passed on, so the box still gets its own focus-out handling.
    return TFormBasico::eventFilter(watched, event);
}

// ---- Showing -----------------------------------------------------------------------------------

void TFormDistribuicaoProcesso::FormShow()
{
    // The window opens its own datasets (with the user's sector), not the base's.
    abreFuncionarios();
    abreDistribuidos();
    m_pageControl->setCurrentWidget(m_tabDistribuicoes);
    // Whatever state the window was left in, it shows as browsing again.
    estadoConsulta();
}

void TFormDistribuicaoProcesso::FormClose()
{
    // Every query added to the window is closed, including the base's main one.
    for (data::Query *q : queries())
        q->close();
}

void TFormDistribuicaoProcesso::abreDistribuidos()
{
    // Closing before binding makes the list re-read with the current sector. Distribuir and Apagar
    // call this to refresh the list after a change.
    SqlPrincipal()->close();
    SqlPrincipal()->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    SqlPrincipal()->open();
}

void TFormDistribuicaoProcesso::abreFuncionarios()
{
    m_sqlFuncionario->close();
    m_sqlFuncionario->setParam(u"intunidadetrabalhoid"_s, sessao().intunidadetrabalhoid);
    m_sqlFuncionario->open();
}

void TFormDistribuicaoProcesso::estadoConsulta()
{
    // Browsing state: the insert flag is off, Salvar is disabled, the other commands are enabled
    // and the number and employee are read-only.
    m_inserindo = false;
    Salvar()->setEnabled(false);
    enableCommands(true);
    Apagar()->setText(ApagarCaption);
    m_numProtocolo->setReadOnly(true);
    m_matriculaId->setReadOnly(true);
}

// ---- The selected distribution -------------------------------------------------------------------

void TFormDistribuicaoProcesso::SqlPrincipalAfterScroll()
{
    // The base updates the record counter first, then the controls follow the new row.
    TFormBasico::SqlPrincipalAfterScroll(); // the record counter
    PreencheCampos();
}

void TFormDistribuicaoProcesso::PreencheCampos()
{
    data::Query *lista = SqlPrincipal();
    // With no row, the detail boxes are emptied; in insert state the clerk's typing is kept.
    if (!lista->isOpen() || lista->isEmpty()) {
        limpaDetalhes();
        if (!m_inserindo) {
            m_numProtocolo->clear();
            m_dtDistribuicao->clear();
            m_matriculaId->clearValue();
        }
        return;
    }
    // What the clerk is typing for a new distribution is not replaced by the list's row.
    if (!m_inserindo) {
        m_numProtocolo->setText(lista->text(u"intnumeroprotocolo"_s));
        m_dtDistribuicao->setText(data::displayText(lista->value(u"dtadistribuicao"_s)));
        m_matriculaId->setValue(lista->text(u"intfuncionariodestinoid"_s));
    }
    preencheDetalhes();
}

void TFormDistribuicaoProcesso::limpaDetalhes()
{
    for (QLineEdit *c : {m_funcionario, m_dtRecebimento, m_diasCarga, m_dtDevolucao, m_prazoDias, m_dtSaida})
        c->clear();
}

// SqlDetalhes returns every distribution of the process. locate picks the one matching the list's
// row; if it is gone, for example deleted since the list was read, all six boxes are cleared.
void TFormDistribuicaoProcesso::preencheDetalhes()
{
    data::Query *lista = SqlPrincipal();
    const qlonglong processo = lista->intValue(u"intprocessoid"_s);
    const int setor = sessao().intunidadetrabalhoid;

    m_sqlDetalhes->close();
    m_sqlDetalhes->setParam(u"intprocessoid"_s, processo);
    m_sqlDetalhes->open();
    if (!m_sqlDetalhes->locate(u"intdistribuicaoid"_s, lista->value(u"intdistribuicaoid"_s))) {
        limpaDetalhes();
        return;
    }

    m_funcionario->clear();
    // With no recipient, or no vw_funcionario row for that registration, the name box stays empty.
    if (!m_sqlDetalhes->isNull(u"intfuncionariodestinoid"_s)) {
        m_sqlFuncionarioDestino->close();
        m_sqlFuncionarioDestino->setParam(u"intmatriculaid"_s,
                                          m_sqlDetalhes->intValue(u"intfuncionariodestinoid"_s));
        m_sqlFuncionarioDestino->open();
        if (!m_sqlFuncionarioDestino->isEmpty())
            m_funcionario->setText(m_sqlFuncionarioDestino->text(u"strfuncionario"_s));
    }

    // The days in charge are counted from dtarecebimento, so they are shown or cleared together
    // with it; the same holds for the deadline days with dtadevolucao.
    if (!m_sqlDetalhes->isNull(u"dtarecebimento"_s)) {
        m_dtRecebimento->setText(data::displayText(m_sqlDetalhes->value(u"dtarecebimento"_s)));
        m_diasCarga->setText(dias(m_sqlDetalhes->value(u"numdiascarga"_s)));
    } else {
        m_dtRecebimento->clear();
        m_diasCarga->clear();
    }
    if (!m_sqlDetalhes->isNull(u"dtadevolucao"_s)) {
        m_dtDevolucao->setText(data::displayText(m_sqlDetalhes->value(u"dtadevolucao"_s)));
        m_prazoDias->setText(dias(m_sqlDetalhes->value(u"numprazodias"_s)));
    } else {
        m_dtDevolucao->clear();
        m_prazoDias->clear();
    }

    // When the process left the sector after its last receipt there.
    m_sqlProtocolo->close();
    m_sqlProtocolo->setParam(u"intprocessoid"_s, processo);
    m_sqlProtocolo->setParam(u"intprocessoid2"_s, processo);
    m_sqlProtocolo->setParam(u"intsetororigemid"_s, setor);
    m_sqlProtocolo->setParam(u"intsetordestinoid"_s, setor);
    m_sqlProtocolo->open();
    // No row means the process has not left the sector since its last receipt there.
    if (!m_sqlProtocolo->isEmpty() && !m_sqlProtocolo->isNull(u"dtarecebimento"_s))
        m_dtSaida->setText(data::displayText(m_sqlProtocolo->value(u"dtarecebimento"_s)));
    else
        m_dtSaida->clear();
}

// ---- Novo and the process lookup -------------------------------------------------------------

void TFormDistribuicaoProcesso::InserirClick()
{
    // The base's insert handling runs first, then this window's own insert state is set over it.
    TFormBasico::InserirClick();
    m_inserindo = true;
    if (m_pageControl->currentWidget() == m_tabDistribuicoes)
        m_pageControl->setCurrentWidget(m_tabCadastro);
    Salvar()->setEnabled(true);
    m_numProtocolo->clear();
    m_dtDistribuicao->clear();
    m_matriculaId->clearValue();
    // Forgetting the accepted number makes distribuir fetch a fresh server time unless the number
    // is looked up again.
    m_numeroAceito.clear();
    m_processoAceito = 0;
    m_numProtocolo->setReadOnly(false);
    m_matriculaId->setReadOnly(false);
    m_numProtocolo->setFocus();
    // The staff list is re-read so that anyone added to the unit since the window opened can be
    // chosen.
    abreFuncionarios();
}

TFormDistribuicaoProcesso::Consulta TFormDistribuicaoProcesso::consultaProcesso(const QString &texto)
{
    bool ok = false;
    // Surrounding blanks are allowed: " 123 " reads as 123. "12a", "0" and "-5" are refused here,
    // before any query runs.
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0)
        return {std::nullopt, u"Número de processo inválido: informe somente os algarismos do número."_s};
    m_sqlProcesso->close();
    m_sqlProcesso->setParam(u"intnumeroprotocolo"_s, numero);
    m_sqlProcesso->setParam(u"intnumeroprotocolo2"_s, numero);
    m_sqlProcesso->open();
    if (m_sqlProcesso->isEmpty())
        return {std::nullopt, u"Processo não encontrado."_s};
    // A process found elsewhere is refused, because its latest receipt names another sector.
    if (m_sqlProcesso->intValue(u"intsetordestinoid"_s) != sessao().intunidadetrabalhoid)
        return {std::nullopt, u"Processo não se encontra neste setor"_s};
    return {m_sqlProcesso->intValue(u"intprocessoid"_s), QString()};
}

void TFormDistribuicaoProcesso::numProtocoloExit()
{
    const QString texto = m_numProtocolo->text().trimmed();
    // Outside insert state, or with an empty box, leaving the field does nothing.
    if (!m_inserindo || texto.isEmpty())
        return;
    const Consulta c = consultaProcesso(texto);
    // On a refusal the accepted number and date are reset and focus returns to the box, so the
    // clerk cannot leave with a refused number silently kept.
    if (!c.processo) {
        m_numeroAceito.clear();
        m_processoAceito = 0;
        m_dtDistribuicao->clear();
        Dialogs::instance().message(c.recusa);
        m_numProtocolo->setFocus();
        return;
    }
    m_numeroAceito = texto;
    m_processoAceito = *c.processo;
    // The distribution time shown comes from the server clock, as SqlData reads it.
    m_sqlData->close();
    m_sqlData->open();
    m_dtDistribuicao->setText(data::displayText(m_sqlData->value(u"data"_s)));
    m_matriculaId->setFocus();
}

// ---- Distribuir ----------------------------------------------------------------------------

void TFormDistribuicaoProcesso::mostraFalha(const std::exception &error)
{
    // A DatabaseError's own message is preferred; any other exception shows what() read as local
    // 8-bit text.
    const auto *db = dynamic_cast<const data::DatabaseError *>(&error);
    Dialogs::instance().message(u"Falha na Operação.\n\r"_s
                                    + (db ? db->message() : QString::fromLocal8Bit(error.what())),
                                u"Alerta"_s, Dialogs::Icon::Error);
}

void TFormDistribuicaoProcesso::SalvarClick()
{
    if (!m_inserindo)
        return;
    if (m_numProtocolo->text().trimmed().isEmpty()) {
        Dialogs::instance().message(u"Informe o número do processo"_s);
        m_numProtocolo->setFocus();
        return;
    }
    // Only an employee of the user's work unit, as the list offers them.
    bool listado = false;
    // The loop compares the lookup key of each staff row with the chosen value and stops at the
    // first match; a value not among the unit's rows is refused like an empty one.
    for (int r = 0; r < m_sqlFuncionario->rowCount() && !listado; ++r)
        listado = m_matriculaId->keyAt(r) == m_matriculaId->value();
    if (m_matriculaId->value().isEmpty() || !listado) {
        Dialogs::instance().message(u"Informe o funcionário."_s);
        m_matriculaId->setFocus();
        return;
    }
    if (!Dialogs::instance().confirm(u"Deseja distribuir este processo?"_s, Dialogs::confirmationCaption(),
                                     Dialogs::Icon::Question, false))
        return;
    bool distribuido = false;
    try {
        distribuir();
        // distribuir ends in estadoConsulta only on success, which clears m_inserindo; on a
        // refusal or an exception the flag stays set and the form remains in insert state.
        distribuido = !m_inserindo;
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
    // The list is re-read whether or not the insert succeeded.
    abreDistribuidos();
    if (distribuido)
        return;
    // Not distributed: the clerk corrects what was typed and distributes again, or cancels.
    Salvar()->setEnabled(true);
    // Keeping the other commands disabled holds the window in insert state until the clerk
    // distributes or cancels.
    enableCommands(false);
}

void TFormDistribuicaoProcesso::distribuir()
{
    const QString texto = m_numProtocolo->text().trimmed();
    QString recusa;
    {
        // The lookup and the insert share one transaction; leaving the block without commit, on a
        // refusal or when Executa throws, does not commit the row.
        data::Transaction transacao(*sessao().conexao);
        // The toolbar takes no focus, so the number may not have been looked up yet, and the
        // process may have left the sector since: the row names what the lookup accepts now.
        const Consulta c = consultaProcesso(texto);
        if (c.processo) {
            // A fresh server time is taken when the number changed since it was last accepted or
            // no time is shown; otherwise the time shown at the lookup is the one inserted.
            if (texto != m_numeroAceito || m_dtDistribuicao->text().trimmed().isEmpty()) {
                m_sqlData->close();
                m_sqlData->open();
                m_dtDistribuicao->setText(data::displayText(m_sqlData->value(u"data"_s)));
            }
            m_numeroAceito = texto;
            m_processoAceito = *c.processo;
            SqlSalvar()->setParam(u"intprocessoid"_s, m_processoAceito);
            SqlSalvar()->setParam(u"intfuncionarioorigemid"_s, sessao().intmatriculaid);
            SqlSalvar()->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
            Executa(SqlSalvar());
            transacao.commit();
        } else {
            recusa = c.recusa;
        }
    }
    // Messages wait until the block has closed, so the transaction has ended before the dialog
    // waits on the clerk.
    if (!recusa.isEmpty()) {
        Dialogs::instance().message(recusa);
        m_numProtocolo->setFocus();
        return;
    }
    Dialogs::instance().message(u"Processo distribuído!"_s);
    estadoConsulta();
}

// ---- Apagar / Cancelar -----------------------------------------------------------------------

void TFormDistribuicaoProcesso::ApagarClick()
{
    // In insert state Apagar works as Cancelar. estadoConsulta clears the flag first, so
    // PreencheCampos then refills the controls from the list's row.
    if (m_inserindo) {
        if (!Dialogs::instance().confirm(u"Deseja cancelar esta operação?"_s, Dialogs::confirmationCaption(),
                                         Dialogs::Icon::Question, false))
            return;
        estadoConsulta();
        PreencheCampos();
        m_numProtocolo->clear();
        return;
    }
    if (!SqlPrincipal()->isOpen() || SqlPrincipal()->isEmpty())
        return;
    // The key is read before the confirmation dialog, so the row deleted is the one selected when
    // the user pressed Apagar.
    const QVariant distribuicao = SqlPrincipal()->value(u"intdistribuicaoid"_s);
    if (!Dialogs::instance().confirm(u"Deseja apagar esta distribuição?"_s, u"Aviso"_s,
                                     Dialogs::Icon::Warning, false))
        return;
    try {
        data::Transaction transacao(*sessao().conexao);
        SqlApagar()->setParam(u"intdistribuicaoid"_s, distribuicao);
        const data::Result apagada = Executa(SqlApagar());
        transacao.commit();
        // The delete's returning clause yields no row when nothing matched.
        if (apagada.rowCount() == 0)
            Dialogs::instance().message(
                u"Esta distribuição já não existe: foi apagada em outra estação. A lista foi atualizada."_s,
                u"Alerta"_s, Dialogs::Icon::Warning);
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
    abreDistribuidos();
}

// ---- Reports -------------------------------------------------------------------------------

void TFormDistribuicaoProcesso::RelatorioClick()
{
    abreRelatorios(NoDistribuicaoInterna);
}

void TFormDistribuicaoProcesso::ProdutividadeClick()
{
    abreRelatorios(NoPorFuncionarioSimples);
}

void TFormDistribuicaoProcesso::abreRelatorios(int posicao)
{
    // The report selector is created by its registered command name; a null window means the
    // command is not registered.
    std::unique_ptr<QDialog> janela = framework::CommandRegistry::instance().createWindow(
        QString::fromLatin1(ComandoRelatorios), this, sessao());
    if (!janela) {
        Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage());
        return;
    }
    // The node at that position, counting every node of the expanded tree in display order.
    if (auto *arvore = janela->findChild<QTreeView *>(u"Lista"_s); arvore && arvore->model()) {
        QAbstractItemModel *modelo = arvore->model();
        int contador = 0;
        QModelIndex achado;
        // A pre-order walk: each node is counted, then its children, before its next sibling.
        // Position 0 is the first top-level node, so 35 is the 36th node met. The loop condition
        // stops every level once the node is found.
        std::function<void(const QModelIndex &)> percorre = [&](const QModelIndex &pai) {
            for (int r = 0; r < modelo->rowCount(pai) && !achado.isValid(); ++r) {
                const QModelIndex no = modelo->index(r, 0, pai);
                if (contador++ == posicao) {
                    achado = no;
                    return;
                }
                percorre(no);
            }
        };
        percorre(QModelIndex());
        if (achado.isValid())
            arvore->setCurrentIndex(achado);
    }
    // The selector's employee lookup, if present, is set to the key "0" before the dialog runs.
    if (auto *funcionario = janela->findChild<framework::LookupCombo *>(u"intMatriculaId"_s))
        funcionario->setValue(u"0"_s);
    Dialogs::instance().execModal(janela.get());
}

} // namespace orvel::distribuicao
