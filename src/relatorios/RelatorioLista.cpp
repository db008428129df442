// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioLista.h"

#include "Connection.h"
#include "Result.h"

#include "report/Installation.h"
#include "report/MemoryRowSource.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"
#include "report/TextMeasurer.h"

using namespace Qt::StringLiterals;

namespace orvel::relatorios {

namespace {

// Millimetres taken by one detail line, and the step down when the pairs of a group header run
// onto a new line.
constexpr double LineHeight = 5.5;
// Taken off each column's width so that the texts of neighbouring columns never touch: a 30 mm
// column prints within 28 mm.
constexpr double ColumnGap = 2.0;

// Each title starts at the sum of the widths of the columns before it, the same x that gera gives
// the column's data field, so headings and values line up.
void addHeadings(report::ReportBand &band, const QList<RelatorioLista::Coluna> &colunas, double top,
                 const report::FontSpec &font)
{
    double x = 0;
    for (const RelatorioLista::Coluna &c : colunas) {
        band.add(report::ReportItem::label(c.titulo, x, top, c.largura - ColumnGap)
                     .withAlignment(c.alinhamento)
                     .withFit(report::TextFit::Clip)
                     .withFont(font));
        x += c.largura;
    }
}

// The count from the report context at x 0, y 1.2, after the label and a space.
report::ReportItem countItem(const QString &label, const report::FontSpec &font)
{
    return report::ReportItem::computed([](const report::ReportContext &c) { return c.count(); }, 0, 1.2)
        .withPrefix(label + u" "_s)
        .withFont(font);
}

} // namespace

// The field names are the result's columns in order, plus campoConstante last. For example, two
// columns a, b with "__todos" give fields a, b, __todos and every row va, vb, 1.
report::MemoryRowSource RelatorioLista::linhas(const data::Result &rows, const QString &campoConstante)
{
    QStringList fields;
    for (int column = 0; column < rows.columnCount(); ++column)
        fields.append(rows.columnName(column));
    // This test and the one inside the row loop must agree, or a row would hold a different number
    // of values than there are fields.
    if (!campoConstante.isEmpty())
        fields.append(campoConstante);
    report::MemoryRowSource source(fields);
    source.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList values;
        values.reserve(fields.size());
        for (int column = 0; column < rows.columnCount(); ++column)
            values.append(rows.value(row, column));
        if (!campoConstante.isEmpty())
            values.append(1);
        source.addRow(values);
    }
    return source;
}

report::Document RelatorioLista::gera(data::Connection &conexao, const QDateTime &impressoEm) const
{
    return gera(conexao.exec(sql, params), impressoEm);
}

report::Document RelatorioLista::gera(const data::Result &rows, const QDateTime &impressoEm) const
{
    report::Report r;
    // The page, the standard bands, the title and the orientation come from StandardPage; the
    // installation is read again on every call, and the bands below only add to what it set.
    report::StandardPage::apply(r, report::Installation::load(), titulo, orientacao);
    const report::FontSpec bold = r.font.withBold();
    const double width = r.page.bandWidth();

    // Without a subtitle the headings sit at y 1.0; with one they move down 6 mm to 7.0 and the
    // title band grows to at least 14.5.
    double titleTop = 1.0;
    if (!subtitulo.isEmpty()) {
        r.titleBand.add(report::ReportItem::label(subtitulo, 0, titleTop, width)
                            .named(u"lblPeriodo"_s)
                            .withAlignment(Qt::AlignHCenter)
                            .withFont(bold));
        titleTop += 6.0;
    }
    if (grupo.isEmpty()) {
        addHeadings(r.titleBand, colunas, titleTop, bold);
        // qMax keeps a taller title band that StandardPage may already have set.
        r.titleBand.height = qMax(r.titleBand.height, titleTop + 7.5);
    } else {
        report::ReportGroup g;
        g.keys = grupo;
        // The "label value" pairs follow one another and go on to a new line when the next one
        // would not fit across the page.
        constexpr double ValueWidth = 70;
        constexpr double LeastValueWidth = 40;
        report::TextMeasurer measurer;
        double x = 0;
        double y = 1.0;
        for (const Rotulo &l : cabecalhoGrupo) {
            // Measured in the bold font plus 3 mm of space; an empty label takes no width, so its
            // value starts where the label would.
            const double labelWidth = l.rotulo.isEmpty() ? 0 : 3.0 + measurer.widthMm(bold, l.rotulo);
            // Only wraps when the line already holds a pair. With width 190, x 150 and a 20 mm
            // label, 150 + 20 + 40 = 210 > 190, so the pair goes to x 0 one line lower.
            if (x > 0 && x + labelWidth + LeastValueWidth > width) {
                x = 0;
                y += LineHeight;
            }
            if (!l.rotulo.isEmpty())
                g.header.add(report::ReportItem::label(l.rotulo, x, y).withFont(bold));
            x += labelWidth;
            // At most 70 mm, but never past the right edge of the band.
            const double valueWidth = qMin(ValueWidth, width - x);
            g.header.add(
                report::ReportItem::dataField(l.campo, x, y, valueWidth).withFit(report::TextFit::Clip));
            x += valueWidth + 2;
        }
        // The headings sit 6.5 mm below the last line of pairs, the rule 5.7 mm under them, and
        // the header ends 6.5 mm under the headings.
        const double headings = y + 6.5;
        addHeadings(g.header, colunas, headings, bold);
        g.header.height = headings + 6.5;
        g.header.add(report::ReportItem::rule(0, headings + 5.7, 0, 0.5));
        if (!totalGrupo.isEmpty()) {
            g.footer.height = 8;
            g.footer.add(countItem(totalGrupo, bold));
        }
        g.repeatHeaderOnNewPage = true;
        // All rows then share the constant key field that linhas adds, so there is one group and
        // its header shows the first row's values.
        if (cabecalhoUnico) {
            // One header for the whole report, with the first row's values.
            g.keys = QStringList{u"__todos"_s};
        }
        r.groups.push_back(std::move(g));
    }

    r.detail.height = LineHeight;
    double x = 0;
    for (const Coluna &c : colunas) {
        report::ReportItem item = report::ReportItem::dataField(c.campo, x, 0.8, c.largura - ColumnGap);
        item.withAlignment(c.alinhamento).withFit(report::TextFit::Clip);
        if (!c.formato.isEmpty())
            item.withFormat(c.formato);
        r.detail.add(item);
        x += c.largura;
    }
    if (!totalGeral.isEmpty()) {
        r.summary.height = 9;
        r.summary.add(report::ReportItem::rule(0, 0.8, 0, 0.5));
        // Without campoSoma the summary counts the rows. Otherwise the sum is registered as "soma"
        // and the computed item reads it back by that same name.
        if (campoSoma.isEmpty()) {
            r.summary.add(countItem(totalGeral, bold).named(u"total"_s));
        } else {
            r.sums.push_back(report::SumSpec{u"soma"_s, campoSoma, {}});
            r.summary.add(report::ReportItem::computed(
                              [](const report::ReportContext &c) { return c.sum(u"soma"_s); }, 0, 1.2)
                              .withPrefix(totalGeral + u" "_s)
                              .withFont(bold)
                              .named(u"total"_s));
        }
    }

    // The constant field is only needed when there are groups whose keys it replaces.
    const bool constantKey = cabecalhoUnico && !grupo.isEmpty();
    report::MemoryRowSource source = linhas(rows, constantKey ? u"__todos"_s : QString());
    report::ReportEngine engine(r);
    // A default, invalid impressoEm leaves the engine's own printed time.
    if (impressoEm.isValid())
        engine.setPrintedAt(impressoEm);
    return engine.layout(source);
}

} // namespace orvel::relatorios
