// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PrintHandler.h"

#include "report/PagePainter.h"
#include "report/PdfPageSink.h"
#include "report/PreviewDialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvel::report {

// The handler owns its document, taken by value.
PrintHandler::PrintHandler(Document document)
    : m_document(std::move(document))
{
}

void PrintHandler::setupPrinter(QPrinter &printer) const
{
    // Full-page mode puts the painter's origin at the paper's top-left corner, which PagePainter
    // expects.
    printer.setFullPage(true);
    printer.setPageLayout(m_document.page.pageLayout());
    printer.setDocName(m_document.title);
    // A range of 0 to 0 means no range was chosen; print() then prints every page.
    printer.setFromTo(0, 0);
}

void PrintHandler::print(QPrinter &printer) const
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int count = int(m_document.pages.size());
    // Printer page numbers start at 1 and 0 means unset; e.g. with 10 pages, a range of 3 to 20
    // prints 3 to 10, and an unset range prints 1 to 10.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : count;
    // With zero pages both bounds become 1, but the loop's n <= count test then prints nothing.
    from = qBound(1, from, qMax(1, count));
    to = qBound(from, to, qMax(1, count));
    // The scale comes from the printer's own resolution, so the same millimetre layout fits any
    // dpi.
    PagePainter pagePainter(m_document, printer.resolution() / 25.4);
    bool first = true;
    for (int n = from; n <= to && n <= count; ++n) {
        // A new page is started only between pages, so no blank page comes first.
        if (!first)
            printer.newPage();
        first = false;
        pagePainter.paint(painter, m_document.pages[std::size_t(n - 1)]);
    }
    painter.end();
}

bool PrintHandler::writePdf(const QString &path) const
{
    // The sink writes each page as it is added; finish() reports failure when no page was written
    // or the painter could not begin.
    PdfPageSink sink(path, m_document.page, m_document.title);
    for (const Page &page : m_document.pages)
        sink.addPage(m_document, page);
    return sink.finish();
}

bool PrintHandler::printWithDialog(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(printer);
    // The dialog opens with every page selected.
    printer.setFromTo(1, int(m_document.pages.size()));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(m_document.pages.size()));
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    print(printer);
    return true;
}

void PrintHandler::preview(QWidget *parent, bool maximized) const
{
    PreviewDialog dialog(*this, parent);
    if (maximized)
        dialog.showMaximized();
    dialog.exec();
}

} // namespace orvel::report
