// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorDocumento.h"

#include "Dialogs.h"
#include "EditorRtf.h"
#include "ErrorHandler.h"
#include "ImpressaoDocumento.h"
#include "rtf/DocumentPage.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace orvel::documento {

/// The horizontal ruler: centimetres from the text's left edge, following the zoom and the
/// horizontal scrolling of the editor.
class ReguaEditor : public QWidget
{
public:
    // The height leaves 8 pixels below one text line for the ticks. The ruler repaints on zoom and
    // on horizontal scrolling because the position of the zero mark depends on both.
    explicit ReguaEditor(EditorRtf *editor, QWidget *parent)
        : QWidget(parent)
        , m_editor(editor)
    {
        setObjectName(u"Regua"_s);
        setAccessibleName(u"Régua em centímetros"_s);
        setFixedHeight(fontMetrics().height() + 8);
        connect(editor, &EditorRtf::zoomChanged, this, [this] { update(); });
        connect(editor->textEdit()->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().windowText().color());
        // Document units are pixels at 96 dpi: one centimetre is 96 / 2.54 of them.
        const double cm = 96.0 / 2.54 * m_editor->zoomPercent() / 100.0;
        const QTextEdit *edit = m_editor->textEdit();
        // The zero mark is the left edge of the text. It is found by adding the text edit's
        // position, its frame, the editor's horizontal offset and the document margin scaled by
        // the zoom, then subtracting the horizontal scroll.
        const double origem = edit->geometry().left() + edit->frameWidth() + m_editor->horizontalOffset()
                              + edit->document()->documentMargin() * m_editor->zoomPercent() / 100.0
                              - edit->horizontalScrollBar()->value();
        const int base = height() - 1;
        p.drawLine(0, base, width(), base);
        // meio counts half centimetres from the zero mark and stops past the right edge. Ticks
        // left of the widget are skipped. Even steps get a 6-pixel tick labelled meio / 2, where
        // the zero mark has no label; odd steps get a 3-pixel tick. For example, meio = 4 is drawn
        // at origem + 2 cm with the label "2".
        for (int meio = 0; origem + meio * cm / 2 < width(); ++meio) {
            const int x = int(origem + meio * cm / 2);
            if (x < 0)
                continue;
            if (meio % 2 == 0) {
                p.drawLine(x, base, x, base - 6);
                if (meio > 0)
                    p.drawText(x + 2, base - 6, QString::number(meio / 2));
            } else {
                p.drawLine(x, base, x, base - 3);
            }
        }
    }

private:
    EditorRtf *m_editor;
};

namespace {

// Sizes offered in the size box. The box is editable, so TamanhoChange also receives typed values.
const QList<int> kTamanhos = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

// Actions are created with an object name and looked up again through acao(). The names passed to
// novaAcao must therefore match those used in liga and atualizaBarra.
TFormEditorDocumento::TFormEditorDocumento(QWidget *parent)
    : QDialog(parent)
    , m_editor(new EditorRtf(this))
{
    setObjectName(u"FormEditorDocumento"_s);
    setWindowTitle(u"Editor de Documento"_s);
    setSizeGripEnabled(true);
    m_editor->setObjectName(u"txtEditor"_s);
    m_editor->textEdit()->setAccessibleName(u"Texto do documento"_s);

    // Format bar: font name, size and colours, then the character and paragraph toggles.
    auto *formato = new QWidget(this);
    formato->setObjectName(u"BarraFormato"_s);
    auto *linhaFormato = new QHBoxLayout(formato);
    linhaFormato->setContentsMargins(0, 0, 0, 0);
    auto *rotuloFonte = new QLabel(u"&Fonte:"_s, formato);
    m_fonte = new QFontComboBox(formato);
    m_fonte->setObjectName(u"cmbFonte"_s);
    m_fonte->setToolTip(u"Nome da fonte"_s);
    rotuloFonte->setBuddy(m_fonte);
    auto *rotuloTamanho = new QLabel(u"&Tamanho:"_s, formato);
    m_tamanho = new QComboBox(formato);
    m_tamanho->setObjectName(u"cmbTamanho"_s);
    m_tamanho->setEditable(true);
    m_tamanho->setToolTip(u"Tamanho da fonte"_s);
    for (int t : kTamanhos)
        m_tamanho->addItem(QString::number(t));
    rotuloTamanho->setBuddy(m_tamanho);
    linhaFormato->addWidget(rotuloFonte);
    linhaFormato->addWidget(m_fonte, 1);
    linhaFormato->addWidget(rotuloTamanho);
    linhaFormato->addWidget(m_tamanho);

    // The colour actions are neither checkable nor given a shortcut. The trailing true on the
    // later calls makes bold, italic, underline and alignment checkable, and their checked state
    // is what the handlers read.
    botao(formato, novaAcao(u"actCorFonte"_s, u"Cor da fonte"_s, u"format-text-color"_s, {}));
    botao(formato, novaAcao(u"actCorParagrafo"_s, u"Cor do parágrafo"_s, u"format-fill-color"_s, {}));
    botao(formato, novaAcao(u"actNegrito"_s, u"Negrito"_s, u"format-text-bold"_s, QKeySequence::Bold, true));
    botao(formato,
          novaAcao(u"actItalico"_s, u"Itálico"_s, u"format-text-italic"_s, QKeySequence::Italic, true));
    botao(formato, novaAcao(u"actSublinhado"_s, u"Sublinhado"_s, u"format-text-underline"_s,
                            QKeySequence::Underline, true));
    botao(formato, novaAcao(u"actEsquerda"_s, u"Alinhar à esquerda"_s, u"format-justify-left"_s,
                            QKeySequence(u"Ctrl+L"_s), true));
    botao(formato, novaAcao(u"actCentro"_s, u"Centralizar"_s, u"format-justify-center"_s,
                            QKeySequence(u"Ctrl+E"_s), true));
    botao(formato, novaAcao(u"actDireita"_s, u"Alinhar à direita"_s, u"format-justify-right"_s,
                            QKeySequence(u"Ctrl+R"_s), true));
    botao(formato, novaAcao(u"actJustificado"_s, u"Justificar"_s, u"format-justify-fill"_s,
                            QKeySequence(u"Ctrl+J"_s), true));

    // Tool bar: clipboard, find, zoom, tables, pictures, print.
    auto *ferramentas = new QWidget(this);
    ferramentas->setObjectName(u"BarraFerramentas"_s);
    auto *linhaFerramentas = new QHBoxLayout(ferramentas);
    linhaFerramentas->setContentsMargins(0, 0, 0, 0);
    botao(ferramentas, novaAcao(u"actRecortar"_s, u"Recortar"_s, u"edit-cut"_s, QKeySequence::Cut));
    botao(ferramentas, novaAcao(u"actCopiar"_s, u"Copiar"_s, u"edit-copy"_s, QKeySequence::Copy));
    botao(ferramentas, novaAcao(u"actColar"_s, u"Colar"_s, u"edit-paste"_s, QKeySequence::Paste));
    botao(ferramentas, novaAcao(u"actDesfazer"_s, u"Desfazer"_s, u"edit-undo"_s, QKeySequence::Undo));
    botao(ferramentas, novaAcao(u"actRefazer"_s, u"Refazer"_s, u"edit-redo"_s, QKeySequence::Redo));
    botao(ferramentas, novaAcao(u"actLocalizar"_s, u"Localizar"_s, u"edit-find"_s, QKeySequence::Find));
    botao(ferramentas, novaAcao(u"actLocalizarProximo"_s, u"Localizar próximo"_s, u"go-down-search"_s,
                                QKeySequence(Qt::Key_F3)));
    botao(ferramentas,
          novaAcao(u"actSubstituir"_s, u"Substituir"_s, u"edit-find-replace"_s, QKeySequence(u"Ctrl+H"_s)));
    botao(ferramentas, novaAcao(u"actZoomMais"_s, u"Aumentar zoom"_s, u"zoom-in"_s, QKeySequence::ZoomIn));
    botao(ferramentas, novaAcao(u"actZoomMenos"_s, u"Diminuir zoom"_s, u"zoom-out"_s, QKeySequence::ZoomOut));
    botao(ferramentas, novaAcao(u"actInserirTabela"_s, u"Inserir tabela"_s, u"insert-table"_s,
                                QKeySequence(u"Ctrl+Alt+T"_s)));
    botao(ferramentas,
          novaAcao(u"actInserirLinha"_s, u"Inserir linha na tabela"_s, u"edit-table-insert-row-below"_s, {}));
    botao(ferramentas, novaAcao(u"actInserirColuna"_s, u"Inserir coluna na tabela"_s,
                                u"edit-table-insert-column-right"_s, {}));
    botao(ferramentas,
          novaAcao(u"actApagarLinha"_s, u"Apagar linha da tabela"_s, u"edit-table-delete-row"_s, {}));
    botao(ferramentas,
          novaAcao(u"actApagarColuna"_s, u"Apagar coluna da tabela"_s, u"edit-table-delete-column"_s, {}));
    botao(ferramentas, novaAcao(u"actInserirImagem"_s, u"Inserir imagem"_s, u"insert-image"_s, {}));
    botao(ferramentas,
          novaAcao(u"actConfigurarPagina"_s, u"Configurar página"_s, u"document-page-setup"_s, {}));
    botao(ferramentas,
          novaAcao(u"actVisualizar"_s, u"Visualizar impressão"_s, u"document-print-preview"_s, {}));
    botao(ferramentas, novaAcao(u"actImprimir"_s, u"Imprimir"_s, u"document-print"_s, QKeySequence::Print));
    // The stretch pushes the zoom label to the right end of the tool bar.
    linhaFerramentas->addStretch(1);
    m_zoom = new QLabel(ferramentas);
    m_zoom->setObjectName(u"Zoom"_s);
    linhaFerramentas->addWidget(m_zoom);

    m_regua = new ReguaEditor(m_editor, this);

    auto *botoes = new QDialogButtonBox(this);
    m_confirmar = botoes->addButton(u"C&onfirmar"_s, QDialogButtonBox::AcceptRole);
    m_confirmar->setObjectName(u"btnConfirmar"_s);
    m_cancelar = botoes->addButton(u"&Cancelar"_s, QDialogButtonBox::RejectRole);
    m_cancelar->setObjectName(u"btnCancelar"_s);
    // Neither button is autoDefault, so Enter does not fire Confirmar or Cancelar through the
    // dialog's default-button handling.
    m_confirmar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(formato);
    layout->addWidget(ferramentas);
    layout->addWidget(m_regua);
    layout->addWidget(m_editor, 1);
    layout->addWidget(botoes);

    QTextEdit *edit = m_editor->textEdit();
    // Each action is found by its object name and wired to its handler through connectGuarded.
    auto liga = [this](const QString &nome, auto handler) {
        framework::connectGuarded(acao(nome), &QAction::triggered, this, handler);
    };
    liga(u"actCorFonte"_s, [this] { CorFonteClick(); });
    liga(u"actCorParagrafo"_s, [this] { CorParagrafoClick(); });
    // A checkable action changes its state before triggered is emitted, so isChecked() already
    // gives the new state.
    liga(u"actNegrito"_s, [this] { NegritoClick(acao(u"actNegrito"_s)->isChecked()); });
    liga(u"actItalico"_s, [this] { ItalicoClick(acao(u"actItalico"_s)->isChecked()); });
    liga(u"actSublinhado"_s, [this] { SublinhadoClick(acao(u"actSublinhado"_s)->isChecked()); });
    // AlignAbsolute keeps left and right from being swapped in a right-to-left layout.
    liga(u"actEsquerda"_s, [this] { AlinhamentoClick(Qt::AlignLeft | Qt::AlignAbsolute); });
    liga(u"actCentro"_s, [this] { AlinhamentoClick(Qt::AlignHCenter); });
    liga(u"actDireita"_s, [this] { AlinhamentoClick(Qt::AlignRight | Qt::AlignAbsolute); });
    liga(u"actJustificado"_s, [this] { AlinhamentoClick(Qt::AlignJustify); });
    liga(u"actRecortar"_s, [edit] { edit->cut(); });
    liga(u"actCopiar"_s, [edit] { edit->copy(); });
    liga(u"actColar"_s, [edit] { edit->paste(); });
    liga(u"actDesfazer"_s, [edit] { edit->undo(); });
    liga(u"actRefazer"_s, [edit] { edit->redo(); });
    liga(u"actLocalizar"_s, [this] { LocalizarClick(); });
    liga(u"actLocalizarProximo"_s, [this] { LocalizarProximoClick(); });
    liga(u"actSubstituir"_s, [this] { SubstituirClick(); });
    liga(u"actZoomMais"_s, [this] { ZoomMaisClick(); });
    liga(u"actZoomMenos"_s, [this] { ZoomMenosClick(); });
    liga(u"actInserirTabela"_s, [this] { InserirTabelaClick(); });
    liga(u"actInserirLinha"_s, [this] { InserirLinhaClick(); });
    liga(u"actInserirColuna"_s, [this] { InserirColunaClick(); });
    liga(u"actApagarLinha"_s, [this] { ApagarLinhaClick(); });
    liga(u"actApagarColuna"_s, [this] { ApagarColunaClick(); });
    liga(u"actInserirImagem"_s, [this] { InserirImagemClick(); });
    liga(u"actConfigurarPagina"_s, [this] { ConfigurarPaginaClick(); });
    liga(u"actVisualizar"_s, [this] { VisualizarClick(); });
    liga(u"actImprimir"_s, [this] { ImprimirClick(); });
    // textActivated is emitted only for the user's choices. The programmatic setCurrentFont and
    // setEditText calls in atualizaBarra do not apply formatting.
    framework::connectGuarded(m_fonte, &QFontComboBox::textActivated, this,
                              [this] { FonteChange(m_fonte->currentText()); });
    framework::connectGuarded(m_tamanho, &QComboBox::textActivated, this,
                              [this] { TamanhoChange(m_tamanho->currentText()); });
    framework::connectGuarded(m_confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    framework::connectGuarded(m_cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    // Moving the cursor or changing the format refreshes the bar, so it always shows the format at
    // the cursor.
    connect(edit, &QTextEdit::currentCharFormatChanged, this, [this] { atualizaBarra(); });
    connect(edit, &QTextEdit::cursorPositionChanged, this, [this] { atualizaBarra(); });
    connect(m_editor, &EditorRtf::zoomChanged, this, [this] { atualizaZoom(); });

    // The dialog opens at three quarters of the screen's available area. For example, 1920×1040
    // available gives 1440×780.
    if (const QScreen *tela = screen())
        resize(tela->availableGeometry().size() * 3 / 4);
    // Syncs the bar and the zoom label with the empty editor before anything is loaded.
    atualizaBarra();
    atualizaZoom();
    m_editor->setFocus();
}

TFormEditorDocumento::~TFormEditorDocumento() = default;

// Runs a modal editor on rtf. If loadRtf fails, an error is shown and false is returned without
// opening the dialog. rtf is overwritten only when the dialog is accepted; in that case true is
// returned even when nothing was changed.
bool TFormEditorDocumento::editar(QWidget *parent, QByteArray &rtf, const QString &titulo)
{
    TFormEditorDocumento editor(parent);
    if (!titulo.isEmpty())
        editor.setWindowTitle(u"Editor de Documento - "_s + titulo);
    if (!editor.txtEditor()->loadRtf(rtf)) {
        framework::Dialogs::instance().message(u"O texto não está no formato RTF e não pode ser editado."_s,
                                               u"Alerta"_s, framework::Dialogs::Icon::Error);
        return false;
    }
    if (framework::Dialogs::instance().execModal(&editor) != QDialog::Accepted)
        return false;
    rtf = editor.txtEditor()->saveRtf();
    return true;
}

QAction *TFormEditorDocumento::acao(const QString &nome) const
{
    // Only direct children are searched, which are the actions novaAcao creates with this as
    // parent. An unknown name gives nullptr.
    return findChild<QAction *>(nome, Qt::FindDirectChildrenOnly);
}

QAction *TFormEditorDocumento::novaAcao(const QString &nome, const QString &texto, const QString &icone,
                                        const QKeySequence &atalho, bool marcavel)
{
    auto *a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setIcon(QIcon::fromTheme(icone));
    a->setCheckable(marcavel);
    // WindowShortcut makes the shortcut work whichever widget in the dialog has focus. The tooltip
    // appends the shortcut in the platform's notation, for example "Negrito (Ctrl+B)".
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(texto + u" ("_s + atalho.toString(QKeySequence::NativeText) + u")"_s);
    } else {
        a->setToolTip(texto);
    }
    // Added to the dialog so the shortcut is active even when focus is outside the tool bars.
    addAction(a);
    return a;
}

QToolButton *TFormEditorDocumento::botao(QWidget *barra, QAction *acao)
{
    auto *b = new QToolButton(barra);
    // The button's name drops the first three characters of the action's name, so "actNegrito"
    // gives "btnNegrito".
    b->setObjectName(u"btn"_s + acao->objectName().mid(3));
    b->setDefaultAction(acao);
    b->setAccessibleName(acao->text());
    // Tab focus only, so clicking a button leaves the keyboard focus in the text.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoRaise(true);
    // Without a theme icon the button shows its text, so it is never a blank square.
    b->setToolButtonStyle(acao->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    barra->layout()->addWidget(b);
    return b;
}

void TFormEditorDocumento::aplicaFormato(const QTextCharFormat &formato)
{
    QTextEdit *edit = m_editor->textEdit();
    QTextCursor cursor = edit->textCursor();
    // With no selection, the word under the cursor is formatted. mergeCurrentCharFormat also sets
    // the format for the text typed next, which is all that changes when the cursor is not on a
    // word.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(formato);
    edit->mergeCurrentCharFormat(formato);
    edit->setFocus();
}

void TFormEditorDocumento::atualizaBarra()
{
    // Raised while the bar is synced so FonteChange and TamanhoChange ignore any change this
    // causes. The setChecked calls emit toggled, not triggered, so they do not run the toggle
    // handlers.
    m_atualizando = true;
    const QTextEdit *edit = m_editor->textEdit();
    const QTextCharFormat formato = edit->currentCharFormat();
    const QFont fonte = formato.font();
    m_fonte->setCurrentFont(fonte);
    // A font sized in pixels reports a point size of -1. In that case 11 is shown instead.
    const double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 11;
    m_tamanho->setEditText(QString::number(pontos));
    acao(u"actNegrito"_s)->setChecked(fonte.bold());
    acao(u"actItalico"_s)->setChecked(fonte.italic());
    acao(u"actSublinhado"_s)->setChecked(fonte.underline());
    const Qt::Alignment alinhamento = edit->alignment();
    acao(u"actCentro"_s)->setChecked(alinhamento & Qt::AlignHCenter);
    acao(u"actDireita"_s)->setChecked(alinhamento & Qt::AlignRight);
    acao(u"actJustificado"_s)->setChecked(alinhamento & Qt::AlignJustify);
    // Left is checked whenever none of the other three is, which covers both explicit left and
    // default alignment.
    acao(u"actEsquerda"_s)
        ->setChecked(!(alinhamento & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    // The row and column actions are enabled only while the cursor is inside a table.
    const bool naTabela = edit->textCursor().currentTable() != nullptr;
    for (const char *nome : {"actInserirLinha", "actInserirColuna", "actApagarLinha", "actApagarColuna"})
        acao(QString::fromLatin1(nome))->setEnabled(naTabela);
    m_atualizando = false;
}

void TFormEditorDocumento::atualizaZoom()
{
    m_zoom->setText(u"Zoom: "_s + QString::number(m_editor->zoomPercent()) + u"%"_s);
    m_regua->update();
}

void TFormEditorDocumento::FonteChange(const QString &familia)
{
    // An empty family name is ignored.
    if (m_atualizando || familia.isEmpty())
        return;
    QTextCharFormat formato;
    formato.setFontFamilies({familia});
    aplicaFormato(formato);
}

void TFormEditorDocumento::TamanhoChange(const QString &tamanho)
{
    if (m_atualizando)
        return;
    bool ok = false;
    const double pontos = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(tamanho, &ok);
    const double pontosC = ok ? pontos : tamanho.toDouble(&ok);
    if (!ok || pontosC < 1 || pontosC > 1638) {
        framework::Dialogs::instance().message(u"Tamanho de fonte inválido."_s, u"Alerta"_s,
                                               framework::Dialogs::Icon::Warning);
        atualizaBarra();
        return;
    }
    QTextCharFormat formato;
    formato.setFontPointSize(pontosC);
    aplicaFormato(formato);
}

void TFormEditorDocumento::CorFonteClick()
{
    // The dialog starts at the current text colour. Cancelling leaves the text unchanged.
    QColorDialog dialogo(m_editor->textEdit()->textColor(), this);
    dialogo.setWindowTitle(u"Cor da fonte"_s);
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted)
        return;
    QTextCharFormat formato;
    formato.setForeground(dialogo.selectedColor());
    aplicaFormato(formato);
}

void TFormEditorDocumento::CorParagrafoClick()
{
    QTextCursor cursor = m_editor->textEdit()->textCursor();
    // Starts at the current paragraph's background. mergeBlockFormat colours every paragraph the
    // selection touches.
    QColorDialog dialogo(cursor.blockFormat().background().color(), this);
    dialogo.setWindowTitle(u"Cor do parágrafo"_s);
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted)
        return;
    QTextBlockFormat formato;
    formato.setBackground(dialogo.selectedColor());
    cursor.mergeBlockFormat(formato);
}

void TFormEditorDocumento::NegritoClick(bool ativo)
{
    QTextCharFormat formato;
    formato.setFontWeight(ativo ? QFont::Bold : QFont::Normal);
    aplicaFormato(formato);
}

void TFormEditorDocumento::ItalicoClick(bool ativo)
{
    QTextCharFormat formato;
    formato.setFontItalic(ativo);
    aplicaFormato(formato);
}

void TFormEditorDocumento::SublinhadoClick(bool ativo)
{
    QTextCharFormat formato;
    formato.setFontUnderline(ativo);
    aplicaFormato(formato);
}

void TFormEditorDocumento::AlinhamentoClick(Qt::Alignment alinhamento)
{
    // Applies to the paragraphs at the cursor or selection. The bar is refreshed directly because
    // the cursor has not moved.
    m_editor->textEdit()->setAlignment(alinhamento);
    atualizaBarra();
}

void TFormEditorDocumento::ZoomMaisClick()
{
    // Each click moves the zoom by kPassoZoom percentage points. The ruler and the zoom label
    // follow through zoomChanged.
    m_editor->setZoomPercent(m_editor->zoomPercent() + kPassoZoom);
}

void TFormEditorDocumento::ZoomMenosClick()
{
    m_editor->setZoomPercent(m_editor->zoomPercent() - kPassoZoom);
}

void TFormEditorDocumento::LocalizarClick()
{
    // The box is prefilled with the last search. Cancelling or leaving it empty keeps the previous
    // search.
    const std::optional<QString> texto =
        framework::Dialogs::instance().input(u"Localizar"_s, u"Texto a localizar:"_s, m_ultimaBusca);
    if (!texto || texto->isEmpty())
        return;
    m_ultimaBusca = *texto;
    LocalizarProximoClick();
}

void TFormEditorDocumento::LocalizarProximoClick()
{
    if (m_ultimaBusca.isEmpty()) {
        LocalizarClick();
        return;
    }
    // From the end of the current selection, so that repeating finds the next occurrence.
    const int de = m_editor->textEdit()->textCursor().selectionEnd();
    // The search starts at the end of the selection; when nothing is found a message says so.
    if (!m_editor->findFrom(m_ultimaBusca, de)) {
        framework::Dialogs::instance().message(u"Texto não encontrado: "_s + m_ultimaBusca, u"Localizar"_s,
                                               framework::Dialogs::Icon::Information);
    }
}

void TFormEditorDocumento::SubstituirClick()
{
    auto &dialogs = framework::Dialogs::instance();
    const std::optional<QString> procura =
        dialogs.input(u"Substituir"_s, u"Texto a localizar:"_s, m_ultimaBusca);
    if (!procura || procura->isEmpty())
        return;
    m_ultimaBusca = *procura;
    // The replacement may be empty, which deletes each occurrence. Only cancelling stops here.
    const std::optional<QString> novo = dialogs.input(u"Substituir"_s, u"Substituir por:"_s);
    if (!novo)
        return;
    int quantas = 0;
    // Replacing always starts at the beginning of the document, wherever the cursor is.
    int de = 0;
    QTextCursor grupo(m_editor->document());
    grupo.beginEditBlock(); // one undo step for the whole replacement
    while (m_editor->findFrom(*procura, de)) {
        // The next search starts after the inserted text, so a replacement that contains the
        // searched text is not matched again. Example: replacing "a" with "aa" at position 5 gives
        // de = 5 + 2 = 7.
        de = m_editor->textEdit()->textCursor().selectionStart() + int(novo->size());
        m_editor->replaceSelection(*novo);
        ++quantas;
    }
    grupo.endEditBlock();
    if (quantas == 0)
        dialogs.message(u"Texto não encontrado: "_s + *procura, u"Substituir"_s,
                        framework::Dialogs::Icon::Information);
    else
        dialogs.message(QString::number(quantas) + u" ocorrência(s) substituída(s)."_s, u"Substituir"_s,
                        framework::Dialogs::Icon::Information);
}

std::optional<int> TFormEditorDocumento::pedeQuantidade(const QString &pergunta, int padrao)
{
    const std::optional<QString> texto =
        framework::Dialogs::instance().input(u"Inserir tabela"_s, pergunta, QString::number(padrao));
    if (!texto)
        return std::nullopt;
    bool ok = false;
    const int n = texto->trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 100) {
        framework::Dialogs::instance().message(u"Informe um número entre 1 e 100."_s, u"Alerta"_s,
                                               framework::Dialogs::Icon::Warning);
        return std::nullopt;
    }
    return n;
}

void TFormEditorDocumento::InserirTabelaClick()
{
    // Both counts are asked before anything is inserted, so cancelling either one leaves the text
    // untouched.
    const std::optional<int> linhas = pedeQuantidade(u"Número de linhas:"_s, 3);
    if (!linhas)
        return;
    const std::optional<int> colunas = pedeQuantidade(u"Número de colunas:"_s, 3);
    if (!colunas)
        return;
    // The table gets a 1-pixel solid collapsed border, 4-pixel cell padding and the full text
    // width.
    QTextTableFormat formato;
    formato.setBorder(1);
    formato.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    formato.setBorderCollapse(true);
    formato.setCellPadding(4);
    formato.setCellSpacing(0);
    formato.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextCursor cursor = m_editor->textEdit()->textCursor();
    cursor.insertTable(*linhas, *colunas, formato);
    // After insertTable the cursor is in the first cell. Handing it back to the editor puts the
    // caret there, and atualizaBarra then enables the row and column actions.
    m_editor->textEdit()->setTextCursor(cursor);
    atualizaBarra();
}

void TFormEditorDocumento::InserirLinhaClick()
{
    const QTextCursor cursor = m_editor->textEdit()->textCursor();
    if (QTextTable *tabela = cursor.currentTable())
        tabela->insertRows(tabela->cellAt(cursor).row() + 1, 1);
}

void TFormEditorDocumento::InserirColunaClick()
{
    const QTextCursor cursor = m_editor->textEdit()->textCursor();
    if (QTextTable *tabela = cursor.currentTable())
        tabela->insertColumns(tabela->cellAt(cursor).column() + 1, 1);
}

void TFormEditorDocumento::ApagarLinhaClick()
{
    const QTextCursor cursor = m_editor->textEdit()->textCursor();
    if (QTextTable *tabela = cursor.currentTable())
        tabela->removeRows(tabela->cellAt(cursor).row(), 1);
    // The bar is refreshed so the row and column actions follow whether the cursor is still in a
    // table.
    atualizaBarra();
}

void TFormEditorDocumento::ApagarColunaClick()
{
    const QTextCursor cursor = m_editor->textEdit()->textCursor();
    if (QTextTable *tabela = cursor.currentTable())
        tabela->removeColumns(tabela->cellAt(cursor).column(), 1);
    atualizaBarra();
}

void TFormEditorDocumento::InserirImagemClick()
{
    QFileDialog dialogo(this, u"Inserir imagem"_s, QString(), u"Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // Nothing happens when the dialog is cancelled or no file is chosen.
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted
        || dialogo.selectedFiles().isEmpty())
        return;
    const QString arquivo = dialogo.selectedFiles().constFirst();
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        framework::Dialogs::instance().message(u"Não foi possível ler a imagem "_s + arquivo + u"."_s,
                                               u"Alerta"_s, framework::Dialogs::Icon::Error);
        return;
    }
    // Each image is stored under a new UUID-based name, so two insertions do not overwrite each
    // other's resource. The format refers to that name and uses the image's own pixel size.
    const QString nome = u"imagem-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_editor->document()->addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
    QTextImageFormat formato;
    formato.setName(nome);
    formato.setWidth(imagem.width());
    formato.setHeight(imagem.height());
    m_editor->textEdit()->textCursor().insertImage(formato);
}

void TFormEditorDocumento::ConfigurarPaginaClick()
{
    QTextDocument *doc = m_editor->document();
    // The printer starts from the document's current page setup, so the dialog opens showing the
    // current paper and margins.
    const rtf::PageSetup atual = rtf::DocumentPage::pageSetup(doc);
    QPrinter impressora;
    impressora.setPageLayout(atual.toPageLayout());
    QPageSetupDialog dialogo(&impressora, this);
    dialogo.setWindowTitle(u"Configurar página"_s);
    if (framework::Dialogs::instance().execModal(&dialogo) != QDialog::Accepted)
        return;
    rtf::PageSetup nova = rtf::PageSetup::fromPageLayout(impressora.pageLayout());
    // The dialog knows paper and margins only: the header and footer keep their places.
    nova.headerDistance = atual.headerDistance;
    nova.footerDistance = atual.footerDistance;
    // An unchanged setup returns early, so the document is not marked modified.
    if (nova == atual)
        return;
    rtf::DocumentPage::setPageSetup(doc, nova);
    // Marking the document modified makes a page change count as an edit.
    doc->setModified(true);
}

void TFormEditorDocumento::ImprimirClick()
{
    ImprimirDocumento(this, *m_editor->document());
}

void TFormEditorDocumento::VisualizarClick()
{
    VisualizarImpressao(this, *m_editor->document());
}

void TFormEditorDocumento::ConfirmarClick()
{
    // Recorded before accept, so reject skips the discard question if it runs afterwards.
    m_confirmado = true;
    accept();
}

void TFormEditorDocumento::CancelarClick()
{
    reject();
}

void TFormEditorDocumento::reject()
{
    // Esc, the close box and "Cancelar" all end here: edits are not thrown away unasked.
    if (!m_confirmado && m_editor->isModified()
        && !framework::Dialogs::instance().confirm(u"Descartar as alterações feitas no texto?"_s,
                                                   framework::Dialogs::confirmationCaption()))
        return;
    // Reached when the dialog was confirmed, when there are no edits, or when the user agrees to
    // discard them. Answering no keeps the dialog open.
    QDialog::reject();
}

} // namespace orvel::documento
