// SPDX-License-Identifier: GPL-3.0-or-later
#include "VisualizarImpressao.h"

#include "Dialogs.h"
#include "ErrorHandler.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

// Custom zoom factor set once the first preview is built; zoom() reports it as 60.
constexpr double ZoomInicial = 0.6;
constexpr double PassoZoom = 1.25;

} // namespace

// The printer is handed to the preview widget by pointer, and m_printer keeps it alive for the
// dialog's lifetime.
TFormVisualizarImpressao::TFormVisualizarImpressao(QWidget *parent, const QTextDocument &documento,
                                                   const QImage &brasao)
    : QDialog(parent)
    , m_impressao(documento, brasao)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(u"FormVisualizarImpressao"_s);
    setWindowTitle(u"Visualizar impressão"_s);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    m_barra = new QWidget(this);
    m_barra->setObjectName(u"ToolBar1"_s);
    auto *barra = new QHBoxLayout(m_barra);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(2);
    // Each botao() call adds its button to m_barra's layout, so it must follow the creation of
    // m_barra, and the buttons appear in call order.
    m_zoomMais = botao(u"ZoomMais"_s, u"&Ampliar"_s, u"Aumentar o zoom"_s, u"zoom-in"_s, QStyle::SP_ArrowUp,
                       &TFormVisualizarImpressao::ZoomMaisClick);
    m_zoomMenos = botao(u"ZoomMenos"_s, u"&Reduzir"_s, u"Diminuir o zoom"_s, u"zoom-out"_s,
                        QStyle::SP_ArrowDown, &TFormVisualizarImpressao::ZoomMenosClick);
    m_paginaAnterior =
        botao(u"PaginaAnterior"_s, u"Página a&nterior"_s, u"Página anterior"_s, u"go-previous"_s,
              QStyle::SP_ArrowLeft, &TFormVisualizarImpressao::PaginaAnteriorClick);
    m_proximaPagina = botao(u"ProximaPagina"_s, u"&Próxima página"_s, u"Próxima página"_s, u"go-next"_s,
                            QStyle::SP_ArrowRight, &TFormVisualizarImpressao::ProximaPaginaClick);
    m_salvarPdf =
        botao(u"SalvarPdf"_s, u"&Salvar como PDF"_s, u"Gravar as páginas em um arquivo PDF"_s,
              u"document-save-as"_s, QStyle::SP_DialogSaveButton, &TFormVisualizarImpressao::SalvarPdfClick);
    m_fechar = botao(u"WPToolButton1"_s, u"&Fechar"_s, u"Fechar a visualização"_s, u"window-close"_s,
                     QStyle::SP_DialogCloseButton, &TFormVisualizarImpressao::WPToolButton1Click);
    barra->addSpacing(12);
    m_numPagina = new QLabel(m_barra);
    m_numPagina->setObjectName(u"NumPagina"_s);
    barra->addWidget(m_numPagina);
    barra->addSpacing(12);
    m_zoom = new QLabel(m_barra);
    m_zoom->setObjectName(u"Zoom"_s);
    barra->addWidget(m_zoom);
    barra->addStretch(1);

    m_visualizar = new QPrintPreviewWidget(m_printer.get(), this);
    m_visualizar->setObjectName(u"txtVisualizar"_s);
    m_visualizar->setAccessibleName(u"Páginas do documento"_s);
    // The preview asks for the pages to be drawn on its own printer; every page, zoom and page
    // count it shows comes from this rendering.
    connect(m_visualizar, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { m_impressao.imprimir(*printer, 1); });
    // previewChanged fires after the pages are rebuilt or the view changes, so the page count,
    // zoom and button states are refreshed with it.
    connect(m_visualizar, &QPrintPreviewWidget::previewChanged, this, [this] { atualizaRotulos(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_barra);
    layout->addWidget(m_visualizar, 1);
    // Size used when the maximized window is restored.
    resize(900, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Rendering first makes the page count known before the labels are filled at the end of the
    // constructor.
    m_visualizar->updatePreview();
    m_visualizar->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_visualizar->setZoomFactor(ZoomInicial);
    atualizaRotulos();
}

TFormVisualizarImpressao::~TFormVisualizarImpressao() = default;

// padrao is a QStyle::StandardPixmap passed as int, used only when the icon theme has no icon
// named icone; acao is the member handler the click runs.
QToolButton *TFormVisualizarImpressao::botao(const QString &nome, const QString &texto, const QString &dica,
                                             const QString &icone, int padrao,
                                             void (TFormVisualizarImpressao::*acao)())
{
    auto *b = new QToolButton(m_barra);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(QIcon::fromTheme(icone, style()->standardIcon(QStyle::StandardPixmap(padrao))));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    m_barra->layout()->addWidget(b);
    framework::connectGuarded(b, &QToolButton::clicked, this, [this, acao] { (this->*acao)(); });
    return b;
}

int TFormVisualizarImpressao::paginas() const
{
    return m_visualizar->pageCount();
}

int TFormVisualizarImpressao::paginaAtual() const
{
    return m_visualizar->currentPage();
}

int TFormVisualizarImpressao::zoom() const
{
    // Factor to percent with rounding, e.g. 0.9375 gives 94.
    return int(std::lround(m_visualizar->zoomFactor() * 100));
}

void TFormVisualizarImpressao::atualizaRotulos()
{
    m_numPagina->setText(u"Núm. Páginas: "_s + QString::number(paginas()));
    m_zoom->setText(u"Zoom: "_s + QString::number(zoom()) + u'%');
    // Pages are counted from 1: the previous button is off on the first page and the next button
    // is off on the last.
    m_paginaAnterior->setEnabled(paginaAtual() > 1);
    m_proximaPagina->setEnabled(paginaAtual() < paginas());
}

void TFormVisualizarImpressao::ZoomMaisClick()
{
    m_visualizar->zoomIn(PassoZoom);
    atualizaRotulos();
}

void TFormVisualizarImpressao::ZoomMenosClick()
{
    m_visualizar->zoomOut(PassoZoom);
    atualizaRotulos();
}

void TFormVisualizarImpressao::PaginaAnteriorClick()
{
    // Clamped so it never goes below page 1.
    m_visualizar->setCurrentPage(std::max(1, paginaAtual() - 1));
    atualizaRotulos();
}

void TFormVisualizarImpressao::ProximaPaginaClick()
{
    // Clamped so it never goes past the last page.
    m_visualizar->setCurrentPage(std::min(paginas(), paginaAtual() + 1));
    atualizaRotulos();
}

void TFormVisualizarImpressao::SalvarPdfClick()
{
    QFileDialog dialogo(this, u"Salvar como PDF"_s, QString(), u"Arquivos PDF (*.pdf)"_s);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(u"pdf"_s);
    // Cancelling the file dialog writes nothing.
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted)
        return;
    const QStringList escolhidos = dialogo.selectedFiles();
    // A blank name is ignored silently.
    if (escolhidos.isEmpty() || escolhidos.first().trimmed().isEmpty())
        return;
    QString arquivo = escolhidos.first();
    // The default suffix only applies to a name without any suffix, so "oficio.txt" arrives
    // unchanged and becomes "oficio.txt.pdf"; "a.PDF" is kept as is.
    if (!arquivo.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        arquivo += u".pdf"_s;
    // On failure only a warning is shown; the preview stays open.
    if (!m_impressao.salvarPdf(arquivo))
        framework::Dialogs::instance().message(u"Não foi possível gravar o arquivo "_s + arquivo, u"Alerta"_s,
                                               framework::Dialogs::Icon::Warning);
}

void TFormVisualizarImpressao::WPToolButton1Click()
{
    // Closes the dialog with Accepted.
    accept();
}

} // namespace orvel::documento
