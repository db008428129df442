// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImpressaoDocumento.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;

namespace orvel::documento {

/// "Visualizar impressão": the pages of a document as they print, the heading in the page
/// header included, with zoom, page turning and "Salvar como PDF". The document is only read.
class TFormVisualizarImpressao : public QDialog
{
    Q_OBJECT

public:
    TFormVisualizarImpressao(QWidget *parent, const QTextDocument &documento,
                             const QImage &brasao = ImpressaoDocumento::brasaoInstitucional());
    ~TFormVisualizarImpressao() override;

    QPrintPreviewWidget *txtVisualizar() const { return m_visualizar; }
    QLabel *NumPagina() const { return m_numPagina; }
    QLabel *Zoom() const { return m_zoom; }
    QToolButton *ZoomMais() const { return m_zoomMais; }
    QToolButton *ZoomMenos() const { return m_zoomMenos; }
    QToolButton *PaginaAnterior() const { return m_paginaAnterior; }
    QToolButton *ProximaPagina() const { return m_proximaPagina; }
    QToolButton *SalvarPdf() const { return m_salvarPdf; }
    QToolButton *WPToolButton1() const { return m_fechar; }

    const ImpressaoDocumento &impressao() const { return m_impressao; }
    int paginas() const;
    int paginaAtual() const;
    /// The zoom in percent.
    int zoom() const;

    // Handlers.
    void ZoomMaisClick();
    void ZoomMenosClick();
    void PaginaAnteriorClick();
    void ProximaPaginaClick();
    /// Asks for a file name and writes the pages shown into it as PDF.
    void SalvarPdfClick();
    void WPToolButton1Click();

private:
    QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, const QString &icone,
                       int padrao, void (TFormVisualizarImpressao::*acao)());
    void atualizaRotulos();

    ImpressaoDocumento m_impressao;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_visualizar;
    QLabel *m_numPagina;
    QLabel *m_zoom;
    QToolButton *m_zoomMais = nullptr;
    QToolButton *m_zoomMenos = nullptr;
    QToolButton *m_paginaAnterior = nullptr;
    QToolButton *m_proximaPagina = nullptr;
    QToolButton *m_salvarPdf = nullptr;
    QToolButton *m_fechar = nullptr;
    QWidget *m_barra;
};

} // namespace orvel::documento
