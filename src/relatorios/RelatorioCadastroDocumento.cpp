// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioCadastroDocumento.h"

#include "RelatorioLista.h"

#include "Connection.h"
#include "Result.h"

#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

// Each row this query returns is one pass of the detail band with its three lists; all four
// queries take the same :intdocumentoid parameter, so gera binds one Params object to every one of
// them.
const QString TFormRelatorioCadastroDocumento::sqlPrincipal =
    u"select * from viewDocumento where intdocumentoid =:intdocumentoid"_s;
// The lists print in the order things happened.
const QString TFormRelatorioCadastroDocumento::sqlRequerente =
    u"select * from viewDocumentoRequerente where intdocumentoid =:intdocumentoid "
    u"order by intdocumentorequerenteid"_s;
// Movements on the same date are ordered by their id, so rows that tie on date still print in a
// fixed order.
const QString TFormRelatorioCadastroDocumento::sqlMovimentacao =
    u"select * from viewDocumentoMovimentacao where intdocumentoid =:intdocumentoid "
    u"order by dtamovimentacao, intdocumentomovimentacaoid"_s;
// Protocols sent on the same date are ordered by their id, just as the movements are.
const QString TFormRelatorioCadastroDocumento::sqlProtocolo =
    u"select * from viewDocumentoProtocolo where intdocumentoid =:intdocumentoid "
    u"order by dtaenvio, intdocumentoprotocoloid"_s;

namespace {

// Vertical step between the record's lines, and the height of every list row.
constexpr double LineHeight = 5.5;
// Left edge of every value. Captions sit between 0 and this edge, so a value's width is the band
// width minus ValueX.
constexpr double ValueX = 36;

using Fonte = std::shared_ptr<const report::MemoryRowSource>;

// Each list's rows are read once in gera. The factory returned here keeps them alive through the
// shared pointer and hands the engine only the rows of the current master record each time it asks
// for the list.
report::SourceFactory sourceOf(const Fonte &rows)
{
    return [rows](const report::ReportContext &c) -> std::unique_ptr<report::RowSource> {
        // The filter takes the key from the master row being laid out, so a document shows only
        // its own parties, movements and protocols.
        return rows->filtered(u"intdocumentoid"_s, c.masterValue(u"intdocumentoid"_s));
    };
}

} // namespace

// Runs all four queries before building the layout, then lays the report out over the master rows.
// An invalid impressoEm leaves the engine's own printing time in place.
report::Document TFormRelatorioCadastroDocumento::gera(data::Connection &conexao, qlonglong intdocumentoid,
                                                       const QDateTime &impressoEm)
{
    const data::Params params{{u"intdocumentoid"_s, intdocumentoid}};
    const data::Result principal = conexao.exec(sqlPrincipal, params);
    const auto requerentes = std::make_shared<const report::MemoryRowSource>(
        RelatorioLista::linhas(conexao.exec(sqlRequerente, params)));
    const auto movimentacoes = std::make_shared<const report::MemoryRowSource>(
        RelatorioLista::linhas(conexao.exec(sqlMovimentacao, params)));
    const auto protocolos = std::make_shared<const report::MemoryRowSource>(
        RelatorioLista::linhas(conexao.exec(sqlProtocolo, params)));

    report::Report r;
    // The standard page supplies the page bands and the title, and with them the font and page
    // width read just below, so it has to be applied first.
    report::StandardPage::apply(r, report::Installation::load(), u"Cadastro de Documento"_s);
    const report::FontSpec bold = r.font.withBold();
    const double width = r.page.bandWidth();

    // The record: one caption and value per line, the observation last as it may wrap.
    const QList<std::pair<QString, QString>> campos = {{u"Número"_s, u"strnumerodocumento"_s},
                                                       {u"Data de Criação"_s, u"dtacriacao"_s},
                                                       {u"Tipo Documento"_s, u"strtipodocumento"_s},
                                                       {u"Status"_s, u"strstatusdocumento"_s},
                                                       {u"Órgão"_s, u"strorgao"_s},
                                                       {u"Município"_s, u"strmunicipio"_s},
                                                       {u"Observação"_s, u"strobservacao"_s}};
    // y starts at 1 and steps 5.5 per field, so the seven fields end at 1 + 7 × 5.5 = 39.5 and the
    // band is 41.5 tall.
    double y = 1.0;
    for (const auto &[rotulo, campo] : campos) {
        r.detail.add(report::ReportItem::label(rotulo, 0, y).withFont(bold));
        report::ReportItem valor = report::ReportItem::dataField(campo, ValueX, y, width - ValueX, 4.5);
        // Only the observation may run onto more lines; every other value is clipped to its single
        // 4.5-high line.
        valor.withFit(campo == u"strobservacao"_s ? report::TextFit::Wrap : report::TextFit::Clip);
        r.detail.add(valor);
        y += LineHeight;
    }
    r.detail.height = y + 2;

    // The parties list has no column titles. Its 2-high header only adds space above the names.
    report::SubDetail partes;
    partes.name = u"requerentes"_s;
    partes.source = sourceOf(requerentes);
    partes.header.height = 2;
    partes.detail.height = LineHeight;
    partes.detail.add(report::ReportItem::computed(
                          [](const report::ReportContext &c) {
                              // The caption appears beside the first party only, so the parties
                              // read as one labelled block.
                              return c.subRowIndex() == 0 ? u"Requerente(s)"_s : QString();
                          },
                          0, 0.8)
                          .withFont(bold));
    partes.detail.add(report::ReportItem::dataField(u"strfuncionario"_s, ValueX, 0.8, width - ValueX)
                          .withFit(report::TextFit::Clip));
    r.subDetails.push_back(std::move(partes));

    // Builds a list with column titles. Each title and its field share an x position, each is 2
    // narrower than its column to leave a gap, and a rule under the titles sits at 9.2 inside the
    // 10-high header.
    auto lista = [&](const QString &nome, const Fonte &linhas,
                     const QList<std::tuple<QString, QString, double, report::TextFit>> &colunas) {
        report::SubDetail sub;
        sub.name = nome;
        sub.source = sourceOf(linhas);
        sub.header.height = 10;
        sub.detail.height = LineHeight;
        double x = 0;
        for (const auto &[titulo, campo, largura, ajuste] : colunas) {
            sub.header.add(report::ReportItem::label(titulo, x, 3.5, largura - 2)
                               .withFit(report::TextFit::Clip)
                               .withFont(bold));
            sub.detail.add(report::ReportItem::dataField(campo, x, 0.8, largura - 2, 4.5).withFit(ajuste));
            x += largura;
        }
        sub.header.add(report::ReportItem::rule(0, 9.2, 0, 0.5));
        r.subDetails.push_back(std::move(sub));
    };
    const auto clip = report::TextFit::Clip;
    // The movement columns start at x = 0, 38 and 90; the description gets width − 90, so it fills
    // the rest of the band and wraps.
    lista(u"movimentacoes"_s, movimentacoes,
          {{u"Data Movimentação"_s, u"dtamovimentacao"_s, 38, clip},
           {u"Tipo Movimentação"_s, u"strtipomovimentacao"_s, 52, clip},
           {u"Descrição"_s, u"strmovimentacao"_s, width - 90, report::TextFit::Wrap}});
    // The protocol columns start at 0, 38, 95 and 152; the receipt date takes the remaining width
    // − 152.
    lista(u"protocolos"_s, protocolos,
          {{u"Data Envio"_s, u"dtaenvio"_s, 38, clip},
           {u"Setor Origem"_s, u"strsetororigem"_s, 57, clip},
           {u"Setor Destino"_s, u"strsetordestino"_s, 57, clip},
           {u"Data Recebimento"_s, u"dtarecebimento"_s, width - 152, clip}});

    // The master rows drive the layout. If the key matches nothing, this source is empty and only
    // the page bands print.
    report::MemoryRowSource source = RelatorioLista::linhas(principal);
    report::ReportEngine engine(r);
    if (impressoEm.isValid())
        engine.setPrintedAt(impressoEm);
    return engine.layout(source);
}

} // namespace orvel::relatorios
