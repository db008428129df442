// SPDX-License-Identifier: GPL-3.0-or-later
#include "Copias.h"

#include "Connection.h"
#include "ControlBinding.h"
#include "DataGrid.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Query.h"
#include "ServerFunctions.h"
#include "Session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// One message serves both the duplicate found before adding a sector and the unique-key violation
// reported on saving.
const QString CopiaJaCadastrada = u"Cópia para este Setor já Cadastrada."_s;

// Columns of the chosen-sector list: the name shown and the code kept out of sight.
constexpr int ColunaNome = 0;
// This column is hidden in the list. setoresEscolhidos reads the codes from it, and the visible
// column holds only the name.
constexpr int ColunaCodigo = 1;

// The window's controls are found by object name without knowing its type. The match ignores case,
// the first match in findChildren order wins, and null is returned when none matches.
QWidget *controlePorNome(const QWidget *janela, const QString &nome)
{
    const auto filhos = janela->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

// A missing control reads as an empty string. Text edits give their plain text, and any other
// control goes through TFormBasico::controlText.
QString textoDoControle(const QWidget *janela, const QString &nome)
{
    const QWidget *w = controlePorNome(janela, nome);
    if (!w)
        return {};
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->toPlainText();
    return framework::TFormBasico::controlText(w);
}

/// An integer control's text as a value: empty is null (nothing chosen).
QVariant inteiroOuNulo(const QString &texto)
{
    // Examples: " 12 " gives the number 12, "" or blanks give a null value, and a non-numeric
    // "abc" passes on unchanged as a string.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(t);
}

} // namespace

// This snapshot of the registration window is taken once, and the dialog works only on it. A
// missing or non-numeric key becomes 0, which btnOkClick refuses as an unsaved document.
DocumentoCopias DocumentoCopias::lerControles(const QWidget *janela, const QByteArray &rtf)
{
    DocumentoCopias d;
    d.intdocumentoid = textoDoControle(janela, u"intdocumentoid"_s).trimmed().toLongLong();
    d.strnumerodocumento = textoDoControle(janela, u"strnumerodocumento"_s).trimmed();
    d.inttipodocumentoid = inteiroOuNulo(textoDoControle(janela, u"inttipodocumentoid"_s));
    d.intdocumentotipoassuntoid = inteiroOuNulo(textoDoControle(janela, u"intdocumentotipoassuntoid"_s));
    d.intdestinatarioid = inteiroOuNulo(textoDoControle(janela, u"intdestinatarioid"_s));
    d.intsignatarioid = inteiroOuNulo(textoDoControle(janela, u"intsignatarioid"_s));
    d.strobservacao = textoDoControle(janela, u"strobservacao"_s);
    // When no checkable control of that name exists, bolsegredo keeps the struct's default.
    if (auto *box = qobject_cast<const QAbstractButton *>(controlePorNome(janela, u"bolsegredo"_s)))
        d.bolsegredo = box->isChecked();
    d.strtitulo = textoDoControle(janela, u"strTitulo"_s);
    // The text comes from the caller, not from a control, because the editor holds it as RTF.
    d.txtdocumento = rtf;
    return d;
}

TFormCopias::TFormCopias(QWidget *parent, framework::Sessao &s, DocumentoCopias documento)
    : TFormBasico(s, parent)
    , m_documento(std::move(documento))
{
    setObjectName(u"FormCopias"_s);
    setWindowTitle(u"Cópias"_s);
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(620, 560);

    // A dialog of its own: none of the record-editing commands, no navigation.
    if (auto *commands = findChild<QFrame *>(u"ControlBar1"_s))
        commands->hide();
    ToolBar3()->hide();
    QtdRegistros()->hide();
    framework::ControlBinding::setTag(SqlPrincipal(), 1);

    // This query lists the copies with this number that this sector sent. Its parameters are set
    // further down, once the grid is attached.
    m_sqlCopiasEnviadas =
        addQuery(u"SqlCopiasEnviadas"_s,
                 u"select tbldocumento.intdocumentoid, tbldocumento.intsetorid, viewsetor.strsetor  from "
                 "tbldocumento     join viewsetor ON viewsetor.intsetorid = tbldocumento.intsetordestinoid "
                 "where strnumerodocumento = :strnumerodocumento and tbldocumento.intsetorid = :intsetorid "
                 "order by strsetor"_s);
    m_sqlInserirCopias =
        addQuery(u"SqlInserirCopias"_s,
                 u"insert into tbldocumento   (strnumerodocumento, dtacriacao, inttipodocumentoid, "
                 "intmunicipiocomarcaid, intmunicipiotermoid,   intstatusdocumentoid, intdestinatarioid, "
                 "intsignatarioid, strobservacao, bolsegredo, intsetorid,   intorgaoid, txtdocumento, "
                 "strtitulo, intSetorDestinoId, intdocumentotipoassuntoid) values   (:strnumerodocumento, "
                 "GetDate(), :inttipodocumentoid, :intmunicipiocomarcaid, :intmunicipiotermoid,   "
                 ":intstatusdocumentoid, :intdestinatarioid, :intsignatarioid, :strobservacao, :bolsegredo, "
                 ":intsetorid,   :intorgaoid, :txtdocumento, :strtitulo, :intSetorDestinoId, "
                 ":intdocumentotipoassuntoid) "_s,
                 1);
    // This query runs inside the saving transaction to find the key of the copy just inserted,
    // because the insert returns nothing.
    m_sqlUltimoDocumento =
        addQuery(u"SqlUltimoDocumento"_s,
                 u"select intdocumentoid from tbldocumento where strnumerodocumento = :strnumerodocumento "
                 "and intsetordestinoid = :intsetordestinoid "_s,
                 1);
    // copiaJaExiste runs this query before a sector is added to the list. It matches by number and
    // destination only, whatever the sending sector.
    m_sqlCopia = addQuery(u"SqlCopia"_s,
                          u"select intdocumentoid from tbldocumento  where strnumerodocumento = "
                          ":strnumerodocumento and intsetordestinoid = :intsetordestinoid"_s,
                          1);
    // All parties of the original are copied to the new copy in one statement. The cast gives a
    // type to the parameter, which stands in the select list where nothing else fixes its type.
    m_sqlInsertRequerente =
        addQuery(u"SqlInsertRequerente"_s,
                 u"insert into tbldocumentorequerente (intdocumentoid, intmatriculaid)  select "
                 "cast(:intcopiaid as integer), intmatriculaid from viewdocumentorequerente  where "
                 "intdocumentoid = :intdocumentoid"_s,
                 1);

    auto *layout = new QVBoxLayout(body());
    auto *form = new QFormLayout;
    layout->addLayout(form);

    // The receiving sector: its code typed on the left, or chosen by name; the buttons beside
    // add it to the list below or take the selected one out.
    auto *linha = new QWidget(body());
    auto *linhaLayout = new QHBoxLayout(linha);
    linhaLayout->setContentsMargins(0, 0, 0, 0);
    m_intsetor = new QLineEdit(linha);
    m_intsetor->setObjectName(u"intsetor"_s);
    framework::ControlBinding::setTag(m_intsetor, 1);
    // The box is wide enough for ten digits plus a 12-pixel margin.
    m_intsetor->setMaximumWidth(m_intsetor->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    m_intsetor->setToolTip(u"Código do setor"_s);
    m_intsetor->setAccessibleName(u"Código do setor destino"_s);
    m_intSetorDestinoId = new framework::LookupCombo(u"intSetorDestinoId"_s, linha);
    m_sqlSetorDestino =
        addQuery(u"SqlSetorDestino"_s, u"select intsetorid, strsetor from viewsetor order by strsetor"_s);
    // The chooser's value is the sector's intsetorid, and its text is strsetor.
    m_intSetorDestinoId->setLookup(m_sqlSetorDestino, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    // The chooser only picks what goes into the list: the copies take the list's codes.
    framework::ControlBinding::setTag(m_intSetorDestinoId, 1);
    m_adicionar = new QToolButton(linha);
    m_adicionar->setObjectName(u"SpeedButton5"_s);
    m_adicionar->setIcon(themedIcon(u"list-add"_s, QStyle::SP_ArrowDown));
    m_adicionar->setToolTip(u"Adicionar o setor à lista"_s);
    m_adicionar->setAccessibleName(u"Adicionar setor"_s);
    m_remover = new QToolButton(linha);
    m_remover->setObjectName(u"SpeedButton6"_s);
    m_remover->setIcon(themedIcon(u"list-remove"_s, QStyle::SP_DialogDiscardButton));
    m_remover->setToolTip(u"Retirar da lista o setor selecionado"_s);
    m_remover->setAccessibleName(u"Remover setor"_s);
    linhaLayout->addWidget(m_intsetor);
    linhaLayout->addWidget(m_intSetorDestinoId, 1);
    linhaLayout->addWidget(m_adicionar);
    linhaLayout->addWidget(m_remover);
    addField(form, u"Setor &Destino:"_s, linha);
    // The label names the chooser for screen readers; the code box has its own name.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(linha)))
        label->setBuddy(m_intSetorDestinoId);

    // Each row is a sector waiting to receive a copy. Nothing is written until Salvar.
    m_setores = new QStandardItemModel(0, 2, this);
    m_setores->setHorizontalHeaderLabels({u"Setor"_s, u"Código"_s});
    m_lista = new QTableView(body());
    m_lista->setObjectName(u"StringGrid1"_s);
    m_lista->setModel(m_setores);
    m_lista->setColumnHidden(ColunaCodigo, true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // With tab key navigation off, Tab leaves the list instead of walking its cells, so the tab
    // order below holds.
    m_lista->setTabKeyNavigation(false);
    m_lista->horizontalHeader()->setStretchLastSection(true);
    addField(form, u"Setores &escolhidos:"_s, m_lista);

    m_chkAutomatico =
        new QCheckBox(u"&Gerar encaminhamento automático para o(s) setor(es) de destino"_s, body());
    m_chkAutomatico->setObjectName(u"chkAutomatico"_s);
    framework::ControlBinding::setTag(m_chkAutomatico, 1);
    addField(form, QString(), m_chkAutomatico);

    m_gridCopias = new framework::DataGrid(u"GridCopiasEnviadas"_s, body());
    m_gridCopias->setQuery(m_sqlCopiasEnviadas);
    m_gridCopias->setColumns({{u"strsetor"_s, 50, u"Setor"_s}});
    addField(form, u"Cópias encaminhadas:"_s, m_gridCopias);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    m_btnOk = new QPushButton(u"&Salvar"_s, body());
    m_btnOk->setObjectName(u"btnOk"_s);
    m_btnOk->setIcon(themedIcon(u"document-save"_s, QStyle::SP_DialogSaveButton));
    m_btnCancelar = new QPushButton(u"&Cancelar"_s, body());
    m_btnCancelar->setObjectName(u"btnCancelar"_s);
    m_btnCancelar->setIcon(themedIcon(u"dialog-cancel"_s, QStyle::SP_DialogCancelButton));
    // Enter moves between the fields here, so no button is the default one.
    m_btnOk->setAutoDefault(false);
    m_btnCancelar->setAutoDefault(false);
    botoes->addWidget(m_btnOk);
    botoes->addWidget(m_btnCancelar);
    layout->addLayout(botoes);

    // The tab order follows the screen: code, chooser, add, remove, list, checkbox, sent copies,
    // then the buttons.
    setTabOrder(m_intsetor, m_intSetorDestinoId);
    setTabOrder(m_intSetorDestinoId, m_adicionar);
    setTabOrder(m_adicionar, m_remover);
    setTabOrder(m_remover, m_lista);
    setTabOrder(m_lista, m_chkAutomatico);
    setTabOrder(m_chkAutomatico, m_gridCopias);
    setTabOrder(m_gridCopias, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancelar);

    // The copies already sent are those of this number sent by this sector.
    m_sqlCopiasEnviadas->setParam(u"strnumerodocumento"_s, m_documento.strnumerodocumento);
    m_sqlCopiasEnviadas->setParam(u"intsetorid"_s, sessao().intunidadetrabalhoid);

    // The two sector controls feed each other. Picking a name writes its code into the box, and
    // leaving the box selects the sector with that code.
    framework::connectGuarded(m_intSetorDestinoId, &framework::LookupCombo::valueChanged, this,
                              [this] { intSetorDestinoIdChange(); });
    framework::connectGuarded(m_intsetor, &QLineEdit::editingFinished, this, [this] { intsetorExit(); });
    framework::connectGuarded(m_adicionar, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    framework::connectGuarded(m_remover, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    framework::connectGuarded(m_btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    framework::connectGuarded(m_btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

TFormCopias::~TFormCopias() = default;

// The rows are rebuilt from the model in display order. Each code is parsed from the hidden
// column's text.
QList<TFormCopias::SetorEscolhido> TFormCopias::setoresEscolhidos() const
{
    QList<SetorEscolhido> setores;
    for (int row = 0; row < m_setores->rowCount(); ++row)
        setores.append(
            {m_setores->item(row, ColunaCodigo)->text().toInt(), m_setores->item(row, ColunaNome)->text()});
    return setores;
}

void TFormCopias::intSetorDestinoIdChange()
{
    // An empty value, such as after clearValue, leaves the typed code in place so the clerk can
    // correct it.
    if (!m_intSetorDestinoId->value().isEmpty())
        m_intsetor->setText(m_intSetorDestinoId->value());
}

void TFormCopias::intsetorExit()
{
    const QString typed = m_intsetor->text().trimmed();
    // Nothing is done when the box is empty or already agrees with the chooser, so a code written
    // by intSetorDestinoIdChange does not trigger another lookup.
    if (typed.isEmpty() || typed == m_intSetorDestinoId->value())
        return;
    // This is a linear scan of the loaded sector rows by key. Typing "12" when a row has key 12
    // selects that sector, and valueChanged then writes "12" back into the box unchanged.
    for (int row = 0; row < m_sqlSetorDestino->rowCount(); ++row) {
        if (m_intSetorDestinoId->keyAt(row) == typed) {
            m_intSetorDestinoId->setValue(typed);
            return;
        }
    }
    // A code of no sector leaves the chooser empty: adding then asks for a sector.
    m_intSetorDestinoId->clearValue();
}

// The list is checked first, without a query. Only then does the database say whether a copy of
// this number already exists for that destination.
bool TFormCopias::copiaJaExiste(const QString &codigo)
{
    for (const SetorEscolhido &s : setoresEscolhidos()) {
        if (QString::number(s.codigo) == codigo)
            return true;
    }
    m_sqlCopia->setParam(u"strnumerodocumento"_s, m_documento.strnumerodocumento);
    m_sqlCopia->setParam(u"intsetordestinoid"_s, codigo.toLongLong());
    return Executa(m_sqlCopia).rowCount() > 0;
}

void TFormCopias::SpeedButton5Click()
{
    // The add button takes no part in the typed code's editing: a code typed and not yet left
    // counts too.
    intsetorExit();
    // The chooser's value, not the raw text, is used, so a code that matched no sector arrives
    // here empty.
    const QString codigo = m_intSetorDestinoId->value();
    if (codigo.isEmpty()) {
        framework::Dialogs::instance().message(u"Você deve preencher o setor."_s);
        m_intSetorDestinoId->setFocus();
        return;
    }
    if (copiaJaExiste(codigo)) {
        framework::Dialogs::instance().message(CopiaJaCadastrada, framework::Dialogs::confirmationCaption(),
                                               framework::Dialogs::Icon::Error);
        return;
    }
    // The name shows and the code goes to the hidden column. The new row becomes current, so the
    // remove button acts on it straight away.
    auto *nome = new QStandardItem(m_intSetorDestinoId->displayText());
    auto *cod = new QStandardItem(codigo);
    m_setores->appendRow({nome, cod});
    m_lista->setCurrentIndex(m_setores->index(m_setores->rowCount() - 1, ColunaNome));
}

void TFormCopias::SpeedButton6Click()
{
    // With no row selected, removing does nothing.
    const QModelIndex current = m_lista->currentIndex();
    if (!current.isValid())
        return;
    m_setores->removeRow(current.row());
}

void TFormCopias::btnOkClick()
{
    const QList<SetorEscolhido> setores = setoresEscolhidos();
    if (setores.isEmpty()) {
        framework::Dialogs::instance().message(u"Insira pelo menos um setor."_s);
        return;
    }
    // Only a saved document has a number and a key to copy.
    if (m_documento.intdocumentoid <= 0 || m_documento.strnumerodocumento.trimmed().isEmpty()) {
        framework::Dialogs::instance().message(u"Este Documento não foi salvo"_s);
        return;
    }
    try {
        // The whole batch is saved at once. On any error the dialog stays open with the list
        // intact, and it closes only on success.
        salvarCopias(setores);
    } catch (const data::DatabaseError &e) {
        // Another workstation made a copy for one of the sectors in the meantime: nothing was
        // made, the clerk takes that sector out and saves again.
        if (e.sqlState() == u"23505"_s)
            framework::Dialogs::instance().message(CopiaJaCadastrada,
                                                   framework::Dialogs::confirmationCaption(),
                                                   framework::Dialogs::Icon::Error);
        else
            showError(e);
        // The sent-copies grid is refreshed so the copy made by the other workstation shows up.
        m_sqlCopiasEnviadas->refresh();
        return;
    } catch (const std::exception &e) {
        showError(e);
        return;
    }
    // Closing with the accepted result happens only after salvarCopias has committed.
    accept();
}

void TFormCopias::salvarCopias(const QList<SetorEscolhido> &setores)
{
    data::Connection &conexao = *sessao().conexao;
    const int setor = sessao().intunidadetrabalhoid;
    // The checkbox is read once, so every sector in the batch is treated alike.
    const bool encaminhar = m_chkAutomatico->isChecked();
    QVariant assunto = m_documento.intdocumentotipoassuntoid;
    if (assunto.isNull() || assunto.toString().trimmed().isEmpty())
        assunto = 0; // as the registration writes a document without a subject type

    // One transaction covers every sector. The commit is reached only after all of them succeed,
    // and a throw for any one of them skips it.
    data::Transaction transacao(conexao);
    for (const SetorEscolhido &destino : setores) {
        // Each destination gets the same values except intSetorDestinoId. intmunicipiocomarcaid
        // and intstatusdocumentoid are fixed at 1, and bolsegredo is written as "S" or "N".
        auto *q = m_sqlInserirCopias;
        q->setParam(u"strnumerodocumento"_s, m_documento.strnumerodocumento);
        q->setParam(u"inttipodocumentoid"_s, m_documento.inttipodocumentoid);
        q->setParam(u"intdocumentotipoassuntoid"_s, assunto);
        q->setParam(u"intmunicipiocomarcaid"_s, 1);
        q->setParam(u"intstatusdocumentoid"_s, 1);
        q->setParam(u"intdestinatarioid"_s, m_documento.intdestinatarioid);
        q->setParam(u"intsignatarioid"_s, m_documento.intsignatarioid);
        q->setParam(u"strobservacao"_s, m_documento.strobservacao);
        q->setParam(u"bolsegredo"_s, m_documento.bolsegredo ? u"S"_s : u"N"_s);
        q->setParam(u"intsetorid"_s, setor);
        q->setParam(u"intorgaoid"_s, sessao().intorgaoid);
        q->setParam(u"strtitulo"_s, m_documento.strtitulo);
        q->setParam(u"txtdocumento"_s, m_documento.txtdocumento);
        q->setParam(u"intSetorDestinoId"_s, destino.codigo);
        Executa(q); // intmunicipiotermoid stays null

        m_sqlUltimoDocumento->setParam(u"strnumerodocumento"_s, m_documento.strnumerodocumento);
        m_sqlUltimoDocumento->setParam(u"intsetordestinoid"_s, destino.codigo);
        // The copy's key is looked up by number and destination, the same pair copiaJaExiste
        // checked.
        const data::Result chave = Executa(m_sqlUltimoDocumento);
        // Throwing a DatabaseError here lets btnOkClick show this message through its
        // database-error branch.
        if (chave.rowCount() == 0)
            throw data::DatabaseError(u"A cópia para o setor %1 não foi gravada."_s.arg(destino.nome));
        const int copia = chave.value(0, 0).toInt();

        // Every copy gets a registration movement of type 5 in the sending sector, whether or not
        // it is forwarded.
        data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
            conexao, copia, 5, data::When::now(), QString::fromUtf8(data::ServerFunctions::CadastroDocumento),
            setor);

        m_sqlInsertRequerente->setParam(u"intcopiaid"_s, copia);
        m_sqlInsertRequerente->setParam(u"intdocumentoid"_s, m_documento.intdocumentoid);
        Executa(m_sqlInsertRequerente);

        // When the box is checked, the copy is also dispatched to its destination. The protocol is
        // sent now, with no receipt date and destination employee 0, movement type 1. A type 15
        // forwarding movement is recorded in the destination sector.
        if (encaminhar) {
            data::ProtocolArgs protocolo;
            protocolo.itemId = copia;
            protocolo.sent = data::When::now();
            protocolo.originSector = setor;
            protocolo.originEmployee = int(sessao().intmatriculaid);
            protocolo.received = data::When::null();
            protocolo.destinationSector = destino.codigo;
            protocolo.destinationEmployee = 0;
            protocolo.movementType = 1;
            data::ServerFunctions::gerarDocumentoProtocolo(conexao, protocolo);
            data::ServerFunctions::gerarDocumentoMovimentacaoAutomatica(
                conexao, copia, 15, data::When::now(),
                QString::fromUtf8(data::ServerFunctions::EncaminhamentoDocumento), destino.codigo);
        }
    }
    transacao.commit();
}

void TFormCopias::btnCancelarClick()
{
    // Closing here writes nothing. The sectors in the list are lost with the dialog.
    reject();
}

} // namespace orvel::documento
