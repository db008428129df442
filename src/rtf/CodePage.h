// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace orvel::rtf {

/// Windows code pages used by RTF text (\ansicpg, \cpg, \fcharset and \'hh escapes).
///
/// The single-byte pages are built in so that decoding does not depend on the platform's codec
/// support; the East Asian double-byte pages go through QStringDecoder when it knows them.
class CodePage
{
public:
    /// Code page for an RTF \fcharset value; 0 when the charset does not name one.
    static int fromCharset(int charset);
    static bool isSupported(int codePage);
    static bool isMultiByte(int codePage);
    static bool isLeadByte(int codePage, unsigned char byte);

    /// Appends bytes decoded with codePage; an unknown page decodes as Windows-1252.
    static void appendDecoded(int codePage, const char *bytes, qsizetype size, QString &out);
    static QString decode(int codePage, QByteArrayView bytes);

    /// The Windows-1252 byte for a UTF-16 unit, or -1 when the page has none.
    static int encode1252(char16_t ch);
};

} // namespace orvel::rtf
