// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainText.h"

#include "TextProperties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace orvel::rtf {

QString PlainText::text(const QTextDocument *doc)
{
    if (!doc)
        return QString();
    // toPlainText keeps one character per cursor position: separators become "\n".
    QString text = doc->toPlainText();
    return text;
}

int PlainText::indexOf(const QTextDocument *doc, const QString &needle, int from)
{
    // An empty needle gives -1 rather than a match at from, and a negative from is treated as 0.
    // Each call builds the plain text anew.
    if (!doc || needle.isEmpty())
        return -1;
    return int(text(doc).indexOf(needle, std::max(from, 0)));
}

bool PlainText::replace(QTextDocument *doc, int position, int length, const QString &text)
{
    if (!doc || position < 0 || length < 0)
        return false;
    // The last position is the document's closing paragraph separator, which the range may not
    // include. In "abc", which has 4 characters, replace(1, 2) passes and replace(2, 2) fails.
    const int last = doc->characterCount() - 1;
    if (position + length > last)
        return false;
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    // The format of the first replaced character, not of the character before the range.
    cursor.setPosition(std::min(position + 1, last), QTextCursor::KeepAnchor);
    QTextCharFormat format = cursor.charFormat();
    if (length == 0) {
        // With nothing to replace, the inserted text takes the format of the character before the
        // position, as typed text would.
        cursor.setPosition(position);
        format = cursor.charFormat();
    }
    // Text takes no picture's or hidden text's object format.
    if (format.objectType() != QTextFormat::NoObject)
        format = QTextCharFormat();
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
    return true;
}

int PlainText::replaceAll(QTextDocument *doc, const QString &needle, const QString &text)
{
    if (!doc || needle.isEmpty())
        return 0;
    int count = 0;
    int from = 0;
    for (;;) {
        const int at = indexOf(doc, needle, from);
        if (at < 0 || !replace(doc, at, int(needle.size()), text))
            break;
        ++count;
        // Searching on behind the inserted text keeps a replacement that contains the needle from
        // being matched again: replacing "x" with "xx" in "x" stops after one replacement.
        from = at + int(text.size());
    }
    return count;
}

bool PlainText::insert(QTextDocument *doc, int position, const QString &text)
{
    // The position may equal the last position, which places the text before the closing
    // separator. The text takes the cursor's current format.
    if (!doc || position < 0 || position > doc->characterCount() - 1)
        return false;
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    cursor.insertText(text);
    return true;
}

namespace {

QString letters(int n, char16_t a)
{
    QString out;
    while (n > 0) {
        // Decrementing first makes the digits bijective. For 27, the first pass gives 'a' from 26
        // % 26 and leaves 1, and the next pass gives another 'a', so the result is "aa". Zero or
        // less gives an empty string.
        --n;
        out.prepend(QChar(char16_t(a + n % 26)));
        n /= 26;
    }
    return out;
}

QString roman(int n, bool upper)
{
    static const struct
    {
        int value;
        const char *text;
    } digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                  {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    for (const auto &d : digits) {
        // Greedy subtraction in descending order, with the two-letter pairs covering the
        // subtractive forms: 1994 gives "m", "cm", "xc", "iv".
        while (n >= d.value) {
            out += QLatin1StringView(d.text);
            n -= d.value;
        }
    }
    return upper ? out.toUpper() : out;
}

QString readableLine(const QTextBlock &block)
{
    QString line;
    if (const QTextList *list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        // Bullet styles show a bullet character instead of Qt's item text. Other styles get their
        // numbered label followed by a space.
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare)
            line = QStringLiteral("\u2022 ");
        else
            line = PlainText::listLabel(block) + u' ';
    }
    QString text = block.text();
    // Object characters are dropped, a line break inside the paragraph becomes a new line, and a
    // no-break space becomes an ordinary one. Trailing blanks, including a closing line break, are
    // then cut.
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    line += text;
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

void readableFrame(const QTextFrame *frame, QString &out)
{
    // The items are gathered first so that each block can look at its neighbours.
    QList<QTextFrame::iterator> items;
    for (auto it = frame->begin(); !it.atEnd(); ++it)
        items.append(it);
    for (int i = 0; i < items.size(); ++i) {
        if (const QTextFrame *child = items.at(i).currentFrame()) {
            readableFrame(child, out);
            continue;
        }
        const QTextBlock block = items.at(i).currentBlock();
        // The empty paragraphs QTextDocument keeps around a table are no text; the footnotes'
        // frame counts as the end of the text.
        if (block.length() <= 1 && !block.textList()) {
            const QTextFrame *next = i + 1 < items.size() ? items.at(i + 1).currentFrame() : nullptr;
            const bool notesNext = next && next->frameFormat().boolProperty(TextProperty::NotesFrame);
            const bool tableBefore = i > 0 && items.at(i - 1).currentFrame();
            // An empty first block is skipped when a frame other than the notes frame follows it.
            // An empty last block, or one just before the notes frame, is skipped when it follows
            // a frame. Empty list items always stay.
            if ((i == 0 && next && !notesNext) || ((i == items.size() - 1 || notesNext) && tableBefore))
                continue;
        }
        out += readableLine(block);
        out += u'\n';
    }
}

} // namespace

QString PlainText::listLabel(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return QString();
    const QTextListFormat format = list->format();
    // Without a stored start, the label is Qt's own item text.
    if (!format.hasProperty(TextProperty::ListStart))
        return list->itemText(block);
    // itemNumber counts from 0, so with ListStart 1 the third item is 3. ListUpperRoman turns that
    // into "III." with the default suffix.
    const int number = list->itemNumber(block) + format.intProperty(TextProperty::ListStart);
    QString text;
    switch (format.style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare: return list->itemText(block);
    case QTextListFormat::ListLowerAlpha: text = letters(number, u'a'); break;
    case QTextListFormat::ListUpperAlpha: text = letters(number, u'A'); break;
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        // Roman numerals are used only from 1 to 4999. Other numbers fall back to decimal, as does
        // the empty letter label that zero or less produces.
        text = number > 0 && number < 5000 ? roman(number, format.style() == QTextListFormat::ListUpperRoman)
                                           : QString::number(number);
        break;
    default: text = QString::number(number); break;
    }
    if (text.isEmpty())
        text = QString::number(number);
    const QString suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return format.numberPrefix() + text + suffix;
}

QString PlainText::readable(const QTextDocument *doc)
{
    QString out;
    // Each line kept ends with "\n", and a null document gives an empty string.
    if (doc)
        readableFrame(doc->rootFrame(), out);
    return out;
}

} // namespace orvel::rtf
