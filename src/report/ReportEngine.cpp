// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ReportEngine.h"

#include "report/Code39.h"
#include "report/ValueFormatter.h"

#include <QLoggingCategory>

namespace orvel::report {

Q_LOGGING_CATEGORY(lcReport, "orvel.report")

namespace {

// 1 pt = 25.4/72 ≈ 0.353 mm, so a 1 pt rule is about 0.35 mm wide.
constexpr double MmPerPoint = 25.4 / 72.0;
// Tolerance for comparing millimetre positions, so rounding alone does not cause a page break or a
// split.
constexpr double Epsilon = 1e-6;

/// Collects the pages of a layout into a document.
class CollectingSink : public PageSink
{
public:
    // Keeps the pages in order; the resources are not needed because layout() returns the document
    // itself.
    void addPage(const Document &, Page page) override { pages.push_back(std::move(page)); }
    std::vector<Page> pages;
};

/// Drops the pages: the counting pass keeps only their number.
class DiscardingSink : public PageSink
{
public:
    // Discards each page.
    void addPage(const Document &, Page) override { }
};

/// Top and bottom edges of a primitive, in millimetres.
std::pair<double, double> verticalExtent(const Primitive &primitive)
{
    // A line spans the lower and higher y of its end points, a bar code its box, and every other
    // run its rect.
    return std::visit(
        [](const auto &p) -> std::pair<double, double> {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, LineRun>) {
                return {qMin(p.from.y(), p.to.y()), qMax(p.from.y(), p.to.y())};
            } else if constexpr (std::is_same_v<T, BarcodeRun>) {
                return {p.box.top(), p.box.bottom()};
            } else {
                return {p.rect.top(), p.rect.bottom()};
            }
        },
        primitive);
}

/// Lines and frames may be cut across pages; text, pictures and bar codes may not.
bool isAtomic(const Primitive &primitive)
{
    // Text, images and bar codes are atomic.
    return !std::holds_alternative<LineRun>(primitive) && !std::holds_alternative<RectRun>(primitive);
}

/// The part of a line or frame between top and bottom (band coordinates).
Primitive clipped(const Primitive &primitive, double top, double bottom)
{
    Primitive out = primitive;
    if (auto *line = std::get_if<LineRun>(&out)) {
        // Only a line that crosses the cut gets here: a vertical or slanted one.
        const QPointF a = line->from.y() <= line->to.y() ? line->from : line->to;
        const QPointF b = line->from.y() <= line->to.y() ? line->to : line->from;
        auto at = [&](double y) {
            // t is the fraction of the way from a to b; e.g. a line from y 10 to y 30 cut at 20
            // gives t 0.5 and the x halfway along.
            const double t = (y - a.y()) / (b.y() - a.y());
            return QPointF(a.x() + t * (b.x() - a.x()), y);
        };
        // Both end points are kept inside [top, bottom], so a piece never reaches past the
        // original line.
        line->from = at(qMax(top, a.y()));
        line->to = at(qMin(bottom, b.y()));
    } else if (auto *rect = std::get_if<RectRun>(&out)) {
        // A frame is cut by moving its top and bottom edges; each piece is then drawn as a full
        // outline of its own.
        rect->rect.setTop(qMax(top, rect->rect.top()));
        rect->rect.setBottom(qMin(bottom, rect->rect.bottom()));
    }
    return out;
}

void translate(Primitive &primitive, double dx, double dy)
{
    std::visit(
        [dx, dy](auto &p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<
                              T, TextRun> || std::is_same_v<T, RectRun> || std::is_same_v<T, ImageRun>) {
                p.rect.translate(dx, dy);
            } else if constexpr (std::is_same_v<T, LineRun>) {
                p.from += QPointF(dx, dy);
                p.to += QPointF(dx, dy);
            } else if constexpr (std::is_same_v<T, BarcodeRun>) {
                p.box.translate(dx, dy);
                // Bars carry their own positions, so each one moves with the box.
                for (QRectF &bar : p.bars)
                    bar.translate(dx, dy);
            }
        },
        primitive);
}

} // namespace

ReportEngine::Observer::~Observer() = default;

// Keeps a reference to the report, which must outlive the engine.
ReportEngine::ReportEngine(const Report &report)
    : m_report(report)
{
}

void ReportEngine::setPrintedAt(const QDateTime &when)
{
    // Once set, this time is used by every run instead of the current time.
    m_printedAt = when;
    m_printedAtSet = true;
}

void ReportEngine::setObserver(Observer *observer)
{
    m_observer = observer;
}

Document ReportEngine::layout(RowSource &rows)
{
    CollectingSink sink;
    Document doc = run(rows, sink);
    // Pages were collected by the sink; the document returned by run() holds only the paper, fonts
    // and images.
    doc.pages = std::move(sink.pages);
    return doc;
}

// Both the original and the lower-case name map to the column; a repeated name resolves to its
// last column.
std::shared_ptr<const QHash<QString, int>> ReportEngine::fieldMap(const RowSource &rows)
{
    auto map = std::make_shared<QHash<QString, int>>();
    const QStringList names = rows.fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        map->insert(names.at(i), i);
        map->insert(names.at(i).toLower(), i);
    }
    return map;
}

// Copies the current row's values, so they stay valid after the source moves on.
RowData ReportEngine::snapshot(const RowSource &rows,
                               const std::shared_ptr<const QHash<QString, int>> &fields) const
{
    RowData row;
    row.fields = fields;
    const int n = int(rows.fieldNames().size());
    row.values.reserve(n);
    for (int i = 0; i < n; ++i)
        row.values.append(rows.value(i));
    return row;
}

// Row and master are the same row here; sub-list lines replace m_master. The page number and page
// count are copied now, so the context shows the page current when it was made.
ReportContext ReportEngine::context(const RowData *row, int scopeIndex, int groupLevel) const
{
    ReportContext c;
    c.m_row = row;
    c.m_master = row;
    c.m_scopes = &m_scopes;
    c.m_scopeIndex = scopeIndex;
    c.m_groupLevel = groupLevel;
    c.m_pageNumber = m_pageNumber;
    c.m_pageCount = m_pageCount;
    c.m_printedAt = m_printedAt;
    return c;
}

// Returns the outermost level whose key values changed, or the number of levels when none did;
// e.g. with groups (state, city), a new city in the same state gives 1.
int ReportEngine::firstChangedLevel(const RowData &previous, const RowData &current) const
{
    const int levels = int(m_report.groups.size());
    for (int level = 0; level < levels; ++level) {
        for (const QString &key : m_report.groups[level].keys) {
            if (previous.value(key) != current.value(key))
                return level;
        }
    }
    return levels;
}

Document ReportEngine::run(RowSource &rows, PageSink &sink)
{
    if (!m_printedAtSet)
        m_printedAt = QDateTime::currentDateTime();
    m_pageCount = 0;
    // The counting pass runs the full layout first so that the second pass knows the total.
    if (m_report.countPages) {
        // The same layout with nothing kept and nobody told: only the number of pages.
        Observer *observer = m_observer;
        // The observer is left out, so it sees each band once, from the real pass only.
        m_observer = nullptr;
        DiscardingSink discard;
        pass(rows, discard);
        m_observer = observer;
        // After the counting pass m_pageNumber holds its last page number, which is the total.
        m_pageCount = m_pageNumber;
    }
    // This pass sees m_pageCount; it breaks pages in the same places only if the items that print
    // the total leave band heights unchanged.
    pass(rows, sink);
    m_sink = nullptr;
    return m_doc;
}

void ReportEngine::pass(RowSource &rows, PageSink &sink)
{
    // Each pass rebuilds the font and image tables from nothing, so the font caches, which hold
    // indices into them, are cleared too.
    m_doc = Document{};
    m_doc.title = m_report.title;
    m_doc.page = m_report.page;
    m_fontCache.clear();
    m_fontSpecCache.clear();
    m_sink = &sink;
    m_pageNumber = 0;
    const int levels = int(m_report.groups.size());
    // Scope 0 is the whole report and 1 + level each group.
    m_scopes.assign(levels + 1, ScopeTotals{});
    m_groupRows.assign(levels, RowData{});
    m_lastRow = RowData{};
    m_openSub = nullptr;
    m_openSubMaster = nullptr;

    const auto fields = fieldMap(rows);
    // Rewinding lets the counting pass and the real pass read the same rows.
    rows.first();
    startPage();

    RowData previous;
    bool havePrevious = false;
    while (!rows.eof()) {
        RowData current = snapshot(rows, fields);
        // On the first row every group opens, so changed is 0.
        const int changed = havePrevious ? firstChangedLevel(previous, current) : 0;
        if (havePrevious) {
            // Footers close from the innermost group out to the changed level, each with the
            // previous row, and its scope is then reset so the next group counts from zero.
            for (int level = levels - 1; level >= changed; --level) {
                const ReportGroup &group = m_report.groups[level];
                BandOutput out = render(group.footer, context(&previous, level + 1, level));
                place(out, BandRole::GroupFooter, level, group.footer, true, level);
                resetScope(level + 1);
            }
        }

        // Headers of the groups that open here, kept on the page of the
        // first detail line that follows them.
        std::vector<BandOutput> headers;
        double headersHeight = 0;
        for (int level = changed; level < levels; ++level) {
            // Kept so that a new page can repeat this group's header with the row that opened it.
            m_groupRows[level] = current;
            // Headers are rendered before this row is added to the totals, so they see their
            // scope's totals without it.
            headers.push_back(render(m_report.groups[level].header, context(&current, level + 1, level)));
            if (headers.back().printed)
                headersHeight += headers.back().height;
        }
        // Totals grow before the detail is rendered, so a detail line's running totals include its
        // own row.
        addToTotals(current);
        m_lastRow = current;
        BandOutput detail = render(m_report.detail, context(&current, 0));
        const double firstHeight = detail.printed ? detail.height : 0;
        // A break happens only when some header prints, the headers and the first detail line
        // together do not fit, and the page already has body; on an empty body they are placed
        // anyway.
        if (headersHeight > 0 && !fits(headersHeight + firstHeight) && pageHasBody())
            newPage(changed);
        for (int level = changed; level < levels; ++level) {
            // headers starts at the changed level, hence the index level - changed.
            place(headers[level - changed], BandRole::GroupHeader, level, m_report.groups[level].header, true,
                  level);
        }
        if (!m_report.detail.isEmpty())
            place(detail, BandRole::Detail, -1, m_report.detail, true, levels);
        printSubDetails(current);

        previous = std::move(current);
        havePrevious = true;
        rows.next();
    }
    if (havePrevious) {
        // After the last row every group closes, innermost first.
        for (int level = levels - 1; level >= 0; --level) {
            const ReportGroup &group = m_report.groups[level];
            BandOutput out = render(group.footer, context(&previous, level + 1, level));
            place(out, BandRole::GroupFooter, level, group.footer, true, level);
        }
    }
    // The summary sees the last detail row and the report scope.
    BandOutput summary = render(m_report.summary, context(&m_lastRow, 0));
    place(summary, BandRole::Summary, -1, m_report.summary, true, 0);
    // Closes the last page with its page footer and hands it to the sink.
    finishPage();
}

void ReportEngine::addToTotals(const RowData &row)
{
    ReportContext c = context(&row, 0);
    for (ScopeTotals &scope : m_scopes) {
        // Every row counts in the report scope and in every group scope.
        ++scope.count;
    }
    for (const SumSpec &spec : m_report.sums) {
        const double v = spec.value ? spec.value(c).toDouble() : row.value(spec.field).toDouble();
        for (ScopeTotals &scope : m_scopes)
            scope.sums[spec.name] += v;
    }
}

void ReportEngine::resetScope(int index)
{
    if (index >= 0 && index < int(m_scopes.size()))
        m_scopes[index] = ScopeTotals{};
}

void ReportEngine::printSubDetails(const RowData &master)
{
    const int levels = int(m_report.groups.size());
    for (const SubDetail &sub : m_report.subDetails) {
        // Without a source the detail band prints once with the master row; the sub-list's header
        // and footer are not used.
        if (!sub.source) {
            BandOutput out = render(sub.detail, context(&master, 0));
            place(out, BandRole::SubDetail, -1, sub.detail, true, levels);
            continue;
        }
        std::unique_ptr<RowSource> source = sub.source(context(&master, 0));
        // A factory that returns no source skips this sub-list.
        if (!source)
            continue;
        source->first();
        // An empty source prints nothing unless headerWhenEmpty is set.
        if (source->eof() && !sub.headerWhenEmpty)
            continue;
        const auto fields = fieldMap(*source);
        RowData row;
        // The first row is read ahead, so each line can be rendered before the break is decided.
        if (!source->eof())
            row = snapshot(*source, fields);

        // Header and footer see the master row.
        ReportContext headerContext = context(&master, 0);
        BandOutput header = render(sub.header, headerContext);
        int index = 0;
        bool headerPlaced = false;
        while (!source->eof()) {
            ReportContext c = context(&row, 0);
            // A line sees its sub-row as its row and the detail row as its master.
            c.m_master = &master;
            c.m_subRowIndex = index;
            BandOutput line = render(sub.detail, c);
            if (!headerPlaced) {
                // The sub-list's heading stays with its first line.
                const double h = (header.printed ? header.height : 0) + (line.printed ? line.height : 0);
                if (!fits(h) && pageHasBody())
                    newPage(levels);
                // mayBreak is false because the break for header and first line was decided just
                // above.
                place(header, BandRole::SubHeader, -1, sub.header, false, levels);
                headerPlaced = true;
                if (header.printed) {
                    // While the list is open, newPage repeats its header at the top of every page
                    // it continues on.
                    m_openSub = &sub;
                    m_openSubMaster = &master;
                }
            }
            place(line, BandRole::SubDetail, -1, sub.detail, true, levels);
            ++index;
            source->next();
            if (!source->eof())
                row = snapshot(*source, fields);
        }
        // Once the list ends, no later page repeats its header.
        m_openSub = nullptr;
        m_openSubMaster = nullptr;
        if (!headerPlaced)
            place(header, BandRole::SubHeader, -1, sub.header, true, levels);
        // The footer is rendered with the same master context as the header.
        BandOutput footer = render(sub.footer, headerContext);
        place(footer, BandRole::SubFooter, -1, sub.footer, true, levels);
    }
}

// ---- pages -----------------------------------------------------------------

void ReportEngine::startPage()
{
    ++m_pageNumber;
    m_page = Page{};
    m_page.number = m_pageNumber;
    const PageSetup &setup = m_report.page;
    m_y = setup.margins.top();
    // The body ends above the page footer; e.g. portrait with a 10 mm bottom margin and a 15 mm
    // footer: 297 − 10 − 15 = 272 mm.
    m_bodyBottom = setup.paperSize().height() - setup.margins.bottom()
                   - (m_report.pageFooter.isEmpty() ? 0 : m_report.pageFooter.height);

    // Page bands see the last detail row, which is empty before the first row.
    BandOutput header = render(m_report.pageHeader, context(&m_lastRow, 0));
    // Page bands are emitted directly and never break.
    emitBand(header, BandRole::PageHeader, -1, m_report.pageHeader);
    if (m_pageNumber == 1) {
        BandOutput title = render(m_report.titleBand, context(&m_lastRow, 0));
        emitBand(title, BandRole::Title, -1, m_report.titleBand);
    }
    if (m_pageNumber == 1 || m_report.columnHeaderOnEveryPage) {
        BandOutput columns = render(m_report.columnHeader, context(&m_lastRow, 0));
        emitBand(columns, BandRole::ColumnHeader, -1, m_report.columnHeader);
    }
    // The body starts below the page bands; pageHasBody() compares against this top.
    m_bodyTop = m_y;
}

void ReportEngine::finishPage()
{
    const PageSetup &setup = m_report.page;
    if (!m_report.pageFooter.isEmpty()) {
        // The footer sits at a fixed place at the foot of the paper, wherever the body ended.
        m_y = setup.paperSize().height() - setup.margins.bottom() - m_report.pageFooter.height;
        BandOutput footer = render(m_report.pageFooter, context(&m_lastRow, 0));
        emitBand(footer, BandRole::PageFooter, -1, m_report.pageFooter);
    }
    if (m_sink)
        m_sink->addPage(m_doc, std::move(m_page));
    m_page = Page{};
}

void ReportEngine::newPage(int openLevels)
{
    finishPage();
    startPage();
    // Only the groups below openLevels repeat; e.g. pass() breaks with newPage(changed), so only
    // the outer groups that continue repeat, not the ones opening there.
    for (int level = 0; level < openLevels && level < int(m_report.groups.size()); ++level) {
        const ReportGroup &group = m_report.groups[level];
        if (!group.repeatHeaderOnNewPage)
            continue;
        BandOutput out = render(group.header, context(&m_groupRows[level], level + 1, level));
        emitBand(out, BandRole::GroupHeader, level, group.header);
    }
    if (m_openSub) {
        BandOutput out = render(m_openSub->header, context(m_openSubMaster, 0));
        emitBand(out, BandRole::SubHeader, -1, m_openSub->header);
    }
    // The top is moved below the repeated headers, so they do not count as body.
    m_bodyTop = m_y;
}

// Measures the body room a new page would offer, following startPage and newPage: the title is
// left out because it prints only on page 1. Bands are rendered but not emitted.
double ReportEngine::freshPageSpace(int openLevels)
{
    double top = m_report.page.margins.top();
    auto add = [&](const ReportBand &band, const ReportContext &c) {
        const BandOutput out = render(band, c);
        if (out.printed)
            top += out.height;
    };
    add(m_report.pageHeader, context(&m_lastRow, 0));
    if (m_report.columnHeaderOnEveryPage)
        add(m_report.columnHeader, context(&m_lastRow, 0));
    for (int level = 0; level < openLevels && level < int(m_report.groups.size()); ++level) {
        if (m_report.groups[level].repeatHeaderOnNewPage)
            add(m_report.groups[level].header, context(&m_groupRows[level], level + 1, level));
    }
    if (m_openSub)
        add(m_openSub->header, context(m_openSubMaster, 0));
    // m_bodyBottom is the same on every page, so the current value serves for the new page.
    return m_bodyBottom - top;
}

double ReportEngine::cutHeight(const BandOutput &band, double room)
{
    // The cut starts at the room left and moves up to the top of any atomic item it crosses;
    // moving it may make it cross another, hence the loop. E.g. room 50, text 45–52 gives cut 45,
    // then an image 40–47 gives cut 40.
    double cut = room;
    bool lowered = true;
    while (lowered) {
        lowered = false;
        for (const Primitive &p : band.items) {
            if (!isAtomic(p))
                continue;
            const auto [top, bottom] = verticalExtent(p);
            // Items that only touch the cut within Epsilon do not count as crossing it.
            if (top < cut - Epsilon && bottom > cut + Epsilon) {
                cut = top;
                lowered = true;
            }
        }
    }
    return cut;
}

ReportEngine::BandOutput ReportEngine::splitAt(BandOutput &band, double cut)
{
    BandOutput rest;
    rest.printed = true;
    rest.height = band.height - cut;
    std::vector<Primitive> kept;
    for (Primitive &p : band.items) {
        const auto [top, bottom] = verticalExtent(p);
        // Items above the cut stay on this page, and so do atomic items that start above it, which
        // reach past the cut only when the cut was forced to the room.
        if (bottom <= cut + Epsilon || (isAtomic(p) && top < cut - Epsilon)) {
            kept.push_back(std::move(p));
        } else if (top >= cut - Epsilon) {
            translate(p, 0, -cut);
            rest.items.push_back(std::move(p));
        } else {
            // A line or frame crossing the cut is split into a piece on each side.
            kept.push_back(clipped(p, top, cut));
            Primitive below = clipped(p, cut, bottom);
            translate(below, 0, -cut);
            rest.items.push_back(std::move(below));
        }
    }
    band.items = std::move(kept);
    band.height = cut;
    return rest;
}

void ReportEngine::placeSplit(BandOutput &band, BandRole role, int level, const ReportBand &source,
                              int openLevels)
{
    bool first = true;
    // Cuts and new pages go on until the remaining part fits on the current page.
    while (!fits(band.height)) {
        const double room = m_bodyBottom - m_y;
        // With no room left the cut is 0, so nothing lies above it.
        double cut = room > Epsilon ? cutHeight(band, room) : 0;
        bool anythingAbove = false;
        for (const Primitive &p : band.items)
            anythingAbove = anythingAbove || verticalExtent(p).first < cut - Epsilon;
        if (!anythingAbove) {
            // With body already on the page, the band moves to a new page and the cut is tried
            // there.
            if (pageHasBody()) {
                newPage(openLevels);
                continue;
            }
            if (room <= Epsilon)
                break; // a page with no room for a body: print the rest as it is
            // Something taller than a whole page: it goes whole on this page.
            cut = room;
        }
        BandOutput rest = splitAt(band, cut);
        // Only the first piece notifies the observer, so each band is reported once.
        emitBand(band, role, level, source, first);
        first = false;
        newPage(openLevels);
        band = std::move(rest);
    }
    emitBand(band, role, level, source, first);
}

bool ReportEngine::fits(double height) const
{
    // A band that ends at the body's bottom, within Epsilon, still fits.
    return m_y + height <= m_bodyBottom + Epsilon;
}

bool ReportEngine::pageHasBody() const
{
    return m_y > m_bodyTop + Epsilon;
}

void ReportEngine::place(BandOutput &band, BandRole role, int level, const ReportBand &source, bool mayBreak,
                         int openLevels)
{
    // A band whose condition failed, or an empty one, takes no room.
    if (!band.printed || source.isEmpty())
        return;
    if (!fits(band.height)) {
        // Too tall even for a new page: the band is cut across pages.
        if (band.height > freshPageSpace(openLevels) + Epsilon) {
            placeSplit(band, role, level, source, openLevels);
            return;
        }
        // Otherwise the whole band moves to a new page, unless mayBreak is false or the page has
        // no body yet, in which case it runs past the bottom here.
        if (mayBreak && pageHasBody())
            newPage(openLevels);
    }
    emitBand(band, role, level, source);
}

void ReportEngine::emitBand(BandOutput &band, BandRole role, int level, const ReportBand &source, bool notify)
{
    if (!band.printed || source.isEmpty())
        return;
    // Band items are relative to the left margin and the band's top; here they move to paper
    // coordinates.
    const double x = m_report.page.margins.left();
    for (Primitive &p : band.items) {
        translate(p, x, m_y);
        m_page.items.push_back(std::move(p));
    }
    band.items.clear();
    m_y += band.height;
    if (m_observer && notify)
        m_observer->bandPrinted(role, level, source, band.texts);
}

// ---- bands and items ---------------------------------------------------------

ReportEngine::BandOutput ReportEngine::render(const ReportBand &band, const ReportContext &context)
{
    BandOutput out;
    // An empty band, or one whose condition fails, returns printed false and height 0.
    if (band.isEmpty())
        return out;
    if (band.printWhen && !band.printWhen(context))
        return out;
    out.printed = true;
    out.height = band.height;
    out.texts.reserve(qsizetype(band.items.size()));
    const FontSpec &bandFont = band.font ? *band.font : m_report.font;
    const double bandWidth = m_report.page.bandWidth();

    for (const ReportItem &item : band.items) {
        // An entry is added for every item, even for items skipped or with no text, so the indices
        // of texts match band.items.
        out.texts.append(QString());
        if (item.printWhen && !item.printWhen(context))
            continue;
        switch (item.kind) {
        case ItemKind::Text:
        case ItemKind::Field:
        case ItemKind::Expression: renderText(item, context, bandFont, out); break;
        case ItemKind::Rule: {
            const double t = item.lineWidthPt * MmPerPoint;
            LineRun line;
            line.width = t;
            line.name = item.name;
            // Zero height makes a horizontal rule, by default running to the end of the band; it
            // sits half its thickness lower, so the stroke's top lies on box.y, e.g. a 1 pt rule
            // at y 5 is drawn at y ≈ 5.18.
            if (item.box.height() <= 0) {
                const double w = item.box.width() > 0 ? item.box.width() : bandWidth - item.box.x();
                const double y = item.box.y() + t / 2;
                line.from = QPointF(item.box.x(), y);
                line.to = QPointF(item.box.x() + w, y);
            } else {
                // Otherwise the rule is vertical, moved half its thickness to the right.
                const double x = item.box.x() + t / 2;
                line.from = QPointF(x, item.box.y());
                line.to = QPointF(x, item.box.y() + item.box.height());
            }
            out.items.emplace_back(std::move(line));
            break;
        }
        case ItemKind::Frame:
            out.items.emplace_back(RectRun{item.box, item.lineWidthPt * MmPerPoint, item.filled, item.name});
            break;
        case ItemKind::Image:
            if (!item.image.isNull())
                out.items.emplace_back(ImageRun{item.box, m_doc.imageIndex(item.image), item.name});
            break;
        case ItemKind::Barcode: renderBarcode(item, context, bandFont, out); break;
        }
    }
    return out;
}

QString ReportEngine::itemText(const ReportItem &item, const ReportContext &context) const
{
    QVariant value;
    switch (item.kind) {
    // A text item is printed as it stands, with no format and no suffix.
    case ItemKind::Text: return item.text;
    case ItemKind::Field:
    case ItemKind::Barcode:
        // An expression, when set, is used instead of the field.
        value = item.expression ? item.expression(context) : context.value(item.field);
        break;
    case ItemKind::Expression:
        if (item.expression)
            value = item.expression(context);
        break;
    default: return {};
    }
    const QString formatted = ValueFormatter::format(value, item.format);
    // An empty value prints nothing, not even the prefix in item.text or the suffix; a bar code's
    // data is never decorated.
    if (formatted.isEmpty() || item.kind == ItemKind::Barcode)
        return formatted;
    return item.text + formatted + item.suffix;
}

int ReportEngine::fontFor(const ReportItem &item, const FontSpec &bandFont, FontSpec &resolved)
{
    // Keyed by the item's address: an item belongs to one band, so its font stays the same for the
    // whole pass.
    auto it = m_fontCache.constFind(&item);
    if (it != m_fontCache.cend()) {
        resolved = m_fontSpecCache.value(&item);
        return *it;
    }
    // The item's font wins over the band's, which render() already resolved against the report's.
    resolved = item.font ? *item.font : bandFont;
    const int index = m_doc.fontIndex(resolved);
    m_fontCache.insert(&item, index);
    m_fontSpecCache.insert(&item, resolved);
    return index;
}

void ReportEngine::renderText(const ReportItem &item, const ReportContext &context, const FontSpec &bandFont,
                              BandOutput &out)
{
    const QString text = itemText(item, context);
    out.texts.last() = text;
    // Empty text adds no run, but its empty entry stays in texts.
    if (text.isEmpty())
        return;
    FontSpec font;
    const int fontIndex = fontFor(item, bandFont, font);
    const double lineHeight = m_measurer.lineHeightMm(font);
    const QRectF &box = item.box;
    // Only horizontal alignment applies; text always starts at the top of the box.
    const Qt::Alignment hAlign = item.alignment & Qt::AlignHorizontal_Mask;

    switch (item.fit) {
    case TextFit::AutoSize: {
        // The box takes the text's measured width, placed by the alignment; e.g. box x 10, width
        // 50, text 20 wide: right gives x 40, centre gives x 25.
        const double w = m_measurer.widthMm(font, text);
        double x = box.x();
        if (hAlign & Qt::AlignRight)
            x = box.x() + box.width() - w;
        else if (hAlign & Qt::AlignHCenter)
            x = box.x() + (box.width() - w) / 2;
        out.items.emplace_back(
            TextRun{QRectF(x, box.y(), w, lineHeight), text, item.name, fontIndex, hAlign});
        break;
    }
    case TextFit::Clip: {
        // The text is shortened to the box width.
        const QString clipped = m_measurer.clip(font, text, box.width());
        out.items.emplace_back(TextRun{QRectF(box.x(), box.y(), box.width(), lineHeight), clipped, item.name,
                                       fontIndex, hAlign});
        break;
    }
    case TextFit::Wrap: {
        // One run per wrapped line, each one line height below the last.
        const QStringList lines = m_measurer.wrap(font, text, box.width());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            out.items.emplace_back(
                TextRun{QRectF(box.x(), box.y() + double(i) * lineHeight, box.width(), lineHeight),
                        lines.at(i), item.name, fontIndex, hAlign});
        }
        const double needed = double(lines.size()) * lineHeight;
        const double boxHeight = qMax(box.height(), lineHeight);
        if (needed > boxHeight + Epsilon)
            out.height = qMax(out.height, box.y() + needed + (out.height - box.y() - boxHeight));
        break;
    }
    }
}

void ReportEngine::renderBarcode(const ReportItem &item, const ReportContext &context,
                                 const FontSpec &bandFont, BandOutput &out)
{
    const QString data = itemText(item, context);
    out.texts.last() = data;
    if (data.isEmpty())
        return;
    const Code39::Symbol symbol = Code39::encode(data);
    // Data that cannot be encoded is logged and skipped; the band keeps its height.
    if (!symbol.isValid()) {
        qCWarning(lcReport) << "bar code not printed:" << data << symbol.error;
        return;
    }
    const QRectF &box = item.box;
    FontSpec font;
    const int fontIndex = fontFor(item, bandFont, font);
    const double textHeight = item.humanReadable ? m_measurer.lineHeightMm(font) : 0;
    // The narrow bar keeps its width unless the symbol would overflow the box;
    // then every bar narrows alike, so the 2:1 ratio stays.
    double module = item.narrowBarMm;
    // E.g. 100 modules at 0.3 mm need 30 mm; in a 25 mm box the module becomes 0.25 mm. A box with
    // no width sets no limit.
    if (symbol.modules * module > box.width() && box.width() > 0)
        module = box.width() / symbol.modules;
    // The bars take the box height less the text line, but never less than half the box.
    const double barsHeight = qMax(box.height() - textHeight, box.height() / 2);

    BarcodeRun run;
    run.box = box;
    run.data = data;
    run.name = item.name;
    run.moduleWidth = module;
    run.bars.reserve(symbol.bars.size());
    for (const auto &bar : symbol.bars)
        run.bars.append(QRectF(box.x() + bar.first * module, box.y(), bar.second * module, barsHeight));
    out.items.emplace_back(std::move(run));
    if (item.humanReadable) {
        // The text is as wide as the symbol and centred under the bars, not under the box.
        out.items.emplace_back(
            TextRun{QRectF(box.x(), box.y() + barsHeight, symbol.modules * module, textHeight), data,
                    item.name, fontIndex, Qt::AlignHCenter});
    }
}

} // namespace orvel::report
