// SPDX-License-Identifier: GPL-3.0-or-later
#include "Relatorios.h"

#include "RelatorioLista.h"
#include "RelatorioProcesso.h"

#include "CommandRegistry.h"
#include "Connection.h"
#include "DateTimePicker.h"
#include "Dialogs.h"
#include "Directory.h"
#include "ErrorHandler.h"
#include "LookupCombo.h"
#include "Result.h"

#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// One row of the report tree: its nesting level, its UTF-8 title and its report code. A row's
// parent is the nearest earlier row one level up, so the order of kNos fixes the tree's shape. The
// code is the key that filtrosDoCodigo, definicao and gera switch on.
struct No
{
    // Zero puts the row at the top of the tree. Any other level may be at most one more than the
    // previous row's level, because the constructor looks the parent up with
    // parents.at(profundidade - 1).
    int profundidade;
    // Stored as a UTF-8 literal and converted with QString::fromUtf8, so accented titles such as
    // "Diária" display correctly.
    const char *titulo;
    // A child's code is its parent's code with one more digit, as in 7, 71, 711. definicao relies
    // on this when it uses codigo / 10 and codigo % 10 to pick the family and variant of the
    // received/sent and statistics reports.
    int codigo;
};

// The tree of reports in display order; a node's position is its index here.
const No kNos[] = {
    {0, "Ficha Completa", 1},
    {0, "Tempo de Vida", 2},
    {1, "Nos Setores", 21},
    {1, "Através dos Setores", 22},
    {1, "Setor de Auditoria", 23},
    {0, "Recebidos", 3},
    {1, "Por Setor de envio", 31},
    {1, "Por Setor de destino", 32},
    {1, "Por Setor de envio e destino", 33},
    {0, "Enviados", 4},
    {1, "Por Setor de envio", 41},
    {1, "Por Setor de destino", 42},
    {1, "Por Setor de envio e destino", 43},
    {0, "Processos a cadastrar por setor", 5},
    {0, "Processos a receber por setor", 6},
    {0, "Movimentação por Setor", 9},
    {1, "Com Prazo", 91},
    {1, "Distribuído para juiz-corregedor", 92},
    {0, "Estatísticas", 7},
    {1, "Diária", 71},
    {2, "Geral", 711},
    {2, "Setor específico", 712},
    {1, "Status do Processo", 72},
    {2, "Geral", 721},
    {2, "Setor específico", 722},
    {1, "Tipo de Assunto", 73},
    {2, "Geral", 731},
    {2, "Setor específico", 732},
    {2, "Assunto Específico", 733},
    {1, "Tipo de Documento", 74},
    {2, "Geral", 741},
    {2, "Setor específico", 742},
    {1, "Mensal", 75},
    {2, "Geral", 751},
    {2, "Por Setor", 752},
    {1, "Distribuição interna", 78},
    {2, "Por funcionário - simples", 781},
    {2, "Por funcionário - detalhado", 782},
    {1, "Controle de Processos", 76},
    {1, "Produtividade por Assessor", 77},
    {0, "Status", 8},
    {1, "Geral", 81},
    {1, "Por Setor", 82},
    {0, "Processos por Setor", 10},
};

// The item data role that holds each tree node's report code. UserRole + 1 keeps it apart from the
// display roles that QTreeWidget uses itself.
constexpr int CodigoRole = Qt::UserRole + 1;
// The sector code fixed for report 23. ListaChange and FormShow write it into both the sector code
// edit and the sector combo.
constexpr int AuditoriaSetor = 1325;

// All three sector lookups share this SQL, but each has its own query object so each combo is
// bound to a dataset of its own.
const QString kSqlSetor = u"SELECT * from viewsetor order by strsetor"_s;

// "Nos Setores" and "Setor de Auditoria": open processes with the days since their last receipt.
QString sqlDias(bool auditoria)
{
    // intDiasAtraso is the number of days from the latest receipt to today, cast to varchar. When
    // a process has never been received, Max(dtaRecebimento) is null and coalesce puts the message
    // text in its place; the cast lets both branches share one column type.
    QString sql = u"select intnumeroprotocolo, strorgao, strsetordestino, strsetororigem, "
                  u"tblmovimentacao.dtamovimentacao,tbltipoassunto.strtipoassunto, "
                  u"coalesce(Cast( (current_date - cast(Max(dtaRecebimento) as date) ) as varchar), "
                  u"'Processo não recebido.') as intDiasAtraso"_s;
    // The audit variant adds a deadline column, dtafinal, which is the movement date plus 72
    // hours.
    if (auditoria)
        sql += u", (tblmovimentacao.dtamovimentacao + interval '72 hours') as dtafinal"_s;
    // The WHERE clause joins the process view, its movements, the movement references and the
    // subject type, and filters on fixed status ids. It ends with a space so the sector clause or
    // GROUP BY can follow it directly.
    sql += u" from viewprocesso, tblmovimentacao,tblprocessoreferencia, tbltipoassunto where "
           u"intStatusProtocoloId <> 3 and intStatusProcessoId = 1 and "
           u"tblmovimentacao.intprocessoid=viewprocesso.intprocessoid and "
           u"tblprocessoreferencia.intmovimentacaoid = tblmovimentacao.intmovimentacaoid and "
           u"viewprocesso.inttipoassuntoid = tbltipoassunto.inttipoassuntoid "_s;
    // Because Max() is an aggregate, every other selected column must appear in GROUP BY. The
    // audit branch also limits rows to the destination sector bound to :intsetorid.
    if (auditoria)
        sql +=
            u"and intsetordestinoid =:intsetorid group by intNumeroProtocolo, strOrgao, "
            u"strsetordestino,strsetororigem,tblmovimentacao.dtamovimentacao,tbltipoassunto.strtipoassunto "_s;
    else
        sql += u"group by intNumeroProtocolo, strOrgao,strsetororigem, tblmovimentacao.dtamovimentacao,"
               u"tbltipoassunto.strtipoassunto,strsetordestino "_s;
    // Keeps rows whose days since the latest receipt are at least :qtdias, and also rows never
    // received. With qtdias 5, a process last received 3 days ago is dropped and one never
    // received is kept.
    sql += u"having (current_date - cast(Max(dtaRecebimento) as date) ) >=:qtdias or "
           u"(current_date - cast(Max(dtaRecebimento) as date) ) is null order by "_s;
    // The audit report groups by origin sector and the other report by destination sector, so the
    // first sort key has to match that group field for each group's rows to stay together.
    sql += auditoria ? u"strsetororigem"_s : u"strsetordestino"_s;
    // Within a sector, the processes waiting longest come first, then órgão and protocol number
    // break ties.
    sql += u",(current_date - cast(Max(dtaRecebimento) as date) ) desc, strOrgao desc, intNumeroProtocolo"_s;
    return sql;
}

// The party of a process line: an external party or an employee.
const QString kParte =
    u" case when (tblProcessoRequerente.intrequerenteid != 0) THEN tblrequerente.strrequerente "
    u"when (tblProcessoRequerente.intMatriculaId != 0) THEN tblFuncionario.strFuncionario "
    u"END AS strRequerente"_s;
// These are left joins, so a process without a requester row still appears, with strRequerente
// null. The CASE in kParte has no ELSE, so it also gives null when both ids are 0. The text starts
// and ends with a space so it can be spliced between other SQL fragments.
const QString kJuncoesParte =
    u" left join tblprocessorequerente on tblProcesso.intprocessoid = tblprocessorequerente.intprocessoid "
    u"left join tblFuncionario on tblprocessorequerente.intmatriculaid = tblfuncionario.intmatriculaid "
    u"left join tblrequerente on tblprocessorequerente.intrequerenteid = tblrequerente.intrequerenteid "_s;

} // namespace

// Builds the Print button, the report tree on the left and the filter grid on the right. Every
// filter's label and widgets are recorded in m_filtros under their Filtro flag, so mostraFiltros
// can show or hide them as one unit. All lookup queries run on sessao.conexao except the employee
// query, which uses sessao.adoConexao. The constructor ends by selecting the first node so the
// filters match it from the start.
TFormRelatorios::TFormRelatorios(QWidget *parent, framework::Sessao &sessao)
    : framework::TFormModelo(parent)
    , m_sessao(sessao)
    , m_sqlSetorOrigem(sessao.conexao, this)
    , m_sqlSetorDestino(sessao.conexao, this)
    , m_sqlSetor(sessao.conexao, this)
    , m_sqlOrgao(sessao.conexao, this)
    , m_sqlTipoAssunto(sessao.conexao, this)
    , m_sqlTipoMovimentacao(sessao.conexao, this)
    , m_sqlFuncionario(sessao.adoConexao, this)
{
    setObjectName(u"FormRelatorios"_s);
    setWindowTitle(u"Relatórios"_s);
    resize(900, 560);
    // The Print button runs ImprimirClick. ListaChange enables it only for nodes that have a
    // report.
    m_imprimir = addToolButton(ToolBar2(), u"Imprimir"_s, u"Im&primir"_s, u"document-print"_s,
                               QStyle::SP_FileIcon, [this] { ImprimirClick(); });

    auto *split = new QHBoxLayout(body());
    m_lista = new QTreeWidget(body());
    m_lista->setObjectName(u"Lista"_s);
    m_lista->setAccessibleName(u"Relatórios"_s);
    m_lista->setHeaderHidden(true);
    m_lista->setMinimumWidth(280);
    // parents[d] holds the latest item created at depth d. A new row of depth n hangs under
    // parents[n - 1].
    QList<QTreeWidgetItem *> parents;
    for (const No &no : kNos) {
        // Depth-0 rows are added directly to the tree. Deeper rows get their parent from the
        // stack.
        QTreeWidgetItem *item = no.profundidade == 0 ? new QTreeWidgetItem(m_lista)
                                                     : new QTreeWidgetItem(parents.at(no.profundidade - 1));
        item->setText(0, QString::fromUtf8(no.titulo));
        item->setData(0, CodigoRole, no.codigo);
        // Trimming the stack to the row's depth drops stale deeper entries before the row itself
        // is pushed. Example: after "Estatísticas" (0), "Diária" (1) and "Geral" (2) the stack is
        // [Estatísticas, Diária, Geral]. "Setor específico" (2) trims it to two entries and so
        // lands under "Diária". "Status do Processo" (1) then trims it to [Estatísticas].
        parents.resize(no.profundidade);
        parents.append(item);
    }
    m_lista->expandAll();
    split->addWidget(m_lista);

    auto *right = new QWidget(body());
    auto *grid = new QGridLayout(right);
    // Column 2 holds the sector and lookup combos, so it takes the spare width. Column 1 holds the
    // short code edits and spin boxes.
    grid->setColumnStretch(2, 1);
    split->addWidget(right, 1);
    // Shared row counter. Each section below takes the next row, so the order of the sections here
    // is the order on screen. The lookup lambda captures the counter by reference and advances it
    // too.
    int row = 0;

    // The buddy makes the label's "&" mnemonic move focus to the widget.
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
    // The "à" label between the two pickers is the buddy of the final date, so its mnemonic
    // focuses the end of the period.
    auto *labelA = label(u"à"_s, u"Label4"_s, m_dataFinal);
    periodoLayout->addWidget(m_dataInicial);
    periodoLayout->addWidget(labelA);
    periodoLayout->addWidget(m_dataFinal);
    periodoLayout->addStretch();
    auto *labelData = label(u"Período &de"_s, u"LabelData"_s, m_dataInicial);
    grid->addWidget(labelData, row, 0);
    // The two pickers sit in one container spanning columns 1 and 2.
    grid->addWidget(periodo, row++, 1, 1, 2);
    // Registering the container rather than each picker lets one setVisible call hide the whole
    // period.
    m_filtros[Periodo] = {labelData, periodo};

    // The setSql calls must come before addSectorPair binds the queries to combos, and before the
    // queries are opened further down.
    m_sqlSetorOrigem.setSql(kSqlSetor);
    m_sqlSetorDestino.setSql(kSqlSetor);
    m_sqlSetor.setSql(kSqlSetor);
    // addSectorPair fills m_intsetororigem and m_intsetororigemid through its reference
    // parameters. The post-increment gives each pair its own row.
    addSectorPair(right, u"Setor &Origem:"_s, u"LabelSetorOrigem"_s, u"intsetororigem"_s,
                  u"intsetororigemid"_s, m_intsetororigem, m_intsetororigemid, &m_sqlSetorOrigem, row++);
    // addSectorPair does not return its label, so the label is found again by the object name just
    // passed in. The two names must stay equal, or the label would not be registered with the
    // filter.
    m_filtros[Origem] = {findChild<QLabel *>(u"LabelSetorOrigem"_s), m_intsetororigem, m_intsetororigemid};
    addSectorPair(right, u"Setor D&estino:"_s, u"LabelSetorDestino"_s, u"intsetordestino"_s,
                  u"intsetordestinoid"_s, m_intsetordestino, m_intsetordestinoid, &m_sqlSetorDestino, row++);
    m_filtros[Destino] = {findChild<QLabel *>(u"LabelSetorDestino"_s), m_intsetordestino,
                          m_intsetordestinoid};
    addSectorPair(right, u"&Setor:"_s, u"LabelSetor"_s, u"intsetor"_s, u"intsetorid"_s, m_intsetor,
                  m_intsetorid, &m_sqlSetor, row++);
    m_filtros[Setor] = {findChild<QLabel *>(u"LabelSetor"_s), m_intsetor, m_intsetorid};

    // Free text: processoEscolhido parses it as a number when a report needs a process.
    m_intNumeroProtocolo = new QLineEdit(right);
    m_intNumeroProtocolo->setObjectName(u"intNumeroProtocolo"_s);
    auto *labelNum = label(u"&Num. Processo:"_s, u"LabelNumProcesso"_s, m_intNumeroProtocolo);
    grid->addWidget(labelNum, row, 0);
    grid->addWidget(m_intNumeroProtocolo, row++, 1, 1, 2);
    m_filtros[NumProcesso] = {labelNum, m_intNumeroProtocolo};

    // Shared setup for a single lookup filter. It sets the query's SQL, creates a combo keyed on
    // `key` and showing `display`, labels it, places it on the next grid row, registers label and
    // combo under `filtro`, and returns the combo.
    auto lookup = [&](data::Query &query, const QString &sql, const QString &name, const QString &key,
                      const QString &display, const QString &caption, const QString &labelName,
                      Filtro filtro) {
        query.setSql(sql);
        auto *combo = new framework::LookupCombo(name, right);
        combo->setLookup(&query, key, display);
        auto *l = label(caption, labelName, combo);
        grid->addWidget(l, row, 0);
        grid->addWidget(combo, row++, 1, 1, 2);
        m_filtros[filtro] = {l, combo};
        return combo;
    };
    // The órgão chosen here is used together with the typed number to find a process in
    // processoEscolhido.
    m_intOrgaoId = lookup(m_sqlOrgao, u"SELECT * from tblorgao order by strorgao"_s, u"intOrgaoId"_s,
                          u"intorgaoid"_s, u"strorgao"_s, u"Ó&rgão:"_s, u"LabelOrgao"_s, Orgao);
    m_inttipoassuntoid = lookup(m_sqlTipoAssunto, u"SELECT * from tbltipoassunto order by strtipoassunto"_s,
                                u"inttipoassuntoid"_s, u"inttipoassuntoid"_s, u"strtipoassunto"_s,
                                u"Tipo &Assunto:"_s, u"LabelAssunto"_s, Assunto);
    m_IntTipoMovimentacaoId =
        lookup(m_sqlTipoMovimentacao, u"SELECT * from tbltipomovimentacao order by strtipomovimentacao"_s,
               u"IntTipoMovimentacaoId"_s, u"inttipomovimentacaoid"_s, u"strtipomovimentacao"_s,
               u"&Tipo Movim :"_s, u"Label5"_s, TipoMovimentacao);

    // The range allows zero and negative values, but confere refuses any value up to 0 while this
    // field is visible.
    m_intDias = new QSpinBox(right);
    m_intDias->setObjectName(u"intDias"_s);
    m_intDias->setRange(-99999, 99999);
    auto *labelDias = label(u"D&ias:"_s, u"LabelDias"_s, m_intDias);
    grid->addWidget(labelDias, row, 0);
    grid->addWidget(m_intDias, row++, 1);
    m_filtros[Dias] = {labelDias, m_intDias};

    // A date edit that shows only the year. definicao reads just date().year() from it.
    m_intAno = new QDateEdit(right);
    m_intAno->setObjectName(u"intAno"_s);
    m_intAno->setDisplayFormat(u"yyyy"_s);
    auto *labelAno = label(u"A&no:"_s, u"LabelAno"_s, m_intAno);
    grid->addWidget(labelAno, row, 0);
    grid->addWidget(m_intAno, row++, 1);
    m_filtros[Ano] = {labelAno, m_intAno};

    m_sqlFuncionario.setSql(
        u"select 0 as intmatriculaid, 'TODOS' as strfuncionario, 0 as intunidadetrabalhoid union select "
        u"intmatriculaid, strfuncionario, intunidadetrabalhoid from vw_funcionario where "
        u"intunidadetrabalhoid "
        u"= :intunidadetrabalhoid order by strfuncionario asc"_s);
    m_intMatriculaId = new framework::LookupCombo(u"intMatriculaId"_s, right);
    // Unlike the other lookups, this combo describes its display column with a width and a
    // caption.
    m_intMatriculaId->setLookup(&m_sqlFuncionario, u"intmatriculaid"_s,
                                {{u"strfuncionario"_s, 50, u"Nome do Funcionário"_s}});
    m_labelFuncionario = label(u"&Funcionário:"_s, u"LabelFuncionario"_s, m_intMatriculaId);
    grid->addWidget(m_labelFuncionario, row, 0);
    grid->addWidget(m_intMatriculaId, row++, 1, 1, 2);
    m_filtros[Funcionario] = {m_labelFuncionario, m_intMatriculaId};

    // Hidden until ImprimirClick shows it while a report is being generated.
    m_aviso = new QLabel(u"Gerando o relatório..."_s, right);
    m_aviso->setObjectName(u"lbAvisoRelatorio"_s);
    grid->addWidget(m_aviso, row++, 0, 1, 3);
    // The stretch row after the last filter keeps the filters packed at the top of the panel.
    grid->setRowStretch(row, 1);
    m_aviso->hide();

    // The lists of the filters.
    for (data::Query *q : {&m_sqlSetorOrigem, &m_sqlSetorDestino, &m_sqlSetor, &m_sqlOrgao, &m_sqlTipoAssunto,
                           &m_sqlTipoMovimentacao})
        q->open();
    // The employee list needs the second connection and the session's unit as its parameter, so it
    // is opened only when that connection exists. The open goes through ErrorHandler::run instead
    // of being called directly.
    if (m_sessao.adoConexao) {
        m_sqlFuncionario.setParam(u"intunidadetrabalhoid"_s, m_sessao.intunidadetrabalhoid);
        framework::ErrorHandler::run(this, [this] { m_sqlFuncionario.open(); });
    }
    // Both ends of the period start at today, so the default period is a single day: inicio()
    // gives 00:00:00 and fim() gives 23:59:59 of that day.
    const QDate hoje = QDate::currentDate();
    m_dataInicial->setDate(hoje);
    m_dataFinal->setDate(hoje);
    m_intAno->setDate(hoje);

    // Changing the node re-runs ListaChange through ErrorHandler::run, which updates the title,
    // the visible filters and the Print button.
    connect(m_lista, &QTreeWidget::currentItemChanged, this,
            [this] { framework::ErrorHandler::run(this, [this] { ListaChange(); }); });
    // ListaChange is also called directly after selecting the first node. It only sets widget
    // state, so running it twice leaves the same result, and the filters are in place before the
    // constructor returns.
    m_lista->setCurrentItem(m_lista->topLevelItem(0));
    ListaChange();
}

TFormRelatorios::~TFormRelatorios() = default;

// Creates a sector code edit and a sector combo on one grid row and keeps them in step in both
// directions. The new widgets are handed back through the reference parameters. The parent's
// layout must be a QGridLayout, because static_cast does not check the type.
void TFormRelatorios::addSectorPair(QWidget *parent, const QString &label, const QString &labelName,
                                    const QString &editName, const QString &comboName, QLineEdit *&edit,
                                    framework::LookupCombo *&combo, data::Query *query, int row)
{
    auto *grid = static_cast<QGridLayout *>(parent->layout());
    edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    edit->setAccessibleName(u"Código do setor"_s);
    edit->setToolTip(u"Código do setor"_s);
    // About ten digit widths plus 12 pixels of margin, so a sector code fits without the edit
    // taking space from the combo.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u"0"_s) * 10 + 12);
    combo = new framework::LookupCombo(comboName, parent);
    // The combo's key is the intsetorid column, and it shows strsetor in a 60-wide column
    // captioned "Setor".
    combo->setLookup(query, u"intsetorid"_s, {{u"strsetor"_s, 60, u"Setor"_s}});
    auto *l = new QLabel(label, parent);
    l->setObjectName(labelName);
    // The label focuses the code edit, and the tab order moves from the edit to the combo.
    l->setBuddy(edit);
    grid->addWidget(l, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(combo, row, 2);
    setTabOrder(edit, combo);
    // Leaving the code with text in it chooses that sector; choosing a sector writes its code.
    QLineEdit *e = edit;
    // Local copies let the lambdas hold the widget pointers themselves rather than the reference
    // parameters.
    framework::LookupCombo *c = combo;
    connect(e, &QLineEdit::editingFinished, this, [e, c] {
        // An empty field does nothing, and so does text equal to the combo's value. That second
        // check stops a loop: choosing in the combo writes the key into the edit, and leaving the
        // edit must not set the same value again.
        const QString typed = e->text().trimmed();
        if (!typed.isEmpty() && typed != c->value())
            c->setValue(typed);
    });
    // Each time the combo's key changes, it is copied into the code edit.
    connect(c, &framework::LookupCombo::valueChanged, this, [e](const QString &key) { e->setText(key); });
}

// Presets the origin and destination sectors to the session's unit, setting both the edit text and
// the combo value, since the combos take string keys. When the current node is 23, it also writes
// the fixed audit sector again.
void TFormRelatorios::FormShow()
{
    const QString setor = QString::number(m_sessao.intunidadetrabalhoid);
    for (auto [edit, combo] : {std::pair{m_intsetororigem, m_intsetororigemid},
                               std::pair{m_intsetordestino, m_intsetordestinoid}}) {
        edit->setText(setor);
        combo->setValue(setor);
    }
    if (codigo() == 23) {
        m_intsetor->setText(QString::number(AuditoriaSetor));
        m_intsetorid->setValue(QString::number(AuditoriaSetor));
    }
}

// Selects the node at a pre-order position. The tree was built in kNos order, so position i is
// kNos[i]; position 2, for example, is "Nos Setores". A position past the last node leaves the
// selection unchanged.
void TFormRelatorios::selecionaPosicao(int posicao)
{
    int i = 0;
    for (QTreeWidgetItemIterator it(m_lista); *it; ++it, ++i) {
        if (i == posicao) {
            m_lista->setCurrentItem(*it);
            return;
        }
    }
}

// Returns 0 when no node is current. filtrosDoCodigo maps 0 to no filters and definicao maps it to
// no report.
int TFormRelatorios::codigo() const
{
    const QTreeWidgetItem *item = m_lista->currentItem();
    return item ? item->data(0, CodigoRole).toInt() : 0;
}

// Maps a report code to the OR of the Filtro flags its report reads, so each flag must be a
// distinct bit. Codes 1 and 22 both take a process number and órgão because both resolve a process
// id through processoEscolhido.
int TFormRelatorios::filtrosDoCodigo(int codigo)
{
    switch (codigo) {
    case 1:
    case 22: return NumProcesso | Orgao;
    case 21: return Dias;
    case 23: return Dias | Setor;
    case 3:
    case 4:
    case 711:
    case 721:
    case 731:
    case 741:
    case 751:
    case 81: return Periodo;
    case 31:
    case 41: return Periodo | Origem;
    case 32:
    case 42:
    case 5:
    case 6:
    case 712:
    case 722:
    case 732:
    case 742:
    case 752:
    case 82: return Periodo | Destino;
    case 33:
    case 43: return Periodo | Origem | Destino;
    case 9:
    case 91:
    case 92: return Periodo | Origem | TipoMovimentacao;
    case 733: return Periodo | Assunto;
    case 76:
    case 77: return Periodo | Funcionario;
    case 781:
    case 782: return Funcionario;
    case 10: return Ano;
    default: return 0; // a group of reports
    }
}

// For every registered filter, shows all of its widgets when its bit is set in `filtros` and hides
// them otherwise. The masked int converts to bool for setVisible.
void TFormRelatorios::mostraFiltros(int filtros)
{
    for (auto it = m_filtros.cbegin(); it != m_filtros.cend(); ++it)
        for (QWidget *w : it.value())
            w->setVisible(filtros & it.key());
}

// The title holds one level of parent at most. Code 711 gives "Relatórios - Diária - Geral", and
// its grandparent "Estatísticas" does not appear.
void TFormRelatorios::ListaChange()
{
    const QTreeWidgetItem *item = m_lista->currentItem();
    if (!item)
        return;
    QString titulo = u"Relatórios - "_s;
    if (item->parent())
        titulo += item->parent()->text(0) + u" - "_s;
    titulo += item->text(0);
    setWindowTitle(titulo);

    const int code = codigo();
    const int filtros = filtrosDoCodigo(code);
    mostraFiltros(filtros);
    // Group nodes, meaning every code that filtrosDoCodigo maps to 0, cannot be printed.
    m_imprimir->setEnabled(filtros != 0);
    // Report 23 disables the sector widgets, so they are enabled again on every change before 23's
    // own case runs. Otherwise, leaving node 23 would keep them locked.
    m_intsetor->setEnabled(true);
    m_intsetorid->setEnabled(true);
    if (code == 21 || code == 23)
        m_intDias->setFocus();
    if (code == 23) {
        // The audit sector is fixed.
        m_intsetor->setText(QString::number(AuditoriaSetor));
        m_intsetorid->setValue(QString::number(AuditoriaSetor));
        m_intsetor->setEnabled(false);
        m_intsetorid->setEnabled(false);
    }
    if (code == 77 || code == 781 || code == 782)
        m_intMatriculaId->setValue(u"0"_s);
    // mostraFiltros has just shown the employee label, so for 781 and 782 only the label is hidden
    // here and the combo stays visible.
    if (code == 781 || code == 782)
        m_labelFuncionario->hide();
}

// Two dd/MM/yyyy dates joined by " a ". definicao builds its own variant, periodoA, joined by " à
// ".
QString TFormRelatorios::textoPeriodo() const
{
    return m_dataInicial->dateTime().date().toString(u"dd/MM/yyyy"_s) + u" a "_s
           + m_dataFinal->dateTime().date().toString(u"dd/MM/yyyy"_s);
}

// The first instant of the start day, used as the lower bound of the period.
QDateTime TFormRelatorios::inicio() const
{
    return QDateTime(m_dataInicial->dateTime().date(), QTime(0, 0, 0));
}

// 23:59:59 on the final day, so a BETWEEN on datetime columns covers that whole day up to its last
// second.
QDateTime TFormRelatorios::fim() const
{
    return QDateTime(m_dataFinal->dateTime().date(), QTime(23, 59, 59));
}

// Checks only the filters that are visible, in a fixed order. The first failure shows its message,
// moves focus to the widget to correct and returns false. isHidden reflects the explicit hides
// made by mostraFiltros. The period, the audit sector, the year and the employee are not checked
// here.
bool TFormRelatorios::confere()
{
    framework::Dialogs &dialogs = framework::Dialogs::instance();
    auto falha = [&](const QString &message, QWidget *focus) {
        dialogs.message(message);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (!m_intDias->isHidden() && m_intDias->value() <= 0)
        return falha(u"Você deve preencher a quantidade de dias maior que 0."_s, m_intDias);
    // For a missing sector, focus goes to the code edit rather than the combo, since that is where
    // a code is typed.
    if (!m_intsetororigemid->isHidden() && m_intsetororigemid->value().isEmpty())
        return falha(u"Você deve escolher um setor de origem."_s, m_intsetororigem);
    if (!m_intsetordestinoid->isHidden() && m_intsetordestinoid->value().isEmpty())
        return falha(u"Você deve escolher um setor de destino."_s, m_intsetordestino);
    if (!m_inttipoassuntoid->isHidden() && m_inttipoassuntoid->value().isEmpty())
        return falha(u"Você deve escolher um tipo de assunto."_s, m_inttipoassuntoid);
    if (!m_intNumeroProtocolo->isHidden() && m_intNumeroProtocolo->text().trimmed().isEmpty())
        return falha(u"Você deve escolher um processo."_s, m_intNumeroProtocolo);
    if (!m_intOrgaoId->isHidden() && m_intOrgaoId->value().isEmpty())
        return falha(u"Você deve escolher um órgão."_s, m_intOrgaoId);
    // A movement report needs its type (the statement is made for one type).
    if (!m_IntTipoMovimentacaoId->isHidden() && m_IntTipoMovimentacaoId->value().isEmpty())
        return falha(u"Você deve escolher um tipo de movimentação."_s, m_IntTipoMovimentacaoId);
    return true;
}

// Resolves the typed protocol number and the chosen órgão to a process id. It returns 0 when the
// text does not parse or when no row matches, and it takes the first row when several match. An
// empty órgão converts to 0 through toInt.
qlonglong TFormRelatorios::processoEscolhido()
{
    bool ok = false;
    const qlonglong numero = m_intNumeroProtocolo->text().trimmed().toLongLong(&ok);
    if (!ok)
        return 0; // a number that is no number finds no process: the report prints nothing
    const data::Result r = m_sessao.conexao->exec(
        u"SELECT intProcessoId FROM viewProcesso WHERE intNumeroProtocolo = :intNumeroProtocolo AND "
        u"intOrgaoId = :intOrgaoId"_s,
        {{u"intNumeroProtocolo"_s, numero}, {u"intOrgaoId"_s, m_intOrgaoId->value().toInt()}});
    return r.rowCount() > 0 ? r.value(0, 0).toLongLong() : 0;
}

// The print flow: validate, resolve the process when the report uses one, show the notice, build
// the document, hide the notice, and then either say nothing, report "not available", or open the
// preview.
void TFormRelatorios::ImprimirClick()
{
    if (!confere())
        return;
    // Reset so a process resolved for an earlier report is not reused. gera resolves it again
    // whenever it is still 0.
    m_processo = 0;
    if (!m_intNumeroProtocolo->isHidden())
        m_processo = processoEscolhido();
    m_aviso->show();
    // Lets the notice paint before the long query runs, while excluding user input so clicks
    // cannot reach the form during generation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::optional<report::Document> document;
    try {
        document = gera(codigo());
    } catch (...) {
        m_aviso->hide();
        if (codigo() == 733)
            return; // this report has always kept its failures to itself
        throw;
    }
    m_aviso->hide();
    // An empty Document is what gera returns after it has already told the user there were no
    // rows.
    if (document && document->pages.empty())
        return; // nothing to show, and the clerk was told
    // No document at all means definicao has no list for this code.
    if (!document) {
        framework::Dialogs::instance().message(framework::CommandRegistry::notAvailableMessage(),
                                               framework::Dialogs::applicationTitle(),
                                               framework::Dialogs::Icon::Information);
        return;
    }
    previsualiza(*document);
}

// The handler lives on the stack, and the preview only receives a reference to it. Both stay alive
// until execModal returns, because they share this block.
void TFormRelatorios::previsualiza(const report::Document &document)
{
    const report::PrintHandler handler(document);
    report::PreviewDialog preview(handler, this);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    framework::Dialogs::instance().execModal(&preview);
}

// Builds the document for a code. Code 1 goes to the process sheet. Every other code gets its
// definition from definicao and its rows from a query. Returns nullopt for codes without a report.
std::optional<report::Document> TFormRelatorios::gera(int codigo)
{
    // This also resolves the process when gera is reached without going through ImprimirClick.
    if (!m_intNumeroProtocolo->isHidden() && m_processo == 0)
        m_processo = processoEscolhido();
    if (codigo == 1) {
        // A number not found for the órgão leaves no process: the sheet prints no lines.
        TFormRelatorioProcesso ficha(this, m_sessao);
        // The sheet gets the same m_printedAt value that the list reports receive.
        ficha.setPrintedAt(m_printedAt);
        return ficha.gera(m_processo);
    }
    std::optional<RelatorioLista> r = definicao(codigo);
    if (!r)
        return std::nullopt;
    // Code 5 has no SQL in its definition. Its rows come from legacyProtocols on the second
    // connection, using the destination sector and the period. All other codes run r->sql with
    // r->params on the main connection.
    const data::Result rows =
        codigo == 5
            ? m_sessao.adoConexao->legacyProtocols(m_intsetordestinoid->value().toInt(), inicio(), fim())
            : m_sessao.conexao->exec(r->sql, r->params);
    // Only 76 and 77 announce an empty result, and they then return an empty Document, which
    // ImprimirClick treats as nothing to preview. Other codes pass empty rows to
    // RelatorioLista::gera.
    if ((codigo == 76 || codigo == 77) && rows.rowCount() == 0) {
        framework::Dialogs::instance().message(u"Nenhum registro encontrado."_s);
        return report::Document{};
    }
    return r->gera(rows, m_printedAt);
}

// Shared setup for the distribution reports 76, 77, 781 and 782. An employee counts as chosen when
// the combo value is neither empty nor "0". Otherwise the queries filter on the session's unit.
// Example: value "0" selects intsetorid = intunidadetrabalhoid.
std::optional<RelatorioLista> TFormRelatorios::distribuicao(int codigo, RelatorioLista &r)
{
    const QString funcionario = m_intMatriculaId->value();
    const bool escolhido = !funcionario.isEmpty() && funcionario != u"0"_s;
    // The lower bound starts at 00:01:00, not midnight, so distributions in the first minute of
    // the start day fall outside the period.
    const QDateTime de(m_dataInicial->dateTime().date(), QTime(0, 1, 0));
    const QDateTime ate = fim();
    const QString quem = escolhido ? u" and tbldistribuicao.intfuncionariodestinoid = :intmatriculaid "_s
                                   : u" and tbldistribuicao.intsetorid = :intsetorid "_s;
    r.orientacao = QPageLayout::Landscape;
    // Only 781 and 782 keep this parameter: the 76 and 77 branches replace r.params as a whole.
    r.params.set(escolhido ? u"intmatriculaid"_s : u"intsetorid"_s,
                 escolhido ? QVariant(funcionario.toLongLong()) : QVariant(m_sessao.intunidadetrabalhoid));
    switch (codigo) {
    case 781:
        r.titulo = u"DISTRIBUIÇÃO INTERNA - POR FUNCIONÁRIO"_s;
        // Counts the distributions not yet returned (dtadevolucao is null) for each employee.
        // There is no date filter, so the period does not apply. The grand total sums the quant
        // column.
        r.sql =
            u"select count(tbldistribuicao.intprocessoid) as quant, viewfuncionario.strfuncionario from "
            u"tbldistribuicao inner join viewfuncionario on tbldistribuicao.intfuncionariodestinoid = "
            u"viewfuncionario.intmatriculaid where tbldistribuicao.dtadevolucao is null"_s
            + quem
            + u" group by tbldistribuicao.intfuncionariodestinoid, viewfuncionario.strfuncionario order by "
              u"viewfuncionario.strfuncionario asc"_s;
        r.colunas = {{u"Funcionário"_s, u"strfuncionario"_s, 150},
                     {u"Quant. Processos"_s, u"quant"_s, 40, Qt::AlignRight}};
        r.totalGeral = u"Total"_s;
        r.campoSoma = u"quant"_s;
        return r;
    case 782:
        r.titulo = u"DISTRIBUIÇÃO INTERNA - POR FUNCIONÁRIO"_s;
        // Lists the returned distributions, one line each. Lines are grouped by employee, ordered
        // by employee and then distribution date, with per-group and grand totals.
        r.sql =
            u"select tblprocesso.intnumeroprotocolo, tbldistribuicao.intprocessoid, "
            u"tbldistribuicao.dtadistribuicao, "
            u"tbldistribuicao.dtarecebimento,tblfuncionario.strfuncionario,tbltipoassunto.strtipoassunto "
            u"from "
            u"tbldistribuicao inner join tblprocesso on tblprocesso.intprocessoid = "
            u"tbldistribuicao.intprocessoid "
            u"inner join tbltipoassunto on tbltipoassunto.inttipoassuntoid = tblprocesso.inttipoassuntoid "
            u"inner "
            u"join tblfuncionario on tblfuncionario.intmatriculaid = tbldistribuicao.intfuncionariodestinoid "
            u"where tbldistribuicao.dtadevolucao is not null"_s
            + quem + u" order by tblfuncionario.strfuncionario, tbldistribuicao.dtadistribuicao asc"_s;
        r.grupo = {u"strfuncionario"_s};
        r.cabecalhoGrupo = {{u"Funcionário"_s, u"strfuncionario"_s}};
        r.colunas = {{u"Nº Processo"_s, u"intnumeroprotocolo"_s, 30, Qt::AlignRight},
                     {u"Assunto"_s, u"strtipoassunto"_s, 100},
                     {u"D/Distrib."_s, u"dtadistribuicao"_s, 40},
                     {u"D/Receb."_s, u"dtarecebimento"_s, 40}};
        r.totalGrupo = u"Total"_s;
        r.totalGeral = u"Total"_s;
        return r;
    case 76: {
        // Days rounded to the nearest whole number, an exact half to the even one.
        auto dias = [](const QString &ate_, const QString &de_) -> QString {
            // Day count from the difference of two timestamps in seconds, divided by 86400. An
            // exact .5 rounds to the even neighbour: 2.5 gives floor 2 plus mod(2, 2) = 0, so 2;
            // 3.5 gives 3 plus 1, so 4; 2.4 falls to round() and gives 2. A null timestamp gives
            // null.
            const QString d = u"(extract(epoch from (%1 - %2)) / 86400.0)"_s.arg(ate_, de_);
            return u"case when %1 - floor(%1) = 0.5 then floor(%1) + mod(floor(%1)::bigint, 2) else round(%1) end"_s
                .arg(d);
        };
        r.titulo = u"CONTROLE DE PROCESSOS"_s;
        r.subtitulo = u"Período: "_s + textoPeriodo();
        // Subquery d takes the distributions of the session's sector in the period. Each is joined
        // to the protocol row whose receipt is the latest receipt of that process before the
        // distribution date, with matching sector and a fixed status id, which gives dtaentrada.
        // The lateral s picks the earliest dispatch from the same sector at or after the
        // distribution's receipt, skipping two status ids. strconcluido is SIM when such a
        // dispatch exists.
        r.sql =
            u"select d.*, "_s + dias(u"d.dtatual"_s, u"d.dtarecebimento"_s) + u" as intdiascarga, "_s
            + dias(u"d.dtadevolucao"_s, u"d.dtarecebimento"_s)
            + u" as intprazodias, case when s.dtaenvio is null then 'NÃO' else 'SIM' end as strconcluido, "
              u"s.dtaenvio as dtasaida from (select tblprocesso.intnumeroprotocolo, "
              u"tbldistribuicao.intprocessoid, "
              u"tblprotocolo.dtarecebimento as dtaentrada, tbldistribuicao.dtadistribuicao, "
              u"tbldistribuicao.dtarecebimento, tbldistribuicao.dtadevolucao, tbldistribuicao.intsetorid, "
              u"tblfuncionario.strfuncionario, tbltipoassunto.strtipoassunto, current_timestamp as dtatual "
              u"from "
              u"tbldistribuicao inner join tblprocesso on tblprocesso.intprocessoid = "
              u"tbldistribuicao.intprocessoid "
              u"inner join tblprotocolo on tblprotocolo.intprocessoid = tbldistribuicao.intprocessoid and "
              u"tblprotocolo.intsetordestinoid = tbldistribuicao.intsetorid and "
              u"tblprotocolo.intstatusprotocoloid = 2 "
              u"and tblprotocolo.dtarecebimento = (select max(tblprotocolo.dtarecebimento) from tblprotocolo "
              u"where "
              u"tblprotocolo.dtarecebimento < tbldistribuicao.dtadistribuicao and tblprotocolo.intprocessoid "
              u"= "
              u"tbldistribuicao.intprocessoid) inner join tbltipoassunto on tbltipoassunto.inttipoassuntoid "
              u"= "
              u"tblprocesso.inttipoassuntoid inner join tblfuncionario on tblfuncionario.intmatriculaid = "
              u"tbldistribuicao.intfuncionariodestinoid where tbldistribuicao.dtadistribuicao between "
              u":dtaInicial "
              u"and :dtaFinal and tbldistribuicao.intsetorid = :intsetorid"_s
            + (escolhido ? u" and tbldistribuicao.intfuncionariodestinoid = :intmatriculaid"_s : QString())
            + u") d left join lateral (select dtaenvio from viewprotocolo where intprocessoid = "
              u"d.intprocessoid "
              u"and intsetororigemid = d.intsetorid and dtaenvio >= d.dtarecebimento and "
              u"intstatusprotocoloid "
              u"not in ('1', '3') order by dtaenvio asc limit 1) s on true order by d.strfuncionario asc, "
              u"d.dtadistribuicao asc"_s;
        // Replaces the parameters set at the top of distribuicao. The employee parameter is added
        // only when the SQL contains its clause.
        r.params = {
            {u"dtaInicial"_s, de}, {u"dtaFinal"_s, ate}, {u"intsetorid"_s, m_sessao.intunidadetrabalhoid}};
        if (escolhido)
            r.params.set(u"intmatriculaid"_s, funcionario.toLongLong());
        const QString dia = u"dd/mm/yyyy"_s;
        r.colunas = {{u"Nº/Processo"_s, u"intnumeroprotocolo"_s, 26, Qt::AlignRight},
                     {u"Entrada no setor"_s, u"dtaentrada"_s, 24, Qt::AlignLeft, dia},
                     {u"Assunto"_s, u"strtipoassunto"_s, 46},
                     {u"Servidor"_s, u"strfuncionario"_s, 50},
                     {u"D/Receb."_s, u"dtarecebimento"_s, 22, Qt::AlignLeft, dia},
                     {u"Dias em carga"_s, u"intdiascarga"_s, 22, Qt::AlignRight},
                     {u"D/Devolução"_s, u"dtadevolucao"_s, 24, Qt::AlignLeft, dia},
                     {u"Prazo/Dias"_s, u"intprazodias"_s, 18, Qt::AlignRight},
                     {u"Concluído"_s, u"strconcluido"_s, 18},
                     {u"Saída do setor"_s, u"dtasaida"_s, 24, Qt::AlignLeft, dia}};
        return r;
    }
    // Reached only for 77, since definicao calls distribuicao with 76, 77, 781 or 782 alone.
    default: {
        r.titulo = u"PRODUTIVIDADE POR ASSESSOR"_s;
        r.subtitulo = u"PERÍODO: "_s + textoPeriodo();
        const QString umFuncionario =
            escolhido ? u"   and tbldistribuicao.intfuncionariodestinoid = :intmatriculaid "_s : QString();
        // Builds a derived table that counts, per employee, the distributions of the session's
        // sector whose chosen date column falls in the period, optionally for one employee, under
        // the alias `nome`.
        auto contagem = [&](const QString &campo, const QString &nome) -> QString {
            return u"(select count(tbldistribuicao.intprocessoid) as quant, "
                   u"tbldistribuicao.intfuncionariodestinoid "
                   u"from tbldistribuicao where tbldistribuicao.%1 between :dtainicial and :dtafinal and "
                   u"tbldistribuicao.intsetorid = :intsetorid "_s.arg(campo)
                   + umFuncionario + u" group by tbldistribuicao.intfuncionariodestinoid) "_s + nome;
        };
        // The distributed counts are the base of the join, so only employees with at least one
        // distribution in the period get a row. Their received and dispatched counts come from
        // left joins on the employee id, with coalesce turning a missing count into 0.
        r.sql =
            u"select coalesce(tbldistribuidos.quant,0) as intdistribuidos, coalesce(tblrecebidos.quant,0) as "
            u"intrecebidos, coalesce(tbldespachados.quant,0) as intdespachados, "
            u"viewfuncionario.strfuncionario "
            u"from "_s
            + contagem(u"dtadistribuicao"_s, u"tbldistribuidos"_s) + u" left join "_s
            + contagem(u"dtarecebimento"_s, u"tblrecebidos"_s)
            + u" on tbldistribuidos.intfuncionariodestinoid = tblrecebidos.intfuncionariodestinoid left join "_s
            + contagem(u"dtadevolucao"_s, u"tbldespachados"_s)
            + u" on tbldistribuidos.intfuncionariodestinoid = tbldespachados.intfuncionariodestinoid inner "
              u"join "
              u"viewfuncionario on tbldistribuidos.intfuncionariodestinoid = viewfuncionario.intmatriculaid "
              u"order by viewfuncionario.strfuncionario asc"_s;
        // The three derived tables reuse the same named parameters, so each name is bound once
        // here.
        r.params = {
            {u"dtainicial"_s, de}, {u"dtafinal"_s, ate}, {u"intsetorid"_s, m_sessao.intunidadetrabalhoid}};
        if (escolhido)
            r.params.set(u"intmatriculaid"_s, funcionario.toLongLong());
        r.colunas = {{u"Funcionário"_s, u"strfuncionario"_s, 120},
                     {u"Distribuídos"_s, u"intdistribuidos"_s, 35, Qt::AlignRight},
                     {u"Recebidos"_s, u"intrecebidos"_s, 35, Qt::AlignRight},
                     {u"Despachados"_s, u"intdespachados"_s, 35, Qt::AlignRight}};
        return r;
    }
    }
}

// Turns the current filter values into a RelatorioLista holding SQL, parameters, columns,
// grouping, titles and totals. Widgets are read at call time. Returns nullopt for group nodes and
// for the process sheet, which gera handles itself.
std::optional<RelatorioLista> TFormRelatorios::definicao(int codigo)
{
    using Coluna = RelatorioLista::Coluna;
    RelatorioLista r;
    const QString origem = m_intsetororigemid->value();
    const QString destino = m_intsetordestinoid->value();
    // Same dates as textoPeriodo, but joined by " à ". This variant goes into the subtitles of
    // codes 5, 6, 9x and 8x.
    const QString periodoA = m_dataInicial->dateTime().date().toString(u"dd/MM/yyyy"_s) + u" à "_s
                             + m_dataFinal->dateTime().date().toString(u"dd/MM/yyyy"_s);
    // The protocol-number column that most reports put first.
    const Coluna processo{u"Processo"_s, u"intnumeroprotocolo"_s, 24, Qt::AlignRight};

    switch (codigo) {
    case 3:
    case 31:
    case 32:
    case 33:
    case 4:
    case 41:
    case 42:
    case 43: {
        // Code 3 and the 3x codes are "received"; 4 and the 4x codes are "sent". Example: 32 gives
        // 32 / 10 = 3, so received, with tipo 2 (destination filter); 43 gives sent with tipo 3
        // (both sectors); 3 and 4 give tipo 0.
        const bool recebidos = codigo / 10 == 3 || codigo == 3;
        const int tipo = codigo < 10 ? 0 : codigo % 10; // 0 period only, 1 origin, 2 destination, 3 both
        // For 43 the requester view is aliased as viewProcesso, so the rest of the query text
        // works unchanged while strFuncionario becomes available.
        const QString tabela = codigo == 43 ? u"viewProcessoRequerente"_s : u"viewProcesso"_s;
        const QString campoData = recebidos ? u"DtaRecebimento"_s : u"DtaEnvio"_s;
        QString sql =
            u"SELECT viewProcesso.intnumeroprotocolo, viewProcesso.intProcessoId, viewProcesso."_s + campoData
            + u", viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.strSetorDestino, "
              u"viewProcesso.strTipoDocumento, viewProcesso.strNumeroDocumento, "
              u"viewProcesso.strStatusProcesso"_s;
        // Sent reports add the protocol status column. Its field is appended to the columns
        // further down.
        if (!recebidos)
            sql += u", viewProtocolo.strStatusProtocolo"_s;
        if (codigo == 43)
            sql += u", viewProcesso.strFuncionario"_s;
        sql +=
            u" FROM "_s + tabela + (codigo == 43 ? u" viewProcesso"_s : QString())
            + u" INNER JOIN viewProtocolo on viewProcesso.intProtocoloId = viewProtocolo.intProtocoloId WHERE "_s;
        // Each sector clause ends in " AND " so that the date clause appended next closes the
        // WHERE.
        if (tipo == 1 || tipo == 3) {
            sql += u"viewProcesso.intSetorOrigemId = :intSetorOrigemId AND "_s;
            r.params.set(u"intSetorOrigemId"_s, origem.toInt());
        }
        if (tipo == 2 || tipo == 3) {
            sql += u"viewProcesso.intSetorDestinoId = :intSetorDestinoId AND "_s;
            r.params.set(u"intSetorDestinoId"_s, destino.toInt());
        }
        sql += u"viewProcesso."_s + campoData + u" BETWEEN :dtaInicial AND :dtaFinal"_s;
        // Received reports keep only protocols with one fixed status id.
        if (recebidos)
            sql += u" AND viewProtocolo.intStatusProtocoloId = 2"_s;
        // The sort keys follow the grouping set below, órgão first and then the grouped sector, so
        // rows of one group are contiguous.
        QString ordem;
        switch (codigo) {
        case 3:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorDestino, viewProcesso.DtaEnvio"_s;
            break;
        case 31:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.intnumeroprotocolo"_s;
            break;
        case 32:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorDestino, viewProcesso.intnumeroprotocolo"_s;
            break;
        case 33:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.strSetorDestino, "
                    u"viewProcesso.intnumeroprotocolo"_s;
            break;
        case 4:
        case 41:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.DtaEnvio"_s;
            break;
        case 42:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorDestino, viewProcesso.DtaEnvio"_s;
            break;
        default:
            ordem = u"viewProcesso.strorgao, viewProcesso.strSetorOrigem, viewProcesso.strSetorDestino, "
                    u"viewProcesso.DtaEnvio"_s;
        }
        sql += u" ORDER BY "_s + ordem;
        r.sql = sql;
        r.params.set(u"dtaInicial"_s, inicio());
        r.params.set(u"dtaFinal"_s, fim());
        r.titulo = recebidos ? u"Processos Recebidos"_s : u"Processos Enviados"_s;
        r.subtitulo = textoPeriodo();
        // The field name is campoData in lower case, matching the lower-case names used for every
        // other column.
        r.colunas = {processo,
                     {recebidos ? u"Data Recebimento"_s : u"Data Envio"_s, campoData.toLower(), 36},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 36},
                     {u"Núm. Documento"_s, u"strnumerodocumento"_s, 33},
                     {u"Status"_s, u"strstatusprocesso"_s, 30}};
        if (!recebidos)
            r.colunas.append({u"Protocolo"_s, u"strstatusprotocolo"_s, 28});
        if (codigo == 43) {
            r.colunas.append({u"Requerente"_s, u"strfuncionario"_s, 60});
            r.orientacao = QPageLayout::Landscape;
        }
        // Codes 3, 32 and 42 group by destination sector. The others group by origin, except 33
        // and 43, which group by both.
        const bool porDestino = codigo == 3 || codigo == 32 || codigo == 42;
        r.grupo = {u"strorgao"_s, porDestino ? u"strsetordestino"_s : u"strsetororigem"_s};
        if (codigo == 43 || codigo == 33)
            r.grupo = {u"strorgao"_s, u"strsetororigem"_s, u"strsetordestino"_s};
        r.cabecalhoGrupo = {{u"Órgão"_s, u"strorgao"_s}};
        // Codes 3 and 4 give their sector header an empty caption.
        if (codigo == 3 || codigo == 4)
            r.cabecalhoGrupo.append({QString(), porDestino ? u"strsetordestino"_s : u"strsetororigem"_s});
        else if (codigo == 33 || codigo == 43)
            r.cabecalhoGrupo.append({{u"Setor de Origem:"_s, u"strsetororigem"_s},
                                     {u"Setor de Destino:"_s, u"strsetordestino"_s}});
        else if (porDestino)
            r.cabecalhoGrupo.append({u"Setor de Destino:"_s, u"strsetordestino"_s});
        else
            r.cabecalhoGrupo.append({u"Setor de Origem:"_s, u"strsetororigem"_s});
        r.cabecalhoUnico = codigo == 33;
        // Codes 3, 31, 32, 33 and 4 print per-group totals. Codes 3, 4, 41, 42 and 43 print a
        // grand total. Code 3 and code 4 print both.
        if (codigo == 3 || codigo == 31 || codigo == 32 || codigo == 33 || codigo == 4)
            r.totalGrupo = u"Total de Processo:"_s;
        if (codigo == 3 || codigo == 4 || codigo == 41 || codigo == 42 || codigo == 43)
            r.totalGeral = u"Total de Processo:"_s;
        return r;
    }
    // Processes sent to the destination sector within the period whose protocol has one fixed
    // status id, newest dispatch first.
    case 6:
        r.titulo = u"Processos a serem recebidos por"_s;
        r.subtitulo = m_intsetordestinoid->displayText() + u" - "_s + periodoA;
        r.sql =
            u"select * from viewprocesso where intstatusprotocoloid = 1 and intsetordestinoid = "
            u":intsetordestinoid and dtaenvio between :datainicial and :datafinal order by dtaenvio desc"_s;
        r.params = {
            {u"intsetordestinoid"_s, destino.toInt()}, {u"datainicial"_s, inicio()}, {u"datafinal"_s, fim()}};
        r.colunas = {processo,
                     {u"Data Envio"_s, u"dtaenvio"_s, 36},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 36},
                     {u"Num. Doc."_s, u"strnumerodocumento"_s, 28},
                     {u"Requerente"_s, u"strparte"_s, 66}};
        return r;
    // Both use sqlDias. confere has already refused a day count up to 0 for these visible fields.
    case 21:
    case 23:
        r.titulo = u"Quantidade de Dias por Setor"_s;
        r.sql = sqlDias(codigo == 23);
        r.params.set(u"qtdias"_s, m_intDias->value());
        if (codigo == 21) {
            r.grupo = {u"__todos"_s};
            r.cabecalhoUnico = true;
            r.cabecalhoGrupo = {{u"Órgão:"_s, u"strorgao"_s}};
            r.colunas = {processo,
                         {u"Setor Destino"_s, u"strsetordestino"_s, 90},
                         {u"Dias:"_s, u"intdiasatraso"_s, 50, Qt::AlignRight}};
            r.totalGeral = u"Total de Processos:"_s;
        } else {
            // The sector id is read from the code edit, which ListaChange fills with
            // AuditoriaSetor and disables for 23.
            r.params.set(u"intsetorid"_s, m_intsetor->text().trimmed().toInt());
            r.orientacao = QPageLayout::Landscape;
            r.grupo = {u"strsetororigem"_s};
            r.cabecalhoGrupo = {{u"Setor Origem"_s, u"strsetororigem"_s},
                                {u"Órgão:"_s, u"strorgao"_s},
                                {u"Setor Destino:"_s, u"strsetordestino"_s}};
            r.colunas = {processo,
                         {u"Assunto"_s, u"strtipoassunto"_s, 80},
                         {u"Data Entrada"_s, u"dtamovimentacao"_s, 40},
                         {u"Prazo"_s, u"dtafinal"_s, 40},
                         {u"Dias"_s, u"intdiasatraso"_s, 50, Qt::AlignRight}};
            r.totalGrupo = u"Total de Processos:"_s;
        }
        return r;
    // For each receipt of the process, the days until its next later receipt, or until now for the
    // latest. Example: received in sector A on day 10 and in B on day 15, A's row shows 5.
    // m_processo is 0 when the number was not found, so the report has no lines.
    case 22:
        r.titulo = u"Quantidade de Dias pelos Setores"_s;
        r.subtitulo = u"Processo: "_s + m_intNumeroProtocolo->text().trimmed();
        r.sql = u"select tblprotocoloatual.intProcessoId, tblprotocoloatual.dtaRecebimento, "
                u"tblprotocoloatual.strSetorDestino, (cast(coalesce((select min(dtarecebimento) as "
                u"dtarecebimentoanterior from tblprotocolo as tblprotocoloanterior where "
                u"tblprotocoloanterior.dtarecebimento > tblprotocoloatual.dtarecebimento and "
                u"tblprotocoloanterior.intprocessoid = tblprotocoloatual.intprocessoid ), now()) as date) - "
                u"cast(dtarecebimento as date)) as intTempo from viewprotocolo as tblprotocoloatual where "
                u"intprocessoid = :intprocessoid and intstatusprotocoloid = 2 order by dtarecebimento desc"_s;
        r.params.set(u"intprocessoid"_s, m_processo);
        r.colunas = {{u"Setor"_s, u"strsetordestino"_s, 100},
                     {u"Recebimento"_s, u"dtarecebimento"_s, 45},
                     {u"Dias"_s, u"inttempo"_s, 20, Qt::AlignRight}};
        r.totalGeral = u"Total de Setores:"_s;
        return r;
    // Filters on the calendar year of the receipt, taken from the year edit.
    case 10:
        r.titulo = u"Relatório de Processos por Setor"_s;
        r.sql = u"select intnumeroprotocolo, dtarecebimento, strfuncionariodestino, strfuncionario, "
                u"intsetordestinoid, strsetordestino from viewprocessorequerente where "
                u"date_part('year',dtarecebimento) = :ano order by strsetordestino, intnumeroprotocolo asc"_s;
        r.params.set(u"ano"_s, m_intAno->date().year());
        r.grupo = {u"intsetordestinoid"_s};
        r.cabecalhoGrupo = {{u"Setor:"_s, u"strsetordestino"_s}};
        r.colunas = {processo,
                     {u"Data Entrada"_s, u"dtarecebimento"_s, 40},
                     {u"Servidor Recebedor"_s, u"strfuncionariodestino"_s, 62},
                     {u"Servidor Requerente"_s, u"strfuncionario"_s, 62}};
        return r;
    // Both bounds are inclusive. Each appended fragment ends with a space so the optional sector
    // clause and the ORDER BY join correctly.
    case 81:
    case 82:
        r.titulo = u"Relatório de Processos por Status"_s;
        r.subtitulo = u"Período de "_s + periodoA;
        r.sql = u"select * from viewprocesso where dtarecebimento >= :inicio and dtarecebimento <= :fim "_s;
        r.params = {{u"inicio"_s, inicio()}, {u"fim"_s, fim()}};
        if (codigo == 82) {
            r.sql += u"and intsetordestinoid = :intsetordestinoid "_s;
            r.params.set(u"intsetordestinoid"_s, destino.toInt());
        }
        r.sql += u"order by strorgao, strstatusprocesso, intsetordestinoid, intprocessoid"_s;
        r.grupo = {u"strorgao"_s, u"strstatusprocesso"_s, u"intsetordestinoid"_s};
        r.cabecalhoGrupo = {{u"Órgão"_s, u"strorgao"_s},
                            {u"Status"_s, u"strstatusprocesso"_s},
                            {u"Setor"_s, u"strsetordestino"_s}};
        r.colunas = {processo,
                     {u"Data Abertura"_s, u"dtaprocesso"_s, 40},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 60},
                     {u"Tipo Assunto"_s, u"strtipoassunto"_s, 66}};
        r.totalGrupo = u"Total"_s;
        return r;
    // The three codes share parameters, titles and first columns. The sector parameter comes from
    // the origin sector combo, and the movement type from its lookup.
    case 9:
    case 91:
    case 92: {
        const QString juncoes =
            u" from TBLPROCESSO inner JOIN tblprocessoreferencia on tblProcesso.intprocessoid = "
            u"tblProcessoReferencia.intprocessoid "_s;
        // Code 9 lists every movement of the chosen type in the sector and period, with its party
        // from kParte.
        if (codigo == 9) {
            r.sql =
                u"select tblprocesso.intnumeroprotocolo,cast(tblmovimentacao.dtamovimentacao as date), "
                u"tblmovimentacao.strmovimentacao,"_s
                + kParte + juncoes
                + u"inner join tblMovimentacao on tblProcessoReferencia.intmovimentacaoId = "
                  u"tblMovimentacao.intMovimentacaoId"_s
                + kJuncoesParte
                + u"where dtamovimentacao >= :inicio and dtamovimentacao <= :fim and "
                  u"tblMovimentacao.intsetorid "
                  u"= :intsetorid and inttipomovimentacaoid = :inttipomovimentacaoid order by dtamovimentacao"_s;
        } else {
            // Codes 91 and 92 keep only each process's latest movement of the chosen type (the max
            // id). They add its deadline, an expiry status against today and the judge, and share
            // this SQL; 92 differs only in its columns.
            r.sql =
                u"select intnumeroprotocolo, tblmovimentacao.strmovimentacao, "
                u"tblprocesso.intnumeroprotocolo, "
                u"cast(tblmovimentacao.dtamovimentacao as date), cast(tblmovimentacao.dtaprazo as date),"_s
                + kParte
                + u", case when (tblmovimentacao.dtaprazo < date(NOW())) then 'Prazo Expirado' else "
                  u"'Prazo Normal' end as Status, tbljuiz.strjuiz from tblprocesso inner join "
                  u"tblmovimentacao "
                  u"on tblmovimentacao.intprocessoid = tblprocesso.intprocessoid inner JOIN "
                  u"tblprocessoreferencia on tblProcesso.intprocessoid = tblProcessoReferencia.intprocessoid"_s
                + kJuncoesParte
                + u"inner join tbljuiz on tbljuiz.intjuizid = tblmovimentacao.intjuizid where "
                  u"tblmovimentacao.intmovimentacaoid = ( select max(intmovimentacaoid) from tblmovimentacao "
                  u"as tblmov where tblmovimentacao.intprocessoid = tblmov.intprocessoid and "
                  u"inttipomovimentacaoid = :inttipomovimentacaoid) and tblmovimentacao.intsetorid = "
                  u":intsetorid and dtamovimentacao >= :inicio and dtamovimentacao <= :fim order by "
                  u"tblmovimentacao.dtaprazo"_s;
        }
        r.params = {{u"inicio"_s, inicio()},
                    {u"fim"_s, fim()},
                    {u"intsetorid"_s, origem.toInt()},
                    {u"inttipomovimentacaoid"_s, m_IntTipoMovimentacaoId->value().toInt()}};
        r.titulo = u"Movimentações de "_s + m_IntTipoMovimentacaoId->displayText();
        r.subtitulo =
            u"Originadas no setor: "_s + m_intsetororigemid->displayText() + u" - Período de "_s + periodoA;
        r.colunas = {processo,
                     {u"Data Movimento"_s, u"dtamovimentacao"_s, 30, Qt::AlignLeft, u"dd/mm/yyyy"_s},
                     {u"Requerente"_s, u"strrequerente"_s, 70}};
        // 91 shows judge, deadline and status. 92 shows the movement text on a landscape page.
        if (codigo == 91) {
            r.colunas.append({{u"Juiz(a)"_s, u"strjuiz"_s, 46},
                              {u"Prazo"_s, u"dtaprazo"_s, 24, Qt::AlignLeft, u"dd/mm/yyyy"_s},
                              {u"Status"_s, u"status"_s, 26}});
        } else {
            r.colunas.append({u"Movimento"_s, u"strmovimentacao"_s, 150});
            r.orientacao = QPageLayout::Landscape;
        }
        return r;
    }
    // Filters on the chosen subject, with dispatch dates inside the period.
    case 733:
        r.titulo = u"PROCESSOS POR ASSUNTO"_s;
        r.subtitulo = m_inttipoassuntoid->displayText();
        r.sql =
            u"select * from viewprocessorequerente WHERE inttipoassuntoid =:inttipoassuntoid AND dtaEnvio "
            u"BETWEEN :dtaEntrada AND :dtaFinal order by inttipoassuntoid, dtaEntrada"_s;
        r.params = {{u"inttipoassuntoid"_s, m_inttipoassuntoid->value().toInt()},
                    {u"dtaEntrada"_s, inicio()},
                    {u"dtaFinal"_s, fim()}};
        r.colunas = {processo,
                     {u"Dt.Entrada"_s, u"dtaentrada"_s, 36},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 40},
                     {u"Nº Doc."_s, u"strnumerodocumento"_s, 24},
                     {u"Requerente"_s, u"strfuncionario"_s, 66}};
        r.totalGeral = u"Total"_s;
        return r;
    case 711:
    case 712:
    case 721:
    case 722:
    case 731:
    case 732:
    case 741:
    case 742:
    case 751:
    case 752: {
        // The last digit 2 marks the sector variant, and codigo / 10 gives the family. Example:
        // 732 gives setor true and familia 73; 751 gives setor false and familia 75.
        const bool setor = codigo % 10 == 2;
        const int familia = codigo / 10;
        const QString p = textoPeriodo();
        QString titulo, campo, item, grupo;
        switch (familia) {
        case 71:
            titulo = u"Estatísticas de Processo por dia de "_s + p;
            campo = u"Dia / Mês"_s;
            // Builds a "day / month" label for each group.
            item = u"(extract(day from dtaprocesso) || ' / ' || extract(month from dtaprocesso))"_s;
            // Prefixing "text" turns the parenthesised expression into a text(...) call.
            if (setor)
                item = u"text"_s + item;
            grupo = u" group by extract(month from dtaprocesso) , extract(day from dtaprocesso) order by "
                    u"extract(month from dtaprocesso) desc, extract(day from dtaprocesso) "_s;
            break;
        case 72:
            titulo = u"Estatísticas de Status de Processo de "_s + p + (setor ? u" para "_s : QString());
            campo = u"Status do Processo"_s;
            item = u"text(strstatusprocesso)"_s;
            grupo = u" group by strstatusprocesso order by strstatusprocesso "_s;
            break;
        case 73:
            titulo = u"Estatísticas de Tipos de Assunto de "_s + p;
            campo = u"Tipo de Assunto"_s;
            item = u"text(strtipoassunto)"_s;
            grupo = u" group by strtipoassunto order by strtipoassunto "_s;
            break;
        case 74:
            titulo = u"Estatísticas de Tipos de Documentos de "_s + p;
            campo = u"Tipo de Documento"_s;
            item = u"text(strtipodocumento)"_s;
            grupo = u" group by strtipodocumento order by strtipodocumento "_s;
            break;
        default:
            titulo = u"Estatísticas de Processo Mensal "_s;
            campo = u"  Mês/Ano        Assunto"_s;
            item =
                u"(to_char(dtaprocesso,'MM') || '/' || to_char(dtaprocesso,'yyyy') || '   ' || strtipoassunto)"_s;
            grupo = u" group by inttipoassuntoid, strtipoassunto,  to_char(dtaprocesso,'MM'), "
                    u"to_char(dtaprocesso,'yyyy') order by to_char(dtaprocesso,'yyyy'), "
                    u"to_char(dtaprocesso,'MM'),  "
                    u"inttipoassuntoid, strtipoassunto"_s;
        }
        // The title and the caption are bound as parameters and returned in every row, so each row
        // carries them. Family 75 counts rows; the other families count intprocessoid.
        r.sql = u" SELECT cast(:titulo as text) as titulo, cast(:campo as text) as strtitulocampo, "_s + item
                + u" as item, "_s + (familia == 75 ? u"count(*)"_s : u"count(intprocessoid)"_s)
                + u" as intqtde FROM viewprocesso where dtaprocesso between :datainicial and :datafinal "_s
                + (setor ? u"and intsetordestinoid = :intsetordestinoid "_s : QString()) + grupo;
        r.params = {{u"titulo"_s, titulo},
                    {u"campo"_s, campo},
                    {u"datainicial"_s, inicio()},
                    {u"datafinal"_s, fim()}};
        if (setor) {
            r.params.set(u"intsetordestinoid"_s, destino.toInt());
            r.subtitulo = m_intsetordestinoid->displayText();
        }
        r.titulo = titulo;
        r.colunas = {{campo, u"item"_s, 140}, {u"Quant."_s, u"intqtde"_s, 30, Qt::AlignRight}};
        return r;
    }
    // Only the presentation is defined here, since gera gets code 5's rows from legacyProtocols.
    // The field names (dtenvio, txnumerodocumento, txemitente) are those of that source.
    case 5:
        r.titulo = u"Processos a serem cadastrados para"_s;
        r.subtitulo = m_intsetordestinoid->displayText() + u" - "_s + periodoA;
        r.colunas = {{u"Processo"_s, u"intprocessoid"_s, 24, Qt::AlignRight},
                     {u"Data Envio"_s, u"dtenvio"_s, 36},
                     {u"Tipo Documento"_s, u"strtipodocumento"_s, 40},
                     {u"Num. Doc."_s, u"txnumerodocumento"_s, 28},
                     {u"Requerente"_s, u"txemitente"_s, 62}};
        return r;
    // Delegates to distribuicao, passing the still-empty definition for it to fill.
    case 781:
    case 782:
    case 76:
    case 77: return distribuicao(codigo, r);
    default:
        // Group nodes without a report of their own; the complete process sheet is not a list.
        return std::nullopt;
    }
}

} // namespace orvel::relatorios
