// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ForwardingSheet.h"

#include "report/StandardPage.h"

namespace orvel::report {

// Builds only the definition, reading no rows: the standard page setup and page header first, then
// the title band is reset to an empty band.
Report ForwardingSheet::report(const Installation &installation)
{
    Report r;
    StandardPage::apply(r, installation, QStringLiteral("Protocolo de Encaminhamento"));
    // Printable band width; the last column in the group header and in the detail line stretches
    // to it.
    const double width = r.page.bandWidth();
    r.pageHeader = StandardPage::pageHeader(installation, r.title, width, 27.3, 20.6);
    r.titleBand = ReportBand{};

    const FontSpec text = r.font.withSize(10);
    const FontSpec heading = r.font.withSize(11).withBold();

    ReportGroup group;
    // Grouped on strsetororigem; the group header prints the sector after its label and the
    // headings for the detail columns below.
    group.keys = {QStringLiteral("strsetororigem")};
    group.header.height = 19.6;
    group.header.add(ReportItem::label(QStringLiteral("Setor Origem:"), 1.9, 1.6).withFont(heading));
    group.header.add(
        ReportItem::dataField(QStringLiteral("strsetororigem"), 29.4, 1.9, width - 29.4).withFont(text));
    group.header.add(ReportItem::label(QStringLiteral("Nº Processo"), 1.6, 12.2).withFont(heading));
    group.header.add(ReportItem::label(QStringLiteral("Data de Envio"), 29.9, 12.2).withFont(heading));
    group.header.add(ReportItem::label(QStringLiteral("Tipo de Assunto"), 67.5, 12.2).withFont(heading));
    group.header.add(ReportItem::label(QStringLiteral("Setor Destino"), 116.2, 12.2).withFont(heading));
    group.header.add(ReportItem::rule(0, 18.0, 0, 2.0).named(QStringLiteral("reguaGrupo")));
    r.groups.push_back(std::move(group));

    // Each column is cut where the next one starts.
    r.detail.height = 8.2;
    // Example: 1.3 + 28.6 = 29.9, the x where the "Data de Envio" heading starts; each detail
    // value sits 0.3 to 0.8 mm right of its heading.
    r.detail.add(ReportItem::dataField(QStringLiteral("intnumeroprotocolo"), 1.3, 2.1, 28.6).withFont(text));
    r.detail.add(ReportItem::dataField(QStringLiteral("dtaenvio"), 30.7, 2.1, 35.8)
                     .withFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"))
                     .withFont(text));
    r.detail.add(ReportItem::dataField(QStringLiteral("strtipoassunto"), 67.2, 2.1, 48.0).withFont(text));
    r.detail.add(
        ReportItem::dataField(QStringLiteral("strsetordestino"), 115.9, 2.1, width - 115.9).withFont(text));

    r.summary.height = 20.6;
    // Signature line of 53 underscores at x 38.9, with "Funcionário" 5.5 mm below it at x 78.3.
    r.summary.add(ReportItem::label(QString(53, QLatin1Char('_')), 38.9, 9.3)
                      .named(QStringLiteral("assinatura"))
                      .withFont(text));
    r.summary.add(ReportItem::label(QStringLiteral("Funcionário"), 78.3, 14.8).withFont(text));
    return r;
}

} // namespace orvel::report
