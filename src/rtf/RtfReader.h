// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace orvel::rtf {

/// Loads RTF into a QTextDocument.
///
/// The body becomes the document's text; page size, margins, page header and page footer are
/// attached to it (see DocumentPage). Reading never fails: what cannot be understood is skipped,
/// and input that is not RTF at all is taken as plain text.
///
/// What QTextDocument has no notion of is kept in TextProperty properties: footnotes (their text
/// in a frame after the body), hidden text, bookmarks (anchor names; internal links are "#name")
/// and the finer points of list numbering.
class RtfReader
{
public:
    struct Result
    {
        bool isRtf = true;    ///< false: the input did not start with "{\rtf" and was read as text
        bool complete = true; ///< false: truncated or unbalanced input; what was read is kept
        int skippedGroups = 0;
    };

    struct Options
    {
        /// Hidden text (\v) shown as ordinary text (marked TextProperty::Hidden). Otherwise
        /// each stretch of it is an object character that takes no room on the page. Either way
        /// it is written back as hidden text.
        bool showHiddenText = false;
    };

    /// Replaces the content of doc (its undo history is cleared).
    static Result read(QByteArrayView rtf, QTextDocument *doc);
    static Result read(QByteArrayView rtf, QTextDocument *doc, const Options &options);

    /// Convenience for RTF kept in a QString (as database drivers sometimes hand it over): the
    /// characters are taken as Latin-1 bytes, which RTF text is.
    static Result read(const QString &rtf, QTextDocument *doc);
};

} // namespace orvel::rtf
