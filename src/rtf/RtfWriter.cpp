// SPDX-License-Identifier: GPL-3.0-or-later
#include "RtfWriter.h"

#include "CodePage.h"
#include "DocumentBuilder.h"
#include "DocumentPage.h"
#include "PlainText.h"
#include "RtfContent.h"
#include "TextProperties.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace orvel::rtf {

namespace {

// toTwips multiplies by this factor and rounds to the nearest whole twip.
constexpr double kUnit = DocumentPage::kTwipsPerUnit;

int toTwips(double units)
{
    return static_cast<int>(std::lround(units * kUnit));
}

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

// bytes is the encoded picture, keyword the RTF picture-type control word, pixels its size in
// pixels (invalid when unknown); empty bytes mean nothing is written.
struct PictureData
{
    QByteArray bytes;
    QByteArray keyword;
    QSize pixels;
};

// Used once per write: run first collects every font, colour and list into tables so the header
// can be written, then writes the header, header and footer groups and the body into m_out.
class Writer
{
public:
    explicit Writer(const QTextDocument *body)
        : m_body(body)
    {
    }

    // Must be called only once: the tables and m_out are not reset.
    QByteArray run();

private:
    void collect(const QTextDocument *doc);
    void collectFormat(const QTextCharFormat &f);
    int fontIndex(const QString &family);
    int colorIndex(const QColor &c);
    QString family(const QTextCharFormat &f) const;
    double pointSize(const QTextCharFormat &f) const;

    void writeHeader();
    void writeDocument(const QTextDocument *doc);
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeBlock(const QTextBlock &block, bool inTable, const char *end);
    void writeParagraphProps(const QTextBlock &block, bool inTable);
    void writeCharProps(const QTextCharFormat &f, bool hidden = false);
    QByteArray bookmarkChanges(const QTextCharFormat &f);
    QByteArray bookmark(const QString &name, bool start);
    void writeNote(const QTextCharFormat &mark);
    void collectNotes();
    void writeText(QStringView text, bool literal = false);
    void writeImage(const QTextImageFormat &f);
    void writeBorder(const char *side, double width, QTextFrameFormat::BorderStyle style,
                     const QBrush &brush);
    PictureData picture(const QString &name);
    QList<int> columnEdges(const QTextTable *table) const;

    const QTextDocument *m_body;
    // The document being written (header, footer or body); family and pointSize fall back to the
    // body's default font while it is null.
    const QTextDocument *m_doc = nullptr;
    QByteArray m_out;
    // Position in m_fonts is the \f number; position plus one in m_colors is the \cf number,
    // because entry 0 of the colour table is "auto".
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    // Position plus one in m_lists is both the \listid and the \ls number.
    QList<const QTextList *> m_lists;
    QHash<const QTextList *, int> m_listIndex;
    PageSetup m_page;
    QHash<int, QList<QTextBlock>> m_noteBlocks; ///< paragraphs of each footnote of the body
    bool m_inNote = false;
    // Bookmarks started in the current paragraph and not yet ended; writeBlock ends any still open
    // at its paragraph end.
    QStringList m_openBookmarks;
};

// The order matters: the default font and black are registered first to fix their indices, every
// document is collected before writeHeader writes the tables, and notes are collected just before
// the body because their text is written where their marks stand.
QByteArray Writer::run()
{
    m_page = DocumentPage::pageSetup(m_body);
    m_out.reserve(64 * 1024);
    // Font 0 is the document's default font.
    fontIndex(m_body->defaultFont().family());
    // Black is always present: borders without a colour of their own are written in it.
    colorIndex(QColor(Qt::black));
    const QTextDocument *header = DocumentPage::header(m_body);
    const QTextDocument *footer = DocumentPage::footer(m_body);
    // Blank header or footer documents are left out entirely, both from the tables and from the
    // output.
    if (DocumentPage::isBlank(header))
        header = nullptr;
    if (DocumentPage::isBlank(footer))
        footer = nullptr;
    collect(m_body);
    if (header)
        collect(header);
    if (footer)
        collect(footer);

    writeHeader();
    if (header) {
        m_out += "{\\header ";
        writeDocument(header);
        m_out += "}\n";
    }
    if (footer) {
        m_out += "{\\footer ";
        writeDocument(footer);
        m_out += "}\n";
    }
    collectNotes();
    writeDocument(m_body);
    m_noteBlocks.clear();
    // Closes the \rtf1 group that writeHeader leaves open.
    m_out += "}\n";
    return m_out;
}

// Takes the first non-empty name of the format's families list, then its single family property,
// then the default font of the document being written (the body when none is).
QString Writer::family(const QTextCharFormat &f) const
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString single = f.stringProperty(QTextFormat::FontFamily);
    if (!single.isEmpty())
        return single;
    return m_doc ? m_doc->defaultFont().family() : m_body->defaultFont().family();
}

// An explicit positive point size wins; otherwise the document's default font, and 12 points when
// that font has no point size (pointSizeF is -1 for a pixel-sized font).
double Writer::pointSize(const QTextCharFormat &f) const
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    const QFont font = m_doc ? m_doc->defaultFont() : m_body->defaultFont();
    return font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
}

// New names are appended, so indices follow the order in which fonts are first met.
int Writer::fontIndex(const QString &family)
{
    // Keyed by the name as written, so families that write alike share one entry.
    const QString name = detail::cleanFontName(family);
    const auto it = m_fontIndex.constFind(name);
    if (it != m_fontIndex.cend())
        return it.value();
    const int index = int(m_fonts.size());
    m_fonts.append(name);
    m_fontIndex.insert(name, index);
    return index;
}

// Alpha is forced to opaque, so colours differing only in transparency share one entry; the first
// colour added gets index 1, matching the "auto" entry 0 written first.
int Writer::colorIndex(const QColor &c)
{
    const QRgb rgb = c.rgb() | 0xFF000000u;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.cend())
        return it.value();
    m_colors.append(QColor::fromRgb(rgb));
    const int index = int(m_colors.size()); // entry 0 is "auto"
    m_colorIndex.insert(rgb, index);
    return index;
}

// Every format writeCharProps later writes must pass through here: a font or colour first met
// while writing would get an index beyond the tables already in the header.
void Writer::collectFormat(const QTextCharFormat &f)
{
    fontIndex(family(f));
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        colorIndex(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        colorIndex(f.background().color());
}

// Only direct child frames of the body marked as notes frames are read; their paragraphs are
// grouped by the NoteParagraph value, which writeNote matches against a mark's Note property.
void Writer::collectNotes()
{
    for (QTextFrame *frame : m_body->rootFrame()->childFrames()) {
        if (!frame->format().boolProperty(TextProperty::NotesFrame))
            continue;
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            const QVariant note = block.blockFormat().property(TextProperty::NoteParagraph);
            if (block.isValid() && note.isValid())
                m_noteBlocks[note.toInt()].append(block);
        }
    }
}

// Walks every paragraph of doc: its mark format, each fragment (a hidden-text object through the
// formats of its stored pieces, pictures skipped), its list and, inside a table, the colours of
// the containing cell and of the table border.
void Writer::collect(const QTextDocument *doc)
{
    m_doc = doc;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        collectFormat(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A picture is written without character properties: its font is not in the table.
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.objectType() == TextProperty::HiddenTextObject) {
                const QVariantList pieces = f.property(TextProperty::HiddenContent).toList();
                for (const QVariant &piece : pieces)
                    collectFormat(
                        piece.toMap().value(QStringLiteral("format")).value<QTextFormat>().toCharFormat());
            } else if (!f.isImageFormat()) {
                collectFormat(f);
            }
        }
        if (const QTextList *list = block.textList()) {
            if (!m_listIndex.contains(list)) {
                // The index is taken before appending, so the first list gets 1.
                m_listIndex.insert(list, int(m_lists.size()) + 1);
                m_lists.append(list);
            }
        }
        // A cell with several paragraphs is looked at once per paragraph; colorIndex ignores the
        // repeats.
        if (QTextTable *table = QTextCursor(block).currentTable()) {
            const QTextTableCellFormat cf = table->cellAt(block.position()).format().toTableCellFormat();
            const QBrush brushes[] = {cf.topBorderBrush(), cf.bottomBorderBrush(), cf.leftBorderBrush(),
                                      cf.rightBorderBrush()};
            for (const QBrush &b : brushes) {
                if (b.style() != Qt::NoBrush)
                    colorIndex(b.color());
            }
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                colorIndex(cf.background().color());
            const QTextTableFormat tf = table->format();
            // Registered only for a visible border, with black when there is no brush, the same
            // fallback writeBorder uses.
            if (tf.border() > 0)
                colorIndex(tf.borderBrush().style() != Qt::NoBrush ? tf.borderBrush().color()
                                                                   : QColor(Qt::black));
        }
    }
    m_doc = nullptr;
}

// Writes the prologue, font table, colour table, list and override tables, generator and page and
// section setup, leaving the \rtf1 group open for the content that follows.
void Writer::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046\\uc1\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        // Each font is declared with no family and charset 0; the name goes through writeText so
        // braces and backslashes are escaped.
        m_out += "{\\f" + number(i) + "\\fnil\\fcharset0 ";
        writeText(m_fonts.at(i));
        m_out += ";}";
    }
    // The lone semicolon is colour entry 0, "auto"; m_colors follow from index 1.
    m_out += "}\n{\\colortbl;";
    for (const QColor &c : std::as_const(m_colors))
        m_out +=
            "\\red" + number(c.red()) + "\\green" + number(c.green()) + "\\blue" + number(c.blue()) + ';';
    m_out += "}\n";
    if (!m_lists.isEmpty()) {
        m_out += "{\\*\\listtable\n";
        for (int i = 0; i < m_lists.size(); ++i) {
            const QTextListFormat lf = m_lists.at(i)->format();
            int nfc = 0;
            QByteArray bullet;
            // Maps the list style to an RTF number format: 23 bullet, 1 and 2 upper and lower
            // roman, 3 and 4 upper and lower letters, 0 decimal for the rest.
            switch (lf.style()) {
            case QTextListFormat::ListDisc:
                nfc = 23;
                bullet = "\\u8226 ?";
                break;
            case QTextListFormat::ListCircle:
                nfc = 23;
                bullet = "\\u9702 ?";
                break;
            case QTextListFormat::ListSquare:
                nfc = 23;
                bullet = "\\u9642 ?";
                break;
            case QTextListFormat::ListUpperRoman: nfc = 1; break;
            case QTextListFormat::ListLowerRoman: nfc = 2; break;
            case QTextListFormat::ListUpperAlpha: nfc = 3; break;
            case QTextListFormat::ListLowerAlpha: nfc = 4; break;
            default: nfc = 0; break;
            }
            // The program's own ListStart property wins over Qt's start; the result is clamped to
            // 0..32767.
            int start = lf.hasProperty(TextProperty::ListStart) ? lf.intProperty(TextProperty::ListStart) : 1;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
            if (!lf.hasProperty(TextProperty::ListStart))
                start = lf.start(); // set by an editor on Qt's own property
#endif
            start = std::clamp(start, 0, 32767);
            const int jc = std::clamp(lf.intProperty(TextProperty::ListNumberAlignment), 0, 2);
            const QString prefix = detail::cleanListText(lf.numberPrefix());
            const QString suffix = detail::cleanListText(
                lf.hasProperty(QTextFormat::ListNumberSuffix) ? lf.numberSuffix() : QStringLiteral("."));
            // Two-digit hex escape, e.g. 5 gives "\'05" and 12 gives "\'0c".
            auto hexByte = [](qsizetype v) -> QByteArray {
                return "\\'" + QByteArray::number(v, 16).rightJustified(2, '0');
            };
            m_out += "{\\list\\listtemplateid" + number(i + 1) + "\\listhybrid";
            // All nine levels share the list's format; only the indent grows.
            for (int level = 0; level < 9; ++level) {
                m_out += "{\\listlevel\\levelnfc" + number(nfc) + "\\levelnfcn" + number(nfc) + "\\leveljc"
                         + number(jc) + "\\leveljcn" + number(jc) + "\\levelfollow0\\levelstartat"
                         + number(nfc == 23 ? 1 : start);
                if (nfc == 23) {
                    m_out += "{\\leveltext\\'01" + bullet + ";}{\\levelnumbers;}";
                } else {
                    // The length, the text around the number and the number of this level.
                    m_out += "{\\leveltext" + hexByte(prefix.size() + 1 + suffix.size());
                    writeText(prefix);
                    m_out += hexByte(level);
                    writeText(suffix);
                    m_out += ";}{\\levelnumbers" + hexByte(prefix.size() + 1) + ";}";
                }
                // Hanging indent of 360 twips, left indent 720 per level: level 0 at 720, level 2
                // at 2160.
                m_out += "\\fi-360\\li" + number(720 * (level + 1)) + '}';
            }
            m_out += "{\\listname ;}\\listid" + number(i + 1) + "}\n";
        }
        m_out += "}\n{\\*\\listoverridetable";
        // One override per list with the same number, so each paragraph's \lsN points to list N
        // unchanged.
        for (int i = 0; i < m_lists.size(); ++i)
            m_out +=
                "{\\listoverride\\listid" + number(i + 1) + "\\listoverridecount0\\ls" + number(i + 1) + '}';
        m_out += "}\n";
    }
    m_out += "{\\*\\generator Orvel;}\n";
    const PageSetup &p = m_page;
    // The page values are written as document defaults and again for the section.
    const QByteArray page = "\\paperw" + number(p.paperWidth) + "\\paperh" + number(p.paperHeight) + "\\margl"
                            + number(p.marginLeft) + "\\margr" + number(p.marginRight) + "\\margt"
                            + number(p.marginTop) + "\\margb" + number(p.marginBottom);
    m_out += page;
    if (p.landscape)
        m_out += "\\landscape";
    const double tab = m_body->defaultTextOption().tabStopDistance();
    // A tab stop distance of zero or less falls back to 720.
    m_out += "\\deftab" + number(tab > 0 ? toTwips(tab) : 720);
    m_out += "\n\\sectd\\pgwsxn" + number(p.paperWidth) + "\\pghsxn" + number(p.paperHeight) + "\\marglsxn"
             + number(p.marginLeft) + "\\margrsxn" + number(p.marginRight) + "\\margtsxn"
             + number(p.marginTop) + "\\margbsxn" + number(p.marginBottom) + "\\headery"
             + number(p.headerDistance) + "\\footery" + number(p.footerDistance);
    if (p.landscape)
        m_out += "\\lndscpsxn";
    m_out += '\n';
}

// The previous current document is restored afterwards, so nested use does not lose it.
void Writer::writeDocument(const QTextDocument *doc)
{
    const QTextDocument *saved = m_doc;
    m_doc = doc;
    writeFrame(doc->rootFrame());
    m_doc = saved;
}

// A first pass picks the items to write, dropping the notes frame and the block bound to it; a
// second writes tables, nested frames (recursively) and paragraphs, each ended by \par.
void Writer::writeFrame(const QTextFrame *frame)
{
    // A QTextDocument always has a block before and after a table; an empty one there is only
    // the container's requirement and is not written, so a table read back stays where it was.
    QList<QTextFrame::iterator> items;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // The footnotes' frame is written behind their reference marks; the empty paragraph
        // QTextDocument keeps after it is no text either.
        if (it.currentFrame() && it.currentFrame()->format().boolProperty(TextProperty::NotesFrame)) {
            // When the notes frame is followed by one empty paragraph that is the last item, it is
            // advanced onto that paragraph so the loop's increment steps past it too.
            auto next = it;
            ++next;
            if (!next.atEnd() && next.currentBlock().isValid() && next.currentBlock().length() <= 1) {
                auto after = next;
                ++after;
                if (after.atEnd())
                    it = next;
            }
            continue;
        }
        items.append(it);
    }
    for (int i = 0; i < items.size(); ++i) {
        const QTextFrame::iterator &it = items.at(i);
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        // An empty paragraph outside a list is left out only when it is the first item with a
        // frame next, or the last item with a frame before: for [empty, table, empty] only the
        // table is written.
        const bool empty = block.length() <= 1;
        if (empty && !block.textList()) {
            const bool tableNext = i + 1 < items.size() && items.at(i + 1).currentFrame();
            const bool tableBefore = i > 0 && items.at(i - 1).currentFrame();
            if ((i == 0 && tableNext) || (i == items.size() - 1 && tableBefore))
                continue;
        }
        writeBlock(block, false, "\\par\n");
    }
}

// Returns columns + 1 x positions in twips, starting at the table's left margin. Fixed widths are
// converted, percentages taken of the text width minus that margin, and the remaining columns
// share what is left, at least 360 each. With 9000 available, margin 0 and three columns of which
// one is fixed at 3000 twips, the other two get 3000 each: edges 0, 3000, 6000, 9000.
QList<int> Writer::columnEdges(const QTextTable *table) const
{
    const QTextTableFormat tf = table->format();
    const int columns = table->columns();
    const QList<QTextLength> constraints = tf.columnWidthConstraints();
    const int available = m_page.textWidth() - toTwips(tf.leftMargin());
    QList<int> widths(columns, -1);
    int used = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        if (c < constraints.size()) {
            const QTextLength &l = constraints.at(c);
            if (l.type() == QTextLength::FixedLength)
                widths[c] = toTwips(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength)
                widths[c] = static_cast<int>(std::lround(available * l.rawValue() / 100.0));
        }
        if (widths[c] >= 0)
            used += widths[c];
        else
            ++open;
    }
    if (open > 0) {
        const int share = std::max(360, (available - used) / open);
        for (int &w : widths) {
            if (w < 0)
                w = share;
        }
    }
    QList<int> edges;
    int x = toTwips(tf.leftMargin());
    edges.append(x);
    for (int w : std::as_const(widths)) {
        // Each width counts as at least 1, so the edges always increase.
        x += std::max(w, 1);
        edges.append(x);
    }
    return edges;
}

// Writes \clbrdr and the side letter, then a style, a width clamped to 1..255 twips and a colour
// index; a zero width or style None writes \brdrnone and nothing else.
void Writer::writeBorder(const char *side, double width, QTextFrameFormat::BorderStyle style,
                         const QBrush &brush)
{
    m_out += "\\clbrdr";
    m_out += side;
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) {
        m_out += "\\brdrnone";
        return;
    }
    switch (style) {
    case QTextFrameFormat::BorderStyle_Double: m_out += "\\brdrdb"; break;
    case QTextFrameFormat::BorderStyle_Dotted: m_out += "\\brdrdot"; break;
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    // The dashed variants all map to plain dashes.
    case QTextFrameFormat::BorderStyle_DotDotDash: m_out += "\\brdrdash"; break;
    default: m_out += "\\brdrs"; break;
    }
    m_out += "\\brdrw" + number(std::clamp(toTwips(width), 1, 255));
    const QColor c = brush.style() != Qt::NoBrush ? brush.color() : QColor(Qt::black);
    m_out += "\\brdrcf" + number(colorIndex(c));
}

// Each row is written as \trowd with one cell definition per cell, then the cells' contents in the
// same order, then \row. A cell spanning columns is defined once at its first column, with its
// right edge at the edge after its last column.
void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat tf = table->format();
    const QList<int> edges = columnEdges(table);
    const int rows = table->rows();
    const int columns = table->columns();
    const double tableBorder = tf.border();
    const QBrush tableBrush = tf.borderBrush();
    for (int r = 0; r < rows; ++r) {
        m_out += "\\trowd\\trgaph0\\trleft" + number(edges.first());
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            m_out += "\\trqc";
        else if (align & Qt::AlignRight)
            m_out += "\\trqr";
        if (r < tf.headerRowCount())
            m_out += "\\trhdr";
        QList<QTextTableCell> cells;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the spanning cell for covered positions; a cell whose first column is
            // elsewhere has already been defined.
            if (!cell.isValid() || cell.column() != c)
                continue;
            cells.append(cell);
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            m_out += '\n';
            // A cell starting on an earlier row is covered by a vertical merge; the first cell of
            // a vertical span is marked with \clvmgf.
            if (cell.row() != r)
                m_out += "\\clvmrg";
            else if (cell.rowSpan() > 1)
                m_out += "\\clvmgf";
            const QTextCharFormat::VerticalAlignment va = cf.verticalAlignment();
            if (va == QTextCharFormat::AlignMiddle)
                m_out += "\\clvertalc";
            else if (va == QTextCharFormat::AlignBottom)
                m_out += "\\clvertalb";
            // A side without its own width property takes the table's border width, style and
            // brush.
            auto side = [&](const char *name, int widthProp, int styleProp, int brushProp) {
                if (cf.hasProperty(widthProp)) {
                    const auto style = cf.hasProperty(styleProp)
                                           ? QTextFrameFormat::BorderStyle(cf.intProperty(styleProp))
                                           : QTextFrameFormat::BorderStyle_Solid;
                    writeBorder(name, cf.doubleProperty(widthProp), style, cf.brushProperty(brushProp));
                } else {
                    // Always explicit, so that reading back and writing again changes nothing.
                    writeBorder(name, tableBorder, tf.borderStyle(), tableBrush);
                }
            };
            side("t", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                 QTextFormat::TableCellTopBorderBrush);
            side("l", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                 QTextFormat::TableCellLeftBorderBrush);
            side("b", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                 QTextFormat::TableCellBottomBorderBrush);
            side("r", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                 QTextFormat::TableCellRightBorderBrush);
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                m_out += "\\clcbpat" + number(colorIndex(cf.background().color()));
            const double cellPadding = tf.cellPadding();
            // Own padding, else the table's cell padding; \clpadf3 marks the value as twips.
            auto pad = [&](const char *name, int prop) {
                const double v = cf.hasProperty(prop) ? cf.doubleProperty(prop) : cellPadding;
                m_out += "\\clpad";
                m_out += name;
                m_out += number(toTwips(v)) + "\\clpadf";
                m_out += name;
                m_out += '3';
            };
            pad("l", QTextFormat::TableCellLeftPadding);
            pad("t", QTextFormat::TableCellTopPadding);
            pad("r", QTextFormat::TableCellRightPadding);
            pad("b", QTextFormat::TableCellBottomPadding);
            // Clamped so a span past the last column still ends at the last edge: column 1
            // spanning 2 in a 3-column table ends at edge 3.
            const int end = std::min(c + cell.columnSpan(), columns);
            m_out += "\\cellx" + number(edges.at(end));
        }
        m_out += '\n';
        // Same order as the definitions above, so the nth \cell matches the nth \cellx; a merged
        // continuation cell gets an empty paragraph.
        for (const QTextTableCell &cell : std::as_const(cells)) {
            if (cell.row() != r) {
                m_out += "\\pard\\plain\\intbl\\cell\n";
                continue;
            }
            // Blocks of the cell, nested tables flattened into paragraphs.
            QList<QTextBlock> blocks;
            // Every paragraph between the cell's first and last cursor positions, including those
            // of nested tables; the last one ends with \cell, the others with \par.
            QTextBlock block = cell.firstCursorPosition().block();
            const int endPos = cell.lastCursorPosition().position();
            while (block.isValid() && block.position() <= endPos) {
                blocks.append(block);
                block = block.next();
            }
            for (int i = 0; i < blocks.size(); ++i)
                writeBlock(blocks.at(i), true, i + 1 < blocks.size() ? "\\par\n" : "\\cell\n");
        }
        m_out += "\\row\n";
    }
}

// \pard\plain resets whatever the previous paragraph set, so only values that differ from defaults
// need writing; zero values are left out.
void Writer::writeParagraphProps(const QTextBlock &block, bool inTable)
{
    const QTextBlockFormat bf = block.blockFormat();
    m_out += "\\pard\\plain";
    if (inTable)
        m_out += "\\intbl";
    const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignJustify)
        m_out += "\\qj";
    else if (align & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        m_out += "\\qr";
    else
        m_out += "\\ql";
    // The left indent adds the block margin, the block's indent levels and the list's indent
    // levels, each level being the document's indentWidth.
    double left = bf.leftMargin() + bf.indent() * m_doc->indentWidth();
    const QTextList *list = block.textList();
    if (list)
        left += list->format().indent() * m_doc->indentWidth();
    if (const int li = toTwips(left))
        m_out += "\\li" + number(li);
    if (const int ri = toTwips(bf.rightMargin()))
        m_out += "\\ri" + number(ri);
    if (const int fi = toTwips(bf.textIndent()))
        m_out += "\\fi" + number(fi);
    if (const int sb = toTwips(bf.topMargin()))
        m_out += "\\sb" + number(sb);
    if (const int sa = toTwips(bf.bottomMargin()))
        m_out += "\\sa" + number(sa);
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // Proportional height is a percentage; times 2.4 gives RTF's 240-per-line units: 150 %
        // becomes \sl360\slmult1.
        m_out += "\\sl" + number(std::lround(bf.lineHeight() * 2.4)) + "\\slmult1";
        break;
    case QTextBlockFormat::MinimumHeight:
        m_out += "\\sl" + number(toTwips(bf.lineHeight())) + "\\slmult0";
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl with \slmult0 is an exact line height.
        m_out += "\\sl-" + number(toTwips(bf.lineHeight())) + "\\slmult0";
        break;
    default: break;
    }
    // The tab kind comes before its position; left tabs get no kind.
    for (const QTextOption::Tab &tab : bf.tabPositions()) {
        switch (tab.type) {
        case QTextOption::CenterTab: m_out += "\\tqc"; break;
        case QTextOption::RightTab: m_out += "\\tqr"; break;
        case QTextOption::DelimiterTab: m_out += "\\tqdec"; break;
        default: break;
        }
        m_out += "\\tx" + number(toTwips(tab.position));
    }
    if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_out += "\\pagebb";
    if (list) {
        const int ls = m_listIndex.value(list);
        // The list's indent minus one, clamped to 0..8: indent 1 is level 0, indent 12 is level 8.
        const int level = std::clamp(list->format().indent() - 1, 0, 8);
        m_out += "\\ls" + number(ls) + "\\ilvl" + number(level);
    }
}

// Writes font and size always, then bold, italic, strike, underline, vertical position, colours,
// capitals and hidden; weight and italic fall back to the document's default font when the format
// does not set them.
void Writer::writeCharProps(const QTextCharFormat &f, bool hidden)
{
    m_out += "\\f" + number(fontIndex(family(f)));
    m_out += "\\fs" + number(std::lround(pointSize(f) * 2));
    const QFont defaults = m_doc->defaultFont();
    const int weight = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : defaults.weight();
    if (weight >= QFont::DemiBold)
        m_out += "\\b";
    if (f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaults.italic())
        m_out += "\\i";
    if (f.fontStrikeOut())
        m_out += "\\strike";
    QTextCharFormat::UnderlineStyle ul = f.underlineStyle();
    // An underline flag without a style is written as a single underline.
    if (ul == QTextCharFormat::NoUnderline && f.fontUnderline())
        ul = QTextCharFormat::SingleUnderline;
    switch (ul) {
    case QTextCharFormat::NoUnderline: break;
    case QTextCharFormat::DotLine: m_out += "\\uld"; break;
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DashDotLine:
    case QTextCharFormat::DashDotDotLine: m_out += "\\uldash"; break;
    case QTextCharFormat::WaveUnderline: m_out += "\\ulwave"; break;
    default: m_out += "\\ul"; break;
    }
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_out += "\\super";
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_out += "\\sub";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        m_out += "\\cf" + number(colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        m_out += "\\highlight" + number(colorIndex(f.background().color()));
    if (f.hasProperty(QTextFormat::FontCapitalization)) {
        if (f.fontCapitalization() == QFont::AllUppercase)
            m_out += "\\caps";
        else if (f.fontCapitalization() == QFont::SmallCaps)
            m_out += "\\scaps";
    }
    if (hidden || f.boolProperty(TextProperty::Hidden))
        m_out += "\\v";
}

// Swaps a local buffer in for m_out so writeText escapes the name into it, and returns the
// finished group without touching m_out.
QByteArray Writer::bookmark(const QString &name, bool start)
{
    QByteArray out = start ? "{\\*\\bkmkstart " : "{\\*\\bkmkend ";
    std::swap(out, m_out);
    writeText(name);
    std::swap(out, m_out);
    return out + '}';
}

// Compares the bookmarks this fragment carries with those still open: open ones not carried on, or
// now carried as point bookmarks, are ended; point bookmarks are written as an immediate start and
// end; new names are started. With [a] open and a fragment carrying a and b, only b starts; a next
// fragment carrying none ends both.
QByteArray Writer::bookmarkChanges(const QTextCharFormat &f)
{
    // Anchor names are bookmarks over the characters that carry them; PointBookmarks are empty
    // ones standing right before the character.
    QStringList names;
    for (const QString &name : f.anchorNames()) {
        const QString clean = detail::cleanBookmarkName(name);
        if (!clean.isEmpty() && !names.contains(clean))
            names.append(clean);
    }
    QStringList points;
    for (const QString &name : f.property(TextProperty::PointBookmarks).toStringList()) {
        const QString clean = detail::cleanBookmarkName(name);
        if (!clean.isEmpty() && !points.contains(clean))
            points.append(clean);
    }
    QByteArray out;
    // The index advances only for a kept name, because removeAt shifts the rest down.
    for (qsizetype i = 0; i < m_openBookmarks.size();) {
        const QString &name = m_openBookmarks.at(i);
        if (names.contains(name) && !points.contains(name)) {
            ++i;
            continue;
        }
        out += bookmark(name, false);
        m_openBookmarks.removeAt(i);
    }
    for (const QString &name : std::as_const(points))
        out += bookmark(name, true) + bookmark(name, false);
    for (const QString &name : std::as_const(names)) {
        if (!points.contains(name) && !m_openBookmarks.contains(name)) {
            out += bookmark(name, true);
            m_openBookmarks.append(name);
        }
    }
    return out;
}

// Writes the reference mark in the mark's format; outside a note, the note's text follows in a
// \footnote group, so a mark inside a note gets no nested text.
void Writer::writeNote(const QTextCharFormat &mark)
{
    m_out += '{';
    writeCharProps(mark);
    m_out += "\\chftn}";
    if (m_inNote)
        return;
    // The note's text, where its reference stands; bookmarks inside it are its own.
    m_out += "{\\footnote";
    // The body's open bookmarks are set aside while the note's paragraphs are written, as each of
    // them ends all open bookmarks, and put back afterwards.
    QStringList open;
    std::swap(open, m_openBookmarks);
    m_inNote = true;
    // No \\par after the last paragraph, or word processors show an empty one; the reader takes
    // a \\par there as ending the paragraph, so an empty last paragraph needs one of its own.
    const QList<QTextBlock> blocks = m_noteBlocks.value(mark.intProperty(TextProperty::Note));
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const bool last = i + 1 == blocks.size();
        // Paragraphs A, B get "\par" and ""; A and an empty last one get "\par" twice; a single
        // empty paragraph gets "".
        writeBlock(blocks.at(i), false, !last || (i > 0 && blocks.at(i).length() <= 1) ? "\\par\n" : "");
    }
    m_inNote = false;
    std::swap(open, m_openBookmarks);
    m_out += '}';
}

void Writer::writeText(QStringView text, bool literal)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        // Literal text (a field instruction) escapes only the RTF syntax characters.
        const bool syntax = ch == u'\\' || ch == u'{' || ch == u'}';
        if (!literal || syntax) {
            switch (ch) {
            case u'\\': m_out += "\\\\"; continue;
            case u'{': m_out += "\\{"; continue;
            case u'}': m_out += "\\}"; continue;
            case u'\t': m_out += "\\tab "; continue;
            case 0x2028: m_out += "\\line "; continue;
            case 0x00A0: m_out += "\\~"; continue;
            case 0x00AD: m_out += "\\-"; continue;
            case 0x2011: m_out += "\\_"; continue;
            // These characters are dropped from the output.
            case 0xFFFC:
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1: continue;
            default: break;
            }
        }
        if (ch < 0x20)
            continue;
        if (ch < 0x80) {
            m_out += char(ch);
            continue;
        }
        // A negative result means the character has no 1252 byte.
        const int b = CodePage::encode1252(ch);
        if (b >= 0) {
            m_out += "\\'";
            m_out += hex[b >> 4];
            m_out += hex[b & 15];
            continue;
        }
        m_out += "\\u" + number(static_cast<qint16>(ch)) + " ?";
    }
}

// Prefers the bytes stored under the picture's original name, choosing the keyword from the name's
// extension; else PNG and JPEG bytes of the resource are kept unchanged with their size read from
// them; any other bytes, QImage or QPixmap is encoded as PNG. When nothing loads, the bytes stay
// empty.
PictureData Writer::picture(const QString &name)
{
    PictureData pic;
    QTextDocument *doc = const_cast<QTextDocument *>(m_doc);
    const QVariant original =
        doc->resource(QTextDocument::ImageResource, QUrl(detail::DocumentBuilder::originalName(name)));
    if (original.typeId() == QMetaType::QByteArray && !original.toByteArray().isEmpty()) {
        pic.bytes = original.toByteArray();
        if (name.endsWith(QLatin1StringView(".wmf")))
            pic.keyword = "\\wmetafile8";
        else if (name.endsWith(QLatin1StringView(".emf")))
            pic.keyword = "\\emfblip";
        else if (name.endsWith(QLatin1StringView(".bmp")))
            pic.keyword = "\\dibitmap0";
        else
            pic.keyword = "\\pngblip";
        return pic;
    }
    const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(name));
    QImage image;
    if (res.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = res.toByteArray();
        if (bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8")) {
            pic.bytes = bytes;
            pic.keyword = bytes.startsWith("\x89PNG") ? "\\pngblip" : "\\jpegblip";
            QBuffer buffer(&pic.bytes);
            // An unreadable size stays invalid, and writeImage then falls back to 96 by 96.
            pic.pixels = QImageReader(&buffer).size();
            return pic;
        }
        image.loadFromData(bytes);
    } else if (res.typeId() == QMetaType::QImage) {
        image = res.value<QImage>();
    } else if (res.typeId() == QMetaType::QPixmap) {
        image = res.value<QPixmap>().toImage();
    }
    if (image.isNull())
        return pic;
    QBuffer buffer(&pic.bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pic.keyword = "\\pngblip";
    pic.pixels = image.size();
    return pic;
}

// The goal size is the format's width and height, or the pixel size when those are not positive,
// in twips. The hex is written straight into m_out: space for two characters per byte and a
// newline per 64 bytes is made first, then cut to what was written. For 128 bytes 259 characters
// are reserved and 258 used: 256 digits and two newlines.
void Writer::writeImage(const QTextImageFormat &f)
{
    const PictureData pic = picture(f.name());
    if (pic.bytes.isEmpty())
        return;
    const QSize px = pic.pixels.isValid() ? pic.pixels : QSize(96, 96);
    const double width = f.width() > 0 ? f.width() : px.width();
    const double height = f.height() > 0 ? f.height() : px.height();
    m_out += "{\\pict" + pic.keyword + "\\picw" + number(px.width()) + "\\pich" + number(px.height())
             + "\\picwgoal" + number(toTwips(width)) + "\\pichgoal" + number(toTwips(height))
             + "\\picscalex100\\picscaley100\n";
    static const char hex[] = "0123456789abcdef";
    const qsizetype start = m_out.size();
    const qsizetype n = pic.bytes.size();
    m_out.resize(start + n * 2 + n / 64 + 1);
    char *dst = m_out.data() + start;
    const auto *src = reinterpret_cast<const unsigned char *>(pic.bytes.constData());
    for (qsizetype i = 0; i < n; ++i) {
        *dst++ = hex[src[i] >> 4];
        *dst++ = hex[src[i] & 15];
        if ((i & 63) == 63)
            *dst++ = '\n';
    }
    m_out.truncate(dst - m_out.constData());
    m_out += "}";
}

// Writes the paragraph's properties and its mark's font and size, a list label, then the fragments
// as merged runs with bookmarks, pictures, hidden pieces and notes between them, ends any open
// bookmarks and the paragraph's end bookmarks, and finally end: "\par", "\cell" or nothing.
void Writer::writeBlock(const QTextBlock &block, bool inTable, const char *end)
{
    writeParagraphProps(block, inTable);
    // The paragraph mark gets font and size only (they decide an empty line's height): every
    // run group inherits what is written here.
    const QTextCharFormat mark = block.charFormat();
    m_out += "\\f" + number(fontIndex(family(mark))) + "\\fs" + number(std::lround(pointSize(mark) * 2));
    if (const QTextList *list = block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        // All bullet styles are written as the same bullet character; numbered lists get the label
        // text.
        m_out += "{\\listtext\\pard\\plain ";
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare)
            m_out += "\\u8226 ?";
        else
            writeText(PlainText::listLabel(block));
        m_out += "\\tab}";
    }
    // Runs are merged when what RTF keeps of their formats is the same, so that the output does
    // not depend on format details RTF cannot carry.
    QByteArray runProps;
    QString runText;
    QString runHref;
    // Writes the pending run as one group; a run with an address is wrapped in a HYPERLINK field,
    // and an empty run writes nothing even with an address.
    auto flush = [&] {
        if (runText.isEmpty())
            return;
        if (!runHref.isEmpty()) {
            // A place in this document ("#name") is a link to a bookmark.
            if (runHref.size() > 1 && runHref.startsWith(u'#')) {
                // In RTF this is an escaped backslash and "l", so the instruction reads \l
                // followed by the bookmark name without its "#".
                m_out += "{\\field{\\*\\fldinst HYPERLINK \\\\l \"";
                writeText(QStringView(runHref).mid(1), true);
            } else {
                m_out += "{\\field{\\*\\fldinst HYPERLINK \"";
                writeText(runHref, true);
            }
            m_out += "\"}{\\fldrslt";
        }
        m_out += '{';
        m_out += runProps;
        m_out += ' ';
        writeText(runText);
        m_out += '}';
        if (!runHref.isEmpty())
            m_out += "}}";
        runText.clear();
    };
    // Renders the fragment's properties into a side buffer by swapping m_out, and starts a new run
    // only when the rendered properties or the address differ, so fragments that differ only in
    // what RTF cannot carry share one group.
    auto addText = [&](const QString &text, const QTextCharFormat &f, bool hidden) {
        QByteArray props;
        std::swap(props, m_out);
        writeCharProps(f, hidden);
        std::swap(props, m_out);
        // The address as the reader will take it back: quotes as %22, nothing it would drop.
        const QString href =
            f.isAnchor() ? detail::cleanLinkAddress(f.anchorHref().replace(u'"', QStringLiteral("%22")))
                         : QString();
        if (props != runProps || href != runHref) {
            flush();
            runProps = props;
            runHref = href;
        }
        runText += text;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat f = fragment.charFormat();
        // The current run is flushed first so bookmark groups fall between runs, at the fragment's
        // start.
        const QByteArray marks = bookmarkChanges(f);
        if (!marks.isEmpty()) {
            flush();
            m_out += marks;
        }
        if (f.isImageFormat()) {
            flush();
            const QTextImageFormat img = f.toImageFormat();
            // One image fragment can hold several object characters; each becomes a picture.
            for (QChar c : fragment.text()) {
                if (c == QChar::ObjectReplacementCharacter)
                    writeImage(img);
            }
            continue;
        }
        // Each object character stands for the whole stored list of pieces, every one written as
        // hidden text in its own format.
        if (f.objectType() == TextProperty::HiddenTextObject) {
            const QVariantList pieces = f.property(TextProperty::HiddenContent).toList();
            for (QChar c : fragment.text()) {
                if (c != QChar::ObjectReplacementCharacter)
                    continue;
                for (const QVariant &piece : pieces) {
                    const QVariantMap map = piece.toMap();
                    addText(map.value(QStringLiteral("text")).toString(),
                            map.value(QStringLiteral("format")).value<QTextFormat>().toCharFormat(), true);
                }
            }
            continue;
        }
        // Note marks are written as notes only in the body, and only when the note's text was
        // collected or a note is being written.
        if (f.hasProperty(TextProperty::Note) && m_doc == m_body
            && (m_inNote || m_noteBlocks.contains(f.intProperty(TextProperty::Note)))) {
            // The mark is the number; text typed right after it takes its format but is text.
            const QString text = fragment.text();
            // The leading digits are the mark; text after them is written as ordinary text in the
            // mark's format: "3abc" gives the note and then "abc".
            qsizetype digits = 0;
            while (digits < text.size() && text.at(digits).isDigit())
                ++digits;
            flush();
            writeNote(f);
            if (digits > 0 && digits < text.size())
                addText(text.mid(digits), f, false);
            continue;
        }
        addText(fragment.text(), f, false);
    }
    flush();
    // Bookmarks end with the paragraph at the latest.
    for (const QString &name : std::as_const(m_openBookmarks))
        m_out += bookmark(name, false);
    m_openBookmarks.clear();
    // Bookmarks standing after the paragraph's last character are written as empty ones before its
    // end.
    for (const QString &name : block.blockFormat().property(TextProperty::EndBookmarks).toStringList()) {
        const QString clean = detail::cleanBookmarkName(name);
        if (!clean.isEmpty())
            m_out += bookmark(clean, true) + bookmark(clean, false);
    }
    m_out += end;
}

} // namespace

// A null body gives an empty array.
QByteArray RtfWriter::write(const QTextDocument *body)
{
    if (!body)
        return QByteArray();
    return Writer(body).run();
}

} // namespace orvel::rtf
