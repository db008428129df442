// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the parser understood of an RTF file, before it becomes a QTextDocument. Plain data only.

#include "PageSetup.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>

namespace orvel::rtf::detail {

struct CharProps
{
    int font = -1; ///< font number; -1 is the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    bool caps = false;
    bool smallCaps = false;
    quint8 underline = 0; ///< 0 none, 1 single, 2 double, 3 dotted, 4 dashed, 5 wave, 6 words
    quint8 vertical = 0;  ///< 0 baseline, 1 superscript, 2 subscript
    int color = -1;       ///< colour table index
    int highlight = -1;
    int background = -1;
    int link = -1; ///< index into RtfContent::links
    int note = -1; ///< footnote mark: index into RtfContent::notes (or past it: no note came)

    bool operator==(const CharProps &) const = default;
};

inline size_t qHash(const CharProps &p, size_t seed = 0)
{
    return qHashMulti(seed, p.font, p.halfPoints, p.bold, p.italic, p.strike, p.hidden, p.caps, p.smallCaps,
                      p.underline, p.vertical, p.color, p.highlight, p.background, p.link, p.note);
}

struct TabStop
{
    int position = 0; ///< twips
    quint8 kind = 0;  ///< 0 left, 1 centre, 2 right, 3 decimal
};

struct ParaProps
{
    quint8 align = 0; ///< 0 left, 1 centre, 2 right, 3 justify
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0; ///< \sl
    bool lineMultiple = false;
    QList<TabStop> tabs;
    bool inTable = false;
    bool pageBreakBefore = false;
    int listOverride = 0; ///< \ls, 0 for none
    int listLevel = 0;
    int oldListFormat = -1; ///< \pn numbering type when the paragraph uses the older scheme
    int oldListStart = 1;   ///< \pnstart
    int oldListLevel = 0;   ///< \pnlvlN - 1
    QString oldListPrefix;  ///< \pntxtb
    QString oldListSuffix;  ///< \pntxta
};

struct Run
{
    enum Kind : quint8 { Text, BookmarkStart, BookmarkEnd };

    QString text;   ///< the bookmark's name for bookmark kinds
    int format = 0; ///< index into RtfContent::formats
    int image = -1; ///< index into RtfContent::images; the text is then U+FFFC
    Kind kind = Text;

    bool isBookmark() const { return kind != Text; }
};

struct Paragraph
{
    ParaProps props;
    QList<Run> runs;
    int markFormat = 0; ///< format of the paragraph mark (line height of an empty paragraph)

    /// Bookmarks alone make no paragraph: they move on to the next one.
    bool hasContent() const
    {
        return std::any_of(runs.cbegin(), runs.cend(), [](const Run &r) { return !r.isBookmark(); });
    }
};

struct Border
{
    int width = 0;    ///< twips
    quint8 style = 0; ///< 0 none, 1 single, 2 double, 3 dotted, 4 dashed
    int color = -1;

    bool isSet() const { return style != 0 || width != 0; }
};

struct CellDef
{
    int right = 0; ///< \cellx, twips from the left margin
    Border top, left, bottom, rightBorder;
    int background = -1;
    quint8 verticalMerge = 0;   ///< 0 none, 1 first, 2 continued
    quint8 horizontalMerge = 0; ///< 0 none, 1 first, 2 continued
    quint8 verticalAlign = 0;   ///< 0 top, 1 centre, 2 bottom
    int padLeft = -1, padTop = -1, padRight = -1, padBottom = -1;
};

struct RowDef
{
    QList<CellDef> cells;
    int gap = 0;  ///< \trgaph: half the space between cells
    int left = 0; ///< \trleft
    quint8 align = 0;
    bool header = false;
    Border top, left_, bottom, right, horizontal, vertical;
};

struct Cell
{
    QList<Paragraph> paragraphs;
};

struct Row
{
    RowDef def;
    QList<Cell> cells;
};

struct Table
{
    QList<Row> rows;
};

/// A paragraph or a table, in the order of the text.
struct FlowItem
{
    Paragraph paragraph;
    std::shared_ptr<Table> table;
};

enum class ImageKind : quint8 { Unknown, Png, Jpeg, Emf, Wmf, Bitmap };

struct Image
{
    QByteArray data;
    ImageKind kind = ImageKind::Unknown;
    int pixelWidth = 0;  ///< \picw
    int pixelHeight = 0; ///< \pich
    int goalWidth = 0;   ///< \picwgoal, twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
};

/// Font names hold no control characters, no characters that RTF writes as control words and
/// no ";" (which ends a name in the font table); both reader and writer apply this.
inline QString cleanFontName(QString name)
{
    name.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xA0 || u == 0xAD || u == 0x2011 || u == 0x2028
               || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == ';' || c.isSurrogate();
    });
    return name.trimmed();
}

/// Link addresses hold no quotes, control characters or characters QTextDocument keeps for
/// itself, and are cut at kMaxLinkLength; both reader and writer apply this.
constexpr qsizetype kMaxLinkLength = 4096;

inline QString cleanLinkAddress(QString url)
{
    url.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == u'"' || u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0
               || u == 0xFDD1 || c.isSurrogate();
    });
    url.truncate(kMaxLinkLength);
    return url;
}

/// One level of a list definition (\listlevel).
struct ListLevel
{
    int format = 0;   ///< \levelnfc
    int start = 1;    ///< \levelstartat
    quint8 align = 0; ///< \leveljc: 0 left, 1 centre, 2 right
    QString prefix;   ///< \leveltext around a single level number
    QString suffix = QStringLiteral(".");
};

struct ListInfo
{
    int id = 0; ///< \listid; 0 when the override names no known list
    QList<ListLevel> levels;
    /// Per level, the number an override starts its own numbering from (\listoverridestartat),
    /// or -1: the level then numbers on with every override of the list.
    QList<int> restart;
};

/// A footnote's text (\footnote), tables flattened into paragraphs.
struct Note
{
    QList<Paragraph> paragraphs;
};

/// Text around a list number (\\leveltext, \\pntxta) holds nothing the writer turns into a
/// control word and stays short enough for the length byte RTF puts in front of it.
inline QString cleanListText(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1
               || c.isSurrogate();
    });
    return text.left(15);
}

/// Bookmark names hold nothing the writer would turn into a control word or the reader would
/// drop, no quotes (they go in a link's field instruction) and no outer blanks.
inline QString cleanBookmarkName(QString name)
{
    name.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == u'"' || u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xA0 || u == 0xAD || u == 0x2011
               || u == 0x2028 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || c.isSurrogate();
    });
    return name.trimmed().left(256).trimmed();
}

struct FontDef
{
    QString name;
    int codePage = 0; ///< 0: the document's code page
};

/// One text stream: the body, the page header or the page footer.
struct Flow
{
    QList<FlowItem> items;
    bool used = false;

    // Under construction:
    Paragraph current;
    Cell cell;
    Row row;
    Table table;
    RowDef rowDef;
    CellDef cellDef;
    bool pageBreakPending = false;
};

struct RtfContent
{
    QList<CharProps> formats;
    QList<Image> images;
    QList<QString> links;
    QHash<int, FontDef> fonts;
    QList<QColor> colors;       ///< invalid colour: "auto"
    QHash<int, ListInfo> lists; ///< \ls override number -> the list it numbers with
    QList<Note> notes;
    int defaultFont = -1;
    int defaultTab = 720;
    PageSetup page = PageSetup::rtfDefaults();
    Flow body;
    Flow header;
    Flow footer;
};

} // namespace orvel::rtf::detail
