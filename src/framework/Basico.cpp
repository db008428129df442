// SPDX-License-Identifier: GPL-3.0-or-later
#include "Basico.h"

#include "Connection.h"
#include "ControlBinding.h"
#include "DataEdit.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "FormValues.h"
#include "Localizar.h"
#include "LookupCombo.h"
#include "Query.h"
#include "Session.h"
#include "SessionLog.h"
#include "ValueCheckBox.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace orvel::framework {

namespace {

// SalvarClick and ApagarClick compare the Apagar button's caption with this text to tell whether a
// new record is being typed: InserirClick swaps in CancelarCaption, and ApagarClick puts this one
// back.
const QString ApagarCaption = QStringLiteral("&Apagar");
const QString CancelarCaption = QStringLiteral("&Cancelar");

// Builds an icon-only navigation button through the form's addToolButton. The caption is left
// empty, so the hint reaches the clerk only as the tooltip.
QToolButton *navButton(TFormModelo *form, QWidget *bar, const QString &name, const QString &hint,
                       const QString &themeIcon, QStyle::StandardPixmap fallback,
                       std::function<void()> handler)
{
    QToolButton *b = form->addToolButton(bar, name, QString(), themeIcon, fallback, std::move(handler));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(18, 18));
    b->setToolTip(hint);
    return b;
}

} // namespace

TFormBasico::TFormBasico(Sessao &sessao, QWidget *parent)
    : TFormModelo(parent)
    , m_sessao(sessao)
{
    setObjectName(QStringLiteral("FormBasico"));
    // The commands go on the second toolbar. Each handler is a lambda that calls a virtual method,
    // so a click reaches whatever override the descendant declares.
    QWidget *bar = ToolBar2();
    m_inserir =
        addToolButton(bar, QStringLiteral("Inserir"), QStringLiteral("&Novo"), QStringLiteral("document-new"),
                      QStyle::SP_FileIcon, [this] { InserirClick(); });
    m_salvar = addToolButton(bar, QStringLiteral("Salvar"), QStringLiteral("&Salvar"),
                             QStringLiteral("document-save"), QStyle::SP_DialogSaveButton,
                             [this] { SalvarClick(); });
    m_imprimir = addToolButton(bar, QStringLiteral("Imprimir"), QStringLiteral("&Imprimir"),
                               QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView,
                               [this] { ImprimirClick(); });
    m_localizar = addToolButton(bar, QStringLiteral("Localizar"), QStringLiteral("&Localizar"),
                                QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView,
                                [this] { LocalizarClick(); });
    addToolSeparator(bar);
    m_apagar = addToolButton(bar, QStringLiteral("Apagar"), ApagarCaption, QStringLiteral("edit-delete"),
                             QStyle::SP_TrashIcon, [this] { ApagarClick(); });

    // Record counter and navigation, right-aligned in the title band.
    m_qtdRegistros = new QLabel(titleBand());
    m_qtdRegistros->setObjectName(QStringLiteral("QtdRegistros"));
    titleBand()->layout()->addWidget(m_qtdRegistros);
    m_toolBar3 = new QWidget(titleBand());
    m_toolBar3->setObjectName(QStringLiteral("ToolBar3"));
    auto *nav = new QHBoxLayout(m_toolBar3);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    titleBand()->layout()->addWidget(m_toolBar3);
    m_primeiro = navButton(this, m_toolBar3, QStringLiteral("ButtonPrimeiro"),
                           QStringLiteral("Primeiro Registro"), QStringLiteral("go-first"),
                           QStyle::SP_MediaSkipBackward, [this] { ButtonPrimeiroClick(); });
    m_paginaAnterior =
        navButton(this, m_toolBar3, QStringLiteral("ButtonPaginaAnterior"),
                  QStringLiteral("Retroceder 10 Registros"), QStringLiteral("media-seek-backward"),
                  QStyle::SP_MediaSeekBackward, [this] { ButtonPaginaAnteriorClick(); });
    m_anterior =
        navButton(this, m_toolBar3, QStringLiteral("ButtonAnterior"), QStringLiteral("Registro Anterior"),
                  QStringLiteral("go-previous"), QStyle::SP_ArrowLeft, [this] { ButtonAnteriorClick(); });
    m_proximo =
        navButton(this, m_toolBar3, QStringLiteral("ButtonProximo"), QStringLiteral("Próximo Registro"),
                  QStringLiteral("go-next"), QStyle::SP_ArrowRight, [this] { ButtonProximoClick(); });
    m_paginaProximo = navButton(this, m_toolBar3, QStringLiteral("ButtonPaginaProximo"),
                                QStringLiteral("Avançar 10 Registros"), QStringLiteral("media-seek-forward"),
                                QStyle::SP_MediaSeekForward, [this] { ButtonPaginaProximoClick(); });
    m_ultimo =
        navButton(this, m_toolBar3, QStringLiteral("ButtonUltimo"), QStringLiteral("Último Registro"),
                  QStringLiteral("go-last"), QStyle::SP_MediaSkipForward, [this] { ButtonUltimoClick(); });

    // SqlPrincipal keeps Tag 0, so AtivaConsultas opens it on show and closes it on close. The
    // three statement holders get Tag 1, so AtivaConsultas skips them and they run only through
    // ExecutaComando or Executa, with SQL the descendant sets later.
    m_sqlPrincipal = addQuery(QStringLiteral("SqlPrincipal"));
    m_sqlSalvar = addQuery(QStringLiteral("SqlSalvar"), {}, 1);
    m_sqlInserir = addQuery(QStringLiteral("SqlInserir"), {}, 1);
    m_sqlApagar = addQuery(QStringLiteral("SqlApagar"), {}, 1);
    // Every move of the main list refreshes the record counter and refills the controls through
    // SqlPrincipalAfterScroll.
    connectGuarded(m_sqlPrincipal, &data::Query::afterScroll, this, [this] { SqlPrincipalAfterScroll(); });

    setWindowState(windowState() | Qt::WindowMaximized);
}

TFormBasico::~TFormBasico() = default;

data::Query *TFormBasico::addQuery(const QString &name, const QString &sql, int tag)
{
    // The query is a child of the window, so queries() finds it and it is destroyed with the
    // window. An empty sql leaves the statement unset, as for the four holders the constructor
    // creates.
    auto *query = new data::Query(m_sessao.conexao, this);
    query->setObjectName(name);
    ControlBinding::setTag(query, tag);
    if (!sql.isEmpty())
        query->setSql(sql);
    return query;
}

QList<data::Query *> TFormBasico::queries() const
{
    return findChildren<data::Query *>();
}

QString TFormBasico::controlText(const QWidget *control)
{
    // A null control reads as an empty text, which SalvarClick takes as "no key yet, insert".
    if (!control)
        return {};
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<const LookupCombo *>(control))
        return combo->value();
    // Any other control gives its bound value as display text, or an empty string when it has
    // none.
    const auto value = ControlBinding::queryValue(const_cast<QWidget *>(control));
    return value ? data::displayText(*value) : QString();
}

// ---- Handlers --------------------------------------------------------------------------------

bool TFormBasico::FormKeyDown(QKeyEvent *event)
{
    // The base window gets the key first; only keys it leaves unhandled reach F2 and F3.
    if (TFormModelo::FormKeyDown(event))
        return true;
    // A command the window does not show is not offered through its key either.
    auto offered = [this](QToolButton *b) { return b->isEnabled() && b->isVisibleTo(this); };
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        if (offered(m_inserir))
            m_inserir->click();
        // F2 counts as handled even when Novo is disabled or hidden, so it is not passed on.
        return true;
    }
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        if (offered(m_salvar))
            m_salvar->click();
        // F3 is likewise handled whether or not Salvar is offered.
        return true;
    }
    return false;
}

void TFormBasico::FormShow()
{
    AtivaConsultas(true);
    // The column check runs once per window, and only once SqlPrincipal is open; if the open left
    // it closed, a later show runs the check.
    if (!m_columnsChecked && m_sqlPrincipal->isOpen()) {
        m_columnsChecked = true;
        reportUnboundControls();
    }
}

void TFormBasico::reportUnboundControls()
{
    const QStringList columns = m_sqlPrincipal->fieldNames();
    // The log names the window by class, then its title in parentheses, e.g. "TFormClientes
    // (Clientes)".
    QString window = QString::fromLatin1(metaObject()->className());
    if (!windowTitle().isEmpty())
        window += QStringLiteral(" (") + windowTitle() + QStringLiteral(")");
    for (QWidget *control : ControlBinding::controls(this)) {
        // Tag-1 controls and kinds ControlBinding does not bind are not expected to have a column.
        // Names match without regard to case.
        if (ControlBinding::tag(control) != 0 || !ControlBinding::isBound(ControlBinding::kindOf(control)))
            continue;
        if (!columns.contains(control->objectName(), Qt::CaseInsensitive))
            data::Log(window + QStringLiteral(" erro: o controle ") + control->objectName()
                      + QStringLiteral(" não tem coluna de mesmo nome em SqlPrincipal"));
    }
}

void TFormBasico::FormClose()
{
    AtivaConsultas(false);
}

void TFormBasico::FecharClick()
{
    // The main list is closed before the window closes.
    m_sqlPrincipal->close();
    close();
}

// Salvar and Apagar are left alone, so while a new record is typed they stay available to save it
// or cancel it.
void TFormBasico::enableCommands(bool enabled)
{
    m_inserir->setEnabled(enabled);
    m_localizar->setEnabled(enabled);
    m_imprimir->setEnabled(enabled);
    Fechar()->setEnabled(enabled);
}

void TFormBasico::InserirClick()
{
    // The caption change is what marks the insert as in progress.
    m_apagar->setText(CancelarCaption);
    enableCommands(false);
    // Clearing the Tag-0 controls empties the key control too, which sends the next Salvar to
    // Insere.
    LimpaCampos();
}

void TFormBasico::SalvarClick()
{
    // The caption of Apagar stays: a saved new record can still be "cancelled" to the list's row.
    const bool inserting = m_apagar->text() != ApagarCaption;
    // Commands are enabled before the statement runs. For example, after Novo the key is empty, so
    // Insere runs; if it fails, the commands are disabled again and Apagar still reads "Cancelar".
    enableCommands(true);
    const bool saved = controlText(m_campoChave).isEmpty() ? Insere() : Altera();
    // A new record that could not be saved is still being typed: the clerk corrects and saves.
    if (!saved && inserting)
        enableCommands(false);
}

void TFormBasico::ApagarClick()
{
    const bool cancelling = m_apagar->text() != ApagarCaption;
    const QString question = cancelling ? QStringLiteral("Deseja cancelar as alterações?")
                                        : QStringLiteral("Deseja apagar o registro!");
    // The question is asked before anything changes; a "no" leaves the window as it is.
    if (!Dialogs::instance().confirm(question, Dialogs::confirmationCaption(), Dialogs::Icon::Question,
                                     false))
        return;
    if (cancelling)
        PreencheCampos();
    else
        Apaga();
    // After a confirmed answer the caption and commands are restored, whether or not Apaga
    // succeeded.
    m_apagar->setText(ApagarCaption);
    enableCommands(true);
}

void TFormBasico::LocalizarClick()
{
    // The dialog lives on the stack, so it is destroyed when the handler returns.
    TFormLocalizar dialog(this);
    const int result = Dialogs::instance().execModal(&dialog);
    // Nothing is searched unless the dialog was accepted and asked for a search.
    if (result != QDialog::Accepted || !dialog.searchRequested())
        return;
    m_sqlPrincipal->locate(m_campoLocalizar, dialog.text(),
                           data::Query::CaseInsensitive | data::Query::PartialKey);
}

void TFormBasico::SqlPrincipalAfterScroll()
{
    // The counter reads, e.g., "Registro 3 de 40." It is updated even when the controls are not
    // refilled below.
    m_qtdRegistros->setText(
        QStringLiteral("Registro %1 de %2.   ").arg(m_sqlPrincipal->recNo()).arg(m_sqlPrincipal->rowCount()));
    // A Tag-1 SqlPrincipal is left for the window's own code to show. m_fillSuspended is raised by
    // Altera and ExecutaComando after a failure, so the reopen or locate keeps the typed values.
    if (ControlBinding::tag(m_sqlPrincipal) == 1 || m_fillSuspended)
        return;
    // A list a command left empty has no row to show: the controls are emptied, so that the key
    // of a row that is gone does not turn the next "Salvar" into an update of nothing. A list
    // that opens empty leaves them as the opener set them.
    if (m_sqlPrincipal->isEmpty()) {
        // m_reopening is true only during ExecutaComando's close and reopen.
        if (m_reopening)
            LimpaCampos();
    } else {
        PreencheCampos();
    }
}

void TFormBasico::setBackEnabled(bool enabled)
{
    m_primeiro->setEnabled(enabled);
    m_paginaAnterior->setEnabled(enabled);
    m_anterior->setEnabled(enabled);
}

void TFormBasico::setForwardEnabled(bool enabled)
{
    m_ultimo->setEnabled(enabled);
    m_paginaProximo->setEnabled(enabled);
    m_proximo->setEnabled(enabled);
}

void TFormBasico::navigateBack(const std::function<void()> &move, bool jump)
{
    // A jump freezes repainting of the body, so the clerk sees only the row it lands on.
    if (jump)
        body()->setUpdatesEnabled(false);
    try {
        // The check reads the position before the move. Reaching the first row leaves the back
        // buttons enabled until a later back click finds bof. Forward is enabled again only here.
        if (m_sqlPrincipal->bof()) {
            setBackEnabled(false);
            setForwardEnabled(true);
        }
        move();
        // Pending events are processed while painting is still off, so the intermediate refills
        // are not drawn.
        if (jump)
            QApplication::processEvents();
    } catch (...) {
        // Navigation errors are ignored: the clerk simply stays where he was.
    }
    // Repainting is turned back on outside the try, so it returns even if the move threw.
    if (jump)
        body()->setUpdatesEnabled(true);
}

void TFormBasico::navigateForward(const std::function<void()> &move, bool jump)
{
    if (jump)
        body()->setUpdatesEnabled(false);
    try {
        // At eof nothing moves and only the forward buttons are disabled. Otherwise there is now a
        // row behind, so the back buttons are enabled before the move.
        if (m_sqlPrincipal->eof()) {
            setForwardEnabled(false);
        } else {
            setBackEnabled(true);
            move();
            if (jump)
                QApplication::processEvents();
        }
    } catch (...) {
        // Navigation errors are ignored.
    }
    if (jump)
        body()->setUpdatesEnabled(true);
}

void TFormBasico::ButtonPrimeiroClick()
{
    // First, last and ten-row moves are jumps with painting frozen. Single steps (prior, next) are
    // not.
    navigateBack([this] { m_sqlPrincipal->first(); }, true);
}

void TFormBasico::ButtonAnteriorClick()
{
    navigateBack([this] { m_sqlPrincipal->prior(); }, false);
}

void TFormBasico::ButtonPaginaAnteriorClick()
{
    navigateBack([this] { m_sqlPrincipal->moveBy(-10); }, true);
}

void TFormBasico::ButtonProximoClick()
{
    navigateForward([this] { m_sqlPrincipal->next(); }, false);
}

void TFormBasico::ButtonPaginaProximoClick()
{
    navigateForward([this] { m_sqlPrincipal->moveBy(10); }, true);
}

void TFormBasico::ButtonUltimoClick()
{
    navigateForward([this] { m_sqlPrincipal->last(); }, true);
}

// ---- Operations ------------------------------------------------------------------------------

void TFormBasico::AtivaConsultas(bool open)
{
    for (data::Query *query : queries()) {
        // Tag-1 datasets, such as the statement holders, are neither opened nor closed here.
        if (ControlBinding::tag(query) != 0)
            continue;
        if (open) {
            // Parameters are filled just before each open, so a lookup dataset can take a value
            // from a same-named control. Closing does not touch parameters.
            PreencheParametros(query);
            query->open();
        } else {
            query->close();
        }
    }
}

void TFormBasico::PreencheParametros(data::Query *query)
{
    for (const QString &name : query->paramNames()) {
        // A parameter with no bound control, or whose control gives no value, keeps whatever value
        // it already had.
        if (QWidget *control = ControlBinding::boundControl(this, name)) {
            if (const auto value = ControlBinding::queryValue(control))
                query->setParam(name, *value);
        }
    }
}

void TFormBasico::PreencheCampos()
{
    // A control without a column of its name (logged when the list first opened) is left as it
    // is, so that one stray control does not keep the others from showing the row.
    const QStringList columns = m_sqlPrincipal->fieldNames();
    for (QWidget *control : ControlBinding::controls(this)) {
        if (ControlBinding::tag(control) == 0 && ControlBinding::isBound(ControlBinding::kindOf(control))
            && columns.contains(control->objectName(), Qt::CaseInsensitive))
            ControlBinding::fill(control, *m_sqlPrincipal);
    }
}

void TFormBasico::LimpaCampos()
{
    // Every Tag-0 control is cleared, whatever its binding kind.
    for (QWidget *control : ControlBinding::controls(this)) {
        if (ControlBinding::tag(control) == 0)
            ControlBinding::clear(control);
    }
}

bool TFormBasico::Altera()
{
    const QString keyText = controlText(m_campoChave);
    bool ok = false;
    // The key must read as an integer once trimmed: " 42 " gives 42, while "4a" shows an error
    // naming the field, and nothing is sent.
    const qlonglong key = keyText.trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogs::instance().message(
            QStringLiteral("O campo \"%1\" não contém um valor válido ('%2' não é um valor inteiro válido).")
                .arg(fieldCaption(m_campoChave), keyText),
            QString(), Dialogs::Icon::Error);
        return false;
    }
    // ExecutaComando reopens SqlPrincipal, so the list then has to be moved back to the edited
    // row.
    const bool done = ExecutaComando(m_sqlSalvar);
    if (ControlBinding::tag(m_sqlPrincipal) == 1 || !m_campoChave)
        return done;
    // After a failure the list still goes to the record, but the controls keep what was typed.
    QScopedValueRollback keep(m_fillSuspended, m_fillSuspended || !done);
    // The list is positioned by the key control's object name as the column, with the parsed key.
    m_sqlPrincipal->locate(m_campoChave->objectName(), key);
    return done;
}

bool TFormBasico::Insere()
{
    return ExecutaComando(m_sqlInserir);
}

bool TFormBasico::Apaga()
{
    return ExecutaComando(m_sqlApagar);
}

data::Params TFormBasico::ParametrosComando(data::Query *statement)
{
    // First pass: each parameter that has a bound control takes that control's value, or is unset
    // when the control gives none.
    const QStringList names = statement->paramNames();
    QStringList asTyped;
    for (const QString &name : names) {
        QWidget *control = ControlBinding::boundControl(this, name);
        if (!control)
            continue;
        if (ControlBinding::isAsTyped(control))
            asTyped.append(name);
        std::optional<QVariant> value;
        try {
            value = ControlBinding::statementValue(control);
        } catch (const data::DatabaseError &e) {
            // A conversion failure is rethrown with a message that names the field as the clerk
            // knows it, using fieldCaption. Nothing has been sent at this point.
            throw data::DatabaseError(QStringLiteral("O campo \"%1\" não contém um valor válido (%2).")
                                          .arg(fieldCaption(control), e.message()),
                                      QStringLiteral("22018"));
        }
        if (value)
            statement->setParam(name, *value);
        else
            statement->unsetParam(name);
    }
    data::Params params;
    // Second pass: every parameter, including ones with no control, goes through
    // data::statementValue, except non-empty text from an as-typed control.
    for (const QString &name : names) {
        const QVariant value = statement->param(name);
        // A text kept as typed goes as it is (an empty one is still NULL).
        if (asTyped.contains(name) && statement->isParamSet(name) && value.typeId() == QMetaType::QString
            && !value.toString().isEmpty())
            params.set(name, value);
        else
            params.set(name, data::statementValue(name, value, statement->isParamSet(name)));
    }
    return params;
}

data::Result TFormBasico::Executa(data::Query *statement)
{
    // Every value is used once: the next run binds afresh from the controls, whatever happens.
    struct ClearParams
    {
        // The destructor clears the statement's parameters when Executa returns or throws,
        // whichever happens.
        data::Query *q;
        ~ClearParams() { q->clearParams(); }
    } clear{statement};
    return run(statement, ParametrosComando(statement));
}

data::Result TFormBasico::run(data::Query *statement, const data::Params &params)
{
    // A statement without a connection throws instead of being run.
    if (!statement->connection())
        throw data::DatabaseError(QStringLiteral("Comando sem conexão."));
    return statement->connection()->exec(statement->sql(), params);
}

void TFormBasico::showError(const std::exception &error)
{
    const auto *db = dynamic_cast<const data::DatabaseError *>(&error);
    // A DatabaseError shows its own message. Any other exception shows what() read as local 8-bit
    // text.
    Dialogs::instance().message(db ? db->message() : QString::fromLocal8Bit(error.what()), QString(),
                                Dialogs::Icon::Error);
}

bool TFormBasico::ExecutaComando(data::Query *statement)
{
    data::Params params;
    // Binding has its own try block: a conversion failure returns before anything runs and before
    // SqlPrincipal is reopened, so the list and the controls are untouched.
    try {
        params = ParametrosComando(statement);
    } catch (const std::exception &e) {
        // A value that does not convert stops the save before anything is sent.
        statement->clearParams();
        showError(e);
        return false;
    }
    bool ok = true;
    try {
        // A failure while running is shown, but the list is still reopened below.
        run(statement, params);
    } catch (const std::exception &e) {
        ok = false;
        showError(e);
    }
    statement->clearParams();

    if (ControlBinding::tag(m_sqlPrincipal) != 1) {
        // Both flags are restored when the block ends. A failure suspends the refill, so the
        // controls keep what was typed. m_reopening lets SqlPrincipalAfterScroll empty the
        // controls if the reopened list has no rows.
        QScopedValueRollback keep(m_fillSuspended, m_fillSuspended || !ok);
        QScopedValueRollback reopening(m_reopening, true);
        m_sqlPrincipal->close();
        m_sqlPrincipal->open();
    }
    return ok;
}

// ---- Layout helpers --------------------------------------------------------------------------

QString TFormBasico::fieldCaption(const QWidget *control)
{
    if (!control)
        return {};
    const QWidget *window = control->window();
    // Labels are searched across the whole top-level window, not just the control's form.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() == control) {
            QString text = label->text();
            // Mnemonic markers and a trailing colon are dropped: "&Nome:" gives "Nome". A label
            // left empty falls through to the next label.
            text.remove(u'&');
            text = text.trimmed();
            if (text.endsWith(u':'))
                text.chop(1);
            if (!text.isEmpty())
                return text.trimmed();
        }
    }
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    return control->objectName();
}

QWidget *TFormBasico::addField(QFormLayout *form, const QString &label, QWidget *control)
{
    // The control is reparented to the form's widget when there is one, so it is owned before it
    // is placed.
    if (form->parentWidget())
        control->setParent(form->parentWidget());
    if (label.isEmpty())
        form->addRow(control);
    else
        form->addRow(label, control);
    return control;
}

DataEdit *TFormBasico::addDataEdit(QFormLayout *form, const QString &name, const QString &label)
{
    return addField(form, label, new DataEdit(name));
}

LookupCombo *TFormBasico::addLookupCombo(QFormLayout *form, const QString &name, const QString &label,
                                         const QString &sql, const QString &keyField,
                                         const QList<GridColumn> &display)
{
    auto *combo = new LookupCombo(name);
    // The lookup's dataset is named "Sql" plus the name, e.g. "SqlCidade", with Tag 0. It opens
    // when the window is shown, with its parameters taken from controls.
    combo->setLookup(addQuery(QStringLiteral("Sql") + name, sql), keyField, display);
    return addField(form, label, combo);
}

ValueCheckBox *TFormBasico::addValueCheckBox(QFormLayout *form, const QString &name, const QString &caption,
                                             const QString &checkedValue, const QString &uncheckedValue)
{
    auto *box = new ValueCheckBox(name, caption);
    box->setValues(checkedValue, uncheckedValue);
    // The check box carries its own caption, so it is added without a label.
    return addField(form, QString(), box);
}

void TFormBasico::hideField(QWidget *control)
{
    // The ancestors are searched upward for a form layout that holds the control. The first one
    // found hides the whole row, label included.
    for (QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
        const auto forms = p->findChildren<QFormLayout *>();
        for (QFormLayout *form : forms) {
            int row = -1;
            QFormLayout::ItemRole role;
            form->getWidgetPosition(control, &row, &role);
            if (row >= 0) {
                form->setRowVisible(row, false);
                control->setVisible(false);
                return;
            }
        }
        // The search stops at the window boundary.
        if (p->isWindow())
            break;
    }
    // With no form holding it, only the control itself is hidden.
    control->setVisible(false);
}

} // namespace orvel::framework
