// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/Document.h"
#include "report/PageSink.h"
#include "report/ReportContext.h"
#include "report/ReportDefinition.h"
#include "report/TextMeasurer.h"

#include <QDateTime>
#include <QHash>

namespace orvel::report {

/**
 * Lays a report out over its rows into pages of positioned primitives.
 *
 * A band is never split by a page break, unless it is taller than the room
 * of a whole page: then it is cut between its lines (never through a line of
 * text, a picture or a bar code) and continued on the following pages. A
 * group header is kept on the page of its first detail line; headers of
 * groups marked for it are printed again on the pages their group continues
 * on, and a sub-list's header on the pages the sub-list continues on. An
 * empty report still gives one page with its page header, title and page
 * footer. A report that counts its pages is laid out twice.
 * An engine lays out one report at a time and can be run again.
 */
class ReportEngine
{
public:
    enum class BandRole {
        PageHeader,
        Title,
        ColumnHeader,
        GroupHeader,
        Detail,
        SubHeader,
        SubDetail,
        SubFooter,
        GroupFooter,
        Summary,
        PageFooter,
    };

    /// Told of every band printed, with the text of each of its items
    /// (empty for items that print no text); the CSV export listens here.
    class Observer
    {
    public:
        virtual ~Observer();
        virtual void bandPrinted(BandRole role, int level, const ReportBand &band,
                                 const QStringList &itemTexts) = 0;
    };

    explicit ReportEngine(const Report &report);

    /// The time printed as "Impresso em"; now, unless set.
    void setPrintedAt(const QDateTime &when);
    void setObserver(Observer *observer);

    /// Lays out every page and keeps them in the returned document.
    Document layout(RowSource &rows);
    /// Lays out page by page into the sink; the returned document holds the
    /// fonts and pictures but no pages.
    Document run(RowSource &rows, PageSink &sink);
    /// Pages of the last run.
    int pageCount() const { return m_pageNumber; }

private:
    struct BandOutput
    {
        bool printed = false;
        double height = 0;
        std::vector<Primitive> items;
        QStringList texts;
    };

    void pass(RowSource &rows, PageSink &sink);
    BandOutput render(const ReportBand &band, const ReportContext &context);
    QString itemText(const ReportItem &item, const ReportContext &context) const;
    int fontFor(const ReportItem &item, const FontSpec &bandFont, FontSpec &resolved);
    void renderText(const ReportItem &item, const ReportContext &context, const FontSpec &bandFont,
                    BandOutput &out);
    void renderBarcode(const ReportItem &item, const ReportContext &context, const FontSpec &bandFont,
                       BandOutput &out);

    ReportContext context(const RowData *row, int scopeIndex, int groupLevel = -1) const;
    RowData snapshot(const RowSource &rows, const std::shared_ptr<const QHash<QString, int>> &fields) const;
    static std::shared_ptr<const QHash<QString, int>> fieldMap(const RowSource &rows);
    int firstChangedLevel(const RowData &previous, const RowData &current) const;

    void startPage();
    void finishPage();
    void newPage(int openLevels);
    bool fits(double height) const;
    bool pageHasBody() const;
    /// Places a rendered band at the cursor, breaking the page first when it does not fit.
    void place(BandOutput &band, BandRole role, int level, const ReportBand &source, bool mayBreak,
               int openLevels);
    void emitBand(BandOutput &band, BandRole role, int level, const ReportBand &source, bool notify = true);
    /// Height of the body of a page that continues the report from here.
    double freshPageSpace(int openLevels);
    /// Places a band taller than a page: piece by piece, each cut between its lines.
    void placeSplit(BandOutput &band, BandRole role, int level, const ReportBand &source, int openLevels);
    /// The lowest cut at or above room that parts no text, picture or bar code.
    static double cutHeight(const BandOutput &band, double room);
    /// Moves what lies below the cut into the returned band, shifted up to its top.
    static BandOutput splitAt(BandOutput &band, double cut);
    void printSubDetails(const RowData &master);
    void addToTotals(const RowData &row);
    void resetScope(int index);

    const Report m_report;
    TextMeasurer m_measurer;
    Observer *m_observer = nullptr;
    QDateTime m_printedAt;
    bool m_printedAtSet = false;

    Document m_doc;
    PageSink *m_sink = nullptr;
    Page m_page;
    int m_pageNumber = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    std::vector<ScopeTotals> m_scopes;
    std::vector<RowData> m_groupRows;     ///< the row each open group's header printed with
    const SubDetail *m_openSub = nullptr; ///< the sub-list being printed, once its header is placed
    const RowData *m_openSubMaster = nullptr;
    int m_pageCount = 0; ///< known after the counting pass, else 0
    RowData m_lastRow;   ///< the last detail row (page bands, footers)
    QHash<const ReportItem *, int> m_fontCache;
    QHash<const ReportItem *, FontSpec> m_fontSpecCache;
};

} // namespace orvel::report
