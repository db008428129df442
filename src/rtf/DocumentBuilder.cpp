// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentBuilder.h"

#include "DocumentPage.h"
#include "RtfParser.h"
#include "TextProperties.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <map>

namespace orvel::rtf::detail {

namespace {

// units() divides by this factor to turn RTF twips into the document's length unit. It is used for
// every indent, margin, tab, padding and border width below.
constexpr double kUnit = DocumentPage::kTwipsPerUnit;

double units(int twipsValue)
{
    return twipsValue / kUnit;
}

// Maps an RTF number-format code to a Qt list style. 1 and 2 give roman numerals, 3 and 4 give
// letters, 23 gives a bullet and 255 gives no style, which insertParagraph treats as "not a list".
// Every other code, including 0, gives decimal numbering.
QTextListFormat::Style listStyle(int nfc)
{
    switch (nfc) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    case 255: return QTextListFormat::ListStyleUndefined;
    default: return QTextListFormat::ListDecimal;
    }
}

// Border codes 1 to 4 map to solid, double, dotted and dashed. Any other value, including 0, means
// no border.
QTextFrameFormat::BorderStyle borderStyle(quint8 style)
{
    switch (style) {
    case 1: return QTextFrameFormat::BorderStyle_Solid;
    case 2: return QTextFrameFormat::BorderStyle_Double;
    case 3: return QTextFrameFormat::BorderStyle_Dotted;
    case 4: return QTextFrameFormat::BorderStyle_Dashed;
    default: return QTextFrameFormat::BorderStyle_None;
    }
}

// The extension only becomes part of the resource name. Kinds without a case get "bin".
const char *extension(ImageKind kind)
{
    switch (kind) {
    case ImageKind::Png: return "png";
    case ImageKind::Jpeg: return "jpg";
    case ImageKind::Emf: return "emf";
    case ImageKind::Wmf: return "wmf";
    case ImageKind::Bitmap: return "bmp";
    default: return "bin";
    }
}

// Builds a grey box with a frame and both diagonals, for pictures that cannot be drawn. Each side
// is clamped to 8..64 pixels, so a 300×5 picture gets a 64×8 box.
QImage placeholder(int width, int height)
{
    QImage img(std::clamp(width, 8, 64), std::clamp(height, 8, 64), QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&img);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, img.width() - 1, img.height() - 1);
    painter.drawLine(0, 0, img.width() - 1, img.height() - 1);
    painter.drawLine(0, img.height() - 1, img.width() - 1, 0);
    return img;
}

} // namespace

// The format cache and its ready flags are sized once, one slot per parsed character format.
// charFormat() fills them lazily. Because they are never resized afterwards, the references it
// returns stay valid.
DocumentBuilder::DocumentBuilder(const RtfContent &content, bool showHiddenText)
    : m_content(content)
    , m_showHidden(showHiddenText)
{
    m_formats.resize(content.formats.size());
    m_formatReady.resize(content.formats.size());
}

// Uses the first 20 hex digits of the SHA-1 of the bytes plus the kind's extension. Identical
// pictures therefore get the same name and share one document resource.
QString DocumentBuilder::imageName(const QByteArray &data, ImageKind kind)
{
    const QByteArray hash = QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("rtf-image-%1.%2")
        .arg(QString::fromLatin1(hash), QString::fromLatin1(extension(kind)));
}

// The name of the resource that keeps an undrawable picture's own bytes, stored next to the
// placeholder shown under imageName.
QString DocumentBuilder::originalName(const QString &imageName)
{
    return imageName + QStringLiteral(".original");
}

// Builds in this order: default font and tab width, the body, the notes frame after it, the body's
// bookmarks, page setup, then the header and footer. Each of header and footer goes into its own
// document with the same defaults.
void DocumentBuilder::build(QTextDocument *body)
{
    QFont defaultFont = body->defaultFont();
    const QString family = fontName(m_content.defaultFont);
    if (!family.isEmpty())
        defaultFont.setFamilies({family});
    // The default size is fixed at 12 points. Every run sets its own size from its half-points, so
    // this only affects text without a run format.
    defaultFont.setPointSizeF(12.0);
    body->setDefaultFont(defaultFont);
    QTextOption option = body->defaultTextOption();
    option.setTabStopDistance(units(m_content.defaultTab));
    body->setDefaultTextOption(option);

    buildFlow(m_content.body, body);
    buildNotes(body);
    applyBookmarks(body);
    DocumentPage::setPageSetup(body, m_content.page);
    const Flow *parts[] = {&m_content.header, &m_content.footer};
    for (const Flow *part : parts) {
        // A header or footer that was never used, or has no items, gets no document.
        if (!part->used || part->items.isEmpty())
            continue;
        QTextDocument *doc =
            part == &m_content.header ? DocumentPage::header(body, true) : DocumentPage::footer(body, true);
        doc->setDefaultFont(defaultFont);
        doc->setDefaultTextOption(option);
        // m_imageNames maps image indexes to resources already added to the current document. A
        // new document has none of those resources, so the cache must start empty for imageFormat
        // to add them again.
        m_imageNames.clear();
        buildFlow(*part, doc);
        // Bookmark marks hold positions in the document being built, so they are applied to each
        // document right after its flow.
        applyBookmarks(doc);
    }
}

// All notes go into one frame at the end of the body. m_note tells insertParagraph which note to
// tag each block with. Only the first paragraph reuses the frame's initial empty block.
void DocumentBuilder::buildNotes(QTextDocument *body)
{
    // QTextDocument has no footnotes: their text goes in a frame after the body, each paragraph
    // tagged with its note, and the writer puts it back behind the reference mark.
    if (m_content.notes.isEmpty())
        return;
    // insertParagraph reads m_doc for the indent width and image resources, so it must point at
    // the body here.
    m_doc = body;
    QTextCursor cursor(body);
    cursor.movePosition(QTextCursor::End);
    QTextFrameFormat frame;
    frame.setProperty(TextProperty::NotesFrame, true);
    // This leaves a 240-twip gap between the body and the notes frame.
    frame.setTopMargin(units(240));
    cursor.insertFrame(frame);
    bool fresh = true;
    for (int i = 0; i < m_content.notes.size(); ++i) {
        m_note = i;
        for (const Paragraph &p : m_content.notes.at(i).paragraphs) {
            insertParagraph(cursor, p, fresh);
            fresh = false;
        }
    }
    // Reset so that header and footer paragraphs built later carry no note tag.
    m_note = -1;
    m_doc = nullptr;
}

void DocumentBuilder::applyBookmarks(QTextDocument *doc)
{
    // A bookmark covers the characters from its start to its end, cut at the end of the
    // paragraph it starts in; an empty one is kept on the character after it, or on the
    // paragraph when nothing follows there. The first start of a name counts.
    QHash<QString, QList<int>> ends;
    // Collects every end position per name, in the order the marks were recorded.
    for (const BookmarkMark &mark : std::as_const(m_bookmarks)) {
        if (!mark.start)
            ends[mark.name].append(mark.position);
    }
    struct Range
    {
        int from, to;
        QString name;
        bool point;
    };
    std::map<int, QList<Range>> byBlock;
    QSet<QString> done;
    for (const BookmarkMark &mark : std::as_const(m_bookmarks)) {
        // Further starts are skipped once kMaxBookmarks distinct names have been taken.
        if (!mark.start || done.contains(mark.name) || done.size() >= kMaxBookmarks)
            continue;
        done.insert(mark.name);
        const QTextBlock block = doc->findBlock(mark.position);
        if (!block.isValid())
            continue;
        // A block's length includes its separator, so blockEnd is the position of the paragraph
        // separator itself.
        const int blockEnd = block.position() + block.length() - 1;
        int end = mark.position;
        // The first end at or after the start wins, clipped to the paragraph. For example, with a
        // start at 10, ends at 5 and 30, and a block at 0 of length 21: 5 is skipped, 30 clips to
        // blockEnd 20, and the range is 10..20.
        for (int position : ends.value(mark.name)) {
            if (position >= mark.position) {
                end = std::min(position, blockEnd);
                break;
            }
        }
        // A bookmark with no later end, or an end at its own start, is a point. At the paragraph's
        // end it goes into the block's EndBookmarks list. Elsewhere it covers the one character at
        // its position.
        const bool point = end <= mark.position;
        if (point && mark.position >= blockEnd) {
            QTextBlockFormat bf;
            QStringList names = block.blockFormat().property(TextProperty::EndBookmarks).toStringList();
            names.append(mark.name);
            bf.setProperty(TextProperty::EndBookmarks, names);
            QTextCursor(block).mergeBlockFormat(bf);
            continue;
        }
        byBlock[block.position()].append(
            Range{mark.position, point ? mark.position + 1 : end, mark.name, point});
    }
    // Cleared so that the next document built starts with no marks from this one.
    m_bookmarks.clear();

    // One sweep per paragraph over the edges of its fragments and bookmarks, so that many
    // bookmarks in a long paragraph stay cheap.
    for (auto &[blockPosition, ranges] : byBlock) {
        const QTextBlock block = doc->findBlock(blockPosition);
        struct Piece
        {
            int from, to;
            QTextCharFormat format;
        };
        QList<Piece> fragments;
        QList<int> edges;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            fragments.append(
                Piece{fragment.position(), fragment.position() + fragment.length(), fragment.charFormat()});
            edges << fragment.position() << fragment.position() + fragment.length();
        }
        for (const Range &r : std::as_const(ranges))
            edges << r.from << r.to;
        // After sorting and removing duplicates, each pair of neighbouring edges bounds a stretch
        // where both the fragment and the set of covering bookmarks stay the same.
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        // Ranges are walked in start order by nextRange, so they must be ordered by from. The
        // stable sort keeps recorded order for equal starts.
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const Range &a, const Range &b) { return a.from < b.from; });

        QList<Piece> changes;
        QList<const Range *> active;
        qsizetype nextRange = 0;
        qsizetype f = 0;
        for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
            const int a = edges.at(i);
            const int b = edges.at(i + 1);
            // A range ending at or before the stretch start no longer covers it.
            active.removeIf([a](const Range *r) { return r->to <= a; });
            // Ranges starting at or before a are consumed once. Only those still reaching past a
            // become active.
            while (nextRange < ranges.size() && ranges.at(nextRange).from <= a) {
                if (ranges.at(nextRange).to > a)
                    active.append(&ranges.at(nextRange));
                ++nextRange;
            }
            // Moves to the first fragment that does not end at or before a.
            while (f < fragments.size() && fragments.at(f).to <= a)
                ++f;
            // Nothing is written for a stretch with no bookmark, or one outside every fragment,
            // such as the paragraph separator.
            if (active.isEmpty() || f == fragments.size() || fragments.at(f).from > a)
                continue;
            const QTextCharFormat &format = fragments.at(f).format;
            // Starts from the fragment's existing anchor names so they are kept. The per-character
            // cap stops adding names once kMaxBookmarksPerCharacter is reached.
            QStringList names = format.anchorNames();
            QStringList points = format.property(TextProperty::PointBookmarks).toStringList();
            for (const Range *r : std::as_const(active)) {
                if (names.size() >= kMaxBookmarksPerCharacter)
                    break;
                if (!names.contains(r->name))
                    names.append(r->name);
                if (r->point && !points.contains(r->name))
                    points.append(r->name);
            }
            QTextCharFormat add;
            add.setAnchor(true);
            add.setAnchorNames(names);
            if (!points.isEmpty())
                add.setProperty(TextProperty::PointBookmarks, points);
            // Changes are only collected during the sweep. Merging formats here would split the
            // fragments the sweep is still reading.
            changes.append(Piece{a, b, add});
        }
        // Each change covers exactly one stretch [a, b) and is merged in, so other character
        // attributes stay as they were.
        for (const Piece &change : std::as_const(changes)) {
            QTextCursor cursor(doc);
            cursor.setPosition(change.from);
            cursor.setPosition(change.to, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(change.format);
        }
    }
}

// Lists are cleared so numbering never continues from another flow. fresh marks an empty current
// block that the next paragraph reuses: the document's first block, and the block the cursor lands
// on after a table.
void DocumentBuilder::buildFlow(const Flow &flow, QTextDocument *doc)
{
    m_doc = doc;
    m_lists.clear();
    QTextCursor cursor(doc);
    bool fresh = true;
    for (const FlowItem &item : flow.items) {
        if (item.table) {
            insertTable(cursor, *item.table);
            fresh = true;
            continue;
        }
        insertParagraph(cursor, item.paragraph, fresh);
        fresh = false;
    }
    m_doc = nullptr;
}

// An index outside the color table gives an invalid QColor, and every caller treats that as "no
// color".
QColor DocumentBuilder::color(int index) const
{
    if (index < 0 || index >= m_content.colors.size())
        return QColor();
    return m_content.colors.at(index);
}

// An unknown font number gives an empty name, and callers then leave the family unset.
QString DocumentBuilder::fontName(int font) const
{
    const auto it = m_content.fonts.constFind(font);
    return it == m_content.fonts.cend() ? QString() : it->name;
}

// An index outside the table returns a shared empty format. Otherwise the format is built once and
// returned from the cache on later calls.
const QTextCharFormat &DocumentBuilder::charFormat(int index)
{
    if (index < 0 || index >= m_formats.size()) {
        static const QTextCharFormat none;
        return none;
    }
    if (m_formatReady[index])
        return m_formats[index];
    const CharProps &p = m_content.formats.at(index);
    QTextCharFormat f;
    // A font of -1 falls back to the document's default font.
    const QString family = fontName(p.font >= 0 ? p.font : m_content.defaultFont);
    if (!family.isEmpty())
        f.setFontFamilies({family});
    // Half-points are halved: 24 gives 12 points.
    f.setFontPointSize(p.halfPoints / 2.0);
    if (p.bold)
        f.setFontWeight(QFont::Bold);
    if (p.italic)
        f.setFontItalic(true);
    if (p.strike)
        f.setFontStrikeOut(true);
    // Code 0 means no underline, 3 dotted, 4 dashed and 5 wavy. Any other non-zero code gives a
    // single underline.
    switch (p.underline) {
    case 0: break;
    case 3: f.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case 4: f.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case 5: f.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
    default: f.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    }
    if (p.vertical == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (p.vertical == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor fg = color(p.color);
    if (fg.isValid())
        f.setForeground(fg);
    // A highlight above 0 takes the place of the background color.
    const QColor bg = color(p.highlight > 0 ? p.highlight : p.background);
    if (bg.isValid())
        f.setBackground(bg);
    if (p.link >= 0 && p.link < m_content.links.size()) {
        f.setAnchor(true);
        f.setAnchorHref(m_content.links.at(p.link));
    }
    if (p.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    // This is set after small caps, so a run with both is shown all in capitals.
    if (p.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    // Hidden runs are marked only when hidden text is shown. Otherwise insertParagraph folds them
    // into objects instead.
    if (p.hidden && m_showHidden)
        f.setProperty(TextProperty::Hidden, true);
    if (p.note >= 0 && p.note < m_content.notes.size())
        f.setProperty(TextProperty::Note, p.note);
    m_formats[index] = f;
    m_formatReady[index] = true;
    return m_formats[index];
}

// The resource name is cached per image index for the current document. A resource is added only
// when that name is not already present. Only PNG and JPEG that QImageReader can read are stored
// as-is; anything else shows a placeholder and keeps its bytes under originalName.
QTextCharFormat DocumentBuilder::imageFormat(int imageIndex, int format)
{
    const Image &image = m_content.images.at(imageIndex);
    QString name = m_imageNames.value(imageIndex);
    QSize natural;
    if (name.isEmpty()) {
        name = imageName(image.data, image.kind);
        if (!m_doc->resource(QTextDocument::ImageResource, QUrl(name)).isValid()) {
            bool drawable = image.kind == ImageKind::Png || image.kind == ImageKind::Jpeg;
            if (drawable) {
                QBuffer buffer;
                buffer.setData(image.data);
                QImageReader reader(&buffer);
                // The natural size read here is reused below if the picture has no size of its
                // own.
                natural = reader.size();
                drawable = natural.isValid() && reader.canRead();
            }
            if (drawable) {
                // Keep the file's own bytes: they are written back unchanged.
                m_doc->addResource(QTextDocument::ImageResource, QUrl(name), image.data);
            } else {
                m_doc->addResource(QTextDocument::ImageResource, QUrl(name),
                                   placeholder(image.pixelWidth, image.pixelHeight));
                m_doc->addResource(QTextDocument::ImageResource, QUrl(originalName(name)), image.data);
            }
        }
        m_imageNames.insert(imageIndex, name);
    }
    QTextImageFormat f;
    f.merge(charFormat(format));
    f.setName(name);
    // Display size: the goal size in twips, else the picture's own size in pixels.
    double width = image.goalWidth > 0 ? units(image.goalWidth) : image.pixelWidth;
    double height = image.goalHeight > 0 ? units(image.goalHeight) : image.pixelHeight;
    // With no usable goal or pixel size, the picture's own header is read for its size (if not
    // read above), and 32×32 is used when even that fails.
    if (width <= 0 || height <= 0) {
        if (!natural.isValid()) {
            QBuffer buffer;
            buffer.setData(image.data);
            natural = QImageReader(&buffer).size();
        }
        width = natural.isValid() ? natural.width() : 32;
        height = natural.isValid() ? natural.height() : 32;
    }
    // Scales are percentages. A 200-pixel picture with no goal size and scaleX 50 gets width 100.
    f.setWidth(width * image.scaleX / 100.0);
    f.setHeight(height * image.scaleY / 100.0);
    return f;
}

// Alignment codes are 1 centered, 2 right and 3 justified; anything else is left. Zero indents and
// spacings are left unset, so Qt's defaults stay.
QTextBlockFormat DocumentBuilder::blockFormat(const ParaProps &p) const
{
    QTextBlockFormat f;
    switch (p.align) {
    case 1: f.setAlignment(Qt::AlignHCenter); break;
    case 2: f.setAlignment(Qt::AlignRight); break;
    case 3: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
    }
    if (p.leftIndent)
        f.setLeftMargin(units(p.leftIndent));
    if (p.rightIndent)
        f.setRightMargin(units(p.rightIndent));
    if (p.firstIndent)
        f.setTextIndent(units(p.firstIndent));
    if (p.spaceBefore)
        f.setTopMargin(units(p.spaceBefore));
    if (p.spaceAfter)
        f.setBottomMargin(units(p.spaceAfter));
    // A positive multiple is a fraction of 240, so 360 gives 150% line height. A positive exact
    // value is a minimum height. A negative value is a fixed height of its magnitude.
    if (p.lineSpacing != 0) {
        if (p.lineMultiple && p.lineSpacing > 0)
            f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            f.setLineHeight(units(p.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(units(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop &t : p.tabs) {
            // Tab kind 1 centers, 2 right-aligns and 3 becomes a delimiter tab aligned on a comma.
            // Every other kind is a left tab.
            const QTextOption::TabType type = t.kind == 1   ? QTextOption::CenterTab
                                              : t.kind == 2 ? QTextOption::RightTab
                                              : t.kind == 3 ? QTextOption::DelimiterTab
                                                            : QTextOption::LeftTab;
            tabs.append(QTextOption::Tab(units(t.position), type,
                                         type == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
        }
        f.setTabPositions(tabs);
    }
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
}

// Sets up the block (reusing it when fresh), joins or starts its list, and tags note paragraphs.
// It then inserts the runs, recording bookmark positions and packing each hidden stretch into one
// object character.
void DocumentBuilder::insertParagraph(QTextCursor &cursor, const Paragraph &p, bool fresh)
{
    QTextBlockFormat bf = blockFormat(p.props);
    const QTextCharFormat &mark = charFormat(p.markFormat);

    // Lists: the list the override numbers with (or the older \pn scheme) and the level.
    // Paragraphs of one list continue its numbering, whichever override they name.
    int nfc = -1;
    quint64 key = 0;
    ListLevel level;
    int levelIndex = p.props.listLevel;
    // Key layout: the low 8 bits hold the level, the bits from 8 hold the list id, override number
    // or old format, and bits 40 and 41 flag the old scheme and unresolved lists. A 32-bit value
    // shifted by 8 stays below bit 40. For example, list id 7 at level 2 gives (7 << 8) | 2 =
    // 1794.
    constexpr quint64 kOldList = quint64(1) << 40;
    constexpr quint64 kUnknownList = quint64(2) << 40;
    if (p.props.listOverride != 0) {
        const auto it = m_content.lists.constFind(p.props.listOverride);
        if (it != m_content.lists.cend()) {
            // A level beyond the list's defined levels keeps a default ListLevel.
            if (levelIndex < it->levels.size())
                level = it->levels.at(levelIndex);
            nfc = level.format;
            const int restart = levelIndex < it->restart.size() ? it->restart.at(levelIndex) : -1;
            if (restart >= 0)
                level.start = restart;
            // A restart, or a list id of 0, keys the paragraph by its override instead of its
            // list. Such paragraphs number separately from the list's other overrides.
            key = it->id != 0 && restart < 0
                      ? (quint64(quint32(it->id)) << 8) | quint64(levelIndex)
                      : kUnknownList | (quint64(quint32(p.props.listOverride)) << 8) | quint64(levelIndex);
        } else {
            // An override missing from the list table becomes a bullet list of its own.
            nfc = 23;
            key = kUnknownList | (quint64(quint32(p.props.listOverride)) << 8) | quint64(levelIndex);
        }
    } else if (p.props.oldListFormat >= 0) {
        nfc = p.props.oldListFormat;
        levelIndex = p.props.oldListLevel;
        level.start = p.props.oldListStart;
        level.prefix = p.props.oldListPrefix;
        level.suffix = p.props.oldListSuffix;
        key = kOldList | (quint64(nfc) << 8) | quint64(levelIndex);
    }
    QTextListFormat::Style style = nfc >= 0 ? listStyle(nfc) : QTextListFormat::ListStyleUndefined;
    // Only old-scheme lists are dropped. Override-based lists keep numbering across non-list
    // paragraphs.
    if (style == QTextListFormat::ListStyleUndefined) {
        // The older scheme numbers runs of paragraphs: a paragraph outside it ends the run.
        for (auto it = m_lists.begin(); it != m_lists.end();) {
            if ((it.key() & kOldList) != 0)
                it = m_lists.erase(it);
            else
                ++it;
        }
    }
    // Qt list indents are 1-based, so level 0 uses indent 1.
    const int indent = levelIndex + 1;
    if (style != QTextListFormat::ListStyleUndefined) {
        // Qt indents list items by the list's indent; the paragraph keeps the rest of \li.
        const double listIndent = indent * m_doc->indentWidth();
        bf.setLeftMargin(bf.leftMargin() - listIndent);
    }

    // A fresh block is the empty one already under the cursor, so it is formatted in place rather
    // than followed by a new block.
    if (fresh) {
        cursor.setBlockFormat(bf);
        // Merge, never set: in a table cell this character also holds the cell's format.
        cursor.mergeBlockCharFormat(mark);
    } else {
        cursor.insertBlock(bf, mark);
    }
    // Marks the block with its note index so the note's text can be matched back to its reference.
    if (m_note >= 0) {
        QTextBlockFormat tag;
        tag.setProperty(TextProperty::NoteParagraph, m_note);
        cursor.mergeBlockFormat(tag);
    }
    if (style != QTextListFormat::ListStyleUndefined) {
        // Blocks with the same key join the list created for the first of them. A new list gets
        // its start only when it is not 1. It gets a suffix only when it differs from ".", which
        // is Qt's default. Bullet lists take neither, nor a prefix.
        QTextList *list = m_lists.value(key);
        if (list) {
            list->add(cursor.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(style);
            lf.setIndent(indent);
            if (style != QTextListFormat::ListDisc) {
                if (level.start != 1) {
                    lf.setProperty(TextProperty::ListStart, level.start);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                    // Qt numbers from it itself since 6.6; before, only labels we make use it.
                    lf.setStart(level.start);
#endif
                }
                if (!level.prefix.isEmpty())
                    lf.setNumberPrefix(level.prefix);
                if (level.suffix != u".")
                    lf.setNumberSuffix(level.suffix);
            }
            if (level.align != 0)
                lf.setProperty(TextProperty::ListNumberAlignment, int(level.align));
            list = cursor.createList(lf);
            m_lists.insert(key, list);
        }
    }
    // Hidden text out of sight: one object character per stretch, bookmarks inside it
    // included, that holds the pieces with their formats.
    QVariantList hidden;
    QString hiddenText;
    int hiddenFormat = 0;
    // Writes the pending hidden runs as one object character carrying the first hidden run's
    // format. Each piece's text and format are stored in order, then the buffers are emptied for
    // the next stretch.
    auto flushHidden = [&] {
        if (hidden.isEmpty())
            return;
        QTextCharFormat object = charFormat(hiddenFormat);
        object.setObjectType(TextProperty::HiddenTextObject);
        object.setProperty(TextProperty::HiddenContent, hidden);
        // Also what tells objects apart quickly: QTextDocument hashes a list by its length only.
        object.setProperty(TextProperty::HiddenText, hiddenText);
        hiddenText.clear();
        cursor.insertText(QString(QChar(QChar::ObjectReplacementCharacter)), object);
        hidden.clear();
    };
    for (const Run &run : p.runs) {
        if (run.isBookmark()) {
            // Inside hidden text out of sight, a start stands before its object, an end after.
            const bool start = run.kind == Run::BookmarkStart;
            // The pending hidden stretch has not been inserted yet. An end mark inside it is
            // therefore placed one past the cursor, after the object character that will follow.
            const int position = cursor.position() + (!start && !hidden.isEmpty() ? 1 : 0);
            m_bookmarks.append(BookmarkMark{run.text, position, start});
            continue;
        }
        // A run is folded away only when hidden text is not shown, it is not an image, and its
        // format index is valid and hidden.
        const bool hide = !m_showHidden && run.image < 0 && run.format >= 0
                          && run.format < m_content.formats.size() && m_content.formats.at(run.format).hidden;
        if (hide) {
            if (hidden.isEmpty())
                hiddenFormat = run.format;
            hiddenText += run.text;
            hidden.append(
                QVariantMap{{QStringLiteral("text"), run.text},
                            {QStringLiteral("format"), QVariant(QTextFormat(charFormat(run.format)))}});
            continue;
        }
        // A visible run or image ends the current hidden stretch, so that stretch is written
        // before it.
        flushHidden();
        if (run.image >= 0)
            cursor.insertText(QString(QChar(QChar::ObjectReplacementCharacter)),
                              imageFormat(run.image, run.format));
        else
            cursor.insertText(run.text, charFormat(run.format));
    }
    // Writes a hidden stretch that runs to the end of the paragraph.
    flushHidden();
}

// Builds a column grid from the cell edges and places each cell on it with row and column spans.
// It then creates the QTextTable, merges the spans, fills each cell's paragraphs and sets its
// borders, padding and background.
void DocumentBuilder::insertTable(QTextCursor &cursor, const Table &table)
{
    // Column grid: every distinct cell edge of every row.
    std::map<int, int> edges;
    for (const Row &row : table.rows) {
        edges[row.def.left] = 0;
        const QList<CellDef> &defs = row.def.cells;
        for (qsizetype i = 0; i < defs.size(); ++i) {
            // An edge inside a horizontal merge is no edge of any visible cell.
            if (i + 1 < defs.size() && defs.at(i + 1).horizontalMerge == 2)
                continue;
            edges[defs.at(i).right] = 0;
        }
    }
    // The grid is used only with 2 to kMaxCells + 1 distinct edges. For example, edges 0, 2000 and
    // 5000 give 2 columns. Otherwise the table is as wide as its widest row in cells.
    const bool useGrid = edges.size() >= 2 && edges.size() <= size_t(RtfParser::kMaxCells) + 1;
    int columns = 0;
    if (useGrid) {
        int i = 0;
        for (auto &e : edges)
            e.second = i++;
        columns = int(edges.size()) - 1;
    }
    int maxCells = 0;
    for (const Row &row : table.rows)
        maxCells = std::max<int>(maxCells, int(row.cells.size()));
    if (columns < 1)
        columns = std::max(maxCells, 1);

    struct Placement
    {
        int row, column, rowSpan, columnSpan;
        const Cell *cell;
        const CellDef *def;
        const RowDef *rowDef;
    };
    QList<Placement> placements;
    QList<int> openMerge(columns, -1); // per column: placement index of a running vertical merge
    const int rows = int(table.rows.size());
    for (int r = 0; r < rows; ++r) {
        const Row &row = table.rows.at(r);
        int left = row.def.left;
        int column = 0;
        for (int c = 0; c < row.cells.size(); ++c) {
            // A cell beyond the row's definitions has no def and simply takes the next column.
            const CellDef *def = c < row.def.cells.size() ? &row.def.cells.at(c) : nullptr;
            int start = column;
            int end = column + 1;
            // A cell followed by merged cells reaches to the last of them.
            int right = def ? def->right : 0;
            if (def) {
                int k = c + 1;
                while (k < row.def.cells.size() && row.def.cells.at(k).horizontalMerge == 2)
                    right = row.def.cells.at(k++).right;
            }
            if (useGrid && def) {
                const auto a = edges.find(left);
                const auto b = edges.find(right);
                // Edges map to grid indexes. A cell from 0 to 5000 on edges {0, 2000, 5000} spans
                // columns 0..2.
                if (a != edges.end() && b != edges.end() && b->second > a->second) {
                    start = a->second;
                    end = b->second;
                }
                // left advances even past merged cells, so the next cell starts at this cell's
                // right edge.
                left = def->right;
                if (def->horizontalMerge == 2)
                    continue;
            }
            // Cells starting past the last column are dropped. Starts are pushed to the running
            // column so placements never overlap.
            if (start >= columns)
                break;
            end = std::min(end, columns);
            start = std::max(start, column);
            if (end <= start)
                continue;
            column = end;
            // Reached only without the grid. A merged cell widens the placement before it in the
            // same row.
            if (def && def->horizontalMerge == 2 && !placements.isEmpty() && placements.last().row == r) {
                Placement &prev = placements.last();
                prev.columnSpan = end - prev.column;
                continue;
            }
            // A vertical continuation grows the placement above only when that placement sits in
            // the same column and ends right at this row.
            if (def && def->verticalMerge == 2 && openMerge[start] >= 0) {
                Placement &top = placements[openMerge[start]];
                if (top.column == start && top.row + top.rowSpan == r) {
                    top.rowSpan += 1;
                    continue;
                }
            }
            placements.append(Placement{r, start, 1, end - start, &row.cells.at(c), def, &row.def});
            // Only a cell that opens a vertical merge stays open for the rows below. Any other
            // cell closes the column.
            openMerge[start] = (def && def->verticalMerge == 1) ? int(placements.size()) - 1 : -1;
        }
    }

    QTextTableFormat tf;
    // Table-level spacing and borders are zeroed because each cell gets its own borders below.
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setBorder(0);
    if (!table.rows.isEmpty()) {
        const RowDef &first = table.rows.first().def;
        if (first.align == 1)
            tf.setAlignment(Qt::AlignHCenter);
        else if (first.align == 2)
            tf.setAlignment(Qt::AlignRight);
        if (first.header)
            tf.setHeaderRowCount(1);
    }
    // Column widths are fixed at the gaps between edges. Edges 0, 2000 and 5000 give widths
    // units(2000) and units(3000). A first edge above 0 becomes the left margin only for a
    // left-aligned table.
    if (useGrid) {
        QList<QTextLength> widths;
        int previous = edges.begin()->first;
        for (auto it = std::next(edges.begin()); it != edges.end(); ++it) {
            widths.append(QTextLength(QTextLength::FixedLength, units(it->first - previous)));
            previous = it->first;
        }
        tf.setColumnWidthConstraints(widths);
        if (edges.begin()->first > 0 && tf.alignment() == Qt::AlignLeft)
            tf.setLeftMargin(units(edges.begin()->first));
    }

    // At least one row is created, so an empty table still yields a valid table.
    QTextTable *qtable = cursor.insertTable(std::max(rows, 1), columns, tf);
    for (const Placement &pl : std::as_const(placements)) {
        // Spans are merged before any cell is filled, so cellAt returns the merged cell.
        if (pl.rowSpan > 1 || pl.columnSpan > 1)
            qtable->mergeCells(pl.row, pl.column, pl.rowSpan, pl.columnSpan);
    }
    for (const Placement &pl : std::as_const(placements)) {
        QTextTableCell cell = qtable->cellAt(pl.row, pl.column);
        QTextTableCellFormat cf;
        const RowDef &rd = *pl.rowDef;
        // The row's gap is the default left and right padding. A cell padding of 0 or more
        // overrides each side.
        const double gap = units(rd.gap);
        cf.setLeftPadding(gap);
        cf.setRightPadding(gap);
        {
            // Cells beyond the row's \cellx list get the default (borderless) definition.
            static const CellDef noDefinition;
            const CellDef &d = pl.def ? *pl.def : noDefinition;
            if (d.padLeft >= 0)
                cf.setLeftPadding(units(d.padLeft));
            if (d.padRight >= 0)
                cf.setRightPadding(units(d.padRight));
            if (d.padTop >= 0)
                cf.setTopPadding(units(d.padTop));
            if (d.padBottom >= 0)
                cf.setBottomPadding(units(d.padBottom));
            const bool firstRow = pl.row == 0;
            const bool lastRow = pl.row + pl.rowSpan >= rows;
            const bool firstCol = pl.column == 0;
            const bool lastCol = pl.column + pl.columnSpan >= columns;
            // Each side uses the cell's own border when set. Otherwise it uses the row's outer
            // border on the table's edge, or the row's inner border between cells.
            const Border top = d.top.isSet() ? d.top : firstRow ? rd.top : rd.horizontal;
            const Border bottom = d.bottom.isSet() ? d.bottom : lastRow ? rd.bottom : rd.horizontal;
            const Border leftB = d.left.isSet() ? d.left : firstCol ? rd.left_ : rd.vertical;
            const Border rightB = d.rightBorder.isSet() ? d.rightBorder : lastCol ? rd.right : rd.vertical;
            // A border with style 0 gets width 0. A border without a valid color is drawn black.
            auto apply = [&](const Border &b, auto setWidth, auto setStyle, auto setBrush) {
                (cf.*setWidth)(b.style ? units(b.width) : 0.0);
                (cf.*setStyle)(borderStyle(b.style));
                const QColor c = color(b.color);
                (cf.*setBrush)(QBrush(c.isValid() ? c : QColor(Qt::black)));
            };
            apply(top, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
                  &QTextTableCellFormat::setTopBorderBrush);
            apply(bottom, &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle,
                  &QTextTableCellFormat::setBottomBorderBrush);
            apply(leftB, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
                  &QTextTableCellFormat::setLeftBorderBrush);
            apply(rightB, &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle,
                  &QTextTableCellFormat::setRightBorderBrush);
            const QColor bg = color(d.background);
            if (bg.isValid())
                cf.setBackground(bg);
            if (d.verticalAlign == 1)
                cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            else if (d.verticalAlign == 2)
                cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        }
        // The cell's first paragraph reuses the cell's empty first block.
        QTextCursor cc = cell.firstCursorPosition();
        bool fresh = true;
        for (const Paragraph &p : pl.cell->paragraphs) {
            insertParagraph(cc, p, fresh);
            fresh = false;
        }
        // The cell's format lives on the same character as its first block's character format,
        // so it is merged in after the content.
        QTextCharFormat merged = cell.format();
        merged.merge(cf);
        cell.setFormat(merged);
    }
    // Moves to the block after the table, which the next paragraph reuses as fresh.
    cursor = qtable->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

} // namespace orvel::rtf::detail
