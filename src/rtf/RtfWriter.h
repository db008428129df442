// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QTextDocument;

namespace orvel::rtf {

/// Writes a QTextDocument as RTF the way Orvel stores documents and templates.
///
/// Latin text is written in Windows-1252 (\'hh), anything else as \uN with a "?" fallback.
/// Output depends only on the document, so writing the same document twice gives the same
/// bytes. The page setup, header and footer attached to the document (DocumentPage) are written
/// with it; PNG and JPEG pictures keep their original bytes, other pictures are written as PNG.
/// What the reader keeps in TextProperty properties goes back as RTF: the notes frame as
/// \footnote behind each reference mark, hidden text as \v, anchor names as bookmarks, "#name"
/// links as HYPERLINK \l, and the lists' first number, alignment and text around the number.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument *body);
};

} // namespace orvel::rtf
