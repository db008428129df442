// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QKeySequence>

#include <optional>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QTextCharFormat;
class QToolButton;

namespace orvel::documento {

class EditorRtf;
class ReguaEditor;

/// "Editor de Documento": the word processor over an RTF text, with the format bar (font name,
/// size and colour, paragraph colour, bold, italic, underline, the four alignments), zoom,
/// clipboard, find and replace, tables, pictures, a ruler in centimetres, print and preview.
/// Other windows open it on a text and take the edited text back with editar().
class TFormEditorDocumento : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEditorDocumento(QWidget *parent = nullptr);
    ~TFormEditorDocumento() override;

    /// Opens the editor modally (through the dialogs service) on the RTF; when the clerk confirms,
    /// rtf receives the edited text and the result is true. Cancel leaves rtf untouched.
    static bool editar(QWidget *parent, QByteArray &rtf, const QString &titulo = {});

    EditorRtf *txtEditor() const { return m_editor; }
    QFontComboBox *cmbFonte() const { return m_fonte; }
    QComboBox *cmbTamanho() const { return m_tamanho; }
    QLabel *lblZoom() const { return m_zoom; }
    QPushButton *btnConfirmar() const { return m_confirmar; }
    QPushButton *btnCancelar() const { return m_cancelar; }
    /// The tool bar's actions by object name ("actNegrito", "actLocalizar" ...).
    QAction *acao(const QString &nome) const;

    // Handlers.
    void FonteChange(const QString &familia);
    void TamanhoChange(const QString &tamanho);
    void CorFonteClick();
    void CorParagrafoClick();
    void NegritoClick(bool ativo);
    void ItalicoClick(bool ativo);
    void SublinhadoClick(bool ativo);
    void AlinhamentoClick(Qt::Alignment alinhamento);
    void ZoomMaisClick();
    void ZoomMenosClick();
    void LocalizarClick();
    void LocalizarProximoClick();
    void SubstituirClick();
    void InserirTabelaClick();
    void InserirLinhaClick();
    void InserirColunaClick();
    void ApagarLinhaClick();
    void ApagarColunaClick();
    void InserirImagemClick();
    void ImprimirClick();
    void VisualizarClick();
    void ConfirmarClick();
    void CancelarClick();

    static constexpr int kPassoZoom = 10;

public Q_SLOTS:
    /// Esc, the close box and "&Cancelar": asks before discarding edits.
    void reject() override;

private:
    QAction *novaAcao(const QString &nome, const QString &texto, const QString &icone,
                      const QKeySequence &atalho, bool marcavel = false);
    QToolButton *botao(QWidget *barra, QAction *acao);
    void aplicaFormato(const QTextCharFormat &formato);
    void atualizaBarra();
    void atualizaZoom();
    /// Asks a count between 1 and 100; nullopt when cancelled or refused.
    std::optional<int> pedeQuantidade(const QString &pergunta, int padrao);

    EditorRtf *m_editor;
    ReguaEditor *m_regua;
    QFontComboBox *m_fonte;
    QComboBox *m_tamanho;
    QLabel *m_zoom;
    QPushButton *m_confirmar;
    QPushButton *m_cancelar;
    QString m_ultimaBusca;
    bool m_atualizando = false;
    bool m_confirmado = false;
};

} // namespace orvel::documento
