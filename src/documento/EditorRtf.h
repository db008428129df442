// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTextDocument;
class QTextEdit;

namespace orvel::documento {

class EditorRtfTexto;

/// Rich-text editor on Qt's rich text that loads and saves RTF through src/rtf.
///
/// Positions are QTextCursor positions, the same as in rtf::PlainText::text() of the document, so
/// that markers found in plainText() can be selected and replaced directly. The page setup, page
/// header and footer of a loaded document travel with it and are written back by saveRtf().
class EditorRtf : public QWidget
{
    Q_OBJECT

public:
    explicit EditorRtf(QWidget *parent = nullptr);
    ~EditorRtf() override;

    /// Replaces the content by the RTF document; false (and the editor unchanged) when the bytes
    /// are not RTF. An empty array clears the editor. The modified mark is cleared.
    bool loadRtf(const QByteArray &rtf);
    QByteArray saveRtf() const;
    /// The text with one character per cursor position (paragraph ends as "\n").
    QString plainText() const;
    /// Empties the editor (default font Arial 11) and clears the modified mark.
    void clear();
    bool isModified() const;
    void setModified(bool modified);
    /// Finds text at or after position and selects it; false (selection unchanged) when absent.
    bool findFrom(const QString &text, int position, bool caseSensitive = false);
    int caretPosition() const;
    void setCaretPosition(int position);
    void selectRange(int start, int length);
    QString selectedText() const;
    /// Replaces the selection (or inserts at the caret) keeping the format of the selection's
    /// first character; the caret ends behind the new text.
    void replaceSelection(const QString &text);
    /// Inserts another RTF document (its body, pictures included) at the caret.
    void pasteRtfAtCaret(const QByteArray &rtf);
    int zoomPercent() const;
    /// Zoom of the text on screen, 10 to 500 %; the document itself is not changed.
    void setZoomPercent(int percent);
    /// Blank margin left of the text on screen, in pixels.
    int horizontalOffset() const;
    void setHorizontalOffset(int pixels);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    QTextEdit *textEdit() const;
    QTextDocument *document() const;

    static constexpr int kZoomMinimo = 10;
    static constexpr int kZoomMaximo = 500;

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void zoomChanged(int percent);

private:
    void adoptDocument(QTextDocument *doc);

    EditorRtfTexto *m_edit;
    QTextDocument *m_doc = nullptr;
    int m_zoom = 100;
};

} // namespace orvel::documento
