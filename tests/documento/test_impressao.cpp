// SPDX-License-Identifier: GPL-3.0-or-later
// Printing documents: the copies asked in "Número de Cópias" printed one after the other (read
// back from the PDF with poppler's tools), the institution's heading picture at the top of every
// page above the document's own header, the document left untouched, the print copy made from
// RTF, and the print preview with its zoom, pages and "Salvar como PDF".

#include "Dialogs.h"
#include "ImpressaoDocumento.h"
#include "NumeroCopias.h"
#include "VisualizarImpressao.h"
#include "rtf/DocumentPage.h"
#include "rtf/RtfWriter.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvel;
using orvel::documento::ImpressaoDocumento;
using orvel::documento::TFormNumeroCopias;
using orvel::documento::TFormVisualizarImpressao;

namespace {

QString run(const char *program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The text of each page of a PDF (pdftotext ends every page with a form feed).
QStringList pdfPages(const QString &file)
{
    QStringList pages = run("pdftotext", {file, u"-"_s}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// How many pictures each page of a PDF holds (pdfimages -list), by page number.
QMap<int, int> pdfImagesPerPage(const QString &file)
{
    QMap<int, int> perPage;
    const QStringList lines = run("pdfimages", {u"-list"_s, file}).split(u'\n');
    for (const QString &line : lines.mid(2)) {
        const QStringList cols = line.simplified().split(u' ');
        bool ok = false;
        const int page = cols.value(0).toInt(&ok);
        // Soft masks (transparency) are listed beside their picture; count the pictures.
        if (ok && cols.value(2) == u"image"_s)
            ++perPage[page];
    }
    return perPage;
}

/// A document as the editor holds it: a page header of its own and enough paragraphs for
/// several pages, accents and quotes included.
void preencheOficio(QTextDocument &doc)
{
    doc.setDefaultFont(QFont(u"Arial"_s, 11));
    QTextCursor cabecalho(rtf::DocumentPage::header(&doc, true));
    cabecalho.insertText(u"SECRETARIA DA DIVISÃO DE TESTES"_s);
    QTextCursor c(&doc);
    c.insertText(u"OFÍCIO Nº 123/2005-DIA"_s);
    for (int i = 1; i <= 90; ++i) {
        c.insertBlock();
        c.insertText(u"Parágrafo %1 do ofício: encaminho a Vossa Excelência os autos \"urgentes\" "
                     "da Seção d'Oeste para as providências cabíveis."_s.arg(i));
    }
    doc.setModified(false);
}

/// A heading picture easy to find on a rendered page: a pure red square.
QImage brasaoVermelho()
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

} // namespace

class ImpressaoTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QTextDocument m_oficio;
    int m_paginas = 0;
    std::unique_ptr<framework::ScriptedDialogs> m_dialogs;

    QString arquivo(const QString &nome) const { return m_dir.filePath(nome); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (qEnvironmentVariableIsSet("ORVEL_KEEP_TEST_FILES")) {
            m_dir.setAutoRemove(false);
            qInfo("files in %s", qPrintable(m_dir.path()));
        }
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()
            || QStandardPaths::findExecutable(u"pdfimages"_s).isEmpty())
            QSKIP("pdftotext and pdfimages (poppler-utils) are needed");
        preencheOficio(m_oficio);
        m_paginas = ImpressaoDocumento(m_oficio, brasaoVermelho()).paginasPorCopia();
        QVERIFY2(m_paginas >= 2, "the test document must fill several pages");
    }
    void init() { m_dialogs = std::make_unique<framework::ScriptedDialogs>(); }
    void cleanup() { m_dialogs.reset(); }

    void printsTheCopiesAsked_data()
    {
        QTest::addColumn<int>("valor"); // typed in the spin box; -1 leaves the initial value
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("copias");
        QTest::newRow("three copies") << 3 << true << 3;
        QTest::newRow("the initial two") << -1 << true << 2;
        QTest::newRow("zero prints none") << 0 << true << 0;
        QTest::newRow("cancel prints none") << 3 << false << 0;
    }

    void printsTheCopiesAsked()
    {
        QFETCH(int, valor);
        QFETCH(bool, ok);
        QFETCH(int, copias);
        QString titulo;
        int inicial = -1;
        m_dialogs->onModal(u"TFormNumeroCopias"_s, [&](QDialog *d) {
            auto *dialogo = static_cast<TFormNumeroCopias *>(d);
            titulo = dialogo->windowTitle();
            inicial = dialogo->wwDBSpinEdit1()->value();
            if (valor >= 0)
                dialogo->wwDBSpinEdit1()->setValue(valor);
            (ok ? dialogo->BitBtn1() : dialogo->BitBtn2())->click();
            return dialogo->result();
        });
        const QString pdf = arquivo(QString::fromLatin1(QTest::currentDataTag()) + u".pdf"_s);
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);

        QCOMPARE(documento::ImprimirDocumento(nullptr, m_oficio, &impressora), copias);
        QCOMPARE(titulo, u"Número de Cópias"_s);
        QCOMPARE(inicial, 2);
        QVERIFY(m_dialogs->messages().empty());
        if (copias == 0) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // Each copy whole, one after the other: the first page of the text opens every copy.
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), copias * m_paginas);
        for (int copia = 0; copia < copias; ++copia) {
            QVERIFY(paginas.at(copia * m_paginas).contains(u"OFÍCIO Nº 123/2005-DIA"_s));
            QVERIFY(paginas.at(copia * m_paginas + m_paginas - 1).contains(u"Parágrafo 90 do ofício"_s));
        }
    }

    void headingOnEveryPage()
    {
        const QString pdf = arquivo(u"cabecalho.pdf"_s);
        ImpressaoDocumento impressao(m_oficio, brasaoVermelho());
        QVERIFY(impressao.salvarPdf(pdf));

        // The body holds no picture: the one on every page is the heading.
        const QMap<int, int> imagens = pdfImagesPerPage(pdf);
        QCOMPARE(imagens.size(), m_paginas);
        for (int page = 1; page <= m_paginas; ++page)
            QCOMPARE(imagens.value(page), 1);
        // The document's own header still prints on every page, and no text is lost.
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), m_paginas);
        for (const QString &pagina : paginas)
            QVERIFY(pagina.contains(u"SECRETARIA DA DIVISÃO DE TESTES"_s));
        // Every line once: a paragraph going on to the next page leaves no hidden copy of its
        // lines behind on either page.
        const QString texto = paginas.join(u'\n');
        for (int i = 1; i <= 90; ++i)
            QVERIFY2(texto.count(u"Parágrafo %1 do ofício"_s.arg(i)) == 1, qPrintable(QString::number(i)));
        QCOMPARE(texto.count(u"providências cabíveis."_s), 90);
        QVERIFY(texto.contains(u"\"urgentes\" da Seção d'Oeste"_s));

        // Rendered, the picture sits centred at the top of the page, above the text.
        const QString prefixo = arquivo(u"pagina"_s);
        run("pdftoppm",
            {u"-r"_s, u"30"_s, u"-png"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, u"-singlefile"_s, pdf, prefixo});
        const QImage pagina(prefixo + u".png"_s);
        QVERIFY(!pagina.isNull());
        int topo = pagina.height(), base = -1, esquerda = pagina.width(), direita = -1;
        for (int y = 0; y < pagina.height(); ++y) {
            for (int x = 0; x < pagina.width(); ++x) {
                if (isRed(pagina.pixel(x, y))) {
                    topo = std::min(topo, y);
                    base = std::max(base, y);
                    esquerda = std::min(esquerda, x);
                    direita = std::max(direita, x);
                }
            }
        }
        QVERIFY(base >= 0);
        QVERIFY(base < pagina.height() / 6);
        const int centro = (esquerda + direita) / 2;
        // Centred over the text (3 cm left margin, 2 cm right margin on A4).
        const double centroTexto = pagina.width() * (3.0 + (21.0 - 5.0) / 2) / 21.0;
        QVERIFY2(std::abs(centro - centroTexto) < pagina.width() / 40.0,
                 qPrintable(u"%1 %2"_s.arg(centro).arg(centroTexto)));
    }

    void theDocumentIsNotTouched()
    {
        const QByteArray antes = rtf::RtfWriter::write(&m_oficio);
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo(u"intacto.pdf"_s));
        m_dialogs->onModal(u"TFormNumeroCopias"_s, [](QDialog *d) {
            auto *dialogo = static_cast<TFormNumeroCopias *>(d);
            dialogo->wwDBSpinEdit1()->setValue(3);
            dialogo->BitBtn1()->click();
            return dialogo->result();
        });
        QCOMPARE(documento::ImprimirDocumento(nullptr, m_oficio, &impressora), 3);
        {
            TFormVisualizarImpressao visualizar(nullptr, m_oficio, brasaoVermelho());
            visualizar.ProximaPagina()->click();
        }
        QVERIFY(!m_oficio.isModified());
        QCOMPARE(rtf::RtfWriter::write(&m_oficio), antes);
        // The heading went into the print copy's header only.
        const QTextDocument *cabecalho = rtf::DocumentPage::header(&m_oficio);
        QVERIFY(!cabecalho->resource(QTextDocument::ImageResource, QUrl(ImpressaoDocumento::nomeBrasao()))
                     .isValid());
        QCOMPARE(cabecalho->toPlainText(), u"SECRETARIA DA DIVISÃO DE TESTES"_s);
    }

    void printCopyFromRtf()
    {
        // The print copy made from the stored RTF prints the same pages with the heading.
        const ImpressaoDocumento impressao(rtf::RtfWriter::write(&m_oficio), brasaoVermelho());
        const QTextDocument *cabecalho = rtf::DocumentPage::header(&impressao.txtImpressao());
        QVERIFY(cabecalho);
        QVERIFY(cabecalho->resource(QTextDocument::ImageResource, QUrl(ImpressaoDocumento::nomeBrasao()))
                    .isValid());
        // First the picture on a line of its own, then the document's own header.
        QCOMPARE(cabecalho->toPlainText(),
                 QString(QChar::ObjectReplacementCharacter) + u"\nSECRETARIA DA DIVISÃO DE TESTES"_s);
        QCOMPARE(impressao.paginasPorCopia(), m_paginas);
        const QString pdf = arquivo(u"rtf.pdf"_s);
        QVERIFY(impressao.salvarPdf(pdf, 2));
        QCOMPARE(pdfPages(pdf).size(), 2 * m_paginas);
        // A document without a header of its own gets one holding the heading.
        QTextDocument simples;
        simples.setPlainText(u"Certidão."_s);
        const ImpressaoDocumento certidao(simples, brasaoVermelho());
        QCOMPARE(rtf::DocumentPage::header(&certidao.txtImpressao())->toPlainText(),
                 QString(QChar::ObjectReplacementCharacter));
        QCOMPARE(certidao.paginasPorCopia(), 1);
    }

    void printerThatCannotPrintIsReported()
    {
        m_dialogs->onModal(u"TFormNumeroCopias"_s, [](QDialog *d) {
            static_cast<TFormNumeroCopias *>(d)->BitBtn1()->click();
            return d->result();
        });
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo(u"nao/existe/saida.pdf"_s));
        QCOMPARE(documento::ImprimirDocumento(nullptr, m_oficio, &impressora), 0);
        QCOMPARE(m_dialogs->messages().size(), std::size_t(1));
        QVERIFY(m_dialogs->lastMessage().startsWith(u"Não foi possível imprimir o documento"_s));
    }

    void preview()
    {
        TFormVisualizarImpressao janela(nullptr, m_oficio, brasaoVermelho());
        QCOMPARE(janela.windowTitle(), u"Visualizar impressão"_s);
        QCOMPARE(janela.paginas(), m_paginas);
        QCOMPARE(janela.NumPagina()->text(), u"Núm. Páginas: %1"_s.arg(m_paginas));
        QCOMPARE(janela.Zoom()->text(), u"Zoom: 60%"_s);
        janela.ZoomMais()->click();
        QCOMPARE(janela.Zoom()->text(), u"Zoom: 75%"_s);
        janela.ZoomMenos()->click();
        janela.ZoomMenos()->click();
        QCOMPARE(janela.Zoom()->text(), u"Zoom: 48%"_s);

        QCOMPARE(janela.paginaAtual(), 1);
        QVERIFY(!janela.PaginaAnterior()->isEnabled());
        janela.ProximaPagina()->click();
        QCOMPARE(janela.paginaAtual(), 2);
        QVERIFY(janela.PaginaAnterior()->isEnabled());
        janela.PaginaAnterior()->click();
        QCOMPARE(janela.paginaAtual(), 1);

        // "Salvar como PDF": the file asked for holds the pages shown, heading included.
        const QString pdf = arquivo(u"visualizacao"_s);
        QString pergunta;
        m_dialogs->onModal(u"QFileDialog"_s, [&](QDialog *d) {
            auto *dialogo = static_cast<QFileDialog *>(d);
            pergunta = dialogo->windowTitle();
            // Typed in the dialog's file name box, as the clerk would.
            dialogo->setDirectory(m_dir.path());
            if (auto *nome = dialogo->findChild<QLineEdit *>(u"fileNameEdit"_s))
                nome->setText(u"visualizacao"_s);
            return int(QDialog::Accepted);
        });
        janela.SalvarPdf()->click();
        QCOMPARE(pergunta, u"Salvar como PDF"_s);
        QVERIFY(QFile::exists(pdf + u".pdf"_s));
        QCOMPARE(pdfPages(pdf + u".pdf"_s).size(), m_paginas);
        QCOMPARE(pdfImagesPerPage(pdf + u".pdf"_s).size(), m_paginas);
        // Cancelling the file question writes nothing.
        m_dialogs->onModal(u"QFileDialog"_s, [](QDialog *) { return int(QDialog::Rejected); });
        janela.SalvarPdf()->click();
        QVERIFY(m_dialogs->messages().empty());

        janela.WPToolButton1()->click();
        QCOMPARE(janela.result(), int(QDialog::Accepted));
    }

    void previewOpensModally()
    {
        QString paginas;
        m_dialogs->onModal(u"TFormVisualizarImpressao"_s, [&](QDialog *d) {
            paginas = static_cast<TFormVisualizarImpressao *>(d)->NumPagina()->text();
            return int(QDialog::Accepted);
        });
        documento::VisualizarImpressao(nullptr, m_oficio);
        QCOMPARE(paginas, u"Núm. Páginas: %1"_s.arg(m_paginas));
    }
};

QTEST_MAIN(ImpressaoTest)
#include "test_impressao.moc"
