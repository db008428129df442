// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReceberDistribuicao.h"

#include "Connection.h"
#include "ControlBinding.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "Localizar.h"
#include "Query.h"
#include "Session.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::distribuicao {

using framework::Dialogs;

namespace {

/// What both lists select; the distribution's id tells the stamps which row was chosen.
const QString Colunas =
    u"select tblprocesso.intprocessoid, tblprocesso.intnumeroprotocolo, tblprocesso.dtaprocesso, "
    "tbltipoassunto.strtipoassunto, tblprocesso.strobjeto, tblfuncionario.strfuncionario, "
    "tbldistribuicao.dtadistribuicao, tbldistribuicao.intdistribuicaoid"_s;
// The join and filter both lists share. The inner joins drop any distribution whose process,
// subject type or origin employee row is missing. The :intmatriculaid and :intsetorid placeholders
// are filled by abre from the session, so a clerk only sees rows sent to them in their own sector.
// Each list then appends its own receipt condition and order.
const QString Origem =
    u" from tblprocesso inner join tbltipoassunto on tbltipoassunto.inttipoassuntoid = "
    "tblprocesso.inttipoassuntoid inner join tbldistribuicao on tbldistribuicao.intprocessoid = "
    "tblprocesso.intprocessoid inner join tblfuncionario on tbldistribuicao.intfuncionarioorigemid = "
    "tblfuncionario.intmatriculaid where tbldistribuicao.intfuncionariodestinoid = :intmatriculaid and "
    "tbldistribuicao.intsetorid = :intsetorid"_s;

// The six columns both grids show, plus two more for the received grid. For example, false gives 6
// columns and true gives 8.
QList<framework::GridColumn> colunas(bool recebidos)
{
    QList<framework::GridColumn> c{{u"intnumeroprotocolo"_s, 12, u"Processo"_s},
                                   {u"dtaprocesso"_s, 19, u"Data Processo"_s},
                                   {u"strtipoassunto"_s, 28, u"Tipo Assunto"_s},
                                   {u"strobjeto"_s, 40, u"Objeto"_s},
                                   {u"strfuncionario"_s, 28, u"Funcionário Origem"_s},
                                   {u"dtadistribuicao"_s, 19, u"Data Distribuição"_s}};
    // Only m_sqlRecebidos selects dtarecebimento and dtadevolucao. These two columns would find no
    // field in the upper list's dataset.
    if (recebidos)
        c << framework::GridColumn{u"dtarecebimento"_s, 19, u"Data Recebimento"_s}
          << framework::GridColumn{u"dtadevolucao"_s, 19, u"Data Despacho"_s};
    return c;
}

// True only for Return or keypad Enter with no modifier other than the keypad flag. For example,
// Shift+Enter gives false, so FormKeyDown passes it to the base handler.
bool isEnter(const QKeyEvent *event)
{
    // Masking out KeypadModifier lets the numeric keypad's Enter, which carries that flag, count
    // the same as Return.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && !(event->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

TFormReceberDistribuicao::TFormReceberDistribuicao(QWidget *parent, framework::Sessao &s)
    : TFormBasico(s, parent)
{
    setObjectName(u"FormReceberDistribuicao"_s);
    setWindowTitle(u"Receber/Despachar Processos"_s);

    // Salvar is reused as the receipt command. Its click runs this window's SalvarClick, which
    // stamps dtarecebimento.
    Salvar()->setText(u"&Receber"_s);
    // Inserting, printing and deleting have no meaning on these lists.
    for (QToolButton *b : {Inserir(), Imprimir(), Apagar()})
        b->hide();
    // Only the direct children of ToolBar2 are searched, so frames nested inside its buttons are
    // left visible.
    for (QFrame *separator : ToolBar2()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        separator->hide();
    // Two lists: the record counter and the navigation of one of them would mislead.
    ToolBar3()->hide();
    QtdRegistros()->hide();
    // Dispatch is a toolbar button of its own. FormShow disables it, and it is enabled only once
    // focus enters a non-empty received list.
    m_despachar = addToolButton(ToolBar2(), u"Despachar"_s, u"Despachar"_s, u"mail-send"_s,
                                QStyle::SP_ArrowForward, [this] { DespacharClick(); });

    // The two lists are opened by the window with the user and the user's sector.
    SqlPrincipal()->setSql(Colunas + Origem
                           + u" and tbldistribuicao.dtarecebimento is null order by "
                             "tbldistribuicao.dtadistribuicao desc"_s);
    // Tag 1 is the same value the statements added below are given. FormShow opens this list
    // itself through abre, with the session's parameters.
    framework::ControlBinding::setTag(SqlPrincipal(), 1);
    // The two dates sit between Colunas and Origem, so this list has every field of the upper list
    // plus dtarecebimento and dtadevolucao. Its rows are the received ones, newest receipt first.
    m_sqlRecebidos =
        addQuery(u"SqlRecebidos"_s,
                 Colunas + u", tbldistribuicao.dtarecebimento, tbldistribuicao.dtadevolucao"_s + Origem
                     + u" and tbldistribuicao.dtarecebimento is not null order by "
                       "tbldistribuicao.dtarecebimento desc"_s,
                 1);
    // Each stamp changes the chosen row only while it is as the list showed it; the row returned
    // says it was stamped.
    SqlSalvar()->setSql(
        u"update tbldistribuicao set dtarecebimento = current_timestamp where intdistribuicaoid = "
        ":intdistribuicaoid and intfuncionariodestinoid = :intmatriculaid and intsetorid = :intsetorid "
        "and dtarecebimento is null returning intdistribuicaoid"_s);
    // Only a received row can be dispatched. The stored dispatch time is cut to milliseconds and
    // compared with the one the list showed. For example, a stored 10:00:00.123456 matches a shown
    // 10:00:00.123. "Is not distinct from" lets a null shown match a null stored. A dispatch made
    // elsewhere after the list was read changes the value, so the update touches no row.
    m_sqlDespachar = addQuery(
        u"SqlDespachar"_s,
        u"update tbldistribuicao set dtadevolucao = current_timestamp where intdistribuicaoid = "
        ":intdistribuicaoid and intfuncionariodestinoid = :intmatriculaid and intsetorid = :intsetorid "
        "and dtarecebimento is not null and date_trunc('milliseconds', dtadevolucao) is not distinct "
        "from :dtadevolucao returning intdistribuicaoid"_s,
        1);

    auto *layout = new QVBoxLayout(body());
    // A vertical splitter lets the clerk trade height between the two lists.
    auto *divisor = new QSplitter(Qt::Vertical, body());
    layout->addWidget(divisor);

    auto *aReceber = new QGroupBox(u"A Receber"_s, divisor);
    aReceber->setObjectName(u"PanelAReceber"_s);
    auto *aReceberLayout = new QVBoxLayout(aReceber);
    // The hint names the keys that act on this list. It is set to plain text below.
    auto *dica = new QLabel(u"Tecle <Enter> ou dê Duplo Click no Processo a Receber"_s, aReceber);
    // Plain text keeps "<Enter>" shown literally instead of being taken as a rich-text tag.
    dica->setTextFormat(Qt::PlainText);
    aReceberLayout->addWidget(dica);
    m_dbgAReceber = new framework::DataGrid(u"dbgAReceber"_s, aReceber);
    m_dbgAReceber->setQuery(SqlPrincipal());
    m_dbgAReceber->setColumns(colunas(false));
    m_dbgAReceber->setAccessibleName(u"Processos a receber"_s);
    // The grid's tooltip repeats the hint, so the instruction stays reachable when the label is
    // scrolled or squeezed by the splitter.
    m_dbgAReceber->setToolTip(dica->text());
    aReceberLayout->addWidget(m_dbgAReceber, 1);
    divisor->addWidget(aReceber);

    auto *recebidos = new QGroupBox(u"Recebidos"_s, divisor);
    recebidos->setObjectName(u"PanelRecebidos"_s);
    auto *recebidosLayout = new QVBoxLayout(recebidos);
    m_dbgRecebidos = new framework::DataGrid(u"dbgRecebidos"_s, recebidos);
    m_dbgRecebidos->setQuery(m_sqlRecebidos);
    m_dbgRecebidos->setColumns(colunas(true));
    m_dbgRecebidos->setAccessibleName(u"Processos recebidos"_s);
    m_dbgRecebidos->setToolTip(u"Tecle <Enter> ou dê Duplo Click no Processo a Despachar"_s);
    recebidosLayout->addWidget(m_dbgRecebidos, 1);
    divisor->addWidget(recebidos);
    // Tab moves from the list to receive to the received list. The focus change drives which
    // button is enabled.
    setTabOrder(m_dbgAReceber, m_dbgRecebidos);

    // The filter sees FocusIn on each grid, which eventFilter turns into the enter handlers below.
    for (framework::DataGrid *grade : {m_dbgAReceber, m_dbgRecebidos})
        grade->installEventFilter(this);
    // A double click acts like Enter on the upper list: it receives the row at the cursor.
    framework::connectGuarded(m_dbgAReceber, &QAbstractItemView::doubleClicked, this,
                              [this] { SalvarClick(); });
    // A double click on the lower list dispatches its current row.
    framework::connectGuarded(m_dbgRecebidos, &QAbstractItemView::doubleClicked, this,
                              [this] { DespacharClick(); });
}

TFormReceberDistribuicao::~TFormReceberDistribuicao() = default;

// The list is closed before the parameters are set, so reopening runs with the session user and
// sector. Both lists and every refresh after a stamp go through here.
void TFormReceberDistribuicao::abre(data::Query *lista)
{
    lista->close();
    lista->setParam(u"intmatriculaid"_s, sessao().intmatriculaid);
    lista->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    lista->open();
}

// Both lists are opened before the base FormShow runs. Despachar starts disabled until focus
// reaches a received row.
void TFormReceberDistribuicao::FormShow()
{
    abre(SqlPrincipal());
    abre(m_sqlRecebidos);
    m_despachar->setEnabled(false);
    TFormBasico::FormShow();
}

// On FocusIn the matching enter handler runs under ErrorHandler. Every event, handled or not, is
// still passed to the base filter, and its answer is returned.
bool TFormReceberDistribuicao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_dbgAReceber)
            framework::ErrorHandler::run(m_dbgAReceber, [this] { dbgAReceberEnter(); });
        else if (watched == m_dbgRecebidos)
            framework::ErrorHandler::run(m_dbgRecebidos, [this] { dbgRecebidosEnter(); });
    }
    return TFormBasico::eventFilter(watched, event);
}

// An empty upper list leaves both buttons as they were. For example, tabbing into an empty list to
// receive after the received list keeps Despachar enabled.
void TFormReceberDistribuicao::dbgAReceberEnter()
{
    if (SqlPrincipal()->isEmpty())
        return;
    m_despachar->setEnabled(false);
    Salvar()->setEnabled(true);
}

// Mirror of dbgAReceberEnter. Focus in a non-empty received list enables Despachar and disables
// Receber.
void TFormReceberDistribuicao::dbgRecebidosEnter()
{
    if (m_sqlRecebidos->isEmpty())
        return;
    m_despachar->setEnabled(true);
    Salvar()->setEnabled(false);
}

bool TFormReceberDistribuicao::FormKeyDown(QKeyEvent *event)
{
    // Enter on a list acts on its row; the list keeps the focus.
    if (isEnter(event)) {
        // Only the grid itself having focus counts. Enter anywhere else falls through to the base
        // handler.
        if (focusWidget() == m_dbgAReceber) {
            SalvarClick();
            return true;
        }
        if (focusWidget() == m_dbgRecebidos) {
            DespacharClick();
            return true;
        }
    }
    // Keys not handled here, and Enter outside the two grids, keep the base behaviour.
    return TFormBasico::FormKeyDown(event);
}

// A DatabaseError shows its own message. Any other exception shows what() read as local 8-bit
// text. Both are shown after the fixed "Falha na Operação." line.
void TFormReceberDistribuicao::mostraFalha(const std::exception &error)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&error);
    Dialogs::instance().message(u"Falha na Operação.\n\r"_s
                                    + (db ? db->message() : QString::fromLocal8Bit(error.what())),
                                u"Alerta"_s, Dialogs::Icon::Error);
}

// Only the parameters the statement declares and linha sets are copied. The session user and
// sector are set afterwards, so they win over anything in linha. The commit happens only after
// Executa returns. An exception skips it and leaves the transaction object to its destructor, then
// reaches the caller.
bool TFormReceberDistribuicao::carimba(data::Query *carimbo, const data::Params &linha)
{
    data::Transaction transacao(*sessao().conexao);
    // For example, SqlSalvar declares intdistribuicaoid, intmatriculaid and intsetorid, so a
    // dtadevolucao in linha is ignored for it but used by m_sqlDespachar.
    for (const QString &nome : carimbo->paramNames()) {
        if (linha.isSet(nome))
            carimbo->setParam(nome, linha.value(nome));
    }
    carimbo->setParam(u"intmatriculaid"_s, sessao().intmatriculaid);
    carimbo->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);
    const data::Result carimbadas = Executa(carimbo);
    transacao.commit();
    // Each statement returns intdistribuicaoid for the row it stamped. One row means stamped, and
    // zero means the guard in its where clause matched nothing.
    return carimbadas.rowCount() > 0;
}

// Nothing happens on a closed or empty list, for example Enter on an empty upper grid. The id is
// read before the confirmation, so the row stamped is the one at the cursor when the clerk asked.
void TFormReceberDistribuicao::SalvarClick()
{
    data::Query *lista = SqlPrincipal();
    if (!lista->isOpen() || lista->isEmpty())
        return;
    // The row at the cursor when the clerk asked.
    const data::Params linha{{u"intdistribuicaoid"_s, lista->value(u"intdistribuicaoid"_s)}};
    if (!Dialogs::instance().confirm(u"Executar Operação de Recebimento?"_s, Dialogs::confirmationCaption(),
                                     Dialogs::Icon::Question, false))
        return;
    try {
        // A false result is the guarded update finding no row still to receive. That case is
        // reported as a warning, not as an error.
        if (carimba(SqlSalvar(), linha))
            Dialogs::instance().message(u"Processo recebido com sucesso."_s);
        else
            Dialogs::instance().message(
                u"Este processo não está mais a receber: a distribuição foi apagada ou recebida em "
                "outra estação. As listas foram atualizadas."_s,
                u"Alerta"_s, Dialogs::Icon::Warning);
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
    // Both lists are reread whatever the outcome, because a received row moves from the upper list
    // to the lower one.
    abre(SqlPrincipal());
    abre(m_sqlRecebidos);
}

// The dispatch time the list shows is taken with the id, so m_sqlDespachar can refuse a row whose
// dispatch changed elsewhere.
void TFormReceberDistribuicao::DespacharClick()
{
    if (!m_sqlRecebidos->isOpen() || m_sqlRecebidos->isEmpty())
        return;
    // The row at the cursor, with the dispatch time the list shows for it (none, or the one a
    // new dispatch replaces).
    const data::Params linha{{u"intdistribuicaoid"_s, m_sqlRecebidos->value(u"intdistribuicaoid"_s)},
                             {u"dtadevolucao"_s, m_sqlRecebidos->value(u"dtadevolucao"_s)}};
    if (!Dialogs::instance().confirm(u"Executar Operação de Despacho?"_s, Dialogs::confirmationCaption(),
                                     Dialogs::Icon::Question, false))
        return;
    try {
        if (carimba(m_sqlDespachar, linha))
            Dialogs::instance().message(u"Processo despachado com sucesso."_s);
        else
            Dialogs::instance().message(
                u"Este processo não foi despachado: a distribuição foi apagada ou alterada em outra "
                "estação. A lista foi atualizada."_s,
                u"Alerta"_s, Dialogs::Icon::Warning);
    } catch (const std::exception &e) {
        mostraFalha(e);
    }
    // Only the received list is reread. A dispatch changes no row's receipt date, so the upper
    // list's rows stay the same.
    abre(m_sqlRecebidos);
}

// The list is chosen by focus before the dialog opens. The list is null when neither grid has
// focus: the dialog is still shown, but nothing is searched.
void TFormReceberDistribuicao::LocalizarClick()
{
    // The toolbar takes no focus: the list the clerk was in still has it.
    QWidget *foco = focusWidget();
    data::Query *lista = foco == m_dbgAReceber    ? SqlPrincipal()
                         : foco == m_dbgRecebidos ? m_sqlRecebidos
                                                  : nullptr;
    framework::TFormLocalizar dialogo(this);
    const int resultado = Dialogs::instance().execModal(&dialogo);
    // Nothing is located when the dialog is cancelled, no search was asked, or no list was chosen.
    if (resultado != QDialog::Accepted || !dialogo.searchRequested() || !lista)
        return;
    // The match is a case-insensitive prefix of the protocol number. The dataset moves its cursor
    // to the first row that matches.
    lista->locate(u"intnumeroprotocolo"_s, dialogo.text(),
                  data::Query::CaseInsensitive | data::Query::PartialKey);
}

} // namespace orvel::distribuicao
