// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioProcesso.h"

#include "RelatorioLista.h"

#include "Connection.h"
#include "Dialogs.h"
#include "Session.h"

#include "report/MemoryRowSource.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"
#include "report/ValueFormatter.h"

#include <map>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// Bound by :intprocessoid; the sheet expects at most one row from it.
const QString kSqlProcesso = u"select * from viewprocesso where intprocessoid =:intprocessoid"_s;
const QString kSqlRequerentes = u"select * from viewprocessorequerente where intprocessoid =:intprocessoid"_s;
// Movements recorded at the same instant keep the order they were recorded in.
const QString kSqlMovimentacoes =
    u"select * from viewMovimentacao where intprocessoid = :intprocessoid order by "
    u"dtaMovimentacao desc, intmovimentacaoid desc"_s;
// Protocols newest first by send date.
const QString kSqlProtocolos =
    u"select * from viewprotocolo where intprocessoid =:intprocessoid order by dtaenvio desc"_s;

constexpr double LineHeight = 5.5;
constexpr double TextTop = 0.8;
// Every label of the process's data, the parties' caption and the observation's caption print
// within this width.
constexpr double LabelWidth = 32; ///< the labels of the process's data
// 2 mm right of the 32 mm labels, where all the left-hand values start.
constexpr double ValueLeft = 34;

// Shared so that the source factory can filter the same rows every time the engine asks for them.
std::shared_ptr<report::MemoryRowSource> linhas(const data::Result &rows)
{
    return std::make_shared<report::MemoryRowSource>(RelatorioLista::linhas(rows));
}

/// The rows of a list that belong to the process being printed.
report::SourceFactory doProcesso(std::shared_ptr<report::MemoryRowSource> rows)
{
    // Called for each process row. It keeps only the list rows whose intprocessoid equals that
    // row's, and since every list was read for one id, those are all of its rows.
    return [rows = std::move(rows)](const report::ReportContext &c) -> std::unique_ptr<report::RowSource> {
        return rows->filtered(u"intprocessoid"_s, c.value(u"intprocessoid"_s));
    };
}

/// A heading line over a list: the headings at their columns and a thin rule under them.
report::ReportBand cabecalho(const QList<std::pair<QString, double>> &titulos, const report::FontSpec &bold)
{
    report::ReportBand band;
    // 3 mm of space, one line of headings and 1.5 mm: a 10 mm band with the headings at 3.8 and
    // the rule at 9.1.
    band.height = 3 + LineHeight + 1.5;
    for (const auto &[titulo, x] : titulos)
        band.add(report::ReportItem::label(titulo, x, 3 + TextTop).withFont(bold));
    band.add(report::ReportItem::rule(0, 3 + LineHeight + 0.6, 0, 0.5));
    return band;
}

report::ReportItem valor(const QString &field, double x, double width,
                         report::TextFit fit = report::TextFit::Clip)
{
    // Clipped unless the caller asks for wrapping, as the long texts of the lists do.
    return report::ReportItem::dataField(field, x, TextTop, width).withFit(fit);
}

} // namespace

TFormRelatorioProcesso::TFormRelatorioProcesso(QWidget *parent, framework::Sessao &sessao)
    : m_parent(parent)
    , m_sessao(sessao)
    , m_installation(report::Installation::load())
{
}

QString TFormRelatorioProcesso::titulo()
{
    return u"FICHA COMPLETA DO PROCESSO"_s;
}

TFormRelatorioProcesso::Dados TFormRelatorioProcesso::le(qlonglong intprocessoid) const
{
    data::Connection &conexao = *m_sessao.conexao;
    const data::Params id{{u"intprocessoid"_s, intprocessoid}};
    Dados d;
    d.processo = conexao.exec(kSqlProcesso, id);
    // With no process row the three lists stay default-constructed and are never queried.
    if (d.processo.rowCount() == 0)
        return d; // no process: nothing under it either
    d.requerentes = conexao.exec(kSqlRequerentes, id);
    d.movimentacoes = conexao.exec(kSqlMovimentacoes, id);
    d.protocolos = conexao.exec(kSqlProtocolos, id);
    return d;
}

report::Report TFormRelatorioProcesso::definicao(const data::Result &processo) const
{
    using report::ReportItem;
    using report::TextFit;
    report::Report r;
    report::StandardPage::apply(r, m_installation, titulo());
    const report::FontSpec bold = r.font.withBold();
    const double width = r.page.bandWidth();

    // The process number and órgão head every page. They are the process's, known before the
    // first page is laid out; a sheet without a process prints the captions alone.
    auto campo = [&processo](const QString &nome) {
        // The first row's value in the default format, fixed into a label when the bands are
        // defined; with no row, an empty text after each caption.
        return processo.rowCount() > 0 ? report::ValueFormatter::format(processo.value(0, nome), QString())
                                       : QString();
    };
    r.columnHeader.height = 8;
    r.columnHeader.add(ReportItem::label(u"Processo"_s, 0, 1.5).withFont(bold));
    // The number runs from 22 to 67 mm; the órgão caption is at 70 and its value fills from 86 to
    // the right edge.
    r.columnHeader.add(ReportItem::label(campo(u"intnumeroprotocolo"_s), 22, 1.5, 45)
                           .named(u"intnumeroprotocolo"_s)
                           .withFont(bold));
    r.columnHeader.add(ReportItem::label(u"Órgão"_s, 70, 1.5).withFont(bold));
    r.columnHeader.add(
        ReportItem::label(campo(u"strorgao"_s), 86, 1.5, width - 86).named(u"strorgao"_s).withFont(bold));
    r.columnHeader.add(ReportItem::rule(0, 7.2, 0, 0.5));

    // The process's data; the object, which may run over several lines, last.
    auto rotulo = [&](const QString &texto, double x, double y) {
        r.detail.add(ReportItem::label(texto, x, y, LabelWidth).withFont(bold));
    };
    // The right-hand column: labels at 112 mm, values at 142 mm. Left values therefore run 76 mm,
    // from 34 to 110.
    const double direita = 112;
    const double valorDireita = direita + 30;
    rotulo(u"Tipo Documento"_s, 0, 2);
    r.detail.add(ReportItem::dataField(u"strtipodocumento"_s, ValueLeft, 2, direita - ValueLeft - 2));
    rotulo(u"Data Abertura"_s, direita, 2);
    r.detail.add(ReportItem::dataField(u"dtaProcesso"_s, valorDireita, 2, width - valorDireita));
    rotulo(u"Tipo Assunto"_s, 0, 2 + LineHeight);
    r.detail.add(
        ReportItem::dataField(u"strtipoassunto"_s, ValueLeft, 2 + LineHeight, direita - ValueLeft - 2));
    rotulo(u"Status"_s, direita, 2 + LineHeight);
    r.detail.add(
        ReportItem::dataField(u"strStatusProcesso"_s, valorDireita, 2 + LineHeight, width - valorDireita));
    rotulo(u"Objeto"_s, 0, 2 + 2 * LineHeight);
    r.detail.add(ReportItem::dataField(u"strobjeto"_s, ValueLeft, 2 + 2 * LineHeight, width - ValueLeft)
                     .withFit(TextFit::Wrap));
    // Three lines of 5.5 under a 2 mm gap: 18.5 mm, with the object's line at y 13.
    r.detail.height = 2 + 3 * LineHeight;

    // Parties: one line each, the caption before the first only.
    report::SubDetail requerentes;
    requerentes.name = u"requerentes"_s;
    // Only a 2 mm gap above the parties; they have no headings.
    requerentes.header.height = 2;
    requerentes.detail.height = LineHeight;
    requerentes.detail.add(ReportItem::computed(
                               [](const report::ReportContext &c) {
                                   // The first party's line carries the caption, and every later
                                   // line carries blanks in its place.
                                   return c.subRowIndex() == 0 ? u"Requerente(s) "_s : u"   "_s;
                               },
                               0, TextTop, LabelWidth)
                               .named(u"lblRequerente"_s)
                               .withFont(bold)
                               .withFit(TextFit::Clip));
    requerentes.detail.add(valor(u"strfuncionario"_s, ValueLeft, width - ValueLeft));

    // Movements, newest first.
    const double tipoX = 38;
    // Movement columns: date 0 to 36 mm, type 38 to 90, description from 92 to the right edge.
    const double descricaoX = 92;
    report::SubDetail movimentacoes;
    movimentacoes.name = u"movimentacoes"_s;
    movimentacoes.header = cabecalho(
        {{u"Data Movimentação"_s, 0}, {u"Tipo Movimentação"_s, tipoX}, {u"Descrição"_s, descricaoX}}, bold);
    movimentacoes.detail.height = LineHeight;
    movimentacoes.detail.add(valor(u"dtaMovimentacao"_s, 0, tipoX - 2));
    movimentacoes.detail.add(valor(u"strTipoMovimentacao"_s, tipoX, descricaoX - tipoX - 2, TextFit::Wrap));
    movimentacoes.detail.add(valor(u"strMovimentacao"_s, descricaoX, width - descricaoX, TextFit::Wrap));

    // Protocols, newest first.
    const double origemX = 38;
    const double destinoX = 94;
    // Protocol columns: send date up to 36 mm, origin 38 to 92, destination 94 to 150, receipt
    // date from 152.
    const double recebimentoX = 152;
    report::SubDetail protocolos;
    protocolos.name = u"protocolos"_s;
    protocolos.header = cabecalho({{u"Data Envio"_s, 0},
                                   {u"Setor Origem"_s, origemX},
                                   {u"Setor Destino"_s, destinoX},
                                   {u"Data Recebimento"_s, recebimentoX}},
                                  bold);
    protocolos.detail.height = LineHeight;
    protocolos.detail.add(valor(u"dtaenvio"_s, 0, origemX - 2));
    protocolos.detail.add(valor(u"strsetororigem"_s, origemX, destinoX - origemX - 2, TextFit::Wrap));
    protocolos.detail.add(valor(u"strsetordestino"_s, destinoX, recebimentoX - destinoX - 2, TextFit::Wrap));
    protocolos.detail.add(valor(u"dtarecebimento"_s, recebimentoX, width - recebimentoX));

    // The observation, only when there is one: blanks alone are what the registration window
    // stores for a process registered without one.
    report::SubDetail observacao;
    // gera gives this part no list of its own, since its lookup has no "observacao" entry; the
    // band reads strObservacao through the report context.
    observacao.name = u"observacao"_s;
    // A 4 mm gap, then one line whose text wraps.
    observacao.detail.height = 4 + LineHeight;
    observacao.detail.printWhen = [](const report::ReportContext &c) {
        // Trimmed, so a value of blanks alone prints nothing.
        return !c.value(u"strObservacao"_s).toString().trimmed().isEmpty();
    };
    observacao.detail.add(ReportItem::label(u"Observação"_s, 0, 4 + TextTop, LabelWidth).withFont(bold));
    observacao.detail.add(ReportItem::dataField(u"strObservacao"_s, ValueLeft, 4 + TextTop, width - ValueLeft)
                              .withFit(TextFit::Wrap));

    // Appended in the order the sheet lists them: parties, movements, protocols, observation.
    r.subDetails.push_back(std::move(requerentes));
    r.subDetails.push_back(std::move(movimentacoes));
    r.subDetails.push_back(std::move(protocolos));
    r.subDetails.push_back(std::move(observacao));
    return r;
}

report::Document TFormRelatorioProcesso::gera(const Dados &dados) const
{
    report::Report r = definicao(dados.processo);
    // Keyed by the parts' names, which must match the names set in definicao; a part whose name is
    // missing here gets no source.
    const std::map<QString, const data::Result *> listas{{u"requerentes"_s, &dados.requerentes},
                                                         {u"movimentacoes"_s, &dados.movimentacoes},
                                                         {u"protocolos"_s, &dados.protocolos}};
    for (report::SubDetail &sub : r.subDetails) {
        if (const auto it = listas.find(sub.name); it != listas.end())
            sub.source = doProcesso(linhas(*it->second));
    }
    // The process rows drive the detail band: one row prints the sheet once, and no row prints the
    // page with no lines.
    const std::shared_ptr<report::MemoryRowSource> processo = linhas(dados.processo);
    report::ReportEngine engine(r);
    if (m_printedAt.isValid())
        engine.setPrintedAt(m_printedAt);
    return engine.layout(*processo);
}

report::Document TFormRelatorioProcesso::gera(qlonglong intprocessoid) const
{
    return gera(le(intprocessoid));
}

void TFormRelatorioProcesso::previsualiza(qlonglong intprocessoid)
{
    // The handler is built before the preview and outlives it in this scope.
    const report::PrintHandler handler(gera(intprocessoid));
    report::PreviewDialog preview(handler, m_parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // Blocks until the preview is closed.
    framework::Dialogs::instance().execModal(&preview);
}

TFormVisualizarRelatorioProcesso::TFormVisualizarRelatorioProcesso(QWidget *parent, framework::Sessao &sessao)
    : TFormVisualizarRelatorioProcesso(parent, sessao,
                                       std::make_unique<report::PrintHandler>(report::Document{}))
{
}

TFormVisualizarRelatorioProcesso::TFormVisualizarRelatorioProcesso(
    QWidget *parent, framework::Sessao &sessao, std::unique_ptr<report::PrintHandler> handler)
    : report::PreviewDialog(*handler, parent)
    , m_handler(std::move(handler))
    , m_sessao(sessao)
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

TFormVisualizarRelatorioProcesso::~TFormVisualizarRelatorioProcesso() = default;

bool TFormVisualizarRelatorioProcesso::openRecord(qlonglong id)
{
    *m_handler = report::PrintHandler(TFormRelatorioProcesso(parentWidget(), m_sessao).gera(id));
    reload();
    // True even for an id with no process, whose sheet has only the page.
    return true;
}

} // namespace orvel::relatorios
