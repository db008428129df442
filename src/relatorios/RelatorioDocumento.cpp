// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioDocumento.h"

#include "RelatorioCadastroDocumento.h"
#include "RelatorioLista.h"

#include "Connection.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Result.h"

#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// One node of the report tree: its depth (0 for the top level, 1 for a child of the nearest
// top-level node before it), the text shown, and the report code read by filtrosDoCodigo,
// definicao and gera.
struct No
{
    int profundidade;
    const char *titulo;
    int codigo;
};

// The tree of reports in display order; a node's position is its index here.
const No kNos[] = {
    {0, "Cadastro de Documento", 1},         {0, "Recebidos", 3},
    {1, "Por Setor de envio", 31},           {1, "Por Setor de destino", 32},
    {1, "Por Setor de envio e destino", 33}, {0, "Enviados", 4},
    {1, "Por Setor de envio", 41},           {1, "Por Setor de destino", 42},
    {1, "Por Setor de envio e destino", 43},
};

// Column 0 of each tree item stores its report code under this role; codigo and selecionaCodigo
// read it back.
constexpr int CodigoRole = Qt::UserRole + 1;

// This one text is set on three separate queries, so that each sector combo has its own open
// result.
const QString kSqlSetor = u"SELECT * from viewsetor order by strsetor"_s;
// Several documents can share a number. The chooser shows the number and the destination to tell
// them apart, ordered by key.
const QString kSqlDocumento = u"SELECT strNumeroDocumento, strSetorDestino, intDocumentoId FROM "
                              u"viewDocumento WHERE strNumeroDocumento= "
                              u":strNumeroDocumento order by intDocumentoId"_s;

} // namespace

// Builds the tree and the filters, opens the sector lists, sets the defaults, and then selects the
// first report. ListaChange is also called directly, so the title, the filters and the print
// button match that report when construction ends.
TFormRelatorioDocumento::TFormRelatorioDocumento(QWidget *parent, framework::Sessao &sessao)
    : framework::TFormModelo(parent)
    , m_sessao(sessao)
    , m_sqlSetorOrigem(sessao.conexao, this)
    , m_sqlSetorDestino(sessao.conexao, this)
    , m_sqlSetor(sessao.conexao, this)
    , m_sqlDocumento(sessao.conexao, this)
{
    setObjectName(u"FormRelatorioDocumento"_s);
    setWindowTitle(u"Relatórios"_s);
    resize(860, 480);
    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"Im&primir"_s, u"document-print"_s,
                               QStyle::SP_FileIcon, [this] { ImprimirClick(); });

    auto *split = new QHBoxLayout(body());
    m_lista = new QTreeWidget(body());
    m_lista->setObjectName(u"Lista"_s);
    m_lista->setAccessibleName(u"Relatórios"_s);
    m_lista->setHeaderHidden(true);
    m_lista->setMinimumWidth(260);
    QList<QTreeWidgetItem *> parents;
    // parents holds the last item created at each depth, and resize drops deeper entries before
    // the new item is added. "Recebidos" leaves [Recebidos], each of its children becomes
    // [Recebidos, child], and "Enviados" cuts back to [Enviados]. A node more than one level
    // deeper than the one before it would make parents.at go out of range.
    for (const No &no : kNos) {
        QTreeWidgetItem *item = no.profundidade == 0 ? new QTreeWidgetItem(m_lista)
                                                     : new QTreeWidgetItem(parents.at(no.profundidade - 1));
        item->setText(0, QString::fromUtf8(no.titulo));
        item->setData(0, CodigoRole, no.codigo);
        parents.resize(no.profundidade);
        parents.append(item);
    }
    m_lista->expandAll();
    split->addWidget(m_lista);

    auto *right = new QWidget(body());
    auto *grid = new QGridLayout(right);
    // Column 2, which holds the sector combos, takes the spare width.
    grid->setColumnStretch(2, 1);
    split->addWidget(right, 1);
    int row = 0;

    // Giving a label a buddy makes the & mnemonic in its text move focus to that field.
    auto label = [&](const QString &text, const QString &name, QWidget *buddy) {
        auto *l = new QLabel(text, right);
        l->setObjectName(name);
        l->setBuddy(buddy);
        return l;
    };

    // Period.
    m_dataInicial = new framework::DateTimePicker(u"DataInicial"_s, right);
    m_dataFinal = new framework::DateTimePicker(u"DataFinal"_s, right);
    m_dataFinal->setAccessibleName(u"Data final"_s);
    auto *periodo = new QWidget(right);
    auto *periodoLayout = new QHBoxLayout(periodo);
    periodoLayout->setContentsMargins(0, 0, 0, 0);
    auto *labelA = label(u"à"_s, u"Label4"_s, m_dataFinal);
    periodoLayout->addWidget(m_dataInicial);
    periodoLayout->addWidget(labelA);
    periodoLayout->addWidget(m_dataFinal);
    periodoLayout->addStretch();
    auto *labelData = label(u"Período &de"_s, u"LabelData"_s, m_dataInicial);
    grid->addWidget(labelData, row, 0);
    grid->addWidget(periodo, row++, 1, 1, 2);
    // m_filtros maps each filter flag to every widget that mostraFiltros shows or hides together,
    // its label included.
    m_filtros[Periodo] = {labelData, periodo};

    m_sqlSetorOrigem.setSql(kSqlSetor);
    m_sqlSetorDestino.setSql(kSqlSetor);
    m_sqlSetor.setSql(kSqlSetor);
    // Each sector pair takes its own grid row, so row moves on after each call.
    addSectorPair(right, u"Setor &Origem:"_s, u"LabelSetorOrigem"_s, u"intsetororigem"_s,
                  u"intsetororigemid"_s, m_intsetororigem, m_intsetororigemid, &m_sqlSetorOrigem, row++);
    // The label is found by its object name, because addSectorPair creates it but does not hand it
    // back.
    m_filtros[Origem] = {findChild<QLabel *>(u"LabelSetorOrigem"_s), m_intsetororigem, m_intsetororigemid};
    addSectorPair(right, u"Setor D&estino:"_s, u"LabelSetorDestino"_s, u"intsetordestino"_s,
                  u"intsetordestinoid"_s, m_intsetordestino, m_intsetordestinoid, &m_sqlSetorDestino, row++);
    m_filtros[Destino] = {findChild<QLabel *>(u"LabelSetorDestino"_s), m_intsetordestino,
                          m_intsetordestinoid};

    // The document: a number typed, then one of the documents bearing it (they differ by
    // destination) chosen from a list that takes the number's place.
    m_strNumeroDocumento = new QLineEdit(right);
    m_strNumeroDocumento->setObjectName(u"strNumeroDocumento"_s);
    m_strNumeroDocumento->setToolTip(u"Informe o número e tecle ENTER"_s);
    m_sqlDocumento.setSql(kSqlDocumento);
    m_IntDocumento = new framework::LookupCombo(u"IntDocumento"_s, right);
    m_IntDocumento->setLookup(
        &m_sqlDocumento, u"intdocumentoid"_s,
        {{u"strnumerodocumento"_s, 30, u"Número"_s}, {u"strsetordestino"_s, 50, u"Destino"_s}});
    // The chooser does not drop down on focus. strNumeroDocumentoKeyDown opens it on purpose, and
    // only when the lookup found rows.
    m_IntDocumento->setDropDownOnEntry(false);
    auto *documento = new QWidget(right);
    auto *documentoLayout = new QHBoxLayout(documento);
    documentoLayout->setContentsMargins(0, 0, 0, 0);
    documentoLayout->addWidget(m_strNumeroDocumento);
    documentoLayout->addWidget(m_IntDocumento);
    auto *labelDocumento = label(u"Doc&umento:"_s, u"LabelNumProcesso"_s, m_strNumeroDocumento);
    grid->addWidget(labelDocumento, row, 0);
    grid->addWidget(documento, row++, 1, 1, 2);
    m_filtros[Documento] = {labelDocumento, documento};

    m_intSetorId = new framework::LookupCombo(u"intSetorId"_s, right);
    m_intSetorId->setLookup(&m_sqlSetor, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    auto *labelSetor = label(u"&Setor:"_s, u"LabelOrgao"_s, m_intSetorId);
    grid->addWidget(labelSetor, row, 0);
    grid->addWidget(m_intSetorId, row++, 1, 1, 2);
    m_filtros[Setor] = {labelSetor, m_intSetorId};
    // The stretch below the last row keeps the filters packed at the top.
    grid->setRowStretch(row, 1);

    // The sector queries are opened only after each has been bound to its combo.
    for (data::Query *q : {&m_sqlSetorOrigem, &m_sqlSetorDestino, &m_sqlSetor})
        q->open();
    const QDate hoje = QDate::currentDate();
    m_dataInicial->setDate(hoje);
    m_dataFinal->setDate(hoje);
    // The Setor filter starts on the session's work unit.
    m_intSetorId->setValue(QString::number(m_sessao.intunidadetrabalhoid));
    mostraEscolhaDocumento(false);

    // The signal is connected only after the tree is filled, so building the tree raises no title
    // or filter updates.
    connect(m_lista, &QTreeWidget::currentItemChanged, this,
            [this] { framework::ErrorHandler::run(this, [this] { ListaChange(); }); });
    m_lista->setCurrentItem(m_lista->topLevelItem(0));
    ListaChange();
}

TFormRelatorioDocumento::~TFormRelatorioDocumento() = default;

// Creates a sector code field and combo in one grid row of parent, and links the two both ways.
// The parent's layout must be a QGridLayout, because the cast is not checked. The new widgets are
// returned through the reference parameters.
void TFormRelatorioDocumento::addSectorPair(QWidget *parent, const QString &label, const QString &labelName,
                                            const QString &editName, const QString &comboName,
                                            QLineEdit *&edit, framework::LookupCombo *&combo,
                                            data::Query *query, int row)
{
    auto *grid = static_cast<QGridLayout *>(parent->layout());
    edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    edit->setAccessibleName(u"Código do setor"_s);
    edit->setToolTip(u"Código do setor"_s);
    // About ten digit widths plus 12 for the frame.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    combo = new framework::LookupCombo(comboName, parent);
    combo->setLookup(query, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    auto *l = new QLabel(label, parent);
    l->setObjectName(labelName);
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(combo, row, 2);
    setTabOrder(edit, combo);
    // Leaving the code with text in it chooses that sector; choosing a sector writes its code.
    QLineEdit *e = edit;
    framework::LookupCombo *c = combo;
    // Only non-empty text that differs from the combo is applied, so clearing the code keeps the
    // chosen sector.
    connect(e, &QLineEdit::editingFinished, this, [e, c] {
        const QString typed = e->text().trimmed();
        if (!typed.isEmpty() && typed != c->value())
            c->setValue(typed);
    });
    // setText does not raise editingFinished, so echoing the key back here starts no loop.
    connect(c, &framework::LookupCombo::valueChanged, this, [e](const QString &key) { e->setText(key); });
}

// Each showing resets both sector pairs to the user's work unit. A form opened for a single
// document by openRecord keeps its selection instead of going back to the first node.
void TFormRelatorioDocumento::FormShow()
{
    m_lista->expandAll();
    const QString setor = QString::number(m_sessao.intunidadetrabalhoid);
    for (auto [edit, combo] : {std::pair{m_intsetororigem, m_intsetororigemid},
                               std::pair{m_intsetordestino, m_intsetordestinoid}}) {
        edit->setText(setor);
        combo->setValue(setor);
    }
    if (m_documentoUnico == 0 && m_lista->topLevelItem(0))
        m_lista->setCurrentItem(m_lista->topLevelItem(0));
}

// The iterator walks the tree in display order, the same order as kNos, so a position is a kNos
// index. A position out of range changes nothing.
void TFormRelatorioDocumento::selecionaPosicao(int posicao)
{
    int i = 0;
    for (QTreeWidgetItemIterator it(m_lista); *it; ++it, ++i) {
        if (i == posicao) {
            m_lista->setCurrentItem(*it);
            return;
        }
    }
}

// Selects the first item carrying codigo; returns false and leaves the selection alone when no
// item carries it.
bool TFormRelatorioDocumento::selecionaCodigo(int codigo)
{
    for (QTreeWidgetItemIterator it(m_lista); *it; ++it) {
        if ((*it)->data(0, CodigoRole).toInt() == codigo) {
            m_lista->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

// Returns 0 when nothing is selected; filtrosDoCodigo turns that into no filters.
int TFormRelatorioDocumento::codigo() const
{
    const QTreeWidgetItem *item = m_lista->currentItem();
    return item ? item->data(0, CodigoRole).toInt() : 0;
}

// The filter groups each report needs, as flags. Unknown codes give 0, which hides every filter
// and, in ListaChange, disables printing.
int TFormRelatorioDocumento::filtrosDoCodigo(int codigo)
{
    switch (codigo) {
    // The record report needs a chosen document and a filled Setor combo, since confere checks
    // both.
    case 1: return Documento | Setor;
    case 3:
    case 4: return Periodo;
    case 31:
    case 41: return Periodo | Origem;
    case 32:
    case 42: return Periodo | Destino;
    case 33:
    case 43: return Periodo | Origem | Destino;
    default: return 0;
    }
}

// Each widget is shown exactly when its group's flag is in filtros.
void TFormRelatorioDocumento::mostraFiltros(int filtros)
{
    for (auto it = m_filtros.cbegin(); it != m_filtros.cend(); ++it)
        for (QWidget *w : it.value())
            w->setVisible(filtros & it.key());
}

// The title joins the parent's text when there is one, for example "Documentos - Recebidos - Por
// Setor de envio", or just "Documentos - Cadastro de Documento" for a top node.
void TFormRelatorioDocumento::ListaChange()
{
    const QTreeWidgetItem *item = m_lista->currentItem();
    if (!item)
        return;
    QString titulo = u"Documentos - "_s;
    if (item->parent())
        titulo += item->parent()->text(0) + u" - "_s;
    titulo += item->text(0);
    setWindowTitle(titulo);
    const int filtros = filtrosDoCodigo(codigo());
    mostraFiltros(filtros);
    m_imprimir->setEnabled(filtros != 0);
}

// The number field and the chooser take turns in one place. m_escolhendoDocumento records which is
// showing, for documentoEscolhido.
void TFormRelatorioDocumento::mostraEscolhaDocumento(bool escolhendo)
{
    m_escolhendoDocumento = escolhendo;
    m_strNumeroDocumento->setVisible(!escolhendo);
    m_IntDocumento->setVisible(escolhendo);
}

// Unmodified Enter, Return or Tab in the number field runs the lookup. Escape in the chooser, or
// in a child widget of it, goes back to typing. Returning true keeps these keys from the base
// handling.
bool TFormRelatorioDocumento::FormKeyDown(QKeyEvent *event)
{
    const QWidget *focused = focusWidget();
    const int key = event->key();
    if (focused == m_strNumeroDocumento
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
        && event->modifiers() == Qt::NoModifier) {
        strNumeroDocumentoKeyDown();
        return true;
    }
    if (key == Qt::Key_Escape
        && (focused == m_IntDocumento || (focused && focused->parent() == m_IntDocumento))) {
        IntDocumentoKeyDown();
        return true;
    }
    return TFormModelo::FormKeyDown(event);
}

// The query is closed before the parameter changes, so open runs with the new number. The old
// choice is cleared first, and the popup opens only on a visible form with rows, because
// openRecord calls this before the form is shown.
void TFormRelatorioDocumento::strNumeroDocumentoKeyDown()
{
    m_sqlDocumento.close();
    m_sqlDocumento.setParam(u"strNumeroDocumento"_s, m_strNumeroDocumento->text().trimmed());
    m_IntDocumento->clearValue();
    m_sqlDocumento.open();
    mostraEscolhaDocumento(true);
    m_IntDocumento->setFocus();
    if (isVisible() && !m_sqlDocumento.isEmpty())
        m_IntDocumento->showPopup();
}

// Goes back to typing with an empty number, so nothing from the previous lookup stays chosen.
void TFormRelatorioDocumento::IntDocumentoKeyDown()
{
    mostraEscolhaDocumento(false);
    m_IntDocumento->clearValue();
    m_strNumeroDocumento->clear();
    m_strNumeroDocumento->setFocus();
}

// The subtitle of the list reports, in the form "dd/MM/yyyy a dd/MM/yyyy".
QString TFormRelatorioDocumento::textoPeriodo() const
{
    return m_dataInicial->dateTime().date().toString(u"dd/MM/yyyy"_s) + u" a "_s
           + m_dataFinal->dateTime().date().toString(u"dd/MM/yyyy"_s);
}

// Starts at midnight, so every time on the first day falls inside the BETWEEN.
QDateTime TFormRelatorioDocumento::inicio() const
{
    return QDateTime(m_dataInicial->dateTime().date(), QTime(0, 0, 0));
}

// Ends at 23:59:59, so the last day is included through its final second.
QDateTime TFormRelatorioDocumento::fim() const
{
    return QDateTime(m_dataFinal->dateTime().date(), QTime(23, 59, 59));
}

// Checks only the filters in use, in this order: origin, destination, document, setor. isHidden
// reflects the explicit show/hide calls even before the form appears. The first failure shows its
// message, focuses the field if visible, and returns false.
bool TFormRelatorioDocumento::confere()
{
    framework::Dialogs &dialogs = framework::Dialogs::instance();
    auto falha = [&](const QString &message, QWidget *focus) {
        dialogs.message(message);
        if (focus && focus->isVisible())
            focus->setFocus();
        return false;
    };
    if (!m_intsetororigemid->isHidden() && m_intsetororigemid->value().isEmpty())
        return falha(u"Você deve escolher um setor de origem."_s, m_intsetororigem);
    if (!m_intsetordestinoid->isHidden() && m_intsetordestinoid->value().isEmpty())
        return falha(u"Você deve escolher um setor de destino."_s, m_intsetordestino);
    // Whether the document filter is in use is read from its label, the first widget of the group.
    const bool documento = !m_filtros.value(Documento).constFirst()->isHidden();
    if (documento && !m_IntDocumento->isHidden() && m_IntDocumento->value().isEmpty())
        return falha(u"Você deve escolher um Documento."_s, m_IntDocumento);
    if (documento && !m_strNumeroDocumento->isHidden() && m_strNumeroDocumento->text().trimmed().isEmpty())
        return falha(u"Você deve escolher um documento."_s, m_strNumeroDocumento);
    if (!m_intSetorId->isHidden() && m_intSetorId->value().isEmpty())
        return falha(u"Você deve escolher um órgão."_s, m_intSetorId);
    // A number typed but not looked up chooses no document: the record would print empty.
    if (documento && documentoEscolhido() == 0)
        return falha(u"Você deve escolher um Documento."_s, m_strNumeroDocumento);
    return true;
}

// Returns 0 unless the chooser is showing and the lookup found rows; otherwise returns the chosen
// key, and an empty key also converts to 0.
qlonglong TFormRelatorioDocumento::documentoEscolhido() const
{
    if (!m_escolhendoDocumento || m_sqlDocumento.isEmpty())
        return 0;
    return m_IntDocumento->value().toLongLong();
}

void TFormRelatorioDocumento::ImprimirClick()
{
    if (!confere())
        return;
    previsualiza(gera(codigo()));
}

// The document is already laid out; the preview only shows it, maximized and modal.
void TFormRelatorioDocumento::previsualiza(const report::Document &document)
{
    const report::PrintHandler handler(document);
    report::PreviewDialog preview(handler, this);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    framework::Dialogs::instance().execModal(&preview);
}

// Code 1 prints the record of the chosen document, the list codes build their definition, and any
// other code gives an empty document.
report::Document TFormRelatorioDocumento::gera(int codigo)
{
    if (codigo == 1)
        return TFormRelatorioCadastroDocumento::gera(*m_sessao.conexao, documentoEscolhido(), m_printedAt);
    const std::optional<RelatorioLista> r = definicao(codigo);
    if (!r)
        return {};
    return r->gera(*m_sessao.conexao, m_printedAt);
}

std::optional<RelatorioLista> TFormRelatorioDocumento::definicao(int codigo) const
{
    // The tens digit gives the family: 3 and 31–39 are received, 4 and 41–49 are sent. For
    // example, 1 matches neither family and yields no definition.
    const bool recebidos = codigo == 3 || codigo / 10 == 3;
    const bool enviados = codigo == 4 || codigo / 10 == 4;
    if (!recebidos && !enviados)
        return std::nullopt;
    // For example, 31 gives tipo 1 (received, by origin), 43 gives tipo 3 (sent, both sectors),
    // and 35 gives 5, which is rejected below.
    const int tipo = codigo < 10 ? 0 : codigo % 10; // 0 period only, 1 origin, 2 destination, 3 both
    if (tipo > 3)
        return std::nullopt;
    const bool porOrigem = tipo == 1 || tipo == 3;
    const bool porDestino = tipo == 2 || tipo == 3;

    RelatorioLista r;
    // The group's sectors: received documents by destination, except by origin when the origin
    // is chosen alone; sent documents by origin, except by destination when that is chosen alone.
    const bool grupoDestino = recebidos ? tipo != 1 : tipo == 2;
    // The printed columns, the key, the órgão and the sector names of the group.
    QString sql = u"SELECT viewDocumento.strnumerodocumento, "_s;
    // Only the plain received list also selects the document's sector.
    if (codigo == 3)
        sql += u"viewDocumento.strSetor, "_s;
    sql += u"viewDocumento.intDocumentoId, "_s;
    sql += recebidos ? u"viewDocumento.DtaRecebimento, "_s : u"viewDocumento.DtaEnvio, "_s;
    sql += u"viewDocumento.strorgao, "_s;
    // The origin name is selected when a received list filters by origin, and for every sent list
    // except the one by destination alone.
    if (recebidos ? porOrigem : tipo != 2)
        sql += u"viewDocumento.strSetorOrigem, "_s;
    if (porDestino || codigo == 3)
        sql += u"viewDocumento.strSetorDestino, "_s;
    sql +=
        u"viewDocumento.strTipoDocumento, viewDocumento.strNumeroDocumento, viewDocumento.strStatusDocumento"_s;
    if (enviados)
        sql += u", viewDocumentoProtocolo.strStatusProtocolo"_s;
    // The inner join pairs each document with its protocol rows, so a document appears once for
    // every protocol row that passes the conditions.
    sql += u" FROM viewDocumento INNER JOIN viewDocumentoProtocolo on viewDocumento.intDocumentoId = "
           u"viewDocumentoProtocolo.intDocumentoId WHERE "_s;
    // Each sector condition ends in AND, because the date condition always follows it.
    if (porOrigem) {
        sql += u"viewDocumento.intSetorOrigemId = :intSetorOrigemId AND "_s;
        // The combo's key is used as an integer. confere has already rejected an empty combo when
        // this filter is shown.
        r.params.set(u"intSetorOrigemId"_s, m_intsetororigemid->value().toInt());
    }
    if (porDestino) {
        sql += u"viewDocumento.intSetorDestinoId = :intSetorDestinoId AND "_s;
        r.params.set(u"intSetorDestinoId"_s, m_intsetordestinoid->value().toInt());
    }
    sql += recebidos ? u"viewDocumento.dtaRecebimento BETWEEN :dtaInicial AND :dtaFinal"_s
                     : u"viewDocumento.dtaEnvio BETWEEN :dtaInicial AND :dtaFinal"_s;
    if (recebidos)
        sql += u" AND viewDocumentoProtocolo.intStatusProtocoloId = 2"_s;
    // Rows of one group must come together: the órgão, a group key, leads the order.
    QString ordem = codigo == 33 ? QString() : u"viewDocumento.strorgao, "_s;
    if (recebidos)
        ordem += (tipo == 1 ? u"viewDocumento.strSetorOrigem"_s : u"viewDocumento.strSetorDestino"_s)
                 + u", viewDocumento.DtaEnvio"_s;
    else
        ordem += u"viewDocumento.strSetorOrigem, viewDocumento.strSetorDestino, viewDocumento.DtaEnvio"_s;
    sql += u" order by "_s + ordem;
    r.sql = sql;
    r.params.set(u"dtaInicial"_s, inicio());
    r.params.set(u"dtaFinal"_s, fim());

    r.titulo = recebidos ? u"Documentos Recebidos"_s : u"Documentos Enviados"_s;
    r.subtitulo = textoPeriodo();
    // Three column sets: the plain received list, the received lists by sector, and all sent
    // lists, which add the protocol status.
    if (codigo == 3) {
        r.colunas = {{u"Documento"_s, u"strtipodocumento"_s, 46},
                     {u"Número"_s, u"strnumerodocumento"_s, 36},
                     {u"Data"_s, u"dtarecebimento"_s, 38},
                     {u"Status"_s, u"strstatusdocumento"_s, 28},
                     {u"Destino"_s, u"strsetordestino"_s, 42}};
    } else if (recebidos) {
        r.colunas = {{u"Data Recebimento"_s, u"dtarecebimento"_s, 40},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 56},
                     {u"Núm. Documento"_s, u"strnumerodocumento"_s, 44},
                     {u"Status"_s, u"strstatusdocumento"_s, 50}};
    } else {
        r.colunas = {{u"Data Envio"_s, u"dtaenvio"_s, 38},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 46},
                     {u"Núm. Documento"_s, u"strnumerodocumento"_s, 38},
                     {u"Status"_s, u"strstatusdocumento"_s, 34},
                     {u"Protocolo"_s, u"strstatusprotocolo"_s, 34}};
    }

    const QString setorGrupo = grupoDestino ? u"strsetordestino"_s : u"strsetororigem"_s;
    r.grupo = {u"strorgao"_s, setorGrupo};
    // The sent list by both sectors groups on the órgão, then the origin, then the destination.
    if (codigo == 43)
        r.grupo = {u"strorgao"_s, u"strsetororigem"_s, u"strsetordestino"_s};
    r.cabecalhoGrupo = {{u"Órgão"_s, u"strorgao"_s}};
    // Codes 3 and 4 print the group's sector name without a caption, the both-sector reports print
    // both sectors with captions, and the rest print one captioned sector.
    if (codigo == 3 || codigo == 4)
        r.cabecalhoGrupo.append({QString(), setorGrupo});
    else if (tipo == 3)
        r.cabecalhoGrupo.append(
            {{u"Setor de Origem:"_s, u"strsetororigem"_s}, {u"Setor de Destino:"_s, u"strsetordestino"_s}});
    else
        r.cabecalhoGrupo.append({grupoDestino ? u"Setor de Destino:"_s : u"Setor de Origem:"_s, setorGrupo});
    // Set only for code 33.
    r.cabecalhoUnico = codigo == 33;
    // Group totals print for received lists and for code 4; the grand total prints for code 3 and
    // for every sent list. So 31–33 get group totals only, 41–43 the grand total only, and 3 and 4
    // get both.
    if (recebidos || codigo == 4)
        r.totalGrupo = u"Total de Processo:"_s;
    if (codigo == 3 || enviados)
        r.totalGeral = u"Total de Processo:"_s;
    return r;
}

// Selects the record report, runs the lookup as if the number had been typed and Enter pressed,
// then chooses the key. m_documentoUnico makes exec go straight to the preview. An unknown key
// returns false and changes nothing.
bool TFormRelatorioDocumento::openRecord(qlonglong intdocumentoid)
{
    const data::Result r = m_sessao.conexao->exec(
        u"SELECT strNumeroDocumento FROM viewDocumento WHERE intDocumentoId = :intDocumentoId"_s,
        {{u"intDocumentoId"_s, intdocumentoid}});
    if (r.rowCount() == 0)
        return false;
    selecionaCodigo(1);
    m_strNumeroDocumento->setText(r.value(0, 0).toString());
    strNumeroDocumentoKeyDown();
    m_IntDocumento->setValue(QString::number(intdocumentoid));
    m_documentoUnico = intdocumentoid;
    return true;
}

// With no single document set, the form opens normally. Otherwise only the preview is shown, and
// ok is set only when the lambda reaches its end, so the result is Rejected if it stops early.
int TFormRelatorioDocumento::exec()
{
    if (m_documentoUnico == 0)
        return TFormModelo::exec();
    bool ok = false;
    framework::ErrorHandler::run(this, [&] {
        previsualiza(TFormRelatorioCadastroDocumento::gera(*m_sessao.conexao, m_documentoUnico, m_printedAt));
        ok = true;
    });
    setResult(ok ? Accepted : Rejected);
    return result();
}

} // namespace orvel::relatorios
