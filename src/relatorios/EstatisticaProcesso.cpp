// SPDX-License-Identifier: GPL-3.0-or-later
#include "EstatisticaProcesso.h"

#include "RelatorioLista.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "ErrorHandler.h"

#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// Selects the receipts into one sector within a period, leaving out rows whose
// intstatusprotocoloid is '3', ordered by employee name and then receipt date; kSqlConta uses it
// as its inner source, where grouping makes that order irrelevant to the counts.
const QString kSqlProcessos =
    u"select intprocessoid, dtarecebimento, strfuncionariodestino, intsetordestinoid from viewprotocolo "
    u"where dtarecebimento between :dtaInicial and :dtaFinal and intsetordestinoid = :intsetordestinoid "
    u"and intstatusprotocoloid <> '3' order by strfuncionariodestino asc , dtarecebimento asc"_s;

// One statement does the counting of every receipt: the name is a value of the rows, never text
// of the statement, so a name with an apostrophe counts like any other.
const QString kSqlConta =
    u"insert into tblEstatisticaProcesso (strFuncionario, intProcConcluido, intProcPendente) "
    u"select r.strfuncionariodestino, count(*) filter (where r.saiu), count(*) filter (where not r.saiu) "
    u"from (select p.strfuncionariodestino, exists (select intprotocoloid from viewprotocolo o "
    u"where o.intprocessoid = p.intprocessoid and o.intsetororigemid = p.intsetordestinoid "
    u"and o.dtaenvio >= p.dtarecebimento) as saiu from ("
    + kSqlProcessos
    + u") p) r "
      u"group by r.strfuncionariodestino"_s;

// Horizontal offsets shared by the headers and the detail fields. The "Processos" header starts at
// 120 and spans 155 + 30 - 120 = 65, covering both count columns. The name field gets 120 - 2 =
// 118, ending just before "Concluídos".
constexpr double ColServidor = 0.0;
constexpr double ColConcluidos = 120.0;
constexpr double ColPendentes = 155.0;
constexpr double ColWidth = 30.0;

} // namespace

// Imprimir runs btImprimirClick inside ErrorHandler::run, so the DatabaseError thrown for missing
// dates goes to that handler instead of leaving the Qt slot; Cancela only rejects the dialog.
TFormEstatisticaProcesso::TFormEstatisticaProcesso(QWidget *parent, framework::Sessao &sessao)
    : QDialog(parent)
    , m_sessao(sessao)
{
    setObjectName(u"FormEstatisticaProcesso"_s);
    setWindowTitle(u"Estatística de Processos"_s);
    auto *layout = new QVBoxLayout(this);
    auto *periodo = new QGroupBox(u"Período"_s, this);
    auto *form = new QFormLayout(periodo);
    m_dataInicial = new framework::DateTimePicker(u"DataInicial"_s, periodo);
    m_dataFinal = new framework::DateTimePicker(u"DataFinal"_s, periodo);
    auto *lblInicial = new QLabel(u"Data &inicial"_s, periodo);
    lblInicial->setBuddy(m_dataInicial);
    auto *lblFinal = new QLabel(u"Data &final"_s, periodo);
    lblFinal->setBuddy(m_dataFinal);
    form->addRow(lblInicial, m_dataInicial);
    form->addRow(lblFinal, m_dataFinal);
    layout->addWidget(periodo);

    auto *buttons = new QDialogButtonBox(this);
    auto *imprimir = buttons->addButton(u"&Imprimir"_s, QDialogButtonBox::AcceptRole);
    imprimir->setObjectName(u"btImprimir"_s);
    // Neither button is auto-default, so pressing Enter while a date field has focus does not
    // trigger Imprimir or Cancela.
    imprimir->setAutoDefault(false);
    auto *cancela = buttons->addButton(u"&Cancela"_s, QDialogButtonBox::RejectRole);
    cancela->setObjectName(u"btCancela"_s);
    cancela->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(imprimir, &QPushButton::clicked, this,
            [this] { framework::ErrorHandler::run(this, [this] { btImprimirClick(); }); });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEstatisticaProcesso::~TFormEstatisticaProcesso() = default;

// Each time the dialog is shown, both dates go back to today, so the default period is the current
// day and no period is kept from an earlier showing.
void TFormEstatisticaProcesso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate hoje = QDate::currentDate();
    m_dataInicial->setDate(hoje);
    m_dataFinal->setDate(hoje);
}

void TFormEstatisticaProcesso::EstatisticaProcesso()
{
    const QDate inicial = m_dataInicial->dateTime().date();
    const QDate final_ = m_dataFinal->dateTime().date();
    // Invalid dates are rejected before any table is dropped or created, so an earlier count stays
    // in place.
    if (!inicial.isValid() || !final_.isValid())
        throw data::DatabaseError(u"Informe as datas inicial e final do período."_s);
    data::Connection &db = *m_sessao.conexao;
    // The temporary table belongs to this session: made anew at each run, so a second run
    // starts from empty counts.
    db.exec(u"drop table if exists tblEstatisticaProcesso"_s);
    db.exec(u"create temporary table tblEstatisticaProcesso ( strFuncionario varchar(100), "
            u"intProcConcluido integer, intProcPendente integer)"_s);
    // For each receipt p, kSqlConta sets saiu when some protocol row of the same process has p's
    // destination sector as its origin and a dtaenvio no earlier than p's receipt. In other words,
    // the process left the sector after reaching it. Example: three receipts for one employee, two
    // sent on, give Concluídos 2 and Pendentes 1. "between" is inclusive, so the window runs from
    // 00:01:00 on the first day to 23:59:59 on the last. When the final date is before the initial
    // one, no rows match and the table stays empty.
    db.exec(kSqlConta, {{u"dtaInicial"_s, QDateTime(inicial, QTime(0, 1, 0))},
                        {u"dtaFinal"_s, QDateTime(final_, QTime(23, 59, 59))},
                        {u"intsetordestinoid"_s, m_sessao.intunidadetrabalhoid}});
}

// Reads the temporary table that EstatisticaProcesso creates, so that must already have run on the
// same connection.
report::Document TFormEstatisticaProcesso::relatorio() const
{
    const report::Installation installation = report::Installation::load();
    report::Report r;
    report::StandardPage::apply(r, installation, u"ESTATÍSTICA DE PROCESSOS POR SERVIDOR"_s);
    const report::FontSpec bold = r.font.withBold();
    const QString periodo = u"Período: "_s + m_dataInicial->dateTime().date().toString(u"dd/MM/yyyy"_s)
                            + u" a "_s + m_dataFinal->dateTime().date().toString(u"dd/MM/yyyy"_s);
    // Inside the 20-high title band: the period at y 1, "Processos" at 8 above the two count
    // columns, the column headings at 13, and a rule at 19 that closes the band.
    r.titleBand.height = 20;
    r.titleBand.add(
        report::ReportItem::label(periodo, ColServidor, 1.0).named(u"lbPeriodo"_s).withFont(bold));
    r.titleBand.add(
        report::ReportItem::label(u"Processos"_s, ColConcluidos, 8.0, ColPendentes + ColWidth - ColConcluidos)
            .withAlignment(Qt::AlignHCenter)
            .withFont(bold));
    r.titleBand.add(report::ReportItem::label(u"Servidor"_s, ColServidor, 13.0).withFont(bold));
    r.titleBand.add(report::ReportItem::label(u"Concluídos"_s, ColConcluidos, 13.0, ColWidth)
                        .withAlignment(Qt::AlignRight)
                        .withFont(bold));
    r.titleBand.add(report::ReportItem::label(u"Pendentes"_s, ColPendentes, 13.0, ColWidth)
                        .withAlignment(Qt::AlignRight)
                        .withFont(bold));
    r.titleBand.add(report::ReportItem::rule(0, 19.0, 0, 0.5));
    r.detail.height = 5.5;
    // Clip cuts long names at the 118 width so they never run into the count columns.
    r.detail.add(report::ReportItem::dataField(u"strfuncionario"_s, ColServidor, 0.8, ColConcluidos - 2)
                     .withFit(report::TextFit::Clip));
    r.detail.add(report::ReportItem::dataField(u"intprocconcluido"_s, ColConcluidos, 0.8, ColWidth)
                     .withAlignment(Qt::AlignRight));
    r.detail.add(report::ReportItem::dataField(u"intprocpendente"_s, ColPendentes, 0.8, ColWidth)
                     .withAlignment(Qt::AlignRight));

    // The table was created with mixed-case unquoted names, which PostgreSQL folds to lowercase;
    // this is why the data fields above ask for "strfuncionario", "intprocconcluido" and
    // "intprocpendente".
    report::MemoryRowSource rows = RelatorioLista::linhas(
        m_sessao.conexao->exec(u"select * from tblEstatisticaProcesso order by strFuncionario"_s));
    report::ReportEngine engine(r);
    // m_printedAt changes only through setPrintedAt; while it is unset, the engine keeps its own
    // printed-at time.
    if (m_printedAt.isValid())
        engine.setPrintedAt(m_printedAt);
    return engine.layout(rows);
}

void TFormEstatisticaProcesso::btImprimirClick()
{
    // Counting runs before the report is built, so an exception here stops everything before any
    // preview opens.
    EstatisticaProcesso();
    const report::PrintHandler handler(relatorio());
    report::PreviewDialog preview(handler, this);
    // The preview opens maximized and modal through Dialogs; the handler and the preview last only
    // until it closes.
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    framework::Dialogs::instance().execModal(&preview);
}

} // namespace orvel::relatorios
