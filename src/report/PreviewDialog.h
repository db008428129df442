// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;

namespace orvel::report {

class PrintHandler;

/**
 * The on-screen preview of a report: page navigation, zoom, print and
 * save as PDF. Opens at 100 % zoom.
 */
class PreviewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreviewDialog(const PrintHandler &handler, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const;
    int pageCount() const;
    double zoomFactor() const;
    void goToPage(int page);
    void zoomIn();
    void zoomOut();
    void setZoomFactor(double factor);
    /// Writes the report to a PDF file (the "Salvar como PDF" command without the dialog).
    bool saveAsPdf(const QString &path);
    /// Paints the handler's document again: for a preview made before its report was laid out,
    /// whose handler has since been given the document.
    void reload();

private:
    void updateTitle();
    void updateNavigation();
    void printReport();
    void askAndSavePdf();

    const PrintHandler &m_handler;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace orvel::report
