// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text description of everything the RTF library keeps: blocks, runs, tables, pictures, page.
// Two documents that dump alike look alike.

#include "rtf/DocumentPage.h"
#include "rtf/TextProperties.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace orvel::rtf::test {

// Rounds to two decimals before printing, so lengths that drift by float noise on a round trip
// usually print alike. For example, 47.2666 becomes 4726.66, rounds to 4727 and prints as 47.27.
// Two values can still print differently when they straddle a half-hundredth.
inline QString num(double v)
{
    return QString::number(std::round(v * 100) / 100);
}

// Builds one space-separated line for a run's character format. Family and size come first, then a
// short token for each property that is set or differs from its default, so formats that look
// alike produce the same string.
inline QString dumpChar(const QTextDocument *doc, const QTextCharFormat &f)
{
    QStringList p;
    const QStringList fam = f.fontFamilies().toStringList();
    // A run with no family of its own prints the document's default family, so an explicit family
    // equal to the default and an absent one dump alike. The point size on the next line falls
    // back the same way.
    p << (fam.isEmpty() ? doc->defaultFont().family() : fam.first());
    p << num(f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc->defaultFont().pointSizeF());
    // Any weight from DemiBold up counts as bold, so DemiBold and Bold both dump as "b".
    if (f.fontWeight() >= QFont::DemiBold)
        p << QStringLiteral("b");
    if (f.fontItalic())
        p << QStringLiteral("i");
    // Either signal prints the style number, so fontUnderline set with NoUnderline as its style
    // prints "u0".
    if (f.underlineStyle() != QTextCharFormat::NoUnderline || f.fontUnderline())
        p << QStringLiteral("u%1").arg(int(f.underlineStyle()));
    if (f.fontStrikeOut())
        p << QStringLiteral("s");
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal)
        p << QStringLiteral("v%1").arg(int(f.verticalAlignment()));
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        p << QStringLiteral("fg") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        p << QStringLiteral("bg") + f.background().color().name();
    if (f.isAnchor())
        p << QStringLiteral("href=") + f.anchorHref();
    if (!f.anchorNames().isEmpty())
        p << QStringLiteral("names=") + f.anchorNames().join(u',');
    if (f.hasProperty(TextProperty::PointBookmarks))
        p << QStringLiteral("points=") + f.property(TextProperty::PointBookmarks).toStringList().join(u',');
    if (f.fontCapitalization() != QFont::MixedCase)
        p << QStringLiteral("caps%1").arg(int(f.fontCapitalization()));
    if (f.hasProperty(TextProperty::Note))
        p << QStringLiteral("note%1").arg(f.intProperty(TextProperty::Note));
    if (f.boolProperty(TextProperty::Hidden))
        p << QStringLiteral("hidden");
    // For a hidden-text object, the visible run stands for the whole hidden group. The "text"
    // entry of each piece in HiddenContent is joined so the hidden words themselves are compared.
    if (f.objectType() == TextProperty::HiddenTextObject) {
        QStringList pieces;
        for (const QVariant &piece : f.property(TextProperty::HiddenContent).toList())
            pieces << piece.toMap().value(QStringLiteral("text")).toString();
        p << QStringLiteral("hidden object: ") + pieces.join(QString());
    }
    // A picture is identified by its size and the MD5 of its resource bytes, not by its resource
    // name, so two documents that name the same image differently still dump alike. resource() is
    // not const, hence the const_cast. A missing resource gives empty bytes and the hash of those.
    if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        const QVariant res =
            const_cast<QTextDocument *>(doc)->resource(QTextDocument::ImageResource, QUrl(img.name()));
        QByteArray bytes = res.toByteArray();
        p << QStringLiteral("img %1x%2 %3")
                 .arg(num(img.width()), num(img.height()),
                      QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    }
    return p.join(u' ');
}

// Prints one bracketed line of block properties, then one indented line per fragment with its
// format in braces and its text, so a change of format inside a paragraph shows as a new line.
inline QString dumpBlock(const QTextDocument *doc, const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    // Only the horizontal part of the alignment is kept. The arg call with six strings fills %2 to
    // %7 at once; the line-height type and the page-break policy then fill %8 and %9.
    QString s = QStringLiteral("P[a%1 l%2 r%3 fi%4 t%5 b%6 lh%7/%8 pb%9")
                    .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                    .arg(num(f.leftMargin()), num(f.rightMargin()), num(f.textIndent()), num(f.topMargin()),
                         num(f.bottomMargin()), num(f.lineHeight()))
                    .arg(f.lineHeightType())
                    .arg(int(f.pageBreakPolicy()));
    for (const QTextOption::Tab &t : f.tabPositions())
        s += QStringLiteral(" tab%1:%2").arg(num(t.position)).arg(int(t.type));
    if (const QTextList *list = block.textList()) {
        const QTextListFormat lf = list->format();
        // Start prints 1 when the list has no ListStart property, and the suffix prints "." when
        // none is set. A list that states those values and one that leaves them out therefore dump
        // alike.
        s += QStringLiteral(" list%1/%2 start%3 align%4 '%5'#'%6'")
                 .arg(int(lf.style()))
                 .arg(lf.indent())
                 .arg(lf.hasProperty(TextProperty::ListStart) ? lf.intProperty(TextProperty::ListStart) : 1)
                 .arg(lf.intProperty(TextProperty::ListNumberAlignment))
                 .arg(lf.numberPrefix(), lf.hasProperty(QTextFormat::ListNumberSuffix) ? lf.numberSuffix()
                                                                                       : QStringLiteral("."));
    }
    if (f.hasProperty(TextProperty::NoteParagraph))
        s += QStringLiteral(" note%1").arg(f.intProperty(TextProperty::NoteParagraph));
    if (f.hasProperty(TextProperty::EndBookmarks))
        s += QStringLiteral(" end-bookmarks=")
             + f.property(TextProperty::EndBookmarks).toStringList().join(u',');
    s += QStringLiteral("]\n");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        s +=
            QStringLiteral("  {") + dumpChar(doc, fr.charFormat()) + QStringLiteral("} ") + fr.text() + u'\n';
    }
    return s;
}

inline QString dumpFrame(const QTextDocument *doc, const QTextFrame *frame);

// Prints a header line with rows, columns and the raw value of each column-width constraint. Then
// it prints each cell with its span, four border widths, left and top padding, background colour
// (empty when none) and its paragraphs.
inline QString dumpTable(const QTextDocument *doc, const QTextTable *t)
{
    QString s = QStringLiteral("TABLE %1x%2 widths").arg(t->rows()).arg(t->columns());
    for (const QTextLength &l : t->format().columnWidthConstraints())
        s += u' ' + num(l.rawValue());
    s += u'\n';
    for (int r = 0; r < t->rows(); ++r) {
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // For a position inside a span, cellAt returns the covering cell, whose row and column
            // are its top-left, so skipping these positions dumps each merged cell once. A cell
            // spanning columns 0 and 1 of row 0 is met again at (0,1), where column() is 0, and
            // skipped.
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            s += QStringLiteral(" CELL %1,%2 span %3x%4 border %5/%6/%7/%8 pad %9/%10 bg %11\n")
                     .arg(r)
                     .arg(c)
                     .arg(cell.rowSpan())
                     .arg(cell.columnSpan())
                     .arg(num(cf.topBorder()), num(cf.leftBorder()), num(cf.bottomBorder()),
                          num(cf.rightBorder()), num(cf.leftPadding()), num(cf.topPadding()))
                     .arg(cf.hasProperty(QTextFormat::BackgroundBrush) ? cf.background().color().name()
                                                                       : QString());
            // Walks blocks from the cell's first block until a block starts past the cell's last
            // cursor position. This covers cells with several paragraphs and stops before the next
            // cell's text.
            for (QTextBlock b = cell.firstCursorPosition().block();
                 b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next())
                s += dumpBlock(doc, b);
        }
    }
    return s;
}

// Walks a frame's children in document order. Tables go to dumpTable and are not walked again as
// frames. A frame flagged NotesFrame is bracketed by NOTES and END NOTES so note paragraphs cannot
// pass for body text. Other frames are flattened into the output.
inline QString dumpFrame(const QTextDocument *doc, const QTextFrame *frame)
{
    QString s;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *t = qobject_cast<QTextTable *>(child))
                s += dumpTable(doc, t);
            else if (child->frameFormat().boolProperty(TextProperty::NotesFrame))
                s += QStringLiteral("NOTES\n") + dumpFrame(doc, child) + QStringLiteral("END NOTES\n");
            else
                s += dumpFrame(doc, child);
        } else if (it.currentBlock().isValid()) {
            s += dumpBlock(doc, it.currentBlock());
        }
    }
    return s;
}

// Prints the page setup first, then the body, then the header and footer. The header and footer
// are dumped against their own documents, so their pictures are looked up in their own resources.
inline QString dump(const QTextDocument *doc)
{
    const PageSetup p = DocumentPage::pageSetup(doc);
    QString s = QStringLiteral("PAGE %1x%2 %3/%4/%5/%6 h%7 f%8\n")
                    .arg(p.paperWidth)
                    .arg(p.paperHeight)
                    .arg(p.marginLeft)
                    .arg(p.marginRight)
                    .arg(p.marginTop)
                    .arg(p.marginBottom)
                    .arg(p.headerDistance)
                    .arg(p.footerDistance);
    s += dumpFrame(doc, doc->rootFrame());
    if (const QTextDocument *h = DocumentPage::header(doc))
        s += QStringLiteral("HEADER\n") + dumpFrame(h, h->rootFrame());
    if (const QTextDocument *f = DocumentPage::footer(doc))
        s += QStringLiteral("FOOTER\n") + dumpFrame(f, f->rootFrame());
    return s;
}

} // namespace orvel::rtf::test
