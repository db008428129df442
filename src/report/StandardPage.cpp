// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/StandardPage.h"

#include "report/ReportContext.h"
#include "report/ValueFormatter.h"

namespace orvel::report {

namespace {
// Default-constructed FontSpec; every font in this file is derived from it through withSize,
// withBold and withItalic.
const FontSpec Arial{};
} // namespace

// In ValueFormatter's letters "mm" after "dd/" is the month and "nn" the minutes; e.g. 5 March
// 2006 14:07:09 gives "Impresso em 05/03/2006 14:07:09".
QString StandardPage::printedAtText(const QDateTime &when)
{
    return QStringLiteral("Impresso em ")
           + ValueFormatter::formatDateTime(when, QStringLiteral("dd/mm/yyyy hh:nn:ss"));
}

ReportBand StandardPage::pageHeader(const Installation &installation, const QString &title, double bandWidth,
                                    double height, double titleTop)
{
    ReportBand band;
    band.height = height;
    band.add(ReportItem::picture(installation.emblem(), QRectF(6.3, 2.1, 22.8, 21.2))
                 .named(QStringLiteral("emblema")));
    // Both heading lines share this bold size-14 font and are centred across the full band width.
    const FontSpec heading = Arial.withSize(14).withBold();
    band.add(ReportItem::label(installation.headingLine1, 0, 3.2, bandWidth)
                 .named(QStringLiteral("cabecalho1"))
                 .withFont(heading)
                 .withAlignment(Qt::AlignHCenter));
    band.add(ReportItem::label(installation.headingLine2, 0, 10.6, bandWidth)
                 .named(QStringLiteral("cabecalho2"))
                 .withFont(heading)
                 .withAlignment(Qt::AlignHCenter));
    // The title's vertical position is a parameter (default 21.2), so a caller with a different
    // header height can move it.
    band.add(ReportItem::label(title, 0, titleTop, bandWidth)
                 .named(QStringLiteral("Titulo"))
                 .withFont(Arial.withSize(13).withBold().withItalic())
                 .withAlignment(Qt::AlignHCenter));
    return band;
}

ReportBand StandardPage::titleBand(double height)
{
    ReportBand band;
    band.height = height;
    band.font = Arial.withBold();
    // Two points converted to millimetres: 2 × 25.4 / 72 ≈ 0.706, so with the default height 14.8
    // the rule starts at about 14.094, 2 points above the band's bottom edge.
    const double rule = 2.0 * 25.4 / 72.0;
    band.add(ReportItem::rule(0, height - rule, 0, 2.0).named(QStringLiteral("regua")));
    return band;
}

ReportBand StandardPage::pageFooter(const Installation &installation, double bandWidth)
{
    ReportBand band;
    band.height = 11.6;
    band.add(ReportItem::label(installation.addressLine, 0, 1.1, bandWidth)
                 .named(QStringLiteral("endereco"))
                 .withFont(Arial.withSize(10))
                 .withAlignment(Qt::AlignHCenter));
    // The text is computed from the context when the footer prints, so it shows the report's
    // printing time rather than the time the band was built.
    band.add(ReportItem::computed([](const ReportContext &c) { return printedAtText(c.printedAt()); }, 0, 6.3)
                 .named(QStringLiteral("impressoEm"))
                 .withFont(Arial.withSize(9)));
    band.add(pageNumber(bandWidth));
    return band;
}

// The item is 23 wide and starts at bandWidth − 23, so with right alignment it ends flush with the
// band's right edge; e.g. a band 190 wide places it at x 167.
ReportItem StandardPage::pageNumber(double bandWidth, bool withPageCount)
{
    ValueFunction number;
    if (withPageCount) {
        number = [](const ReportContext &c) {
            return QStringLiteral("%1 de %2").arg(c.pageNumber()).arg(c.pageCount());
        };
    } else {
        number = [](const ReportContext &c) { return c.pageNumber(); };
    }
    return ReportItem::computed(std::move(number), bandWidth - 23, 6.3, 23)
        .named(QStringLiteral("pagina"))
        .withPrefix(QStringLiteral("Página "))
        .withFont(Arial.withSize(9))
        .withAlignment(Qt::AlignRight);
}

// Items are found by the name "pagina", so only a footer built by pageFooter (or an item given
// that name) is replaced; countPages is set either way. The replacement uses the page's current
// band width, so orientation should be final before this call.
void StandardPage::showPageCount(Report &report)
{
    report.countPages = true;
    for (ReportItem &item : report.pageFooter.items) {
        if (item.name == QStringLiteral("pagina"))
            item = pageNumber(report.page.bandWidth(), true);
    }
}

void StandardPage::apply(Report &report, const Installation &installation, const QString &title,
                         QPageLayout::Orientation orientation)
{
    report.title = title;
    report.page.orientation = orientation;
    // Orientation and margins are assigned before bandWidth() is read, so the header and footer
    // built below are sized for the final page.
    report.page.margins = QMarginsF(10, 10, 10, 10);
    report.font = Arial;
    const double width = report.page.bandWidth();
    report.pageHeader = pageHeader(installation, title, width);
    // The title band is replaced wholesale here, so anything a caller adds to it must come after
    // apply().
    report.titleBand = titleBand();
    report.pageFooter = pageFooter(installation, width);
}

} // namespace orvel::report
