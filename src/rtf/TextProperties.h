// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextFormat>

namespace orvel::rtf {

/// Format properties the reader sets for what QTextDocument has no notion of, and the writer
/// reads back: footnotes, hidden text, bookmarks and list numbering details. An editor may use
/// them too (to show the notes apart, to jump to a bookmark).
namespace TextProperty {

enum : int {
    /// Character, int: the footnote this mark belongs to, in the text (the reference) and at the
    /// start of the note's own text. The mark's text is the note's number.
    Note = QTextFormat::UserProperty + 0x5200,
    /// Block, int: the footnote a paragraph of the notes frame belongs to.
    NoteParagraph,
    /// Frame, bool: the frame at the end of the document that holds the footnotes' text.
    NotesFrame,
    /// Character, bool: hidden text (\v) shown as ordinary text.
    Hidden,
    /// Character of a hidden-text object, QVariantList: the hidden pieces, each a QVariantMap
    /// with "text" (QString) and "format" (QTextFormat, a character format).
    HiddenContent,
    /// Character of a hidden-text object, QString: the hidden text, all pieces together (to
    /// show it in a tooltip, say).
    HiddenText,
    /// Character, QStringList: bookmarks that begin and end right before this character.
    PointBookmarks,
    /// Block, QStringList: bookmarks that begin and end at the end of the paragraph.
    EndBookmarks,
    /// List, int: the number of the first item (1 when absent).
    ListStart,
    /// List, int: alignment of the number, 0 left, 1 centre, 2 right.
    ListNumberAlignment,
};

/// Object type of hidden text kept out of sight: a single U+FFFC that carries HiddenContent and
/// takes no room on the page.
constexpr int HiddenTextObject = QTextFormat::UserObject + 0x52;

} // namespace TextProperty

} // namespace orvel::rtf
