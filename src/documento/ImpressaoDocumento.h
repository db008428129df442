// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace orvel::documento {

/// The print copy of a document and its printing. The copy holds the document's text as the
/// editor has it, with the institution's heading picture placed first in its page header, and is
/// laid out on the document's own page (paper, margins, page header and footer). It is painted on
/// a printer, into a PDF file or into the print preview, as many copies as asked, each copy
/// starting on a new page. The document handed in is only read: printing never changes it nor
/// marks it modified.
class ImpressaoDocumento
{
public:
    /// From the document editor's content.
    explicit ImpressaoDocumento(const QTextDocument &documento, const QImage &brasao = brasaoInstitucional());
    /// From the document's RTF; the print copy's own font is Arial 11.
    explicit ImpressaoDocumento(const QByteArray &rtf, const QImage &brasao = brasaoInstitucional());
    ~ImpressaoDocumento();
    ImpressaoDocumento(const ImpressaoDocumento &) = delete;
    ImpressaoDocumento &operator=(const ImpressaoDocumento &) = delete;

    /// The institution's heading picture: the emblem of the installation's settings, else the
    /// built-in one.
    static QImage brasaoInstitucional();
    /// Name of the heading picture among the page header's resources.
    static QString nomeBrasao();

    /// The print copy ("txtImpressao"): the document with the heading in its page header.
    const QTextDocument &txtImpressao() const { return *m_impressao; }

    /// Paints the copies on the device (a printer, a PDF writer, the preview's printer), after
    /// setting its paper to the document's. Returns the pages painted: 0 when copias <= 0, -1 when
    /// the device could not be painted on (no printer, a file that cannot be written).
    int imprimir(QPagedPaintDevice &dispositivo, int copias = 1) const;
    /// Writes the copies into a PDF file; false when the file could not be written.
    bool salvarPdf(const QString &arquivo, int copias = 1) const;
    /// Pages of one copy.
    int paginasPorCopia() const;

private:
    struct Paginacao;
    Paginacao pagina(QPagedPaintDevice &dispositivo) const;
    void preparaDispositivo(QPagedPaintDevice &dispositivo) const;
    static void pintaPagina(QPainter &painter, const Paginacao &p, int pagina);
    void insereBrasao(const QImage &brasao);

    std::unique_ptr<QTextDocument> m_impressao;
};

/// "&Imprimir" of the registration window: asks "Número de Cópias" and, when confirmed with OK,
/// prints that many copies of the document with the heading, on the given printer or else the
/// system's default printer. Returns the copies printed (0 when cancelled, for 0 copies, or when
/// no printer could print; the clerk is told when there is no printer).
int ImprimirDocumento(QWidget *parent, const QTextDocument &documento, QPrinter *impressora = nullptr);

/// "Visualizar impressão" of the registration window's editor: the print preview of the document
/// as it prints, heading included, shown modally.
void VisualizarImpressao(QWidget *parent, const QTextDocument &documento);

} // namespace orvel::documento
