// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/PageSink.h"

#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace orvel::report {

/// Paints each page into a PDF file as soon as the layout finishes it.
class PdfPageSink : public PageSink
{
public:
    PdfPageSink(const QString &path, const PageSetup &page, const QString &title);
    ~PdfPageSink() override;

    void addPage(const Document &resources, Page page) override;
    /// Closes the file; true when it was written.
    bool finish();
    int pageCount() const { return m_pages; }

private:
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
    bool m_failed = false;
};

} // namespace orvel::report
