// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProtocoloEncaminhamento.h"

#include "RelatorioLista.h"

#include "Connection.h"
#include "DataGrid.h"
#include "Dialogs.h"
#include "ErrorHandler.h"

#include "report/ForwardingSheet.h"
#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"
#include "report/ReportEngine.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// Lists what the session's sector sent in one calendar month, newest first. Month and year are
// matched separately with date_part, so the day of m_dtPeriodo plays no part.
const QString kSqlProcesso =
    u"select tblprocesso.intnumeroprotocolo, tbltipoassunto.strtipoassunto, viewprotocolo.strsetororigem, "
    u"viewprotocolo.strsetordestino, viewprotocolo.dtaenvio from viewprotocolo inner join tblprocesso on "
    u"tblprocesso.intprocessoid = viewprotocolo.intprocessoid inner join tbltipoassunto on "
    u"tblprocesso.inttipoassuntoid = tbltipoassunto.inttipoassuntoid where intsetororigemid = "
    u":intsetororigemid and date_part('month', dtaenvio) = :mes and date_part('year',dtaenvio) = :ano "
    u"order by dtaenvio desc"_s;

// The marked numbers travel as one bound array instead of a list spliced into the text.
const QString kSqlFolha =
    u"select tblprocesso.intnumeroprotocolo, tbltipoassunto.strtipoassunto, viewprotocolo.strsetororigem, "
    u"viewprotocolo.strsetordestino, viewprotocolo.dtaenvio from viewprotocolo inner join tblprocesso on "
    u"tblprocesso.intprocessoid = viewprotocolo.intprocessoid inner join tbltipoassunto on "
    u"tblprocesso.inttipoassuntoid = tbltipoassunto.inttipoassuntoid where intsetororigemid = "
    u":intsetororigemid and intnumeroprotocolo = any(cast(:processos as bigint[])) order by dtaenvio desc"_s;

} // namespace

TFormProtocoloEncaminhamento::TFormProtocoloEncaminhamento(QWidget *parent, framework::Sessao &sessao)
    : framework::TFormModelo(parent)
    , m_sessao(sessao)
    , m_sqlProcesso(sessao.conexao, this)
{
    setObjectName(u"FormProtocoloEncaminhamento"_s);
    setWindowTitle(u"Protocolo de Encaminhamento"_s);
    resize(860, 560);
    m_sqlProcesso.setObjectName(u"sqlProcesso"_s);
    m_sqlProcesso.setSql(kSqlProcesso);

    // The tool button is kept in m_imprimir.
    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"&Imprimir"_s, u"document-print"_s,
                               QStyle::SP_FileIcon, [this] { ImprimirClick(); });

    auto *layout = new QVBoxLayout(body());
    auto *form = new QFormLayout;
    m_dtPeriodo = new QDateEdit(body());
    m_dtPeriodo->setObjectName(u"dtPeriodo"_s);
    m_dtPeriodo->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Shows only the month name and the year in Brazilian Portuguese, matching the month-based
    // query.
    m_dtPeriodo->setDisplayFormat(u"MMMM 'de' yyyy"_s);
    m_dtPeriodo->setCalendarPopup(true);
    auto *lblPeriodo = new QLabel(u"&Período:"_s, body());
    lblPeriodo->setBuddy(m_dtPeriodo);
    form->addRow(lblPeriodo, m_dtPeriodo);

    m_txtProcesso = new QLineEdit(body());
    m_txtProcesso->setObjectName(u"txtProcesso"_s);
    auto *lblProcesso = new QLabel(u"&Localizar processo:"_s, body());
    lblProcesso->setBuddy(m_txtProcesso);
    form->addRow(lblProcesso, m_txtProcesso);
    layout->addLayout(form);

    auto *hint = new QLabel(u"{Pressione espaço para selecionar vários processos}"_s, body());
    hint->setObjectName(u"lblDica"_s);
    layout->addWidget(hint);

    m_grid = new framework::DataGrid(u"wwDBGrid1"_s, body());
    m_grid->setAccessibleName(u"Processos enviados no período"_s);
    m_grid->setQuery(&m_sqlProcesso);
    m_grid->setColumns({{u"intnumeroprotocolo"_s, 14, u"Processo"_s},
                        {u"dtaenvio"_s, 18, u"Data de Envio"_s},
                        {u"strtipoassunto"_s, 30, u"Assunto"_s},
                        {u"strsetororigem"_s, 28, u"Setor Origem"_s},
                        {u"strsetordestino"_s, 28, u"Setor Destino"_s}});
    // Several rows can be marked at once; the marks are read through markedRows and cleared with
    // clearMarks.
    m_grid->setMultiSelection(true);
    layout->addWidget(m_grid, 1);
    // Every change of selection runs onMarksChanged, which records the marks in the order they
    // were made.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onMarksChanged(); });
    // After a model reset, the stored row numbers would point at rows of the new result, so both
    // mark lists are cleared together.
    connect(m_grid->queryModel(), &QAbstractItemModel::modelReset, this, [this] {
        m_marcados.clear();
        m_linhasMarcadas.clear();
    });

    // When the query is not yet open, any date change loads the list. Otherwise the new date is
    // compared with the month and year bound by the last CarregaLista.
    connect(m_dtPeriodo, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // Only the month and the year matter: a change of day within the month reloads nothing.
        if (!m_sqlProcesso.isOpen() || date.month() != m_sqlProcesso.param(u"mes"_s).toInt()
            || date.year() != m_sqlProcesso.param(u"ano"_s).toInt())
            framework::ErrorHandler::run(this, [this] { CarregaLista(); });
    });
}

TFormProtocoloEncaminhamento::~TFormProtocoloEncaminhamento() = default;

void TFormProtocoloEncaminhamento::FormShow()
{
    // Today's date comes from the database server's now(), not from the local clock.
    data::Query agora(m_sessao.conexao);
    agora.setSql(u"select now() as dtaatual"_s);
    agora.open();
    const QDate hoje = agora.dateTimeValue(u"dtaatual"_s).date();
    // Blocking dateChanged keeps setDate from loading the list, since CarregaLista runs just
    // after; without the blocker the list would load twice.
    const QSignalBlocker block(m_dtPeriodo);
    m_dtPeriodo->setDate(hoje);
    CarregaLista();
    m_grid->setFocus();
}

void TFormProtocoloEncaminhamento::CarregaLista()
{
    const QDate periodo = m_dtPeriodo->date();
    // Close, bind the sector, month and year, then open: the parameters only take effect on a
    // fresh open().
    m_sqlProcesso.close();
    m_sqlProcesso.setParam(u"intsetororigemid"_s, m_sessao.intunidadetrabalhoid);
    m_sqlProcesso.setParam(u"mes"_s, periodo.month());
    m_sqlProcesso.setParam(u"ano"_s, periodo.year());
    m_sqlProcesso.open();
}

void TFormProtocoloEncaminhamento::txtProcessoEnter()
{
    const QString typed = m_txtProcesso->text().trimmed();
    // Records are 1-based: table row 0 is record 1. The current record is saved so it can be
    // restored after a failed search.
    const int before = m_sqlProcesso.recNo();
    bool found = false;
    if (m_sqlProcesso.isOpen()) {
        for (int row = 0; row < m_sqlProcesso.rowCount(); ++row) {
            m_sqlProcesso.setRecNo(row + 1);
            // The number is compared as text with the trimmed input, so "0042" does not match 42.
            if (m_sqlProcesso.text(u"intnumeroprotocolo"_s) == typed) {
                found = true;
                break;
            }
        }
        // On a miss, the cursor goes back to where it was, but only when there was a current
        // record.
        if (!found && before > 0)
            m_sqlProcesso.setRecNo(before);
    }
    if (!found) {
        // The message also appears when the query is not open.
        framework::Dialogs::instance().message(u"Processo não encontrado!"_s);
        m_txtProcesso->setFocus();
    }
}

void TFormProtocoloEncaminhamento::onMarksChanged()
{
    const QList<int> rows = m_grid->markedRows();
    // Rows no longer marked leave the order; newly marked ones join at its end.
    for (int i = m_linhasMarcadas.size() - 1; i >= 0; --i) {
        // Walking backwards lets removeAt drop an entry without shifting entries not yet checked.
        // The two lists are changed and cleared together, so m_marcados[i] holds the number of row
        // m_linhasMarcadas[i].
        if (!rows.contains(m_linhasMarcadas.at(i))) {
            m_linhasMarcadas.removeAt(i);
            m_marcados.removeAt(i);
        }
    }
    const int column = m_sqlProcesso.fieldIndex(u"intnumeroprotocolo"_s);
    for (int row : rows) {
        // When the column is missing (fieldIndex below 0), newly marked rows are not recorded.
        if (!m_linhasMarcadas.contains(row) && column >= 0) {
            m_linhasMarcadas.append(row);
            // Example: marking row 4 and then row 1 gives m_linhasMarcadas [4, 1] and m_marcados
            // with row 4's number first.
            m_marcados.append(m_sqlProcesso.valueAt(row, column).toLongLong());
        }
    }
}

// Repeats are dropped and the first occurrence keeps its place: [7, 3, 7] gives [7, 3]. The same
// number can sit in two rows when a process was sent more than once in the month.
QList<qlonglong> TFormProtocoloEncaminhamento::processosMarcados() const
{
    QList<qlonglong> numbers;
    for (qlonglong n : m_marcados) {
        if (!numbers.contains(n))
            numbers.append(n);
    }
    return numbers;
}

report::Document TFormProtocoloEncaminhamento::folha(const QList<qlonglong> &processos) const
{
    // Builds a PostgreSQL array literal from the numbers, e.g. [7, 3] becomes "{7,3}". kSqlFolha
    // casts it to bigint[]; ImprimirClick never passes an empty list.
    QStringList digits;
    for (qlonglong n : processos)
        digits.append(QString::number(n));
    report::MemoryRowSource rows = RelatorioLista::linhas(
        m_sessao.conexao->exec(kSqlFolha, {{u"intsetororigemid"_s, m_sessao.intunidadetrabalhoid},
                                           {u"processos"_s, QString(u"{"_s + digits.join(u',') + u"}"_s)}}));
    // Rows arrive in kSqlFolha's dtaenvio order, not in marking order.
    report::ReportEngine engine(report::ForwardingSheet::report(report::Installation::load()));
    if (m_printedAt.isValid())
        engine.setPrintedAt(m_printedAt);
    return engine.layout(rows);
}

void TFormProtocoloEncaminhamento::ImprimirClick()
{
    const QList<qlonglong> processos = processosMarcados();
    // With nothing marked, a message is shown and no query runs.
    if (processos.isEmpty()) {
        framework::Dialogs::instance().message(u"Nenhum processo foi selecionado."_s);
        return;
    }
    const report::PrintHandler handler(folha(processos));
    report::PreviewDialog preview(handler, this);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    framework::Dialogs::instance().execModal(&preview);
    // Marks are cleared only after the preview closes.
    m_grid->clearMarks();
}

bool TFormProtocoloEncaminhamento::FormKeyDown(QKeyEvent *event)
{
    // Enter in the search box finds the number instead of moving to the next control.
    if (focusWidget() == m_txtProcesso && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // ErrorHandler::run receives any exception from the search, which runs in place of the
        // usual move to the next control.
        framework::ErrorHandler::run(this, [this] { txtProcessoEnter(); });
        return true;
    }
    // The space bar marks or unmarks the current row of the list.
    if (focusWidget() == m_grid && event->key() == Qt::Key_Space && m_grid->currentIndex().isValid()) {
        const int row = m_grid->currentIndex().row();
        // Toggles the mark: a marked row becomes unmarked, and an unmarked row becomes marked.
        m_grid->setMarked(row, !m_grid->markedRows().contains(row));
        return true;
    }
    // Every other key, and these keys in other widgets, go to TFormModelo.
    return framework::TFormModelo::FormKeyDown(event);
}

} // namespace orvel::relatorios
