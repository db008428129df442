// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfReader.h"

#include "CodePage.h"
#include "DocumentBuilder.h"
#include "DocumentPage.h"
#include "RtfParser.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

namespace orvel::rtf {

namespace {

// Decodes as UTF-8 when the whole input decodes without error, else as code page 1252; then drops
// a leading BOM, turns every line end into LF and removes other control characters below 0x20
// except tab.
void readPlainText(QByteArrayView bytes, QTextDocument *doc)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePage::decode(1252, bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF is replaced before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    QTextCursor(doc).insertText(text);
}

} // namespace

// Uses default Options, so hidden text is not shown as ordinary text.
RtfReader::Result RtfReader::read(QByteArrayView rtf, QTextDocument *doc)
{
    return read(rtf, doc, Options());
}

// A null doc returns the default Result (isRtf and complete both true) and leaves nothing changed;
// otherwise the document is emptied and refilled, either from parsed RTF or as plain text.
RtfReader::Result RtfReader::read(QByteArrayView rtf, QTextDocument *doc, const Options &options)
{
    Result result;
    if (!doc)
        return result;
    // Undo is switched off while loading so the load leaves no undo steps; the earlier setting is
    // put back afterwards.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    DocumentPage::clear(doc);

    detail::RtfContent content;
    detail::RtfParser parser;
    const detail::RtfParser::Outcome outcome = parser.parse(rtf, content);
    result.isRtf = outcome.isRtf;
    result.complete = outcome.balanced;
    result.skippedGroups = outcome.skippedGroups;
    if (outcome.isRtf)
        detail::DocumentBuilder(content, options.showHiddenText).build(doc);
    else
        readPlainText(rtf, doc);

    doc->setUndoRedoEnabled(undo);
    // A freshly loaded document counts as unmodified.
    doc->setModified(false);
    return result;
}

RtfReader::Result RtfReader::read(const QString &rtf, QTextDocument *doc)
{
    // The temporary Latin-1 bytes live until the end of this full expression, so they outlast the
    // inner read; characters above U+00FF have no Latin-1 byte.
    return read(QByteArrayView(rtf.toLatin1()), doc);
}

} // namespace orvel::rtf
