// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PreviewDialog.h"

#include "report/PrintHandler.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel::report {

// Keeps a reference to the handler, which must outlive the dialog.
PreviewDialog::PreviewDialog(const PrintHandler &handler, QWidget *parent)
    : QDialog(parent)
    , m_handler(handler)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    updateTitle();
    // The printer gets the document's paper before the preview widget is built on it.
    handler.setupPrinter(*m_printer);

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    // The preview widget asks for its pages through this signal; setupPrinter left the range at 0
    // to 0, which print() reads as every page.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { m_handler.print(*printer); });
    // Keeps the spin box, page count and buttons in step after every repaint of the preview.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] { updateNavigation(); });

    auto *toolbar = new QToolBar(this);
    m_first = toolbar->addAction(QStringLiteral("|<"), this, [this] { goToPage(1); });
    m_first->setToolTip(QStringLiteral("Primeira página"));
    // goToPage clamps its argument, so stepping before the first page or past the last stays in
    // range.
    m_previous = toolbar->addAction(QStringLiteral("<"), this, [this] { goToPage(currentPage() - 1); });
    m_previous->setToolTip(QStringLiteral("Página anterior"));
    m_pageBox = new QSpinBox(toolbar);
    m_pageBox->setMinimum(1);
    m_pageBox->setPrefix(QStringLiteral("Página "));
    toolbar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(toolbar);
    toolbar->addWidget(m_pageCountLabel);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        // A value that already matches the shown page is ignored, so the preview is not asked to
        // move to where it already is.
        if (page != currentPage())
            m_view->setCurrentPage(page);
    });
    m_next = toolbar->addAction(QStringLiteral(">"), this, [this] { goToPage(currentPage() + 1); });
    m_next->setToolTip(QStringLiteral("Próxima página"));
    m_last = toolbar->addAction(QStringLiteral(">|"), this, [this] { goToPage(pageCount()); });
    m_last->setToolTip(QStringLiteral("Última página"));
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("Reduzir"), this, [this] { zoomOut(); });
    toolbar->addAction(QStringLiteral("Ampliar"), this, [this] { zoomIn(); });
    toolbar->addAction(QStringLiteral("100%"), this, [this] { setZoomFactor(1.0); });
    toolbar->addAction(QStringLiteral("Largura da página"), this, [this] { m_view->fitToWidth(); });
    toolbar->addAction(QStringLiteral("Página inteira"), this, [this] { m_view->fitInView(); });
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("Imprimir..."), this, [this] { printReport(); });
    toolbar->addAction(QStringLiteral("Salvar como PDF..."), this, [this] { askAndSavePdf(); });
    toolbar->addSeparator();
    // Closing accepts the dialog, so exec() returns Accepted.
    toolbar->addAction(QStringLiteral("Fechar"), this, [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);
    resize(900, 1000);

    // The preview is built before zoom and navigation are set, so the page count is known when the
    // buttons are enabled.
    m_view->updatePreview();
    setZoomFactor(1.0);
    updateNavigation();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::updateTitle()
{
    const QString &title = m_handler.document().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualizar impressão")
                                   : QStringLiteral("Visualizar impressão - ") + title);
}

void PreviewDialog::reload()
{
    updateTitle();
    // The printer is set up again because the document now held by the handler may use other paper
    // or another title.
    m_handler.setupPrinter(*m_printer);
    m_view->updatePreview();
    // After a reload the view always returns to the first page.
    goToPage(1);
}

int PreviewDialog::currentPage() const
{
    return m_view->currentPage();
}

int PreviewDialog::pageCount() const
{
    return m_view->pageCount();
}

double PreviewDialog::zoomFactor() const
{
    return m_view->zoomFactor();
}

void PreviewDialog::goToPage(int page)
{
    // qMax(1, ...) keeps the upper bound valid with zero pages; e.g. goToPage(7) with 5 pages
    // shows page 5, and with 0 pages page 1.
    m_view->setCurrentPage(qBound(1, page, qMax(1, pageCount())));
    updateNavigation();
}

void PreviewDialog::zoomIn()
{
    // Each step multiplies the zoom factor by 1.25; zoomOut divides it by the same amount.
    m_view->zoomIn(1.25);
}

void PreviewDialog::zoomOut()
{
    m_view->zoomOut(1.25);
}

void PreviewDialog::setZoomFactor(double factor)
{
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(factor);
}

bool PreviewDialog::saveAsPdf(const QString &path)
{
    return m_handler.writePdf(path);
}

void PreviewDialog::updateNavigation()
{
    const int count = pageCount();
    const int page = currentPage();
    // Signals are blocked so that setting the value here does not fire valueChanged and move the
    // view again.
    m_pageBox->blockSignals(true);
    // The maximum is kept at 1 or more because the minimum is 1.
    m_pageBox->setMaximum(qMax(1, count));
    m_pageBox->setValue(page);
    m_pageBox->blockSignals(false);
    // The label follows the spin box, e.g. "Página 3" then " de 12 ".
    m_pageCountLabel->setText(QStringLiteral(" de ") + QString::number(count) + QLatin1Char(' '));
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    // With zero pages both page < count tests are false, so next and last are disabled.
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
}

void PreviewDialog::printReport()
{
    m_handler.printWithDialog(this);
}

void PreviewDialog::askAndSavePdf()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), QString(),
                                                QStringLiteral("Arquivos PDF (*.pdf)"));
    // A cancelled dialog returns an empty path, and nothing is written.
    if (path.isEmpty())
        return;
    // The extension is added when missing, compared in any letter case; e.g. "relatorio" becomes
    // "relatorio.pdf", while "A.PDF" is kept.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QLatin1String(".pdf");
    // The PDF is written by the handler from its document, apart from the preview's printer.
    if (!saveAsPdf(path))
        QMessageBox::warning(this, QStringLiteral("Alerta"),
                             QStringLiteral("Não foi possível gravar o arquivo ") + path);
}

} // namespace orvel::report
