// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PdfPageSink.h"

#include "report/PagePainter.h"

namespace orvel::report {

namespace {
// Dots per inch of the PDF; PagePainter receives it divided by 25.4 as dots per millimetre.
constexpr int PdfResolution = 1200;
} // namespace

PdfPageSink::PdfPageSink(const QString &path, const PageSetup &page, const QString &title)
    : m_writer(std::make_unique<QPdfWriter>(path))
{
    m_writer->setResolution(PdfResolution);
    // pageLayout() has zero margins, so painting starts at the paper's corner as PagePainter
    // expects.
    m_writer->setPageLayout(page.pageLayout());
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Orvel"));
}

PdfPageSink::~PdfPageSink()
{
    // Closes the file even when finish() was never called; a second call finds both pointers
    // already empty.
    finish();
}

void PdfPageSink::addPage(const Document &resources, Page page)
{
    if (m_failed)
        return;
    // The painter is begun on the first page only; each later page first asks the writer for a new
    // page.
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            // After a failed begin, every later page is ignored and finish() returns false.
            m_failed = true;
            return;
        }
    } else {
        m_writer->newPage();
    }
    PagePainter painter(resources, PdfResolution / 25.4);
    painter.paint(*m_painter, page);
    ++m_pages;
}

bool PdfPageSink::finish()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    m_writer.reset();
    // A file with no pages counts as not written.
    return !m_failed && m_pages > 0;
}

} // namespace orvel::report
