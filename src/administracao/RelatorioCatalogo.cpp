// SPDX-License-Identifier: GPL-3.0-or-later
#include "RelatorioCatalogo.h"

#include "Connection.h"
#include "Dialogs.h"
#include "Query.h"
#include "Session.h"

#include "report/MemoryRowSource.h"
#include "report/PreviewDialog.h"
#include "report/PrintHandler.h"
#include "report/ReportContext.h"
#include "report/ReportEngine.h"
#include "report/StandardPage.h"

using namespace Qt::StringLiterals;

namespace orvel::administracao {

namespace {

constexpr double HeadingTop = 7.0; ///< column headings, in the title band above its rule
constexpr double LineHeight = 5.5; ///< one detail line
// Subtracted from every heading and field width, so each column's text ends 2 mm before the next
// column starts, and the last column's text stops 2 mm short of the band's right edge.
constexpr double ColumnGap = 2.0;  ///< blank space between two columns

} // namespace

// Keeps a reference to the session, which must outlive this object; the installation is read here,
// so setInstallation after construction replaces it before definition() uses it.
TFormRelatorioCatalogo::TFormRelatorioCatalogo(QWidget *parent, framework::Sessao &sessao, QString title,
                                               QString sql, QList<Column> columns)
    : m_parent(parent)
    , m_sessao(sessao)
    , m_title(std::move(title))
    , m_sql(std::move(sql))
    , m_columns(std::move(columns))
    , m_installation(report::Installation::load())
{
}

TFormRelatorioCatalogo::~TFormRelatorioCatalogo() = default;

report::Report TFormRelatorioCatalogo::definition() const
{
    report::Report r;
    report::StandardPage::apply(r, m_installation, m_title);
    const double bandWidth = r.page.bandWidth();

    r.detail.height = LineHeight;
    double x = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns.at(i);
        // A width of 0 takes what is left of the band from x: for municipalities on a band W mm
        // wide, the code column gets 25 (text 23 wide at x 0) and the description W − 25 (text W −
        // 27 wide at x 25).
        const double width = c.width > 0 ? c.width : bandWidth - x;
        // The title band is bold: the headings take its font.
        r.titleBand.add(report::ReportItem::label(c.heading, x, HeadingTop, width - ColumnGap)
                            .named(u"titulo_"_s + c.field)
                            .withAlignment(c.alignment)
                            .withFit(report::TextFit::Clip));
        // The detail item is named by the bare field and its heading by "titulo_" plus the field,
        // so the two names never coincide.
        r.detail.add(report::ReportItem::dataField(c.field, x, 0.8, width - ColumnGap)
                         .named(c.field)
                         .withAlignment(c.alignment)
                         .withFit(report::TextFit::Clip));
        // x advances by the whole width, gap included, so each column starts where the previous
        // one ended.
        x += width;
    }

    r.summary.height = 9;
    r.summary.add(report::ReportItem::rule(0, 1, 0, 0.5));
    // The count comes from the report context when the summary is laid out, and its font is the
    // report's own with bold set.
    r.summary.add(
        report::ReportItem::computed([](const report::ReportContext &c) { return c.count(); }, 0, 2.5)
            .named(u"total"_s)
            .withPrefix(u"Total "_s)
            .withFont(r.font.withBold()));
    return r;
}

report::Document TFormRelatorioCatalogo::build() const
{
    // The list's query always runs on the session's connection.
    data::Query query(m_sessao.conexao);
    query.setSql(m_sql);
    query.open();
    // Rows are copied into memory under the query's own field names, which each Column::field must
    // match for its data field to find a value; the query is closed before layout, which works
    // only on these copies.
    report::MemoryRowSource rows(query.fieldNames());
    rows.reserve(query.rowCount());
    for (int row = 0; row < query.rowCount(); ++row) {
        QVariantList values;
        values.reserve(query.fieldCount());
        for (int column = 0; column < query.fieldCount(); ++column)
            values.append(query.valueAt(row, column));
        rows.addRow(values);
    }
    query.close();

    report::ReportEngine engine(definition());
    // Only a time that was set is passed on; otherwise the engine keeps its own.
    if (m_printedAt.isValid())
        engine.setPrintedAt(m_printedAt);
    return engine.layout(rows);
}

void TFormRelatorioCatalogo::preview()
{
    // build() runs first, so a failing query throws before any dialog is created.
    const report::PrintHandler handler(build());
    report::PreviewDialog dialog(handler, m_parent);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    framework::Dialogs::instance().execModal(&dialog);
}

} // namespace orvel::administracao
