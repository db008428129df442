// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImpressaoDocumento.h"

#include "Dialogs.h"
#include "NumeroCopias.h"
#include "VisualizarImpressao.h"
#include "report/Installation.h"
#include "rtf/DocumentPage.h"
#include "rtf/PageSetup.h"
#include "rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvel::documento {

namespace {

/// Height of the heading picture in the page header: 2.2 cm, in document units (1/96 inch).
constexpr double AlturaBrasao = 2.2 / 2.54 * 96.0;
/// Room left between the page header and the text, and the text and the footer (twips).
constexpr int Intervalo = 283;

std::unique_ptr<QTextDocument> copiaParaDispositivo(const QTextDocument *origem, QPaintDevice &dispositivo)
{
    std::unique_ptr<QTextDocument> d(origem->clone());
    // Lengths, pictures and fonts are laid out in the device's own pixels.
    d->documentLayout()->setPaintDevice(&dispositivo);
    d->setDocumentMargin(0);
    return d;
}

} // namespace

/// A print copy laid out for one device: its parts, where they go on the paper (device pixels)
/// and how many pages the text fills.
struct ImpressaoDocumento::Paginacao
{
    std::unique_ptr<QTextDocument> corpo;
    std::unique_ptr<QTextDocument> cabecalho;
    std::unique_ptr<QTextDocument> rodape;
    double larguraPapel = 0;
    double esquerda = 0;
    double larguraTexto = 0;
    double topoCabecalho = 0;
    double alturaCabecalho = 0;
    double topoRodape = 0;
    double alturaRodape = 0;
    double topoCorpo = 0;
    double alturaCorpo = 0;
    int paginas = 0;
};

ImpressaoDocumento::ImpressaoDocumento(const QTextDocument &documento, const QImage &brasao)
    : m_impressao(documento.clone())
{
    rtf::DocumentPage::copy(&documento, m_impressao.get());
    insereBrasao(brasao);
}

ImpressaoDocumento::ImpressaoDocumento(const QByteArray &rtf, const QImage &brasao)
    : m_impressao(std::make_unique<QTextDocument>())
{
    m_impressao->setDefaultFont(QFont(u"Arial"_s, 11));
    rtf::RtfReader::read(QByteArrayView(rtf), m_impressao.get());
    insereBrasao(brasao);
}

ImpressaoDocumento::~ImpressaoDocumento() = default;

QImage ImpressaoDocumento::brasaoInstitucional()
{
    return report::Installation::load().emblem();
}

QString ImpressaoDocumento::nomeBrasao()
{
    return u"orvel-brasao-institucional"_s;
}

void ImpressaoDocumento::insereBrasao(const QImage &brasao)
{
    if (brasao.isNull())
        return;
    QTextDocument *cabecalho = rtf::DocumentPage::header(m_impressao.get(), true);
    const bool vazio = rtf::DocumentPage::isBlank(cabecalho);
    cabecalho->addResource(QTextDocument::ImageResource, QUrl(nomeBrasao()), brasao);

    // The picture goes first in the page header, centred on a line of its own; what the
    // document's own header holds follows it.
    QTextCursor cursor(cabecalho);
    cursor.movePosition(QTextCursor::Start);
    if (!vazio) {
        cursor.insertBlock();
        cursor.movePosition(QTextCursor::Start);
    }
    QTextBlockFormat bloco = cursor.blockFormat();
    bloco.setAlignment(Qt::AlignHCenter);
    bloco.setTextIndent(0);
    bloco.setLeftMargin(0);
    bloco.setRightMargin(0);
    bloco.setTopMargin(0);
    bloco.setBottomMargin(4);
    cursor.setBlockFormat(bloco);
    QTextImageFormat imagem;
    imagem.setName(nomeBrasao());
    imagem.setHeight(AlturaBrasao);
    imagem.setWidth(AlturaBrasao * brasao.width() / std::max(1, brasao.height()));
    cursor.insertImage(imagem);
}

void ImpressaoDocumento::preparaDispositivo(QPagedPaintDevice &dispositivo) const
{
    const QPageLayout papel = rtf::DocumentPage::pageSetup(m_impressao.get()).toPageLayout();
    // The page is painted whole from the paper's corner: the document's margins, header and
    // footer are placed here, not by the device.
    if (auto *impressora = dynamic_cast<QPrinter *>(&dispositivo)) {
        impressora->setPageSize(papel.pageSize());
        impressora->setPageOrientation(papel.orientation());
        impressora->setFullPage(true);
    } else {
        QPageLayout inteira(papel.pageSize(), papel.orientation(), QMarginsF(0, 0, 0, 0));
        inteira.setMode(QPageLayout::FullPageMode);
        dispositivo.setPageLayout(inteira);
    }
}

ImpressaoDocumento::Paginacao ImpressaoDocumento::pagina(QPagedPaintDevice &dispositivo) const
{
    const rtf::PageSetup setup = rtf::DocumentPage::pageSetup(m_impressao.get());
    const QRectF papel = setup.toPageLayout().fullRect(QPageLayout::Point);
    const double dpi = dispositivo.logicalDpiY();
    const auto px = [dpi](double twips) { return twips * dpi / 1440.0; };

    Paginacao p;
    p.larguraPapel = papel.width() * dpi / 72.0;
    const double alturaPapel = papel.height() * dpi / 72.0;
    p.esquerda = px(setup.marginLeft);
    p.larguraTexto = p.larguraPapel - px(setup.marginLeft) - px(setup.marginRight);
    if (p.larguraTexto <= 0) {
        p.esquerda = 0;
        p.larguraTexto = p.larguraPapel;
    }

    double topo = px(setup.marginTop);
    double base = alturaPapel - px(setup.marginBottom);
    if (const QTextDocument *cab = rtf::DocumentPage::header(m_impressao.get());
        cab && !rtf::DocumentPage::isBlank(cab)) {
        p.cabecalho = copiaParaDispositivo(cab, dispositivo);
        p.cabecalho->setTextWidth(p.larguraTexto);
        p.alturaCabecalho = p.cabecalho->size().height();
        p.topoCabecalho = px(setup.headerDistance);
        topo = std::max(topo, p.topoCabecalho + p.alturaCabecalho + px(Intervalo));
    }
    if (const QTextDocument *rod = rtf::DocumentPage::footer(m_impressao.get());
        rod && !rtf::DocumentPage::isBlank(rod)) {
        p.rodape = copiaParaDispositivo(rod, dispositivo);
        p.rodape->setTextWidth(p.larguraTexto);
        p.alturaRodape = p.rodape->size().height();
        p.topoRodape = alturaPapel - px(setup.footerDistance) - p.alturaRodape;
        base = std::min(base, p.topoRodape - px(Intervalo));
    }
    // A header or footer that leaves too little room for the text does not push it off the
    // page: the text keeps its margins and they overlap.
    if (base - topo < alturaPapel / 4) {
        topo = px(setup.marginTop);
        base = alturaPapel - px(setup.marginBottom);
    }
    p.topoCorpo = topo;
    p.alturaCorpo = base - topo;

    p.corpo = copiaParaDispositivo(m_impressao.get(), dispositivo);
    p.corpo->setPageSize(QSizeF(p.larguraTexto, p.alturaCorpo));
    p.paginas = std::max(1, p.corpo->pageCount());
    return p;
}

void ImpressaoDocumento::pintaPagina(QPainter &painter, const Paginacao &p, int pagina)
{
    const auto desenha = [&painter](QTextDocument *doc, QPointF origem, QRectF recorte, QRectF pintura) {
        painter.save();
        painter.translate(origem);
        painter.setClipRect(recorte);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = pintura;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, contexto);
        painter.restore();
    };
    if (p.cabecalho) {
        const QRectF area(-p.esquerda, 0, p.larguraPapel, p.alturaCabecalho);
        desenha(p.cabecalho.get(), QPointF(p.esquerda, p.topoCabecalho), area, area);
    }
    if (p.rodape) {
        const QRectF area(-p.esquerda, 0, p.larguraPapel, p.alturaRodape);
        desenha(p.rodape.get(), QPointF(p.esquerda, p.topoRodape), area, area);
    }

    // The text of the page is the band of the laid-out body between its top and its bottom.
    // Only lines of the band are painted, even where the clip would hide the others: a PDF keeps
    // hidden text, and it would be read and copied from this page too. The layout paints every
    // line that ends before its band's top but the last one, so the paragraph that begins on an
    // earlier page and goes on here has the lines of this page painted one by one, and the band
    // handed to the layout begins below it. A line that begins exactly at the band's bottom
    // belongs to the next page.
    const double borda = 0.5;
    const double topo = pagina * p.alturaCorpo;
    const double base = topo + p.alturaCorpo;
    const QPointF origem(p.esquerda, p.topoCorpo - topo);
    const QRectF faixa(-p.esquerda, topo, p.larguraPapel, p.alturaCorpo);
    double inicio = topo + borda;
    QTextDocument *corpo = p.corpo.get();
    QAbstractTextDocumentLayout *layout = corpo->documentLayout();
    for (QTextBlock bloco = corpo->begin(); bloco.isValid(); bloco = bloco.next()) {
        if (corpo->frameAt(bloco.position()) != corpo->rootFrame())
            continue; // inside a table: its rows are never split across pages
        const QRectF r = layout->blockBoundingRect(bloco);
        if (r.bottom() <= topo)
            continue;
        if (r.top() >= topo)
            break;
        const QTextLayout *linhas = bloco.layout();
        const QPointF posicao = linhas->position();
        painter.save();
        painter.translate(origem);
        painter.setClipRect(faixa);
        painter.setPen(Qt::black);
        for (int i = 0; i < linhas->lineCount(); ++i) {
            const QTextLine linha = linhas->lineAt(i);
            const double y = posicao.y() + linha.y();
            if (y + borda >= topo && y + borda < base)
                linha.draw(&painter, posicao);
        }
        painter.restore();
        inicio = std::max(inicio, r.bottom() + borda);
        break;
    }
    if (inicio < base - borda)
        desenha(corpo, origem, faixa, QRectF(-p.esquerda, inicio, p.larguraPapel, base - borda - inicio));
}

int ImpressaoDocumento::imprimir(QPagedPaintDevice &dispositivo, int copias) const
{
    if (copias <= 0)
        return 0;
    preparaDispositivo(dispositivo);
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return -1;
    const Paginacao p = pagina(dispositivo);
    int pintadas = 0;
    for (int copia = 0; copia < copias; ++copia) {
        for (int n = 0; n < p.paginas; ++n) {
            if (pintadas > 0)
                dispositivo.newPage();
            pintaPagina(painter, p, n);
            ++pintadas;
        }
    }
    painter.end();
    return pintadas;
}

bool ImpressaoDocumento::salvarPdf(const QString &arquivo, int copias) const
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(600);
    pdf.setCreator(u"Orvel"_s);
    pdf.setTitle(m_impressao->metaInformation(QTextDocument::DocumentTitle));
    return imprimir(pdf, copias) >= 0;
}

int ImpressaoDocumento::paginasPorCopia() const
{
    // Laid out as a printer at 600 dpi would lay it out; nothing is written.
    QBuffer nada;
    QPdfWriter medida(&nada);
    medida.setResolution(600);
    preparaDispositivo(medida);
    return pagina(medida).paginas;
}

int ImprimirDocumento(QWidget *parent, const QTextDocument &documento, QPrinter *impressora)
{
    auto &dialogs = framework::Dialogs::instance();
    TFormNumeroCopias numero(parent);
    dialogs.execModal(&numero);
    if (!numero.confirmado())
        return 0;
    const int copias = numero.numeroCopias();
    if (copias <= 0)
        return 0;

    std::unique_ptr<QPrinter> padrao;
    if (!impressora) {
        if (QPrinterInfo::defaultPrinter().isNull()) {
            dialogs.message(u"Não há impressora disponível para imprimir o documento."_s, u"Alerta"_s,
                            framework::Dialogs::Icon::Warning);
            return 0;
        }
        padrao = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora = padrao.get();
    }
    const ImpressaoDocumento impressao(documento);
    if (impressora->docName().isEmpty())
        impressora->setDocName(u"Documento"_s);
    if (impressao.imprimir(*impressora, copias) < 0) {
        dialogs.message(u"Não foi possível imprimir o documento na impressora %1."_s.arg(
                            impressora->printerName().isEmpty() ? impressora->outputFileName()
                                                                : impressora->printerName()),
                        u"Alerta"_s, framework::Dialogs::Icon::Warning);
        return 0;
    }
    return copias;
}

void VisualizarImpressao(QWidget *parent, const QTextDocument &documento)
{
    TFormVisualizarImpressao janela(parent, documento);
    framework::Dialogs::instance().execModal(&janela);
}

} // namespace orvel::documento
