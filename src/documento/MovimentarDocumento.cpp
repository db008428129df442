// SPDX-License-Identifier: GPL-3.0-or-later
#include "MovimentarDocumento.h"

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

#include <QFocusEvent>
#include <QFormLayout>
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

namespace orvel::documento {

namespace {

using framework::Dialogs;

// Prefers the database's own message for a DatabaseError; any other exception's text is read in
// the local 8-bit encoding.
QString mensagemDe(const std::exception &e)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&e);
    return db ? db->message() : QString::fromLocal8Bit(e.what());
}

} // namespace

// Builds the history and entry tabs, the statements for saving, protocol generation, locking and
// receipt, and the destination pair. New, save and cancel start disabled until
// SqlPrincipalAfterOpen decides whether this sector may move the document.
TFormMovimentarDocumento::TFormMovimentarDocumento(QWidget *parent, framework::Sessao &s)
    : TFormBasicoDocumento(parent, s)
{
    setObjectName(u"FormMovimentarDocumento"_s);
    setWindowTitle(u"Movimentar Documento"_s);

    Imprimir()->hide();
    Localizar()->hide();
    // The delete command becomes Cancelar: ApagarClick discards the edits and never deletes
    // anything.
    Apagar()->setText(u"&Cancelar"_s);
    m_receber = addToolButton(ToolBar2(), u"ToolButton1"_s, u"&Receber"_s, u"mail-receive"_s,
                              QStyle::SP_ArrowDown, [this] { ToolButton1Click(); });
    for (QToolButton *b : {Inserir(), Salvar(), Apagar()})
        b->setEnabled(false);

    // The history; its current row fills the fields of "Cadastrar" by name. The constant column
    // keeps the hidden protocol field bound; the save puts the real protocol there.
    SqlPrincipal()->setSql(
        u"SELECT viewdocumentomovimentacao.*, viewsetor.strsetor, 1 as intdocumentoprotocoloid FROM "
        "viewdocumentomovimentacao inner join viewsetor on viewdocumentomovimentacao.intsetorid = "
        "viewsetor.intsetorid WHERE intdocumentoid = :intdocumentoid ORDER BY dtaMovimentacao DESC"_s);
    // Once saved, a movement has only its complement rewritten. Its type, date and destination are
    // read-only in tabCadastrarEnter.
    SqlSalvar()->setSql(u"update tbldocumentomovimentacao set strmovimentacao = :strmovimentacao where "
                        "intdocumentomovimentacaoid = :intdocumentomovimentacaoid"_s);
    SqlInserir()->setSql(
        u"insert into tbldocumentomovimentacao  (intdocumentoid, intdocumentotipomovimentacaoid, "
        "dtamovimentacao, strmovimentacao, intsetorid, intdocumentoprotocoloid)  values (:intdocumentoid, "
        ":intdocumentotipomovimentacaoid, :dtamovimentacao, :strmovimentacao, :intsetorid, "
        ":intdocumentoprotocoloid);"_s);

    // Only the origin sector and the clerk are set by hand in grava. The other named parameters
    // match the names of this window's entry fields.
    m_sqlGerarProtocolo =
        addQuery(u"sqlGerarDocumentoProtocolo"_s,
                 u"select gerardocumentoprotocolo( :intDocumentoId, CAST(:dtaMovimentacao AS timestamp), "
                 ":intSetorOrigemId, :intFuncionarioOrigemId, NULL, :intSetorDestinoId, 0, "
                 ":intDocumentoTipoMovimentacaoId );"_s,
                 1);
    // The database's clock as it writes movement dates (timestamp without zone), whatever the
    // workstation's zone.
    m_sqlDataAtual = addQuery(u"SqlDataAtual"_s, u"select cast(now() as timestamp) as data"_s, 1);
    // Gives the days between the movement's date and the database's current date. For example, a
    // movement of yesterday gives -1. Only 0 lets tabCadastrarEnter open the complement for
    // editing.
    m_sqlData = addQuery(u"SqlData"_s,
                         u"select (cast(dtamovimentacao as date) - current_date) as dias  from "
                         "tbldocumentomovimentacao  where intdocumentomovimentacaoid = "
                         ":intdocumentomovimentacaoid"_s,
                         1);
    m_sqlProtocolo = addQuery(u"SqlDocumentoProtocolo"_s,
                              u"select * from tbldocumentoprotocolo where intdocumentoid = :intdocumentoid "
                              "order by dtaenvio desc limit 1"_s,
                              1);
    // Ties on the date go to the higher id, so of two movements with the same date the one
    // inserted last counts as last.
    m_sqlUltimaMovimentacao =
        addQuery(u"SqlDocumentoMovimentacao"_s,
                 u"select * from tbldocumentomovimentacao where intdocumentoid = :intdocumentoid order by "
                 "dtamovimentacao desc, intdocumentomovimentacaoid desc limit 1"_s,
                 1);
    // The condition on the sharing table drops documents that have no sharing row, so despite the
    // left join such a document gives an empty result.
    m_sqlDocumentoSetor = addQuery(
        u"SqlDocumentoSetor"_s,
        u"select tbldocumento.intdocumentoid, tbldocumentosetor.intsetorid from tbldocumento    left join "
        "tbldocumentosetor on tbldocumentosetor.intdocumentoid = tbldocumento.intdocumentoid where "
        "tbldocumentosetor.intdocumentoid = :intdocumentoid order by tbldocumento.intdocumentoid desc"_s,
        1);
    // The lock gerardocumentoprotocolo takes: no other workstation dispatches, receives or takes
    // back the document between the check and the new movement.
    m_sqlTrava = addQuery(u"SqlTravaDocumento"_s,
                          u"select intdocumentoid from tbldocumento where intdocumentoid = :intdocumentoid "
                          "for no key update"_s,
                          1);
    // Finds the protocols that sent this document to the user's sector and are still at status 1.
    // An empty result stops ToolButton1Click before it asks anything.
    m_sqlNaoRecebido = addQuery(
        u"sqlNaoRecebido"_s,
        u"select viewDocumentoProtocolo.intDocumentoId, viewDocumentoProtocolo.dtaEnvio, "
        "viewDocumentoProtocolo.strSetorOrigem, viewDocumentoProtocolo.strFuncionarioOrigem, "
        "viewDocumento.strTipoDocumento from viewDocumentoProtocolo inner join viewDocumento on "
        "viewDocumentoProtocolo.intDocumentoId = viewDocumento.intDocumentoId where "
        "viewDocumentoProtocolo.intSetorDestinoid = :intUnidadeTrabalhoId and viewDocumento.intDocumentoId "
        "= :intDocumentoId and viewDocumentoProtocolo.intStatusProtocoloId = 1 order by "
        "viewDocumentoProtocolo.intDocumentoId"_s,
        1);
    // Only protocols still awaiting receipt change; the rows returned tell whether this
    // workstation received the document.
    m_sqlReceber = addQuery(
        u"SqlReceber"_s,
        u"Update tblDocumentoProtocolo Set  intStatusProtocoloId = 2,  dtaRecebimento = now(),  "
        "intFuncionarioDestinoId = :intMatriculaId Where intSetorDestinoId = :intUnidadeTrabalhoId And "
        "intStatusProtocoloId = 1 And intDocumentoId = :intDocumentoId returning intdocumentoprotocoloid"_s,
        1);

    // ---- Layout: the two tabs below the panel.
    m_paginas = new QTabWidget(body());
    m_paginas->setObjectName(u"PageControl"_s);
    layoutCorpo()->addWidget(m_paginas, 1);

    m_tabMovimentacoes = new QWidget;
    m_tabMovimentacoes->setObjectName(u"tabMovimentacoes"_s);
    auto *historico = new QVBoxLayout(m_tabMovimentacoes);
    m_grid = new framework::DataGrid(u"dbgMovimentacoes"_s, m_tabMovimentacoes);
    m_grid->setQuery(SqlPrincipal());
    m_grid->setColumns({{u"dtamovimentacao"_s, 18, u"Data"_s},
                        {u"strtipomovimentacao"_s, 24, u"Tipo Movimentação"_s},
                        {u"strmovimentacao"_s, 40, u"Complemento"_s},
                        {u"strsetordestino"_s, 24, u"Setor Destino"_s},
                        {u"strsetor"_s, 24, u"Setor Movimentação"_s}});
    m_grid->setAccessibleName(u"Movimentações do documento"_s);
    historico->addWidget(m_grid);
    m_paginas->addTab(m_tabMovimentacoes, u"&Movimentações"_s);

    m_tabCadastrar = new QWidget;
    m_tabCadastrar->setObjectName(u"tabCadastrar"_s);
    auto *cadastro = new QVBoxLayout(m_tabCadastrar);
    auto *form = new QFormLayout;
    cadastro->addLayout(form);
    cadastro->addStretch(1);
    m_paginas->addTab(m_tabCadastrar, u"C&adastrar"_s);

    // Only movement types with bolAutomatica false are offered. The automatic ones are recorded by
    // the program itself.
    m_tipo = new framework::LookupCombo(u"intDocumentoTipoMovimentacaoId"_s, m_tabCadastrar);
    m_sqlTipo = addQuery(u"sqlDocumentoTipoMovimentacao"_s,
                         u"select *  from tblDocumentoTipoMovimentacao where bolAutomatica = false order "
                         "by strTipoMovimentacao"_s);
    m_tipo->setLookup(m_sqlTipo, u"intdocumentotipomovimentacaoid"_s,
                      {{u"strtipomovimentacao"_s, 40, u"Tipo Movimentação"_s}});
    addField(form, u"&Tipo Movimentação:"_s, m_tipo);

    // The date carries the time too. InserirClick presets it from the database clock.
    m_data = new framework::DateTimePicker(u"dtaMovimentacao"_s, m_tabCadastrar);
    m_data->setShowTime(true);
    addField(form, u"&Data Movimentação:"_s, m_data);

    m_complemento = new QTextEdit(m_tabCadastrar);
    m_complemento->setObjectName(u"strMovimentacao"_s);
    // Plain text only, so the text read back by gravaMovimentacao keeps exactly what was typed.
    m_complemento->setAcceptRichText(false);
    m_complemento->setTabChangesFocus(true);
    m_complemento->setToolTip(u"Digite informações adicionais sobre a movimentação"_s);
    // The complement box is capped at six text lines plus 12 pixels for its frame.
    m_complemento->setMaximumHeight(m_complemento->fontMetrics().lineSpacing() * 6 + 12);
    addField(form, u"C&omplemento:"_s, m_complemento);

    auto *linhaDestino = new QWidget(m_tabCadastrar);
    auto *destino = new QHBoxLayout(linhaDestino);
    destino->setContentsMargins(0, 0, 0, 0);
    m_intsetor = new QLineEdit(linhaDestino);
    m_intsetor->setObjectName(u"intsetor"_s);
    m_intsetor->setMaximumWidth(m_intsetor->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    m_intsetor->setToolTip(u"Código do setor de destino"_s);
    m_intsetor->setAccessibleName(u"Código do setor de destino"_s);
    m_destino = new framework::LookupCombo(u"intSetorDestinoId"_s, linhaDestino);
    m_sqlSetor = addQuery(u"Sqlsetor"_s, u"select *  from viewsetor order by strsetor"_s);
    m_destino->setLookup(m_sqlSetor, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    m_destino->setAccessibleName(u"Setor Destino"_s);
    destino->addWidget(m_intsetor);
    destino->addWidget(m_destino, 1);
    addField(form, u"&Setor Destino:"_s, linhaDestino);
    // The label is kept so that intDocumentoTipoMovimentacaoIdChange can enable and disable it
    // with the destination. Its mnemonic moves focus to the code box.
    m_rotuloDestino = qobject_cast<QLabel *>(form->labelForField(linhaDestino));
    if (m_rotuloDestino) {
        m_rotuloDestino->setObjectName(u"lblSetorDestino"_s);
        m_rotuloDestino->setBuddy(m_intsetor);
    }

    // Hidden: the movement shown, the user's sector and the protocol the movement belongs to.
    m_intMovimentacaoId = new framework::DataEdit(u"intdocumentomovimentacaoid"_s, m_tabCadastrar);
    m_intsetorid = new framework::DataEdit(u"intsetorid"_s, m_tabCadastrar);
    m_intprotocoloid = new framework::DataEdit(u"intdocumentoprotocoloid"_s, m_tabCadastrar);
    for (QWidget *w : {static_cast<QWidget *>(m_intMovimentacaoId), static_cast<QWidget *>(m_intsetorid),
                       static_cast<QWidget *>(m_intprotocoloid)})
        w->setVisible(false);
    // The movement id is the record key. An empty id marks a new movement, which is how
    // novaMovimentacao tells the cases apart.
    setCampoChave(m_intMovimentacaoId);
    // Pairs the code box with the destination chooser. intsetorExit and intSetorDestinoIdChange
    // only hand on to this pair.
    m_parDestino.liga(m_intsetor, m_destino);

    setTabOrder(m_tipo, m_data);
    setTabOrder(m_data, m_complemento);
    setTabOrder(m_complemento, m_intsetor);
    setTabOrder(m_intsetor, m_destino);

    using framework::connectGuarded;
    // Entering the Cadastrar tab re-applies which fields are editable for the movement shown. Its
    // errors go through ErrorHandler with the tab widget as parent.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == m_paginas->indexOf(m_tabCadastrar))
            framework::ErrorHandler::run(m_paginas, [this] { tabCadastrarEnter(); });
    });
    connectGuarded(m_tipo, &framework::LookupCombo::valueChanged, this,
                   [this] { intDocumentoTipoMovimentacaoIdChange(); });
    connectGuarded(m_destino, &framework::LookupCombo::valueChanged, this,
                   [this] { intSetorDestinoIdChange(); });
    connectGuarded(m_intsetor, &QLineEdit::editingFinished, this, [this] { intsetorExit(); });
    connect(m_complemento, &QTextEdit::textChanged, this, [this] { limitaComplemento(); });
    connectGuarded(SqlPrincipal(), &data::Query::afterOpen, this, [this] { SqlPrincipalAfterOpen(); });
    // Focus leaving the destination chooser is caught in eventFilter, where it may lead to the
    // save question.
    m_destino->installEventFilter(this);
    // Runs once with no type chosen, so tipoValor is empty and the destination starts disabled.
    intDocumentoTipoMovimentacaoIdChange();
}

TFormMovimentarDocumento::~TFormMovimentarDocumento() = default;

// ---- Showing -----------------------------------------------------------------------------------

void TFormMovimentarDocumento::FormShow()
{
    // The window starts on the history tab with the commands enabled before the base show runs.
    m_paginas->setCurrentWidget(m_tabMovimentacoes);
    enableCommands(true);
    TFormBasicoDocumento::FormShow();
    // The destination's enabled state is worked out again for the type now shown.
    intDocumentoTipoMovimentacaoIdChange();
    mostraMovimentacoes();
}

void TFormMovimentarDocumento::mostraMovimentacoes()
{
    m_paginas->setCurrentWidget(m_tabMovimentacoes);
}

// Reopening fires afterOpen, so SqlPrincipalAfterOpen re-applies the permission after every
// reopen.
void TFormMovimentarDocumento::abreMovimentacoes()
{
    SqlPrincipal()->close();
    SqlPrincipal()->setParam(u"intdocumentoid"_s, documentoId());
    SqlPrincipal()->open();
}

// Decides whether the user's sector may record movements now. When the document has a protocol,
// only the latest counts: it must be addressed to this sector and be at status 2, the status
// SqlReceber sets. For example, a protocol to sector 7 still at status 1 gives false for sector 7
// until it is received.
bool TFormMovimentarDocumento::permitido()
{
    const int setor = sessao().intunidadetrabalhoid;
    // The parameters of all three statements are set first, and each statement is opened only when
    // the check reaches it.
    for (data::Query *q : {m_sqlProtocolo, m_sqlUltimaMovimentacao, m_sqlDocumentoSetor}) {
        q->close();
        q->setParam(u"intdocumentoid"_s, documentoId());
    }
    m_sqlProtocolo->open();
    if (!m_sqlProtocolo->isEmpty())
        return m_sqlProtocolo->intValue(u"intsetordestinoid"_s) == setor
               && m_sqlProtocolo->intValue(u"intstatusprotocoloid"_s) == 2;
    // Never dispatched: only while nothing but the registration has been recorded.
    m_sqlUltimaMovimentacao->open();
    // With no protocol, an empty history or a last movement of any type but 5 refuses.
    if (m_sqlUltimaMovimentacao->isEmpty()
        || m_sqlUltimaMovimentacao->intValue(u"intdocumentotipomovimentacaoid"_s) != 5)
        return false;
    if (m_sqlUltimaMovimentacao->intValue(u"intsetorid"_s) == setor)
        return true;
    m_sqlDocumentoSetor->open();
    // Only the first sharing row returned is compared with the user's sector.
    return !m_sqlDocumentoSetor->isEmpty() && m_sqlDocumentoSetor->intValue(u"intsetorid"_s) == setor;
}

// Runs after every open of the history, so the three commands always follow the permission of the
// document now loaded.
void TFormMovimentarDocumento::SqlPrincipalAfterOpen()
{
    m_podeMovimentar = permitido();
    for (QToolButton *b : {Inserir(), Salvar(), Apagar()})
        b->setEnabled(m_podeMovimentar);
}

void TFormMovimentarDocumento::PreencheCampos()
{
    {
        // m_preenchendo is true only while the base class fills the fields. It is restored on
        // leaving the block, even when an exception is thrown.
        QScopedValueRollback preenchendo(m_preenchendo, true);
        TFormBasicoDocumento::PreencheCampos();
        // The code box follows the destination just filled from the row.
        m_intsetor->setText(m_destino->value());
    }
    // When Cadastrar is showing, no tab change signal comes, so the read-only state is recomputed
    // here for the new row.
    if (m_paginas->currentWidget() == m_tabCadastrar)
        tabCadastrarEnter();
}

// ---- Entering a movement -------------------------------------------------------------------------

bool TFormMovimentarDocumento::novaMovimentacao() const
{
    return m_intMovimentacaoId->text().trimmed().isEmpty();
}

void TFormMovimentarDocumento::InserirClick()
{
    // The base handler runs before the key is cleared.
    TFormBasicoDocumento::InserirClick();
    // The key must be empty before the tab switch, because switching fires tabCadastrarEnter,
    // which reads it to decide that the movement is new.
    m_intMovimentacaoId->clear();
    // When the tab is already current, switching fires no currentChanged, so the enter handler is
    // called directly.
    if (m_paginas->currentWidget() == m_tabCadastrar)
        tabCadastrarEnter();
    else
        m_paginas->setCurrentWidget(m_tabCadastrar);
    m_tipo->setFocus();

    // The statement is reopened each time so that the preset date is the database's time now and
    // not a cached value.
    m_sqlDataAtual->close();
    m_sqlDataAtual->open();
    m_data->setDateTime(m_sqlDataAtual->dateTimeValue(u"data"_s));

    m_tipo->clearValue();
    m_destino->clearValue();
    m_intsetor->clear();
    m_complemento->clear();
    // When the history is empty, the document id field keeps its current value.
    if (!SqlPrincipal()->isEmpty())
        intDocumentoId()->setText(SqlPrincipal()->text(u"intdocumentoid"_s));
    intDocumentoTipoMovimentacaoIdChange();
}

// For a new movement every field is editable and Salvar follows the permission. For an existing
// one, type, date and destination are locked, and the complement and Salvar open only when the
// movement is not automatic and was recorded today.
void TFormMovimentarDocumento::tabCadastrarEnter()
{
    const bool existente = !novaMovimentacao();
    // The type list drops down on entry only for a new movement.
    m_tipo->setDropDownOnEntry(!existente);
    m_tipo->setReadOnly(existente);
    m_data->setReadOnly(existente);
    m_destino->setReadOnly(existente);
    m_intsetor->setReadOnly(existente);
    if (!existente) {
        m_complemento->setReadOnly(false);
        Salvar()->setEnabled(m_podeMovimentar);
        return;
    }
    m_intsetor->setText(m_destino->value());
    // bolautomatica is read from the history row now current.
    if (!SqlPrincipal()->isEmpty() && SqlPrincipal()->value(u"bolautomatica"_s).toBool()) {
        // Written by the program: never edited.
        m_complemento->setReadOnly(true);
        Salvar()->setEnabled(false);
        return;
    }
    m_sqlData->close();
    m_sqlData->setParam(u"intdocumentomovimentacaoid"_s, m_intMovimentacaoId->text().trimmed());
    m_sqlData->open();
    // A missing row or a null day count counts as not today, so the complement stays locked.
    const bool hoje =
        !m_sqlData->isEmpty() && !m_sqlData->isNull(u"dias"_s) && m_sqlData->intValue(u"dias"_s) == 0;
    m_complemento->setReadOnly(!hoje);
    Salvar()->setEnabled(hoje);
}

// Finds the row of the chosen type by comparing keys. It returns -1 when no type is chosen, the
// type query is closed, or the key is not listed.
int TFormMovimentarDocumento::linhaTipo() const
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

// Returns an empty QVariant when the row or the column is missing. Callers read that as false with
// toBool and as 0 with toInt.
QVariant TFormMovimentarDocumento::tipoValor(const QString &field) const
{
    const int row = linhaTipo();
    const int column = m_sqlTipo->fieldIndex(field);
    if (row < 0 || column < 0)
        return {};
    return m_sqlTipo->valueAt(row, column);
}

void TFormMovimentarDocumento::intDocumentoTipoMovimentacaoIdChange()
{
    // The destination, its code box and its label are enabled only for types that generate a
    // protocol.
    const bool geraProtocolo = tipoValor(u"bolgeraprotocolo"_s).toBool();
    m_destino->setEnabled(geraProtocolo);
    m_intsetor->setEnabled(geraProtocolo);
    if (m_rotuloDestino)
        m_rotuloDestino->setEnabled(geraProtocolo);
}

void TFormMovimentarDocumento::limitaComplemento()
{
    // Cuts the text to TamanhoComplemento characters. For example, a paste that ends 10 characters
    // over the limit loses those 10.
    const QString texto = m_complemento->toPlainText();
    if (texto.size() <= TamanhoComplemento)
        return;
    // Signals are blocked so the rewrite does not call this handler again.
    QSignalBlocker bloqueio(m_complemento);
    m_complemento->setPlainText(texto.left(TamanhoComplemento));
    // setPlainText puts the cursor at the start, so it is moved back to the end for the clerk to
    // keep typing.
    m_complemento->moveCursor(QTextCursor::End);
}

// ---- Destination ---------------------------------------------------------------------------------

void TFormMovimentarDocumento::intSetorDestinoIdChange()
{
    m_parDestino.lookupChange();
}

void TFormMovimentarDocumento::intsetorExit()
{
    m_parDestino.codigoExit();
}

void TFormMovimentarDocumento::intSetorDestinoIdExit()
{
    // Leaving the chooser with a destination chosen offers to save.
    if (!m_destino->value().isEmpty())
        perguntaSalvar();
}

void TFormMovimentarDocumento::perguntaSalvar()
{
    // m_perguntando stops a second question while the first dialog is up. Nothing is asked when
    // saving is disabled or the Cadastrar tab is not showing.
    if (m_perguntando || !Salvar()->isEnabled() || m_paginas->currentWidget() != m_tabCadastrar)
        return;
    QScopedValueRollback guard(m_perguntando, true);
    if (Dialogs::instance().confirm(u"Deseja salvar a movimentação ?"_s, Dialogs::confirmationCaption()))
        SalvarClick();
}

// Turns a real loss of focus by the destination chooser into intSetorDestinoIdExit. The event is
// always passed on to the base filter.
bool TFormMovimentarDocumento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == m_destino) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The list dropping down and another window taking the keyboard are no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && !m_destino->view()->isVisible())
            framework::ErrorHandler::run(m_destino, [this] { intSetorDestinoIdExit(); });
    }
    return TFormBasicoDocumento::eventFilter(watched, event);
}

// ---- Saving ------------------------------------------------------------------------------------

void TFormMovimentarDocumento::SalvarClick()
{
    // A code typed and not yet left counts too (the tool button takes no focus).
    intsetorExit();
    Dialogs &dialogs = Dialogs::instance();
    const int setor = sessao().intunidadetrabalhoid;
    // A history row of the user's sector is enough. Otherwise every sharing row is scanned for the
    // user's sector, unlike permitido(), which compares only the first.
    const bool doSetor = !SqlPrincipal()->isEmpty() && SqlPrincipal()->intValue(u"intsetorid"_s) == setor;
    if (!doSetor) {
        m_sqlDocumentoSetor->close();
        m_sqlDocumentoSetor->setParam(u"intdocumentoid"_s, documentoId());
        m_sqlDocumentoSetor->open();
        bool compartilhado = false;
        for (int r = 0; r < m_sqlDocumentoSetor->rowCount() && !compartilhado; ++r)
            compartilhado =
                m_sqlDocumentoSetor->valueAt(r, m_sqlDocumentoSetor->fieldIndex(u"intsetorid"_s)).toInt()
                == setor;
        if (!compartilhado) {
            dialogs.message(u"Você não pode salvar uma movimentação de outro setor."_s);
            return;
        }
    }
    // The hidden field named intsetorid takes the user's sector before the statement's values are
    // gathered.
    m_intsetorid->setText(QString::number(setor));
    const bool nova = novaMovimentacao();
    // A protocol is generated only for a new movement whose type has bolgeraprotocolo set.
    const bool geraProtocolo = nova && tipoValor(u"bolgeraprotocolo"_s).toBool();
    if (m_tipo->value().isEmpty() || linhaTipo() < 0) {
        dialogs.message(u"Tipo de movimentação não é válida."_s);
        m_tipo->setFocus();
        return;
    }
    // Both the key and the shown text must be present, so a chooser with a key but no text is
    // refused.
    if (geraProtocolo && (m_destino->value().isEmpty() || m_destino->currentText().trimmed().isEmpty())) {
        dialogs.message(u"Setor de Destino não é válido."_s);
        m_intsetor->setFocus();
        return;
    }
    // The date is checked only for new movements, since an existing movement's date cannot be
    // edited.
    if (nova && !m_data->dateTime().isValid()) {
        dialogs.message(u"Data da movimentação inválida. Informe a data e a hora no formato "
                        "dd/mm/aaaa hh:mm:ss."_s);
        m_data->setFocus();
        return;
    }

    const Gravacao resultado = grava(geraProtocolo);
    if (resultado == Gravacao::Falhou)
        return; // the clerk stays on "Cadastrar" with what was typed
    // The status is read before the history is reopened. A positive value, a generated protocol or
    // a refusal in grava also refills the document's part of the window.
    const int status = tipoValor(u"intstatusdocumentoid"_s).toInt();
    enableCommands(true);
    mostraMovimentacoes();
    abreMovimentacoes(); // the permission rule applies again
    if (resultado == Gravacao::ForaDoSetor || status > 0 || geraProtocolo)
        PreencheDocumento();
}

// Writes the movement in one transaction. For a new movement it locks the document row, checks the
// permission again under the lock and, when asked, generates the protocol. It returns ForaDoSetor
// when the permission was lost and Falhou on any exception.
TFormMovimentarDocumento::Gravacao TFormMovimentarDocumento::grava(bool geraProtocolo)
{
    bool protocoloGerado = false;
    const int setor = sessao().intunidadetrabalhoid;
    const bool nova = novaMovimentacao();
    try {
        data::Transaction transacao(*sessao().conexao);
        if (nova) {
            m_sqlTrava->setParam(u"intdocumentoid"_s, documentoId());
            // The lock must come before permitido(), so the check and the inserts that follow
            // happen as one step for other workstations.
            Executa(m_sqlTrava);
            if (!permitido()) {
                // Dispatched, received or taken back by another workstation since the window read it.
                Dialogs::instance().message(u"Este documento não pode mais ser movimentado pelo seu setor. "
                                            "A movimentação não foi gravada."_s,
                                            u"Alerta!"_s, Dialogs::Icon::Warning);
                return Gravacao::ForaDoSetor;
            }
            if (geraProtocolo) {
                m_sqlGerarProtocolo->setParam(u"intSetorOrigemId"_s, setor);
                m_sqlGerarProtocolo->setParam(u"intFuncionarioOrigemId"_s, sessao().intmatriculaid);
                Executa(m_sqlGerarProtocolo);
                protocoloGerado = true;
            }
        }
        const data::Result ultimo =
            sessao().conexao->exec(m_sqlProtocolo->sql(), {{u"intdocumentoid"_s, documentoId()}});
        m_intprotocoloid->setText(
            ultimo.rowCount() > 0 ? ultimo.value(0, u"intdocumentoprotocoloid"_s).toString() : QString());
        gravaMovimentacao(nova ? SqlInserir() : SqlSalvar());
        transacao.commit();
    } catch (const std::exception &e) {
        data::Log(u"Movimentar documento %1: "_s.arg(documentoId()) + mensagemDe(e));
        // The message tells whether the failure came after the protocol was generated or before.
        Dialogs::instance().message(protocoloGerado
                                        ? u"Não foi possível gerar o protocolo desta movimentação!"_s
                                        : u"Não foi possível realizar esta movimentação!"_s,
                                    u"Alerta!"_s);
        return Gravacao::Falhou;
    }
    return Gravacao::Gravada;
}

// Takes the values gathered for the statement, replaces strmovimentacao with the complement's own
// text (null when empty), and runs the statement directly on the connection.
void TFormMovimentarDocumento::gravaMovimentacao(data::Query *comando)
{
    // The binding writes text values on one line; the complement keeps the clerk's line breaks.
    data::Params valores = ParametrosComando(comando);
    comando->clearParams();
    const QString complemento = m_complemento->toPlainText();
    valores.set(u"strmovimentacao"_s, complemento.isEmpty() ? QVariant() : QVariant(complemento));
    sessao().conexao->exec(comando->sql(), valores);
}

void TFormMovimentarDocumento::ApagarClick()
{
    // After confirmation, the fields are refilled from the current row, the window returns to the
    // history and the permission is applied to the commands again. Nothing is deleted.
    if (!Dialogs::instance().confirm(u"Deseja cancelar as alterações?"_s, Dialogs::confirmationCaption()))
        return;
    PreencheCampos();
    enableCommands(true);
    mostraMovimentacoes();
    SqlPrincipalAfterOpen();
}

// ---- Receipt -------------------------------------------------------------------------------------

void TFormMovimentarDocumento::ToolButton1Click()
{
    Dialogs &dialogs = Dialogs::instance();
    const int setor = sessao().intunidadetrabalhoid;
    // First checks that a protocol to this sector for this document is still awaiting receipt.
    // Otherwise the clerk is told and nothing is asked.
    m_sqlNaoRecebido->close();
    m_sqlNaoRecebido->setParam(u"intUnidadeTrabalhoId"_s, setor);
    m_sqlNaoRecebido->setParam(u"intDocumentoId"_s, documentoId());
    m_sqlNaoRecebido->open();
    if (m_sqlNaoRecebido->isEmpty()) {
        dialogs.message(u"Este documento não foi enviado ao seu setor."_s);
        return;
    }
    if (!dialogs.confirm(u"Executar Operação de Recebimento?"_s, Dialogs::confirmationCaption()))
        return;
    bool recebido = false;
    try {
        data::Transaction transacao(*sessao().conexao);
        m_sqlReceber->setParam(u"intMatriculaId"_s, sessao().intmatriculaid);
        m_sqlReceber->setParam(u"intUnidadeTrabalhoId"_s, setor);
        m_sqlReceber->setParam(u"intDocumentoId"_s, documentoId());
        // A receipt made or cancelled elsewhere at this moment leaves no row to update, so
        // recebido stays false and no movement is recorded.
        recebido = Executa(m_sqlReceber).rowCount() > 0;
        if (recebido) {
            // The receipt movement, of type 6, is recorded only when this call received the
            // document, in the same transaction as the update.
            data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
                *sessao().conexao, documentoId(), 6, data::When::now(),
                QString::fromUtf8(data::ServerFunctions::RecebimentoDocumento), setor);
        }
        // The commit also runs when nothing was received, in which case nothing was written.
        transacao.commit();
    } catch (const std::exception &e) {
        data::Log(u"Receber documento %1: "_s.arg(documentoId()) + mensagemDe(e));
        dialogs.message(u"Falha na Operação.\n\r"_s + mensagemDe(e), u"Alerta"_s, Dialogs::Icon::Error);
        // The history is reopened after a failure as well, so the window shows what the database
        // holds.
        abreMovimentacoes();
        return;
    }
    abreMovimentacoes();
    PreencheDocumento();
    mostraMovimentacoes();
    // The message tells apart a receipt made here from one made, or an envio cancelled, at another
    // workstation.
    if (recebido)
        dialogs.message(u"Documento recebido."_s);
    else
        dialogs.message(u"Este documento já foi recebido ou teve o envio cancelado em outra estação de "
                        "trabalho."_s,
                        u"Alerta"_s, Dialogs::Icon::Warning);
}

} // namespace orvel::documento
