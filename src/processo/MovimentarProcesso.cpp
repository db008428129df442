// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovimentarProcesso.h"

#include "CommandRegistry.h"
#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"
#include "SessionLog.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::processo {

namespace {

using framework::Dialogs;

// Default contents of the destination list. The quick search swaps in SetoresPorPalavra, and
// several methods compare m_sqlSetor's SQL text with this exact string to know whether a filtered
// list is in effect and must be restored.
const QString SetoresAtivos = u"select *  from viewsetor where bolregistroinativo = 'N' order by strsetor"_s;
// The quick search compares without case and accents, so "camara" finds "Câmara".
const QString SetoresPorPalavra =
    u"select *  from viewsetor where upper(to_ascii(strsetor)) like upper(to_ascii(:palavra)) "
    "and bolregistroinativo = 'N' order by strsetor"_s;

/// Shows or hides a control with its label in the form that holds it.
void mostraCampo(QWidget *control, bool visible)
{
    // Walks up from the control's parent to its window, looking in each ancestor's form layouts
    // for the row that holds the control, so that the row's label is hidden or shown with it.
    for (QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
        for (QFormLayout *form : p->findChildren<QFormLayout *>()) {
            // getWidgetPosition leaves row at -1 when this form does not hold the control, so -1
            // means "keep looking".
            int row = -1;
            QFormLayout::ItemRole role;
            form->getWidgetPosition(control, &row, &role);
            if (row >= 0) {
                form->setRowVisible(row, visible);
                // The control's own visibility is set as well, because SalvarClick and the exit
                // handlers test it with isVisibleTo.
                control->setVisible(visible);
                return;
            }
        }
        if (p->isWindow())
            break;
    }
    // No form holds the control up to the window: only the control itself changes, and any label
    // stays as it is.
    control->setVisible(visible);
}

// A database error carries its own message; any other exception's what() is decoded as local 8-bit
// text. Both the failure logs and the receipt error message use it.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

// Only builds the window: the tool bar, the statements, the two tabs and their bindings. Data is
// read later, when the history and the lookup lists open, and each opening of the history
// reapplies the permission rule.
TFormMovimentarProcesso::TFormMovimentarProcesso(QWidget *parent, framework::Sessao &s)
    : TFormBasicoProcesso(parent, s)
{
    setObjectName(u"FormMovimentarProcesso"_s);
    setWindowTitle(u"Movimentar Processo"_s);

    // Tool bar: Novo, Salvar, Cancelar, Receber, Estatística, Processo; no print nor search.
    Imprimir()->hide();
    Localizar()->hide();
    // ApagarClick discards what was typed and does not delete a movement, so the button is
    // relabelled.
    Apagar()->setText(u"&Cancelar"_s);
    m_receber = addToolButton(ToolBar2(), u"Receber"_s, u"&Receber"_s, u"mail-receive"_s,
                              QStyle::SP_ArrowDown, [this] { ReceberClick(); });
    m_estatistica = addToolButton(ToolBar2(), u"Estatistica"_s, u"Estatística"_s, u"x-office-spreadsheet"_s,
                                  QStyle::SP_FileDialogListView, [this] { EstatisticaClick(); });
    // The Processo button is moved after the two new buttons, and only when the bar's layout is a
    // box layout.
    if (auto *barra = qobject_cast<QBoxLayout *>(ToolBar2()->layout())) {
        barra->removeWidget(Processo());
        barra->addWidget(Processo());
    }
    // Entering, saving and cancelling stay off until AplicaPermissao finds the process received in
    // the user's sector.
    for (QToolButton *b : {Inserir(), Salvar(), Apagar()})
        b->setEnabled(false);

    // The history; its current row fills the fields of "Cadastrar" by name.
    SqlPrincipal()->setSql(
        u"SELECT viewmovimentacao.*, viewsetor.strsetor FROM viewmovimentacao inner join viewsetor "
        "on viewmovimentacao.intsetorid = viewsetor.intsetorid WHERE intProcessoId = :intProcessoId "
        "ORDER BY dtaMovimentacao DESC"_s);
    // coalesce writes judge 0 when no judge is bound. The judge row is hidden for types without
    // distribution.
    SqlInserir()->setSql(
        u"insert into tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, "
        "strmovimentacao, intsetorid, intprotocoloid, intjuizid, dtaprazo) values (:intprocessoid, "
        ":inttipomovimentacaoid, :dtamovimentacao, :strmovimentacao, :intsetorid, :intprotocoloid, "
        "coalesce(:intjuizid, 0), :dtaprazo);"_s);
    // An existing movement may only have its complement changed. This matches the read-only fields
    // set in tsCadastrarShow.
    SqlSalvar()->setSql(u"update tblmovimentacao set strmovimentacao = :strmovimentacao where "
                        "intmovimentacaoid = :intmovimentacaoid"_s);

    // The process's latest protocol by sending date. Its destination sector and status drive
    // AplicaPermissao and the check in grava. Once gerarprotocolo has run, it returns the protocol
    // just created.
    m_sqlUltimoProtocolo = addQuery(
        u"SqlUltimoProtocolo"_s,
        u"select * from tblprotocolo where intprocessoid = :intprocessoid order by dtaenvio desc limit 1"_s,
        1);
    // Taken before a new movement is written: gerarprotocolo takes the same lock, so no other
    // workstation dispatches the process between the check and the dispatch.
    m_sqlTravaProcesso = addQuery(u"SqlTravaProcesso"_s,
                                  u"select intprocessoid from tblprocesso where intprocessoid = "
                                  ":intprocessoid for no key update"_s,
                                  1);
    // The origin sector and employee are set from the session in grava. The movement date is cast
    // to a timestamp without zone, like SqlData's value.
    m_sqlGerarProtocolo =
        addQuery(u"SqlGerarProtocolo"_s,
                 u"select gerarprotocolo( :intProcessoId, CAST(:dtaMovimentacao AS timestamp), "
                 ":intSetorOrigemId, :intFuncionarioOrigemId, NULL, :intSetorDestinoId, 0, "
                 ":intTipoMovimentacaoId );"_s,
                 1);
    // The movement date minus today in days. For example, a movement dated yesterday gives -1, and
    // only 0 lets tsCadastrarShow open its complement for editing.
    m_sqlDias = addQuery(u"SqlDias"_s,
                         u"select (cast(dtamovimentacao as date) - current_date) as dias from "
                         "tblmovimentacao where intmovimentacaoid = :intmovimentacaoid"_s,
                         1);
    // The database's clock as it writes movement dates (timestamp without zone), whatever the
    // workstation's zone.
    m_sqlData = addQuery(u"SqlData"_s, u"select cast(now() as timestamp) as data"_s, 1);
    // Protocols of this process sent to the user's sector that are still in status 1. An empty
    // result means there is nothing here to receive.
    m_sqlReceber = addQuery(
        u"SqlReceber"_s,
        u"select viewProcesso.intNumeroProtocolo, viewProtocolo.intProcessoId, viewProtocolo.dtaEnvio, "
        "viewProtocolo.strSetorOrigem, viewProtocolo.strFuncionarioOrigem, viewProcesso.strTipoAssunto, "
        "viewProcesso.strObjeto from viewProtocolo inner join viewProcesso on viewProtocolo.intProcessoId "
        "= viewProcesso.intProcessoId where viewProtocolo.intSetorDestinoid = :intUnidadeTrabalhoId and "
        "viewProcesso.intProcessoid =:intProcessoid and viewProtocolo.intStatusProtocoloId = 1 order by "
        "viewProtocolo.intProcessoId"_s,
        1);
    // Only protocols still awaiting receipt change: one received meanwhile by another
    // workstation is left as it is, and then no receipt movement is recorded.
    m_sqlReceberProtocolo =
        addQuery(u"SqlReceberProtocolo"_s,
                 u"Update tblProtocolo Set intStatusProtocoloId = 2, dtaRecebimento = now(), "
                 "intFuncionarioDestinoId = :intMatriculaId Where intSetorDestinoId = :intUnidadeTrabalhoId "
                 "And intStatusProtocoloId = 1 And intProcessoId = :intProcessoId returning intprotocoloid"_s,
                 1);

    // ---- Layout: the two tabs below the header.
    m_paginas = new QTabWidget(body());
    m_paginas->setObjectName(u"PageControl1"_s);
    // Stretch factor 1 gives the tabs all the height left below the header.
    layoutCorpo()->addWidget(m_paginas, 1);

    m_tsMovimentacoes = new QWidget;
    m_tsMovimentacoes->setObjectName(u"tsMovimentacoes"_s);
    auto *historico = new QVBoxLayout(m_tsMovimentacoes);
    m_grid = new framework::DataGrid(u"dbgMovimentacoes"_s, m_tsMovimentacoes);
    m_grid->setQuery(SqlPrincipal());
    m_grid->setColumns({{u"dtamovimentacao"_s, 18, u"Data"_s},
                        {u"strtipomovimentacao"_s, 24, u"Tipo Movimentação"_s},
                        {u"strmovimentacao"_s, 40, u"Complemento"_s},
                        {u"strsetordestino"_s, 24, u"Setor Destino"_s},
                        {u"strsetor"_s, 24, u"Setor Movimentação"_s},
                        {u"strjuiz"_s, 20, u"Juiz(a)"_s},
                        {u"dtaprazo"_s, 10, u"Prazo"_s}});
    m_grid->setAccessibleName(u"Movimentações do processo"_s);
    historico->addWidget(m_grid);
    m_paginas->addTab(m_tsMovimentacoes, u"&Movimentações"_s);

    m_tsCadastrar = new QWidget;
    m_tsCadastrar->setObjectName(u"tsCadastrar"_s);
    auto *cadastro = new QVBoxLayout(m_tsCadastrar);
    auto *form = new QFormLayout;
    cadastro->addLayout(form);
    cadastro->addStretch(1);
    m_paginas->addTab(m_tsCadastrar, u"C&adastrar"_s);

    // Only types with bolAutomatica false are offered. Automatic movements, such as the one
    // ReceberClick writes, are never chosen by hand.
    m_tipo = new framework::LookupCombo(u"intTipoMovimentacaoId"_s, m_tsCadastrar);
    m_sqlTipo = addQuery(u"SqlTipoMovimentacao"_s,
                         u"select * from tblTipoMovimentacao where bolAutomatica = false order by "
                         "strTipoMovimentacao"_s);
    // The type rows stay in m_sqlTipo, where linhaTipo and tipoFlag read each type's flags and
    // status.
    m_tipo->setLookup(m_sqlTipo, u"inttipomovimentacaoid"_s,
                      {{u"strtipomovimentacao"_s, 40, u"Tipo Movimentação"_s}});
    addField(form, u"&Tipo Movimentação:"_s, m_tipo);

    m_data = new framework::DateTimePicker(u"dtaMovimentacao"_s, m_tsCadastrar);
    m_data->setShowTime(true);
    addField(form, u"&Data Movimentação:"_s, m_data);

    m_complemento = new QTextEdit(m_tsCadastrar);
    m_complemento->setObjectName(u"strMovimentacao"_s);
    m_complemento->setAcceptRichText(false);
    m_complemento->setTabChangesFocus(true);
    m_complemento->setToolTip(u"Digite informações adicionais sobre a movimentação"_s);
    // Caps the editor at six text lines plus 12 pixels of frame.
    m_complemento->setMaximumHeight(m_complemento->fontMetrics().lineSpacing() * 6 + 12);
    addField(form, u"C&omplemento:"_s, m_complemento);

    auto *linhaDestino = new QWidget(m_tsCadastrar);
    auto *destino = new QHBoxLayout(linhaDestino);
    destino->setContentsMargins(0, 0, 0, 0);
    m_intsetor = new QLineEdit(linhaDestino);
    m_intsetor->setObjectName(u"intsetor"_s);
    // Wide enough for ten digits plus 12 pixels of frame.
    m_intsetor->setMaximumWidth(m_intsetor->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    m_intsetor->setToolTip(u"Código do setor de destino"_s);
    m_intsetor->setAccessibleName(u"Código do setor de destino"_s);
    m_destino = new framework::LookupCombo(u"intSetorDestinoId"_s, linhaDestino);
    // The one query behind the destination combo. Its SQL alternates between SetoresAtivos and
    // SetoresPorPalavra.
    m_sqlSetor = addQuery(u"SqlSetorDestino"_s, SetoresAtivos);
    m_destino->setLookup(m_sqlSetor, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    m_localizacaoRapida = new QToolButton(linhaDestino);
    m_localizacaoRapida->setObjectName(u"SpeedButton1"_s);
    m_localizacaoRapida->setIcon(themedIcon(u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    m_localizacaoRapida->setToolTip(u"Localização Rápida"_s);
    m_localizacaoRapida->setAccessibleName(u"Localização Rápida"_s);
    destino->addWidget(m_intsetor);
    destino->addWidget(m_destino, 1);
    destino->addWidget(m_localizacaoRapida);
    addField(form, u"Setor D&estino:"_s, linhaDestino);
    // The label is kept so intTipoMovimentacaoIdChange can grey it with the destination. Its
    // mnemonic goes to the combo rather than to the row's container widget.
    m_rotuloDestino = qobject_cast<QLabel *>(form->labelForField(linhaDestino));
    if (m_rotuloDestino)
        m_rotuloDestino->setBuddy(m_destino);

    m_juiz = new framework::LookupCombo(u"intJuizId"_s, m_tsCadastrar);
    m_sqlJuiz = addQuery(u"SqlJuiz"_s, u"select * from tbljuiz"_s);
    m_juiz->setLookup(m_sqlJuiz, u"intjuizid"_s, {{u"strjuiz"_s, 40, u"Nome do(a) Juiz(a)"_s}});
    addField(form, u"Distri&buído para:"_s, m_juiz);

    m_gbPrazo = new QGroupBox(u" Prazo "_s, m_tsCadastrar);
    m_gbPrazo->setObjectName(u"gbPrazo"_s);
    auto *prazo = new QFormLayout(m_gbPrazo);
    m_prazo = new framework::DateTimePicker(u"dtaprazo"_s, m_gbPrazo);
    prazo->addRow(u"&Fim previsto:"_s, m_prazo);
    // The buddy is the picker's line edit, so the &F mnemonic puts the cursor in the date text.
    if (auto *rotulo = qobject_cast<QLabel *>(prazo->labelForField(m_prazo)))
        rotulo->setBuddy(m_prazo->lineEdit());
    // Index 1 places the deadline box between the form and the stretch added at index 1 before it.
    cadastro->insertWidget(1, m_gbPrazo);

    // Hidden: the movement shown, the user's sector and the protocol the movement belongs to.
    m_intMovimentacaoId = new framework::DataEdit(u"intMovimentacaoId"_s, m_tsCadastrar);
    // intsetorid receives the user's sector and intprotocoloid the protocol, both in grava, just
    // before the bound values are written.
    m_intsetorid = new framework::DataEdit(u"intsetorid"_s, m_tsCadastrar);
    m_intprotocoloid = new framework::DataEdit(u"intprotocoloid"_s, m_tsCadastrar);
    for (QWidget *w : {static_cast<QWidget *>(m_intMovimentacaoId), static_cast<QWidget *>(m_intsetorid),
                       static_cast<QWidget *>(m_intprotocoloid)})
        w->setVisible(false);
    // An empty key marks a movement being entered (novaMovimentacao); a filled one marks a
    // movement of the history.
    setCampoChave(m_intMovimentacaoId);
    // Pairs the typed sector code with the combo, so either one can set the other.
    m_parDestino.liga(m_intsetor, m_destino);
    // The code is looked up among every active sector, also after a quick search.
    m_parDestino.setAntesDeProcurar([this] {
        // A code must be found among all active sectors, even right after a quick search narrowed
        // the list.
        if (m_sqlSetor->sql() != SetoresAtivos) {
            m_sqlSetor->setSql(SetoresAtivos);
            m_sqlSetor->open();
        }
    });

    // Starts with no judge and no deadline until a type with those flags is chosen. The deadline
    // defaults to two days from today.
    mostraCampo(m_juiz, false);
    m_gbPrazo->setVisible(false);
    m_prazo->setDate(QDate::currentDate().addDays(2));

    setTabOrder(m_tipo, m_data);
    setTabOrder(m_data, m_complemento);
    setTabOrder(m_complemento, m_intsetor);
    setTabOrder(m_intsetor, m_destino);
    setTabOrder(m_destino, m_localizacaoRapida);
    setTabOrder(m_localizacaoRapida, m_juiz);
    setTabOrder(m_juiz, m_prazo->lineEdit());

    using framework::connectGuarded;
    // Entering "Cadastrar" reapplies the editing rules to the row shown, and any error goes to the
    // error handler.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == m_paginas->indexOf(m_tsCadastrar))
            framework::ErrorHandler::run(m_paginas, [this] { tsCadastrarShow(); });
    });
    connectGuarded(m_tipo, &framework::LookupCombo::valueChanged, this,
                   [this] { intTipoMovimentacaoIdChange(); });
    connectGuarded(m_destino, &framework::LookupCombo::valueChanged, this,
                   [this] { intSetorDestinoIdChange(); });
    connectGuarded(m_intsetor, &QLineEdit::editingFinished, this, [this] { intsetorExit(); });
    connectGuarded(m_localizacaoRapida, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(m_data, &framework::DateTimePicker::changed, this, [this] { dtaMovimentacaoChange(); });
    // Not guarded: limitaComplemento blocks its own signal while it trims.
    connect(m_complemento, &QTextEdit::textChanged, this, [this] { limitaComplemento(); });
    // Opening any of these reads where the process is now.
    for (data::Query *q : {SqlPrincipal(), m_sqlDias, m_sqlData, m_sqlReceber})
        connectGuarded(q, &data::Query::afterOpen, this, [this] { AplicaPermissao(); });
    // The filter sees these two combos lose focus, which is where the save question is asked.
    m_destino->installEventFilter(this);
    m_juiz->installEventFilter(this);
}

// The child widgets and statements need no extra teardown here.
TFormMovimentarProcesso::~TFormMovimentarProcesso() = default;

// ---- Showing -----------------------------------------------------------------------------------

void TFormMovimentarProcesso::FormShow()
{
    // The window may be shown again for another process: it starts afresh.
    if (m_sqlSetor->sql() != SetoresAtivos)
        m_sqlSetor->setSql(SetoresAtivos);
    // Each showing starts on the history, with the judge row and the deadline hidden, whatever the
    // previous process left.
    m_paginas->setCurrentWidget(m_tsMovimentacoes);
    mostraCampo(m_juiz, false);
    m_gbPrazo->setVisible(false);
    Apagar()->setText(u"&Cancelar"_s);
    enableCommands(true);
    TFormBasicoProcesso::FormShow();
    // The type lists opened after the history filled the fields: the type's flags now apply.
    intTipoMovimentacaoIdChange();
    // Ends on the history whatever the base show selected.
    mostraMovimentacoes();
}

void TFormMovimentarProcesso::mostraMovimentacoes()
{
    m_paginas->setCurrentWidget(m_tsMovimentacoes);
}

void TFormMovimentarProcesso::abreHistorico()
{
    // Closed first so that the parameters filled for the current process apply. Reopening fires
    // afterOpen, which reruns AplicaPermissao.
    SqlPrincipal()->close();
    PreencheParametros(SqlPrincipal());
    SqlPrincipal()->open();
}

// A movement may be entered only when the latest protocol is addressed to the user's sector and
// has status 2, the status SqlReceberProtocolo sets on receipt. For example, a protocol sent to
// the sector but still in status 1 keeps the buttons off until Receber. A process with no protocol
// is never movable here.
void TFormMovimentarProcesso::AplicaPermissao()
{
    m_sqlUltimoProtocolo->close();
    m_sqlUltimoProtocolo->setParam(u"intprocessoid"_s, processoId());
    m_sqlUltimoProtocolo->open();
    const data::Query &p = *m_sqlUltimoProtocolo;
    m_podeMovimentar = !p.isEmpty() && p.intValue(u"intsetordestinoid"_s) == sessao().intunidadetrabalhoid
                       && p.intValue(u"intstatusprotocoloid"_s) == 2;
    for (QToolButton *b : {Inserir(), Salvar(), Apagar()})
        b->setEnabled(m_podeMovimentar);
}

void TFormMovimentarProcesso::PreencheCampos()
{
    {
        // While the base class fills the fields, dtaMovimentacaoChange must not replace the stored
        // deadline with date plus two days. The rollback restores the flag even if filling throws.
        QScopedValueRollback preenchendo(m_preenchendo, true);
        TFormBasicoProcesso::PreencheCampos();
        // The code box mirrors the combo's key for the row just shown.
        m_intsetor->setText(m_destino->value());
    }
    // Another row shown while "Cadastrar" is open: its rules apply to that row.
    if (m_paginas->currentWidget() == m_tsCadastrar)
        tsCadastrarShow();
}

// ---- Entering a movement -------------------------------------------------------------------------

bool TFormMovimentarProcesso::novaMovimentacao() const
{
    // Spaces alone also count as a new movement.
    return m_intMovimentacaoId->text().trimmed().isEmpty();
}

void TFormMovimentarProcesso::InserirClick()
{
    // If "Cadastrar" is already current, currentChanged will not fire, so its rules are applied
    // directly.
    TFormBasicoProcesso::InserirClick();
    if (m_paginas->currentWidget() == m_tsCadastrar)
        tsCadastrarShow();
    else
        m_paginas->setCurrentWidget(m_tsCadastrar);
    m_tipo->setFocus();
    m_intMovimentacaoId->clear();

    // The date comes from the database clock so that it matches dates written by the server. For
    // example, 10/03 14:00 gives a deadline of 12/03.
    m_sqlData->close();
    m_sqlData->open();
    const QDateTime agora = m_sqlData->dateTimeValue(u"data"_s);
    m_data->setDateTime(agora);
    m_prazo->setDate(agora.date().addDays(2));

    m_tipo->clearValue();
    m_destino->clearValue();
    m_intsetor->clear();
    m_complemento->clear();
    // The process id comes from the history's current row; with an empty history, the field keeps
    // what it had.
    if (!SqlPrincipal()->isEmpty())
        intProcessoId()->setText(SqlPrincipal()->text(u"intprocessoid"_s));
}

// A new movement opens every field. An existing one keeps only its complement editable, and only
// when it is not automatic and is dated today.
void TFormMovimentarProcesso::tsCadastrarShow()
{
    const bool existente = !novaMovimentacao();
    m_tipo->setDropDownOnEntry(!existente);
    m_tipo->setReadOnly(existente);
    m_data->setReadOnly(existente);
    m_destino->setReadOnly(existente);
    m_intsetor->setReadOnly(existente);
    // Quick search is offered only for new movements whose type enables the destination.
    m_localizacaoRapida->setEnabled(!existente && m_destino->isEnabled());
    if (!existente) {
        m_complemento->setReadOnly(false);
        Salvar()->setEnabled(true);
        return;
    }
    m_intsetor->setText(m_destino->value());
    if (!SqlPrincipal()->isEmpty() && SqlPrincipal()->value(u"bolautomatica"_s).toBool()) {
        // Written by the program: never edited.
        m_complemento->setReadOnly(true);
        Salvar()->setEnabled(false);
        return;
    }
    m_sqlDias->close();
    m_sqlDias->setParam(u"intmovimentacaoid"_s, m_intMovimentacaoId->text().trimmed());
    m_sqlDias->open();
    // No row or a null difference counts as not today, so the complement stays locked.
    const bool hoje =
        !m_sqlDias->isEmpty() && !m_sqlDias->isNull(u"dias"_s) && m_sqlDias->intValue(u"dias"_s) == 0;
    m_complemento->setReadOnly(!hoje);
    Salvar()->setEnabled(hoje);
}

// Finds the chosen type's row with a linear scan of the lookup's keys, assuming keyAt indexes the
// same rows as m_sqlTipo. Returns -1 when nothing is chosen or the list is closed.
int TFormMovimentarProcesso::linhaTipo() const
{
    const QString chave = m_tipo->value();
    if (chave.isEmpty() || !m_sqlTipo->isOpen())
        return -1;
    for (int row = 0; row < m_sqlTipo->rowCount(); ++row) {
        if (m_tipo->keyAt(row) == chave)
            return row;
    }
    return -1;
}

// A flag is true for a boolean true or for the text "S" in any case, ignoring spaces. A missing
// column or no chosen type reads as false.
bool TFormMovimentarProcesso::tipoFlag(const QString &field) const
{
    const int row = linhaTipo();
    const int column = m_sqlTipo->fieldIndex(field);
    if (row < 0 || column < 0)
        return false;
    const QVariant v = m_sqlTipo->valueAt(row, column);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toString().trimmed().compare(u"S"_s, Qt::CaseInsensitive) == 0;
}

// The chosen type decides the deadline box, the judge row and whether a destination may be
// entered. Only protocol-generating types take a destination.
void TFormMovimentarProcesso::intTipoMovimentacaoIdChange()
{
    m_gbPrazo->setVisible(tipoFlag(u"bolprazo"_s));
    mostraCampo(m_juiz, tipoFlag(u"boldistribuicao"_s));
    const bool geraProtocolo = tipoFlag(u"bolgeraprotocolo"_s);
    m_destino->setEnabled(geraProtocolo);
    m_intsetor->setEnabled(geraProtocolo);
    // Quick search also requires a new movement, as tsCadastrarShow does.
    m_localizacaoRapida->setEnabled(geraProtocolo && novaMovimentacao());
    if (m_rotuloDestino)
        m_rotuloDestino->setEnabled(geraProtocolo);
}

void TFormMovimentarProcesso::dtaMovimentacaoChange()
{
    // Skipped while a history row fills the fields, so that row's own deadline stays.
    if (m_preenchendo)
        return;
    const QDateTime quando = m_data->dateTime();
    if (quando.isValid())
        m_prazo->setDate(quando.date().addDays(2));
}

// Trims the complement to TamanhoComplemento characters. The blocker stops setPlainText from
// re-entering this slot, and the cursor is moved to the end because setPlainText leaves it at the
// start.
void TFormMovimentarProcesso::limitaComplemento()
{
    const QString texto = m_complemento->toPlainText();
    if (texto.size() <= TamanhoComplemento)
        return;
    QSignalBlocker bloqueio(m_complemento);
    m_complemento->setPlainText(texto.left(TamanhoComplemento));
    m_complemento->moveCursor(QTextCursor::End);
}

// ---- Destination ---------------------------------------------------------------------------------

void TFormMovimentarProcesso::intSetorDestinoIdChange()
{
    m_parDestino.lookupChange();
}

void TFormMovimentarProcesso::intsetorExit()
{
    m_parDestino.codigoExit();
}

// The keyword is wrapped in % on both sides, so "eng" becomes "%ENG%"; the SQL also ignores
// accents. A cancelled prompt changes nothing, and the list drops down only if some sector
// matched.
void TFormMovimentarProcesso::SpeedButton1Click()
{
    const auto palavra = Dialogs::instance().input(u"Localização Rápida"_s,
                                                   u"Encontre com a palavra chave\rExemplo: ENGENHARIA"_s);
    if (!palavra)
        return;
    m_sqlSetor->setSql(SetoresPorPalavra);
    m_sqlSetor->setParam(u"palavra"_s, QString(u"%"_s + palavra->toUpper() + u"%"_s));
    m_sqlSetor->open();
    m_destino->setFocus();
    if (m_sqlSetor->rowCount() > 0)
        m_destino->showPopup();
}

// Leaving the destination restores the full list. When no judge row follows, the destination is
// the last field, so the clerk is asked to save.
void TFormMovimentarProcesso::intSetorDestinoIdExit()
{
    if (m_sqlSetor->sql() != SetoresAtivos) {
        m_sqlSetor->setSql(SetoresAtivos);
        m_sqlSetor->open();
    }
    if (!m_destino->value().isEmpty() && !m_juiz->isVisibleTo(this))
        perguntaSalvar();
}

// A visible judge row is the last field, so leaving it asks to save.
void TFormMovimentarProcesso::intJuizIdExit()
{
    if (m_juiz->isVisibleTo(this))
        perguntaSalvar();
}

// m_perguntando stops a second question while the confirmation is open, since the dialog itself
// moves focus.
void TFormMovimentarProcesso::perguntaSalvar()
{
    // Only while a movement is being entered that may be saved.
    if (m_perguntando || !Salvar()->isEnabled() || m_paginas->currentWidget() != m_tsCadastrar)
        return;
    QScopedValueRollback guard(m_perguntando, true);
    if (Dialogs::instance().confirm(u"Deseja salvar a movimentação ?"_s, Dialogs::confirmationCaption()))
        SalvarClick();
}

bool TFormMovimentarProcesso::eventFilter(QObject *watched, QEvent *event)
{
    // Only focus leaving the destination or judge combo counts; other widgets pass straight to the
    // base filter.
    if (event->type() == QEvent::FocusOut && (watched == m_destino || watched == m_juiz)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The list dropping down and another window taking the keyboard are no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && !m_destino->view()->isVisible() && !m_juiz->view()->isVisible()) {
            if (watched == m_destino)
                framework::ErrorHandler::run(m_destino, [this] { intSetorDestinoIdExit(); });
            else
                framework::ErrorHandler::run(m_juiz, [this] { intJuizIdExit(); });
        }
    }
    // The event is never consumed here, so the combos still handle it.
    return TFormBasicoProcesso::eventFilter(watched, event);
}

// ---- Saving ------------------------------------------------------------------------------------

void TFormMovimentarProcesso::SalvarClick()
{
    // A code typed and not yet left counts too (the tool button takes no focus).
    intsetorExit();
    Dialogs &dialogs = Dialogs::instance();
    const int setor = sessao().intunidadetrabalhoid;
    // The history's current row must belong to the user's sector; an empty history blocks any
    // saving.
    if (SqlPrincipal()->isEmpty() || SqlPrincipal()->intValue(u"intsetorid"_s) != setor) {
        dialogs.message(u"Você não pode salvar uma movimentação de outro setor."_s);
        return;
    }
    // The type must be one of the listed non-automatic types, not just a stale value.
    if (m_tipo->value().isEmpty() || linhaTipo() < 0) {
        dialogs.message(u"Tipo de movimentação não é válida."_s);
        m_tipo->setFocus();
        return;
    }
    if (m_juiz->isVisibleTo(this) && m_juiz->value().isEmpty()) {
        dialogs.message(u"Juiz(a) informado incorretamente."_s);
        m_juiz->setFocus();
        return;
    }
    if (m_gbPrazo->isVisibleTo(this)) {
        const QDateTime prazo = m_prazo->dateTime();
        // The deadline must fall after today; today itself is refused.
        if (!prazo.isValid() || prazo.date() <= QDate::currentDate()) {
            dialogs.message(u"Prazo inválido. Informe um novo prazo."_s);
            m_prazo->setFocus();
            return;
        }
    }
    const bool nova = novaMovimentacao();
    // Only a new movement of a protocol-generating type dispatches the process, and only then must
    // a destination be set.
    const bool geraProtocolo = nova && tipoFlag(u"bolgeraprotocolo"_s);
    if (geraProtocolo
        && (m_destino->value().isEmpty() || !m_destino->isVisibleTo(this) || !m_destino->isEnabled())) {
        dialogs.message(u"Setor de Destino não é válido."_s);
        m_intsetor->setFocus();
        return;
    }
    if (nova && !m_data->dateTime().isValid()) {
        dialogs.message(u"Data da movimentação inválida. Informe a data e a hora no formato "
                        "dd/mm/aaaa hh:mm:ss."_s);
        m_data->setFocus();
        return;
    }

    // Only a successful write goes on to refresh the window.
    switch (grava(geraProtocolo)) {
    case Gravacao::Gravada: break;
    case Gravacao::Falhou: return; // the clerk stays on "Cadastrar" with what was typed
    case Gravacao::ForaDoSetor:
        // Nothing may be entered any more: back to the history as it is now.
        enableCommands(true);
        mostraMovimentacoes();
        abreHistorico();
        AtualizaCabecalho();
        return;
    }

    // A positive intstatusprocessoid on the type means the process status changes, so the header
    // is refreshed along with a dispatch.
    int status = 0;
    const int row = linhaTipo();
    if (row >= 0 && m_sqlTipo->fieldIndex(u"intstatusprocessoid"_s) >= 0)
        status = m_sqlTipo->valueAt(row, m_sqlTipo->fieldIndex(u"intstatusprocessoid"_s)).toInt();
    enableCommands(true);
    // Back on the history first, so that the new row is shown there and not entered again.
    mostraMovimentacoes();
    abreHistorico(); // the permission rule applies again
    if (status > 0 || geraProtocolo)
        AtualizaCabecalho();
    m_gbPrazo->setVisible(false);
    mostraCampo(m_juiz, false);
    m_prazo->setDate(QDate::currentDate().addDays(2));
}

// Runs the check, the protocol and the write in one transaction. The stage reached when an
// exception arrives chooses the message the clerk sees.
TFormMovimentarProcesso::Gravacao TFormMovimentarProcesso::grava(bool geraProtocolo)
{
    enum class Etapa { Protocolo, Leitura, Escrita } etapa = Etapa::Protocolo;
    const int setor = sessao().intunidadetrabalhoid;
    const bool nova = novaMovimentacao();
    // The insert records the user's sector as the movement's sector through this hidden field.
    m_intsetorid->setText(QString::number(setor));
    try {
        data::Transaction transacao(*sessao().conexao);
        if (nova) {
            // The lock is taken before the latest protocol is read, so the check below and the
            // dispatch see the same protocol.
            Executa(m_sqlTravaProcesso);
            const data::Result atual = Executa(m_sqlUltimoProtocolo);
            const bool noSetor = atual.rowCount() > 0
                                 && atual.value(0, u"intsetordestinoid"_s).toInt() == setor
                                 && atual.value(0, u"intstatusprotocoloid"_s).toInt() == 2;
            if (!noSetor) {
                // Moved, sent or taken back by another workstation since the window read it.
                Dialogs::instance().message(u"Este processo não se encontra mais no seu setor. A "
                                            "movimentação não foi gravada."_s,
                                            u"Alerta!"_s, Dialogs::Icon::Warning);
                return Gravacao::ForaDoSetor;
            }
            // The movement belongs to the protocol that brought the process here, or to the new
            // one created by gerarprotocolo.
            m_intprotocoloid->setText(atual.value(0, u"intprotocoloid"_s).toString());
            if (geraProtocolo) {
                m_sqlGerarProtocolo->setParam(u"intSetorOrigemId"_s, setor);
                m_sqlGerarProtocolo->setParam(u"intFuncionarioOrigemId"_s, sessao().intmatriculaid);
                Executa(m_sqlGerarProtocolo);
                // From here on, a failure means the protocol was generated but not read back.
                etapa = Etapa::Leitura;
                const data::Result novo = Executa(m_sqlUltimoProtocolo);
                m_intprotocoloid->setText(novo.value(0, u"intprotocoloid"_s).toString());
            }
        } else {
            // An edit skips the check and the dispatch; it only refreshes the hidden protocol
            // field.
            etapa = Etapa::Leitura;
            const data::Result atual = Executa(m_sqlUltimoProtocolo);
            if (atual.rowCount() > 0)
                m_intprotocoloid->setText(atual.value(0, u"intprotocoloid"_s).toString());
        }
        etapa = Etapa::Escrita;
        gravaMovimentacao(nova ? SqlInserir() : SqlSalvar());
        transacao.commit();
    } catch (const std::exception &e) {
        // Every failure is logged with the process id, but only a failure while writing shows the
        // actual error to the clerk.
        data::Log(u"Movimentar processo %1: "_s.arg(processoId()) + mensagemDe(e));
        switch (etapa) {
        case Etapa::Protocolo:
            Dialogs::instance().message(u"Não foi possível realizar esta movimentação!"_s, u"Alerta!"_s);
            break;
        case Etapa::Leitura:
            Dialogs::instance().message(u"Não foi possível gerar o protocolo desta movimentação!"_s,
                                        u"Alerta!"_s);
            break;
        case Etapa::Escrita: showError(e); break;
        }
        return Gravacao::Falhou;
    }
    return Gravacao::Gravada;
}

// Takes the bound values of the command's parameters, then replaces the complement with the typed
// text. An empty complement is written as null.
void TFormMovimentarProcesso::gravaMovimentacao(data::Query *comando)
{
    // The binding writes text values on one line; the complement keeps the clerk's line breaks,
    // so its typed text replaces the bound one.
    data::Params valores = ParametrosComando(comando);
    comando->clearParams();
    const QString complemento = m_complemento->toPlainText();
    valores.set(u"strmovimentacao"_s, complemento.isEmpty() ? QVariant() : QVariant(complemento));
    sessao().conexao->exec(comando->sql(), valores);
}

// Cancelling refills the fields from the current history row, returns to the history and
// recomputes the permission.
void TFormMovimentarProcesso::ApagarClick()
{
    if (!Dialogs::instance().confirm(u"Deseja cancelar as alterações?"_s, Dialogs::confirmationCaption()))
        return;
    PreencheCampos();
    enableCommands(true);
    mostraMovimentacoes();
    AplicaPermissao();
}

// ---- Receipt and other commands ------------------------------------------------------------------

void TFormMovimentarProcesso::ReceberClick()
{
    Dialogs &dialogs = Dialogs::instance();
    const int setor = sessao().intunidadetrabalhoid;
    m_sqlReceber->close();
    m_sqlReceber->setParam(u"intUnidadeTrabalhoId"_s, setor);
    m_sqlReceber->setParam(u"intProcessoid"_s, processoId());
    m_sqlReceber->open();
    // Nothing in status 1 for this sector: the process was not sent here or was already received.
    if (m_sqlReceber->isEmpty()) {
        dialogs.message(u"Este processo não foi enviado ao seu setor."_s);
        return;
    }
    if (!dialogs.confirm(u"Executar Operação de Recebimento?"_s, Dialogs::confirmationCaption()))
        return;
    bool recebido = false;
    try {
        data::Transaction transacao(*sessao().conexao);
        m_sqlReceberProtocolo->setParam(u"intMatriculaId"_s, sessao().intmatriculaid);
        m_sqlReceberProtocolo->setParam(u"intUnidadeTrabalhoId"_s, setor);
        // The update returns one row for each protocol it received. Zero rows means another
        // workstation acted first.
        recebido = Executa(m_sqlReceberProtocolo).rowCount() > 0;
        if (recebido) {
            // The automatic receipt movement is written in the same transaction as the protocol
            // update, so both commit or neither does.
            data::ServerFunctions::gerarMovimentacaoAutomatica(
                *sessao().conexao, processoId(), 6, data::When::now(),
                QString::fromUtf8(data::ServerFunctions::RecebimentoProcesso), setor);
        }
        transacao.commit();
    } catch (const std::exception &e) {
        data::Log(u"Receber processo %1: "_s.arg(processoId()) + mensagemDe(e));
        dialogs.message(u"Falha na Operação.\n\r"_s + mensagemDe(e), u"Alerta"_s, Dialogs::Icon::Error);
        // The history is reread after a failure too, so the window shows the process as it is now.
        abreHistorico();
        return;
    }
    abreHistorico();
    AtualizaCabecalho();
    mostraMovimentacoes();
    // Reaching here without receiving means the protocol changed elsewhere; the warning names that
    // case.
    if (recebido)
        dialogs.message(u"Processo recebido."_s);
    else
        dialogs.message(u"Este processo já foi recebido ou teve o envio cancelado em outra estação de "
                        "trabalho."_s,
                        u"Alerta"_s, Dialogs::Icon::Warning);
}

// The statistics window comes from the command registry; a build without it gets the not-available
// notice.
void TFormMovimentarProcesso::EstatisticaClick()
{
    std::unique_ptr<QDialog> janela =
        framework::CommandRegistry::instance().createWindow(u"TFormEstatisticaProcesso"_s, this, sessao());
    if (!janela) {
        Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage(),
                                    Dialogs::applicationTitle(), Dialogs::Icon::Information);
        return;
    }
    Dialogs::instance().execModal(janela.get());
}

} // namespace orvel::processo
