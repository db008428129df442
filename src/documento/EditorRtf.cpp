// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorRtf.h"

#include "rtf/DocumentBuilder.h"
#include "rtf/PlainText.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFragment>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel::documento {

/// The text box itself: a QTextEdit whose viewport margins (the horizontal offset) can be set
/// and whose text can be painted larger or smaller. QTextEdit's own zoom changes the widget's
/// font, which becomes the document's default font and would be saved with it; here the zoom is
/// a scale of the painter, and the mouse positions and scroll ranges follow it.
class EditorRtfTexto : public QTextEdit
{
public:
    explicit EditorRtfTexto(QWidget *parent)
        : QTextEdit(parent)
    {
        connect(this, &QTextEdit::cursorPositionChanged, this, [this] { repintaEscalado(); });
        connect(this, &QTextEdit::selectionChanged, this, [this] { repintaEscalado(); });
    }

    int margemEsquerda() const { return m_margem; }
    void setMargemEsquerda(int pixels)
    {
        m_margem = std::max(0, pixels);
        setViewportMargins(m_margem, 0, 0, 0);
    }

    double escala() const { return m_escala; }
    void setEscala(double escala)
    {
        m_escala = escala;
        ajustaLargura();
        ajustaBarras();
        viewport()->update();
    }

    /// Called whenever the document is replaced: its layout reports the areas to repaint in
    /// document units, which are not the screen's while zoomed.
    void ligaDocumento()
    {
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
                [this] { repintaEscalado(); });
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { ajustaBarras(); });
        ajustaLargura();
        ajustaBarras();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // At a scale of 1.0 Qt's own painting is used unchanged; every path below handles only the
        // zoomed case.
        if (!escalado()) {
            QTextEdit::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        const QPointF deslocamento = this->deslocamento();
        // The translation comes before the scale, so a document point d lands at d × scale −
        // scroll. Example: scale 2, vertical scroll 100 and document y 80 give screen y 60.
        painter.translate(-deslocamento);
        painter.scale(m_escala, m_escala);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.palette = palette();
        // The clip is the exposed rectangle moved by the scroll offset and then divided by the
        // scale into document units. Example: exposed y 0–200 with scroll 100 at scale 2 becomes
        // document y 50–150.
        const QRectF area = QRectF(event->rect()).translated(deslocamento);
        contexto.clip = QRectF(area.topLeft() / m_escala, area.size() / m_escala);
        const QTextCursor cursor = textCursor();
        // PaintContext's cursorPosition defaults to -1, which draws no caret, so the caret shows
        // only while the box has focus and is editable.
        if (hasFocus() && !isReadOnly())
            contexto.cursorPosition = cursor.position();
        // The layout draws only the selections listed in the context, so the cursor's own
        // selection has to be added here with the palette's highlight colours.
        if (cursor.hasSelection()) {
            QAbstractTextDocumentLayout::Selection selecao;
            selecao.cursor = cursor;
            selecao.format.setBackground(palette().brush(QPalette::Highlight));
            selecao.format.setForeground(palette().brush(QPalette::HighlightedText));
            contexto.selections.append(selecao);
        }
        // Extra selections set on the widget are copied as well, so they still show when zoomed.
        for (const ExtraSelection &extra : extraSelections())
            contexto.selections.append({extra.cursor, extra.format});
        document()->documentLayout()->draw(&painter, contexto);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        // The wrap width is set before the base class lays out the new size. The scroll ranges are
        // set after it, because the base handler sets them for the unzoomed size.
        ajustaLargura();
        QTextEdit::resizeEvent(event);
        ajustaBarras();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // QTextEdit gets the position mapped into the units it expects. Its accepted state is
        // copied back so the original event propagates exactly as the base handler decided.
        QMouseEvent mapeado = mapeia(event);
        QTextEdit::mousePressEvent(&mapeado);
        event->setAccepted(mapeado.isAccepted());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QMouseEvent mapeado = mapeia(event);
        QTextEdit::mouseMoveEvent(&mapeado);
        event->setAccepted(mapeado.isAccepted());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QMouseEvent mapeado = mapeia(event);
        QTextEdit::mouseReleaseEvent(&mapeado);
        event->setAccepted(mapeado.isAccepted());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QMouseEvent mapeado = mapeia(event);
        QTextEdit::mouseDoubleClickEvent(&mapeado);
        event->setAccepted(mapeado.isAccepted());
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // After the base class moves the caret, its own scrolling has measured unzoomed, so the
        // zoomed view is scrolled again.
        QTextEdit::keyPressEvent(event);
        if (escalado())
            mostraCursor();
    }

private:
    bool escalado() const { return !qFuzzyCompare(m_escala, 1.0); }

    QPointF deslocamento() const
    {
        return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    }

    /// QTextEdit takes a viewport position p to the document point p + scroll offset; zoomed, the
    /// document point is (p + offset) / scale.
    QMouseEvent mapeia(const QMouseEvent *event) const
    {
        // Example: scale 2, scroll 100 and a click at y 60 give (60 + 100) / 2 − 100 = −20.
        // QTextEdit then adds the scroll and reaches document y 80, matching the painting.
        QPointF posicao = event->position();
        if (escalado())
            posicao = (posicao + deslocamento()) / m_escala - deslocamento();
        // Only the widget-local position is mapped; the scene and global positions pass through
        // unchanged.
        return QMouseEvent(event->type(), posicao, event->scenePosition(), event->globalPosition(),
                           event->button(), event->buttons(), event->modifiers());
    }

    void repintaEscalado()
    {
        if (escalado())
            viewport()->update();
    }

    /// Lines wrap at the visible width, measured in document units.
    void ajustaLargura()
    {
        // Unzoomed, wrapping falls back to the widget width; the mode is only set when it differs.
        if (!escalado()) {
            if (lineWrapMode() != WidgetWidth)
                setLineWrapMode(WidgetWidth);
            return;
        }
        setLineWrapMode(FixedPixelWidth);
        // Example: an 800-pixel viewport at 200 % wraps at 400 document units. The width never
        // drops below 1.
        setLineWrapColumnOrWidth(std::max(1, int(viewport()->width() / m_escala)));
    }

    void ajustaBarras()
    {
        if (!escalado())
            return;
        // Each range is the scaled document size minus the visible size, never below 0. Example: a
        // document 1000 high at 150 % is 1500, so a 600-pixel viewport scrolls 0–900.
        const QSizeF tamanho = document()->documentLayout()->documentSize() * m_escala;
        const QSize visivel = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, int(tamanho.width()) - visivel.width()));
        horizontalScrollBar()->setPageStep(visivel.width());
        verticalScrollBar()->setRange(0, std::max(0, int(tamanho.height()) - visivel.height()));
        verticalScrollBar()->setPageStep(visivel.height());
        verticalScrollBar()->setSingleStep(int(20 * m_escala));
    }

    /// Scrolls so that the caret is seen (QTextEdit's own scrolling measures unzoomed).
    void mostraCursor()
    {
        // cursorRect() is in unzoomed viewport coordinates. Adding the scroll offset gives
        // document units, and multiplying by the scale gives zoomed content coordinates,
        // comparable with the scroll bar values.
        const QRectF emDocumento = QRectF(cursorRect()).translated(deslocamento());
        const QRectF naTela(emDocumento.topLeft() * m_escala, emDocumento.size() * m_escala);
        const QSize visivel = viewport()->size();
        QScrollBar *v = verticalScrollBar();
        // Each bar moves only as far as needed: to the caret's top or left edge when it lies
        // before the view, to its bottom or right edge when it lies past it.
        if (naTela.top() < v->value())
            v->setValue(int(naTela.top()));
        else if (naTela.bottom() > v->value() + visivel.height())
            v->setValue(int(naTela.bottom()) - visivel.height());
        QScrollBar *h = horizontalScrollBar();
        if (naTela.left() < h->value())
            h->setValue(int(naTela.left()));
        else if (naTela.right() > h->value() + visivel.width())
            h->setValue(int(naTela.right()) - visivel.width());
    }

    int m_margem = 0;
    double m_escala = 1.0;
};

namespace {

QFont fontePadrao()
{
    // Every new document gets this as its default font, so clear() and each loadRtf() start from
    // Arial 11 pt.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11);
    return font;
}

QTextDocument *novoDocumento(QObject *parent)
{
    auto *doc = new QTextDocument(parent);
    doc->setDefaultFont(fontePadrao());
    return doc;
}

/// Names of the pictures a document shows.
QStringList nomesDeImagens(const QTextDocument *doc)
{
    QStringList nomes;
    // Names are kept in first-seen order, without duplicates or empty names.
    auto visita = [&nomes](const QTextBlock &block) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat()) {
                const QString nome = fragment.charFormat().toImageFormat().name();
                if (!nome.isEmpty() && !nomes.contains(nome))
                    nomes.append(nome);
            }
        }
    };
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        visita(block);
    return nomes;
}

} // namespace

EditorRtf::EditorRtf(QWidget *parent)
    : QWidget(parent)
    , m_edit(new EditorRtfTexto(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->setObjectName(QStringLiteral("texto"));
    // The editor's owner binds the RTF itself: the inner box takes no part in the automatic
    // filling and binding of the record-editing windows ("Tag" 1).
    m_edit->setProperty("Tag", 1);
    // Tab is typed into the text instead of moving focus.
    m_edit->setAcceptRichText(true);
    m_edit->setTabChangesFocus(false);
    // Giving focus to the EditorRtf puts it into the inner text box.
    setFocusProxy(m_edit);
    // From here on m_doc is never null, which every member that dereferences it relies on.
    adoptDocument(novoDocumento(this));
}

EditorRtf::~EditorRtf() = default;

void EditorRtf::adoptDocument(QTextDocument *doc)
{
    QTextDocument *antigo = m_doc;
    m_doc = doc;
    // The new document is attached and wired before the old one is dropped, so the text box never
    // points at a document about to be deleted.
    m_edit->setDocument(doc);
    m_edit->ligaDocumento();
    connect(doc, &QTextDocument::modificationChanged, this, &EditorRtf::modifiedChanged);
    const bool estavaModificado = antigo && antigo->isModified();
    if (antigo) {
        // Only the old document's connections to this widget are cut here. The old document is
        // queued for deletion rather than deleted at once.
        antigo->disconnect(this);
        antigo->deleteLater();
    }
    // The reader may have marked the fresh document modified while filling it. Clearing the mark
    // makes each adopted document start unmodified.
    doc->setModified(false);
    // The old mark was set, and listeners would otherwise keep it, so its end is announced here.
    if (estavaModificado)
        Q_EMIT modifiedChanged(false);
}

bool EditorRtf::loadRtf(const QByteArray &rtf)
{
    // Bytes that are empty or only whitespace count as an empty document: the editor is cleared
    // and the call succeeds.
    if (rtf.trimmed().isEmpty()) {
        clear();
        return true;
    }
    QTextDocument *doc = novoDocumento(this);
    // The RTF is read into a separate document, so a failed read leaves the current content and
    // its modified mark untouched.
    const rtf::RtfReader::Result result = rtf::RtfReader::read(QByteArrayView(rtf), doc);
    if (!result.isRtf) {
        delete doc;
        return false;
    }
    adoptDocument(doc);
    return true;
}

QByteArray EditorRtf::saveRtf() const
{
    return rtf::RtfWriter::write(m_doc);
}

QString EditorRtf::plainText() const
{
    return rtf::PlainText::text(m_doc);
}

void EditorRtf::clear()
{
    adoptDocument(novoDocumento(this));
}

bool EditorRtf::isModified() const
{
    return m_doc->isModified();
}

void EditorRtf::setModified(bool modified)
{
    m_doc->setModified(modified);
}

bool EditorRtf::findFrom(const QString &text, int position, bool caseSensitive)
{
    // An empty search never matches.
    if (text.isEmpty())
        return false;
    const QString texto = plainText();
    // Indices in plainText() equal cursor positions, so a hit selects directly. Example: in
    // "ab\ncd", finding "cd" from 0 gives 3 and selects positions 3–5.
    const qsizetype at =
        texto.indexOf(text, std::max(position, 0), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0)
        return false;
    selectRange(int(at), int(text.size()));
    return true;
}

int EditorRtf::caretPosition() const
{
    return m_edit->textCursor().position();
}

void EditorRtf::setCaretPosition(int position)
{
    QTextCursor cursor(m_doc);
    // characterCount() counts the final paragraph end, so the last valid position is one less. An
    // empty document has count 1 and allows only position 0.
    cursor.setPosition(std::clamp(position, 0, m_doc->characterCount() - 1));
    m_edit->setTextCursor(cursor);
}

void EditorRtf::selectRange(int start, int length)
{
    const int ultimo = m_doc->characterCount() - 1;
    const int inicio = std::clamp(start, 0, ultimo);
    // A negative length counts as 0, and the end stays between the clamped start and the last
    // position. Example: in "abc" (last position 3), selectRange(2, 10) selects 2–3.
    const int fim = std::clamp(start + std::max(length, 0), inicio, ultimo);
    QTextCursor cursor(m_doc);
    cursor.setPosition(inicio);
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
}

QString EditorRtf::selectedText() const
{
    // The cursor's own text uses U+2029 for paragraph ends; plainText() uses "\n".
    QString texto = m_edit->textCursor().selectedText();
    texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Soft line breaks (U+2028) also become "\n", so the result lines up with plainText().
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texto;
}

void EditorRtf::replaceSelection(const QString &text)
{
    const QTextCursor atual = m_edit->textCursor();
    const int inicio = atual.selectionStart();
    // With no selection, start and end are the caret, so the length is 0 and the text is inserted.
    const int tamanho = atual.selectionEnd() - inicio;
    if (!rtf::PlainText::replace(m_doc, inicio, tamanho, text))
        return;
    // Example: replacing positions 5–8 with "abcd" leaves the caret at 9. When the replacement
    // fails the caret is not moved.
    setCaretPosition(inicio + int(text.size()));
}

void EditorRtf::pasteRtfAtCaret(const QByteArray &rtf)
{
    QTextDocument origem;
    rtf::RtfReader::read(QByteArrayView(rtf), &origem);
    // Pictures live among the source document's resources; the fragment only names them.
    for (const QString &nome : nomesDeImagens(&origem)) {
        // The picture is stored under the name the fragment uses.
        const QVariant imagem = origem.resource(QTextDocument::ImageResource, QUrl(nome));
        if (imagem.isValid())
            m_doc->addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
        // A second resource under the name from originalName() is copied too when the source has
        // one. Both copies are made before the insert so the pasted pictures resolve in this
        // document.
        const QString original = rtf::detail::DocumentBuilder::originalName(nome);
        const QVariant bytes = origem.resource(QTextDocument::ImageResource, QUrl(original));
        if (bytes.isValid())
            m_doc->addResource(QTextDocument::ImageResource, QUrl(original), bytes);
    }
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertFragment(QTextDocumentFragment(&origem));
    m_edit->setTextCursor(cursor);
}

int EditorRtf::zoomPercent() const
{
    return m_zoom;
}

void EditorRtf::setZoomPercent(int percent)
{
    // The zoom is kept within 10–500 %, so 600 becomes 500. An unchanged value emits no signal.
    const int zoom = std::clamp(percent, kZoomMinimo, kZoomMaximo);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    // The widget's font would become the document's default font: the zoom is applied when the
    // text is painted, never to the document.
    m_edit->setEscala(zoom / 100.0);
    Q_EMIT zoomChanged(zoom);
}

int EditorRtf::horizontalOffset() const
{
    return m_edit->margemEsquerda();
}

void EditorRtf::setHorizontalOffset(int pixels)
{
    // A negative offset becomes 0 in the text box.
    m_edit->setMargemEsquerda(pixels);
}

void EditorRtf::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

bool EditorRtf::isReadOnly() const
{
    return m_edit->isReadOnly();
}

QTextEdit *EditorRtf::textEdit() const
{
    return m_edit;
}

QTextDocument *EditorRtf::document() const
{
    return m_doc;
}

} // namespace orvel::documento
