// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"

class QPrinter;
class QWidget;

namespace orvel::report {

/**
 * The one place that paints laid-out pages: to a printer, to a PDF file
 * and into the print preview window.
 */
class PrintHandler
{
public:
    explicit PrintHandler(Document document);

    const Document &document() const { return m_document; }

    /// Prepares a printer for the document's paper (A4, orientation, full page).
    void setupPrinter(QPrinter &printer) const;
    /// Paints the pages onto the printer, honouring its page range.
    void print(QPrinter &printer) const;
    bool writePdf(const QString &path) const;
    /// Shows the print dialog and prints; false when cancelled.
    bool printWithDialog(QWidget *parent) const;
    /// Shows the preview window modally (zoom, pages, print, save as PDF).
    void preview(QWidget *parent = nullptr, bool maximized = true) const;

private:
    Document m_document;
};

} // namespace orvel::report
