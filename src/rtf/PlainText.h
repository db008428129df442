// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextBlock;
class QTextDocument;

namespace orvel::rtf {

/// The plain text of a document with positions that are QTextCursor positions.
///
/// Paragraph ends, line breaks and the table boundaries QTextDocument keeps in its text are all
/// "\n"; a picture is U+FFFC. Formatting runs leave no trace, so text split across runs (a
/// marker half bold, half plain) is found and replaced as one piece.
class PlainText
{
public:
    static QString text(const QTextDocument *doc);

    /// Position of the first occurrence of needle at or after from, or -1.
    static int indexOf(const QTextDocument *doc, const QString &needle, int from = 0);

    /// Replaces length characters at position by text. The new text takes the format of the
    /// first character replaced. Returns false when the range is not inside the document.
    static bool replace(QTextDocument *doc, int position, int length, const QString &text);

    /// Replaces every occurrence of needle, from the start, one after the other; returns how many.
    static int replaceAll(QTextDocument *doc, const QString &needle, const QString &text);

    /// Inserts text at position with the format found there (pasting at the caret).
    static bool insert(QTextDocument *doc, int position, const QString &text);

    /// Text for people: one line per paragraph, list items with their label, pictures left
    /// out, trailing blanks of each line removed.
    static QString readable(const QTextDocument *doc);

    /// The label of a list item as printed ("3.", "c)", "IV -"), counting from the list's first
    /// number (TextProperty::ListStart); empty for a block outside a list.
    static QString listLabel(const QTextBlock &block);
};

} // namespace orvel::rtf
